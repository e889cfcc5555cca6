#pragma once
// Swaps the one additive setting scene on top of the boot scene: the main
// menu or the current level's environment, behind the loading screen.
// Lives in the boot scene; every operation is a task that completes when the
// load or unload is done.
#include "engine/core/Task.h"
#include "engine/scene/SceneManager.h"
#include "game/core/MonoPseudoSingleton.h"

namespace gumbrawl {

class SceneLoadingController : public MonoPseudoSingleton<SceneLoadingController> {
public:
    engine::SceneReference mainMenuScene;  // editor-set

    engine::Task<> LoadLevelSetting(engine::SceneReference setting);
    engine::Task<> UnloadLevelSetting();
    engine::Task<> LoadMainMenu();
    engine::Task<engine::SceneInstance> LoadScene(engine::SceneReference scene, engine::LoadSceneMode mode);
    engine::Task<> UnloadScene(engine::SceneInstance instance);

    const engine::SceneReference& currentLevelSetting() const { return _currentLevelSetting; }
    const engine::SceneInstance& currentLevelSceneInstance() const { return _currentLevelSceneInstance; }

private:
    engine::SceneReference _currentLevelSetting;
    engine::SceneInstance _currentLevelSceneInstance;
};

}  // namespace gumbrawl
