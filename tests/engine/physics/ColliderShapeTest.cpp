// World shapes of colliders under scaled and rotated parents, checked through
// their bounds and through rays that must just hit or just miss the surface.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"

namespace {

using namespace engine;

void ExpectVec(const glm::vec3& a, const glm::vec3& b, float tol = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

bool HitsDown(glm::vec3 at, float* distance = nullptr) {
    RaycastHit hit;
    const bool ok = Physics::Raycast(Ray{at + glm::vec3(0, 50, 0), {0, -1, 0}}, hit);
    if (ok && distance) *distance = hit.distance;
    return ok;
}

class ColliderShape : public ::testing::Test {
protected:
    World world;
    // Parent rotated 90 degrees about y and scaled (2, 3, 4); child offset and
    // scaled again, so both non-uniform scale and rotation reach the collider.
    GameObject* MakeChild() {
        GameObject* parent = GameObject::Create("parent");
        parent->transform()->SetLocalPosition({10, 0, 0});
        parent->transform()->SetLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
        parent->transform()->SetLocalScale({2, 3, 4});
        GameObject* child = GameObject::Create("child", parent->transform());
        child->transform()->SetLocalPosition({1, 0, 0});
        child->transform()->SetLocalScale({0.5f, 1, 1});
        return child;
    }
};

TEST_F(ColliderShape, BoxUnderRotatedScaledParentIsOrientedBox) {
    GameObject* child = MakeChild();
    auto* box = child->AddComponent<BoxCollider>();
    box->SetSize({2, 2, 2});
    box->SetCenter({0, 0, 0.5f});
    // Local x (scale 2*0.5 = 1) maps to world -z; local z (scale 4) maps to world +x.
    // Child origin: parent + R*(S*(1,0,0)) = (10,0,0) + R*(2,0,0) = (10,0,-2).
    // Centre offset (0,0,0.5) * scale 4 along world +x: (12, 0, -2).
    const Bounds b = box->bounds();
    ExpectVec(b.center, {12, 0, -2});
    ExpectVec(b.extents, {4, 3, 1});
    EXPECT_TRUE(b.Contains({15.9f, 2.9f, -1.1f}));
    EXPECT_FALSE(b.Contains({16.1f, 0, -2}));
    EXPECT_TRUE(HitsDown({15.95f, 0, -2}));
    EXPECT_FALSE(HitsDown({16.05f, 0, -2}));
    EXPECT_TRUE(HitsDown({12, 0, -1.05f}));
    EXPECT_FALSE(HitsDown({12, 0, -0.95f}));
}

TEST_F(ColliderShape, Rotated45BoxMissesItsBoundsCorners) {
    GameObject* go = GameObject::Create("diamond");
    go->transform()->SetLocalRotation(glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 1, 0)));
    go->AddComponent<BoxCollider>()->SetSize({2, 2, 2});
    const float r = std::sqrt(2.0f);
    ExpectVec(go->GetComponent<BoxCollider>()->bounds().extents, {r, 1, r});
    EXPECT_TRUE(HitsDown({r - 0.05f, 0, 0}));
    EXPECT_FALSE(HitsDown({r * 0.55f, 0, r * 0.55f}));  // inside the bounds, outside the diamond
    EXPECT_TRUE(Physics::OverlapBox({r * 0.6f, 0, r * 0.6f}, glm::vec3(0.05f)).empty());
    EXPECT_EQ(Physics::OverlapBox({r * 0.45f, 0, r * 0.45f}, glm::vec3(0.05f)).size(), 1u);
}

TEST_F(ColliderShape, SphereTakesLargestScaleAxis) {
    GameObject* child = MakeChild();
    auto* sphere = child->AddComponent<SphereCollider>();
    sphere->SetRadius(0.5f);
    // Lossy scale (1, 3, 4): radius 0.5 * 4 = 2 around (10, 0, -2).
    const Bounds b = sphere->bounds();
    ExpectVec(b.center, {10, 0, -2});
    ExpectVec(b.extents, glm::vec3(2));
    float d = 0;
    ASSERT_TRUE(HitsDown({10, 0, -2}, &d));
    EXPECT_NEAR(d, 48.0f, 1e-3f);
    EXPECT_TRUE(HitsDown({11.95f, 0, -2}));
    EXPECT_FALSE(HitsDown({12.05f, 0, -2}));
}

TEST_F(ColliderShape, CapsuleFollowsAxisScaleAndRadialScale) {
    GameObject* child = MakeChild();
    auto* capsule = child->AddComponent<CapsuleCollider>();
    capsule->SetDirection(2);   // local z -> world +x, scale 4
    capsule->SetRadius(0.25f);  // radial scales 1 (x) and 3 (y): world radius 0.75
    capsule->SetHeight(2.0f);   // world height 8: ends at 10 +- 4 along x
    const Bounds b = capsule->bounds();
    ExpectVec(b.center, {10, 0, -2});
    ExpectVec(b.extents, {4, 0.75f, 0.75f});
    float d = 0;
    ASSERT_TRUE(HitsDown({13.0f, 0, -2}, &d));
    EXPECT_NEAR(d, 50 - 0.75f, 1e-3f);
    EXPECT_TRUE(HitsDown({13.9f, 0, -2}));      // inside the rounded cap
    EXPECT_FALSE(HitsDown({13.9f, 0, -1.5f}));  // the cap is round, not a box corner
    EXPECT_FALSE(HitsDown({14.05f, 0, -2}));
    // Along the axis: the cap's tip.
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Ray{{20, 0, -2}, {-1, 0, 0}}, hit));
    EXPECT_NEAR(hit.distance, 6.0f, 1e-3f);
    ExpectVec(hit.normal, {1, 0, 0});
}

TEST_F(ColliderShape, ShapeFollowsTransformAndParameterChanges) {
    GameObject* go = GameObject::Create("mover");
    auto* box = go->AddComponent<BoxCollider>();
    EXPECT_TRUE(HitsDown({0, 0, 0}));
    go->transform()->SetPosition({5, 0, 0});
    EXPECT_FALSE(HitsDown({0, 0, 0}));  // queries see the move without a frame
    EXPECT_TRUE(HitsDown({5, 0, 0}));
    box->SetSize({12, 1, 1});
    EXPECT_TRUE(HitsDown({0, 0, 0}));
    box->SetCenter({20, 0, 0});
    EXPECT_TRUE(HitsDown({25, 0, 0}));
    EXPECT_FALSE(HitsDown({0, 0, 0}));
}

TEST(Bounds, ContainsAndIntersectsIncludeTheSurface) {
    const Bounds a({0, 0, 0}, {2, 2, 2});
    EXPECT_TRUE(a.Contains({1, 1, 1}));
    EXPECT_FALSE(a.Contains({1.001f, 0, 0}));
    EXPECT_TRUE(a.Intersects(Bounds({2, 0, 0}, {2, 2, 2})));
    EXPECT_FALSE(a.Intersects(Bounds({2.01f, 0, 0}, {2, 2, 2})));
    ExpectVec(a.min(), glm::vec3(-1));
    ExpectVec(a.max(), glm::vec3(1));
}

}  // namespace
