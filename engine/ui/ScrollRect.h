#pragma once
// A vertical scroll view: dragging moves the content up and down inside the
// viewport (put a RectMask on the viewport to clip it), kept within range.
#include "engine/core/Behaviour.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class ScrollRect : public Behaviour, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    Ref<RectTransform> content;
    Ref<RectTransform> viewport;  // none: this object's own rectangle
    bool vertical = true;

    // 1 = top of the content shown, 0 = bottom.
    float verticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float n);
    void Clamp();

    void OnBeginDrag(PointerEventData&) override {}
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData&) override { Clamp(); }

private:
    RectTransform* view() const;
};

}  // namespace engine
