#include "engine/render/Renderer.h"

#include "engine/core/World.h"
#include "engine/render/RenderService.h"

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

void Renderer::OnEnable() { World::Current().Service<RenderService>().Enlist(this); }

void Renderer::OnDisable() {
    if (World* world = World::CurrentOrNull())
        if (auto* service = world->FindService<RenderService>()) service->Delist(this);
}

MaterialPtr Renderer::material() {
    if (sharedMaterials.empty()) return nullptr;
    return materials()[0];
}

}  // namespace engine
