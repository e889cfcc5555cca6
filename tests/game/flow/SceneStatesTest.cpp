// Game start, scene states and the setting-scene swap through the real boot scene.
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/scene/SceneManager.h"
#include "game/GameEntry.h"
#include "game/content/BootScene.h"
#include "game/flow/GamestateController.h"
#include "game/flow/SceneLoadingController.h"
#include "game/flow/Starter.h"
#include "game/round/GameWithBoardController.h"
#include "game/ui/GlobalUIManager.h"
#include "support/ExpectErrorLog.h"

using namespace engine;
using namespace gumbrawl;

namespace {

// Registers the game and builds the real boot scene but takes no step, so a test begins before the
// start-up load. levelsEnded counts the board controller's event, which tells a state change that
// ends a level from one that does not.
struct Boot : ::testing::Test {
    void SetUp() override {
        RegisterGame();
        BuildBootScene(tw.world());
        GameWithBoardController::Instance()->OnLevelEnded.Add([this] { ++levelsEnded; });
    }
    // Looked up again on each call, because a test may destroy the manager or add another one.
    GamestateController* states() { return GamestateController::Instance(); }
    SceneLoadingController* loader() { return SceneLoadingController::Instance(); }
    GlobalUIManager* ui() { return GlobalUIManager::Instance(); }
    testing_support::TestWorld tw;
    int levelsEnded = 0;
};

TEST_F(Boot, StartsIntoTheMainMenuBehindTheLoadingScreen) {
    EXPECT_EQ(states()->CurrentGameSceneState(), GameSceneState::Invalid);
    // One step starts the load but does not finish it, so the loading screen can be seen.
    tw.Step();
    EXPECT_TRUE(ui()->loadingScreen->activeSelf()) << "the load is under way";
    ASSERT_TRUE(tw.StepUntil([&] { return states()->CurrentGameSceneState() == GameSceneState::MainMenu; }, 20));
    EXPECT_FALSE(ui()->loadingScreen->activeSelf());
    EXPECT_TRUE(ui()->mainMenuUIGO->activeSelf());
    EXPECT_FALSE(ui()->boardUIGO->activeSelf());
    EXPECT_TRUE(SceneManager::IsLoaded(loader()->currentLevelSceneInstance()));
    EXPECT_EQ(loader()->currentLevelSetting().name, "MainMenu");
}

TEST_F(Boot, SettingTheSameStateChangesNothing) {
    tw.StepUntil([&] { return states()->CurrentGameSceneState() == GameSceneState::MainMenu; }, 20);
    states()->SetGameState(GameSceneState::BoardGame);
    EXPECT_TRUE(ui()->boardUIGO->activeSelf());
    states()->SetGameState(GameSceneState::BoardGame);
    EXPECT_EQ(levelsEnded, 0) << "moving from one level to the next does not end the level";
    states()->SetGameState(GameSceneState::Invalid);
    // Ending hangs on leaving BoardGame, so the count moves here and not on the repeated state
    // above.
    EXPECT_EQ(levelsEnded, 1);
    EXPECT_FALSE(ui()->boardUIGO->activeSelf());
    EXPECT_FALSE(ui()->mainMenuUIGO->activeSelf());
}

TEST_F(Boot, GoToMainMenuFromTheMenuReloadsItWithoutTeardown) {
    tw.StepUntil([&] { return states()->CurrentGameSceneState() == GameSceneState::MainMenu; }, 20);
    // Kept by value to prove that the reload unloads this scene and brings in a new instance.
    const SceneInstance first = loader()->currentLevelSceneInstance();
    std::vector<GameSceneState> seen;
    // Added after the boot, so the list holds the reload's two changes: Invalid while loading,
    // then MainMenu.
    states()->OnStateChanged.Add([&](GameSceneState s) { seen.push_back(s); });
    states()->GoToMainMenu();
    EXPECT_EQ(states()->CurrentGameSceneState(), GameSceneState::Invalid);
    ASSERT_TRUE(tw.StepUntil([&] { return states()->CurrentGameSceneState() == GameSceneState::MainMenu; }, 20));
    EXPECT_EQ(levelsEnded, 0);
    EXPECT_FALSE(SceneManager::IsLoaded(first));
    EXPECT_NE(loader()->currentLevelSceneInstance(), first);
    EXPECT_EQ(seen, (std::vector<GameSceneState>{GameSceneState::Invalid, GameSceneState::MainMenu}));
    EXPECT_EQ(tw.world().scenes().size(), 2u) << "one setting scene at a time on top of the boot scene";
}

TEST_F(Boot, GoToMainMenuFromABoardGameEndsTheLevel) {
    tw.StepUntil([&] { return states()->CurrentGameSceneState() == GameSceneState::MainMenu; }, 20);
    states()->SetGameState(GameSceneState::BoardGame);
    states()->GoToMainMenu();
    // Counted before a step is taken: the level ends inside the call, not when the menu has
    // loaded.
    EXPECT_EQ(levelsEnded, 1);
    EXPECT_TRUE(tw.StepUntil([&] { return states()->CurrentGameSceneState() == GameSceneState::MainMenu; }, 20));
}

TEST_F(Boot, AFailedLoadEndsTheChainAndLeavesTheLoadingScreenUp) {
    testing_support::ExpectErrorLog expectedError("no scene asset of this name");
    LogCapture log;
    tw.StepUntil([&] { return states()->CurrentGameSceneState() == GameSceneState::MainMenu; }, 20);
    // Swapped after the first menu load, so that one succeeds and the failure falls inside the
    // next chain, with the state already Invalid and the loading screen already up.
    loader()->mainMenuScene = SceneReference{"MissingScene"};
    states()->GoToMainMenu();
    tw.Step(10);
    EXPECT_EQ(states()->CurrentGameSceneState(), GameSceneState::Invalid) << "the chain stopped at the failure";
    EXPECT_TRUE(ui()->loadingScreen->activeSelf());
    EXPECT_TRUE(log.Contains("MissingScene"));
}

TEST_F(Boot, ADuplicateManagerRemovesItselfAndLookupsKeepTheFirst) {
    GamestateController* first = states();
    tw.world().BeginBuild();
    auto* other = GameObject::Create("Duplicate");
    auto* dup = other->AddComponent<GamestateController>();
    // A raw pointer cannot tell that its component was destroyed, while the Ref turns false. It is
    // taken before EndBuild, because the duplicate is gone once that returns.
    Ref<GamestateController> dupRef(dup);
    tw.world().EndBuild();
    EXPECT_FALSE(dupRef) << "the duplicate component is gone";
    EXPECT_NE(other->transform(), nullptr) << "its object stays";
    EXPECT_EQ(states(), first);
}

TEST_F(Boot, InstanceIsNoneWithoutAnActiveObjectAndFindsOneLater) {
    ASSERT_NE(states(), nullptr);
    Object::DestroyImmediate(states()->gameObject());
    EXPECT_EQ(states(), nullptr);
    // Found without a world step, so the earlier miss was not remembered.
    auto* fresh = GameObject::Create("Late")->AddComponent<GamestateController>();
    EXPECT_EQ(states(), fresh);
}

TEST(Starting, AnEditorOnlyDirectStartStartsNormallyOnADevice) {
    testing_support::TestWorld other;
    RegisterGame();
    BuildBootScene(other.world());
    for (Starter* s : other.world().FindObjectsOfType<Starter>()) {
        // Set before the first step, so both flags are in place when the start-up load begins.
        // Together they ask for a direct start in the editor; outside it the normal path to the
        // menu is taken.
        s->isOverloadedStart = true;
        s->isEditorOnly = true;
    }
    ASSERT_FALSE(Starter::RunsInEditor());
    EXPECT_TRUE(other.StepUntil(
        [] { return GamestateController::Instance()->CurrentGameSceneState() == GameSceneState::MainMenu; }, 20));
}

}  // namespace
