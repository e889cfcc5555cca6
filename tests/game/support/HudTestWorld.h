#pragma once
// The real boot scene with its interface, a save in a temporary folder, and
// helpers to press widgets where they are drawn. Shared by the HUD, opponent
// search and profile tests.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/GameEntry.h"
#include "game/content/BootScene.h"
#include "game/core/SaveController.h"
#include "game/flow/GamestateController.h"
#include "game/round/GameWithBoardUI.h"
#include "game/ui/GlobalUIManager.h"
#include "tests/game/support/FlowTestSupport.h"

namespace hud_test {

struct HudWorld {
    HudWorld() {
        gumbrawl::SaveController::_strSavepath = (folder / "save").string();
        gumbrawl::RegisterGame();
        gumbrawl::BuildBootScene(tw.world());
        if (!gumbrawl::SaveController::Instance()) {
            tw.world().BeginBuild();
            engine::GameObject::Create("Saves")->AddComponent<gumbrawl::SaveController>();
            tw.world().EndBuild();
        }
        ready =
            tw.StepUntil([] { return states()->CurrentGameSceneState() == gumbrawl::GameSceneState::MainMenu; }, 60);
    }
    ~HudWorld() { gumbrawl::SaveController::_strSavepath.clear(); }

    static gumbrawl::GamestateController* states() { return gumbrawl::GamestateController::Instance(); }
    static gumbrawl::GlobalUIManager* ui() { return gumbrawl::GlobalUIManager::Instance(); }
    static gumbrawl::GameWithBoardUI* hud() { return gumbrawl::GameWithBoardUI::Instance(); }
    static gumbrawl::SaveGame& save() { return gumbrawl::SaveController::Instance()->Save(); }

    // Into the board-game state: the HUD root switched on and started.
    void EnterBoardGame() {
        states()->SetGameState(gumbrawl::GameSceneState::BoardGame);
        tw.Step();
    }

    // Screen pixel at the centre of a widget, as the pointer would press it.
    static glm::vec2 CentreOf(const engine::GameObject* go) {
        return go->transformAs<engine::RectTransform>()->screenRect().center();
    }
    static glm::vec2 CentreOf(const engine::Component* c) { return CentreOf(c->gameObject()); }
    // A child object by path under `root` (asserting it exists).
    static engine::GameObject* Child(const engine::GameObject* root, std::string_view path) {
        engine::Transform* t = root->transform()->Find(path);
        EXPECT_NE(t, nullptr) << path;
        return t ? t->gameObject() : nullptr;
    }
    void Click(const engine::GameObject* go) { tw.Click(CentreOf(go)); }

    flow_test::TempFolder folder;
    testing_support::TestWorld tw{1.0f / 100.0f};
    bool ready = false;
};

}  // namespace hud_test
