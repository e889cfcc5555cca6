/*
 * Keeps at most one setting scene loaded, remembering its instance so that the next swap can
 * unload it. Level environments and the main menu share LoadLevelSetting, which waits for the
 * unload, then the load, and only then records the new scene and hides the loading screen.
 */
#include "game/flow/SceneLoadingController.h"

#include "game/ui/GlobalUIManager.h"

namespace gumbrawl {

using engine::LoadSceneMode;
using engine::SceneInstance;
using engine::SceneManager;
using engine::SceneReference;
using engine::Task;

Task<> SceneLoadingController::LoadLevelSetting(SceneReference setting) {
    GlobalUIManager::Instance()->ShowLoadingScreen(true);
    // Awaited before the load starts, so the old and new settings do not overlap.
    co_await UnloadLevelSetting();
    SceneInstance loaded = co_await LoadScene(setting, LoadSceneMode::Additive);
    _currentLevelSetting = setting;
    _currentLevelSceneInstance = loaded;
    GlobalUIManager::Instance()->ShowLoadingScreen(false);
}

Task<> SceneLoadingController::UnloadLevelSetting() { co_await UnloadScene(_currentLevelSceneInstance); }

Task<> SceneLoadingController::LoadMainMenu() {
    // The unload inside LoadLevelSetting then finds this instance already gone and does nothing.
    co_await UnloadScene(_currentLevelSceneInstance);
    co_await LoadLevelSetting(mainMenuScene);
}

Task<SceneInstance> SceneLoadingController::LoadScene(SceneReference scene, LoadSceneMode mode) {
    SceneInstance loaded = co_await SceneManager::LoadSceneAsync(scene, mode, 100);
    co_return loaded;
}

Task<> SceneLoadingController::UnloadScene(SceneInstance instance) {
    // The stored instance is not cleared after an unload, so this check turns a repeated request
    // into a no-op.
    if (!SceneManager::IsLoaded(instance)) co_return;
    co_await SceneManager::UnloadSceneAsync(instance);
}

}  // namespace gumbrawl
