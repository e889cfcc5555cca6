#include "game/content/MenuStage.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/Shader.h"

namespace gumbrawl {

using engine::GameObject;
using engine::MaterialPtr;
using engine::Mesh;
using engine::MeshPtr;
using engine::Primitives;

namespace {

constexpr float kCurtainZ = 3.0f;        // behind the lineup, which stands around z 0..1
constexpr float kCurtainHeight = 2.35f;  // its top stays under the title on a portrait screen
constexpr float kCurtainWidth = 7.6f;

MaterialPtr Toon(const char* name, glm::vec4 bottom, glm::vec4 top) {
    auto m = std::make_shared<engine::Material>(engine::Shader::Toon(), name);
    m->SetColor("_StartColor", bottom);
    m->SetColor("_EndColor", top);
    return m;
}

glm::mat4 At(glm::vec3 p, glm::vec3 s) { return glm::scale(glm::translate(glm::mat4(1.0f), p), s); }

// A mesh of one submesh, to which the stage's parts are appended.
std::shared_ptr<Mesh> NewMesh(const char* name) {
    auto m = std::make_shared<Mesh>();
    m->name = name;
    m->submeshes.resize(1);
    return m;
}

// The centre of the i-th of `count` equal parts in a row across the curtain.
float RowX(int i, int count) { return -kCurtainWidth * 0.5f + kCurtainWidth * (float(i) + 0.5f) / float(count); }

void Place(engine::Transform* parent, const char* name, MeshPtr mesh, MaterialPtr material, glm::vec3 at = {}) {
    auto* go = GameObject::Create(name, parent);
    go->transform()->SetLocalPosition(at);
    auto* r = go->AddComponent<engine::MeshRenderer>();
    r->mesh = std::move(mesh);
    r->sharedMaterials = {std::move(material)};
    r->castShadows = false;
}

MeshPtr CurtainMesh() {
    auto m = NewMesh("Curtain");
    // Pleats: upright half-sunk cylinders side by side; the toon light runs down each fold.
    const MeshPtr pleat = Primitives::Cylinder(0.5f, 1.0f, 10);
    constexpr int kPleats = 19;
    const float step = kCurtainWidth / float(kPleats);
    for (int i = 0; i < kPleats; ++i) {
        m->Append(*pleat, At({RowX(i, kPleats), kCurtainHeight * 0.5f, kCurtainZ + (i % 2 ? 0.06f : 0.0f)},
                             {step * 1.15f, kCurtainHeight, 0.34f}));
    }
    m->MarkChanged();
    return m;
}

MeshPtr ValanceMesh() {
    auto m = NewMesh("Valance");
    m->Append(*Primitives::RoundedBox({1, 1, 1}, 0.2f, 2),
              At({0, kCurtainHeight + 0.05f, kCurtainZ - 0.2f}, {kCurtainWidth + 0.3f, 0.4f, 0.3f}));
    // Scallops hanging under it.
    const MeshPtr bead = Primitives::Sphere(0.5f, 10, 6);
    constexpr int kScallops = 13;
    for (int i = 0; i < kScallops; ++i) {
        m->Append(*bead, At({RowX(i, kScallops), kCurtainHeight - 0.17f, kCurtainZ - 0.22f}, {0.5f, 0.28f, 0.2f}));
    }
    m->MarkChanged();
    return m;
}

MeshPtr BulbsMesh() {
    auto m = NewMesh("Bulbs");
    const MeshPtr bulb = Primitives::Sphere(0.5f, 8, 5);
    constexpr int kBulbs = 15;
    for (int i = 0; i < kBulbs; ++i) {
        m->Append(*bulb, At({RowX(i, kBulbs), kCurtainHeight + 0.06f, kCurtainZ - 0.37f}, glm::vec3(0.15f)));
    }
    m->MarkChanged();
    return m;
}

MaterialPtr Unlit(const char* shader, const char* name, glm::vec4 color, int queue) {
    auto m = std::make_shared<engine::Material>(engine::Shader::Find(shader), name);
    m->SetColor("_Color", color);
    m->renderQueue = queue;
    return m;
}

}  // namespace

void BuildMenuStage(engine::Transform* root, float (*slotX)(int slot)) {
    auto* stage = GameObject::Create("MenuStageSet", root)->transform();
    Place(stage, "Curtain", CurtainMesh(), Toon("MenuCurtain", {0.46f, 0.08f, 0.26f, 1}, {0.78f, 0.16f, 0.36f, 1}));
    Place(stage, "Valance", ValanceMesh(), Toon("MenuValance", {0.22f, 0.09f, 0.38f, 1}, {0.36f, 0.16f, 0.56f, 1}));
    Place(stage, "Bulbs", BulbsMesh(), Unlit("Unlit/Color", "MenuBulb", {1.0f, 0.86f, 0.36f, 1}, 2000));
    // The boards between the front stage and the curtain.
    Place(stage, "StageBack", Primitives::RoundedBox({kCurtainWidth, 0.14f, 1.4f}, 0.3f),
          Toon("MenuStageBack", {0.64f, 0.54f, 0.90f, 1}, {0.74f, 0.64f, 0.98f, 1}), {0, -0.04f, 2.3f});
    // A spot of light on the curtain behind each unit, and a pool of it on the floor.
    const MeshPtr disc = Primitives::Quad();
    const MaterialPtr spot = Unlit("Particles/Unlit", "MenuSpot", {1.0f, 0.86f, 0.9f, 0.55f}, 3000);
    for (int slot = 0; slot < 5; ++slot) {
        auto* go = GameObject::Create("Spot", stage);
        go->transform()->SetLocalPosition({slotX(slot), 1.5f, kCurtainZ - 0.3f});
        go->transform()->SetEulerAngles({-90.0f, 0.0f, 0.0f});  // upright, facing the camera
        go->transform()->SetLocalScale({1.7f, 1.0f, 1.9f});
        auto* r = go->AddComponent<engine::MeshRenderer>();
        r->mesh = disc;
        r->sharedMaterials = {spot};
        r->castShadows = false;
    }
}

}  // namespace gumbrawl
