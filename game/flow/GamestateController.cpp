/*
 * Moves the game between scene states in a fixed order: tear down the old state, store the new
 * one, switch the UI, then tell the listeners. The trip to the main menu uses the same path twice,
 * around the scene load.
 */
#include "game/flow/GamestateController.h"

#include "game/flow/LevelManager.h"
#include "game/flow/SceneLoadingController.h"
#include "game/ui/GlobalUIManager.h"

namespace gumbrawl {

void GamestateController::SetGameState(GameSceneState state) {
    if (state == _currentGameSceneState) return;
    ClearState(_currentGameSceneState);
    // Stored before the UI and listeners run, so they read the new state, and setting it again
    // from there returns at once.
    _currentGameSceneState = state;
    GlobalUIManager::Instance()->SetState(state);
    OnStateChanged.Invoke(state);
}

void GamestateController::ClearState(GameSceneState state) {
    // The round is ended through the level hooks, which know the round controller.
    if (state != GameSceneState::BoardGame) return;
    if (LevelManager* levels = LevelManager::Instance(); levels && levels->hooks) levels->hooks->EndRound();
}

void GamestateController::GoToMainMenu() { GoToMainMenuAsync().Forget(); }

engine::Task<> GamestateController::GoToMainMenuAsync() {
    // Passing through Invalid ends a running round before its setting scene is unloaded.
    SetGameState(GameSceneState::Invalid);
    co_await SceneLoadingController::Instance()->LoadMainMenu();
    SetGameState(GameSceneState::MainMenu);
}

}  // namespace gumbrawl
