#include "game/content/LevelSettingScene.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <functional>

#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/ImpulseSource.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/Shader.h"
#include "engine/scene/SceneAsset.h"
#include "engine/scene/Template.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/board/BoardController.h"
#include "game/board/MergeCellDroppable.h"
#include "game/board/MineVisual.h"
#include "game/content/BoardContent.h"
#include "game/content/LaneContent.h"
#include "game/content/SettingLayout.h"
#include "game/content/WallContent.h"
#include "game/flow/ManagerCrutch.h"
#include "game/lanes/Lane.h"
#include "game/round/CameraController.h"
#include "game/round/WallAnimatorController.h"
#include "libs/world_dragndrop/WorldDragnDropHandler.h"

namespace gumbrawl {

using engine::GameObject;
using engine::Transform;
using Tovik::WorldDragndrop::DragnDropSettings;
using Tovik::WorldDragndrop::WorldDragnDropHandler;

namespace {

// A flat coloured tile (no collider) for the look of cells and the board base.
void AddTile(Transform* parent, const char* name, glm::vec3 localPos, glm::vec3 size, glm::vec4 color) {
    auto* go = GameObject::Create(name, parent);
    go->transform()->SetLocalPosition(localPos);
    auto* renderer = go->AddComponent<engine::MeshRenderer>();
    renderer->mesh = engine::Primitives::RoundedBox(size, std::min(size.x, size.z) * 0.15f);
    auto material = std::make_shared<engine::Material>(engine::Shader::Toon(), std::string(name));
    material->SetColor("_StartColor", color * glm::vec4(0.8f, 0.8f, 0.8f, 1.0f));
    material->SetColor("_EndColor", color);
    renderer->sharedMaterials = {material};
}

// Ground tint per setting, so that each setting reads differently.
glm::vec4 SettingTint(const std::string& setting) {
    if (setting.find("candy") != std::string::npos) return {0.98f, 0.74f, 0.84f, 1.0f};
    if (setting.find("docks") != std::string::npos) return {0.62f, 0.52f, 0.40f, 1.0f};
    if (setting.find("night") != std::string::npos) return {0.34f, 0.38f, 0.58f, 1.0f};
    return {0.55f, 0.80f, 0.42f, 1.0f};
}

MergeCellDroppable* BuildCell(Transform* parent, const std::string& name, glm::vec3 at, glm::vec4 color) {
    auto* go = GameObject::Create(name, parent);
    go->SetLayer(kDragObjectsLayer);
    go->transform()->SetPosition(at);
    auto* box = go->AddComponent<engine::BoxCollider>();
    box->SetSize({layout::kCellSize, 0.2f, layout::kCellSize});
    box->SetIsTrigger(true);
    AddTile(go->transform(), "Tile", {0.0f, -0.04f, 0.0f}, {layout::kCellSize, 0.08f, layout::kCellSize}, color);
    return go->AddComponent<MergeCellDroppable>();
}

void BuildCamera(Transform* root) {
    auto* camGo = GameObject::Create("BoardCamera", root);
    camGo->transform()->SetPosition(layout::kBoardCameraPosition);
    camGo->transform()->LookAt(layout::kBoardCameraTarget);
    auto* camera = camGo->AddComponent<engine::Camera>();
    camera->fieldOfView = layout::kBoardCameraFov;
    camera->isMain = true;
    camGo->AddComponent<engine::CameraBrain>();

    auto* viewGo = GameObject::Create("BoardView", root);
    viewGo->transform()->SetPosition(layout::kBoardCameraPosition);
    viewGo->transform()->LookAt(layout::kBoardCameraTarget);
    auto* view = viewGo->AddComponent<engine::VirtualCamera>();
    view->fieldOfView = layout::kBoardCameraFov;

    // The pulled-back view shown while dragging, and the shake source; the
    // boot scene's camera controller drives them while this setting is loaded.
    auto* distancedGo = GameObject::Create("BoardViewDistanced", root);
    auto* distanced = distancedGo->AddComponent<engine::VirtualCamera>();
    distanced->priority = 20;
    distancedGo->SetActive(false);
    auto* shake = camGo->AddComponent<engine::ImpulseSource>();
    if (auto* cameras = CameraController::Instance()) {
        cameras->_brain = camGo->GetComponent<engine::CameraBrain>();
        cameras->_camBoardView = view;
        cameras->_camBoardViewDistanced = distanced;
        cameras->_shakeSource = shake;
        cameras->CalibtrateBoardCamera(*camera);
    }
}

void BuildDragSurface(Transform* root) {
    auto* go = GameObject::Create("DragSurface", root);
    go->SetLayer(kDragSurfaceLayer);
    go->transform()->SetPosition({0.0f, layout::kDragSurfaceY, 6.0f});
    auto* box = go->AddComponent<engine::BoxCollider>();
    box->SetSize({80.0f, 1.0f, 100.0f});
    box->SetCenter({0.0f, -0.5f, 0.0f});
}

// The full-screen surface under every other UI that hands presses to the handler.
WorldDragnDropHandler* BuildInputSurface(Transform* root, GameObject* board) {
    auto* canvasGo = GameObject::Create<engine::RectTransform>("BoardInputCanvas", root);
    canvasGo->AddComponent<engine::Canvas>()->sortOrder = -100;
    auto* surface = GameObject::Create<engine::RectTransform>("DragInputSurface", canvasGo->transform());
    surface->transformAs<engine::RectTransform>()->Stretch();
    auto* image = surface->AddComponent<engine::Image>();
    image->color = {0.0f, 0.0f, 0.0f, 0.0f};  // invisible, still hit by the pointer
    image->raycastTarget = true;
    auto* handler = surface->AddComponent<WorldDragnDropHandler>();
    handler->_settings = DragnDropSettings(1u << kDragSurfaceLayer, 1u << kDragObjectsLayer,
                                           engine::QueryTriggerInteraction::Collide);
    handler->_droppablesParentOverride = board;
    return handler;
}

}  // namespace

std::vector<std::string> LevelSettingNames(const engine::AssetDatabase& assets) {
    std::vector<std::string> names;
    for (const std::string& level : assets.ListJson("levels")) {
        const nlohmann::json json = assets.LoadJson(level);
        if (auto it = json.find("setting"); it != json.end() && it->is_string()) names.push_back(it->get<std::string>());
    }
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

BoardController* BuildLevelSetting(const std::string& settingName) {
    auto* rootGo = GameObject::Create(settingName);
    Transform* root = rootGo->transform();
    BuildCamera(root);
    BuildDragSurface(root);

    // The setting's ground under the board and the lanes.
    AddTile(root, "Ground", {0.0f, -0.3f, 8.0f}, {34.0f, 0.2f, 48.0f}, SettingTint(settingName));
    // A trodden path along each lane, so the three lanes read at a glance.
    const glm::vec4 pathColor = glm::mix(SettingTint(settingName), glm::vec4(0.95f, 0.88f, 0.68f, 1.0f), 0.6f);
    const float pathMidZ = 0.5f * (layout::kPlayerWallZ + layout::kEnemyWallZ);
    for (float laneX : layout::kLaneX)
        AddTile(root, "LanePath", {laneX, -0.19f, pathMidZ},
                {layout::kLaneWidth - 0.4f, 0.02f, layout::kEnemyWallZ - layout::kPlayerWallZ}, pathColor);
    auto* boardGo = GameObject::Create("Board", root);
    AddTile(boardGo->transform(), "BoardBase", {0.0f, -0.12f, layout::kBoardRow0Z + layout::kCellSpacing},
            {layout::kCellSpacing * 5 + 0.4f, 0.16f, layout::kCellSpacing * 3 + 0.4f}, SettingTint(settingName));
    auto* board = boardGo->AddComponent<BoardController>();
    board->isSelfInit = true;
    board->_cells.SetSize(GlobalConsts::boardSizeX, GlobalConsts::boardSizeY);
    for (int y = 0; y < GlobalConsts::boardSizeY; ++y)
        for (int x = 0; x < GlobalConsts::boardSizeX; ++x)
            board->_cells(x, y) = BuildCell(boardGo->transform(), "Cell " + std::to_string(x) + "," + std::to_string(y),
                                            layout::BoardCell(x, y), {0.95f, 0.92f, 0.80f, 1.0f});

    std::array<MergeCellDroppable*, 3> inputCells{};
    for (int i = 0; i < 3; ++i)
        inputCells[size_t(i)] = BuildCell(boardGo->transform(), "Lane Input " + std::to_string(i),
                                          layout::LaneInputCell(i), {0.60f, 0.86f, 0.98f, 1.0f});

    MergeCellDroppable* mine = BuildCell(boardGo->transform(), "Mine", layout::kMineCell, {0.45f, 0.36f, 0.30f, 1.0f});
    auto* mineVisual = mine->gameObject()->AddComponent<MineVisual>();
    if (GameObject* cart = engine::Instantiate("MineCart", mine->transform())) {
        cart->transform()->SetLocalPosition({0.0f, 0.0f, 0.9f});
        mineVisual->_minecartAnimator = cart->GetComponentInChildren<engine::Animator>(true);
    }
    board->mineCell = mine;
    board->mineVisual = mineVisual;
    engine::Ref<BoardController> boardRef(board);
    mine->_onDropped.AddListener([boardRef] {
        if (BoardController* b = boardRef.Get()) b->MineUnitChanged();
    });

    const std::array<Lane*, 3> lanes = BuildLanes(root, inputCells);
    for (size_t i = 0; i < lanes.size(); ++i) board->lanes[i] = lanes[i];

    const Walls walls = BuildWalls(root);
    board->wallPlayer = walls.player;
    board->wallEnemy = walls.enemy;

    WorldDragnDropHandler* handler = BuildInputSurface(root, boardGo);
    // The round fills the board before the handler's first frame: the
    // registry is made now, not on that frame (which would forget the units).
    handler->initializeOnStart = false;
    handler->Initialize();
    if (auto* crutch = ManagerCrutch::Instance()) crutch->_dragnDropHandler = handler;
    return board;
}

void RegisterLevelSettingScenes(engine::AssetDatabase& assets) {
    for (const std::string& name : LevelSettingNames(assets))
        assets.RegisterScene({name, [name](engine::Scene&) { BuildLevelSetting(name); }});
}

}  // namespace gumbrawl
