// The broad phase must never change an answer: random scenes and queries are
// compared with a brute-force pass over every collider, after moves (refits)
// and after colliders come and go (rebuilds).
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"

namespace {

using namespace engine;

class BroadPhase : public ::testing::Test {
protected:
    World world;
    std::mt19937 rng{1234};
    std::vector<Collider*> all;

    float U(float a, float b) { return std::uniform_real_distribution<float>(a, b)(rng); }
    glm::vec3 P() { return {U(-20, 20), U(-5, 5), U(-20, 20)}; }
    glm::quat Q() { return glm::normalize(glm::quat(U(-1, 1), U(-1, 1), U(-1, 1), U(-1, 1))); }

    void Populate(int count) {
        for (int i = 0; i < count; ++i) {
            GameObject* go = GameObject::Create("c");
            go->transform()->SetPosition(P());
            go->transform()->SetRotation(Q());
            go->transform()->SetLocalScale({U(0.5f, 2), U(0.5f, 2), U(0.5f, 2)});
            Collider* c = nullptr;
            switch (i % 3) {
                case 0: c = go->AddComponent<BoxCollider>(); break;
                case 1: c = go->AddComponent<SphereCollider>(); break;
                default: c = go->AddComponent<CapsuleCollider>(); break;
            }
            all.push_back(c);
        }
    }

    std::vector<Collider*> Live() const {
        std::vector<Collider*> out;
        for (Collider* c : all)
            if (c->isActiveAndEnabled()) out.push_back(c);
        return out;
    }

    void Compare(int queries) {
        const auto live = Live();
        for (int q = 0; q < queries; ++q) {
            const Ray ray{P() + glm::vec3(0, 0, -30), glm::normalize(glm::vec3(U(-1, 1), U(-0.3f, 0.3f), 1))};
            Collider* expected = nullptr;
            float best = 1e30f;
            size_t hits = 0;
            for (Collider* c : live) {
                float d;
                glm::vec3 n;
                if (!ShapeMath::Raycast(c->worldShape(), ray, 80, d, n)) continue;
                ++hits;
                if (d < best) { best = d; expected = c; }
            }
            RaycastHit hit;
            const bool any = Physics::Raycast(ray, hit, 80);
            ASSERT_EQ(any ? hit.collider : nullptr, expected) << "ray " << q;
            ASSERT_EQ(Physics::RaycastAll(ray, 80).size(), hits) << "ray " << q;

            const glm::vec3 center = P(), half{U(0.5f, 4), U(0.5f, 4), U(0.5f, 4)};
            std::vector<Collider*> overlap;
            for (Collider* c : live)
                if (ShapeMath::OverlapsBox(c->worldShape(), center, glm::mat3(1.0f), half)) overlap.push_back(c);
            ASSERT_EQ(Physics::OverlapBox(center, half), overlap) << "box " << q;  // `all` is in creation order
        }
    }
};

TEST_F(BroadPhase, AgreesWithBruteForceThroughMovesAndChanges) {
    Populate(300);
    Compare(200);
    for (int i = 0; i < 100; ++i) all[static_cast<size_t>(i * 3)]->transform()->SetPosition(P());
    Compare(200);
    for (int i = 0; i < 40; ++i) all[static_cast<size_t>(i * 7)]->SetEnabled(false);
    Populate(30);
    Compare(200);
    for (int round = 0; round < 80; ++round) {  // many refits in a row force rebuilds
        all[static_cast<size_t>(round)]->transform()->SetPosition(P());
        Physics::SyncTransforms();
    }
    Compare(100);
}

}  // namespace
