#pragma once
// Loads and unloads scene assets, asynchronously: a load completes on a later
// frame (the scene is built, activated and returned); an unload completes
// after the frame in which the scene's objects were destroyed. The boot scene
// is never unloaded.
#include <string>

#include "engine/core/Task.h"
#include "engine/scene/SceneAsset.h"

namespace engine {

class World;

class SceneManager {
public:
    // Builds `scene` into a new scene, activating its objects. Single mode
    // unloads every other non-boot scene first. Priority orders nothing here
    // (loads are served in request order) and is accepted for the callers.
    static Task<SceneInstance> LoadSceneAsync(SceneReference scene, LoadSceneMode mode = LoadSceneMode::Additive,
                                              int priority = 100);
    static Task<> UnloadSceneAsync(SceneInstance instance);
    static bool IsLoaded(const SceneInstance& instance);
    // Frames a load waits before building (to let the loading screen show).
    static constexpr int kLoadFrames = 1;
};

}  // namespace engine
