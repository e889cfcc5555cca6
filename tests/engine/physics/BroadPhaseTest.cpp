// The broad phase must never change an answer: random scenes and queries are
// compared with a brute-force pass over every collider, after moves (refits)
// and after colliders come and go (rebuilds).
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/ITriggerReceiver.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"

namespace {

using namespace engine;

class BroadPhase : public ::testing::Test {
public:
    World world;
    // The fixed seed makes a failure repeatable. Every draw advances this one generator, so an
    // added or removed draw changes all later scenes and queries.
    std::mt19937 rng{1234};
    // Kept in creation order and never pruned, because overlap results are compared element by
    // element and tests address colliders by index.
    std::vector<Collider*> all;

    float U(float a, float b) { return std::uniform_real_distribution<float>(a, b)(rng); }
    glm::vec3 P() { return {U(-20, 20), U(-5, 5), U(-20, 20)}; }
    // Scaling four random numbers to unit length gives a valid rotation, which is all that is
    // needed here; the rotations are not evenly spread.
    glm::quat Q() { return glm::normalize(glm::quat(U(-1, 1), U(-1, 1), U(-1, 1), U(-1, 1))); }

    // Appends to the scene, so a second call adds to what is there. The shape follows i % 3, which
    // makes every third collider of a call a box, starting with its first.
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

    // Filtering keeps the creation order that the overlap comparison relies on.
    std::vector<Collider*> Live() const {
        std::vector<Collider*> out;
        for (Collider* c : all)
            if (c->isActiveAndEnabled()) out.push_back(c);
        return out;
    }

    // The reference runs ShapeMath over every live collider, with no pruning. Both sides therefore
    // share the same shape tests, and a mismatch points at how candidates are found, synced or
    // ordered.
    void Compare(int queries) {
        const auto live = Live();
        for (int q = 0; q < queries; ++q) {
            // The origin is pushed back to z between -50 and -10 and the direction always has a
            // positive z part, so the rays sweep across the scene.
            const Ray ray{P() + glm::vec3(0, 0, -30), glm::normalize(glm::vec3(U(-1, 1), U(-0.3f, 0.3f), 1))};
            Collider* expected = nullptr;
            float best = 1e30f;
            size_t hits = 0;
            for (Collider* c : live) {
                float d;
                glm::vec3 n;
                if (!ShapeMath::Raycast(c->worldShape(), ray, 80, d, n)) continue;
                ++hits;
                // The strict comparison keeps the older collider on an exact tie. The start value
                // of 1e30 lies far above the ray limit of 80, so the first hit always replaces it.
                if (d < best) {
                    best = d;
                    expected = c;
                }
            }
            RaycastHit hit;
            const bool any = Physics::Raycast(ray, hit, 80);
            // On a miss the hit's collider is not read; null stands for no hit on both sides.
            ASSERT_EQ(any ? hit.collider : nullptr, expected) << "ray " << q;
            // Only the number of hits is compared here, not their order.
            ASSERT_EQ(Physics::RaycastAll(ray, 80).size(), hits) << "ray " << q;

            // The identity matrix in the reference below matches the axis-aligned box of the real
            // query.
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
    // Indices 0, 3, ... 297 are all boxes, given the i % 3 choice in Populate.
    for (int i = 0; i < 100; ++i) all[static_cast<size_t>(i * 3)]->transform()->SetPosition(P());
    Compare(200);
    // Indices 0, 7, ... 273 cover all three shapes. They stay in the list but drop out of Live,
    // and the 30 new colliders then bring the list to 330.
    for (int i = 0; i < 40; ++i) all[static_cast<size_t>(i * 7)]->SetEnabled(false);
    Populate(30);
    Compare(200);
    for (int round = 0; round < 80; ++round) {  // many refits in a row force rebuilds
        all[static_cast<size_t>(round)]->transform()->SetPosition(P());
        // Syncing after each single move keeps the 80 changes from being merged into one update.
        Physics::SyncTransforms();
    }
    Compare(100);
}

// Queries skip their sync while no collider moved or changed since the last
// one: each kind of change between two queries of one frame must still show.
TEST(BroadPhaseSync, QueriesBetweenFramesSeeEveryMoveAndShapeChangeAtOnce) {
    World world;
    GameObject* parent = GameObject::Create("parent");
    GameObject* go = GameObject::Create("box", parent->transform());
    auto* box = go->AddComponent<BoxCollider>();
    GameObject* label = GameObject::Create("no collider");
    RaycastHit hit;
    // Shoots straight down from y = 10 to y = -10 at the given x, so the answer depends only on
    // the box's extent along x.
    auto hitsAt = [&](float x) {
        const Ray ray{{x, 10, 0}, {0, -1, 0}};
        return Physics::Raycast(ray, hit, 20) && hit.collider == box;
    };
    ASSERT_TRUE(hitsAt(0));
    ASSERT_TRUE(hitsAt(0));  // nothing changed: the same answer
    // Moving an object without a collider must leave the answers alone.
    label->transform()->SetPosition({3, 0, 0});
    EXPECT_TRUE(hitsAt(0));

    go->transform()->SetPosition({5, 0, 0});  // the collider's own transform
    EXPECT_FALSE(hitsAt(0));
    EXPECT_TRUE(hitsAt(5));

    parent->transform()->SetPosition({10, 0, 0});  // an ancestor, then again while still dirty
    parent->transform()->SetPosition({20, 0, 0});
    EXPECT_FALSE(hitsAt(15));
    // The box sits 5 from its parent, so the parent's last position gives 20 + 5 = 25. A hit at 15
    // would mean the first of the two moves was used.
    EXPECT_TRUE(hitsAt(25));
    parent->transform()->SetLocalScale({3, 1, 1});  // moved once more after the query cleaned it
    EXPECT_FALSE(hitsAt(25));
    // The parent's scale stretches the offset as well as the box: the centre is 20 + 5 * 3 = 35
    // and the width 3.
    EXPECT_TRUE(hitsAt(36));  // the box now spans x 33.5 .. 36.5

    box->SetCenter({-1, 0, 0});  // shape parameters: x 30.5 .. 33.5
    EXPECT_TRUE(hitsAt(32));
    EXPECT_FALSE(hitsAt(36));
    const Ray onBox{{32, 10, 0}, {0, -1, 0}};
    box->SetIsTrigger(true);
    EXPECT_FALSE(Physics::Raycast(onBox, hit, 20, ~0u, QueryTriggerInteraction::Ignore));
    box->SetIsTrigger(false);
    EXPECT_TRUE(Physics::Raycast(onBox, hit, 20, ~0u, QueryTriggerInteraction::Ignore));
    box->SetEnabled(false);  // leaving and joining
    EXPECT_FALSE(hitsAt(32));
    box->SetEnabled(true);
    EXPECT_TRUE(hitsAt(32));

    // Layers: a masked ray skips branches by the layers under them.
    constexpr uint32_t kFive = 1u << 5;
    EXPECT_FALSE(Physics::Raycast(onBox, hit, 20, kFive));
    go->SetLayer(5);
    EXPECT_TRUE(Physics::Raycast(onBox, hit, 20, kFive));
    EXPECT_FALSE(Physics::Raycast(onBox, hit, 20, 1u));
    // Without the automatic sync a layer change still shows at once.
    PhysicsWorld& physics = world.Service<PhysicsWorld>();
    // The queries above have already taken in every earlier move, so the layer is the only change
    // left to be noticed.
    physics.autoSyncTransforms = false;
    go->SetLayer(0);
    EXPECT_TRUE(Physics::Raycast(onBox, hit, 20, 1u));
    EXPECT_FALSE(Physics::Raycast(onBox, hit, 20, kFive));
    physics.autoSyncTransforms = true;
}

// A masked query brings only its own layers up to date: whatever else moved
// must still show to the next query that asks for it, masked or not.
TEST(BroadPhaseSync, AMaskedQueryLeavesNoOtherLayerBehind) {
    World world;
    auto boxOn = [](int layer, float x) {
        GameObject* go = GameObject::Create("box");
        go->SetLayer(layer);
        go->transform()->SetPosition({x, 0, 0});
        return go->AddComponent<BoxCollider>();
    };
    BoxCollider* wall = boxOn(1, 0);
    BoxCollider* unit = boxOn(2, 10);
    BoxCollider* other = boxOn(3, 20);
    RaycastHit hit;
    auto hitAt = [&](float x, uint32_t mask) {
        return Physics::Raycast({{x, 10, 0}, {0, -1, 0}}, hit, 20, mask) ? hit.collider : nullptr;
    };
    constexpr uint32_t kWall = 1u << 1, kUnit = 1u << 2, kOther = 1u << 3;
    ASSERT_EQ(hitAt(0, kWall), wall);
    ASSERT_EQ(hitAt(10, kUnit), unit);

    for (int step = 1; step <= 3; ++step) {  // the same frame's moves, seen one mask at a time
        const float x = 50.0f * float(step);
        wall->transform()->SetPosition({-x, 0, 0});
        unit->transform()->SetPosition({x, 0, 0});
        other->transform()->SetPosition({x + 20, 0, 0});
        EXPECT_EQ(hitAt(-x, kWall), wall) << step;
        EXPECT_EQ(hitAt(x, kUnit), unit) << step;
        EXPECT_EQ(hitAt(x, kWall), nullptr) << step;
        EXPECT_EQ(hitAt(x + 20, ~0u), other) << step;
        EXPECT_EQ(hitAt(x + 20, kOther), other) << step;
    }
    // Moved while on a layer the last query did not ask for, then onto one it asks for.
    other->transform()->SetPosition({300, 0, 0});
    EXPECT_EQ(hitAt(-150, kWall), wall);
    other->gameObject()->SetLayer(1);
    EXPECT_EQ(hitAt(300, kWall), other);
    EXPECT_EQ(hitAt(300, kOther), nullptr);
    std::vector<Collider*> near;
    Physics::OverlapBoxNonAlloc({300, 0, 0}, {1, 1, 1}, near, kWall);
    EXPECT_EQ(near, std::vector<Collider*>{other});
}

using PairSet = std::set<std::pair<uint64_t, uint64_t>>;

// Both objects of a pair are told about a contact. Only the trigger's side writes it down, so each
// pair appears once, as trigger then solid, the same form the reference uses. The set pointer must
// be filled in before the first step, as the callback uses it unchecked.
struct EnterLog : Behaviour, ITriggerReceiver {
    PairSet* entered = nullptr;
    void OnTriggerEnter(Collider* other) override {
        Collider* own = GetComponent<Collider>();
        if (own->isTrigger()) entered->insert({own->creationOrder(), other->creationOrder()});
    }
};

// Every `triggerEvery`-th of 120 colliders is a trigger: 30 are few enough
// for moved solid ones to test each directly, 60 go through the triggers' tree.
void CheckTriggerEntersWhileThingsMove(BroadPhase& f, int triggerEvery) {
    PairSet entered;
    f.Populate(120);
    auto& all = f.all;
    for (size_t i = 0; i < all.size(); ++i) {
        all[i]->SetIsTrigger(i % size_t(triggerEvery) == 0);
        all[i]->gameObject()->AddComponent<EnterLog>()->entered = &entered;
    }
    auto overlapping = [&] {
        PairSet out;
        for (Collider* t : f.Live())
            for (Collider* o : f.Live())
                if (t->isTrigger() && !o->isTrigger() && ShapeMath::Overlaps(t->worldShape(), o->worldShape()))
                    out.insert({t->creationOrder(), o->creationOrder()});
        return out;
    };
    PairSet before;
    size_t totalEnters = 0;
    for (int frame = 0; frame < 60; ++frame) {
        for (int k = 0; k < 12; ++k) {
            Collider* c = all[static_cast<size_t>((frame * 12 + k) % 120)];
            c->transform()->SetPosition(c->transform()->position() * 0.9f + glm::vec3(f.U(-1, 1), 0, f.U(-1, 1)));
        }
        if (frame % 10 == 5) all[static_cast<size_t>(frame)]->SetEnabled(false);
        if (frame % 10 == 9) all[static_cast<size_t>(frame - 4)]->SetEnabled(true);
        entered.clear();
        f.world.Step(1.0f / 60.0f);
        const PairSet now = overlapping();
        PairSet expected;
        for (const auto& p : now)
            if (!before.count(p)) expected.insert(p);
        ASSERT_EQ(entered, expected) << "frame " << frame;
        totalEnters += expected.size();
        before = now;
    }
    EXPECT_GT(totalEnters, 20u);  // the scene does bring pairs together
}

TEST_F(BroadPhase, TriggerEntersMatchBruteForceWhileThingsMove) { CheckTriggerEntersWhileThingsMove(*this, 4); }
TEST_F(BroadPhase, TriggerEntersAmongManyTriggersMatchBruteForceWhileThingsMove) {
    CheckTriggerEntersWhileThingsMove(*this, 2);
}

}  // namespace
