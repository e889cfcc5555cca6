/*
 * Carries one draggable through pick-up, hovering, and a drop or return. StartDrag empties the
 * home but remembers it, Update then refreshes the hover target while the object is held, and
 * EndDrag tries that target before falling back to the old position and home. Hover and home are
 * kept as Refs and read again after callbacks, because hooks and listeners may destroy the objects
 * involved. Initialize must come first, since it supplies the collider and settings that the hover
 * query uses.
 */
#include "libs/world_dragndrop/WorldDraggable.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "libs/world_dragndrop/WorldDroppable.h"

namespace Tovik::WorldDragndrop {

using engine::Collider;

namespace {
// A real routine that finishes without waiting, so the handler can await the base hooks just like
// overridden ones.
engine::Routine EndsAtOnce() { co_return; }
}  // namespace

engine::Routine WorldDraggable::BeforeStartDrag() { return EndsAtOnce(); }
engine::Routine WorldDraggable::BeforeEndDrag(WorldDroppable*) { return EndsAtOnce(); }

void WorldDraggable::Update() {
    if (_isHeld) UpdateHovering();
}

// Dragging, dropping and returning all move the object through this hook, so an override affects
// all three.
void WorldDraggable::UpdatePosition(glm::vec3 worldPosition) { transform()->SetPosition(worldPosition); }

bool WorldDraggable::ShouldAcceptDrop(WorldDroppable* droppable) {
    return droppable && droppable->IsEmpty() && droppable->IsAvailable();
}

bool WorldDraggable::DropTo(WorldDroppable* droppable) {
    // Checked before detaching, so a refused drop leaves the present home as it was. A null target
    // is refused by the base check.
    if (!ShouldAcceptDrop(droppable)) return false;
    engine::Ref<WorldDroppable> target(droppable);
    DetachFromDroppable();
    if (!target) return false;  // a release hook destroyed the target
    UpdatePosition(target->transform()->position());
    target->Drop(this);
    _lastDroppable = target;
    DroppedTo(target.Get());
    return true;
}

void WorldDraggable::DetachFromDroppable() {
    if (WorldDroppable* home = _lastDroppable.Get()) home->Release();
    _lastDroppable = nullptr;
}

void WorldDraggable::Initialize(DragnDropSettings settings) {
    _settings = settings;
    _collider = GetComponent<Collider>();
    // Set-up continues without a collider, but GetDroppable then finds nothing and the object
    // never hovers.
    if (!_collider) engine::LogError("WorldDraggable should have a collider to work");
    Initialized();
}

void WorldDraggable::StartDrag() {
    // The home stays remembered but becomes empty, so the object can hover
    // over it and be put back.
    if (WorldDroppable* home = _lastDroppable.Get()) home->Release();
    _isHeld = true;
    // Taken before the events and DragStarted, so a listener that moves the object does not change
    // where a refused drop returns it.
    _lastPosition = transform()->position();
    OnDragStarted.Invoke();
    _onDragStart.Invoke();
    DragStarted();
    UpdateHovering();
}

bool WorldDraggable::EndDrag(WorldDroppable*& droppable) {
    engine::Ref<WorldDroppable> target(_hoveringOver.Get());
    droppable = target.Get();
    const bool accepted = DropTo(droppable);
    if (!accepted) {
        UpdatePosition(_lastPosition);
        // StartDrag emptied the home, so it can normally accept the object again. With no home,
        // the object just stays at _lastPosition.
        DropTo(_lastDroppable.Get());
    }
    droppable = target.Get();
    OnDragEnded.Invoke(accepted, droppable);
    _onDragEnd.Invoke();
    DragEnded(target.Get());
    // Cleared after the end callbacks, so IsHeld and HoveringOver still describe the drag while
    // they run.
    _isHeld = false;
    ClearCurrentHovering();
    droppable = target.Get();
    return accepted;
}

void WorldDraggable::BeforeRemoveFromDragndrop() {
    // Cleared first so that Update cannot pick up a new hover target. RemovedFromDragndrop runs
    // last and sees neither hover nor home.
    _isHeld = false;
    ClearCurrentHovering();
    DetachFromDroppable();
    RemovedFromDragndrop();
}

WorldDroppable* WorldDraggable::GetDroppable(bool ignoreLastDroppable) {
    Collider* own = _collider.Get();
    if (!own) return nullptr;
    const engine::Bounds box = own->bounds();
    engine::Physics::OverlapBoxNonAlloc(box.center, box.extents, _overlapScratch, _settings.DragndropObjectsMask,
                                        _settings.TriggerInteraction);
    // The box is the object's own bounds, so the query can report its own collider.
    std::erase(_overlapScratch, own);
    // Nearest object origin first; equal distances keep the query's order.
    const glm::vec3 from = own->transform()->position();
    _candidateScratch.clear();
    for (Collider* c : _overlapScratch) {
        // Squared distance gives the same order without a root: an offset of (3, 4, 0) is stored
        // as 25.
        const glm::vec3 d = c->transform()->position() - from;
        _candidateScratch.emplace_back(glm::dot(d, d), c);
    }
    // Insertion sort: stable, and the candidates are a handful.
    for (size_t i = 1; i < _candidateScratch.size(); ++i) {
        const auto moving = _candidateScratch[i];
        size_t j = i;
        // The strict comparison keeps ties in order: 9, 4a, 4b becomes 4a, 9, 4b and then 4a, 4b,
        // 9.
        for (; j > 0 && _candidateScratch[j - 1].first > moving.first; --j)
            _candidateScratch[j] = _candidateScratch[j - 1];
        _candidateScratch[j] = moving;
    }
    WorldDroppable* result = nullptr;
    for (const auto& [distanceSq, c] : _candidateScratch)
        if ((result = c->GetComponent<WorldDroppable>())) break;
    _overlapScratch.clear();
    _candidateScratch.clear();
    // When the home is the nearest target, the answer is none, not the next nearest.
    if (ignoreLastDroppable && result && result == _lastDroppable.Get()) return nullptr;
    return result;
}

void WorldDraggable::UpdateHovering() {
    WorldDroppable* found = GetDroppable(false);
    engine::Ref<WorldDroppable> next(found);
    engine::Ref<WorldDroppable> old = _hoveringOver;
    // The old target is left before _hoveringOver changes and the new one is entered after, so
    // HoveringOver matches each callback. An unchanged target raises nothing.
    if (old && old.Get() != next.Get()) {
        HoveringChanged(old.Get(), false);
        if (old) old->SetHovering(this, false);
    }
    _hoveringOver = next;
    if (next && next.Get() != old.Get()) {
        HoveringChanged(next.Get(), true);
        if (next) next->SetHovering(this, true);
    }
}

void WorldDraggable::ClearCurrentHovering() {
    if (!_hoveringOver) return;
    engine::Ref<WorldDroppable> old = std::move(_hoveringOver);  // leaves the hover empty
    old->SetHovering(this, false);
    if (old) HoveringChanged(old.Get(), false);
}

}  // namespace Tovik::WorldDragndrop
