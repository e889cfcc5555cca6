#include "engine/platform/FrameTimeReport.h"

#include <gtest/gtest.h>

namespace {

TEST(FrameTimeReport, NothingRecordedSummarisesToZeroes) {
    const engine::FrameTimeReport report;
    const auto s = report.Summarise();
    EXPECT_EQ(s.frames, 0u);
    EXPECT_EQ(s.fps, 0);
    EXPECT_EQ(report.Line(), "frames 0 seconds 0.00 fps 0.0 frame ms p50 0.0 p90 0.0 p99 0.0 max 0.0");
}

// 100 frames: 98 steady ones at 16 ms, one stutter of 50 ms, one of 100 ms.
// The median stays at 16, the 99th percentile catches the first stutter, the
// maximum the worst; fps counts the stutters in.
TEST(FrameTimeReport, PercentilesShowTheStuttersAnAverageHides) {
    engine::FrameTimeReport report;
    for (int i = 0; i < 98; ++i) report.Record(0.016);
    report.Record(0.100);
    report.Record(0.050);
    const auto s = report.Summarise();
    EXPECT_EQ(s.frames, 100u);
    EXPECT_NEAR(s.seconds, 98 * 0.016 + 0.150, 1e-9);
    EXPECT_NEAR(s.fps, 100.0 / s.seconds, 1e-9);
    EXPECT_DOUBLE_EQ(s.p50Ms, 16.0);
    EXPECT_DOUBLE_EQ(s.p90Ms, 16.0);
    EXPECT_DOUBLE_EQ(s.p99Ms, 50.0);
    EXPECT_DOUBLE_EQ(s.maxMs, 100.0);
    EXPECT_EQ(report.Line(), "frames 100 seconds 1.72 fps 58.2 frame ms p50 16.0 p90 16.0 p99 50.0 max 100.0");
}

TEST(FrameTimeReport, ANegativeFrameTimeCountsAsNone) {
    engine::FrameTimeReport report;
    report.Record(-1.0);
    report.Record(0.020);
    const auto s = report.Summarise();
    EXPECT_DOUBLE_EQ(s.p50Ms, 0.0);
    EXPECT_DOUBLE_EQ(s.maxMs, 20.0);
}

}  // namespace
