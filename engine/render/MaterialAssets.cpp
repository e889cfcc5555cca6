#include "engine/render/MaterialAssets.h"

#include "engine/assets/AssetDatabase.h"

namespace engine {
namespace {

// The database keeps its typed assets read-only; the handle inside is the
// shared material that renderers draw with.
struct MaterialAsset {
    MaterialPtr material;
};

}  // namespace

void RegisterMaterial(AssetDatabase& assets, const std::string& id, MaterialPtr material) {
    assets.Register<MaterialAsset>(id, std::make_shared<const MaterialAsset>(MaterialAsset{std::move(material)}));
}

MaterialPtr FindMaterial(const std::string& id) {
    auto asset = AssetDatabase::Get().Find<MaterialAsset>(id);
    return asset ? asset->material : nullptr;
}

}  // namespace engine
