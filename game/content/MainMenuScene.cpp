/*
 * Assembles the main menu's 3D backdrop and the template of the units standing in it.
 * RegisterMainMenuScene only stores builders in the asset database; the objects come into being
 * when the scene or the template is built. BuildMainMenuSetting then sets up camera, light, ground
 * and one platform per slot, and gives the controller the camera and the slots in slot order. One
 * name constant links the registered template with the lookup that hands it to the UnitGenerator,
 * so registration has to come first.
 */
#include "game/content/MainMenuScene.h"

#include <cmath>

#include "engine/assets/AssetDatabase.h"
#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/Shader.h"
#include "engine/scene/SceneAsset.h"
#include "game/content/CollectionUi.h"
#include "game/content/MenuCameraFit.h"
#include "game/content/UnitModels.h"
#include "game/content/UnitPreviewUi.h"
#include "game/meta/MainMenuController.h"
#include "game/meta/MainMenuRest.h"
#include "game/meta/MainMenuUnitSlot.h"
#include "game/meta/UnitMenu.h"
#include "game/round/board/UnitGenerator.h"

namespace gumbrawl {

using engine::GameObject;
using engine::Transform;

namespace {

// The lineup stands in a shallow arc opening towards the camera, so the
// outer units stand a little back and all five fit a portrait screen.
constexpr float kPlatformSpacingX = 1.32f;
constexpr float kPlatformArcZ = 0.5f;
constexpr float kPlatformRadius = 0.56f;
// Split evenly between the coloured base (0 to 0.18) and the lighter top (0.18 to 0.36); units
// spawn on the upper face at 0.36.
constexpr float kPlatformHeight = 0.36f;
const glm::vec3 kMenuCameraPosition{0.0f, 6.6f, -15.6f};
const glm::vec3 kMenuCameraTarget{0.0f, -0.2f, 1.2f};
// Given to both the camera and MenuCameraFit; the latter rewrites the camera's angle in its late
// update, so changing the camera's value alone would not last.
constexpr float kMenuCameraFov = 38.0f;

engine::MaterialPtr Toon(const std::string& name, glm::vec4 color) {
    auto material = std::make_shared<engine::Material>(engine::Shader::Toon(), name);
    material->SetColor("_StartColor", color * glm::vec4(0.78f, 0.78f, 0.82f, 1.0f));
    material->SetColor("_EndColor", color);
    return material;
}

// Adds no collider. The object is returned so that callers can reach its renderer, as the platform
// parts do to switch shadow casting off.
GameObject* Solid(Transform* parent, const char* name, engine::MeshPtr mesh, engine::MaterialPtr material,
                  glm::vec3 localPosition) {
    auto* go = GameObject::Create(name, parent);
    go->transform()->SetLocalPosition(localPosition);
    auto* renderer = go->AddComponent<engine::MeshRenderer>();
    renderer->mesh = std::move(mesh);
    renderer->sharedMaterials = {std::move(material)};
    return go;
}

// The slot's colour, a little lighter than the unit skin so the unit stands out.
glm::vec4 SlotTrim(int slot) {
    static const glm::vec4 trims[] = {{0.36f, 0.62f, 1.0f, 1},
                                      {0.70f, 0.46f, 0.98f, 1},
                                      {0.40f, 0.86f, 0.46f, 1},
                                      {1.0f, 0.84f, 0.28f, 1},
                                      {1.0f, 0.52f, 0.78f, 1}};
    // There is no range check: slot must be 0 to 4, and more platforms need more rows.
    return trims[slot];
}

MainMenuUnitSlot* BuildPlatform(Transform* root, int slot) {
    // Slot 2 is the middle. Slot 0 gives an offset of -2, so x = -2.64 and z = 1.0; the depth uses
    // the absolute value, which puts both ends equally far back.
    const float offset = static_cast<float>(slot - 2);
    auto* go = GameObject::Create("Platform " + std::to_string(slot), root);
    go->transform()->SetPosition({offset * kPlatformSpacingX, 0.0f, std::abs(offset) * kPlatformArcZ});
    Solid(go->transform(), "Base", engine::Primitives::Cylinder(kPlatformRadius + 0.08f, kPlatformHeight * 0.5f, 32),
          Toon("MenuPlatformTrim" + std::to_string(slot), SlotTrim(slot)), {0.0f, kPlatformHeight * 0.25f, 0.0f})
        ->GetComponent<engine::MeshRenderer>()
        ->castShadows = false;
    Solid(go->transform(), "Top", engine::Primitives::Cylinder(kPlatformRadius, kPlatformHeight * 0.5f, 32),
          Toon("MenuPlatformTop", {0.97f, 0.95f, 1.0f, 1.0f}), {0.0f, kPlatformHeight * 0.75f, 0.0f})
        ->GetComponent<engine::MeshRenderer>()
        ->castShadows = false;
    auto* spawn = GameObject::Create("SpawnPoint", go->transform());
    spawn->transform()->SetLocalPosition({0.0f, kPlatformHeight, 0.0f});
    auto* platform = go->AddComponent<MainMenuUnitSlot>();
    platform->_spawnPoint = spawn->transform();
    return platform;
}

GameObject* BuildMenuUnit(Transform* parent) {
    auto* go = GameObject::Create("MenuUnit", parent);
    auto* box = go->AddComponent<engine::BoxCollider>();
    box->SetSize({1.0f, 1.5f, 1.0f});
    // Raised by half its height, so the box stands on the unit's origin, from 0 to 1.5.
    box->SetCenter({0.0f, 0.75f, 0.0f});
    go->AddComponent<UnitMenu>();
    return go;
}

}  // namespace

// A missing UnitGenerator is tolerated, and one that already has a unit template keeps it.
MainMenuController* BuildMainMenuSetting() {
    auto* rootGo = GameObject::Create("MainMenuSetting");
    Transform* root = rootGo->transform();

    auto* camGo = GameObject::Create("MenuCamera", root);
    camGo->transform()->SetPosition(kMenuCameraPosition);
    camGo->transform()->LookAt(kMenuCameraTarget);
    auto* camera = camGo->AddComponent<engine::Camera>();
    camera->fieldOfView = kMenuCameraFov;
    camGo->AddComponent<MenuCameraFit>()->authoredFieldOfView = kMenuCameraFov;
    camera->backgroundColor = {0.70f, 0.80f, 1.0f, 1.0f};
    camera->isMain = true;
    // Clears one bit and leaves the others: objects on the preview layer are not drawn by this
    // camera.
    camera->cullingMask &= ~(1u << kUnitPreviewLayer);

    auto* sun = GameObject::Create("Sun", root);
    // With no position set, the target serves as a direction: mostly down, and away from the
    // camera.
    sun->transform()->LookAt(glm::vec3(-0.35f, -1.0f, 0.55f));
    sun->AddComponent<engine::DirectionalLight>()->shadowGroundHeight = 0.0f;

    // A soft meadow to the horizon with a rounded stage under the lineup.
    Solid(root, "Ground", engine::Primitives::Box({400.0f, 0.2f, 400.0f}),
          Toon("MenuGround", {0.62f, 0.54f, 0.92f, 1.0f}), {0.0f, -0.1f, 190.0f})
        ->GetComponent<engine::MeshRenderer>()
        ->castShadows = false;
    // Its top lies at 0.06, so the platforms, which start at 0, are sunk a little into it. The
    // outer ones reach x 2.64 + 0.64 = 3.28, inside the half width of 3.7.
    Solid(root, "Stage", engine::Primitives::RoundedBox({7.4f, 0.16f, 2.8f}, 0.4f),
          Toon("MenuStage", {0.80f, 0.72f, 1.0f, 1.0f}), {0.0f, -0.02f, 0.6f})
        ->GetComponent<engine::MeshRenderer>()
        ->castShadows = false;

    auto* controller = rootGo->AddComponent<MainMenuController>();
    rootGo->AddComponent<MainMenuRest>();  // the lineup stands still while nobody touches the menu
    controller->sceneCamera = camera;
    for (int slot = 0; slot < MainMenuController::_slotsCount; ++slot)
        controller->unitSlots.emplace_back(BuildPlatform(root, slot));

    // The boot scene's generator spawns the platform units from our template.
    if (UnitGenerator* generator = UnitGenerator::Instance(); generator && !generator->_menuUnitBillet)
        generator->_menuUnitBillet = engine::AssetDatabase::Get().FindTemplate(kMenuUnitTemplate);
    return controller;
}

void RegisterMainMenuScene(engine::AssetDatabase& db) {
    db.RegisterTemplate(kMenuUnitTemplate, [](Transform* parent) { return BuildMenuUnit(parent); });
    RegisterCollectionContent(db);
    db.RegisterScene({kMainMenuSceneName, [](engine::Scene&) { BuildMainMenuSetting(); }});
}

}  // namespace gumbrawl
