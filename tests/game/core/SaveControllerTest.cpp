/*
 * Exercises the save controller against real files in a temporary folder: loading, recovery from
 * the backup, writing and clean-up. The usual path is to put files in place, build a SaveWorld,
 * which loads them, change the record through Save(), ask for a save, step a frame, and read the
 * files back. Gold amounts act as markers that tell which file a record came from. A log capture
 * has to exist before the world when the messages of the load matter, since loading happens while
 * the world is built. Some tests change process-wide state, such as the file operation injector,
 * the data path override or the read-only reason, and put it back so that later tests don't
 * inherit it.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <set>

#include "engine/core/Log.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/DataFolderLock.h"
#include "engine/platform/FileOps.h"
#include "engine/platform/SettingsStore.h"
#include "game/core/SaveJson.h"
#include "support/ExpectErrorLog.h"
#include "tests/game/support/FlowTestSupport.h"

namespace {
using namespace gumbrawl;
using Outcome = SaveController::LoadOutcome;
namespace fs = std::filesystem;

// Goes through the game's own serialiser, so the text stays a valid save when the format changes.
// The gold amount is the only thing that sets one such file apart from another.
std::string SaveWithGold(int gold) {
    SaveGame s = SaveGame::NewGame();
    s.gold = gold;
    return s.ToJSON();
}

// Counts by name only. rfind with position 0 can match at the start and nowhere else, so it is a
// prefix test that doesn't scan the whole name.
int CorruptCopies(const flow_test::TempFolder& dir) {
    int n = 0;
    for (const auto& e : fs::directory_iterator(dir.path()))
        if (e.path().filename().string().rfind("save.corrupt-", 0) == 0) ++n;
    return n;
}

enum class FileState { Ok, Corrupt, Empty, Missing };
// One row of the recovery table: the state of both files before the load, then what the load must
// report, hold in memory and leave on disk.
struct RecoveryCase {
    FileState main;
    FileState backup;
    Outcome outcome;
    int gold;  // of the record in memory afterwards
    // Files set aside under a save.corrupt- name, counted over main and backup together, so 2
    // means both were unusable.
    int corruptCopies;
    // Text that must occur somewhere in the log. It also tells apart rows that share an outcome,
    // such as an empty main file and a cut-off one.
    const char* logFragment;
};

// Missing matches none of the conditions, so no file is made. The corrupt text stops in the middle
// of a key and carries gold 12, an amount no row expects, so a reader that kept the half it could
// parse would be noticed.
void Place(const flow_test::TempFolder& dir, const std::string& name, FileState state, int gold) {
    if (state == FileState::Ok) dir.Write(name, SaveWithGold(gold));
    if (state == FileState::Corrupt) dir.Write(name, "{\"gold\":12,\"attem");
    if (state == FileState::Empty) dir.Write(name, "");
}

// The result also becomes part of the generated test names, so it has to stay plain letters.
// Missing is reached through default, which also gives every path a return value.
const char* Name(FileState s) {
    switch (s) {
        case FileState::Ok: return "Ok";
        case FileState::Corrupt: return "Corrupt";
        case FileState::Empty: return "Empty";
        default: return "Missing";
    }
}
// GoogleTest finds this by argument-dependent lookup and uses it to describe the parameter in
// failures. Without it the struct would be shown as raw bytes.
void PrintTo(const RecoveryCase& c, std::ostream* os) {
    *os << "main " << Name(c.main) << ", backup " << Name(c.backup);
}

class SaveRecovery : public testing::TestWithParam<RecoveryCase> {};

TEST_P(SaveRecovery, LoadOutcome) {
    const RecoveryCase& c = GetParam();
    // Each file set aside as corrupt is logged, and so is a new game in their place.
    testing_support::ExpectErrorLog unusable("is unusable", c.corruptCopies > 0);
    // The second argument makes the expectation depend on the row. A missing pair of files also
    // gives a new game, but that is a normal first start and must not be logged as an error.
    testing_support::ExpectErrorLog newGame("no usable save or backup", c.outcome == Outcome::NewGameAfterCorruption);
    flow_test::TempFolder dir;
    // Main gets 111 and the backup 222, so the gold in memory shows which of the two was used. A
    // new game shows 500 instead.
    Place(dir, "save", c.main, 111);
    Place(dir, "save.bak", c.backup, 222);
    // Has to come before the world, because the messages looked for below are logged during its
    // construction.
    engine::LogCapture log;
    flow_test::SaveWorld w(dir);
    EXPECT_EQ(w.saves->LastLoadOutcome(), c.outcome);
    EXPECT_EQ(w.saves->Save().gold, c.gold);
    EXPECT_EQ(CorruptCopies(dir), c.corruptCopies);
    EXPECT_TRUE(log.Contains(c.logFragment)) << c.logFragment;
    if (c.main == FileState::Missing && c.backup == FileState::Missing) {
        w.world.Step(3);
        EXPECT_FALSE(engine::FileExists(dir / "save")) << "nothing is written before the first save request";
    }
    // The next save writes a good main file whatever happened.
    w.saves->AskSaveGameData();
    // The request above only marks the record for saving. The write happens in this frame, so
    // reading the file any earlier would show the old state.
    w.world.Step();
    EXPECT_EQ(SaveGame::FromJSON(*engine::ReadWholeFile(dir / "save")).gold, c.gold);
}

constexpr const char* kRestored = "restored the game from the backup";
constexpr const char* kNewAfter = "no usable save or backup; started a new game";
// Each main state is paired with a good, a corrupt and a missing backup. A backup is judged only
// when the main file fails: with a good main and a corrupt backup nothing is set aside, so the
// count is 0, while a missing main with the same backup gives 1 copy and a new game with 500 gold.
INSTANTIATE_TEST_SUITE_P(
    Table, SaveRecovery,
    testing::Values(
        RecoveryCase{FileState::Ok, FileState::Ok, Outcome::LoadedMain, 111, 0, "loaded the save"},
        RecoveryCase{FileState::Ok, FileState::Corrupt, Outcome::LoadedMain, 111, 0, "loaded the save"},
        RecoveryCase{FileState::Ok, FileState::Missing, Outcome::LoadedMain, 111, 0, "loaded the save"},
        RecoveryCase{FileState::Corrupt, FileState::Ok, Outcome::RestoredFromBackup, 222, 1, kRestored},
        RecoveryCase{FileState::Corrupt, FileState::Corrupt, Outcome::NewGameAfterCorruption, 500, 2, kNewAfter},
        RecoveryCase{FileState::Corrupt, FileState::Missing, Outcome::NewGameAfterCorruption, 500, 1, kNewAfter},
        RecoveryCase{FileState::Empty, FileState::Ok, Outcome::RestoredFromBackup, 222, 1, "the file is empty"},
        RecoveryCase{FileState::Empty, FileState::Corrupt, Outcome::NewGameAfterCorruption, 500, 2, kNewAfter},
        RecoveryCase{FileState::Empty, FileState::Missing, Outcome::NewGameAfterCorruption, 500, 1, kNewAfter},
        RecoveryCase{FileState::Missing, FileState::Ok, Outcome::RestoredFromBackup, 222, 0, kRestored},
        RecoveryCase{FileState::Missing, FileState::Corrupt, Outcome::NewGameAfterCorruption, 500, 1, kNewAfter},
        RecoveryCase{FileState::Missing, FileState::Missing, Outcome::NewGameNoFile, 500, 0, "no save file yet"}),
    [](const testing::TestParamInfo<RecoveryCase>& info) {
        // GoogleTest needs names that are unique and made of letters and digits. A good main with
        // a corrupt backup becomes MainOkBackupCorrupt.
        return std::string("Main") + Name(info.param.main) + "Backup" + Name(info.param.backup);
    });

// Follows the pending flag through its life: several requests raise it once, the next frame writes
// and lowers it, and further frames leave the file alone until someone asks again.
TEST(SaveController, RequestsBeforeTheFrameHookGiveOneWrite) {
    flow_test::TempFolder dir;
    flow_test::SaveWorld w(dir);
    w.saves->Save().gold = 42;
    w.saves->AskSaveGameData();
    w.saves->AskSaveGameData();
    w.saves->AskSaveGameData();
    EXPECT_FALSE(engine::FileExists(dir / "save")) << "never written inside the requesting call";
    w.world.Step();
    ASSERT_TRUE(engine::FileExists(dir / "save"));
    EXPECT_FALSE(w.saves->isShoudSave);
    // A second step writes nothing more: the file's inode stays the same.
    const auto before = fs::last_write_time(dir / "save");
    w.world.Step(2);
    EXPECT_EQ(fs::last_write_time(dir / "save"), before);
    EXPECT_FALSE(engine::FileExists(dir / "save.bak")) << "a backup appears from the second write on";
    w.saves->Save().gold = 43;
    w.saves->AskSaveGameData();
    w.world.Step();
    // The second write keeps the previous main file as the backup, so 42 moves to save.bak while
    // 43 becomes the save. The first write had nothing to keep.
    EXPECT_EQ(SaveGame::FromJSON(*engine::ReadWholeFile(dir / "save.bak")).gold, 42);
    EXPECT_EQ(SaveGame::FromJSON(*engine::ReadWholeFile(dir / "save")).gold, 43);
}

TEST(SaveController, ProgressSurvivesARestart) {
    flow_test::TempFolder dir;
    ChestConfiguration chest = *flow_test::ShippedData().defaultChest;
    {
        // The inner scope destroys the first world before the second one opens the same folder, as
        // a real restart would.
        flow_test::SaveWorld w(dir);
        SaveGame& s = w.saves->Save();
        s.gold = 321;
        s.AddChest(chest);
        s.AddChest(chest);
        s.chestSlotOpening = 1;
        // The largest 64-bit value shows up any detour through floating point: a double can't hold
        // it exactly and would round it up by one.
        s.timeChestStarted = INT64_MAX;
        s.classesInSlots[0] = UnitClass::Vampire;
        s.cardProgresses[UnitClass::Vampire] = {true, 4, 2, true};
        w.saves->AskSaveGameData();
        w.world.Step();
    }
    flow_test::SaveWorld again(dir);
    EXPECT_EQ(again.saves->LastLoadOutcome(), Outcome::LoadedMain);
    const SaveGame& s = again.saves->Save();
    EXPECT_EQ(s.gold, 321);
    // Two chests were added, so slots 0 and 1 are filled and slot 2 is empty. This is an ASSERT
    // because the next line dereferences the slot.
    ASSERT_TRUE(s.chests[1]);
    EXPECT_EQ(*s.chests[1], chest) << "same ranges, pool, time, cost and image ids";
    EXPECT_FALSE(s.chests[2]);
    EXPECT_EQ(s.chestSlotOpening, 1);
    EXPECT_EQ(s.timeChestStarted, INT64_MAX);
    EXPECT_EQ(s.classesInSlots[0], UnitClass::Vampire);
    // Vampire isn't among the classes of a new game, so its entry is added to the five that are
    // there and makes six.
    EXPECT_EQ(s.cardProgresses.size(), 6u);
}

TEST(SaveController, FailedWriteKeepsTheOldFileIsLoggedAndRetriedAtTheNextRequest) {
    testing_support::ExpectErrorLog expectedError("could not write the save");
    flow_test::TempFolder dir;
    dir.Write("save", SaveWithGold(10));
    flow_test::SaveWorld w(dir);
    ASSERT_EQ(w.saves->Save().gold, 10);
    // Block the write: the disk refuses to create the temporary file.
    bool diskFull = true;
    // The injector is asked about file operations, and a nonzero result is the errno the operation
    // fails with. It is process-wide and refers to the local diskFull, so it must be removed
    // before this test returns.
    engine::fileops::SetInjector([&diskFull](engine::fileops::Op op, const char*) {
        return diskFull && op == engine::fileops::Op::Open ? ENOSPC : 0;
    });
    engine::LogCapture log;
    w.saves->Save().gold = 20;
    w.saves->AskSaveGameData();
    w.world.Step();
    EXPECT_TRUE(log.Contains("could not write the save"));
    EXPECT_EQ(SaveGame::FromJSON(*engine::ReadWholeFile(dir / "save")).gold, 10) << "old file untouched";
    // The failed request is dropped, not kept pending. If the flag stayed up, each of these three
    // frames would try again and log another error.
    w.world.Step(3);
    EXPECT_EQ(log.Count("could not write the save"), 1u) << "no retry loop every frame";
    // Room on the disk alone changes nothing. It takes the new request below to write the 20 that
    // memory has held since the failure.
    diskFull = false;
    w.saves->AskSaveGameData();
    w.world.Step();
    engine::fileops::SetInjector({});
    EXPECT_EQ(SaveGame::FromJSON(*engine::ReadWholeFile(dir / "save")).gold, 20);
}

TEST(SaveController, OversizedOrDeepFilesAreTreatedAsCorrupt) {
    testing_support::ExpectErrorLog expectedError("is larger than 1 MiB");
    testing_support::ExpectErrorLog alsoExpectedError("nested deeper than 32 levels");
    // Both texts are well-formed JSON, so only the limits can refuse them. The first is 1 MiB of
    // letters plus 18 characters around them; the second nests 40 arrays inside an object, 41
    // levels against the 32 allowed.
    for (const std::string& text : {R"({"profileName":")" + std::string(1024 * 1024, 'x') + "\"}",
                                    "{\"levelSequence\":" + std::string(40, '[') + std::string(40, ']') + "}"}) {
        // A new folder for each text keeps the count of corrupt copies at 1 in both rounds.
        flow_test::TempFolder dir;
        dir.Write("save", text);
        dir.Write("save.bak", SaveWithGold(77));
        engine::LogCapture log;
        flow_test::SaveWorld w(dir);
        EXPECT_EQ(w.saves->LastLoadOutcome(), Outcome::RestoredFromBackup);
        EXPECT_EQ(w.saves->Save().gold, 77);
        EXPECT_EQ(CorruptCopies(dir), 1);
        // The loop body serves both texts, so either cause is accepted here. The two expectations
        // at the top of the test cover each message by itself.
        EXPECT_TRUE(log.Contains("larger than 1 MiB") || log.Contains("deeper than 32"));
    }
}

TEST(SaveController, KeepsTheLastThreeCorruptCopiesWithoutOverwriting) {
    testing_support::ExpectErrorLog expectedError("is unusable: save is not valid JSON");
    testing_support::ExpectErrorLog alsoExpectedError("no usable save or backup");
    flow_test::TempFolder dir;
    flow_test::SaveWorld w(dir);
    // Loads repeatedly in one world, with no backup to fall back on. The number in the text tells
    // later which of the five broken files a copy came from.
    for (int i = 1; i <= 5; ++i) {
        dir.Write("save", "broken " + std::to_string(i));
        w.saves->LoadGameData();
        ASSERT_EQ(w.saves->LastLoadOutcome(), Outcome::NewGameAfterCorruption);
    }
    // Contents are compared, not names. The oldest two must be gone, and if two copies had shared
    // a name, one would have replaced the other and the set would come out short.
    std::set<std::string> kept;
    for (const auto& e : fs::directory_iterator(dir.path()))
        if (e.path().filename().string().rfind("save.corrupt-", 0) == 0) kept.insert(*engine::ReadWholeFile(e.path()));
    EXPECT_EQ(kept, (std::set<std::string>{"broken 3", "broken 4", "broken 5"}));
}

// A pid that no process holds: a child that has already been reaped.
pid_t DeadPid() {
    // Until waitpid has collected the child it stays a zombie and its pid still counts as taken,
    // so the wait is what makes the number free. The child leaves with _exit so that it doesn't
    // run the exit handlers or flush the output buffers it inherited from the test.
    const pid_t child = fork();
    if (child == 0) _exit(0);
    waitpid(child, nullptr, 0);
    return child;
}

TEST(SaveController, StartUpRemovesTheTemporariesOfAnInterruptedSaveAndNothingElse) {
    flow_test::TempFolder dir;
    dir.Write("save", SaveWithGold(5));
    const std::string dead = "save.tmp-" + std::to_string(DeadPid());
    // A temporary with this process's own pid is also stale at start-up, since the process can't
    // be in the middle of a save before it has loaded. It can be there when a pid is used again.
    const std::string own = "save.tmp-" + std::to_string(getpid());
    // Near misses that must survive: a suffix that isn't wholly a number, no suffix at all, other
    // base names, and the pid of a living process, whose write might still be going on.
    const std::set<std::string> strangers = {
        "save.tmp-1x",  "save.tmp-",     "save.tmpl",
        "notes.tmp-12", "save.bak.tmp2", "save.tmp-" + std::to_string(getppid())};  // a running process
    for (const auto& name : {dead, own, std::string("save.bak.tmp")}) dir.Write(name, "{\"gold\":1");
    for (const auto& name : strangers) dir.Write(name, "keep");
    flow_test::SaveWorld w(dir);
    EXPECT_EQ(w.saves->Save().gold, 5);
    std::set<std::string> left;
    for (const auto& e : fs::directory_iterator(dir.path())) left.insert(e.path().filename().string());
    std::set<std::string> expected = strangers;
    expected.insert("save");
    EXPECT_EQ(left, expected);
}

TEST(SaveController, CatalogueCheckRepairsCardLevelsPastTheList) {
    flow_test::TempFolder dir;
    SaveGame s = SaveGame::NewGame();
    s.cardProgresses[UnitClass::Swords].level = 99;
    dir.Write("save", s.ToJSON());
    engine::LogCapture log;
    flow_test::SaveWorld w(dir);
    w.world.Step();  // first frame: the catalogue check
    // Levels are indexes from zero, so a list of ten would end at 9. Taking the length from the
    // shipped data keeps the test valid when levels are added.
    const int last =
        static_cast<int>(flow_test::ShippedData().database->Find(UnitClass::Swords)->CardLevels().size()) - 1;
    EXPECT_EQ(w.saves->Save().cardProgresses.Find(UnitClass::Swords)->level, last);
    EXPECT_TRUE(log.Contains("card level 99 of Swords"));
}

// The soft lock of a lineup holding a class without card progress: the loaded
// lineup holds owned classes only, so the first round's waves can be set up.
TEST(SaveController, ALineupClassThePlayerDoesNotOwnIsReplacedByAnOwnedOne) {
    flow_test::TempFolder dir;
    std::string text = SaveWithGold(9);
    // The lineup is changed in the text so that the load meets it as it would in a file. The
    // assertion below matters because replace throws when its position is npos, and it shows
    // plainly when the new-game lineup or its format has changed.
    const std::string lineup = "\"classesInSlots\":[0,1,4,3,2]";
    ASSERT_NE(text.find(lineup), std::string::npos);
    text.replace(text.find(lineup), lineup.size(), "\"classesInSlots\":[0,1,7,3,2]");
    dir.Write("save", text);
    engine::LogCapture log;
    flow_test::SaveWorld w(dir);
    w.world.Step();
    const SaveGame& s = w.saves->Save();
    EXPECT_EQ(s.classesInSlots[2], UnitClass::Fat);
    // A class has to pass both checks: the player has progress for it, and the catalogue knows it.
    for (UnitClass c : s.classesInSlots) {
        EXPECT_TRUE(s.cardProgresses.Contains(c)) << ToString(c);
        EXPECT_TRUE(flow_test::ShippedData().database->Find(c)) << ToString(c);
    }
    EXPECT_EQ(log.Count("lineup slot 2 held Vampire"), 1u) << "reported once";
    EXPECT_FALSE(log.Contains("cannot be played, and no other class"));
}

}  // namespace

namespace {

TEST(SaveController, SaveFileDefaultsToTheDataFolder) {
    flow_test::TempFolder dir;
    engine::SetPersistentDataPathOverride(dir.path());
    // The path is static and may still hold a folder from an earlier test. It has to be cleared
    // before the controller is created for the data folder to be used, and again afterwards so
    // that this temporary folder isn't handed on.
    gumbrawl::SaveController::_strSavepath.clear();
    {
        testing_support::TestWorld w;
        auto* saves = engine::GameObject::Create("Boot")->AddComponent<gumbrawl::SaveController>();
        EXPECT_EQ(saves->SavePath(), dir / "save");
        saves->AskSaveGameData();
        w.Step();
    }
    engine::SetPersistentDataPathOverride(std::nullopt);
    gumbrawl::SaveController::_strSavepath.clear();
    EXPECT_TRUE(engine::FileExists(dir / "save"));
}

}  // namespace

namespace {

// The data folder cannot be made (a file stands where a folder should be):
// the game starts a new game in memory, says why, and never throws.
TEST(SaveController, WithoutADataFolderTheGameIsPlayedUnsaved) {
    testing_support::ExpectErrorLog expectedError("cannot be created: Not a directory");
    flow_test::TempFolder dir;
    // A regular file in the middle of the path makes creation fail for every user. Taking away
    // write permission would not stop a test run as root.
    dir.Write("blocker", "x");
    engine::SetPersistentDataPathOverride(dir / "blocker" / "data");
    // The default store is shared by the whole process, so it is dropped here to be made again
    // under the blocked path. The same reset at the end, after the override is removed, keeps
    // later tests from using a store bound to that path.
    engine::SettingsStore::ResetDefault();
    engine::LogCapture log;
    {
        testing_support::TestWorld tw;
        tw.world().BeginBuild();
        auto* saves = engine::GameObject::Create("Boot")->AddComponent<SaveController>();
        tw.world().EndBuild();
        EXPECT_EQ(saves->Save().gold, SaveGame{}.gold);
        saves->AskSaveGameData();
        EXPECT_NO_THROW(tw.Step(2));
        engine::SettingsStore::Default().SetInt("SoundAllowed", 0);
        // The fallback of 1 differs from the stored 0, so a store that lost the value would be
        // noticed.
        EXPECT_EQ(engine::SettingsStore::Default().GetInt("SoundAllowed", 1), 0) << "kept for the run";
    }
    EXPECT_TRUE(log.Contains("played without saving"));
    EXPECT_TRUE(log.Contains("Settings are kept for this run only"));
    EXPECT_FALSE(std::filesystem::exists(dir / "blocker" / "data"));
    engine::SetPersistentDataPathOverride(std::nullopt);
    engine::SettingsStore::ResetDefault();
}

}  // namespace

namespace {

// What stands in the save's place is told in the log line, and the game goes
// on from the backup.
struct NotASave {
    // Used as the test name suffix, so it may hold only letters and digits.
    const char* name;
    // Puts the obstacle at the given path. A plain function pointer is enough because the lambdas
    // in the table capture nothing.
    void (*make)(const fs::path&);
    const char* cause;
};
void PrintTo(const NotASave& c, std::ostream* os) { *os << c.name; }
class SaveIsNotAFile : public testing::TestWithParam<NotASave> {};

TEST_P(SaveIsNotAFile, TheLogSaysWhatIsThere) {
    testing_support::ExpectErrorLog expectedError("is unusable: the file cannot be read");
    flow_test::TempFolder dir;
    GetParam().make(dir / "save");
    dir.Write("save.bak", SaveWithGold(77));
    engine::LogCapture log;
    flow_test::SaveWorld w(dir);
    EXPECT_EQ(w.saves->LastLoadOutcome(), Outcome::RestoredFromBackup);
    EXPECT_EQ(w.saves->Save().gold, 77);
    EXPECT_TRUE(log.Contains(GetParam().cause)) << GetParam().cause;
    w.saves->AskSaveGameData();
    w.world.Step();
    // Whatever stood at the path, the next save must leave a readable file there. The fallback
    // text turns a failed read into a failed comparison instead of dereferencing an empty result.
    EXPECT_EQ(SaveGame::FromJSON(engine::ReadWholeFile(dir / "save").value_or("{}")).gold, 77);
}

// Each case defeats a simple check. The folder isn't empty, so a plain remove would fail on it;
// opening a pipe for reading would wait for a writer that never comes; and an existence test that
// follows links would take the dangling link for a missing save.
INSTANTIATE_TEST_SUITE_P(
    Cases, SaveIsNotAFile,
    testing::Values(NotASave{"Folder", [](const fs::path& p) { fs::create_directories(p / "inside"); },
                             "cannot be read: it is a folder, not a file"},
                    NotASave{"Fifo", [](const fs::path& p) { ::mkfifo(p.c_str(), 0644); },
                             "cannot be read: it is a named pipe"},
                    NotASave{"DanglingLink", [](const fs::path& p) { fs::create_symlink("elsewhere", p); },
                             "cannot be read: it is a link to 'elsewhere', which does not exist"}),
    [](const testing::TestParamInfo<NotASave>& info) { return std::string(info.param.name); });

TEST(SaveController, NeverReplacesAGoodFileWithOneItsReaderRefuses) {
    testing_support::ExpectErrorLog expectedError("the new text would not load");
    flow_test::TempFolder dir;
    flow_test::SaveWorld w(dir);
    w.saves->Save().gold = 42;
    // SaveGameData writes at once and returns whether it worked, without waiting for a frame. Two
    // calls are needed so that both the save and its backup hold 42 before the bad record comes.
    ASSERT_TRUE(w.saves->SaveGameData());
    ASSERT_TRUE(w.saves->SaveGameData());
    // A name put in the record by code that skips the field's limit, big
    // enough to take the file past what the reader accepts.
    w.saves->Save().profileName = std::string(savejson::kMaxSaveBytes, 'n');
    engine::LogCapture log;
    // One refusal would not prove enough: had the first call put the oversized file in place, the
    // backup would still be good, and only a second call would push the bad text into it as well.
    EXPECT_FALSE(w.saves->SaveGameData());
    EXPECT_FALSE(w.saves->SaveGameData());
    EXPECT_TRUE(log.Contains("larger than 1 MiB")) << "the cause is logged";
    EXPECT_EQ(w.saves->CurrentSaveProblem(), SaveController::SaveProblem::WriteFailed);
    for (const char* name : {"save", "save.bak"})
        EXPECT_EQ(SaveGame::FromJSON(engine::ReadWholeFile(dir / name).value_or("{}")).gold, 42) << name;
    // The reported problem isn't permanent. The first save that succeeds clears it.
    w.saves->Save().profileName = "Ann";
    EXPECT_TRUE(w.saves->SaveGameData());
    EXPECT_EQ(w.saves->CurrentSaveProblem(), SaveController::SaveProblem::None);
}

TEST(SaveController, TwoSavesOfAnOverlongNameStillLoad) {
    testing_support::ExpectErrorLog expectedError("the new text would not load");
    flow_test::TempFolder dir;
    {
        flow_test::SaveWorld w(dir);
        w.saves->Save().gold = 9;
        w.saves->SaveGameData();
        w.saves->Save().profileName = std::string(savejson::kMaxSaveBytes, 'n');
        w.saves->SaveGameData();  // would put an oversized file in place
        w.saves->SaveGameData();  // and then make it the backup too
    }
    flow_test::SaveWorld again(dir);
    // The main file itself must load. A restore from the backup would show the same 9 gold but
    // would mean that an unreadable save had been written.
    EXPECT_EQ(again.saves->LastLoadOutcome(), Outcome::LoadedMain);
    EXPECT_EQ(again.saves->Save().gold, 9) << "the progress is there at the next start";
}

// A second copy on a folder that another copy holds reads the save, writes,
// moves and removes nothing, and says so.
TEST(SaveController, ASecondCopyPlaysWithoutSaving) {
    testing_support::ExpectErrorLog expectedError("is unusable: save is not valid JSON");
    flow_test::TempFolder dir;
    dir.Write("save", "broken");
    dir.Write("save.bak", SaveWithGold(61));
    const std::string othersTemp = "save.bak.tmp";  // what the other copy may be writing right now
    dir.Write(othersTemp, "half");
    // Must be set before the world is built, because loading alone would otherwise move the broken
    // save aside and remove the temporary.
    engine::SetDataFolderReadOnlyReason("another copy of the game (process 1) is using the data folder");
    {
        flow_test::SaveWorld w(dir);
        EXPECT_EQ(w.saves->Save().gold, 61);
        EXPECT_EQ(w.saves->CurrentSaveProblem(), SaveController::SaveProblem::OtherCopy);
        w.saves->Save().gold = 1000;
        w.saves->AskSaveGameData();
        w.world.Step();
    }
    engine::SetDataFolderReadOnlyReason("");
    EXPECT_EQ(engine::ReadWholeFile(dir / "save"), "broken") << "not moved aside by the second copy";
    EXPECT_EQ(SaveGame::FromJSON(*engine::ReadWholeFile(dir / "save.bak")).gold, 61);
    EXPECT_EQ(engine::ReadWholeFile(dir / othersTemp), "half") << "the other copy's file is left alone";
}

TEST(SaveController, ASymlinkedSaveStaysALink) {
    flow_test::TempFolder dir;
    fs::create_directory(dir / "cloud");
    dir.Write("cloud/gumbrawl-save", SaveWithGold(5));
    fs::create_symlink(dir / "cloud/gumbrawl-save", dir / "save");
    {
        flow_test::SaveWorld w(dir);
        EXPECT_EQ(w.saves->Save().gold, 5);
        w.saves->Save().gold = 6;
        ASSERT_TRUE(w.saves->SaveGameData());
    }
    // is_symlink looks at the link itself and doesn't follow it. Renaming a new file onto this
    // path would have left a regular file here and the old record in the target.
    EXPECT_TRUE(fs::is_symlink(dir / "save"));
    EXPECT_EQ(SaveGame::FromJSON(*engine::ReadWholeFile(dir / "cloud/gumbrawl-save")).gold, 6);
    // The backup lies beside the link, not beside its target, and holds the 5 that the target had
    // before the write.
    EXPECT_EQ(SaveGame::FromJSON(*engine::ReadWholeFile(dir / "save.bak")).gold, 5);
}

}  // namespace
