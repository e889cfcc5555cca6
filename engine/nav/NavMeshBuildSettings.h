#pragma once
// Bake settings of a NavMeshSurface: the agent the mesh is built for (its
// radius keeps the mesh that far from edges and obstacles) and the voxel
// resolution of the bake. Plain value record.
namespace engine {

struct NavMeshBuildSettings {
    float agentRadius = 0.5f;
    float agentHeight = 2.0f;
    float agentMaxClimb = 0.4f;
    float agentMaxSlope = 45.0f;  // degrees
    float cellSize = 0.1f;        // horizontal voxel size
    float cellHeight = 0.1f;      // vertical voxel size
    float minRegionArea = 0.5f;   // islands smaller than this (m^2) are dropped
    float maxEdgeLength = 0.0f;   // longest polygon edge; 0 = no limit (fewer, longer polygons: cheaper paths)
};

}  // namespace engine
