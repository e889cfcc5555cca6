// The window's frame loop: a screenshot run steps exactly its frames with the
// fixed delta and writes the last one; a file that cannot be written fails it;
// the run's end is called once; frames step one at a time (the browser's way).
#include <gtest/gtest.h>
#include <stb_image.h>

#include "OffscreenWindow.h"
#include "TempFolder.h"
#include "engine/core/World.h"
#include "engine/platform/FrameTimeReport.h"
#include "engine/window/WindowBackend.h"
#include "engine/window/WindowLoop.h"
#include "support/ExpectErrorLog.h"

namespace {
using namespace engine;

// A small hidden window with a world attached to it.
class WindowLoop : public ::testing::Test {
protected:
    void SetUp() override {
        if (!window) GTEST_SKIP() << "no GL context here: " << window.error;
        window->Attach(world);
    }
    // Runs the loop to its end; true when it ended well. The end is called once.
    bool Run(WindowLoopOptions options) {
        int ends = 0;
        const int code = RunWindowLoop(*window.window, world, std::move(options), [&ends](bool ran) {
            ++ends;
            return ran ? 0 : 7;
        });
        EXPECT_EQ(ends, 1);
        return code == 0;
    }
    testing_support::OffscreenWindow window{135, 240};
    World world;
};

TEST_F(WindowLoop, AScreenshotRunStepsItsFramesAtTheFixedDeltaAndWritesTheLastOne) {
    testing_support::TempFolder folder;
    WindowLoopOptions options;
    options.frames = 5;
    options.fixedDt = 0.25f;
    options.screenshot = folder / "last.png";
    ASSERT_TRUE(Run(options));
    EXPECT_EQ(world.frameCount(), 5);
    EXPECT_NEAR(world.unscaledTime(), 5 * 0.25, 1e-6) << "a screenshot run ignores the wall clock";
    int w = 0, h = 0, channels = 0;
    unsigned char* pixels = stbi_load(options.screenshot->string().c_str(), &w, &h, &channels, 4);
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(w, window->drawableWidth());
    stbi_image_free(pixels);
}

TEST_F(WindowLoop, AScreenshotThatCannotBeWrittenFailsTheRun) {
    testing_support::ExpectErrorLog expectedError("Screenshot could not be written");
    testing_support::TempFolder folder;
    WindowLoopOptions options;
    options.frames = 2;
    options.screenshot = folder / "no-such-folder" / "last.png";
    EXPECT_FALSE(Run(options));
    EXPECT_EQ(world.frameCount(), 2);
}

TEST_F(WindowLoop, AFixedStepRunStepsEveryFrameByTheFixedDelta) {
    WindowLoopOptions options;
    options.frames = 4;
    options.fixedStep = true;
    options.fixedDt = 0.125f;
    ASSERT_TRUE(Run(options));
    EXPECT_NEAR(world.unscaledTime(), 4 * 0.125, 1e-6) << "the wall clock plays no part";
}

TEST_F(WindowLoop, WithoutAFrameCountAScreenshotRunStopsAfterSixtyFrames) {
    testing_support::TempFolder folder;
    WindowLoopOptions options;
    options.screenshot = folder / "last.png";
    ASSERT_TRUE(Run(options));
    EXPECT_EQ(world.frameCount(), 60);
}

// A driver (the demo bot) acts before every step, sees the step it caused,
// and ends the run when it is done; each frame after the first is timed.
TEST_F(WindowLoop, ADriverActsBeforeEachStepAndEndsTheRun) {
    FrameTimeReport times;
    std::vector<int64_t> framesSeenBeforeStep;
    WindowLoopOptions options;
    options.frames = 100;
    options.frameTimes = &times;
    options.beforeStep = [&] { framesSeenBeforeStep.push_back(world.frameCount()); };
    options.finished = [&] { return world.frameCount() == 4; };
    ASSERT_TRUE(Run(options));
    EXPECT_EQ(world.frameCount(), 4);
    EXPECT_EQ(framesSeenBeforeStep, (std::vector<int64_t>{0, 1, 2, 3}));
    EXPECT_EQ(times.Summarise().frames, 3u);
    EXPECT_GT(times.Summarise().seconds, 0.0);
}

// The browser calls one frame per animation frame: each Step is one frame,
// and once the run is over (its frames done, or the driver finished) no call
// steps the world again.
TEST_F(WindowLoop, FramesStepOneAtATimeAndNoneAfterTheEnd) {
    WindowLoopOptions options;
    options.frames = 3;
    WindowFrames counted(*window.window, world, options);
    for (int64_t i = 1; i <= 3; ++i) {
        ASSERT_TRUE(counted.Step());
        EXPECT_EQ(world.frameCount(), i);
    }
    EXPECT_FALSE(counted.Step());
    EXPECT_FALSE(counted.Step());
    EXPECT_EQ(world.frameCount(), 3);
    EXPECT_TRUE(counted.ran());

    options.frames = -1;
    options.finished = [this] { return world.frameCount() == 5; };
    WindowFrames driven(*window.window, world, options);
    EXPECT_TRUE(driven.Step());
    EXPECT_TRUE(driven.Step()) << "the frame that finishes the run is still stepped";
    EXPECT_FALSE(driven.Step());
    EXPECT_EQ(world.frameCount(), 5);
}

}  // namespace
