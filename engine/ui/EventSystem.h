#pragma once
// Routes the primary pointer (first touch, else the mouse) to the UI each
// frame in the input phase: press, drag (begin / drag / end), release and
// click go to the topmost raycast target under the pointer, or to the
// nearest object above it that handles the event. Keeps the current
// selection (the focused input field). One per world: EventSystem::Get().
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/InlineList.h"
#include "engine/core/World.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UiRegistry.h"

namespace engine {

class World;
class Graphic;

class EventSystem {
public:
    explicit EventSystem(World& world);
    static EventSystem& Get();

    // Pixels the pointer must travel before a press becomes a drag.
    float dragThreshold = 10.0f;

    // Topmost raycast target at a screen point (origin bottom-left), or none.
    RaycastResult Raycast(glm::vec2 screenPoint);
    // Every raycast target at the point, topmost first.
    std::vector<RaycastResult> RaycastAll(glm::vec2 screenPoint);
    bool IsPointerOverGameObject();

    GameObject* currentSelectedGameObject() const { return _selected.Get(); }
    void SetSelectedGameObject(GameObject* go) { _selected = go; }
    // Object currently pressed by the pointer, if any.
    GameObject* pressedObject() const { return _pressed ? _data.pointerPress.Get() : nullptr; }

    // Reads the world's input and dispatches this frame's pointer events.
    void Process();

    // Finds the object at or above `go` with an enabled component of
    // interface H, calls fn on each such component there; returns the object.
    template <class H, class F> static GameObject* Execute(GameObject* go, F&& fn);
    template <class H> static GameObject* FindHandler(GameObject* go);

private:
    void PointerPressed(glm::vec2 pos, int id);
    void PointerMoved(glm::vec2 pos);
    void PointerReleased(glm::vec2 pos);
    World& _world;
    PointerEventData _data;
    Ref<GameObject> _dragTarget;
    bool _pressed = false;
    bool _eligibleForClick = false;
    Ref<GameObject> _selected;
};

namespace ui_detail {
bool ReceivesEvents(Component* c);
}

template <class H> GameObject* EventSystem::FindHandler(GameObject* go) {
    for (GameObject* g = go; g; g = g->parentObject())
        for (const auto& c : g->components())
            if (dynamic_cast<H*>(c.get()) && ui_detail::ReceivesEvents(c.get())) return g;
    return nullptr;
}

template <class H, class F> GameObject* EventSystem::Execute(GameObject* go, F&& fn) {
    GameObject* target = FindHandler<H>(go);
    if (!target) return nullptr;
    Ref<GameObject> keep(target);
    // Handlers may add or remove components; walk a snapshot of live refs.
    InlineList<Ref<Component>, 8> handlers;
    for (const auto& c : target->components())
        if (dynamic_cast<H*>(c.get()) && ui_detail::ReceivesEvents(c.get())) handlers.emplace_back(c.get());
    for (size_t i = 0; i < handlers.size(); ++i) {
        auto& h = handlers[i];
        if (!h) continue;
        Component* c = h.Get();
        World::Guard(c, "pointer event", [&] { fn(*dynamic_cast<H*>(c)); });
    }
    return keep.Get();
}

}  // namespace engine
