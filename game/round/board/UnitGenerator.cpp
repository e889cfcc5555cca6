#include "game/round/board/UnitGenerator.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/core/Awaitables.h"
#include "engine/core/FramePool.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/MaterialAssets.h"
#include "engine/render/MaterialCopyStock.h"
#include "engine/scene/TemplateReserve.h"
#include "game/core/BlorbCollectionController.h"
#include "game/core/ManagerCrutch.h"
#include "game/round/board/MergeVisual.h"
#include "game/round/board/RoundForBoard.h"
#include "game/round/board/UnitDraggable.h"
#include "game/round/board/UnitRenderers.h"
#include "libs/world_dragndrop/WorldDroppable.h"

namespace gumbrawl {

using Tovik::WorldDragndrop::WorldDroppable;

const std::map<UnitClass, std::shared_ptr<const UnitMetadata>>& UnitGenerator::DB() const {
    return BlorbCollectionController::Database().UnitData();
}

engine::GameObject* UnitGenerator::SpawnBoardUnitImproved(std::shared_ptr<const UnitData> unitData) {
    if (!unitData) return nullptr;
    // An unknown class is a broken catalogue: the lookup throws.
    const std::shared_ptr<const UnitMetadata>& meta = DB().at(unitData->GetUnitClass());
    engine::Transform* root = rootForBoardUnits ? rootForBoardUnits->transform() : nullptr;
    engine::GameObject* unit = engine::Instantiate(_boardUnitBillet, root);
    if (!unit) return nullptr;

    MergeVisual* visual = unit->GetComponentInChildren<MergeVisual>(true);
    if (visual) {
        // The class model has to be under the visual before InitOutsideThings runs, since that
        // call works on the placed model. A class without a model name still gets its unit, just
        // without this child.
        if (!meta->model.empty()) engine::Instantiate(meta->model, visual->transform());
        visual->InitOutsideThings();
    }
    auto* draggable = unit->GetComponent<UnitDraggable>();
    // A template without a draggable is still returned, but it is neither registered nor is its
    // visual initialized.
    if (!draggable) return unit;
    draggable->UnitData = unitData;
    if (auto* crutch = ManagerCrutch::Instance())
        if (auto* handler = crutch->DragnDropHandler()) handler->AddDraggable(draggable);
    if (visual) visual->Initialize(1, unitUIRoot.Get());
    return unit;
}

engine::GameObject* UnitGenerator::SpawnBoardUnit(std::shared_ptr<const UnitData> unitData, glm::vec3 toPos) {
    engine::GameObject* unit = SpawnBoardUnitImproved(std::move(unitData));
    if (!unit) return nullptr;
    // PlaceAt also moves the glide target. Setting only the transform of a draggable unit would
    // let its next Update pull it back.
    if (auto* draggable = unit->GetComponent<UnitDraggable>()) draggable->PlaceAt(toPos);
    else unit->transform()->SetPosition(toPos);
    return unit;
}

engine::GameObject* UnitGenerator::SpawnBoardUnitToCell(std::shared_ptr<const UnitData> unitData,
                                                        WorldDroppable* toDroppable) {
    // The unit is put at the cell's position before the drop, so it does not have to glide in from
    // elsewhere. Without a cell it stays at the world origin.
    const glm::vec3 at = toDroppable ? toDroppable->transform()->position() : glm::vec3(0.0f);
    engine::GameObject* unit = SpawnBoardUnit(std::move(unitData), at);
    if (!unit || !toDroppable) return unit;
    if (auto* draggable = unit->GetComponent<UnitDraggable>()) draggable->DropTo(toDroppable);
    return unit;
}

void UnitGenerator::ReserveRoundUnits(const std::vector<UnitClass>& classes) {
    // Enough for a busy round: the board holds 15 units, the lanes a crowd of
    // both sides; a round that needs more builds the rest as it goes.
    constexpr size_t kBoardUnits = 72;  // a long round buys and merges some 70
    constexpr size_t kLaneUnits = 48;
    constexpr size_t kModelsPerClass = 24;
    auto& reserve = engine::World::Current().Service<engine::TemplateReserve>();
    auto& assets = engine::AssetDatabase::Get();
    reserve.Fill(_boardUnitBillet, kBoardUnits);
    for (const auto& [type, billet] : _laneUnitBillets) reserve.Fill(billet, kLaneUnits);
    reserve.Fill(unitLabelTemplate, kBoardUnits + kLaneUnits);
    for (const auto& splash : deathSplashes) reserve.Fill(splash, kLaneUnits / 2);
    // The roots the copies go under hold a full board and crowded lanes (three
    // lanes of 64 units, as a lane holds) with their labels: a spawn grows no list.
    constexpr size_t kBoardCells = 15, kLaneCrowd = 3 * 64;
    if (rootForBoardUnits) rootForBoardUnits->ReserveChildren(2 * kBoardCells);
    if (rootForLaneUnits) rootForLaneUnits->ReserveChildren(kLaneCrowd);
    if (unitUIRoot) unitUIRoot->gameObject()->ReserveChildren(2 * kBoardCells + kLaneCrowd);
    // A crowded lane's units each run a few short routines (an attack blend,
    // a hit flash): their small states and frames are made now, not at the
    // round's busiest moment.
    engine::frame_pool::Reserve(256, 64);
    ReserveRoutines(kLaneUnits);  // one death splash's wait per fallen lane unit
    // Each board unit's own highlightable copy of its player skin.
    if (RoundForBoard* round = RoundForBoard::Current()) {
        auto& stock = engine::World::Current().Service<engine::MaterialCopyStock>();
        static const std::string highlight = UnitRenderers::HighlightActiveKeyword;
        for (const auto& id : round->UnitMats())
            if (engine::MaterialPtr skin = engine::FindMaterial(id)) stock.Fill(skin, highlight, kModelsPerClass);
    }
    for (UnitClass unitClass : classes) {
        auto it = DB().find(unitClass);
        if (it == DB().end()) continue;
        if (engine::TemplateRef model = assets.FindTemplate(it->second->Model())) reserve.Fill(model, kModelsPerClass);
    }
}

engine::Routine UnitGenerator::DespawnSplash(engine::Ref<engine::GameObject> splash, float lifetime) {
    co_await engine::WaitForSeconds(lifetime);
    if (splash) engine::Object::Destroy(splash.Get());
}

void UnitGenerator::DespawnUnit(engine::GameObject* unit) {
    // An object already on its way out is ignored, so its cell and handler are not released a
    // second time.
    if (!unit || unit->destroying()) return;
    if (auto* draggable = unit->GetComponent<UnitDraggable>()) {
        // The cell and the handler are left while the draggable still exists; units without one go
        // straight to destruction.
        draggable->DetachFromDroppable();
        if (auto* crutch = ManagerCrutch::Instance())
            if (auto* handler = crutch->DragnDropHandler()) handler->RemoveDraggable(draggable);
    }
    engine::Object::Destroy(unit);
}

void UnitGenerator::DespawnUnit(engine::Component* unitComponent) {
    if (unitComponent) DespawnUnit(unitComponent->gameObject());
}

void UnitGenerator::DespawnChildren(engine::GameObject* root) {
    if (!root) return;
    // Snapshot first: despawning must not disturb the walk.
    std::vector<engine::Ref<engine::GameObject>> children;
    // The snapshot holds tracked references, so a child that disappears while another is being
    // despawned reads as null and is skipped.
    for (const auto& child : root->children()) children.emplace_back(child.get());
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if (auto* child = it->Get()) DespawnUnit(child);
}

void UnitGenerator::PurgeGameUnits() {
    DespawnChildren(rootForLaneUnits.Get());
    DespawnChildren(rootForBoardUnits.Get());
}

}  // namespace gumbrawl
