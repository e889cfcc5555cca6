#pragma once
// Moves an interface element's anchored position (or, without one, the world
// position) by an authored offset from where it started. The start is taken
// on creation and again before each straight run unless told not to.
#include <algorithm>
#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "libs/easing_utils/EasingExecutable.h"

namespace Tovik::EasingUtils {

class EaseDeltaPosition : public EasingExecutable {
public:
    glm::vec3 _deltaPosition{0.0f};
    bool _recalculateBeforeStrainght = true;

protected:
    void Awake() override {
        _rect = gameObject()->transformAs<engine::RectTransform>();
        _start = Current();
    }
    void StartingStraight() override {
        if (_recalculateBeforeStrainght) _start = Current();
    }
    void EasingUpdate(float a) override {
        a = std::clamp(a, 0.0f, 1.0f);
        const glm::vec3 p = _start + _deltaPosition * a;
        if (_rect) _rect->anchoredPosition = {p.x, p.y};
        else transform()->SetPosition({p.x, p.y, 0.0f});
    }

private:
    glm::vec3 Current() const {
        if (_rect) return {_rect->anchoredPosition, 0.0f};
        return transform()->position();
    }
    engine::Ref<engine::RectTransform> _rect;
    glm::vec3 _start{0.0f};
};

}  // namespace Tovik::EasingUtils
