/*
 * Turns a registered scene asset into a live scene over several frames, and takes live scenes down
 * again. A load resolves the asset, waits, in Single mode awaits the unload of the other scenes
 * one at a time, and then runs the builder between BeginBuild and EndBuild. Scenes are passed
 * around as handle and name rather than as pointers, because a Scene can disappear while a
 * coroutine is suspended.
 */
#include "engine/scene/SceneManager.h"

#include <stdexcept>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/Awaitables.h"
#include "engine/core/World.h"

namespace engine {

Task<SceneInstance> SceneManager::LoadSceneAsync(SceneReference scene, LoadSceneMode mode, int priority) {
    // Resolve first, so a bad reference fails before any frame passes.
    const SceneAsset& asset = AssetDatabase::Get().GetScene(scene.name);
    co_await WaitFrames(kLoadFrames);
    World& world = World::Current();
    if (mode == LoadSceneMode::Single) {
        // Copied out first: each unload below suspends, and the world's scene list can change
        // meanwhile.
        std::vector<SceneInstance> others;
        for (const auto& s : world.scenes())
            if (!s->isPersistent() && s->isLoaded()) others.push_back({s->handle(), s->name()});
        for (auto& other : others) co_await UnloadSceneAsync(other);
    }
    Scene* created = world.CreateScene(asset.name);
    world.BeginBuild(created);
    try {
        asset.build(*created);
    } catch (...) {
        world.EndBuild();
        world.RequestUnload(created);
        throw;
    }
    world.EndBuild();
    world.ResetLevelLoadTime();
    LogInfo("Scene '{}' loaded", asset.name);
    co_return SceneInstance{created->handle(), created->name()};
}

Task<> SceneManager::UnloadSceneAsync(SceneInstance instance) {
    World& world = World::Current();
    Scene* scene = world.FindScene(instance.handle);
    if (!scene || !scene->isLoaded()) co_return;
    if (!world.RequestUnload(scene)) co_return;
    const int handle = instance.handle;
    // Looks the handle up afresh on each check, since the scene pointer above is of no use once
    // the scene is gone.
    auto unloaded = [handle] { return World::Current().FindScene(handle) == nullptr; };
    co_await WaitUntil(unloaded);
    LogInfo("Scene '{}' unloaded", instance.name);
}

bool SceneManager::IsLoaded(const SceneInstance& instance) {
    Scene* scene = World::Current().FindScene(instance.handle);
    return scene && scene->isLoaded();
}

}  // namespace engine
