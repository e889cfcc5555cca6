#pragma once
// Eases the world position between two marker objects, reading their
// positions at every update so moving markers are followed.
#include <glm/glm.hpp>

#include "libs/easing_utils/EasingExecutable.h"

namespace Tovik::EasingUtils {

class EaseBetweenTransforms : public EasingExecutable {
public:
    engine::Ref<engine::Transform> start;
    engine::Ref<engine::Transform> end;

    void Setup(engine::Transform* s, engine::Transform* e) {
        start = s;
        end = e;
    }

protected:
    void EasingUpdate(float a) override {
        if (!start || !end) return;
        const glm::vec3 from = start->position();
        transform()->SetPosition(from + (end->position() - from) * a);
    }
};

}  // namespace Tovik::EasingUtils
