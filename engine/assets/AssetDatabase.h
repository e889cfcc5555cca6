#pragma once
// The game's read-only assets for the whole run: JSON data files by name,
// templates, scene assets and typed data objects registered at start-up.
// A lookup of a name that does not exist throws an AssetError naming it.
#include <nlohmann/json_fwd.hpp>

#include <any>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/assets/AssetError.h"

namespace engine {

// Templates and scene assets are the scene module's types; the database only
// keeps them (the scene module defines that part, engine/scene/SceneRegistry.cpp).
class GameObject;
class Template;
class Transform;
struct SceneAsset;
using TemplateRef = std::shared_ptr<const Template>;

class AssetDatabase {
public:
    static AssetDatabase& Get();

    // Folder of the authored data: GUMBRAWL_ASSETS_DIR, else the source tree's assets/.
    const std::filesystem::path& root() const { return _root; }
    void SetRoot(std::filesystem::path root) { _root = std::move(root); }

    // Reads "<root>/<name>.json" (or the exact file when name has an extension).
    // Throws AssetError with the file for a missing or malformed file.
    nlohmann::json LoadJson(const std::string& name) const;
    std::string LoadText(const std::string& name) const;
    std::filesystem::path PathOf(const std::string& name) const;
    // Every JSON file name (without extension) under a folder of the root.
    std::vector<std::string> ListJson(const std::string& folder) const;

    void RegisterTemplate(const std::string& name, std::function<GameObject*(Transform* parent)> builder);
    TemplateRef GetTemplate(const std::string& name) const;
    TemplateRef FindTemplate(const std::string& name) const;

    void RegisterScene(SceneAsset scene);
    const SceneAsset& GetScene(const std::string& name) const;
    bool HasScene(const std::string& name) const { return _scenes.count(name) > 0; }

    // Typed data assets (levels, unit definitions, ...), shared and immutable.
    template <class T> void Register(const std::string& name, std::shared_ptr<const T> asset) {
        _typed[{typeid(T), name}] = std::move(asset);
    }
    template <class T> std::shared_ptr<const T> Find(const std::string& name) const {
        auto it = _typed.find({typeid(T), name});
        if (it == _typed.end()) return nullptr;
        return std::any_cast<std::shared_ptr<const T>>(it->second);
    }
    template <class T> std::shared_ptr<const T> Load(const std::string& name) const {
        auto found = Find<T>(name);
        if (!found) throw AssetError(name, "", "no such asset is registered");
        return found;
    }

    // Forgets everything registered (tests that build their own content).
    void Clear();

private:
    AssetDatabase();
    std::filesystem::path _root;
    std::map<std::string, TemplateRef> _templates;
    std::map<std::string, std::shared_ptr<const SceneAsset>> _scenes;
    std::map<std::pair<std::type_index, std::string>, std::any> _typed;
};

// The engine's built-in resource store: a data asset by name.
struct Resources {
    template <class T> static std::shared_ptr<const T> Load(const std::string& name) {
        return AssetDatabase::Get().Find<T>(name);
    }
};

}  // namespace engine
