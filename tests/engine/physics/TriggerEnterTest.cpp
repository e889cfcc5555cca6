// Trigger-enter callbacks: once per trigger/solid pair on entering, to the
// receivers of both objects; again after the pair has separated.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/ITriggerReceiver.h"
#include "engine/physics/SphereCollider.h"
#include "tests/support/TestWorld.h"

namespace {

using namespace engine;

// Writes each contact as receiver<other, so one log shows who was told, about whom and in what
// order.
class Recorder : public Behaviour, public ITriggerReceiver {
public:
    std::vector<std::string>* log = nullptr;
    bool destroySelfAtOnce = false;
    void OnTriggerEnter(Collider* other) override {
        // The entry is written first because destroying the object also destroys this component;
        // nothing may use its members after that.
        log->push_back(name() + "<" + other->name());
        if (destroySelfAtOnce) Object::DestroyImmediate(gameObject());
    }
};

class TriggerEnter : public ::testing::Test {
protected:
    testing_support::TestWorld tw;
    std::vector<std::string> log;
    // The log pointer is set before any step can deliver a callback, since the receiver uses it
    // unchecked.
    GameObject* Body(const char* name, glm::vec3 at, bool trigger) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(at);
        go->AddComponent<SphereCollider>()->SetIsTrigger(trigger);
        go->AddComponent<Recorder>()->log = &log;
        return go;
    }
};

TEST_F(TriggerEnter, OncePerPairToBothObjectsAndAgainAfterLeaving) {
    GameObject* zone = Body("zone", {0, 0, 0}, true);
    GameObject* unit = Body("unit", {5, 0, 0}, false);
    tw.Step();
    EXPECT_TRUE(log.empty());
    unit->transform()->SetPosition({0.9f, 0, 0});  // spheres of radius 0.5 touch below 1.0
    tw.Step();
    // The order is part of the check: the trigger's receiver is told before the solid's.
    EXPECT_EQ(log, (std::vector<std::string>{"zone<unit", "unit<zone"}));
    tw.Step(5);
    unit->transform()->SetPosition({0.5f, 0, 0});
    tw.Step();
    // Five steps at rest and a move that keeps the spheres overlapping add nothing.
    EXPECT_EQ(log.size(), 2u);
    unit->transform()->SetPosition({1.1f, 0, 0});
    // This step lets the separation be seen. Moving out and back in between two steps would leave
    // the pair overlapping at both, with no new entry.
    tw.Step();
    unit->transform()->SetPosition({0.2f, 0, 0});
    tw.Step();
    // The second entry again tells both objects, so 2 + 2 = 4.
    EXPECT_EQ(log.size(), 4u);
    // Switching the solid off and on counts as leaving and entering.
    unit->GetComponent<SphereCollider>()->SetEnabled(false);
    // As with moving away, a step must pass while the collider is off for its return to count as
    // new.
    tw.Step();
    unit->GetComponent<SphereCollider>()->SetEnabled(true);
    tw.Step();
    EXPECT_EQ(log.size(), 6u);
    (void)zone;
}

// Both pairs are only 0.2 apart and so overlap deeply, while the 5 units between the pairs keep
// any trigger from touching a solid.
TEST_F(TriggerEnter, TwoTriggersOrTwoSolidsDoNotReport) {
    Body("a", {0, 0, 0}, true);
    Body("b", {0.2f, 0, 0}, true);
    Body("c", {5, 0, 0}, false);
    Body("d", {5.2f, 0, 0}, false);
    tw.Step(2);
    EXPECT_TRUE(log.empty());
}

TEST_F(TriggerEnter, DisabledReceiverIsSkippedAndReceiverMayDestroyItsObject) {
    GameObject* zone = Body("zone", {0, 0, 0}, true);
    // Only the receiver is switched off; the zone's collider stays active, so the unit is still
    // told about it.
    zone->GetComponent<Recorder>()->SetEnabled(false);
    GameObject* unit = Body("unit", {0.1f, 0, 0}, false);
    tw.Step();
    EXPECT_EQ(log, std::vector<std::string>{"unit<zone"});
    Object::Destroy(unit);
    tw.Step();
    // A new object in the old place forms a new pair with the zone, even though the previous one
    // never moved away.
    GameObject* other = Body("other", {0.1f, 0, 0}, false);
    tw.Step();
    EXPECT_EQ(log.back(), "other<zone");
    (void)other;
}

// The zone overlaps both solids in the same step, so a second contact is still due when the first
// callback destroys it. Neither the entry for b nor the solids' own entries about the zone may
// follow.
TEST_F(TriggerEnter, ReceiverMayDestroyItsObjectAtOnceInsideTheCallback) {
    GameObject* zone = Body("zone", {0, 0, 0}, true);
    zone->GetComponent<Recorder>()->destroySelfAtOnce = true;
    Body("a", {0.1f, 0, 0}, false);
    Body("b", {-0.1f, 0, 0}, false);
    tw.Step();
    // The zone went with its first contact; the pairs it was in are dropped.
    EXPECT_EQ(log, (std::vector<std::string>{"zone<a"}));
    tw.Step();
    EXPECT_EQ(log.size(), 1u);
}

}  // namespace
