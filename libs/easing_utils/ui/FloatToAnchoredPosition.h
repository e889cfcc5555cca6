#pragma once
// Places an interface element between two anchored positions by a number
// (unclamped, so eases may overshoot).
#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace Tovik::EasingUtils {

class FloatToAnchoredPosition : public engine::Behaviour {
public:
    glm::vec2 _startPos{0.0f};
    glm::vec2 _endPos{0.0f};
    bool _overridePositionOnStart = false;

    void FloatChanged(float value) {
        if (auto* rt = gameObject()->transformAs<engine::RectTransform>())
            rt->anchoredPosition = _startPos + (_endPos - _startPos) * value;
    }

protected:
    void Start() override {
        if (!_overridePositionOnStart) return;
        if (auto* rt = gameObject()->transformAs<engine::RectTransform>()) rt->anchoredPosition = _startPos;
    }
};

}  // namespace Tovik::EasingUtils
