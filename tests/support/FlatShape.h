#pragma once
// What the GL drawing tests put in a world: a camera six units back drawing
// on black into a render texture, and meshes drawn in one flat colour
// ("Unlit/Color") in front of it, each named after its mesh.
#include <memory>

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"

namespace testing_support {

inline engine::Camera* PutCameraOnTexture(int width, int height) {
    auto* go = engine::GameObject::Create("Camera");
    go->transform()->SetPosition({0, 0, -6});
    auto* camera = go->AddComponent<engine::Camera>();
    camera->backgroundColor = {0, 0, 0, 1};
    camera->targetTexture = std::make_shared<engine::RenderTexture>(width, height);
    return camera;
}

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
