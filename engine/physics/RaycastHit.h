#pragma once
// One hit of a ray query: the collider, the world point and surface normal,
// and the distance along the ray. The collider pointer is valid for the call
// that returned it; keep a Ref<Collider> to hold it longer.
#include <glm/glm.hpp>

namespace engine {

class Collider;

struct RaycastHit {
    Collider* collider = nullptr;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float distance = 0.0f;
};

}  // namespace engine
