#include "game/content/UnitPreviewUi.h"

#include <memory>

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/Texture.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/UiFactory.h"
#include "game/meta/PrepareUnitModelBeforeRender.h"

namespace gumbrawl {
namespace {

engine::MaterialPtr PedestalMaterial(const std::string& name, engine::Color bottom, engine::Color top) {
    auto m = std::make_shared<engine::Material>(engine::Shader::Toon(), name);
    m->SetColor("_StartColor", bottom);
    m->SetColor("_EndColor", top);
    m->SetColor("_FresnelColor", engine::Color(1, 1, 1, 0.15f));
    return m;
}

engine::GameObject* Part(engine::Transform* parent, const std::string& name, engine::MeshPtr mesh,
                         engine::MaterialPtr material, glm::vec3 position) {
    auto* go = engine::GameObject::Create(name, parent);
    go->SetLayer(kUnitPreviewLayer);
    go->transform()->SetLocalPosition(position);
    auto* r = go->AddComponent<engine::MeshRenderer>();
    r->mesh = std::move(mesh);
    r->sharedMaterials = {std::move(material)};
    return go;
}

// The camera, the pedestal and the model parent, round the rig's origin (the
// top of the pedestal). Like the scene cameras it looks along +z, a little
// from above, so the scene's sun lights the model's front; the model parent
// turns the model round to face it, a touch to one side.
engine::Camera* BuildRig(engine::Transform* parent, engine::Transform*& modelParent) {
    auto* rig = engine::GameObject::Create("UnitPreviewRig", parent);
    rig->SetLayer(kUnitPreviewLayer);
    rig->transform()->SetPosition(kUnitPreviewRigPosition);

    static const engine::MaterialPtr stone =
        PedestalMaterial("PreviewPedestal", {0.36f, 0.40f, 0.55f, 1}, {0.62f, 0.68f, 0.85f, 1});
    static const engine::MaterialPtr top =
        PedestalMaterial("PreviewPedestalTop", {0.48f, 0.54f, 0.74f, 1}, {0.62f, 0.68f, 0.88f, 1});
    Part(rig->transform(), "Pedestal", engine::Primitives::Cylinder(0.78f, 0.28f, 40), stone, {0, -0.16f, 0});
    Part(rig->transform(), "PedestalTop", engine::Primitives::Cylinder(0.68f, 0.04f, 40), top, {0, -0.01f, 0});

    auto* parentGo = engine::GameObject::Create("ModelParent", rig->transform());
    parentGo->SetLayer(kUnitPreviewLayer);
    parentGo->transform()->SetLocalEulerAngles({0, 200.0f, 0});
    modelParent = parentGo->transform();

    auto* camGo = engine::GameObject::Create("UnitPreviewCamera", rig->transform());
    camGo->SetLayer(kUnitPreviewLayer);
    camGo->transform()->SetLocalPosition({0, 1.25f, -3.7f});
    camGo->transform()->LookAt(rig->transform()->position() + glm::vec3(0, 0.5f, 0));
    auto* camera = camGo->AddComponent<engine::Camera>();
    camera->isMain = false;
    camera->fieldOfView = 30.0f;
    camera->nearClipPlane = 0.5f;
    camera->farClipPlane = 20.0f;
    camera->cullingMask = 1u << kUnitPreviewLayer;
    camera->backgroundColor = {0, 0, 0, 0};  // the screen behind shows through
    camera->SetEnabled(false);               // until a model is shown
    return camera;
}

}  // namespace

UnitModelUIRenderer* BuildUnitPreview(engine::Transform* uiParent, glm::vec2 anchor, glm::vec2 position,
                                      glm::vec2 size) {
    engine::RectTransform* rect = engine::ui::CreateRect(uiParent, "UnitPreview", anchor, position, size);
    engine::GameObject* go = rect->gameObject();
    auto* view = go->AddComponent<engine::RawImage>();
    engine::Transform* modelParent = nullptr;
    engine::Camera* camera = BuildRig(go->transform(), modelParent);
    // Sized for a 540-pixel-wide window; the preview keeps it at the widget's pixel size.
    camera->targetTexture = std::make_shared<engine::RenderTexture>(int(size.x * 0.5f), int(size.y * 0.5f));
    view->textureSource = camera->targetTexture;
    view->SetEnabled(false);  // until a model is shown

    auto* preparer = go->AddComponent<PrepareUnitModelBeforeRender>();
    auto* preview = go->AddComponent<UnitModelUIRenderer>();
    preview->_modelParent = modelParent;
    preview->_camera = camera;
    preview->_modelPreparer = preparer;
    preview->_view = view;
    return preview;
}

}  // namespace gumbrawl
