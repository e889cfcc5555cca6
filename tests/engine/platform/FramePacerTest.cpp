// The frame pacer trusts a swap only while it waits, holds everything else to
// the cap, and does not let sleeping's overshoot or a long frame add up.
#include <gtest/gtest.h>

#include "engine/platform/FramePacer.h"

using namespace engine;

namespace {

constexpr double kHz = 60.0, kPeriod = 1.0 / 60.0;

// Runs frames of `work` seconds (the swap included), sleeping what the pacer
// answers; returns the last answer.
double RunFrames(FramePacer& pacer, int frames, double work, bool presented, double& clock) {
    double wait = 0.0;
    for (int i = 0; i < frames; ++i) {
        const double start = clock;
        clock += work;
        wait = pacer.FrameDone(start, clock, presented);
        clock += wait;
    }
    return wait;
}

TEST(FramePacerTest, ASwapThatWaitsPacesTheFramesAlone) {
    FramePacer pacer(true, 60, kHz);
    double clock = 0.0;
    EXPECT_EQ(RunFrames(pacer, 100, 0.0166, true, clock), 0.0);
    EXPECT_TRUE(pacer.vsyncHolds());
}

TEST(FramePacerTest, ASwapThatReturnsAtOnceFallsBackToTheCap) {
    FramePacer pacer(true, 60, kHz);
    double clock = 0.0;
    RunFrames(pacer, int(FramePacer::kSamples) - 1, 0.0005, true, clock);
    EXPECT_TRUE(pacer.vsyncHolds()) << "no verdict before a full sample";
    RunFrames(pacer, 1, 0.0005, true, clock);
    EXPECT_FALSE(pacer.vsyncHolds());
    const double before = clock;
    RunFrames(pacer, 600, 0.0005, true, clock);
    EXPECT_NEAR((clock - before) / 600.0, kPeriod, 1e-6) << "600 capped frames take 10 s";
}

TEST(FramePacerTest, StillFramesWaitOutTheCapEvenWhenTheSwapWaits) {
    FramePacer pacer(true, 30, kHz);
    double clock = 0.0;
    RunFrames(pacer, 100, 0.0166, true, clock);
    ASSERT_TRUE(pacer.vsyncHolds());
    const double before = clock;
    RunFrames(pacer, 60, 0.0002, false, clock);
    EXPECT_NEAR(clock - before, 2.0, 1.0 / 30.0) << "60 frames at 30 per second, less the first one's wait";
}

TEST(FramePacerTest, OvershootDoesNotAddUpAndALongFrameDoesNotWait) {
    FramePacer pacer(false, 100, kHz);
    double clock = 0.0;
    double wait = 0.0;
    double start = clock;
    for (int i = 0; i < 100; ++i) {
        start = clock;
        clock += 0.001;
        wait = pacer.FrameDone(start, clock, true);
        clock += wait + 0.0005;  // every sleep oversleeps half a millisecond
    }
    EXPECT_NEAR(clock, 1.0, 0.011) << "100 frames at 100 per second";
    start = clock;
    clock += 0.05;
    EXPECT_EQ(pacer.FrameDone(start, clock, true), 0.0) << "a frame five periods long";
    start = clock;
    clock += 0.001;
    EXPECT_NEAR(pacer.FrameDone(start, clock, true), 0.009, 1e-9) << "the count starts again after it";
}

TEST(FramePacerTest, NoCapStillHoldsStillFramesToTheDisplayRate) {
    FramePacer pacer(false, 0, 0.0);
    EXPECT_DOUBLE_EQ(pacer.capPeriod(), kPeriod);
}

}  // namespace
