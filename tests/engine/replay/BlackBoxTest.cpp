/*
 * Checks that a black box saves a recorded session to a file, both when the process dies and on
 * request. The crash cases run as death tests: a child process records 25 frames and crashes, and
 * the parent then reads the file it left. The other test stays in one process and compares the
 * SIGSEGV handler before, during and after the life of the box.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <exception>

#include "TempFolder.h"
#include "engine/core/World.h"
#include "engine/replay/BlackBox.h"
#include "engine/replay/InputRecorder.h"
#include "engine/replay/ReplayFile.h"

namespace {

// Records 25 frames of a dragged pointer with a black box kept, then ends
// the process with `crash`: what a crash in the middle of a session leaves.
template <class Crash> void RecordAndCrash(const std::filesystem::path& box, Crash crash) {
    engine::World world;
    engine::ReplayHeader header;
    header.gameVersion = "test";
    header.fixedStep = 1.0f / 60.0f;
    engine::InputRecorder recorder(world, header, {});
    // The box must exist before the crash and still be alive at that point. Nothing in this
    // function writes the file, so what the parent reads comes from the box's own crash handling.
    engine::BlackBox blackBox(recorder, box);
    for (int f = 0; f < 25; ++f) {
        world.input().mousePosition = {float(f), 2.0f * float(f)};
        world.input().mouseHeld = f > 5;
        world.Step(1.0f / 60.0f);
    }
    crash();
}

struct CrashCase {
    const char* name;
    void (*crash)();
    // The signal that must end the child, which can differ from what the note names:
    // std::terminate calls abort by default, so that case dies of SIGABRT.
    int signal;
    const char* note;
};
void PrintTo(const CrashCase& c, std::ostream* os) { *os << c.name; }

class BlackBoxOnACrash : public ::testing::TestWithParam<CrashCase> {};

TEST_P(BlackBoxOnACrash, WritesTheSessionAndLetsTheProcessEnd) {
    // The forked child writes into the parent's folder.
    GTEST_FLAG_SET(death_test_style, "fast");
    // The folder is made before the fork, so parent and child share one path. The threadsafe style
    // would run the test anew in the child, which would then make a folder of its own.
    testing_support::TempFolder folder;
    const auto box = folder / "blackbox.replay";
    // The last argument is matched against what the child prints to stderr.
    EXPECT_EXIT(RecordAndCrash(box, GetParam().crash), ::testing::KilledBySignal(GetParam().signal),
                "the black box is written to");
    const engine::ReplayFile file = engine::ReadReplay(box);
    EXPECT_EQ(file.frames, 25);
    EXPECT_EQ(file.ending.note, GetParam().note);
    // A crash has no result to report, so the outcome stays unset instead of reading as zero.
    EXPECT_FALSE(file.ending.outcome);
}

INSTANTIATE_TEST_SUITE_P(Crashes, BlackBoxOnACrash,
                         ::testing::Values(CrashCase{"Segfault", [] { std::raise(SIGSEGV); }, SIGSEGV, "signal 11"},
                                           CrashCase{"Abort", [] { std::abort(); }, SIGABRT, "signal 6"},
                                           CrashCase{"Terminate", [] { std::terminate(); }, SIGABRT, "std::terminate"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BlackBox, WritesOnDemandWithTheOutcomeAndLeavesTheHandlersAsTheyWere) {
    testing_support::TempFolder folder;
    engine::World world;
    engine::ReplayHeader header;
    header.gameVersion = "test";
    header.fixedStep = 0.5f;
    engine::InputRecorder recorder(world, header, {});
    struct sigaction before {
    }, during{}, after{};
    // With a null new action, sigaction changes nothing and just reports the current handler.
    sigaction(SIGSEGV, nullptr, &before);
    {
        engine::BlackBox blackBox(recorder, folder / "box.replay");
        sigaction(SIGSEGV, nullptr, &during);
        EXPECT_NE(during.sa_handler, before.sa_handler);
        world.Step(0.5f);
        engine::ReplayEnding ending;
        ending.note = "on demand";
        ending.outcome = 7;
        std::string error;
        ASSERT_TRUE(blackBox.WriteNow(ending, error)) << error;
        // A second box is refused while the first one lives.
        EXPECT_THROW(engine::BlackBox(recorder, folder / "second.replay"), std::logic_error);
    }
    const engine::ReplayFile file = engine::ReadReplay(folder / "box.replay");
    EXPECT_EQ(file.frames, 1);
    EXPECT_EQ(file.ending.outcome, 7u);
    sigaction(SIGSEGV, nullptr, &after);
    EXPECT_EQ(after.sa_handler, before.sa_handler);
    engine::BlackBox again(recorder, folder / "again.replay");  // one at a time, and the first is gone
}

}  // namespace
