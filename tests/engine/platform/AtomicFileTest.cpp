/*
 * Replaces small files in a throwaway folder and then reads the save, the backup and the folder
 * itself back, so that success, failure and leftovers are checked on disk as well as in the
 * result. The first tests use the real file system. The WithoutHardLinks fixture puts an injector
 * under the file operations, which answers with an errno to make a call fail or with 0 to let it
 * go ahead. That injector is shared state outside the fixture, so it has to be removed when a test
 * ends.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "engine/platform/AtomicFile.h"
#include "engine/platform/FileOps.h"
#include "support/TempFolder.h"

namespace {
using engine::AtomicReplace;
using engine::ReadWholeFile;

TEST(AtomicFile, ReplaceWritesTextAndKeepsThePreviousFileAsBackup) {
    testing_support::TempFolder dir;
    const auto file = dir / "save", backup = dir / "save.bak";
    ASSERT_TRUE(AtomicReplace(file, "one", backup));
    EXPECT_EQ(ReadWholeFile(file), "one");
    EXPECT_FALSE(engine::FileExists(backup)) << "no backup of a file that did not exist";
    ASSERT_TRUE(AtomicReplace(file, "two", backup));
    // The length is given because a string built from the bare literal would stop at the zero
    // byte; all 6 bytes must come back.
    ASSERT_TRUE(AtomicReplace(file, std::string("th\0ree", 6), backup));
    EXPECT_EQ(ReadWholeFile(file), std::string("th\0ree", 6));
    // The backup is one write behind: the third write put "two" there, over the "one" kept by the
    // second.
    EXPECT_EQ(ReadWholeFile(backup), "two");
    // No temporary is left behind.
    int entries = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.path())) ++entries;
    EXPECT_EQ(entries, 2);
}

TEST(AtomicFile, FailedWriteLeavesTheOldFileAndSaysWhy) {
    if (geteuid() == 0) {
        // root ignores folder permissions: make the target a folder instead so the rename fails.
        testing_support::TempFolder dir;
        std::filesystem::create_directory(dir / "save");
        // With a child in it, the target cannot be swapped for a file the way an empty folder
        // might be.
        std::filesystem::create_directory(dir / "save" / "inside");
        const auto result = AtomicReplace(dir / "save", "text");
        EXPECT_FALSE(result.ok);
        EXPECT_NE(result.error.find("save"), std::string::npos) << result.error;
        EXPECT_TRUE(std::filesystem::is_directory(dir / "save"));
        return;
    }
    testing_support::TempFolder dir;
    ASSERT_TRUE(AtomicReplace(dir / "save", "old"));
    // Without write permission no new name can be made in the folder, while the old file stays
    // readable.
    std::filesystem::permissions(dir.path(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    const auto result = AtomicReplace(dir / "save", "new");
    // Permissions come back before the checks, so that the temporary folder can be emptied at the
    // end whatever they find.
    std::filesystem::permissions(dir.path(), std::filesystem::perms::owner_all);
    EXPECT_FALSE(result.ok);
    EXPECT_FALSE(result.error.empty());
    EXPECT_EQ(ReadWholeFile(dir / "save"), "old");
}

// A file system without hard links (EXDEV, as across mounts): the backup is a
// copy; while `failOpen` names part of a path, opening it fails with EIO.
class WithoutHardLinks : public testing::Test {
protected:
    WithoutHardLinks() {
        engine::fileops::SetInjector([this](engine::fileops::Op op, const char* path) {
            if (op == engine::fileops::Op::Link) return EXDEV;
            const bool failing = op == engine::fileops::Op::Open && !failOpen.empty() && path &&
                                 std::string(path).find(failOpen) != std::string::npos;
            return failing ? EIO : 0;
        });
    }
    // The injector holds a pointer to this fixture, so it goes in the destructor's body, before
    // failOpen and dir are destroyed.
    ~WithoutHardLinks() override { engine::fileops::SetInjector({}); }
    int Entries() const {
        int entries = 0;
        for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.path())) ++entries;
        return entries;
    }
    testing_support::TempFolder dir;
    std::string failOpen;
};

TEST_F(WithoutHardLinks, TheBackupIsACopyOfThePreviousFile) {
    const auto file = dir / "save", backup = dir / "save.bak";
    ASSERT_TRUE(AtomicReplace(file, "one", backup));
    ASSERT_TRUE(AtomicReplace(file, std::string("t\0wo", 4), backup));
    ASSERT_TRUE(AtomicReplace(file, "three", backup));
    EXPECT_EQ(ReadWholeFile(file), "three");
    EXPECT_EQ(ReadWholeFile(backup), std::string("t\0wo", 4));
    EXPECT_EQ(Entries(), 2) << "no temporary is left behind";
}

TEST_F(WithoutHardLinks, AFailedCopyFailsTheWriteAndTouchesNeitherFile) {
    const auto file = dir / "save", backup = dir / "save.bak";
    ASSERT_TRUE(AtomicReplace(file, "one", backup));
    ASSERT_TRUE(AtomicReplace(file, "two", backup));
    // Matches the backup's temporary but not "save.tmp-", so it is the copy of the old save that
    // fails. It is set only after two good writes, which leave "two" in the save and "one" in the
    // backup.
    failOpen = "save.bak.tmp-";
    const auto result = AtomicReplace(file, "three", backup);
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.error.find("cannot copy"), std::string::npos) << result.error;
    EXPECT_EQ(ReadWholeFile(file), "two");
    EXPECT_EQ(ReadWholeFile(backup), "one");
    EXPECT_EQ(Entries(), 2) << "no temporary is left behind";
}

TEST(AtomicFile, ReadOfMissingFileOrFolderIsNullopt) {
    testing_support::TempFolder dir;
    EXPECT_EQ(ReadWholeFile(dir / "nothing"), std::nullopt);
    EXPECT_EQ(ReadWholeFile(dir.path()), std::nullopt);
    EXPECT_FALSE(engine::FileExists(dir / "nothing"));
    dir.Write("empty", "");
    EXPECT_EQ(ReadWholeFile(dir / "empty"), "");
}

}  // namespace
