#pragma once
// Drives a slider from the EaseFloat on its object: the number, kept within
// [minSliderValue, maxSliderValue], becomes the slider's value 0..1 over it.
#include <algorithm>

#include "engine/core/Behaviour.h"
#include "engine/ui/Slider.h"
#include "libs/easing_utils/EaseFloat.h"

namespace Tovik::EasingUtils {

class FloatToSlider : public engine::Behaviour {
public:
    engine::Ref<engine::Slider> slider;  // none: the slider on this object
    float minSliderValue = 0.0f;
    float maxSliderValue = 1.0f;

    void FloatChanged(float value) {
        engine::Slider* s = slider ? slider.Get() : GetComponent<engine::Slider>();
        if (!s || maxSliderValue == minSliderValue) return;
        const float lo = std::min(minSliderValue, maxSliderValue), hi = std::max(minSliderValue, maxSliderValue);
        s->SetValue((std::clamp(value, lo, hi) - minSliderValue) / (maxSliderValue - minSliderValue));
    }

protected:
    void Awake() override {
        if (auto* ease = GetComponent<EaseFloat>()) {
            _source = ease;
            ease->OnValueChanged.Add(this, &FloatToSlider::FloatChanged);
        }
    }
    void OnDestroy() override {
        if (_source) _source->OnValueChanged.Remove(this, &FloatToSlider::FloatChanged);
    }

private:
    engine::Ref<EaseFloat> _source;
};

}  // namespace Tovik::EasingUtils
