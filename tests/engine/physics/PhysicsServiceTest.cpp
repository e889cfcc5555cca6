// The physics service is made on first use, which may happen inside another
// module's frame step (a tap handler that raycasts, a click that spawns the
// first collider). It must join the frame loop safely and work next frame.
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"

namespace {

using namespace engine;

TEST(PhysicsService, FirstUseInsideAFrameStepJoinsTheLoopSafely) {
    World world;
    for (int i = 0; i < 7; ++i) world.AddFrameStep(FramePhase::Input, i, [] {});  // a full step list
    bool hit = false;
    world.AddFrameStep(FramePhase::Input, 50, [&] {
        if (world.frameCount() != 1) return;
        GameObject* go = GameObject::Create("first collider");
        go->AddComponent<BoxCollider>()->SetIsTrigger(true);
        RaycastHit h;
        hit = Physics::Raycast(Ray{{0, 0, -5}, {0, 0, 1}}, h);
    });
    world.Step(0.016f);
    EXPECT_TRUE(hit);
    GameObject::Create("solid")->AddComponent<BoxCollider>();
    world.Step(0.016f);  // the service's own step now runs in the Simulation phase
    EXPECT_EQ(world.Service<PhysicsWorld>().colliderCount(), 2u);
}

}  // namespace
