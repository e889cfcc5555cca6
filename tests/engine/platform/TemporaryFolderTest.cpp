// A run's own temporary data folder: new and empty under TMPDIR, named by its
// prefix, and gone with everything in it when the run ends.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <optional>
#include <string>

#include "engine/platform/TemporaryFolder.h"
#include "tests/support/TempFolder.h"

namespace {

// TMPDIR points into the test's own folder while this lives.
class TmpdirInside {
public:
    explicit TmpdirInside(const std::filesystem::path& folder) {
        if (const char* was = std::getenv("TMPDIR")) _was = was;
        ::setenv("TMPDIR", folder.c_str(), 1);
    }
    ~TmpdirInside() {
        if (_was) ::setenv("TMPDIR", _was->c_str(), 1);
        else ::unsetenv("TMPDIR");
    }

private:
    std::optional<std::string> _was;
};

TEST(TemporaryFolder, IsNewAndEmptyUnderTmpdirAndGoesWithItsFilesAtTheEnd) {
    testing_support::TempFolder own;
    const TmpdirInside tmpdir(own.path());
    std::filesystem::path made;
    {
        const engine::TemporaryFolder first("gumbrawl-sim"), second("gumbrawl-sim");
        made = first.path();
        ASSERT_FALSE(made.empty()) << first.error();
        EXPECT_EQ(made.parent_path(), own.path());
        EXPECT_EQ(made.filename().string().rfind("gumbrawl-sim-", 0), 0u);
        EXPECT_NE(second.path(), made) << "each is a folder of its own";
        EXPECT_TRUE(std::filesystem::is_empty(made));
        std::filesystem::create_directories(made / "inner");
        std::ofstream(made / "inner" / "save") << "{}";
    }
    EXPECT_FALSE(std::filesystem::exists(made));
    EXPECT_TRUE(std::filesystem::is_empty(own.path()));
}

}  // namespace
