#pragma once
// Grows an interface element by an authored amount as a number goes from 0
// to 1. The element's own size is measured on its second frame (after the
// layout has settled); numbers before that are ignored.
#include <algorithm>
#include <glm/glm.hpp>

#include "engine/core/Awaitables.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace Tovik::EasingUtils {

class FloatToAddSizeDelta : public engine::Behaviour {
public:
    glm::vec2 _sizeAdd{0.0f};

    void FloatChanged(float value) {
        auto* rt = gameObject()->transformAs<engine::RectTransform>();
        if (!_measured || !rt) return;
        const glm::vec2 size = _defaultSize + _sizeAdd * std::clamp(value, 0.0f, 1.0f);
        rt->SetSizeWithCurrentAnchors(0, size.x);
        rt->SetSizeWithCurrentAnchors(1, size.y);
    }
    bool measured() const { return _measured; }

protected:
    void Start() override { StartRoutine(Measure()); }

private:
    engine::Routine Measure() {
        co_await engine::NextFrame{};
        if (auto* rt = gameObject()->transformAs<engine::RectTransform>()) {
            _defaultSize = rt->rect().size();
            _measured = true;
        }
    }
    glm::vec2 _defaultSize{0.0f};
    bool _measured = false;
};

}  // namespace Tovik::EasingUtils
