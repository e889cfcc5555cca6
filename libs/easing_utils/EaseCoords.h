#pragma once
// Eases the local (or world) position between two authored points. A reverse
// run goes from wherever the object stands back to the start point.
#include <glm/glm.hpp>

#include "libs/easing_utils/EasingExecutable.h"

namespace Tovik::EasingUtils {

class EaseCoords : public EasingExecutable {
public:
    glm::vec3 startPosition{0.0f};
    glm::vec3 endPosition{0.0f};
    bool useLocalCoords = true;

    void Setup(const glm::vec3& start, const glm::vec3& end) {
        startPosition = start;
        endPosition = end;
    }
    const glm::vec3& StartPosition() const { return startPosition; }
    const glm::vec3& EndPosition() const { return endPosition; }

protected:
    void StartingStraight() override {
        _from = startPosition;
        _to = endPosition;
    }
    void StartingReverse() override {
        _from = startPosition;
        _to = Current();
    }
    void EasingUpdate(float a) override {
        const glm::vec3 p = _from + (_to - _from) * a;
        if (useLocalCoords) transform()->SetLocalPosition(p);
        else transform()->SetPosition(p);
    }

private:
    glm::vec3 Current() const { return useLocalCoords ? transform()->localPosition() : transform()->position(); }
    glm::vec3 _from{0.0f}, _to{0.0f};
};

}  // namespace Tovik::EasingUtils
