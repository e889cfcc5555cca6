/*
 * The setters and the pointer all go through Set(), which limits the value, moves the visuals and
 * then notifies. The pointer's place across the screen rectangle becomes a fraction, and the fill
 * and handle take that fraction as anchors, so they follow a resize without further work.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"

namespace engine {

float Slider::normalizedValue() const {
    if (maxValue == minValue) return 0.0f;
    return std::clamp((_value - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float n) { SetValue(minValue + (maxValue - minValue) * std::clamp(n, 0.0f, 1.0f)); }

void Slider::Set(float v, bool notify) {
    // The range may run backwards (minValue above maxValue), but std::clamp needs its bounds in
    // order.
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    if (wholeNumbers) v = std::round(v);
    // An unchanged value notifies nobody, yet the visuals are refreshed because the range may have
    // changed.
    if (v == _value) {
        UpdateVisuals();
        return;
    }
    _value = v;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(_value);
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    const float n = normalizedValue();
    if (fillRect) {
        fillRect->anchorMin = {0, 0};
        fillRect->anchorMax = {n, 1};
    }
    if (handleRect) {
        handleRect->anchorMin = {n, 0};
        handleRect->anchorMax = {n, 1};
    }
}

void Slider::SetFromPointer(glm::vec2 screen) {
    auto* rt = gameObject()->transformAs<RectTransform>();
    if (!rt) return;
    const UiRect r = rt->screenRect();
    if (r.width() <= 0) return;
    // A press 150 pixels into a slider 600 wide gives 0.25, which is 2.5 in a range of 0 to 10.
    SetNormalizedValue((screen.x - r.min.x) / r.width());
}

void Slider::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (IsInteractable()) SetFromPointer(e.position);
}

void Slider::OnDrag(PointerEventData& e) {
    if (IsInteractable()) SetFromPointer(e.position);
}

}  // namespace engine
