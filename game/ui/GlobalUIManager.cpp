#include "game/ui/GlobalUIManager.h"

namespace gumbrawl {

void GlobalUIManager::SetState(GameSceneState state) {
    if (mainMenuUIGO) mainMenuUIGO->SetActive(false);
    if (boardUIGO) boardUIGO->SetActive(false);
    if (state == GameSceneState::MainMenu && mainMenuUIGO) mainMenuUIGO->SetActive(true);
    if (state == GameSceneState::BoardGame && boardUIGO) boardUIGO->SetActive(true);
}

void GlobalUIManager::ShowLoadingScreen(bool state) {
    if (loadingScreen) loadingScreen->SetActive(state);
}

}  // namespace gumbrawl
