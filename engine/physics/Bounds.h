#pragma once
// An axis-aligned box in world space, given by its centre and half extents.
// Colliders report their world bounds with it; the broad phase stores it.
#include <glm/glm.hpp>

namespace engine {

struct Bounds {
    glm::vec3 center{0.0f};
    glm::vec3 extents{0.0f};  // half the size on each axis

    Bounds() = default;
    Bounds(const glm::vec3& center, const glm::vec3& size) : center(center), extents(size * 0.5f) {}
    static Bounds FromMinMax(const glm::vec3& mn, const glm::vec3& mx) {
        Bounds b;
        b.center = (mn + mx) * 0.5f;
        b.extents = (mx - mn) * 0.5f;
        return b;
    }

    glm::vec3 size() const { return extents * 2.0f; }
    glm::vec3 min() const { return center - extents; }
    glm::vec3 max() const { return center + extents; }

    // Points on the surface count as inside.
    bool Contains(const glm::vec3& p) const {
        const glm::vec3 d = glm::abs(p - center);
        return d.x <= extents.x && d.y <= extents.y && d.z <= extents.z;
    }
    // Touching boxes intersect.
    bool Intersects(const Bounds& o) const {
        const glm::vec3 d = glm::abs(o.center - center);
        const glm::vec3 r = extents + o.extents;
        return d.x <= r.x && d.y <= r.y && d.z <= r.z;
    }
    void Encapsulate(const Bounds& o) { *this = FromMinMax(glm::min(min(), o.min()), glm::max(max(), o.max())); }
};

}  // namespace engine
