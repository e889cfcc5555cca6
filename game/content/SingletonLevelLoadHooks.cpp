#include "game/content/SingletonLevelLoadHooks.h"

#include "game/flow/GamestateController.h"
#include "game/flow/LevelManager.h"
#include "game/flow/SceneLoadingController.h"
#include "game/round/GameWithBoardController.h"
#include "game/round/IOScreen.h"
#include "game/round/board/UnitGenerator.h"

namespace gumbrawl {

void SingletonLevelLoadHooks::PurgeGameUnits() {
    if (auto* generator = UnitGenerator::Instance()) generator->PurgeGameUnits();
}

void SingletonLevelLoadHooks::SetGameState(GameSceneState state) {
    if (auto* states = GamestateController::Instance()) states->SetGameState(state);
}

engine::Task<> SingletonLevelLoadHooks::LoadLevelSetting(const std::string& setting) {
    // Named locals: the scene reference and the task must outlive the wait
    // (GCC 12 destroys temporaries of a co_await expression twice).
    SceneLoadingController* scenes = SceneLoadingController::Instance();
    if (!scenes) co_return;
    engine::SceneReference scene{setting};
    engine::Task<> load = scenes->LoadLevelSetting(scene);
    co_await load;
}

engine::Task<> SingletonLevelLoadHooks::ShowOpponentSearch() {
    LevelManager* levels = LevelManager::Instance();
    gumbrawl::IOScreen* screen = levels ? levels->IOScreen.Get() : nullptr;
    // The screen stands in the board UI root, which is switched on by then.
    if (!screen) screen = engine::FindFirstObjectOfType<gumbrawl::IOScreen>();
    if (!screen) co_return;
    engine::Task<> show = screen->Show();
    co_await show;
}

void SingletonLevelLoadHooks::SetUpRound(const LevelData& level) {
    if (auto* round = GameWithBoardController::Instance()) round->LoadLevel(level);
}

void SingletonLevelLoadHooks::EndRound() {
    if (auto* round = GameWithBoardController::Instance()) round->EndLevel();
}

}  // namespace gumbrawl
