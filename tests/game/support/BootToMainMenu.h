#pragma once
// Where the game's screenshot suites start: the whole game booted into a
// world shown in a hidden window, its save in the test's temporary folder,
// stepped until the main menu shows; MenuWindowSuite is that start as a
// fixture, with the stepping and screenshots the suites share.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/World.h"
#include "engine/window/WindowBackend.h"
#include "game/GameEntry.h"
#include "game/content/BootScene.h"
#include "game/core/SaveController.h"
#include "game/flow/GamestateController.h"
#include "support/OffscreenWindow.h"
#include "support/ScreenshotImage.h"
#include "support/TempFolder.h"

namespace flow_test {

inline void BootToMainMenu(engine::WindowBackend& window, engine::World& world,
                           const testing_support::TempFolder& folder) {
    using gumbrawl::GameSceneState;
    window.Attach(world);
    gumbrawl::SaveController::_strSavepath = (folder / "save").string();
    gumbrawl::RegisterGame();
    gumbrawl::BuildBootScene(world);
    auto state = [] { return gumbrawl::GamestateController::Instance()->CurrentGameSceneState(); };
    for (int i = 0; i < 60 && state() != GameSceneState::MainMenu; ++i) testing_support::StepWindow(window, world);
    ASSERT_EQ(state(), GameSceneState::MainMenu);
}

// The game at its main menu in a hidden window of the given size, stepped
// `settleFrames` more once there.
class MenuWindowSuite : public ::testing::Test {
protected:
    explicit MenuWindowSuite(int width = 540, int height = 960, int settleFrames = 0)
        : window{width, height}, _settleFrames(settleFrames) {}
    void SetUp() override {
        if (!window) GTEST_SKIP() << "no GL context here: " << window.error;
        BootToMainMenu(*window.window, world, folder);
        if (HasFatalFailure()) return;
        Step(_settleFrames);
    }
    void TearDown() override { gumbrawl::SaveController::_strSavepath.clear(); }
    void Step(int frames = 1) { testing_support::StepWindow(*window.window, world, frames); }
    std::unique_ptr<testing_support::ScreenshotImage> Take(const std::string& name) {
        return testing_support::TakeScreenshot(*window.window, world, folder.path(), name);
    }

    testing_support::OffscreenWindow window;
    testing_support::TempFolder folder;
    engine::World world;

private:
    int _settleFrames;
};

}  // namespace flow_test
