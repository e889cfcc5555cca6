// Routines: waits in scaled and unscaled time, stopping, ownership.
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "engine/core/Task.h"
#include "support/ExpectErrorLog.h"

using namespace engine;

namespace {

// Checks how coroutines started on a behaviour run, wait, nest, fail and end. The small routines
// below write through pointers into locals of the test, which then steps a test world by hand and
// compares what was written. StartRoutine runs a body up to its first wait, and later steps carry
// it on, so expected counts include that first run.
struct Host : Behaviour {};

// The order of the members matters: tw is built first, so a world exists when the host object is
// created. One plain step is 0.1 s.
struct Fixture : ::testing::Test {
    testing_support::TestWorld tw{0.1f};
    Host* host = GameObject::Create("host")->AddComponent<Host>();
};

Routine CountFrames(int* n) {
    while (true) {
        ++*n;
        co_await NextFrame{};
    }
}

Routine SetAfter(bool* flag, double seconds, bool realtime) {
    if (realtime) co_await WaitForSecondsRealtime(seconds);
    else co_await WaitForSeconds(seconds);
    *flag = true;
}

TEST_F(Fixture, StartRunsTheBodyAtOnceThenOncePerFrame) {
    int n = 0;
    host->StartRoutine(CountFrames(&n));
    EXPECT_EQ(n, 1);
    tw.Step(3);
    EXPECT_EQ(n, 4);
}

// Five steps pass 0.5 s of real time but no game time, so only the realtime wait of 0.2 s ends.
// Back at scale 1, 0.19 s falls short and 0.19 + 0.02 = 0.21 s is enough.
TEST_F(Fixture, GameTimeWaitsFreezeAtTimeScaleZeroRealtimeWaitsDoNot) {
    bool game = false, real = false;
    host->StartRoutine(SetAfter(&game, 0.2, false));
    host->StartRoutine(SetAfter(&real, 0.2, true));
    tw.world().SetTimeScale(0.0f);
    tw.Step(5);
    EXPECT_FALSE(game);
    EXPECT_TRUE(real);
    tw.world().SetTimeScale(1.0f);
    tw.StepWith(0.19f);
    EXPECT_FALSE(game) << "0.19 s of game time is not 0.2";
    tw.StepWith(0.02f);
    EXPECT_TRUE(game);
}

TEST_F(Fixture, StoppingAndDeactivatingEndRoutinesButDisablingDoesNot) {
    int a = 0, b = 0;
    RoutineHandle ha = host->StartRoutine(CountFrames(&a));
    host->StartRoutine(CountFrames(&b));
    host->StopRoutine(ha);
    EXPECT_TRUE(ha.IsDone());
    host->SetEnabled(false);
    tw.Step(2);
    // The one count comes from the start itself; b has the same one plus two steps, 3.
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 3) << "a disabled behaviour's routines go on";
    host->gameObject()->SetActive(false);
    tw.Step(2);
    EXPECT_EQ(b, 3) << "deactivating the object stops them";
    host->gameObject()->SetActive(true);
    // The behaviour is still disabled here, so this also shows that an active object is enough for
    // a start.
    EXPECT_FALSE(host->StartRoutine(CountFrames(&b)).IsDone());
}

TEST_F(Fixture, RoutinesOnInactiveObjectsDoNotStart) {
    testing_support::ExpectErrorLog expectedError("is inactive");
    LogCapture log;
    host->gameObject()->SetActive(false);
    int n = 0;
    EXPECT_FALSE(host->StartRoutine(CountFrames(&n)).IsValid());
    EXPECT_EQ(n, 0);
    EXPECT_TRUE(log.Contains("inactive"));
}

// Takes the handle by pointer because the body starts before StartRoutine has returned it. The
// first wait lets the caller's assignment happen before *self is read.
Routine StopsItself(Host* h, RoutineHandle* self, int* after) {
    co_await NextFrame{};
    h->StopRoutine(*self);
    co_await NextFrame{};  // the stop takes effect here
    ++*after;
}

// After the destroy, h points at a dead behaviour, so nothing past that line may use it.
Routine DestroysItsOwner(Host* h, int* after) {
    co_await NextFrame{};
    Object::DestroyImmediate(h->gameObject());
    co_await NextFrame{};
    ++*after;
}

TEST_F(Fixture, ARoutineMayStopItselfOrDestroyItsOwner) {
    int after = 0;
    RoutineHandle self;
    self = host->StartRoutine(StopsItself(host, &self, &after));
    tw.Step(3);
    EXPECT_EQ(after, 0);
    EXPECT_TRUE(self.IsDone());

    Ref<Host> owner(host);
    host->StartRoutine(DestroysItsOwner(host, &after));
    tw.Step(3);
    EXPECT_FALSE(owner);
    EXPECT_EQ(after, 0);
}

Routine Inner(std::vector<int>* trace) {
    trace->push_back(1);
    co_await WaitFrames(2);
    trace->push_back(2);
}

// Inner's end resumes this routine in the same step, so 2 and 3 appear together. The test then
// adds 4 itself, which makes the predicate true, and 5 follows on the next step.
Routine Outer(std::vector<int>* trace) {
    co_await Inner(trace);
    trace->push_back(3);
    auto fourSteps = [trace] { return trace->size() >= 4; };
    co_await WaitUntil(fourSteps);
    trace->push_back(5);
}

TEST_F(Fixture, NestedRoutinesAndPredicates) {
    std::vector<int> trace;
    host->StartRoutine(Outer(&trace));
    EXPECT_EQ(trace, (std::vector<int>{1}));
    tw.Step(1);
    EXPECT_EQ(trace, (std::vector<int>{1}));
    tw.Step(1);
    EXPECT_EQ(trace, (std::vector<int>{1, 2, 3}));
    trace.push_back(4);
    tw.Step(1);
    EXPECT_EQ(trace, (std::vector<int>{1, 2, 3, 4, 5}));
}

Routine Throws() {
    co_await NextFrame{};
    throw std::runtime_error("boom in routine");
}

TEST_F(Fixture, AFailingRoutineIsLoggedWithItsOwnerAndEnds) {
    testing_support::ExpectErrorLog expectedError("failed: boom in routine");
    LogCapture log;
    RoutineHandle h = host->StartRoutine(Throws());
    tw.Step(2);
    EXPECT_TRUE(h.IsDone());
    EXPECT_TRUE(log.Contains("boom in routine"));
    // The object is named "host"; the capital H is the spelling of the behaviour's type.
    EXPECT_TRUE(log.Contains("Host"));
}

Task<int> Compute() {
    co_await WaitForSeconds(0.3);
    co_return 42;
}

Routine AwaitsTask(int* out) { *out = co_await Compute(); }

TEST_F(Fixture, ARoutineCanAwaitATaskAndBeStoppedWhileWaiting) {
    int out = 0;
    host->StartRoutine(AwaitsTask(&out));
    tw.Step(4);
    EXPECT_EQ(out, 42);

    // Cleared so that a 42 left by the first run can't be mistaken for a late result. Five steps
    // are 0.5 s, longer than the 0.3 s the task waits.
    out = 0;
    RoutineHandle h = host->StartRoutine(AwaitsTask(&out));
    host->StopRoutine(h);
    tw.Step(5);
    EXPECT_EQ(out, 0) << "the stopped routine is not resumed when the task ends";
}

TEST_F(Fixture, ManyRoutinesKeepTheirOrder) {
    std::vector<int> order;
    // The closure must outlive the routines: a coroutine lambda reaches its captures through the
    // closure object, while the parameter id is copied into each frame.
    auto make = [&order](int id) -> Routine {
        co_await NextFrame{};
        order.push_back(id);
    };
    for (int i = 0; i < 5; ++i) host->StartRoutine(make(i));
    tw.Step();
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4}));
}

}  // namespace
