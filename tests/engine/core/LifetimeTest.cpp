// Liveness of references, deferred and immediate destruction.
#include <gtest/gtest.h>

#include "TestWorld.h"

using namespace engine;

namespace {

// Destroys objects and components at once or at the end of the frame, and watches through Ref when
// they stop being alive. Journal records the order of the teardown hooks, so its log must be set
// before the destruction and outlive the world. SelfDestroyer removes its own object from inside
// Update, either way.
struct Journal : Behaviour {
    std::vector<std::string>* log = nullptr;
    void OnDisable() override { log->push_back(name() + ".OnDisable"); }
    void OnDestroy() override { log->push_back(name() + ".OnDestroy"); }
};

struct SelfDestroyer : Behaviour {
    bool immediate = false;
    int updates = 0;
    void Update() override {
        // Counted first, because the behaviour's members must not be touched after
        // DestroyImmediate has run.
        ++updates;
        if (immediate) DestroyImmediate(gameObject());
        else Destroy(gameObject());
    }
};

TEST(Lifetime, DestroyTakesEffectAtTheEndOfTheFrame) {
    testing_support::TestWorld tw;
    auto* go = GameObject::Create("unit");
    Ref<GameObject> ref(go);
    // This refers to a component of the child, so its end shows that destruction reaches down to
    // the components of children.
    Ref<Transform> child(GameObject::Create("child", go->transform())->transform());

    Object::Destroy(go);
    EXPECT_TRUE(ref) << "the target answers calls until the frame ends";
    EXPECT_TRUE(ref->IsDestroyPending());
    tw.Step();
    EXPECT_FALSE(ref);
    EXPECT_TRUE(ref.WasDestroyed());
    EXPECT_FALSE(child) << "children go with their parent";
}

TEST(Lifetime, DestroyImmediateRunsDisableThenDestroyAtOnce) {
    std::vector<std::string> log;  // outlives the world
    testing_support::TestWorld tw;
    auto* parent = GameObject::Create("P");
    parent->AddComponent<Journal>()->log = &log;
    auto* kid = GameObject::Create("C", parent->transform());
    kid->AddComponent<Journal>()->log = &log;
    Ref<GameObject> ref(parent);

    Object::DestroyImmediate(parent);
    EXPECT_FALSE(ref);
    // The whole tree goes through OnDisable, parent first, before the first OnDestroy. No object
    // in it has had OnDestroy while another is still being disabled.
    EXPECT_EQ(log, (std::vector<std::string>{"P.OnDisable", "C.OnDisable", "P.OnDestroy", "C.OnDestroy"}));
}

TEST(Lifetime, ObjectsMayDestroyThemselvesFromTheirOwnHooks) {
    for (bool immediate : {false, true}) {
        testing_support::TestWorld tw;
        auto* go = GameObject::Create("self");
        auto* d = go->AddComponent<SelfDestroyer>();
        d->immediate = immediate;
        Ref<SelfDestroyer> ref(d);
        // One step is enough for both modes: the immediate one ends the object during Update, the
        // deferred one at the end of the same frame.
        tw.Step();
        EXPECT_FALSE(ref) << "immediate=" << immediate;
        tw.Step(3);  // nothing touches the freed behaviour afterwards
    }
}

TEST(Lifetime, DestroyingAComponentLeavesTheObject) {
    std::vector<std::string> log;  // outlives the world
    testing_support::TestWorld tw;
    auto* go = GameObject::Create("G");
    auto* j = go->AddComponent<Journal>();
    j->log = &log;
    Ref<Journal> ref(j);
    // Given a component and not its GameObject, the call removes that component alone, with the
    // same two hooks.
    Object::DestroyImmediate(j);
    EXPECT_FALSE(ref);
    EXPECT_EQ(go->GetComponent<Journal>(), nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"G.OnDisable", "G.OnDestroy"}));
}

TEST(Lifetime, RefsCompareAndSurviveTheirTargetsInContainers) {
    testing_support::TestWorld tw;
    std::vector<Ref<GameObject>> refs;
    for (int i = 0; i < 5; ++i) refs.emplace_back(GameObject::Create(std::string("n").append(std::to_string(i))));
    Object::DestroyImmediate(refs[2].Get());
    // The ref in the list was not reset; it equals nullptr because its target n2 is dead.
    EXPECT_EQ(refs[2], nullptr);
    Ref<GameObject> copy = refs[1];
    EXPECT_EQ(copy, refs[1]);
    // Letting go of a ref does not destroy its target, so n1 is still alive through copy.
    refs.clear();  // the last refs of live and dead targets both let go cleanly
    EXPECT_TRUE(copy);
}

}  // namespace
