#pragma once
// Fills an image by a number remapped from [zeroValue, oneValue] to [0, 1],
// while Active. oneValue must differ from zeroValue; if they are equal the
// image is left as it is and the log says why.
#include <algorithm>

#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"

namespace Tovik::EasingUtils {

class FloatToImageFill : public engine::Behaviour {
public:
    engine::Ref<engine::Image> image;  // none: the image on this object
    float zeroValue = 0.0f;
    float oneValue = 1.0f;

    bool Active() const { return _active; }
    void SetActive(bool value) { _active = value; }
    float FillUnclamped() const { return _fillUnclamped; }

    void FloatChanged(float value) {
        if (_active) UpdateIgnoringActive(value);
    }
    void UpdateIgnoringActive(float value) {
        if (oneValue == zeroValue) {
            engine::LogError("FloatToImageFill on {}: oneValue equals zeroValue ({})", gameObject()->name(), oneValue);
            return;
        }
        _fillUnclamped = (std::clamp(value, 0.0f, 1.0f) - zeroValue) / (oneValue - zeroValue);
        engine::Image* target = image ? image.Get() : GetComponent<engine::Image>();
        if (target) target->SetFillAmount(_fillUnclamped);
    }

private:
    bool _active = true;
    float _fillUnclamped = 0.0f;
};

}  // namespace Tovik::EasingUtils
