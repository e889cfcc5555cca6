/*
 * Moves a board unit towards _targetPosition and turns a drop on another unit's cell into a merge
 * or swap request. Update has two motions: a timed settle after a release or a move, and otherwise
 * a proportional glide. BeforeEndDrag records the partner and registers the one-shot handler;
 * DragEnded fires the event, which passes both units to UnitsMergeManager, and then starts the
 * settle. Holding, hovering and removal are forwarded to the MergeVisual, which may be absent.
 */
#include "game/round/board/UnitDraggable.h"
#include "libs/world_dragndrop/WorldDraggable.h"

#include <algorithm>

#include "engine/core/Awaitables.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/round/board/MergeVisual.h"
#include "game/round/board/UnitDroppable.h"
#include "game/round/board/UnitOnBoard.h"
#include "game/round/board/UnitsMergeManager.h"

namespace gumbrawl {

namespace {
// Closer than this (world units) the glide ends on its target.
constexpr float kRestDistance = 1e-4f;
}  // namespace

using Tovik::WorldDragndrop::WorldDroppable;

void UnitDraggable::Awake() {
    if (!_unitOnBoard) _unitOnBoard = gameObject()->GetComponent<gumbrawl::UnitOnBoard>();
    // A unit stays where it was put until something moves it.
    _targetPosition = transform()->position();
}

gumbrawl::UnitOnBoard* UnitDraggable::UnitOnBoard() const { return _unitOnBoard.Get(); }

// Looked up on first use and again if the reference has gone empty, but not while the object is
// being destroyed. Callers must handle null.
MergeVisual* UnitDraggable::Visual() {
    if (!_visual && gameObject() && !gameObject()->destroying())
        _visual = gameObject()->GetComponentInChildren<MergeVisual>(true);
    return _visual.Get();
}

// Position and target change together and the settle is cancelled; otherwise Update would pull the
// unit back towards its old target.
void UnitDraggable::PlaceAt(glm::vec3 worldPosition) {
    transform()->SetPosition(worldPosition);
    _targetPosition = worldPosition;
    _settling = false;
}

void UnitDraggable::SetUnitData(std::shared_ptr<const gumbrawl::UnitData> data, MergeVisual* visual) {
    UnitData = std::move(data);
    _visual = visual;
}

// The handler removes itself even when there is no merge manager, so one registration answers one
// request.
void UnitDraggable::UnitDraggable_OnMergeOrSwapNeeded(UnitDraggable* dragged, UnitDraggable* receiver) {
    if (auto* merger = UnitsMergeManager::Instance()) merger->MergeOrSwapUnits(dragged, receiver);
    OnMergeOrSwapNeeded.Remove(this, &UnitDraggable::UnitDraggable_OnMergeOrSwapNeeded);
    _mergeOrSwapPending = false;
}

void UnitDraggable::Update() {
    const glm::vec3 p = transform()->position();
    const glm::vec3 d = _targetPosition - p;
    if (_settling) {
        _settleAge += engine::Time::deltaTime();
        // A settle time of zero or less counts as finished, which avoids the division and jumps
        // straight to the target.
        const float t = _settleTime > 0.0f ? std::min(_settleAge / _settleTime, 1.0f) : 1.0f;
        // Halfway through the time, t = 0.5 gives 1 - 0.125 = 0.875 of the way.
        const float eased = 1.0f - (1.0f - t) * (1.0f - t) * (1.0f - t);  // out-cubic: quick, then soft
        transform()->SetPosition(t >= 1.0f ? _targetPosition : _settleFrom + (_targetPosition - _settleFrom) * eased);
        _settling = t < 1.0f;
    } else if (d != glm::vec3(0.0f)) {
        // A unit at rest is left alone (no transform change for its model and collider).
        const float k = std::clamp(engine::Time::deltaTime() * _moveLerpSpeed, 0.0f, 1.0f);
        transform()->SetPosition(glm::dot(d, d) < kRestDistance * kRestDistance ? _targetPosition : p + d * k);
    }
    // The base update runs last, so it sees the position set for this frame.
    WorldDraggable::Update();
}

void UnitDraggable::DragStarted() {
    if (auto* v = Visual()) v->SetIsHolding(true);
}

void UnitDraggable::DragEnded(WorldDroppable* droppable) {
    (void)droppable;
    if (_mergeOrSwapPending) {
        engine::Ref<UnitDraggable> keep(this);
        // Listeners run before the settle starts, so a target they set through UpdatePosition is
        // the one the unit glides to.
        OnMergeOrSwapNeeded.Invoke(this, _mergeOrSwapWith.Get());
        _mergeOrSwapPending = false;
        _mergeOrSwapWith = nullptr;
    }
    if (auto* v = Visual()) v->SetIsHolding(false);
    StartSettling();
}

// Also reached after a merge, when the object may already be on its way out, hence the guard. A
// unit exactly on its target starts no settle.
void UnitDraggable::StartSettling() {
    if (!gameObject() || gameObject()->destroying()) return;
    _settleFrom = transform()->position();
    _settleAge = 0.0f;
    _settling = _settleFrom != _targetPosition;
}

void UnitDraggable::DroppedTo(WorldDroppable* droppable) {
    if (auto* v = Visual(); v && droppable) v->SetStatsWorldPivot(droppable->gameObject());
}

// Only a unit cell that IsMergable accepts raises the model; leaving a cell or hovering another
// kind lowers it.
void UnitDraggable::HoveringChanged(WorldDroppable* droppable, bool isHovering) {
    auto* v = Visual();
    if (!v) return;
    auto* unitTarget = dynamic_cast<UnitDroppable*>(droppable);
    if (isHovering && unitTarget) {
        const auto* unit = UnitOnBoard();
        v->SetIsReadyToMerge(unit && unit->IsMergable(unitTarget), true);
    } else {
        v->SetIsReadyToMerge(false, true);
    }
}

void UnitDraggable::RemovedFromDragndrop() {
    if (!gameObject()) return;
    if (auto* v = Visual()) v->BeforeDestroy();
}

// A held unit just gets a new target for the glide to follow; a released one restarts the timed
// settle from where it is now.
void UnitDraggable::UpdatePosition(glm::vec3 worldPosition) {
    _targetPosition = worldPosition;
    if (!IsHeld()) StartSettling();
}

// More than a query: for an available unit cell it records the merge or swap partner and refuses
// the ordinary drop.
bool UnitDraggable::ShouldAcceptDrop(WorldDroppable* droppable) {
    if (auto* unitTarget = dynamic_cast<UnitDroppable*>(droppable); unitTarget && unitTarget->IsAvailable()) {
        _mergeOrSwapPending = true;
        _mergeOrSwapWith = unitTarget->Draggable();
        return false;
    }
    return WorldDraggable::ShouldAcceptDrop(droppable);
}

engine::Routine UnitDraggable::BeforeEndDrag(WorldDroppable* droppable) {
    engine::Ref<UnitDraggable> self(this);
    engine::Ref<UnitDroppable> target(dynamic_cast<UnitDroppable*>(droppable));
    if (!target) co_return;
    // Set before the pause so that the unit already glides to the cell while the routine waits.
    _targetPosition = target->transform()->position();
    if (auto* v = Visual()) v->SetIsReadyToMerge(false, true);
    co_await engine::WaitForSeconds(0.1f);
    // Either unit may have been removed during the pause (a wipe, a purge).
    if (!self || !target) co_return;
    _mergeOrSwapPending = true;
    _mergeOrSwapWith = target->Draggable();
    // A restarted end sequence must not ask twice.
    OnMergeOrSwapNeeded.Remove(this, &UnitDraggable::UnitDraggable_OnMergeOrSwapNeeded);
    OnMergeOrSwapNeeded.Add(this, &UnitDraggable::UnitDraggable_OnMergeOrSwapNeeded);
}

}  // namespace gumbrawl
