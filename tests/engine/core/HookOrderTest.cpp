// The order and conditions of behaviour hooks, and activation rules.
#include <gtest/gtest.h>

#include "TestWorld.h"

using namespace engine;

namespace {

using Log = std::vector<std::string>;

// Writes one "name.Hook" entry per call. Awake already uses `log`, so it must be set while waking
// is held back, either between BeginBuild and EndBuild or under an inactive parent.
struct Recorder : Behaviour {
    Log* log = nullptr;
    int value = 0;  // set by a builder before Awake
    void Awake() override { log->push_back(name() + ".Awake(" + std::to_string(value) + ")"); }
    void OnEnable() override { log->push_back(name() + ".OnEnable"); }
    void Start() override { log->push_back(name() + ".Start"); }
    void Update() override { log->push_back(name() + ".Update"); }
    void LateUpdate() override { log->push_back(name() + ".LateUpdate"); }
    void OnDisable() override { log->push_back(name() + ".OnDisable"); }
};

// Overrides no hook, which makes it a neutral target for lookups and the case where both frame
// hooks are the defaults.
struct Plain : Behaviour {};

// Only one of the two frame hooks each.
struct UpdateOnly : Behaviour {
    Log* log = nullptr;
    void Update() override { log->push_back(name() + ".Update"); }
};
struct LateOnly : Behaviour {
    Log* log = nullptr;
    void LateUpdate() override { log->push_back(name() + ".LateUpdate"); }
};

// Creates one Recorder from inside the Update pass; `done` keeps later frames from adding another.
struct Spawner : Behaviour {
    Log* log = nullptr;
    bool done = false;
    void Update() override {
        if (done) return;
        done = true;
        // The build bracket holds back Awake until `log` is set; without it the Recorder would
        // wake inside AddComponent with a null log.
        World::Current().BeginBuild();
        GameObject::Create("late")->AddComponent<Recorder>()->log = log;
        World::Current().EndBuild();
    }
};

TEST(HookOrder, BuilderSetsFieldsBeforeAwakeAndStartPrecedesFirstUpdate) {
    Log log;  // outlives the world, whose teardown still writes to it
    testing_support::TestWorld tw;
    tw.world().BeginBuild();
    auto* r = GameObject::Create("A")->AddComponent<Recorder>();
    r->log = &log;
    // The 7 comes back as "Awake(7)"; had Awake run before this assignment, the entry would read
    // "Awake(0)".
    r->value = 7;
    EXPECT_TRUE(log.empty()) << "nothing wakes while a builder runs";
    tw.world().EndBuild();
    tw.Step();
    EXPECT_EQ(log, (Log{"A.Awake(7)", "A.OnEnable", "A.Start", "A.Update", "A.LateUpdate"}));
}

// Activation alone brings Awake and OnEnable, while Start waits for the next step.
TEST(HookOrder, InactiveObjectsWakeWhenFirstActivated) {
    Log log;  // outlives the world, whose teardown still writes to it
    testing_support::TestWorld tw;
    auto* parent = GameObject::Create("P");
    parent->SetActive(false);
    auto* child = GameObject::Create("C", parent->transform());
    child->AddComponent<Recorder>()->log = &log;  // inactive: it does not wake yet
    tw.Step();
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(child->activeInHierarchy());
    // The child's own flag stays on; only the inactive parent makes activeInHierarchy() false.
    EXPECT_TRUE(child->activeSelf());

    parent->SetActive(true);
    // Checked without a step in between: both hooks have run by the time SetActive returns.
    EXPECT_EQ(log, (Log{"C.Awake(0)", "C.OnEnable"}));
    log.clear();
    tw.Step();
    EXPECT_EQ(log, (Log{"C.Start", "C.Update", "C.LateUpdate"}));
    log.clear();
    parent->SetActive(false);
    tw.Step();
    // The step after deactivation adds nothing, so neither Update nor LateUpdate reaches an
    // inactive object.
    EXPECT_EQ(log, (Log{"C.OnDisable"}));
}

TEST(HookOrder, DisabledBehaviourAwakensButDoesNotStartUntilEnabled) {
    Log log;  // outlives the world, whose teardown still writes to it
    testing_support::TestWorld tw;
    tw.world().BeginBuild();
    auto* r = GameObject::Create("D")->AddComponent<Recorder>();
    r->log = &log;
    // Disabled before the build ends, so Awake runs but OnEnable does not.
    r->SetEnabled(false);
    tw.world().EndBuild();
    tw.Step();
    EXPECT_EQ(log, (Log{"D.Awake(0)"}));
    r->SetEnabled(true);
    tw.Step();
    // The log was not cleared, so the single Awake entry also shows that enabling does not wake
    // the behaviour a second time.
    EXPECT_EQ(log, (Log{"D.Awake(0)", "D.OnEnable", "D.Start", "D.Update", "D.LateUpdate"}));
}

TEST(HookOrder, ObjectsCreatedDuringUpdateStartNextFrame) {
    Log log;  // outlives the world, whose teardown still writes to it
    testing_support::TestWorld tw;
    // No build bracket is needed here, as Spawner first reads `log` in Update, which waits for the
    // step.
    GameObject::Create("S")->AddComponent<Spawner>()->log = &log;
    tw.Step();
    EXPECT_EQ(log, (Log{"late.Awake(0)", "late.OnEnable"}))
        << "a behaviour made in Update gets no Update or LateUpdate before it has started";
    log.clear();
    tw.Step();
    EXPECT_EQ(log, (Log{"late.Start", "late.Update", "late.LateUpdate"}));
}

TEST(HookOrder, ReparentingUnderAnInactiveParentDeactivates) {
    Log log;  // outlives the world, whose teardown still writes to it
    testing_support::TestWorld tw;
    auto* off = GameObject::Create("Off");
    off->SetActive(false);
    tw.world().BeginBuild();
    auto* go = GameObject::Create("G");
    go->AddComponent<Recorder>()->log = &log;
    tw.world().EndBuild();
    // Drops the Awake and OnEnable entries, leaving only what the reparenting causes.
    log.clear();
    go->transform()->SetParent(off->transform());
    EXPECT_FALSE(go->activeInHierarchy());
    // OnDisable arrives during SetParent itself, with no step needed.
    EXPECT_EQ(log, (Log{"G.OnDisable"}));
}

// Lookups from the root and across the world pass over inactive objects by default; the `true`
// argument includes them.
TEST(HookOrder, ComponentLookupsRespectActivity) {
    testing_support::TestWorld tw;
    auto* root = GameObject::Create("root");
    auto* hidden = GameObject::Create("hidden", root->transform());
    hidden->AddComponent<Plain>();
    hidden->SetActive(false);
    EXPECT_EQ(root->GetComponentInChildren<Plain>(), nullptr);
    EXPECT_NE(root->GetComponentInChildren<Plain>(true), nullptr);
    EXPECT_EQ(tw.world().FindFirstObjectOfType<Plain>(), nullptr);
    hidden->SetActive(true);
    EXPECT_NE(tw.world().FindFirstObjectOfType<Plain>(), nullptr);
    // The search upwards begins at the object itself, so it finds its own Transform and not the
    // root's.
    EXPECT_EQ(hidden->GetComponentInParent<Transform>(true), hidden->transform());
}

// Whether a behaviour overrides a frame hook is learnt by running it: both flags begin as true,
// and the first frame clears those whose default was reached. Plain sits between the others in
// creation order, so its leaving the list must not disturb their order.
TEST(HookOrder, DefaultFrameHooksAreSkippedAndTheOthersKeepTheirOrder) {
    Log log;  // outlives the world, whose teardown still writes to it
    testing_support::TestWorld tw;
    tw.world().BeginBuild();  // the recorder logs from Awake on
    auto* u = GameObject::Create("U")->AddComponent<UpdateOnly>();
    u->log = &log;
    auto* plain = GameObject::Create("P")->AddComponent<Plain>();
    auto* both = GameObject::Create("B")->AddComponent<Recorder>();
    both->log = &log;
    auto* late = GameObject::Create("L")->AddComponent<LateOnly>();
    late->log = &log;
    tw.world().EndBuild();
    EXPECT_TRUE(plain->hasUpdate() && plain->hasLateUpdate()) << "nothing is known before the first frame";
    const Log frame{"U.Update", "B.Update", "B.LateUpdate", "L.LateUpdate"};
    for (int i = 0; i < 3; ++i) {
        log.clear();
        tw.Step();
        // In frame 0, B.Start comes before U.Update although U was created first: starting is a
        // pass of its own ahead of the updates. Later frames have no Start entry.
        EXPECT_EQ(log, (i == 0 ? Log{"B.Start", "U.Update", "B.Update", "B.LateUpdate", "L.LateUpdate"} : frame))
            << "frame " << i;
    }
    EXPECT_FALSE(plain->hasUpdate());
    EXPECT_FALSE(plain->hasLateUpdate());
    EXPECT_TRUE(u->hasUpdate());
    EXPECT_FALSE(u->hasLateUpdate());
    EXPECT_FALSE(late->hasUpdate());
    EXPECT_TRUE(late->hasLateUpdate());
    EXPECT_TRUE(both->hasUpdate() && both->hasLateUpdate());
    EXPECT_EQ(plain->updateSlot, -1) << "with neither hook of its own it left the frame's list";
    // Disabled and enabled again, a behaviour keeps what was learnt of it.
    late->SetEnabled(false);
    late->SetEnabled(true);
    plain->SetEnabled(false);
    plain->SetEnabled(true);
    // Enabling again must not put it back on the frame's list, since it is already known to have
    // neither hook.
    EXPECT_EQ(plain->updateSlot, -1);
    log.clear();
    tw.Step();
    EXPECT_EQ(log, (Log{"U.Update", "B.Update", "B.LateUpdate", "L.LateUpdate"}));
}

}  // namespace
