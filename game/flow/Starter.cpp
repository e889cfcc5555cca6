#include "game/flow/Starter.h"

#include "game/flow/GamestateController.h"
#include "game/flow/SceneLoadingController.h"
#include "engine/core/Log.h"
using engine::LogError;

namespace gumbrawl {

namespace {
// Direct level starts need the level manager, which is not in the game yet.
bool StartLevelDirectly(const std::shared_ptr<const LevelData>&) {
    LogError("Starter: a direct level start is not available in this build; starting normally");
    return false;
}
}  // namespace

bool& Starter::RunsInEditor() {
    static bool inEditor = false;
    return inEditor;
}

void Starter::Start() {
    if (isOverloadedStart && level && (!isEditorOnly || RunsInEditor())) {
        if (StartLevelDirectly(level)) return;
    }
    StandartGameStart();
}

void Starter::StandartGameStart() { StandartGameStartAsync().Forget(); }

engine::Task<> Starter::StandartGameStartAsync() {
    co_await SceneLoadingController::Instance()->LoadMainMenu();
    GamestateController::Instance()->SetGameState(GameSceneState::MainMenu);
}

}  // namespace gumbrawl
