#pragma once
// Per-world navigation service: knows the baked surfaces and the agents,
// places agents on the surface under them, and steps every crowd once per
// frame in the Simulation phase with the scaled frame time (a time scale of
// 0 freezes the agents), then writes positions and facing back to transforms.
#include <glm/glm.hpp>

#include <cstddef>
#include <vector>

namespace engine {

class World;
class NavMeshAgent;
class NavMeshSurface;

class NavigationWorld {
public:
    explicit NavigationWorld(World& world);

    // How far (half extents) from a point the mesh is searched when an agent
    // is placed or given a destination.
    glm::vec3 placementExtents{2.0f, 4.0f, 2.0f};
    glm::vec3 destinationExtents{10.0f, 10.0f, 10.0f};
    // Longest crowd step; a longer frame is split so agents do not tunnel.
    float maxStep = 0.1f;
    // Shortest time between crowd updates (0: every frame) once more than
    // crowdIntervalAgents agents walk; fewer are updated every frame. Between
    // updates the agents' transforms glide on with the velocity of the last
    // one, so a crowd stepped at half the frame rate still moves smoothly.
    float crowdInterval = 0.0f;
    size_t crowdIntervalAgents = 0;
    // With leanLargeCrowd, a crowd of more than crowdIntervalAgents agents
    // asks less of each: an agent stopped and come to rest leaves the crowd's
    // update until it walks again (the others still steer and collide round it
    // as a still obstacle, but nothing shoves it), and a walker held up in a
    // press (it moved under a quarter of a full-speed stride since the last
    // update) samples avoidance only on every fourth update until it is free,
    // walking straight at its goal in between, kept apart by separation and
    // collisions; so does one with only walkers of its own avoidance group
    // near (NavMeshAgent::avoidanceGroup), which go its way.
    bool leanLargeCrowd = false;

    // Advances every crowd by dt seconds (the frame step passes Time::deltaTime()).
    void Step(float dt);

    const std::vector<NavMeshSurface*>& surfaces() const { return _surfaces; }
    const std::vector<NavMeshAgent*>& agents() const { return _agents; }

    // Internal: called by the components as they come and go.
    void AddSurface(NavMeshSurface* surface);
    void RemoveSurface(NavMeshSurface* surface);
    void SurfaceRebuilt(NavMeshSurface* surface);
    void AddAgent(NavMeshAgent* agent);
    void RemoveAgent(NavMeshAgent* agent);
    // The first surface with mesh near `position`, or none.
    NavMeshSurface* SurfaceAt(const glm::vec3& position) const;

private:
    void PlaceUnplaced();
    World& _world;
    float _sinceCrowdUpdate = 0.0f;          // scaled seconds since the crowds were last updated
    std::vector<NavMeshSurface*> _surfaces;  // each removes itself when disabled
    std::vector<NavMeshAgent*> _agents;      // each removes itself when disabled
};

}  // namespace engine
