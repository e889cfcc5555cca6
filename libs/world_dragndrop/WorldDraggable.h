#pragma once
// An object in the world that the handler can pick up, slide over the drag
// surface, hover over drop targets and drop. It remembers the target it was
// last dropped into as its home and goes back there when a drop is refused.
// Game draggables derive from it and change it only through the virtual hooks.
#include <glm/glm.hpp>
#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/physics/Collider.h"
#include "libs/world_dragndrop/DragnDropSettings.h"

namespace Tovik::WorldDragndrop {

class WorldDroppable;
class WorldDragnDropHandler;

class WorldDraggable : public engine::Behaviour {
public:
    // Room for the hover query's usual handful, taken when the draggable is made.
    WorldDraggable() {
        _overlapScratch.reserve(8);
        _candidateScratch.reserve(8);
    }
    engine::Event<> OnDragStarted;
    engine::Event<bool, WorldDroppable*> OnDragEnded;  // accepted, target (may be none)
    // Editor-wired; raised right after the two events.
    engine::SceneEvent<> _onDragStart;
    engine::SceneEvent<> _onDragEnd;

    // False makes the handler ignore presses on this object.
    bool CanBeDragged = true;

    WorldDroppable* LastDroppable() const { return _lastDroppable.Get(); }
    bool IsHeld() const { return _isHeld; }
    WorldDroppable* HoveringOver() const { return _hoveringOver.Get(); }
    bool IsHovering() const { return _hoveringOver.IsAlive(); }

    // Drops into the target if ShouldAcceptDrop allows it: leaves the old
    // home, moves to the target's position and makes it the new home.
    bool DropTo(WorldDroppable* droppable);
    // Releases the home (if it still exists) and forgets it.
    void DetachFromDroppable();

    // Waited for by the handler before StartDrag / EndDrag; the base ends at once.
    virtual engine::Routine BeforeStartDrag();
    virtual engine::Routine BeforeEndDrag(WorldDroppable* droppable);

protected:
    // Each frame (Update) while held: follows the target under the object.
    void Update() override;
    virtual void Initialized() {}
    virtual void DragStarted() {}
    virtual void DragEnded(WorldDroppable* droppable) {}
    virtual void DroppedTo(WorldDroppable* droppable) {}
    virtual void HoveringChanged(WorldDroppable* droppable, bool isHovering) {}
    virtual void RemovedFromDragndrop() {}
    // The base sets the object's world position.
    virtual void UpdatePosition(glm::vec3 worldPosition);
    // The base accepts a live target that is empty and available.
    virtual bool ShouldAcceptDrop(WorldDroppable* droppable);

    void UpdateHovering();
    void SetLastDroppable(WorldDroppable* d) { _lastDroppable = d; }
    void SetIsHeld(bool held) { _isHeld = held; }
    void SetHoveringOver(WorldDroppable* d) { _hoveringOver = d; }

    engine::Ref<engine::Collider> _collider;
    DragnDropSettings _settings;
    glm::vec3 _lastPosition{0.0f};

private:
    friend class WorldDragnDropHandler;
    // Called by the handler.
    void Initialize(DragnDropSettings settings);
    void StartDrag();
    bool EndDrag(WorldDroppable*& droppable);
    void BeforeRemoveFromDragndrop();
    void PositionChanged(glm::vec3 newPosition) { UpdatePosition(newPosition); }

    WorldDroppable* GetDroppable(bool ignoreLastDroppable);
    void ClearCurrentHovering();

    engine::Ref<WorldDroppable> _lastDroppable;
    bool _isHeld = false;
    engine::Ref<WorldDroppable> _hoveringOver;
    // Only used within GetDroppable (no allocation per frame once grown).
    std::vector<engine::Collider*> _overlapScratch;
    std::vector<std::pair<float, engine::Collider*>> _candidateScratch;
};

}  // namespace Tovik::WorldDragndrop
