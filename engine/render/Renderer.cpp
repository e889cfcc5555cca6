#include "engine/render/Renderer.h"

namespace engine {

const std::vector<MaterialPtr>& Renderer::materials() {
    if (!_instanced) {
        _instances.clear();
        for (const MaterialPtr& m : sharedMaterials) _instances.push_back(m ? Material::Instance(*m) : nullptr);
        _instanced = true;
    }
    return _instances;
}

void Renderer::SetMaterials(std::vector<MaterialPtr> list) {
    sharedMaterials = list;
    _instances = std::move(list);
    _instanced = true;
}

void Renderer::SetSharedMaterial(MaterialPtr m) {
    if (sharedMaterials.empty()) sharedMaterials.resize(1);
    sharedMaterials[0] = m;
    if (_instanced) {
        if (_instances.empty()) _instances.resize(1);
        _instances[0] = std::move(m);
    }
}

MaterialPtr Renderer::material() {
    if (sharedMaterials.empty()) return nullptr;
    return materials()[0];
}

}  // namespace engine
