#include "game/flow/SingletonLevelLoadHooks.h"

#include "game/flow/GamestateController.h"
#include "game/flow/SceneLoadingController.h"
#include "game/ui/IOScreen.h"

namespace gumbrawl {

// TODO(wiring): UnitGenerator::Instance()->PurgeGameUnits() once the board units exist.
void SingletonLevelLoadHooks::PurgeGameUnits() {}

void SingletonLevelLoadHooks::SetGameState(GameSceneState state) {
    if (auto* states = GamestateController::Instance()) states->SetGameState(state);
}

engine::Task<> SingletonLevelLoadHooks::LoadLevelSetting(const std::string& setting) {
    if (auto* scenes = SceneLoadingController::Instance()) co_await scenes->LoadLevelSetting(engine::SceneReference{setting});
}

// The screen stands in the board UI root, which is switched on by then.
engine::Task<> SingletonLevelLoadHooks::ShowOpponentSearch() {
    if (auto* screen = engine::FindFirstObjectOfType<IOScreen>()) co_await screen->Show();
}

// TODO(wiring): GameWithBoardController::Instance()->LoadLevel(level) once the round set-up exists.
void SingletonLevelLoadHooks::SetUpRound(const LevelData&) {}

}  // namespace gumbrawl
