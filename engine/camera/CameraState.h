#pragma once
// What a camera shows: position, rotation and vertical field of view. The
// brain blends between two of these; virtual cameras produce one.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

struct CameraState {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    float fieldOfView = 60.0f;

    // t in [0, 1]; rotation by shortest-path slerp.
    static CameraState Lerp(const CameraState& a, const CameraState& b, float t);
};

// Ease in-out (smoothstep) used for camera blends.
float EaseInOut(float t);

}  // namespace engine
