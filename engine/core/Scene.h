#pragma once
// A loaded scene: a named set of root objects. The boot scene lives for the
// whole run; setting scenes are loaded and unloaded by the SceneManager.
#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;

class Scene {
public:
    Scene(std::string name, int handle) : _name(std::move(name)), _handle(handle) {}
    const std::string& name() const { return _name; }
    int handle() const { return _handle; }
    bool isLoaded() const { return _loaded; }
    bool isPersistent() const { return _persistent; }
    const std::vector<std::unique_ptr<GameObject>>& roots() const { return _roots; }
    std::vector<GameObject*> GetRootGameObjects() const;

private:
    friend class GameObject;
    friend class World;
    std::string _name;
    int _handle;
    bool _loaded = true;
    bool _persistent = false;
    bool _unloadPending = false;
    std::vector<std::unique_ptr<GameObject>> _roots;
};

}  // namespace engine
