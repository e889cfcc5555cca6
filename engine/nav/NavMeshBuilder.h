#pragma once
// The Recast bake behind NavMeshSurface: world-space triangles in, Detour
// tile data out (a single tile). Triangles flagged as obstacles are
// rasterised as non-walkable, so they cut holes the agent radius wide.
#include <string>
#include <vector>

#include "engine/nav/NavMeshBuildSettings.h"

namespace engine::nav_detail {

struct NavMeshInput {
    std::vector<float> verts;             // x, y, z per vertex
    std::vector<int> tris;                // 3 indices per triangle
    std::vector<unsigned char> walkable;  // per triangle: 1 ground, 0 obstacle
};

struct NavMeshTileData {
    unsigned char* data = nullptr;  // freed by the dtNavMesh that takes it (or dtFree)
    int size = 0;
    std::string error;
};

NavMeshTileData BuildTile(const NavMeshInput& input, const NavMeshBuildSettings& settings);

}  // namespace engine::nav_detail
