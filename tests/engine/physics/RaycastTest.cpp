// Ray queries: nearest hit, all hits, distance limit, layer masks, trigger
// modes, inactive colliders, and rays from a camera through a screen point.
#include <gtest/gtest.h>

#include "engine/camera/Camera.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"

namespace {

using namespace engine;

// Every wall is centred on the z axis and the shared ray runs along that axis from the origin, so
// a wall's near face value is also its hit distance.
class Raycasts : public ::testing::Test {
protected:
    World world;
    // A unit box whose near face (towards -z) is at z = nearFace.
    BoxCollider* Wall(const char* name, float nearFace, int layer = 0, bool trigger = false) {
        GameObject* go = GameObject::Create(name);
        go->SetLayer(layer);
        go->transform()->SetPosition({0, 0, nearFace + 0.5f});
        auto* box = go->AddComponent<BoxCollider>();
        box->SetIsTrigger(trigger);
        return box;
    }
    const Ray forward{{0, 0, 0}, {0, 0, 1}};
};

// The walls are created far, near, mid, so results returned in creation order would fail.
TEST_F(Raycasts, NearestHitAndAllHitsInDistanceOrder) {
    BoxCollider* far = Wall("far", 9);
    BoxCollider* near = Wall("near", 4);
    BoxCollider* mid = Wall("mid", 6);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(forward, hit));
    EXPECT_EQ(hit.collider, near);
    EXPECT_FLOAT_EQ(hit.distance, 4.0f);
    EXPECT_FLOAT_EQ(hit.point.z, 4.0f);
    // The normal points back at the ray, out of the near face.
    EXPECT_FLOAT_EQ(hit.normal.z, -1.0f);
    const auto all = Physics::RaycastAll(forward);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].collider, near);
    EXPECT_EQ(all[1].collider, mid);
    EXPECT_EQ(all[2].collider, far);
}

TEST_F(Raycasts, MaxDistanceOnBothSidesOfTheSurface) {
    Wall("wall", 10);
    struct Case {
        float maxDistance;
        bool hits;
    };
    // The limit is inclusive: with the face at 10, a limit of exactly 10 hits and 9.99 does not. A
    // negative limit finds nothing.
    for (const Case c : {Case{9.99f, false}, Case{10.0f, true}, Case{10.01f, true}, Case{-1.0f, false}}) {
        RaycastHit hit;
        EXPECT_EQ(Physics::Raycast(forward, hit, c.maxDistance), c.hits) << c.maxDistance;
        EXPECT_EQ(Physics::RaycastAll(forward, c.maxDistance).size(), c.hits ? 1u : 0u) << c.maxDistance;
    }
}

// The trigger on layer 3 stands in front of the solid on layer 4, so whichever one is returned
// shows whether the trigger was counted.
TEST_F(Raycasts, LayerMaskAndTriggerModes) {
    BoxCollider* trigger = Wall("trigger", 2, 3, true);
    BoxCollider* solid = Wall("solid", 5, 4);
    struct Case {
        uint32_t mask;
        QueryTriggerInteraction mode;
        bool global;
        Collider* expected;
    };
    const Case cases[] = {
        {Physics::AllLayers, QueryTriggerInteraction::Collide, false, trigger},
        {Physics::AllLayers, QueryTriggerInteraction::Ignore, true, solid},
        {Physics::AllLayers, QueryTriggerInteraction::UseGlobal, true, trigger},
        {Physics::AllLayers, QueryTriggerInteraction::UseGlobal, false, solid},
        {1u << 4, QueryTriggerInteraction::Collide, true, solid},
        {1u << 3, QueryTriggerInteraction::Ignore, true, nullptr},
        {1u << 5, QueryTriggerInteraction::Collide, true, nullptr},
    };
    for (const Case& c : cases) {
        // Set for each row because the setting outlasts a query. Rows with an explicit mode use
        // the opposite global value where it matters: Collide still finds the trigger with false,
        // and Ignore still skips it with true. Only UseGlobal follows the setting.
        Physics::SetQueriesHitTriggers(c.global);
        RaycastHit hit;
        const bool any = Physics::Raycast(forward, hit, 100, c.mask, c.mode);
        EXPECT_EQ(any ? hit.collider : nullptr, c.expected) << "mask " << c.mask << " mode " << int(c.mode);
    }
}

// No frame is stepped here, so each change has to show in the very next query. The steps run in
// sequence: near off leaves far, far inactive leaves nothing, near back on is hit again, and
// destroying it empties the ray's path.
TEST_F(Raycasts, DisabledCollidersAndInactiveObjectsAreNotHit) {
    BoxCollider* near = Wall("near", 2);
    BoxCollider* far = Wall("far", 5);
    RaycastHit hit;
    near->SetEnabled(false);
    ASSERT_TRUE(Physics::Raycast(forward, hit));
    EXPECT_EQ(hit.collider, far);
    far->gameObject()->SetActive(false);
    EXPECT_FALSE(Physics::Raycast(forward, hit));
    near->SetEnabled(true);
    ASSERT_TRUE(Physics::Raycast(forward, hit));
    EXPECT_EQ(hit.collider, near);
    Object::DestroyImmediate(near->gameObject());
    EXPECT_FALSE(Physics::Raycast(forward, hit));
    // The far wall's object still exists but is inactive, so it is not counted either.
    EXPECT_EQ(world.Service<PhysicsWorld>().colliderCount(), 0u);  // inactive and destroyed ones leave the world
}

TEST_F(Raycasts, RayStartingInsideAColliderPassesThroughIt) {
    GameObject* room = GameObject::Create("room");
    // The ray starts at the sphere's centre and leaves it at z = 3, before the wall at 5. If the
    // exit surface counted as a hit, the sphere would be returned instead.
    room->AddComponent<SphereCollider>()->SetRadius(3);
    BoxCollider* wall = Wall("wall", 5);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(forward, hit));
    EXPECT_EQ(hit.collider, wall);
}

// Goes from world to screen and back, so the two camera conversions must agree. The targets lie on
// opposite sides of the view centre both across and in depth, so a flipped screen axis would send
// the ray past the target.
TEST_F(Raycasts, ScreenPointRayFromCameraPicksTheObjectDrawnThere) {
    GameObject* camGo = GameObject::Create("camera");
    camGo->transform()->SetPosition({0, 12, -8});
    camGo->transform()->LookAt({0, 0, 0});
    auto* camera = camGo->AddComponent<Camera>();
    GameObject* a = GameObject::Create("a");
    a->transform()->SetPosition({-2, 0, 1});
    a->AddComponent<SphereCollider>();
    GameObject* b = GameObject::Create("b");
    b->transform()->SetPosition({2, 0, -1});
    b->AddComponent<BoxCollider>();
    for (GameObject* target : {a, b}) {
        const glm::vec3 screen = camera->WorldToScreenPoint(target->transform()->position());
        RaycastHit hit;
        // The camera is about 14.4 from the origin, the root of 144 + 64, so the limit of 200 does
        // not affect the result.
        ASSERT_TRUE(Physics::Raycast(camera->ScreenPointToRay({screen.x, screen.y}), hit, 200));
        EXPECT_EQ(hit.collider->gameObject(), target);
    }
}

}  // namespace
