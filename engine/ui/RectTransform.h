#pragma once
// The placement of a UI object inside its parent's rectangle: anchors (as
// fractions of the parent), a pivot, an offset of the pivot from the anchors
// and a size added to the anchors' span. The root of a UI tree carries a
// Canvas, whose rectangle is the whole canvas.
#include <glm/vec2.hpp>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/ui/UiRect.h"

namespace engine {

class Canvas;

class RectTransform : public Transform {
public:
    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 anchoredPosition{0.0f};
    glm::vec2 sizeDelta{100.0f};

    // Anchors both corners to one point of the parent (anchorMin = anchorMax).
    void SetAnchor(glm::vec2 anchor) { anchorMin = anchorMax = anchor; }
    // Stretches over the parent's whole rectangle with no offsets.
    void Stretch();
    // Size wanted for this rectangle; changes sizeDelta along the given axes.
    void SetSizeWithCurrentAnchors(int axis, float size);

    // Rectangle inside a given parent rectangle (canvas units): the layout rule.
    UiRect ComputeRect(const UiRect& parentRect) const;
    // Rectangle in canvas units (origin bottom-left of the canvas).
    UiRect rect() const;
    // Rectangle in screen pixels (origin bottom-left of the window).
    UiRect screenRect() const;
    // The root canvas above (or on) this object, if any (cached until the
    // hierarchy changes: every label asks for it every frame).
    Canvas* canvas() const;
    // The parent, when it is a RectTransform (cached like the canvas).
    RectTransform* parentRect() const;
    // Width and height of the rectangle, canvas units.
    glm::vec2 size() const { return rect().size(); }

private:
    mutable Ref<Canvas> _canvas;
    mutable uint64_t _canvasEpoch = 0;
    mutable Ref<RectTransform> _parentRect;
    mutable uint64_t _parentEpoch = 0;
};

}  // namespace engine
