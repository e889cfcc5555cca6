#pragma once
// A mesh drawn in one flat colour ("Unlit/Color") at a position, named after
// its mesh: what the GL drawing tests put in front of a camera.
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

namespace testing_support {

inline engine::MeshRenderer* PutFlatShape(engine::MeshPtr mesh, glm::vec3 position, engine::Color color) {
    auto* go = engine::GameObject::Create(mesh->name);
    go->transform()->SetPosition(position);
    auto* r = go->AddComponent<engine::MeshRenderer>();
    r->mesh = std::move(mesh);
    auto m = std::make_shared<engine::Material>(engine::Shader::Find("Unlit/Color"), "flat");
    m->SetColor(color);
    r->sharedMaterials = {m};
    return r;
}

}  // namespace testing_support
