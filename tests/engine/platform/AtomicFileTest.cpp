/*
 * Replaces files in a temporary folder and reads them back, to check that the new text arrives
 * whole, that the text it replaced moves to the backup when one is named, and that a failed
 * replace leaves the target as it was. ReadWholeFile is the witness throughout: nullopt means
 * there is no file to read, an empty string means the file is there and empty.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/platform/AtomicFile.h"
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
    // The length 6 keeps the zero byte and the three letters after it; without it the string would
    // end at "th".
    ASSERT_TRUE(AtomicReplace(file, std::string("th\0ree", 6), backup));
    EXPECT_EQ(ReadWholeFile(file), std::string("th\0ree", 6));
    // The backup holds only the text before the last replace, so "one" is gone.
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
        // With something inside it, the target cannot be cleared away by a plain remove either.
        std::filesystem::create_directory(dir / "save" / "inside");
        const auto result = AtomicReplace(dir / "save", "text");
        EXPECT_FALSE(result.ok);
        EXPECT_NE(result.error.find("save"), std::string::npos) << result.error;
        EXPECT_TRUE(std::filesystem::is_directory(dir / "save"));
        return;
    }
    testing_support::TempFolder dir;
    ASSERT_TRUE(AtomicReplace(dir / "save", "old"));
    // Without write permission the folder still lets its files be read, but no entry can be
    // created or renamed in it.
    std::filesystem::permissions(dir.path(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    const auto result = AtomicReplace(dir / "save", "new");
    // Given back so that the folder's contents can be deleted afterwards.
    std::filesystem::permissions(dir.path(), std::filesystem::perms::owner_all);
    EXPECT_FALSE(result.ok);
    EXPECT_FALSE(result.error.empty());
    EXPECT_EQ(ReadWholeFile(dir / "save"), "old");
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
