/*
 * Turns anchors, pivot, offset and size into rectangles by recursing up the parents: rect() takes
 * the parent's rectangle, up to the root canvas, and ComputeRect() places the child inside it.
 * Rectangles are worked out anew on each call; only the parent and canvas lookups are cached,
 * keyed on the hierarchy epoch. screenRect() then applies the root canvas's scale factor.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine {

void RectTransform::Stretch() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    anchoredPosition = {0, 0};
    sizeDelta = {0, 0};
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    const RectTransform* pr = parentRect();
    const float parentSize = pr ? pr->rect().size()[axis] : 0.0f;
    // Takes off the span the anchors already give: 900 wanted in a 1000-wide parent with anchors 0
    // to 1 stores -100. Local scale is not counted.
    sizeDelta[axis] = size - parentSize * (anchorMax[axis] - anchorMin[axis]);
}

UiRect RectTransform::ComputeRect(const UiRect& parentRect) const {
    const glm::vec2 psize = parentRect.size();
    const glm::vec2 a0 = parentRect.min + anchorMin * psize;
    const glm::vec2 a1 = parentRect.min + anchorMax * psize;
    const glm::vec2 size = (a1 - a0) + sizeDelta;
    const glm::vec2 pivotPos = a0 + (a1 - a0) * pivot + anchoredPosition;
    const glm::vec2 scale{localScale().x, localScale().y};
    const glm::vec2 scaled = size * scale;
    // Scale works about the pivot, which stays put: size 100, scale 2 and pivot 0 at x = 50 give
    // 50 to 250.
    UiRect r{pivotPos - scaled * pivot, pivotPos + scaled * (glm::vec2(1.0f) - pivot)};
    // A negative scale mirrors the rectangle; keep min below max.
    if (r.max.x < r.min.x) std::swap(r.max.x, r.min.x);
    if (r.max.y < r.min.y) std::swap(r.max.y, r.min.y);
    return r;
}

UiRect RectTransform::rect() const {
    // The remembered root canvas, when it sits on this object, is the whole rectangle
    // (asking each level for a Canvas cost every label's frame a walk of casts).
    if (Canvas* c = canvas(); c && c->gameObject() == gameObject()) return {{0, 0}, c->canvasSize()};
    const RectTransform* pr = parentRect();
    return ComputeRect(pr ? pr->rect() : UiRect{});
}

RectTransform* RectTransform::parentRect() const {
    // A null result is cached too, so the epoch, not the pointer, tells whether the lookup is
    // current.
    if (_parentEpoch == GameObject::hierarchyEpoch()) return _parentRect.Get();
    Transform* p = parent();
    RectTransform* found = p ? dynamic_cast<RectTransform*>(p) : nullptr;
    _parentRect = found;
    _parentEpoch = GameObject::hierarchyEpoch();
    return found;
}

Canvas* RectTransform::canvas() const {
    if (_canvasEpoch == GameObject::hierarchyEpoch()) return _canvas.Get();
    Canvas* found = nullptr;
    // Runs to the top without stopping, so the outermost canvas wins over nested ones.
    for (GameObject* g = gameObject(); g; g = g->parentObject())
        if (auto* c = g->GetComponent<Canvas>()) found = c;
    _canvas = found;
    _canvasEpoch = GameObject::hierarchyEpoch();
    return found;
}

UiRect RectTransform::screenRect() const {
    Canvas* c = canvas();
    return rect().Scaled(c ? c->scaleFactor() : 1.0f);
}

}  // namespace engine
