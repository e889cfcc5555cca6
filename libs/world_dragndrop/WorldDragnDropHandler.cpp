/*
 * Turns pointer presses, moves and releases into the start, motion and end of one drag at a time,
 * and keeps the list of free drop targets. A press sets _current, which normally stays set until
 * the end routine's follow-up clears it, so presses made while that routine waits are ignored. The
 * start and the end each run as a routine that awaits the draggable's own hook before doing the
 * real step. Target registry changes and state changes of listened-to targets lead to
 * UpdateDroppableLists, which rebuilds the free list from scratch.
 */
#include "libs/world_dragndrop/WorldDragnDropHandler.h"

#include <algorithm>

#include "engine/camera/Camera.h"
#include "engine/physics/Physics.h"

namespace Tovik::WorldDragndrop {

using engine::Ref;

const std::shared_ptr<const DroppableArray> WorldDragnDropHandler::s_emptyDroppable =
    std::make_shared<const DroppableArray>();

void WorldDragnDropHandler::Start() {
    if (initializeOnStart) Initialize();
}

void WorldDragnDropHandler::OnDestroy() { ClearAll(); }

void WorldDragnDropHandler::Initialize() {
    _draggables.clear();
    _draggables.reserve(32);  // a board's units and the one in the hand: registering allocates nothing
    // The own object is stored as the root here, so later calls keep using it.
    if (!_droppablesParentOverride) _droppablesParentOverride = gameObject();
    UpdateDroppables();
}

void WorldDragnDropHandler::Initialize(const std::vector<std::pair<WorldDraggable*, WorldDroppable*>>& draggables) {
    Initialize();
    for (const auto& [draggable, target] : draggables)
        if (draggable) AddDraggable(draggable, target);
}

void WorldDragnDropHandler::AddDraggable(WorldDraggable* draggable, WorldDroppable* dropTo) {
    if (!draggable) return;
    // The draggable takes its settings by value, so it must have them before DropTo, and later
    // edits of _settings don't reach it. A refused DropTo still leaves it registered.
    draggable->Initialize(_settings);
    _draggables.emplace_back(draggable);
    if (dropTo) draggable->DropTo(dropTo);
}

void WorldDragnDropHandler::RemoveDraggable(WorldDraggable* draggable) {
    if (!draggable) return;
    auto it = std::find_if(_draggables.begin(), _draggables.end(), [&](const auto& r) { return r.Get() == draggable; });
    if (it == _draggables.end()) return;
    // The hook may destroy the draggable, so the second search compares against this reference
    // instead of the raw pointer.
    Ref<WorldDraggable> keep(draggable);
    draggable->BeforeRemoveFromDragndrop();
    // The hook may have changed the list; remove the first entry still naming it.
    it = std::find_if(_draggables.begin(), _draggables.end(), [&](const auto& r) { return r.Get() == keep.Get(); });
    if (it != _draggables.end()) _draggables.erase(it);
}

void WorldDragnDropHandler::UpdateDroppables() {
    // Unsubscribing first keeps a repeated call from listening twice to the same target.
    ClearDroppables();
    engine::GameObject* root = _droppablesParentOverride ? _droppablesParentOverride.Get() : gameObject();
    for (WorldDroppable* d : root->GetComponentsInChildren<WorldDroppable>(false)) {
        _droppables.emplace_back(d);
        d->OnDroppableStateChanged.Add(this, &WorldDragnDropHandler::DroppableStateChanged);
    }
    UpdateDroppableLists();
}

void WorldDragnDropHandler::AddDroppable(WorldDroppable* droppable) {
    if (!droppable) return;
    _droppables.emplace_back(droppable);
    UpdateDroppableLists();
}

void WorldDragnDropHandler::RemoveDroppable(WorldDroppable* droppable) {
    auto it = std::find_if(_droppables.begin(), _droppables.end(), [&](const auto& r) { return r.Get() == droppable; });
    // The null test also covers a search for null that matched the entry of a destroyed target:
    // nothing is erased then.
    if (!droppable || it == _droppables.end()) return;
    _droppables.erase(it);
    UpdateDroppableLists();
}

void WorldDragnDropHandler::ClearAll() {
    const auto draggables = _draggables;  // hooks may edit the registry
    for (const auto& ref : draggables) {
        if (WorldDraggable* d = ref.Get()) d->BeforeRemoveFromDragndrop();
        // The reference is read again because the hook above may already have destroyed the
        // object.
        if (WorldDraggable* d = ref.Get()) engine::Object::Destroy(d->gameObject());
    }
    _draggables.clear();
    ClearDroppables();
    UpdateDroppableLists();
    _current = nullptr;
    _pointerHeld = false;
}

WorldDroppable* WorldDragnDropHandler::GetAvailableDroppable() const {
    // Gives the first free target in registry order, as of the last rebuild.
    return _availableForDrop->empty() ? nullptr : _availableForDrop->front().Get();
}

void WorldDragnDropHandler::OnPointerDown(engine::PointerEventData& eventData) {
    if (_IsDraggingObject()) return;
    WorldDraggable* picked = GetDraggableUnderMouse(eventData.pointerCurrentRaycast.screenPosition);
    if (!picked) return;
    _current = picked;
    _heldPointer = eventData.pointerCurrentRaycast.screenPosition;
    _pointerHeld = true;
    // Listeners hear of the pick before BeforeStartDrag is awaited, so StartDrag has not run for
    // this drag yet.
    OnDragStarted.Invoke(picked);
    onAnyDragStarted.Invoke();
    // Bound to this draggable now; a later _current does not change them.
    if (!_currentStartDragYield.IsDone()) StopRoutine(_currentStartDragYield);
    _startingDrag = _current;
    YieldAndRun([this] { return _startingDrag ? _startingDrag->BeforeStartDrag() : engine::Routine(); },
                _currentStartDragYield,
                [this] {
                    if (WorldDraggable* draggable = _startingDrag.Get()) draggable->StartDrag();
                });
}

void WorldDragnDropHandler::OnDrag(engine::PointerEventData& eventData) {
    if (!_IsDraggingObject()) return;
    _heldPointer = eventData.pointerCurrentRaycast.screenPosition;
    FollowHeldPointer();
}

void WorldDragnDropHandler::Update() {
    if (_pointerHeld && _IsDraggingObject()) FollowHeldPointer();
}

void WorldDragnDropHandler::FollowHeldPointer() {
    glm::vec3 point;
    // When the ray misses the surface, the piece stays where it was.
    if (GetWorldPosOnDragSurface(_heldPointer, point)) _current->UpdatePosition(point);
}

void WorldDragnDropHandler::OnPointerUp(engine::PointerEventData&) {
    if (!_IsDraggingObject()) return;
    // Cleared at once so that Update stops moving the piece while the end routine waits, although
    // _current is still set.
    _pointerHeld = false;
    YieldAndRun(
        [this] {
            WorldDraggable* current = _current.Get();
            return current ? current->BeforeEndDrag(current->HoveringOver()) : engine::Routine();
        },
        _currentEndDragYield,
        [this] {
            WorldDraggable* current = _current.Get();
            if (!current) {  // destroyed while its end routine waited: the drag just ends
                // On this path neither end event is raised.
                _current = nullptr;
                return;
            }
            Ref<WorldDraggable> keep(current);
            WorldDroppable* target = nullptr;
            // The result is ignored: the end events go out whether or not the drop was accepted.
            // EndDrag fills in the target, and both objects are passed on through references in
            // case a listener or hook destroys one.
            current->EndDrag(target);
            Ref<WorldDroppable> targetRef(target);
            OnDragEnded.Invoke(keep.Get(), targetRef.Get());
            onAnyDragEnded.Invoke();
            _current = nullptr;
        });
}

WorldDraggable* WorldDragnDropHandler::GetDraggableUnderMouse(glm::vec2 screen) {
    engine::Collider* hit = GetColliderUnderMouse(screen);
    if (!hit) return nullptr;
    // Only the hit collider's own object counts, not its parents or children.
    auto* draggable = hit->gameObject()->GetComponent<WorldDraggable>();
    // A hit collider without a usable draggable ends the pick; nothing behind it is tried.
    return draggable && draggable->CanBeDragged ? draggable : nullptr;
}

engine::Collider* WorldDragnDropHandler::GetColliderUnderMouse(glm::vec2 screen) {
    engine::RaycastHit hit;
    return RaycastWithMask(screen.x, screen.y, _settings.DragndropObjectsMask, hit) ? hit.collider : nullptr;
}

bool WorldDragnDropHandler::GetWorldPosOnDragSurface(glm::vec2 screen, glm::vec3& position) {
    engine::RaycastHit hit;
    if (RaycastWithMask(screen.x, screen.y, _settings.DragSurfaceMask, hit)) {
        position = hit.point;
        return true;
    }
    // A miss also writes the position, so callers must check the result before using it.
    position = glm::vec3(0.0f);
    return false;
}

bool WorldDragnDropHandler::RaycastWithMask(float x, float y, uint32_t mask, engine::RaycastHit& hit) {
    const engine::Camera* camera = engine::Camera::main();
    // Without a main camera the ray counts as a miss: nothing is picked and nothing moves.
    if (!camera) return false;
    const engine::Ray ray = camera->ScreenPointToRay({x, y});
    // Trigger volumes always count for the pointer, whatever the settings say.
    return engine::Physics::Raycast(ray, hit, kMaxRayDistance, mask, engine::QueryTriggerInteraction::Collide);
}

void WorldDragnDropHandler::ClearDroppables() {
    for (const auto& ref : _droppables)
        if (WorldDroppable* d = ref.Get())
            d->OnDroppableStateChanged.Remove(this, &WorldDragnDropHandler::DroppableStateChanged);
    // The free list still shows the old targets here, so callers must rebuild it afterwards.
    _droppables.clear();
}

void WorldDragnDropHandler::DroppableStateChanged(WorldDroppable*) { UpdateDroppableLists(); }

void WorldDragnDropHandler::UpdateDroppableLists() {
    if (_droppables.empty()) {
        _availableForDrop = s_emptyDroppable;
        return;
    }
    // The list is refilled in place unless a caller still holds the previous one.
    _availableForDrop = s_emptyDroppable;
    // Pointing _availableForDrop at the empty list gave up its share, so a count of 1 means no
    // caller holds the store and it can be refilled. One outside snapshot makes it 2, and a new
    // array leaves that snapshot untouched.
    if (!_availableStore || _availableStore.use_count() != 1) _availableStore = std::make_shared<DroppableArray>();
    _availableStore->clear();
    for (const auto& ref : _droppables) {
        WorldDroppable* d = ref.Get();
        if (d && d->IsAvailable() && d->IsEmpty()) _availableStore->push_back(ref);
    }
    // With targets registered but none free, this is an empty store and not s_emptyDroppable, so
    // test for emptiness, not for the pointer.
    _availableForDrop = _availableStore;
}

void WorldDragnDropHandler::YieldAndRun(RoutineHook hook, engine::RoutineHandle& slot, std::function<void()> followUp) {
    // A stopped routine never reaches its follow-up. A second release during the end wait
    // therefore restarts the wait, and EndDrag doesn't run twice.
    if (!slot.IsDone()) StopRoutine(slot);
    slot = StartRoutine(YieldAndRunRoutine(std::move(hook), std::move(followUp)));
}

// Both functions are taken by value so that they live in the coroutine's frame; references could
// dangle once it suspends.
engine::Routine WorldDragnDropHandler::YieldAndRunRoutine(RoutineHook hook, std::function<void()> followUp) {
    co_await hook();
    if (followUp) followUp();
}

}  // namespace Tovik::WorldDragndrop
