#pragma once
// Eases the slider on its object from its current value to a target value
// (kept inside the slider's range) and reports each eased value.
#include <algorithm>

#include "engine/core/Event.h"
#include "engine/ui/Slider.h"
#include "libs/easing_utils/EasingExecutable.h"

namespace Tovik::EasingUtils {

class SliderFiller : public EasingExecutable {
public:
    float targetValue = 1.0f;
    engine::Event<float> OnUpdate;

    void SetTargetValue(float v) { targetValue = Clamp(v); }
    void SetStartValue(float v) {
        _startValue = Clamp(v);
        if (auto* s = slider()) s->SetValue(_startValue);
    }

protected:
    void Execute(bool straight) override {
        if (auto* s = slider()) _startValue = s->value();
        EasingExecutable::Execute(straight);
    }
    void EasingUpdate(float a) override {
        if (auto* s = slider()) s->SetValue(Clamp(_startValue + (targetValue - _startValue) * a));
        OnUpdate.Invoke(a);
    }

private:
    engine::Slider* slider() const { return GetComponent<engine::Slider>(); }
    float Clamp(float v) const {
        const engine::Slider* s = slider();
        if (!s) return v;
        return std::clamp(v, std::min(s->minValue, s->maxValue), std::max(s->minValue, s->maxValue));
    }
    float _startValue = 0.0f;
};

}  // namespace Tovik::EasingUtils
