#pragma once
// Pointer events routed by the UI event system to the topmost target under
// the pointer. A component receives them by implementing these interfaces.
#include <glm/vec2.hpp>

#include "engine/core/Object.h"

namespace engine {

class GameObject;

struct RaycastResult {
    Ref<GameObject> gameObject;
    glm::vec2 screenPosition{0.0f};  // pixels, origin bottom-left
};

struct PointerEventData {
    int pointerId = -1;        // -1 mouse, else the finger id
    glm::vec2 position{0.0f};  // current position, pixels
    glm::vec2 pressPosition{0.0f};
    glm::vec2 delta{0.0f};
    bool dragging = false;
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    Ref<GameObject> pointerPress;  // object that received the press
};

struct IPointerDownHandler {
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& e) = 0;
};
struct IPointerUpHandler {
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& e) = 0;
};
struct IPointerClickHandler {
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& e) = 0;
};
struct IBeginDragHandler {
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& e) = 0;
};
struct IDragHandler {
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& e) = 0;
};
struct IEndDragHandler {
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& e) = 0;
};

}  // namespace engine
