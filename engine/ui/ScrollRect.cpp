/*
 * Scrolling changes only the content's anchoredPosition.y. OnDrag() turns the pointer's pixels
 * into canvas units, moves the content and lets Clamp() shift it back by any overshoot. The
 * normalised position is not stored but derived from the content and view rectangles.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine {

RectTransform* ScrollRect::view() const {
    return viewport ? viewport.Get() : gameObject()->transformAs<RectTransform>();
}

void ScrollRect::OnDrag(PointerEventData& e) {
    if (!vertical || !content || !isActiveAndEnabled()) return;
    Canvas* c = content->canvas();
    const float scale = c ? c->scaleFactor() : 1.0f;
    content->anchoredPosition.y += e.delta.y / scale;
    Clamp();
}

void ScrollRect::Clamp() {
    RectTransform* v = view();
    if (!content || !v) return;
    const UiRect cr = content->rect(), vr = v->rect();
    float shift = 0;
    // Content no taller than the view is pinned to the view's top; taller content may leave no gap
    // at either end.
    if (cr.height() <= vr.height()) shift = vr.max.y - cr.max.y;
    else if (cr.max.y < vr.max.y) shift = vr.max.y - cr.max.y;
    else if (cr.min.y > vr.min.y) shift = vr.min.y - cr.min.y;
    content->anchoredPosition.y += shift;
}

float ScrollRect::verticalNormalizedPosition() const {
    RectTransform* v = view();
    if (!content || !v) return 1.0f;
    const UiRect cr = content->rect(), vr = v->rect();
    const float range = cr.height() - vr.height();
    if (range <= 0) return 1.0f;
    // Content 1000 tall in a view 400 tall has a range of 600; with its bottom 150 below the
    // view's, the result is 0.25.
    return std::clamp((vr.min.y - cr.min.y) / range, 0.0f, 1.0f);
}

void ScrollRect::SetVerticalNormalizedPosition(float n) {
    RectTransform* v = view();
    if (!content || !v) return;
    const UiRect cr = content->rect(), vr = v->rect();
    const float range = cr.height() - vr.height();
    if (range <= 0) {
        Clamp();
        return;
    }
    const float wantedMin = vr.min.y - std::clamp(n, 0.0f, 1.0f) * range;
    content->anchoredPosition.y += wantedMin - cr.min.y;
}

}  // namespace engine
