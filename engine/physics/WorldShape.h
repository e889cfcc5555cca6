#pragma once
// The world-space form of a collider, recomputed when its transform or its
// own parameters change: an oriented box, a sphere or a capsule (a segment
// swept by a radius). ShapeMath answers ray and overlap questions on it.
#include <glm/glm.hpp>

#include "engine/core/Ray.h"
#include "engine/physics/Bounds.h"

namespace engine {

enum class ShapeType { Box, Sphere, Capsule };

struct WorldShape {
    ShapeType type = ShapeType::Box;
    glm::vec3 center{0.0f};        // box centre, sphere centre, capsule mid-point
    glm::mat3 axes{1.0f};          // box: unit axes as columns
    glm::vec3 halfExtents{0.0f};   // box
    glm::vec3 p0{0.0f}, p1{0.0f};  // capsule segment ends (sphere: both at centre)
    float radius = 0.0f;           // sphere, capsule
    Bounds aabb;
};

namespace ShapeMath {

// Nearest entry of the ray into the shape within [0, maxDistance]. A ray that
// starts inside a shape does not hit it.
bool Raycast(const WorldShape& s, const Ray& ray, float maxDistance, float& distance, glm::vec3& normal);

// An oriented box against a shape; touching counts as overlapping.
bool OverlapsBox(const WorldShape& s, const glm::vec3& center, const glm::mat3& axes, const glm::vec3& half);

// Two shapes overlap (trigger detection).
bool Overlaps(const WorldShape& a, const WorldShape& b);

// Helpers shared with the tests of the collider math.
WorldShape MakeBox(const glm::vec3& center, const glm::mat3& axes, const glm::vec3& half);
WorldShape MakeCapsule(const glm::vec3& p0, const glm::vec3& p1, float radius);

}  // namespace ShapeMath
}  // namespace engine
