/*
 * Forwards level-load steps to the managers that perform them. Each manager is looked up when its
 * step runs, so one that appears or goes away between steps is noticed. The two task steps finish
 * only when the forwarded task does, which holds back the rest of the load.
 */
#include "game/flow/SingletonLevelLoadHooks.h"

#include "game/board/UnitGenerator.h"
#include "game/flow/GamestateController.h"
#include "game/flow/LevelManager.h"
#include "game/flow/SceneLoadingController.h"
#include "game/round/GameWithBoardController.h"
#include "game/ui/IOScreen.h"

namespace gumbrawl {

void SingletonLevelLoadHooks::PurgeGameUnits() {
    if (auto* generator = UnitGenerator::Instance()) generator->PurgeGameUnits();
}

void SingletonLevelLoadHooks::SetGameState(GameSceneState state) {
    if (auto* states = GamestateController::Instance()) states->SetGameState(state);
}

// The coroutine keeps only a reference to the string, so the caller must keep it alive until the
// task ends. LoadLevelAsync does so by holding the level.
engine::Task<> SingletonLevelLoadHooks::LoadLevelSetting(const std::string& setting) {
    if (auto* scenes = SceneLoadingController::Instance()) co_await scenes->LoadLevelSetting(engine::SceneReference{setting});
}

engine::Task<> SingletonLevelLoadHooks::ShowOpponentSearch() {
    LevelManager* levels = LevelManager::Instance();
    // The editor-set screen is preferred; the search below is the fallback when it is unset or
    // there is no level manager.
    gumbrawl::IOScreen* screen = levels ? levels->IOScreen.Get() : nullptr;
    // The screen stands in the board UI root, which is switched on by then.
    if (!screen) screen = engine::FindFirstObjectOfType<gumbrawl::IOScreen>();
    // With no screen found the task completes at once and the load goes straight on to the round.
    if (screen) co_await screen->Show();
}

void SingletonLevelLoadHooks::SetUpRound(const LevelData& level) {
    if (auto* round = GameWithBoardController::Instance()) round->LoadLevel(level);
}

}  // namespace gumbrawl
