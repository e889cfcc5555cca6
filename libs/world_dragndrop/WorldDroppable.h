#pragma once
// A drop target in the world that holds at most one draggable. Its own
// collider is switched on exactly while it is empty, so occupied targets are
// never found under a held object. Game targets derive from it and override
// the protected hooks; the handler lists it and listens to its state.
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/physics/Collider.h"

namespace Tovik::WorldDragndrop {

class WorldDraggable;

class WorldDroppable : public engine::Behaviour {
public:
    engine::Event<WorldDraggable*> OnDropped;
    engine::Event<> OnReleased;
    engine::Event<WorldDraggable*, bool> OnHoveredChanged;
    engine::Event<bool> OnAvailableChanged;
    // Raised last by every state change (drop, release, hover, availability).
    engine::Event<WorldDroppable*> OnDroppableStateChanged;
    // Editor-wired; raised after OnDropped / OnReleased.
    engine::SceneEvent<> _onDropped;
    engine::SceneEvent<> _onReleased;

    bool IsEmpty() const { return _isEmpty; }
    WorldDraggable* CurrentDraggable() const { return _currentDraggable.Get(); }
    WorldDraggable* HoveredBy() const { return _hoveredBy.Get(); }
    bool IsAvailable() const { return _isAvailable; }
    bool IsHovered() const { return _hoveredBy.IsAlive(); }

    void SetIsAvailable(bool isAvailable);
    // Empties the target; on an empty target it raises the release events again.
    void Release();

protected:
    // Creation: finds the target's own collider. Overrides call the base first.
    void Awake() override;
    virtual void IsEmptyChanged(bool newEmpty) {}
    virtual void Dropped(WorldDraggable* draggable) {}
    virtual void Released() {}
    virtual void HoveredByChanged(WorldDraggable* draggable, bool isHovered) {}
    virtual void AvailableChanged(bool newAvailable) {}
    void SetHoveredBy(WorldDraggable* draggable) { _hoveredBy = draggable; }

private:
    friend class WorldDraggable;
    // Only from WorldDraggable::DropTo.
    void Drop(WorldDraggable* draggable);
    void SetHovering(WorldDraggable* draggable, bool isHovering);
    void SetIsEmpty(bool newEmpty);

    engine::Ref<engine::Collider> _collider;
    bool _isEmpty = true;
    engine::Ref<WorldDraggable> _currentDraggable;
    engine::Ref<WorldDraggable> _hoveredBy;
    bool _isAvailable = true;
};

}  // namespace Tovik::WorldDragndrop
