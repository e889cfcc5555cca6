// Delayed calls: game-time delays, frame counts, predicates, ownership.
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "libs/coroutine_wrapper/CoroutineWrapperMethods.h"
#include "libs/coroutine_wrapper/RuntimeExtensions.h"

using namespace engine;
using Tovik::CoroutineWrapper::CoroutineWrapperMethods;

namespace {

// Has no behaviour of its own; it is there to own the delayed calls.
struct Host : Behaviour {};

struct DelayedCalls : ::testing::Test {
    // Step() advances 0.1 s a frame, while StepWith() names its own frame time. The world is
    // declared before host because members initialise in order and the host is created in it.
    testing_support::TestWorld tw{0.1f};
    Host* host = GameObject::Create("host")->AddComponent<Host>();
    int calls = 0;
    std::function<void()> count = [this] { ++calls; };
};

TEST_F(DelayedCalls, RunDelayedWaitsGameTimeAndStopsWithTheTimeScale) {
    // Traced in game time: 0.19 s is short of 0.2, three seconds at time scale 0 add nothing, and
    // the last 0.02 s brings the total to 0.21.
    CoroutineWrapperMethods::RunDelayed(*host, 0.2f, count);
    tw.StepWith(0.19f);
    EXPECT_EQ(calls, 0);
    tw.world().SetTimeScale(0.0f);
    tw.StepWith(1.0f, 3);
    EXPECT_EQ(calls, 0) << "a stopped clock delays the call";
    tw.world().SetTimeScale(1.0f);
    tw.StepWith(0.02f);
    EXPECT_EQ(calls, 1);
}

TEST_F(DelayedCalls, WaitFramesRunsInTheNthFrameOrAtOnceForZero) {
    struct Case {
        int frames;
        int callsAtStart;
        int framesUntilCall;
    };
    // Zero and negative counts run the action inside the call itself, before any frame. For 3 the
    // loop below steps two frames that must stay silent, and the step after it makes the call.
    for (Case c : {Case{0, 1, 0}, Case{-3, 1, 0}, Case{1, 0, 1}, Case{3, 0, 3}}) {
        calls = 0;
        CoroutineWrapperMethods::WaitFramesAndRun(*host, c.frames, count);
        EXPECT_EQ(calls, c.callsAtStart) << c.frames;
        for (int i = 1; i < c.framesUntilCall; ++i) {
            tw.Step();
            EXPECT_EQ(calls, 0) << c.frames << " frame " << i;
        }
        if (c.framesUntilCall > 0) tw.Step();
        EXPECT_EQ(calls, 1) << c.frames;
    }
}

TEST_F(DelayedCalls, WaitUntilChecksOncePerFrameAndMissingActionsAreSkipped) {
    bool ready = false;
    int checks = 0;
    CoroutineWrapperMethods::WaitUntilAndRun(
        *host,
        [&] {
            ++checks;
            return ready;
        },
        count);
    tw.Step(3);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(checks, 4) << "once when started, then once per frame";
    ready = true;
    tw.Step();
    EXPECT_EQ(calls, 1);
    // With zero frames the null action is reached at once, inside this call.
    EXPECT_NO_THROW(CoroutineWrapperMethods::WaitFramesAndRun(*host, 0, nullptr));
}

TEST_F(DelayedCalls, CallsDieWithTheirBehaviour) {
    // Due after 0.3 s, while the five steps below cover 0.5 s, so the call would have happened if
    // destroying the object had not ended it.
    CoroutineWrapperMethods::RunDelayed(*host, 0.3f, count);
    Object::Destroy(host->gameObject());
    tw.Step(5);
    EXPECT_EQ(calls, 0);
}

// Lets the test choose whether it poses as a shared asset or a runtime instance; runtime is false
// at first, so it starts as a shared asset.
struct Editable : RuntimeExtensions::IRuntimeEditable<int> {
    bool runtime = false;
    bool IsRuntimeInstance() const override { return runtime; }
    int InstantiateRuntime() const override { return 1; }
};

TEST(RuntimeRunTest, RefusesSharedAssetsAndEditorUse) {
    Editable e;
    int ran = 0;
    try {
        RuntimeExtensions::RuntimeRun<int>(e, [&] { ++ran; });
        FAIL();
    } catch (const std::logic_error& err) {
        EXPECT_STREQ(err.what(), "You're trying to run an action on shared asset");
    }
    e.runtime = true;
    // The function returns a reference to a flag that outlives this test, so it is set back to
    // true before the accepted runs.
    RuntimeExtensions::ApplicationIsPlaying() = false;
    try {
        RuntimeExtensions::RuntimeRun<int>(e, [&] { ++ran; });
        FAIL();
    } catch (const std::logic_error& err) {
        EXPECT_STREQ(err.what(), "You're trying to run an action while being in editor");
    }
    RuntimeExtensions::ApplicationIsPlaying() = true;
    EXPECT_TRUE(RuntimeExtensions::RuntimeRun<int>(e, [&] { ++ran; }));
    // A null action still returns true but adds nothing, so the final count of 1 comes from the
    // run before it and shows that neither refused call ran its action.
    EXPECT_TRUE(RuntimeExtensions::RuntimeRun<int>(e, nullptr));
    EXPECT_EQ(ran, 1);
}

}  // namespace
