/*
 * Turns the frame's touch or mouse state into handler calls on UI objects. Process reads the input
 * and runs up to three stages in a fixed order: press, move, release. They share _data, which
 * describes the current press, and _dragTarget, while _pressed tells whether a press is open. Each
 * stage raycasts again, and handlers are then looked up from the hit object, or the remembered
 * one, towards the root.
 */
#include "engine/ui/EventSystem.h"

#include <glm/geometric.hpp>

#include "engine/core/World.h"
#include "engine/ui/Graphic.h"

namespace engine {

namespace ui_detail {
// A Behaviour must be enabled as well as active; other components only need an active object.
bool ReceivesEvents(Component* c) {
    if (auto* b = dynamic_cast<Behaviour*>(c)) return b->isActiveAndEnabled();
    return c->gameObject()->activeInHierarchy();
}
}  // namespace ui_detail

EventSystem::EventSystem(World& world) : _world(world) {
    // The step captures this, so the EventSystem must stay at its address for as long as the step
    // can run.
    world.AddFrameStep(FramePhase::Input, 100, [this] { Process(); });
}

EventSystem& EventSystem::Get() { return World::Current().Service<EventSystem>(); }

std::vector<RaycastResult> EventSystem::RaycastAll(glm::vec2 p) {
    std::vector<RaycastResult> hits;
    _world.Service<UiRegistry>().Walk([&](const UiVisit& v) {
        if (!v.graphic->raycastTarget || !v.screenRect.Contains(p)) return;
        if (v.clipped && !v.clip.Contains(p)) return;
        hits.push_back({Ref<GameObject>(v.graphic->gameObject()), p});
    });
    // The walk follows draw order, so reversing puts the topmost hit first.
    std::reverse(hits.begin(), hits.end());
    return hits;
}

RaycastResult EventSystem::Raycast(glm::vec2 p) {
    RaycastResult best{nullptr, p};
    _world.Service<UiRegistry>().Walk([&](const UiVisit& v) {
        if (!v.graphic->raycastTarget || !v.screenRect.Contains(p)) return;
        if (v.clipped && !v.clip.Contains(p)) return;
        best.gameObject = v.graphic->gameObject();  // later in draw order = on top
    });
    return best;
}

bool EventSystem::IsPointerOverGameObject() { return Raycast(_world.input().mousePosition).gameObject.IsAlive(); }

void EventSystem::Process() {
    InputState& in = _world.input();
    bool down = false, up = false, held = false;
    glm::vec2 pos = in.mousePosition;
    int id = -1;
    // Any touch hides the mouse for the frame, and touches after the first are ignored.
    if (!in.touches.empty()) {
        const Touch& t = in.touches.front();
        pos = t.position;
        id = t.fingerId;
        down = t.phase == TouchPhase::Began;
        up = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
        held = !up;
    } else {
        down = in.mouseDown;
        up = in.mouseUp;
        held = in.mouseHeld;
    }
    // The stages run in sequence within one call, so a press and release reported in the same
    // frame still make a click. A second down during an open press is ignored.
    if (down && !_pressed) PointerPressed(pos, id);
    if (_pressed) PointerMoved(pos);
    // Nothing held also ends the press, so it cannot stay open when no release was reported.
    if (_pressed && (up || !held)) PointerReleased(pos);
}

void EventSystem::PointerPressed(glm::vec2 pos, int id) {
    // Starts from fresh data so that no drag flag or target survives from the previous press.
    _data = PointerEventData{};
    _data.pointerId = id;
    _data.position = _data.pressPosition = pos;
    _data.pointerCurrentRaycast = Raycast(pos);
    _data.pointerCurrentRaycast.screenPosition = pos;
    _data.pointerPressRaycast = _data.pointerCurrentRaycast;
    _pressed = true;
    _eligibleForClick = true;
    GameObject* hit = _data.pointerCurrentRaycast.gameObject.Get();

    // A press elsewhere moves the selection (and ends text editing).
    if (_selected && _selected.Get() != hit) _selected = nullptr;

    // An object with only a click handler still becomes pointerPress, which the release needs for
    // a click.
    GameObject* pressed = Execute<IPointerDownHandler>(hit, [&](IPointerDownHandler& h) { h.OnPointerDown(_data); });
    if (!pressed) pressed = FindHandler<IPointerClickHandler>(hit);
    _data.pointerPress = pressed;
    // The drag target is looked up separately and may be an ancestor of the pressed object, as
    // with a button inside a draggable panel.
    _dragTarget = FindHandler<IDragHandler>(hit);
}

void EventSystem::PointerMoved(glm::vec2 pos) {
    _data.delta = pos - _data.position;
    _data.position = pos;
    _data.pointerCurrentRaycast = Raycast(pos);
    _data.pointerCurrentRaycast.screenPosition = pos;
    if (!_dragTarget) return;
    // The distance is measured from the press point, not the last frame: with a threshold of 10,
    // moving from (100, 100) to (106, 108) is exactly 10 and starts the drag.
    if (!_data.dragging && glm::length(pos - _data.pressPosition) >= dragThreshold) {
        _data.dragging = true;
        Execute<IBeginDragHandler>(_dragTarget.Get(), [&](IBeginDragHandler& h) { h.OnBeginDrag(_data); });
        // Dragging something else than what was pressed releases the press.
        if (_data.pointerPress && _data.pointerPress != _dragTarget) {
            Execute<IPointerUpHandler>(_data.pointerPress.Get(), [&](IPointerUpHandler& h) { h.OnPointerUp(_data); });
            _eligibleForClick = false;
            // Clearing the press keeps PointerReleased from sending a second pointer-up.
            _data.pointerPress = nullptr;
        }
    }
    // A still pointer sends no drag event. The target is tested again because the begin or up
    // handlers may have destroyed it.
    if (_data.dragging && _data.delta != glm::vec2(0.0f) && _dragTarget)
        Execute<IDragHandler>(_dragTarget.Get(), [&](IDragHandler& h) { h.OnDrag(_data); });
}

void EventSystem::PointerReleased(glm::vec2 pos) {
    _data.position = pos;
    _data.pointerCurrentRaycast = Raycast(pos);
    _data.pointerCurrentRaycast.screenPosition = pos;
    GameObject* hit = _data.pointerCurrentRaycast.gameObject.Get();
    // Order here is up, click, end drag. The reference is read again after the up handler, which
    // may destroy the object.
    if (GameObject* pressed = _data.pointerPress.Get()) {
        Execute<IPointerUpHandler>(pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(_data); });
        // A click needs the release over the same object that took the press.
        if (_eligibleForClick && _data.pointerPress &&
            FindHandler<IPointerClickHandler>(hit) == _data.pointerPress.Get())
            Execute<IPointerClickHandler>(_data.pointerPress.Get(),
                                          [&](IPointerClickHandler& h) { h.OnPointerClick(_data); });
    }
    if (_data.dragging && _dragTarget)
        Execute<IEndDragHandler>(_dragTarget.Get(), [&](IEndDragHandler& h) { h.OnEndDrag(_data); });
    // State is cleared only after the handlers, so during them dragging and pointerPress still
    // describe the press.
    _data.dragging = false;
    _data.pointerPress = nullptr;
    _dragTarget = nullptr;
    _pressed = false;
}

}  // namespace engine
