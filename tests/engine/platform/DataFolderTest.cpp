// The per-user data folder is computed without SDL, so the headless program
// links none; it must name the very folder SDL_GetPrefPath names (where saves
// already live), and make the missing folders private to the user as SDL does.
#include <SDL.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/platform/DataFolder.h"
#include "support/TempFolder.h"

namespace {

// Sets (or unsets) one environment variable for a test and puts it back after.
class ScopedEnv {
public:
    // The old value is copied before the change, because setenv and unsetenv may invalidate the
    // pointer getenv returned. No value removes the variable, while an empty string leaves it set
    // but empty.
    ScopedEnv(const char* name, std::optional<std::string> value) : _name(name) {
        if (const char* old = std::getenv(name)) _old = old;
        if (value) setenv(name, value->c_str(), 1);
        else unsetenv(name);
    }
    // An empty _old means the variable did not exist, so it is removed again rather than set to
    // "".
    ~ScopedEnv() {
        if (_old) setenv(_name, _old->c_str(), 1);
        else unsetenv(_name);
    }
    // A copy would put the old value back a second time, perhaps over a newer one.
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    // Only the pointer is kept, so the name must outlive this object; the tests pass string
    // literals.
    const char* _name;
    std::optional<std::string> _old;
};

struct FolderCase {
    std::string name;
    // Relative to the test's temporary folder; none unsets the variable, "" sets it empty.
    std::optional<std::string> xdgDataHome, home;
    std::optional<std::string> expected;  // relative to the temporary folder; none: no folder
    bool sdlDefined = true;               // SDL reads before the start of an empty XDG_DATA_HOME: not compared there
};

// GoogleTest finds this through the argument's namespace and prints the case by name instead of as
// raw bytes.
void PrintTo(const FolderCase& c, std::ostream* os) { *os << c.name; }

class PerUserDataFolderTest : public ::testing::TestWithParam<FolderCase> {};

// Keeps three inputs apart: none stays none, "" stays "", and "xdg/" becomes the temporary path
// followed by "/xdg/". The text is joined as it is, so a trailing slash reaches the code under
// test.
std::optional<std::string> InTemp(const testing_support::TempFolder& temp, const std::optional<std::string>& rel) {
    if (!rel) return std::nullopt;
    if (rel->empty()) return std::string();
    return temp.path().string() + "/" + *rel;
}

TEST_P(PerUserDataFolderTest, NamesTheFolderSdlNamesByteForByte) {
    const FolderCase& c = GetParam();
    testing_support::TempFolder temp;
    // Both variables stay in force until the test returns, so SDL further down reads the same
    // environment.
    ScopedEnv xdg("XDG_DATA_HOME", InTemp(temp, c.xdgDataHome));
    ScopedEnv home("HOME", InTemp(temp, c.home));

    std::string error;
    const auto folder = engine::PerUserDataFolder("Tovik", "Gumbrawl", &error);
    if (!c.expected) {
        EXPECT_FALSE(folder.has_value());
        EXPECT_NE(error.find("HOME"), std::string::npos) << error;
        return;
    }
    ASSERT_TRUE(folder.has_value()) << error;
    // Strings are compared because paths are too lenient: "xdg//Tovik" and "xdg/Tovik" are equal
    // as paths but not as text.
    EXPECT_EQ(folder->string(), temp.path().string() + "/" + *c.expected);
    EXPECT_TRUE(std::filesystem::is_directory(*folder));
    struct stat info {};
    ASSERT_EQ(::stat(folder->c_str(), &info), 0);
    // The mask drops the file type bits. A folder made with default permissions under the common
    // umask 022 would show 0755 here.
    EXPECT_EQ(info.st_mode & 0777, 0700u) << "the data folder is private to the user";

    if (!c.sdlDefined) return;
    // SDL comes second on purpose: called first, it would make the folder itself and the mode
    // checked above would be SDL's.
    char* pref = SDL_GetPrefPath("Tovik", "Gumbrawl");
    ASSERT_NE(pref, nullptr) << SDL_GetError();
    const std::string sdl(pref);
    SDL_free(pref);
    EXPECT_EQ(folder->string(), sdl);
}

// In these rows a non-empty XDG_DATA_HOME wins over HOME, HOME brings .local/share with it, and a
// slash already at the end is not doubled.
INSTANTIATE_TEST_SUITE_P(
    Environments, PerUserDataFolderTest,
    ::testing::Values(FolderCase{"XdgDataHome", "xdg", "home", "xdg/Tovik/Gumbrawl/"},
                      FolderCase{"XdgDataHomeWithSlash", "xdg/", "home", "xdg/Tovik/Gumbrawl/"},
                      FolderCase{"HomeOnly", std::nullopt, "home", "home/.local/share/Tovik/Gumbrawl/"},
                      FolderCase{"HomeWithSlash", std::nullopt, "home/", "home/.local/share/Tovik/Gumbrawl/"},
                      FolderCase{"EmptyXdgDataHomeMeansHome", "", "home", "home/.local/share/Tovik/Gumbrawl/", false},
                      FolderCase{"NeitherSet", std::nullopt, std::nullopt, std::nullopt, false}),
    [](const auto& info) { return info.param.name; });

TEST(PerUserDataFolder, LeavesAnExistingFolderAndItsFilesAsTheyAre) {
    testing_support::TempFolder temp;
    ScopedEnv xdg("XDG_DATA_HOME", temp.path().string());
    std::filesystem::create_directories(temp.path() / "Tovik" / "Gumbrawl");
    // 0750 differs from the 0700 a new folder gets, so tightening an existing folder would be
    // noticed.
    std::filesystem::permissions(temp.path() / "Tovik" / "Gumbrawl", std::filesystem::perms(0750));
    temp.Write("Tovik/Gumbrawl/save", "kept");
    const auto folder = engine::PerUserDataFolder("Tovik", "Gumbrawl");
    ASSERT_TRUE(folder.has_value());
    EXPECT_EQ(std::filesystem::status(*folder).permissions(), std::filesystem::perms(0750));
    EXPECT_TRUE(std::filesystem::exists(*folder / "save"));
}

TEST(PerUserDataFolder, IsWhereTheGameKeepsItsFilesWithoutAnOverride) {
    testing_support::TempFolder temp;
    ScopedEnv xdg("XDG_DATA_HOME", temp.path().string());
    // This variable would name another folder, so it is removed and XDG_DATA_HOME decides.
    ScopedEnv dataDir("GUMBRAWL_DATA_DIR", std::nullopt);
    EXPECT_EQ(engine::PersistentDataPath().string(), temp.path().string() + "/Tovik/Gumbrawl/");
}

TEST(PerUserDataFolder, NamesTheFolderThatCannotBeMade) {
    testing_support::TempFolder temp;
    temp.Write("file", "not a folder");
    // A plain file stands where a folder is needed, so making Tovik below it fails even for root,
    // which folder permissions would not stop.
    ScopedEnv xdg("XDG_DATA_HOME", (temp.path() / "file").string());
    std::string error;
    EXPECT_FALSE(engine::PerUserDataFolder("Tovik", "Gumbrawl", &error).has_value());
    EXPECT_NE(error.find("file/Tovik"), std::string::npos) << error;
}

}  // namespace
