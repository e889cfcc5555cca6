// Fails each disk operation of one save (and of one settings write) in turn,
// with EIO and with ENOSPC: the old file stays intact (or, for a failure after
// the new file is in place, the write counts as done), the error reaches the
// log with its OS cause, no stray file is left, and the next write succeeds.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <set>

#include "engine/core/Log.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/FileOps.h"
#include "engine/platform/SettingsStore.h"
#include "support/ExpectErrorLog.h"
#include "tests/game/support/FlowTestSupport.h"

namespace {
using namespace gumbrawl;
namespace fs = std::filesystem;
namespace fileops = engine::fileops;

// Fails the n-th file operation (1-based) with `error`; counts them all.
class FailNth {
public:
    // With n = 0 nothing is failed: the count is raised before it is compared, so the first
    // operation is already number 1, and FailNth(0, 0) only counts. The injector keeps a pointer
    // to this object, so the object has to stay where it is for as long as the injector is set.
    FailNth(int n, int error) : _n(n), _error(error) {
        fileops::SetInjector([this](fileops::Op op, const char*) {
            ++_count;
            if (_count != _n) return 0;
            _failed = fileops::ToString(op);
            return _error;
        });
    }
    // Clearing the injector ends the faults with the scope. The tests put the object in a block of
    // its own so that the checks and the next write run without faults.
    ~FailNth() { fileops::SetInjector({}); }
    int count() const { return _count; }
    const std::string& failed() const { return _failed; }

private:
    int _n, _error, _count = 0;
    std::string _failed;
};

// A set, because directory order is unspecified; the comparison is then on names alone, and one
// extra entry makes it fail.
std::set<std::string> EntrySet(const flow_test::TempFolder& dir) {
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(dir.path())) names.insert(e.path().filename().string());
    return names;
}

// Reads the file itself and not the save in memory, which holds the new gold even when the write
// has failed.
int GoldIn(const fs::path& file) { return SaveGame::FromJSON(*engine::ReadWholeFile(file)).gold; }

// A save folder holding save (gold 2) and save.bak (gold 1).
struct SaveScene {
    flow_test::TempFolder dir;
    flow_test::SaveWorld w{dir, false};
    SaveScene() {
        // Both files need two saves: the second moves gold 1 to save.bak and puts gold 2 in save.
        w.saves->Save().gold = 1;
        w.saves->SaveGameData();
        w.saves->Save().gold = 2;
        w.saves->SaveGameData();
    }
};

// The scene is complete before the counter is set, so its own two saves are not counted and the
// result is the cost of one save over an existing save and backup.
int OperationsOfOneSave() {
    SaveScene scene;
    FailNth count(0, 0);
    scene.w.saves->Save().gold = 3;
    scene.w.saves->SaveGameData();
    return count.count();
}

class SaveFaults : public testing::TestWithParam<int> {};

TEST_P(SaveFaults, EveryFailedOperationKeepsTheSaveWhole) {
    testing_support::ExpectErrorLog expectedError("could not write the save");
    const int error = GetParam();
    const int operations = OperationsOfOneSave();
    ASSERT_GE(operations, 8) << "open, write, fsync, close, link, rename, rename, folder open/fsync/close";
    // Each n gets a new scene, so what one fault leaves behind can neither hide nor cause the next
    // result.
    for (int n = 1; n <= operations; ++n) {
        SaveScene scene;
        engine::LogCapture log;
        bool saved = false;
        std::string failed;
        {
            FailNth fail(n, error);
            scene.w.saves->Save().gold = 3;
            saved = scene.w.saves->SaveGameData();
            failed = fail.failed();
        }
        SCOPED_TRACE("failed operation " + std::to_string(n) + ": " + failed);
        EXPECT_TRUE(log.Contains(std::strerror(error))) << "the OS cause is logged";
        EXPECT_FALSE(log.Contains(": Success")) << "no cause overwritten by a later call";
        if (saved) {
            EXPECT_EQ(GoldIn(scene.dir / "save"), 3);
            EXPECT_TRUE(log.Contains("the save is written, but"));
        } else {
            EXPECT_EQ(GoldIn(scene.dir / "save"), 2) << "the old file is intact";
            EXPECT_EQ(GoldIn(scene.dir / "save.bak"), 1) << "and so is the old backup";
            EXPECT_TRUE(log.Contains("could not write the save"));
        }
        EXPECT_EQ(EntrySet(scene.dir), (std::set<std::string>{"save", "save.bak"})) << "no stray files";

        scene.w.saves->Save().gold = 4;
        ASSERT_TRUE(scene.w.saves->SaveGameData()) << "the next save succeeds";
        EXPECT_EQ(GoldIn(scene.dir / "save"), 4);
        // If the failed save counted as done, gold 4 replaces 3; otherwise 3 never reached the
        // disk and 4 replaces 2.
        EXPECT_EQ(GoldIn(scene.dir / "save.bak"), saved ? 3 : 2) << "the backup is the save before";
        EXPECT_EQ(EntrySet(scene.dir), (std::set<std::string>{"save", "save.bak"}));
    }
}

// The settings store: one value written, then the n-th operation of the next write fails.
class SettingsFaults : public testing::TestWithParam<int> {};

TEST_P(SettingsFaults, EveryFailedOperationKeepsTheSettingsWhole) {
    testing_support::ExpectErrorLog expectedError("Settings were not saved");
    const int error = GetParam();
    int operations = 0;
    {
        flow_test::TempFolder dir;
        engine::SettingsStore store(dir / "settings.json");
        store.SetInt("SoundAllowed", 1);
        FailNth count(0, 0);
        store.SetInt("SoundAllowed", 0);
        operations = count.count();
    }
    ASSERT_GE(operations, 7);
    for (int n = 1; n <= operations; ++n) {
        flow_test::TempFolder dir;
        const fs::path file = dir / "settings.json";
        engine::SettingsStore store(file);
        store.SetInt("SoundAllowed", 1);
        engine::LogCapture log;
        std::string failed;
        {
            FailNth fail(n, error);
            store.SetInt("SoundAllowed", 0);
            failed = fail.failed();
        }
        SCOPED_TRACE("failed operation " + std::to_string(n) + ": " + failed);
        EXPECT_TRUE(log.Contains(std::strerror(error)));
        // A second store reads the file from disk, since the first one was already told 0. The
        // default of -1 tells a missing value from a stored 0.
        const int onDisk = engine::SettingsStore(file).GetInt("SoundAllowed", -1);
        if (log.Contains("Settings were not saved")) EXPECT_EQ(onDisk, 1) << "the old file is intact";
        else EXPECT_EQ(onDisk, 0) << "written; only a step after the rename failed";
        EXPECT_EQ(EntrySet(dir), (std::set<std::string>{"settings.json"}));

        // Another key is written here, and SoundAllowed must still come out as 0: a value whose
        // write failed stays in memory and goes to disk with this one.
        store.SetInt("VibrationAllowed", 0);
        engine::SettingsStore reread(file);
        EXPECT_EQ(reread.GetInt("SoundAllowed", -1), 0) << "the next write carries every value";
        EXPECT_EQ(reread.GetInt("VibrationAllowed", -1), 0);
        EXPECT_EQ(EntrySet(dir), (std::set<std::string>{"settings.json"}));
    }
}

// Anything but EIO is named ENOSPC, so a third error in the lists below needs a name here;
// GoogleTest wants parameter names to be unique.
std::string ErrnoName(const testing::TestParamInfo<int>& info) { return info.param == EIO ? "EIO" : "ENOSPC"; }
INSTANTIATE_TEST_SUITE_P(Errors, SaveFaults, testing::Values(EIO, ENOSPC), ErrnoName);
INSTANTIATE_TEST_SUITE_P(Errors, SettingsFaults, testing::Values(EIO, ENOSPC), ErrnoName);

}  // namespace
