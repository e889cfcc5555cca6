#pragma once
// Owns the drag: turns the pointer events of its scene object (a full-screen
// input surface) into picks, moves, hovers and drops of WorldDraggables, and
// keeps the registry of draggables and drop targets with the live list of
// targets that can take a drop. One per game; it destroys the registered
// draggables when it is destroyed itself.
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/physics/RaycastHit.h"
#include "engine/ui/PointerEvents.h"
#include "libs/world_dragndrop/DragnDropSettings.h"
#include "libs/world_dragndrop/WorldDraggable.h"
#include "libs/world_dragndrop/WorldDroppable.h"

namespace Tovik::WorldDragndrop {

using DroppableArray = std::vector<engine::Ref<WorldDroppable>>;

class WorldDragnDropHandler : public engine::Behaviour,
                              public engine::IPointerDownHandler,
                              public engine::IDragHandler,
                              public engine::IPointerUpHandler {
public:
    // Pointer rays reach this far (world units).
    static constexpr float kMaxRayDistance = 200.0f;
    // The value of AvailableForDrop while no target can take a drop.
    static const std::shared_ptr<const DroppableArray> s_emptyDroppable;

    engine::Event<WorldDraggable*> OnDragStarted;
    // The target hovered over at release (none if nothing), accepted or not.
    engine::Event<WorldDraggable*, WorldDroppable*> OnDragEnded;
    // Editor-set.
    bool initializeOnStart = true;
    engine::Ref<engine::GameObject> _droppablesParentOverride;  // root of the drop targets; none = own object
    DragnDropSettings _settings;
    // Editor-wired; raised right after OnDragStarted / OnDragEnded.
    engine::SceneEvent<> onAnyDragStarted;
    engine::SceneEvent<> onAnyDragEnded;

    const std::vector<engine::Ref<WorldDraggable>>& Draggables() const { return _draggables; }
    const std::vector<engine::Ref<WorldDroppable>>& Droppable() const { return _droppables; }
    // A snapshot: later changes make a new array, never change this one.
    std::shared_ptr<const DroppableArray> AvailableForDrop() const { return _availableForDrop; }
    bool HasAvailableForDrop() const { return !_availableForDrop->empty(); }

    // Rebuilds the registry (registered draggables are dropped from it untold).
    void Initialize();
    // The same, then registers each pair's draggable and drops it into its target.
    void Initialize(const std::vector<std::pair<WorldDraggable*, WorldDroppable*>>& draggables);
    void AddDraggable(WorldDraggable* draggable, WorldDroppable* dropTo = nullptr);
    void RemoveDraggable(WorldDraggable* draggable);
    // Collects the active targets under the droppables root and listens to them.
    void UpdateDroppables();
    // Lists a target without listening to its state changes.
    void AddDroppable(WorldDroppable* droppable);
    void RemoveDroppable(WorldDroppable* droppable);
    // Removes and destroys every registered draggable and forgets the targets.
    void ClearAll();
    WorldDroppable* GetAvailableDroppable() const;
    // Settings back to their defaults (both masks all layers, triggers included).
    void Reset() { _settings = DragnDropSettings(); }

    // Pointer events of the UI event system; each reads only the pointer's
    // screen position from the event's current raycast.
    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;

protected:
    // First frame: Initialize() when initializeOnStart is set.
    void Start() override;
    // Each frame while the pointer holds a piece: the piece goes to the drag
    // surface under the pointer again, so it stays under a still pointer
    // while the camera moves.
    void Update() override;
    void OnDestroy() override;

private:
    using RoutineHook = std::function<engine::Routine()>;
    bool _IsDraggingObject() const { return _current.IsAlive(); }
    WorldDraggable* GetDraggableUnderMouse(glm::vec2 screen);
    engine::Collider* GetColliderUnderMouse(glm::vec2 screen);
    bool GetWorldPosOnDragSurface(glm::vec2 screen, glm::vec3& position);
    void FollowHeldPointer();
    bool RaycastWithMask(float x, float y, uint32_t mask, engine::RaycastHit& hit);
    void ClearDroppables();
    void DroppableStateChanged(WorldDroppable* droppable);
    void UpdateDroppableLists();
    void YieldAndRun(RoutineHook hook, engine::RoutineHandle& slot, std::function<void()> followUp);
    engine::Routine YieldAndRunRoutine(RoutineHook hook, std::function<void()> followUp);

    std::vector<engine::Ref<WorldDraggable>> _draggables;
    std::vector<engine::Ref<WorldDroppable>> _droppables;
    engine::Ref<WorldDraggable> _current;
    engine::RoutineHandle _currentStartDragYield;
    // The draggable the pending start-drag routine is bound to: a later
    // _current does not change it, and only one such routine runs at a time.
    // Held here so that the hooks capture only `this` (no allocation).
    engine::Ref<WorldDraggable> _startingDrag;
    engine::RoutineHandle _currentEndDragYield;
    // The pointer's screen point from its press to its release (not while the end routine waits).
    glm::vec2 _heldPointer{0.0f};
    bool _pointerHeld = false;
    std::shared_ptr<const DroppableArray> _availableForDrop = s_emptyDroppable;
    std::shared_ptr<DroppableArray> _availableStore;  // what _availableForDrop shows, refilled in place
};

}  // namespace Tovik::WorldDragndrop
