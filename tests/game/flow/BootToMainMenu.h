#pragma once
// Where the game's screenshot suites start: the whole game booted into a
// world shown in a hidden window, its save in the test's temporary folder,
// stepped until the main menu shows.
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/window/WindowBackend.h"
#include "game/GameEntry.h"
#include "game/content/BootScene.h"
#include "game/core/SaveController.h"
#include "game/flow/GamestateController.h"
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

}  // namespace flow_test
