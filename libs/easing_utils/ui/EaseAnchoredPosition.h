#pragma once
// Eases an interface element's anchored position between two authored
// points (x and y used). A reverse run goes from where the element stands
// back to the start point; overshooting eases overshoot.
#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "libs/easing_utils/EasingExecutable.h"

namespace Tovik::EasingUtils {

class EaseAnchoredPosition : public EasingExecutable {
public:
    glm::vec3 startPosition{0.0f};
    glm::vec3 endPosition{0.0f};
    bool overridePositionOnStart = true;

    void Setup(const glm::vec3& start, const glm::vec3& end) {
        startPosition = start;
        endPosition = end;
    }
    const glm::vec3& StartPosition() const { return startPosition; }
    const glm::vec3& EndPosition() const { return endPosition; }
    bool OverridePositionOnStart() const { return overridePositionOnStart; }

protected:
    void Awake() override { _rect = gameObject()->transformAs<engine::RectTransform>(); }
    void Start() override {
        if (overridePositionOnStart && _rect) _rect->anchoredPosition = glm::vec2(startPosition);
    }
    void StartingStraight() override {
        minPos = startPosition;
        maxPos = endPosition;
    }
    void StartingReverse() override {
        minPos = startPosition;
        maxPos = _rect ? glm::vec3(_rect->anchoredPosition, 0.0f) : startPosition;
    }
    void EasingUpdate(float a) override {
        if (_rect) _rect->anchoredPosition = glm::vec2(minPos + (maxPos - minPos) * a);
    }

    glm::vec3 minPos{0.0f}, maxPos{0.0f};

private:
    engine::Ref<engine::RectTransform> _rect;
};

}  // namespace Tovik::EasingUtils
