// The settings store keeps integers across restarts and survives bad files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/FileTime.h"
#include "engine/platform/SettingsStore.h"
#include "support/TempFolder.h"
#include "support/TestEnvironment.h"

using namespace engine;

namespace {

using testing_support::TempFolder;

TEST(SettingsStoreTest, ValuesSurviveARestart) {
    TempFolder dir;
    {
        SettingsStore s(dir.path() / "settings.json");
        EXPECT_EQ(s.GetInt("SoundAllowed", 1), 1) << "missing keys take the caller's default";
        s.SetInt("SoundAllowed", 0);
        s.SetInt("VibrationAllowed", 1);
    }
    // A second store on the same path stands in for the next run: it can know the values only from
    // the file.
    SettingsStore again(dir.path() / "settings.json");
    EXPECT_TRUE(again.HasKey("SoundAllowed"));
    EXPECT_EQ(again.GetInt("SoundAllowed", 1), 0);
    EXPECT_EQ(again.GetInt("VibrationAllowed", 0), 1);
    again.DeleteKey("SoundAllowed");
    // The third store is made while `again` is still alive, so the deletion must have reached the
    // file in DeleteKey itself and not in a destructor.
    EXPECT_FALSE(SettingsStore(dir.path() / "settings.json").HasKey("SoundAllowed"));
}

TEST(SettingsStoreTest, AnUnreadableFileStartsFromDefaults) {
    TempFolder dir;
    // Three ways to be wrong: not JSON at all, JSON whose top level is not an object, and a known
    // key with a value of the wrong type. Each must give the default and log something.
    for (const char* content : {"{not json", "[1,2]", "{\"SoundAllowed\": \"yes\"}"}) {
        // The unnamed stream closes at the end of the statement, so the text is on disk before the
        // store opens the file.
        std::ofstream(dir.path() / "settings.json") << content;
        LogCapture log;
        SettingsStore s(dir.path() / "settings.json");
        EXPECT_EQ(s.GetInt("SoundAllowed", 1), 1) << content;
        EXPECT_GE(log.Lines().size(), 1u) << content;
    }
}

// Both ends of the range, b and c, are accepted, and e and f lie one step beyond them. d is 2^64 -
// 1, which would turn into -1 if it were cut down to 32 bits. With the fraction g and the boolean
// h that makes five problems, d's first.
TEST(SettingsStoreTest, OnlyThirtyTwoBitIntegersAreRead) {
    std::vector<std::string> problems;
    const auto values = SettingsStore::ParseValues(
        R"({"a":1,"b":-2147483648,"c":2147483647,"d":18446744073709551615,"e":2147483648,"f":-2147483649,"g":1.5,"h":true})",
        problems);
    EXPECT_EQ(values, (std::map<std::string, int>{{"a", 1}, {"b", INT32_MIN}, {"c", INT32_MAX}}));
    ASSERT_EQ(problems.size(), 5u);
    EXPECT_NE(problems[0].find("'d' is 18446744073709551615"), std::string::npos) << problems[0];
}

TEST(DataFolderTest, TheOverrideWinsAndIsCreated) {
    TempFolder dir;
    const auto wanted = dir.path() / "nested" / "data";
    SetPersistentDataPathOverride(wanted);
    EXPECT_EQ(PersistentDataPath(), wanted);
    EXPECT_TRUE(std::filesystem::is_directory(wanted));
    EXPECT_TRUE(IsWritableFolder(wanted));
    std::ofstream(dir.path() / "file") << "x";
    // A path below a plain file can never become a folder, so the call must throw rather than
    // return an unusable path.
    SetPersistentDataPathOverride(dir.path() / "file" / "sub");
    EXPECT_THROW(PersistentDataPath(), std::runtime_error);
    // The override outlives the test unless it is cleared, and would send later tests to this
    // folder.
    SetPersistentDataPathOverride(std::nullopt);
}

// Whatever path a test takes to the data folder (the override cleared, the
// environment variable gone, SDL's own pref path), it ends in the sandbox.
TEST(DataFolderTest, EveryDefaultPathLeadsIntoTheTestSandbox) {
    const auto& sandbox = testing_support::SandboxFolder();
    const auto inside = [&](const std::filesystem::path& p) {
        const auto rel = std::filesystem::relative(p, sandbox);
        // A relative path that starts with ".." has to climb out of the sandbox: seen from /s,
        // /s/data gives "data" and is inside, /x gives "../x" and is not.
        return !rel.empty() && *rel.begin() != "..";
    };
    SetPersistentDataPathOverride(std::nullopt);
    EXPECT_EQ(PersistentDataPath(), sandbox / "data");
    SettingsStore::ResetDefault();
    EXPECT_TRUE(inside(SettingsStore::Default().file())) << SettingsStore::Default().file();
    SettingsStore::ResetDefault();
    // Copied into a string because the pointer from getenv may not outlast the unsetenv below.
    const std::string dataDir = std::getenv("GUMBRAWL_DATA_DIR");
    unsetenv("GUMBRAWL_DATA_DIR");
    const auto pref = PersistentDataPath();
    setenv("GUMBRAWL_DATA_DIR", dataDir.c_str(), 1);
    EXPECT_TRUE(inside(pref)) << pref;
}

TEST(FileTimeTest, ConvertsBothWaysAtTheEpochs) {
    EXPECT_EQ(ToFileTime(SystemTimePoint{}), kFileTimeUnixEpoch);
    const auto t = SystemTimePoint{} + std::chrono::seconds(1700000000) + std::chrono::microseconds(123456);
    EXPECT_EQ(FromFileTime(ToFileTime(t)), t);
    // File times count steps of 100 ns: 1700000000 s are 17000000000000000 steps and 123456 us are
    // 1234560 more. A whole number of microseconds is a whole number of steps, so the way back is
    // exact.
    EXPECT_EQ(ToFileTime(t) - kFileTimeUnixEpoch, 17000000001234560LL);
    Clock::SetSource([t] { return t; });
    EXPECT_EQ(Clock::NowFileTime(), ToFileTime(t));
    Clock::SetSource({});
}

TEST(FileTimeTest, AFollowingClockAdvancesWithItsSimulationOnly) {
    const auto start = SystemTimePoint{} + std::chrono::seconds(1767225600);
    // Declared outside the block because the clock reads it by reference for as long as the scoped
    // source is in place.
    double simulated = 0.0;
    {
        const ScopedClockSource clock(Clock::Following(start, [&] { return simulated; }));
        EXPECT_EQ(Clock::Now(), start);
        simulated = 600.5;
        // 600.5 s at 10000000 steps a second.
        EXPECT_EQ(Clock::NowFileTime() - ToFileTime(start), 6005000000LL) << "ten minutes and half a second later";
    }
    const auto sinceSystem = std::chrono::abs(Clock::Now() - std::chrono::system_clock::now());
    EXPECT_LT(sinceSystem, std::chrono::seconds(5)) << "the system clock is back";
}

}  // namespace
