/*
 * Picks what the player sees first: a preset level handed to the level manager, or the main menu
 * loaded through a coroutine.
 */
#include "game/flow/Starter.h"

#include "game/flow/GamestateController.h"
#include "game/flow/LevelManager.h"
#include "game/flow/SceneLoadingController.h"

namespace gumbrawl {

// Returns a reference to the one shared flag, so a caller can also switch it on.
bool& Starter::RunsInEditor() {
    static bool inEditor = false;
    return inEditor;
}

void Starter::Start() {
    // Needs the flag, a level and, if marked editor-only, the editor. Without a level manager it
    // falls through to the menu.
    if (isOverloadedStart && level && (!isEditorOnly || RunsInEditor())) {
        if (auto* levels = LevelManager::Instance()) {
            levels->LoadLevel(level);
            return;
        }
    }
    StandartGameStart();
}

void Starter::StandartGameStart() { StandartGameStartAsync().Forget(); }

engine::Task<> Starter::StandartGameStartAsync() {
    co_await SceneLoadingController::Instance()->LoadMainMenu();
    // Set after the load completes, so the menu state does not begin before its scene is there.
    GamestateController::Instance()->SetGameState(GameSceneState::MainMenu);
}

}  // namespace gumbrawl
