// The window's frame loop: a screenshot run steps exactly its frames with the
// fixed delta and writes the last one; a file that cannot be written fails it.
#include <gtest/gtest.h>
#include <stb_image.h>

#include "OffscreenWindow.h"
#include "TempFolder.h"
#include "engine/core/World.h"
#include "engine/platform/FrameTimeReport.h"
#include "engine/window/WindowBackend.h"
#include "engine/window/WindowLoop.h"

namespace {
using namespace engine;

// A small hidden window with a world attached to it.
class WindowLoop : public ::testing::Test {
protected:
    void SetUp() override {
        if (!window) GTEST_SKIP() << "no GL context here: " << window.error;
        window->Attach(world);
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
    ASSERT_TRUE(RunWindowLoop(*window.window, world, options));
    EXPECT_EQ(world.frameCount(), 5);
    EXPECT_NEAR(world.unscaledTime(), 5 * 0.25, 1e-6) << "a screenshot run ignores the wall clock";
    int w = 0, h = 0, channels = 0;
    unsigned char* pixels = stbi_load(options.screenshot->string().c_str(), &w, &h, &channels, 4);
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(w, window->drawableWidth());
    stbi_image_free(pixels);
}

TEST_F(WindowLoop, AScreenshotThatCannotBeWrittenFailsTheRun) {
    testing_support::TempFolder folder;
    WindowLoopOptions options;
    options.frames = 2;
    options.screenshot = folder / "no-such-folder" / "last.png";
    EXPECT_FALSE(RunWindowLoop(*window.window, world, options));
    EXPECT_EQ(world.frameCount(), 2);
}

TEST_F(WindowLoop, WithoutAFrameCountAScreenshotRunStopsAfterSixtyFrames) {
    testing_support::TempFolder folder;
    WindowLoopOptions options;
    options.screenshot = folder / "last.png";
    ASSERT_TRUE(RunWindowLoop(*window.window, world, options));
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
    ASSERT_TRUE(RunWindowLoop(*window.window, world, options));
    EXPECT_EQ(world.frameCount(), 4);
    EXPECT_EQ(framesSeenBeforeStep, (std::vector<int64_t>{0, 1, 2, 3}));
    EXPECT_EQ(times.Summarise().frames, 3u);
    EXPECT_GT(times.Summarise().seconds, 0.0);
}

}  // namespace
