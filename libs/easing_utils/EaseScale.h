#pragma once
// Eases the local scale between two authored scales. A reverse run goes from
// wherever the scale stands back to the start scale.
#include <glm/glm.hpp>

#include "libs/easing_utils/EasingExecutable.h"

namespace Tovik::EasingUtils {

class EaseScale : public EasingExecutable {
public:
    glm::vec3 startScale{1.0f};
    glm::vec3 endScale{1.0f};
    bool overrideScaleOnStart = true;

    void Setup(const glm::vec3& start, const glm::vec3& end) {
        startScale = start;
        endScale = end;
    }
    const glm::vec3& StartScale() const { return startScale; }
    const glm::vec3& EndScale() const { return endScale; }

protected:
    void Start() override {
        if (overrideScaleOnStart) transform()->SetLocalScale(startScale);
    }
    void StartingStraight() override {
        _from = startScale;
        _to = endScale;
    }
    void StartingReverse() override {
        _from = startScale;
        _to = transform()->localScale();
    }
    void EasingUpdate(float a) override { transform()->SetLocalScale(_from + (_to - _from) * a); }

private:
    glm::vec3 _from{1.0f}, _to{1.0f};
};

}  // namespace Tovik::EasingUtils
