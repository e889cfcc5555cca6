#pragma once
// Eases a number between two values and announces it: the scene event
// first, then the code event. Receivers (FloatTo...) listen to it.
#include <algorithm>

#include "engine/core/Event.h"
#include "libs/easing_utils/EasingExecutable.h"

namespace Tovik::EasingUtils {

class EaseFloat : public EasingExecutable {
public:
    float startValue = 0;
    float endValue = 1;
    engine::SceneEvent<float> onValueChanged;
    engine::Event<float> OnValueChanged;

    float CurrentValue() const { return _currentValue; }
    void SetStartValue(float v) {
        startValue = v;
        ClampAndRaise();
    }
    void SetEndValue(float v) {
        endValue = v;
        ClampAndRaise();
    }

protected:
    void EasingUpdate(float a) override {
        _currentValue = startValue + (endValue - startValue) * a;
        Raise();
    }

private:
    void ClampAndRaise() {
        _currentValue = std::clamp(_currentValue, std::min(startValue, endValue), std::max(startValue, endValue));
        Raise();
    }
    void Raise() {
        onValueChanged.Invoke(_currentValue);
        OnValueChanged.Invoke(_currentValue);
    }
    float _currentValue = 0;
};

}  // namespace Tovik::EasingUtils
