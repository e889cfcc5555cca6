#pragma once
// Procedural meshes for the rounded, toy-like models: box, sphere, capsule,
// cylinder, cone and rounded box, all centred on the origin with y up and one
// submesh. Calls with the default arguments return one shared cached mesh.
#include "engine/render/Mesh.h"

namespace engine {

struct Primitives {
    static MeshPtr Box(glm::vec3 size = glm::vec3(1.0f));
    static MeshPtr Sphere(float radius = 0.5f, int segments = 20, int rings = 12);
    // Total height includes the two hemispherical caps.
    static MeshPtr Capsule(float radius = 0.5f, float height = 2.0f, int segments = 20, int rings = 12);
    static MeshPtr Cylinder(float radius = 0.5f, float height = 1.0f, int segments = 20);
    static MeshPtr Cone(float radius = 0.5f, float height = 1.0f, int segments = 20);
    static MeshPtr RoundedBox(glm::vec3 size = glm::vec3(1.0f), float radius = 0.15f, int cornerSegments = 4);
    // A flat quad in the xz plane facing +y (ground, shadows).
    static MeshPtr Quad(glm::vec2 size = glm::vec2(1.0f));
};

}  // namespace engine
