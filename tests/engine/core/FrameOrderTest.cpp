// The documented frame order of World::Step and the per-hook failure guard.
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "support/ExpectErrorLog.h"

using namespace engine;

namespace {

// Logs every hook it receives into a list the test owns. `log` has no null check, so it must be
// set before the first step, and the list must still exist when OnDestroy runs.
struct Stepper : Behaviour {
    std::vector<std::string>* log = nullptr;
    void Start() override {
        log->push_back("start");
        StartRoutine(Loop());
    }
    void Update() override { log->push_back("update"); }
    void LateUpdate() override {
        log->push_back("late");
        // Destroy only marks the object here: the hooks finish normally and OnDestroy follows
        // after the Render phase.
        if (destroyInLate) Destroy(gameObject());
    }
    void OnDestroy() override { log->push_back("destroy"); }
    Routine Loop() {
        while (true) {
            // The wait comes before the log entry, so the frame that starts the routine logs no
            // "routine"; the first one appears a frame later.
            co_await NextFrame{};
            log->push_back("routine");
        }
    }
    bool destroyInLate = false;
};

// Counts before it throws, so the count proves that a hook which failed is still called again in
// the next frame.
struct Thrower : Behaviour {
    int updates = 0;
    void Update() override {
        ++updates;
        throw std::runtime_error("update exploded");
    }
};
// Created after the thrower, it shows that an exception in one Update does not keep a later
// behaviour from its own.
struct Counter : Behaviour {
    int updates = 0;
    void Update() override { ++updates; }
};

TEST(FrameOrder, EveryStepRunsInItsDocumentedPlace) {
    std::vector<std::string> log;  // outlives the world
    testing_support::TestWorld tw;
    auto& w = tw.world();
    // The step runs long after this helper has returned, so `name` is captured by value and only
    // the log by reference.
    auto phase = [&](FramePhase p, const char* name) { w.AddFrameStep(p, 0, [&log, name] { log.push_back(name); }); };
    phase(FramePhase::Input, "input");
    phase(FramePhase::Simulation, "simulation");
    phase(FramePhase::Routines, "after-routines");
    phase(FramePhase::Tweens, "tweens");
    phase(FramePhase::LateSystems, "late-systems");
    phase(FramePhase::Render, "render");
    phase(FramePhase::EndOfFrame, "end");
    w.BeginBuild();
    GameObject::Create("s")->AddComponent<Stepper>()->log = &log;
    w.EndBuild();
    tw.Step(2);
    // Start runs just before the first Update. The two frames differ only in that "start" drops
    // out and "routine" appears between "update" and "after-routines".
    const std::vector<std::string> frame1{"input",  "simulation", "start",        "update", "after-routines",
                                          "tweens", "late",       "late-systems", "render", "end"};
    std::vector<std::string> frame2{"input",  "simulation", "update",       "routine", "after-routines",
                                    "tweens", "late",       "late-systems", "render",  "end"};
    std::vector<std::string> expected = frame1;
    expected.insert(expected.end(), frame2.begin(), frame2.end());
    EXPECT_EQ(log, expected);
}

TEST(FrameOrder, PendingDestructionsApplyAfterRenderBeforeTheEndStep) {
    std::vector<std::string> log;  // outlives the world
    testing_support::TestWorld tw;
    tw.world().AddFrameStep(FramePhase::Render, 0, [&] { log.push_back("render"); });
    tw.world().AddFrameStep(FramePhase::EndOfFrame, 0, [&] { log.push_back("end"); });
    tw.world().BeginBuild();
    auto* s = GameObject::Create("s")->AddComponent<Stepper>();
    s->log = &log;
    s->destroyInLate = true;
    tw.world().EndBuild();
    tw.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"start", "update", "late", "render", "destroy", "end"}));
}

TEST(FrameOrder, AFailingHookIsLoggedAndTheFrameGoesOn) {
    testing_support::ExpectErrorLog expectedError("failed: update exploded");
    testing_support::TestWorld tw;
    LogCapture log;
    auto* t = GameObject::Create("Bomb")->AddComponent<Thrower>();
    auto* c = GameObject::Create("Fine")->AddComponent<Counter>();
    tw.Step(3);
    EXPECT_EQ(t->updates, 3);
    EXPECT_EQ(c->updates, 3);
    // One message per frame, naming the type, the hook and the object.
    EXPECT_EQ(log.Count("Thrower.Update on 'Bomb' failed: update exploded"), 3u);
}

// Four steps of 0.1 s at scale 0.5 give 4 * 0.05 = 0.2 s of scaled time and 4 * 0.1 = 0.4 s of
// unscaled time; deltaTime() is the scaled step.
TEST(FrameOrder, TimeAdvancesScaledAndUnscaled) {
    testing_support::TestWorld tw(0.1f);
    tw.world().SetTimeScale(0.5f);
    tw.Step(4);
    EXPECT_NEAR(tw.world().time(), 0.2, 1e-6);
    EXPECT_NEAR(tw.world().unscaledTime(), 0.4, 1e-6);
    EXPECT_FLOAT_EQ(tw.world().deltaTime(), 0.05f);
    EXPECT_EQ(tw.world().frameCount(), 4);
}

}  // namespace
