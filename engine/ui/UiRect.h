#pragma once
// An axis-aligned rectangle of the UI, origin bottom-left (canvas units or
// screen pixels, depending on who hands it out).
#include <algorithm>
#include <glm/vec2.hpp>

namespace engine {

struct UiRect {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};

    glm::vec2 size() const { return max - min; }
    glm::vec2 center() const { return (min + max) * 0.5f; }
    float width() const { return max.x - min.x; }
    float height() const { return max.y - min.y; }
    bool Contains(glm::vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
    bool Empty() const { return max.x <= min.x || max.y <= min.y; }
    UiRect Intersect(const UiRect& o) const {
        UiRect r{{std::max(min.x, o.min.x), std::max(min.y, o.min.y)},
                 {std::min(max.x, o.max.x), std::min(max.y, o.max.y)}};
        if (r.max.x < r.min.x) r.max.x = r.min.x;
        if (r.max.y < r.min.y) r.max.y = r.min.y;
        return r;
    }
    UiRect Scaled(float s) const { return {min * s, max * s}; }
};

}  // namespace engine
