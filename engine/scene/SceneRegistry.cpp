// The asset database's templates and scene assets. Defined here, with the
// types they store, so that the database itself needs no scene header.
#include "engine/assets/AssetDatabase.h"
#include "engine/scene/SceneAsset.h"
#include "engine/scene/Template.h"

namespace engine {

void AssetDatabase::RegisterTemplate(const std::string& name, std::function<GameObject*(Transform* parent)> builder) {
    _templates[name] = std::make_shared<const Template>(name, std::move(builder));
}

TemplateRef AssetDatabase::FindTemplate(const std::string& name) const {
    auto it = _templates.find(name);
    return it == _templates.end() ? nullptr : it->second;
}

TemplateRef AssetDatabase::GetTemplate(const std::string& name) const {
    auto t = FindTemplate(name);
    if (!t) throw AssetError(name, "", "no template of this name is registered");
    return t;
}

void AssetDatabase::RegisterScene(SceneAsset scene) {
    std::string name = scene.name;
    _scenes[name] = std::make_shared<const SceneAsset>(std::move(scene));
}

const SceneAsset& AssetDatabase::GetScene(const std::string& name) const {
    auto it = _scenes.find(name);
    if (it == _scenes.end())
        throw AssetError(name.empty() ? "(empty scene reference)" : name, "",
                         "no scene asset of this name is registered");
    return *it->second;
}

}  // namespace engine
