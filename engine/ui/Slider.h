#pragma once
// A horizontal value slider (left = minValue, right = maxValue). Pressing or
// dragging sets the value from the pointer; the fill and handle rectangles
// follow the normalised value. onValueChanged fires on every change.
#include "engine/core/Event.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Slider : public Selectable, public IDragHandler {
public:
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
    SceneEvent<float> onValueChanged;

    float value() const { return _value; }
    void SetValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    float normalizedValue() const;
    void SetNormalizedValue(float n);

    void OnPointerDown(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;

protected:
    void OnEnable() override;

private:
    void Set(float v, bool notify);
    void SetFromPointer(glm::vec2 screen);
    void UpdateVisuals();
    float _value = 0.0f;
};

}  // namespace engine
