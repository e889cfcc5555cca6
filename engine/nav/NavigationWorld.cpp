/*
 * Keeps lists of surfaces and agents and drives the crowds from one Simulation frame step. An
 * agent with a negative crowd index is waiting for a place; it is tried again when a surface is
 * added or rebuilt. A step first takes up moves made by hand, then updates the crowds once enough
 * time has gathered, and last writes the result to the transforms.
 */
#include "engine/nav/NavigationWorld.h"

#include <DetourCrowd.h>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSurface.h"

namespace engine {

NavigationWorld::NavigationWorld(World& world) : _world(world) {
    _agents.reserve(256);  // a busy round's walkers: one joining allocates nothing
    world.AddFrameStep(FramePhase::Simulation, 0, [this] { Step(_world.deltaTime()); });
}

void NavigationWorld::AddSurface(NavMeshSurface* surface) {
    if (std::find(_surfaces.begin(), _surfaces.end(), surface) == _surfaces.end()) _surfaces.push_back(surface);
    PlaceUnplaced();
}

void NavigationWorld::RemoveSurface(NavMeshSurface* surface) {
    for (NavMeshAgent* a : _agents)
        if (a->surface() == surface) a->Unplace();
    std::erase(_surfaces, surface);
}

void NavigationWorld::SurfaceRebuilt(NavMeshSurface*) {
    // The old crowd went with the old mesh: its agents start again where they stand.
    PlaceUnplaced();
}

// Only lists the agent, once; it is not placed here.
void NavigationWorld::AddAgent(NavMeshAgent* agent) {
    if (std::find(_agents.begin(), _agents.end(), agent) == _agents.end()) _agents.push_back(agent);
}

void NavigationWorld::RemoveAgent(NavMeshAgent* agent) {
    agent->Unplace();
    std::erase(_agents, agent);
}

NavMeshSurface* NavigationWorld::SurfaceAt(const glm::vec3& position) const {
    for (NavMeshSurface* s : _surfaces) {
        unsigned int ref = 0;
        glm::vec3 nearest;
        if (s->hasNavMesh() && s->FindNearest(position, placementExtents, ref, nearest)) return s;
    }
    return nullptr;
}

void NavigationWorld::PlaceUnplaced() {
    for (NavMeshAgent* a : _agents)
        if (a->crowdIndex() < 0) {
            const glm::vec3 p = a->transform()->position();
            if (NavMeshSurface* s = SurfaceAt(p)) a->Place(s, p);
        }
}

void NavigationWorld::Step(float dt) {
    // Written as a negation so that a NaN dt is turned away along with zero and negative ones.
    if (!(dt > 0.0f)) return;
    _sinceCrowdUpdate += dt;
    const bool large = _agents.size() > crowdIntervalAgents;
    const float interval = large ? crowdInterval : 0.0f;
    const bool lean = large && leanLargeCrowd;
    // The slack absorbs rounding: two frames of 1/60 s may add up to slightly under an interval of
    // 1/30 s, and would otherwise wait for a third.
    const bool update = _sinceCrowdUpdate >= interval * 0.999f;
    // Someone moved an agent's transform by hand: the agent continues from there.
    for (NavMeshAgent* a : _agents) {
        if (a->crowdIndex() < 0) continue;
        if (a->updatePosition) {
            const glm::vec3 p = a->transform()->position();
            const glm::vec3 d = p - a->lastSyncedPosition();
            // The squared length is compared, so shifts up to 0.001 units count as rounding and
            // not as a move.
            if (glm::dot(d, d) > 1e-6f) a->Place(a->surface(), p);
        }
        if (update) a->PrepareStep(lean, _sinceCrowdUpdate);
    }
    float ahead = _sinceCrowdUpdate;
    if (update) {
        const float span = _sinceCrowdUpdate;
        // With a span of 0.25 and maxStep 0.1 this gives 3 steps of about 0.083 each. The floor of
        // 1e-3 keeps a zero maxStep from dividing by zero.
        const int steps = std::max(1, static_cast<int>(std::ceil(span / std::max(maxStep, 1e-3f))));
        const float sub = span / static_cast<float>(steps);
        for (NavMeshSurface* s : _surfaces)
            if (dtCrowd* crowd = s->crowd())
                for (int i = 0; i < steps; ++i) crowd->update(sub, nullptr);
        _sinceCrowdUpdate = 0.0f;
        ahead = 0.0f;
    }
    for (NavMeshAgent* a : _agents)
        if (a->crowdIndex() >= 0) a->SyncTransform(dt, ahead);
}

}  // namespace engine
