/*
 * Builds the shared scene in its constructor and leaves the surface ready to query, since the
 * sources and the surface are all added before EndBuild. Agents are added afterwards, onto a mesh
 * that already exists. Tests step the scene through its own world.
 */
#pragma once
// A baked test ground for the navigation tests: a 20 x 40 plane centred on
// the origin with a 4 x 2 x 4 obstacle block in the middle.
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSource.h"
#include "engine/nav/NavMeshSurface.h"
#include "support/TestWorld.h"

namespace nav_test {

struct NavScene {
    testing_support::TestWorld tw{0.02f};
    engine::NavMeshSurface* surface = nullptr;

    explicit NavScene(bool withObstacle = true) {
        auto& w = tw.world();
        w.BeginBuild();
        auto* ground = engine::GameObject::Create("Ground");
        auto* plane = ground->AddComponent<engine::NavMeshSource>();
        plane->size = {20.0f, 0.0f, 40.0f};
        if (withObstacle) {
            auto* block = engine::GameObject::Create("Block");
            // Half of the height of 2, so the block stands on the plane and fills y 0 to 2.
            block->transform()->SetPosition({0.0f, 1.0f, 0.0f});
            auto* box = block->AddComponent<engine::NavMeshSource>();
            box->size = {4.0f, 2.0f, 4.0f};
            box->area = engine::NavMeshArea::NotWalkable;
        }
        surface = engine::GameObject::Create("Surface")->AddComponent<engine::NavMeshSurface>();
        w.EndBuild();
    }

    // With the defaults an agent needs 3 / 100 = 0.03 s to reach full speed, so acceleration
    // hardly affects timings. The position is set before the component is added, so the agent
    // starts out at the requested spot.
    engine::NavMeshAgent* Agent(const glm::vec3& at, float speed = 3.0f, float accel = 100.0f) {
        auto* go = engine::GameObject::Create("Agent");
        go->transform()->SetPosition(at);
        auto* a = go->AddComponent<engine::NavMeshAgent>();
        a->SetSpeed(speed);
        a->SetAcceleration(accel);
        return a;
    }
};

// Ground distance: the height difference is ignored.
inline float Flat(const glm::vec3& a, const glm::vec3& b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }

}  // namespace nav_test
