#include "game/flow/GamestateController.h"

#include "game/flow/SceneLoadingController.h"
#include "game/round/GameWithBoardController.h"
#include "game/ui/GlobalUIManager.h"

namespace gumbrawl {

void GamestateController::SetGameState(GameSceneState state) {
    if (state == _currentGameSceneState) return;
    ClearState(_currentGameSceneState);
    _currentGameSceneState = state;
    GlobalUIManager::Instance()->SetState(state);
    OnStateChanged.Invoke(state);
}

void GamestateController::ClearState(GameSceneState state) {
    if (state == GameSceneState::BoardGame) GameWithBoardController::Instance()->EndLevel();
}

void GamestateController::GoToMainMenu() { GoToMainMenuAsync().Forget(); }

engine::Task<> GamestateController::GoToMainMenuAsync() {
    SetGameState(GameSceneState::Invalid);
    co_await SceneLoadingController::Instance()->LoadMainMenu();
    SetGameState(GameSceneState::MainMenu);
}

}  // namespace gumbrawl
