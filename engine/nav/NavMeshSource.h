#pragma once
// Marks an object's geometry as input to the navmesh bake of a NavMeshSurface.
// A Box (center/size in the object's local space; a size.y of 0 is a plane)
// or explicit Mesh triangles; Walkable ground is baked, NotWalkable carves a
// hole (an obstacle the agents walk around). Scene builders add it.
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

enum class NavMeshSourceShape { Box, Mesh };
enum class NavMeshArea { Walkable, NotWalkable };

class NavMeshSource : public Component {
public:
    NavMeshSourceShape shape = NavMeshSourceShape::Box;
    NavMeshArea area = NavMeshArea::Walkable;
    glm::vec3 center{0.0f};
    glm::vec3 size{1.0f, 0.0f, 1.0f};
    // Mesh shape, local space. Walkable triangles are wound so that
    // cross(b - a, c - a) points up (+y).
    std::vector<glm::vec3> vertices;
    std::vector<int> triangles;

    // Appends this source's triangles in world space; returns how many it added.
    int CollectTriangles(std::vector<float>& verts, std::vector<int>& tris) const;
};

}  // namespace engine
