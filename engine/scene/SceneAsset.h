#pragma once
// A scene as an asset: a name and a builder that fills a fresh Scene.
// Referenced by SceneReference (the name) from editor fields.
#include <functional>
#include <memory>
#include <string>

namespace engine {

class Scene;

struct SceneAsset {
    std::string name;
    std::function<void(Scene&)> build;
};

// Editor-field reference to a scene asset, by name. Empty = no scene.
struct SceneReference {
    std::string name;
    bool IsValid() const { return !name.empty(); }
    bool operator==(const SceneReference&) const = default;
};

// Handle of a loaded scene instance; empty until a load returns one.
struct SceneInstance {
    int handle = 0;
    std::string name;
    bool IsValid() const { return handle != 0; }
    bool operator==(const SceneInstance&) const = default;
};

enum class LoadSceneMode { Single, Additive };

}  // namespace engine
