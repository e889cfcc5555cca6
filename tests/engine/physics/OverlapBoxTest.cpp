// Axis-aligned box overlap: exact shapes, masks and trigger modes, and the
// documented order (oldest collider first, whatever the positions or the
// order of enabling).
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"

namespace {

using namespace engine;

template <class T> T* Make(const char* name, glm::vec3 at) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(at);
    return go->AddComponent<T>();
}

TEST(OverlapBox, ReturnsCollidersOldestFirst) {
    World world;
    auto* c1 = Make<BoxCollider>("c1", {3, 0, 0});
    auto* c2 = Make<SphereCollider>("c2", {-3, 0, 0});
    auto* c3 = Make<BoxCollider>("c3", {0, 0, 0});
    auto* c4 = Make<CapsuleCollider>("c4", {1, 0, 2});
    // Re-enabling and moving do not change the order.
    c1->SetEnabled(false);
    c1->SetEnabled(true);
    c3->transform()->SetPosition({0, 0.5f, 0});
    const auto found = Physics::OverlapBox({0, 0, 0}, {5, 1, 3});
    const std::vector<Collider*> expected{c1, c2, c3, c4};
    EXPECT_EQ(found, expected);
}

TEST(OverlapBox, ShapesAreExactNotTheirBounds) {
    World world;
    auto* sphere = Make<SphereCollider>("sphere", {0, 0, 0});      // radius 0.5
    auto* capsule = Make<CapsuleCollider>("capsule", {10, 0, 0});  // along y, tips at y = +-1, caps centred at +-0.5
    const float c = 0.5f / std::sqrt(3.0f);                        // sphere surface along the diagonal
    struct Case {
        glm::vec3 center;
        glm::vec3 half;
        Collider* expected;
    };
    const Case cases[] = {
        {{0.5f + c + 0.01f, 0.5f + c + 0.01f, 0.5f + c + 0.01f}, glm::vec3(0.5f), nullptr},  // bounds corner only
        {{0.5f + c - 0.01f, 0.5f + c - 0.01f, 0.5f + c - 0.01f}, glm::vec3(0.5f), sphere},
        {{10.45f, 0.95f, 0}, glm::vec3(0.05f), nullptr},  // box corner of the capsule bounds
        {{10.3f, 0.8f, 0}, glm::vec3(0.05f), capsule},
        {{10.0f, 1.05f, 0}, glm::vec3(0.04f), nullptr},  // just above the tip
        {{10.0f, 0.99f, 0}, glm::vec3(0.04f), capsule},
    };
    for (const Case& k : cases) {
        const auto found = Physics::OverlapBox(k.center, k.half);
        EXPECT_EQ(found.empty() ? nullptr : found.front(), k.expected) << k.center.x << "," << k.center.y;
    }
}

TEST(OverlapBox, MaskAndTriggerMode) {
    World world;
    auto* solid = Make<BoxCollider>("solid", {0, 0, 0});
    auto* trigger = Make<BoxCollider>("trigger", {0.5f, 0, 0});
    trigger->SetIsTrigger(true);
    trigger->gameObject()->SetLayer(6);
    using Q = QueryTriggerInteraction;
    EXPECT_EQ(Physics::OverlapBox({0, 0, 0}, glm::vec3(1), Physics::AllLayers, Q::Collide).size(), 2u);
    EXPECT_EQ(Physics::OverlapBox({0, 0, 0}, glm::vec3(1), Physics::AllLayers, Q::Ignore),
              std::vector<Collider*>{solid});
    EXPECT_EQ(Physics::OverlapBox({0, 0, 0}, glm::vec3(1), 1u << 6, Q::Collide), std::vector<Collider*>{trigger});
    Physics::SetQueriesHitTriggers(false);
    EXPECT_EQ(Physics::OverlapBox({0, 0, 0}, glm::vec3(1)), std::vector<Collider*>{solid});
}

}  // namespace
