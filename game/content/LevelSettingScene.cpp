/*
 * Turns a setting name into a playable scene: cameras, drag surface, dressing, board cells, mine,
 * lanes, walls and the input surface, all under one root. RegisterLevelSettingScenes collects the
 * names from the level files and registers one scene for each, whose callback runs
 * BuildLevelSetting. There the cells come before the lanes, which subscribe to their input cells,
 * and the drag handler comes last, because it registers the cells found under the board. Camera
 * controller and manager crutch are singletons from outside the setting; each is handed its new
 * objects if it exists and skipped if not.
 */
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
#include "game/content/BoardContent.h"
#include "game/content/LaneContent.h"
#include "game/content/LevelSettingSceneLooks.h"
#include "game/content/PieceBurst.h"
#include "game/content/SettingLayout.h"
#include "game/content/WallContent.h"
#include "game/core/ManagerCrutch.h"
#include "game/round/BoardController.h"
#include "game/round/CameraController.h"
#include "game/round/GameWithBoardUI.h"
#include "game/round/board/MergeCellDroppable.h"
#include "game/round/board/MineVisual.h"
#include "game/round/board/UnitDraggable.h"
#include "game/round/board/UnitOnBoard.h"
#include "game/round/board/WallAnimatorController.h"
#include "game/round/lanes/Lane.h"
#include "libs/world_dragndrop/WorldDragnDropHandler.h"

namespace gumbrawl {

using engine::GameObject;
using engine::Transform;
using Tovik::WorldDragndrop::DragnDropSettings;
using Tovik::WorldDragndrop::WorldDragnDropHandler;

namespace {

// A flat coloured tile (no collider) for the look of cells and the board base.
engine::MeshRenderer* AddTile(Transform* parent, const char* name, glm::vec3 localPos, glm::vec3 size,
                              glm::vec4 color) {
    auto* go = GameObject::Create(name, parent);
    go->transform()->SetLocalPosition(localPos);
    auto* renderer = go->AddComponent<engine::MeshRenderer>();
    // The corner radius is 15% of the shorter horizontal side, so a long tile gets no rounder than
    // its narrow side allows.
    renderer->mesh = engine::Primitives::RoundedBox(size, std::min(size.x, size.z) * 0.15f, 2);
    // Each call makes its own material, so recolouring one tile leaves the others alone. The start
    // colour is the given one at 80% brightness with alpha kept: 0.5 becomes 0.4.
    auto material = std::make_shared<engine::Material>(engine::Shader::Toon(), std::string(name));
    material->SetColor("_StartColor", color * glm::vec4(0.8f, 0.8f, 0.8f, 1.0f));
    material->SetColor("_EndColor", color);
    renderer->sharedMaterials = {material};
    return renderer;
}

// Board cells, lane inputs and the mine all come from here and differ only in place and colour.
// The collider is a trigger on the drag objects layer, which is what the handler's object mask and
// trigger setting in BuildInputSurface look for.
MergeCellDroppable* BuildCell(Transform* parent, const std::string& name, glm::vec3 at, glm::vec4 color) {
    auto* go = GameObject::Create(name, parent);
    go->SetLayer(kDragObjectsLayer);
    go->transform()->SetPosition(at);
    auto* box = go->AddComponent<engine::BoxCollider>();
    box->SetSize({layout::kCellSize, 0.2f, layout::kCellSize});
    box->SetIsTrigger(true);
    // Centred 0.04 down and 0.08 thick, so the tile's top lies level with the cell's origin.
    engine::MeshRenderer* tile =
        AddTile(go->transform(), "Tile", {0.0f, -0.04f, 0.0f}, {layout::kCellSize, 0.08f, layout::kCellSize}, color);
    auto* cell = go->AddComponent<MergeCellDroppable>();
    // The cell under a held unit lights up: that is where it will land.
    const engine::MaterialPtr normal = tile->sharedMaterials.front();
    // A quarter of the cell's colour plus three quarters of the highlight: a channel of 0.2
    // against 1.0 gives 0.8. Both materials are made once, and hovering only swaps which one the
    // tile uses.
    const engine::MaterialPtr lit = SettingToon(name + ".Lit", glm::mix(color, palette::kCellHighlight, 0.75f));
    engine::Ref<engine::MeshRenderer> tileRef(tile);
    cell->OnHoveredChanged.Add([tileRef, normal, lit](Tovik::WorldDragndrop::WorldDraggable*, bool hovered) {
        if (engine::MeshRenderer* t = tileRef.Get()) t->sharedMaterials = {hovered ? lit : normal};
    });
    return cell;
}

// Makes the real camera with its brain, and the virtual views it can show. The first view repeats
// the camera's position, target and field of view, so the two agree from the start.
void BuildCamera(Transform* root, const palette::SettingLook& look) {
    auto* camGo = GameObject::Create("BoardCamera", root);
    camGo->transform()->SetPosition(layout::kBoardCameraPosition);
    camGo->transform()->LookAt(layout::kBoardCameraTarget);
    auto* camera = camGo->AddComponent<engine::Camera>();
    camera->fieldOfView = layout::kBoardCameraFov;
    camera->isMain = true;
    camGo->AddComponent<engine::CameraBrain>();
    BuildSky(*camera, look);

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
    // Off until a drag needs it. It gets no position here, unlike the board view.
    distancedGo->SetActive(false);
    auto* shake = camGo->AddComponent<engine::ImpulseSource>();
    // With no controller the setting still has its camera and board view, but nothing here links
    // the distanced view or the shake source to a driver. Calibration comes last, when the
    // controller already holds this setting's brain and views.
    if (auto* cameras = CameraController::Instance()) {
        cameras->_brain = camGo->GetComponent<engine::CameraBrain>();
        cameras->_camBoardView = view;
        cameras->_camBoardViewDistanced = distanced;
        cameras->_shakeSource = shake;
        cameras->CalibtrateBoardCamera(*camera);
    }
}

// A unit fed to the mine: coins spring from the pad and "+N income" rises.
void ShowMineGain(MergeCellDroppable& mine, int income) {
    // Coins start 0.4 above the pad and the text 1.0 above it. The HUD may be absent, in which
    // case only the coins show.
    const glm::vec3 pad = mine.transform()->position();
    BurstStyle coins;
    coins.count = 10;
    coins.speed = 1.6f;
    coins.rise = 5.5f;
    coins.size = 0.2f;
    coins.lifetime = 0.7f;
    PieceBurst::Spawn(mine.transform(), pad + glm::vec3(0.0f, 0.4f, 0.0f), coins, {1.0f, 0.82f, 0.25f, 1.0f});
    if (GameWithBoardUI* hud = GameWithBoardUI::Instance())
        hud->ShowIncomeGain(pad + glm::vec3(0.0f, 1.0f, 0.0f), income);
}

void BuildDragSurface(Transform* root) {
    auto* go = GameObject::Create("DragSurface", root);
    go->SetLayer(kDragSurfaceLayer);
    go->transform()->SetPosition({0.0f, layout::kDragSurfaceY, 6.0f});
    auto* box = go->AddComponent<engine::BoxCollider>();
    box->SetSize({80.0f, 1.0f, 100.0f});
    // Half the thickness down, so the box's top face, not its middle, lies at kDragSurfaceY.
    // Around z = 6 it covers x from -40 to 40 and z from -44 to 56.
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
    // The first mask is for the surface a held unit slides over, the second for the things to pick
    // up or drop on. Triggers must be included in the query, since BuildCell makes its colliders
    // triggers.
    handler->_settings =
        DragnDropSettings(1u << kDragSurfaceLayer, 1u << kDragObjectsLayer, engine::QueryTriggerInteraction::Collide);
    // Cells are looked for under the board, which is why lane inputs and the mine are built as its
    // children too.
    handler->_droppablesParentOverride = board;
    return handler;
}

}  // namespace

// Gives each setting name once, in alphabetical order. Levels whose "setting" is absent or not a
// string are passed over.
std::vector<std::string> LevelSettingNames(const engine::AssetDatabase& assets) {
    std::vector<std::string> names;
    for (const std::string& level : assets.ListJson("levels")) {
        const nlohmann::json json = assets.LoadJson(level);
        if (auto it = json.find("setting"); it != json.end() && it->is_string())
            names.push_back(it->get<std::string>());
    }
    // std::unique drops only equal neighbours, so the sort has to come first: forest, desert,
    // forest becomes desert, forest.
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

BoardController* BuildLevelSetting(const std::string& settingName) {
    auto* rootGo = GameObject::Create(settingName);
    Transform* root = rootGo->transform();
    const palette::SettingLook look = palette::LookOfSetting(settingName);
    BuildCamera(root, look);
    BuildDragSurface(root);
    BuildSettingDressing(root, look);

    auto* boardGo = GameObject::Create("Board", root);
    // Centred one spacing beyond row 0, the middle of three rows, with a rim of 0.2 on each side.
    // Its top is at -0.04, just below the cell tiles. The 5 and 3 are written out here and do not
    // follow GlobalConsts.
    AddTile(boardGo->transform(), "BoardBase", {0.0f, -0.12f, layout::kBoardRow0Z + layout::kCellSpacing},
            {layout::kCellSpacing * 5 + 0.4f, 0.16f, layout::kCellSpacing * 3 + 0.4f}, look.boardBase);
    auto* board = boardGo->AddComponent<BoardController>();
    board->isSelfInit = true;
    // Sized before the loops, which write each cell by its x and y.
    board->_cells.SetSize(GlobalConsts::boardSizeX, GlobalConsts::boardSizeY);
    for (int y = 0; y < GlobalConsts::boardSizeY; ++y)
        for (int x = 0; x < GlobalConsts::boardSizeX; ++x)
            board->_cells(x, y) = BuildCell(boardGo->transform(), "Cell " + std::to_string(x) + "," + std::to_string(y),
                                            layout::BoardCell(x, y), look.cell);

    std::array<MergeCellDroppable*, 3> inputCells{};
    for (int i = 0; i < 3; ++i)
        inputCells[size_t(i)] =
            BuildCell(boardGo->transform(), "Lane Input " + std::to_string(i), layout::LaneInputCell(i), look.laneCell);

    MergeCellDroppable* mine = BuildCell(boardGo->transform(), "Mine", layout::kMineCell, look.mine);
    auto* mineVisual = mine->gameObject()->AddComponent<MineVisual>();
    // If no cart can be made, the mine still works as a cell and its visual is left without an
    // animator.
    if (GameObject* cart = engine::Instantiate("MineCart", mine->transform())) {
        cart->transform()->SetLocalPosition({0.0f, 0.0f, 0.9f});
        mineVisual->_minecartAnimator = cart->GetComponentInChildren<engine::Animator>(true);
    }
    board->mineCell = mine;
    board->mineVisual = mineVisual;
    engine::Ref<BoardController> boardRef(board);
    engine::Ref<MergeCellDroppable> mineRef(mine);
    // The listener holds Refs, not pointers, and stops if the board is gone.
    mine->_onDropped.AddListener([boardRef, mineRef] {
        BoardController* b = boardRef.Get();
        if (!b) return;
        // What the unit adds, read before the mine takes it.
        int income = 0;
        // An empty cell, or a draggable that is not a unit, leaves income at 0.
        if (MergeCellDroppable* m = mineRef.Get())
            if (auto* unit = dynamic_cast<UnitDraggable*>(m->CurrentDraggable()))
                if (UnitOnBoard* onBoard = unit->UnitOnBoard()) income = onBoard->Stats().income;
        b->MineUnitChanged();
        // The mine is looked up again, because MineUnitChanged has run since the first check.
        if (MergeCellDroppable* m = mineRef.Get()) ShowMineGain(*m, income);
    });

    // The input cells exist by now, so each lane can listen for drops on its own cell.
    const std::array<Lane*, 3> lanes = BuildLanes(root, inputCells);
    for (size_t i = 0; i < lanes.size(); ++i) board->lanes[i] = lanes[i];

    const Walls walls = BuildWalls(root, look);
    board->wallPlayer = walls.player;
    board->wallEnemy = walls.enemy;

    WorldDragnDropHandler* handler = BuildInputSurface(root, boardGo);
    // The round fills the board before the handler's first frame: the
    // registry is made now, not on that frame (which would forget the units).
    handler->initializeOnStart = false;
    // Called after every cell has been created under the board, so the registry takes in the grid,
    // the lane inputs and the mine.
    handler->Initialize();
    // Handed over only once it is initialized, so whoever reaches the handler through the crutch
    // finds its registry made.
    if (auto* crutch = ManagerCrutch::Instance()) crutch->_dragnDropHandler = handler;
    return board;
}

void RegisterLevelSettingScenes(engine::AssetDatabase& assets) {
    // The callback copies the name, since the list it comes from is gone once this function
    // returns. The board that BuildLevelSetting returns is not kept here.
    for (const std::string& name : LevelSettingNames(assets))
        assets.RegisterScene({name, [name](engine::Scene&) { BuildLevelSetting(name); }});
}

}  // namespace gumbrawl
