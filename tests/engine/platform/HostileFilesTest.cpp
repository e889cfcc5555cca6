// The data folder as a hostile player or a second copy of the game leaves it:
// things that are not files where files are read, obstacles where temporary
// files go, a save that is a link, an oversized settings file, and a lock that
// keeps one game per folder and is never left stale by a kill.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/DataFolderLock.h"
#include "engine/platform/SettingsStore.h"
#include "support/TempFolder.h"

namespace {
namespace fs = std::filesystem;
using testing_support::TempFolder;

enum class Thing { Folder, Fifo, DanglingLink, LinkLoop };
const char* Name(Thing t) {
    switch (t) {
        case Thing::Folder: return "Folder";
        case Thing::Fifo: return "Fifo";
        case Thing::DanglingLink: return "DanglingLink";
        default: return "LinkLoop";
    }
}
// Returns void because ASSERT_EQ leaves the function with a plain return; a failed mkfifo is
// recorded but does not stop the calling test.
void Make(Thing t, const fs::path& p) {
    switch (t) {
        case Thing::Folder: fs::create_directories(p / "inside"); break;
        case Thing::Fifo: ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); break;
        case Thing::DanglingLink: fs::create_symlink("gone", p); break;
        // The link's target is its own name, looked up in its own folder, so following it never
        // ends and the system gives up with ELOOP.
        case Thing::LinkLoop: fs::create_symlink(p.filename(), p); break;
    }
}

struct NotAFile {
    Thing thing;
    // A part of the message that the error, and the settings store's log line, must contain.
    const char* cause;
};
// GoogleTest finds this by argument type and prints the name in place of the struct's raw bytes.
void PrintTo(const NotAFile& c, std::ostream* os) { *os << Name(c.thing); }

class ReadingNotAFile : public testing::TestWithParam<NotAFile> {};

// An ordinary blocking open of a named pipe waits for a writer, and none ever comes here, so a
// reader that does not guard against it would hang the test instead of failing it.
TEST_P(ReadingNotAFile, SaysWhatIsThereAndNeverBlocks) {
    TempFolder dir;
    Make(GetParam().thing, dir / "f");
    const engine::FileReadResult read = engine::ReadFile(dir / "f");
    EXPECT_FALSE(read.text);
    // Holds for the dangling link too: its target does not exist, but something is there under the
    // name, and that must not pass for a first run without a file.
    EXPECT_FALSE(read.missing);
    EXPECT_NE(read.error.find(GetParam().cause), std::string::npos) << read.error;
}

TEST_P(ReadingNotAFile, TheSettingsLineNamesTheRealCause) {
    TempFolder dir;
    Make(GetParam().thing, dir / "settings.json");
    // ENOTTY reads "Inappropriate ioctl for device". If the store built its message from an errno
    // that its own calls had not set, that text would show up in the log below.
    errno = ENOTTY;  // what an earlier, unrelated call may have left behind
    engine::LogCapture log;
    engine::SettingsStore store(dir / "settings.json");
    EXPECT_EQ(store.GetInt("SoundAllowed", 1), 1);
    EXPECT_TRUE(log.Contains(GetParam().cause)) << "the cause is told";
    EXPECT_FALSE(log.Contains("Inappropriate ioctl")) << "never a stale errno";
}

INSTANTIATE_TEST_SUITE_P(Cases, ReadingNotAFile,
                         testing::Values(NotAFile{Thing::Folder, "is a folder"}, NotAFile{Thing::Fifo, "named pipe"},
                                         NotAFile{Thing::DanglingLink, "a link to 'gone', which does not exist"},
                                         NotAFile{Thing::LinkLoop, "symbolic links"}),
                         [](const testing::TestParamInfo<NotAFile>& info) { return Name(info.param.thing); });

// The limit is inclusive: 5000 bytes against 4096 give tooLarge and no text, while the same 5000
// against 5000 are read whole.
TEST(ReadFile, AFileAboveTheLimitIsNotReadIn) {
    TempFolder dir;
    dir.Write("big", std::string(5000, 'x'));
    const auto read = engine::ReadFile(dir / "big", 4096);
    EXPECT_TRUE(read.tooLarge);
    EXPECT_FALSE(read.text);
    EXPECT_EQ(engine::ReadFile(dir / "big", 5000).text->size(), 5000u) << "the limit itself is allowed";
    EXPECT_TRUE(engine::ReadFile(dir / "nothing").missing);
}

TEST(SettingsStoreSize, ASettingsFileAboveTheCapGivesDefaultsAndAWarning) {
    TempFolder dir;
    // Valid JSON that turns sound off, padded past the cap.
    const std::string padded =
        R"({"SoundAllowed":0,"pad":")" + std::string(engine::SettingsStore::kMaxFileBytes, ' ') + "\"}";
    dir.Write("settings.json", padded);
    engine::LogCapture log;
    engine::SettingsStore store(dir / "settings.json");
    EXPECT_EQ(store.GetInt("SoundAllowed", 1), 1) << "defaults";
    EXPECT_TRUE(log.Contains("larger than")) << "and a warning";
    store.SetInt("SoundAllowed", 0);
    EXPECT_LT(fs::file_size(dir / "settings.json"), 100u) << "the next change writes a small file";
}

// Things in the places where a write puts its temporary files.
struct Obstacle {
    const char* name;
    std::string place;  // relative to the folder; {pid} is this process's id
};
void PrintTo(const Obstacle& c, std::ostream* os) { *os << c.name; }
class ObstacleInTheWay : public testing::TestWithParam<Obstacle> {};

// Each case runs one clean write, puts the obstacle in place and then writes twice more. The
// second of these shows that getting past the obstacle once leaves nothing behind that stops the
// next write, and that the backup still follows one step behind.
TEST_P(ObstacleInTheWay, NeverFailsTheWrite) {
    TempFolder dir;
    const auto file = dir / "save", backup = dir / "save.bak";
    ASSERT_TRUE(engine::AtomicReplace(file, "one", backup));
    std::string place = GetParam().place;
    // The 5 characters of "{pid}" give way to the number: for process 1234, "save.tmp-{pid}"
    // becomes "save.tmp-1234". It is filled in here because the temporary names carry the id of
    // the running process.
    if (auto at = place.find("{pid}"); at != std::string::npos) place.replace(at, 5, std::to_string(::getpid()));
    // The obstacle is a folder with something in it, so neither a plain remove nor a rename of a
    // file over it can clear the way.
    fs::create_directories(dir / place / "something");
    for (const char* text : {"two", "three"}) {
        const auto result = engine::AtomicReplace(file, text, backup);
        ASSERT_TRUE(result.ok) << result.error;
        EXPECT_EQ(engine::ReadWholeFile(file), text);
    }
    EXPECT_EQ(engine::ReadWholeFile(backup), "two");
}

INSTANTIATE_TEST_SUITE_P(Places, ObstacleInTheWay,
                         testing::Values(Obstacle{"OldBackupTemporary", "save.bak.tmp"},
                                         Obstacle{"BackupTemporary", "save.bak.tmp-{pid}"},
                                         Obstacle{"SaveTemporary", "save.tmp-{pid}"}),
                         [](const testing::TestParamInfo<Obstacle>& info) { return std::string(info.param.name); });

TEST(ObstacleInTheWay, AnObstacleMovedAsideIsSaidInTheWarning) {
    TempFolder dir;
    ASSERT_TRUE(engine::AtomicReplace(dir / "save", "one", dir / "save.bak"));
    const std::string temp = "save.tmp-" + std::to_string(::getpid());
    fs::create_directory(dir / temp);
    const auto result = engine::AtomicReplace(dir / "save", "two", dir / "save.bak");
    ASSERT_TRUE(result.ok);
    // The write succeeds, so the obstacle is told in warning and not in error.
    EXPECT_NE(result.warning.find("in the way"), std::string::npos) << result.warning;
    EXPECT_TRUE(fs::is_directory(dir / (temp + ".in-the-way"))) << "kept, not deleted";
}

// A rename onto "save" itself would put a plain file where the link was and leave the synced file
// at "one". The write has to land on the link's target instead.
TEST(SymlinkedSave, IsWrittenThroughToItsTarget) {
    TempFolder dir;
    fs::create_directory(dir / "synced");
    dir.Write("synced/real-save", "one");
    fs::create_symlink("synced/real-save", dir / "save");
    for (const char* text : {"two", "three"}) ASSERT_TRUE(engine::AtomicReplace(dir / "save", text, dir / "save.bak"));
    EXPECT_TRUE(fs::is_symlink(dir / "save")) << "the player's link stays";
    EXPECT_EQ(engine::ReadWholeFile(dir / "synced/real-save"), "three");
    EXPECT_EQ(engine::ReadWholeFile(dir / "save.bak"), "two");
    // A backup that was itself a link to the target would show "three" like the save, and the
    // previous text would be lost.
    EXPECT_FALSE(fs::is_symlink(dir / "save.bak"));
}

// With the target's folder missing there is nowhere to write through to, so here the link gives
// way and the save becomes a plain file.
TEST(SymlinkedSave, ALinkIntoAMissingFolderIsReplacedByAFile) {
    TempFolder dir;
    fs::create_symlink("no-such-folder/save", dir / "save");
    ASSERT_TRUE(engine::AtomicReplace(dir / "save", "one", dir / "save.bak"));
    EXPECT_EQ(engine::ReadWholeFile(dir / "save"), "one");
}

TEST(DataFolderLock, OneHolderAtATimeAndTheSecondIsToldWho) {
    TempFolder dir;
    {
        engine::DataFolderLock first(dir.path());
        ASSERT_TRUE(first.held()) << first.problem();
        // Both locks live in one process, so the lock must belong to its holder and not to the
        // process: POSIX record locks taken with fcntl would let the second one in. It is also why
        // the message names this process's own id.
        engine::DataFolderLock second(dir.path());
        EXPECT_FALSE(second.held());
        EXPECT_TRUE(second.heldElsewhere());
        EXPECT_NE(second.problem().find("process " + std::to_string(::getpid())), std::string::npos)
            << second.problem();
    }
    engine::DataFolderLock after(dir.path());
    EXPECT_TRUE(after.held()) << "released when its holder goes";
}

TEST(DataFolderLock, AKilledHolderLeavesNoStaleLock) {
    TempFolder dir;
    // The pipe keeps the two processes in step: the parent's read blocks until the child has tried
    // for the lock and sent '1' or '0'.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        engine::DataFolderLock lock(dir.path());
        const char ok = lock.held() ? '1' : '0';
        // _exit ends the child at once; a return would run its copy of the temporary folder's
        // destructor and carry on with the parent's remaining tests.
        if (::write(ready[1], &ok, 1) != 1) ::_exit(1);
        ::pause();  // killed here, holding the lock
        ::_exit(0);
    }
    char ok = 0;
    ASSERT_EQ(::read(ready[0], &ok, 1), 1);
    ASSERT_EQ(ok, '1');
    EXPECT_FALSE(engine::DataFolderLock(dir.path()).held()) << "held by the child";
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    // Asked only after waitpid has returned. SIGKILL ran no destructor in the child, so the
    // release can only come from the system closing its files.
    EXPECT_TRUE(engine::DataFolderLock(dir.path()).held()) << "the OS let go of the killed holder's lock";
    ::close(ready[0]);
    ::close(ready[1]);
}

TEST(DataFolderLock, ASecondCopyWritesNoSettings) {
    TempFolder dir;
    // The reason applies outside any one store, so it is set before the store is made and reset
    // only after the store is gone; a write made on destruction would be caught as well.
    engine::SetDataFolderReadOnlyReason("another copy of the game is using the data folder");
    {
        engine::SettingsStore store(dir / "settings.json");
        store.SetInt("SoundAllowed", 0);
        EXPECT_EQ(store.GetInt("SoundAllowed", 1), 0) << "kept for this run";
    }
    engine::SetDataFolderReadOnlyReason("");
    EXPECT_FALSE(engine::FileExists(dir / "settings.json"));
}

}  // namespace
