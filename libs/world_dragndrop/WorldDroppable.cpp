/*
 * Stores the state of a drop target and announces each change in a fixed order: the fields and the
 * collider first, then the virtual hooks, then the specific events, and OnDroppableStateChanged
 * last. A listener of that last event therefore reads the new state, not the old one.
 */
#include "libs/world_dragndrop/WorldDroppable.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "libs/world_dragndrop/WorldDraggable.h"

namespace Tovik::WorldDragndrop {

void WorldDroppable::Awake() {
    _collider = GetComponent<engine::Collider>();
    if (!_collider) engine::LogError("WorldDroppable should have a collider to work");
}

void WorldDroppable::SetIsAvailable(bool isAvailable) {
    _isAvailable = isAvailable;
    AvailableChanged(isAvailable);
    OnAvailableChanged.Invoke(_isAvailable);
    OnDroppableStateChanged.Invoke(this);
}

void WorldDroppable::Drop(WorldDraggable* draggable) {
    _currentDraggable = draggable;
    SetIsEmpty(false);
    Dropped(draggable);
    OnDropped.Invoke(draggable);
    _onDropped.Invoke();
    OnDroppableStateChanged.Invoke(this);
}

void WorldDroppable::Release() {
    _currentDraggable = nullptr;
    SetIsEmpty(true);
    Released();
    OnReleased.Invoke();
    _onReleased.Invoke();
    OnDroppableStateChanged.Invoke(this);
}

void WorldDroppable::SetHovering(WorldDraggable* draggable, bool isHovering) {
    // When a hover ends, the draggable still reaches the hook and the events, although HoveredBy()
    // is already null by then.
    _hoveredBy = isHovering ? draggable : nullptr;
    HoveredByChanged(draggable, isHovering);
    OnHoveredChanged.Invoke(draggable, isHovering);
    OnDroppableStateChanged.Invoke(this);
}

void WorldDroppable::SetIsEmpty(bool newEmpty) {
    _isEmpty = newEmpty;
    // Without a collider the flag and the hook still change.
    if (engine::Collider* c = _collider.Get()) c->SetEnabled(newEmpty);
    IsEmptyChanged(_isEmpty);
}

}  // namespace Tovik::WorldDragndrop
