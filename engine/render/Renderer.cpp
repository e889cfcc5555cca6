/*
 * Keeps two parallel material lists, the shared assets and the renderer's own instances, with one
 * flag that says which list is drawn. Until the flag is set, drawing reads the shared list. The
 * first call for instances, or a setter that takes a whole list, fills the second list and sets
 * the flag, and nothing here clears it again. Enabling and disabling move the renderer in and out
 * of the render service's list.
 */
#include "engine/render/Renderer.h"

#include "engine/core/World.h"
#include "engine/reflection/Reflection.h"
#include "engine/render/RenderService.h"

namespace engine {

// Empty slots stay empty so that indices still match the submesh slots: {A, null} gives {instance
// of A, null}.
const std::vector<MaterialPtr>& Renderer::materials() {
    if (!_instanced) {
        _instances.clear();
        for (const MaterialPtr& m : sharedMaterials) _instances.push_back(m ? Material::Instance(*m) : nullptr);
        _instanced = true;
    }
    return _instances;
}

void Renderer::CopyMaterials(const std::vector<MaterialPtr>& list) {
    sharedMaterials = list;
    _instances = list;
    _instanced = true;
}

void Renderer::SetMaterials(std::vector<MaterialPtr> list) {
    sharedMaterials = list;
    _instances = std::move(list);
    _instanced = true;
}

// Before instances exist, changing the shared slot is enough, since drawing reads that list.
// Afterwards slot 0 of both lists must change, or the old instance would still be drawn.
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
    // Looks up the world and the service without requiring either, so disabling does nothing when
    // one of them is absent.
    if (World* world = World::CurrentOrNull())
        if (auto* service = world->FindService<RenderService>()) service->Delist(this);
}

MaterialPtr Renderer::material() {
    if (sharedMaterials.empty()) return nullptr;
    return materials()[0];
}

namespace {

// The inspector's view: shadows, the first slot's material and main colour.
// A colour edit recolours this renderer only (its own material instance).
void DescribeRenderer(Renderer& r, FieldList& out) {
    out.Bind("castShadows", r.castShadows);
    const std::vector<MaterialPtr>& drawn = r.drawMaterials();
    if (drawn.empty() || !drawn[0]) return;
    out.Text("material", [&r] { return r.drawMaterials()[0]->name; });
    if (!drawn[0]->HasProperty("_Color")) return;
    // Reading goes through the drawn list and makes no instances; only a write calls material(),
    // which does.
    out.Color(
        "color", [&r] { return r.drawMaterials()[0]->color(); }, [&r](glm::vec4 c) { r.material()->SetColor(c); });
}
REFLECT_COMPONENT(Renderer, DescribeRenderer);

}  // namespace

}  // namespace engine
