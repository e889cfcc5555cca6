#pragma once
// The walkable surface of a setting scene: bakes a Detour navmesh (Recast)
// from the NavMeshSource objects of its scene (or of its children) when it is
// enabled, and owns the crowd that moves the agents standing on it. Lives on
// an object of the setting scene; its mesh and crowd go when it is disabled.
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/nav/NavMeshBuildSettings.h"

class dtNavMesh;
class dtNavMeshQuery;
class dtCrowd;

namespace engine {

enum class NavMeshCollectObjects { Scene, Children };

class NavMeshSurface : public Behaviour {
public:
    NavMeshSurface();
    ~NavMeshSurface() override;

    NavMeshBuildSettings settings;
    NavMeshCollectObjects collectObjects = NavMeshCollectObjects::Scene;
    bool buildOnEnable = true;
    // Capacity of the crowd when it is made; a full crowd doubles it (its
    // agents move over), so size it to what the setting usually holds: every
    // update walks all slots.
    int maxAgents = 64;
    int agentLimit = 4096;        // the crowd never grows beyond this
    float maxAgentRadius = 0.5f;  // largest agent radius expected; sizes the crowd's neighbour grid

    // Bakes the navmesh from the sources now (again if it exists); agents on
    // the old mesh are placed anew. False (and a log line) when nothing walkable.
    bool BuildNavMesh();
    void RemoveData();
    bool hasNavMesh() const { return _navMesh != nullptr; }
    int polygonCount() const;

    // Nearest point of the mesh within maxDistance (per axis) of `position`.
    bool SamplePosition(const glm::vec3& position, float maxDistance, glm::vec3& hit) const;
    // Corner points of the shortest path, start and end included.
    bool CalculatePath(const glm::vec3& from, const glm::vec3& to, std::vector<glm::vec3>& corners) const;

    // Internal to the navigation module.
    dtCrowd* crowd() const { return _crowd.get(); }
    // Replaces the crowd by one of twice the capacity and places its agents
    // in it again where they stand. False when no crowd could be made.
    bool GrowCrowd();
    dtNavMeshQuery* query() const { return _query.get(); }
    bool FindNearest(const glm::vec3& position, const glm::vec3& halfExtents, unsigned int& ref,
                     glm::vec3& nearest) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Deleter {
        void operator()(dtNavMesh* p) const;
        void operator()(dtNavMeshQuery* p) const;
        void operator()(dtCrowd* p) const;
    };
    std::unique_ptr<dtNavMesh, Deleter> _navMesh;
    std::unique_ptr<dtNavMeshQuery, Deleter> _query;
    std::unique_ptr<dtCrowd, Deleter> _crowd;
};

}  // namespace engine
