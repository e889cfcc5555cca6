// Kills the save writer (tests/tools/SaveCrashDriver.cpp) with SIGKILL at
// random moments. After each kill the save loads as the last record whose
// save call returned, or the one being written when the kill came: never an
// older one, never a repaired one, never the backup or a new game; the
// settings file likewise holds the last or the in-flight value and reads
// without a problem; the data folder's lock is free again for the next run;
// and no temporary file piles up. GUMBRAWL_CRASH_KILLS sets the number of kills
// (300 by default); GUMBRAWL_CRASH_SEED replays one run.
#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/DataFolderLock.h"
#include "engine/platform/SettingsStore.h"
#include "tests/game/support/FlowTestSupport.h"

namespace {
using namespace gumbrawl;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

int EnvInt(const char* name, int fallback) {
    const char* v = std::getenv(name);
    return v && *v ? std::atoi(v) : fallback;
}

// One run of the driver with its stdout on a pipe.
class Driver {
public:
    explicit Driver(const fs::path& folder) {
        int fds[2];
        if (pipe(fds) != 0) throw std::runtime_error("pipe failed");
        _pid = fork();
        if (_pid == 0) {
            dup2(fds[1], STDOUT_FILENO);
            close(fds[0]);
            close(fds[1]);
            execl(GUMBRAWL_SAVE_CRASH_DRIVER, GUMBRAWL_SAVE_CRASH_DRIVER, folder.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        _out = fds[0];
    }
    ~Driver() {
        if (_pid > 0) Kill();
        close(_out);
    }

    // Reads for up to `ms` (or, with untilALine, until a line came); returns
    // the complete lines read. Stops at end of file.
    std::vector<std::string> Read(int ms, bool untilALine = false) {
        std::vector<std::string> lines;
        const auto until = Clock::now() + std::chrono::microseconds(ms * 1000);
        while (!_eof) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count();
            pollfd p{_out, POLLIN, 0};
            if (poll(&p, 1, static_cast<int>(std::max<int64_t>(left, 0))) <= 0) break;
            char chunk[4096];
            const ssize_t n = read(_out, chunk, sizeof chunk);
            if (n <= 0) {
                _eof = true;
                break;
            }
            _buffer.append(chunk, static_cast<size_t>(n));
            for (size_t nl; (nl = _buffer.find('\n')) != std::string::npos; _buffer.erase(0, nl + 1))
                lines.push_back(_buffer.substr(0, nl));
            if (untilALine && !lines.empty()) break;
        }
        return lines;
    }
    // SIGKILL; true when the driver was still running (and so died of the signal).
    bool Kill() {
        kill(_pid, SIGKILL);
        int status = 0;
        waitpid(_pid, &status, 0);
        _pid = -1;
        return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    }

private:
    pid_t _pid = -1;
    int _out = -1;
    bool _eof = false;
    std::string _buffer;
};

std::vector<std::string> CrashFolderEntries(const flow_test::TempFolder& dir) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir.path())) names.push_back(e.path().filename().string());
    return names;
}

std::string Joined(const engine::LogCapture& log) {
    std::string text;
    for (const auto& line : log.Lines()) text += line.text + "\n";
    return text;
}

TEST(SaveCrash, EveryKillLeavesTheLastFinishedSaveOrTheOneInFlight) {
    const int kills = EnvInt("GUMBRAWL_CRASH_KILLS", 300);
    const unsigned seed =
        static_cast<unsigned>(EnvInt("GUMBRAWL_CRASH_SEED", static_cast<int>(std::random_device{}() & 0x7fffffff)));
    RecordProperty("seed", static_cast<int>(seed));
    std::mt19937 rng(seed);
    flow_test::TempFolder dir;
    int32_t acked = 0;         // the last record whose save and settings calls returned
    int32_t settingsSeen = 0;  // the settings' record as read after the last kill
    int inFlightKept = 0, temporariesSeen = 0, savesTotal = 0;
    for (int k = 0; k < kills; ++k) {
        SCOPED_TRACE("kill " + std::to_string(k + 1) + " of seed " + std::to_string(seed));
        bool finishedOne = false;  // this run printed a record
        {
            Driver driver(dir.path());
            std::vector<std::string> lines = driver.Read(10000, true);
            ASSERT_FALSE(lines.empty()) << "the driver did not start";
            ASSERT_EQ(lines[0], "loaded " + std::to_string(acked) + " " + std::to_string(settingsSeen));
            // Let it save for a random while (a few saves on average), then kill it mid-stride.
            std::uniform_int_distribution<int> delay(0, 20);
            auto more = driver.Read(delay(rng));
            lines.insert(lines.end(), more.begin(), more.end());
            ASSERT_TRUE(driver.Kill()) << "the driver stopped on its own (a failed save?)";
            more = driver.Read(1000);  // what it printed before the signal still counts
            lines.insert(lines.end(), more.begin(), more.end());
            for (size_t i = 1; i < lines.size(); ++i) {
                ASSERT_EQ(std::stoi(lines[i]), acked + 1) << "records are numbered in order";
                ++acked;
                finishedOne = true;
                ++savesTotal;
            }
        }
        int temporaries = 0;
        for (const auto& name : CrashFolderEntries(dir)) {
            const bool kept = name == "save" || name == "save.bak" || name == "settings.json" ||
                              name == engine::DataFolderLock::kFileName;
            const bool known = kept || name.rfind("save.bak.tmp-", 0) == 0 || name.rfind("save.tmp-", 0) == 0 ||
                               name.rfind("settings.json.tmp-", 0) == 0;
            ASSERT_TRUE(known) << "unexpected file " << name;
            temporaries += !kept;
        }
        ASSERT_LE(temporaries, 2) << "only the killed write's own temporaries";
        temporariesSeen += temporaries;

        engine::LogCapture log;
        const int32_t settingsBefore = settingsSeen;
        {
            engine::SettingsStore settings(dir / "settings.json");
            settingsSeen = settings.GetInt("CrashRecord", 0);
        }
        ASSERT_FALSE(log.Contains("Settings file")) << "the settings read whole: " << Joined(log);
        ASSERT_GE(settingsSeen, finishedOne ? acked : settingsBefore) << "the settings never go back";
        flow_test::SaveWorld w(dir, false);
        const SaveGame& s = w.saves->Save();
        if (acked == 0 && w.saves->LastLoadOutcome() == SaveController::LoadOutcome::NewGameNoFile) continue;
        ASSERT_EQ(w.saves->LastLoadOutcome(), SaveController::LoadOutcome::LoadedMain) << Joined(log);
        ASSERT_FALSE(log.Contains("SaveController: save:")) << "nothing repaired: " << Joined(log);
        ASSERT_TRUE(s.attempts == acked || s.attempts == acked + 1) << "loaded " << s.attempts << ", acked " << acked;
        ASSERT_LE(settingsSeen, s.attempts) << "the settings are written after the save";
        ASSERT_EQ(s.gold, s.attempts * 7 % 100000) << "one whole record, not a mix";
        ASSERT_EQ(s.profileName.size(), 1u + static_cast<size_t>(s.attempts % 15));
        inFlightKept += s.attempts == acked + 1;
        acked = s.attempts;
        const auto left = CrashFolderEntries(dir);
        ASSERT_EQ(std::set<std::string>(left.begin(), left.end()).count("save"), 1u);
        for (const auto& name : left)
            ASSERT_TRUE(name == "save" || name == "save.bak" || name == "settings.json" ||
                        name == engine::DataFolderLock::kFileName)
                << "left after restart: " << name;
    }
    std::printf(
        "crash test: %d kills survived, %d saves finished, %d in-flight saves found complete, "
        "%d temporaries removed at restart (seed %u)\n",
        kills, savesTotal, inFlightKept, temporariesSeen, seed);
    // A kill that leaves a temporary, or a finished file its writer never reported, fell inside a save.
    // A short run (the empty-home rerun kills 20 times) is too small a sample to judge that share.
    if (kills >= 100) {
        EXPECT_GT(inFlightKept + temporariesSeen, kills / 4) << "the kills came while saving, not only between saves";
    }
}

}  // namespace
