// Tasks: results, failures, fire-and-forget and teardown.
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "engine/core/Task.h"
#include "support/ExpectErrorLog.h"

using namespace engine;

namespace {

// Checks tasks that are awaited, polled for their result, forgotten or still waiting when their
// world goes. The helper coroutines supply a delayed value, a failure and a chain that awaits the
// failure; the tests step a world and look at completion, recorded steps and the log.
Task<int> After(double seconds, int value) {
    co_await WaitForSeconds(seconds);
    co_return value;
}

Task<int> Fails() {
    co_await NextFrame{};
    throw std::runtime_error("load failed");
}

// The exception from Fails comes out of the co_await, so the second push is skipped and steps
// keeps only "start".
Task<> Chain(std::vector<std::string>* steps) {
    steps->push_back("start");
    int v = co_await Fails();
    steps->push_back("never " + std::to_string(v));
}

// With 0.1 s steps, 0.25 s is still ahead after two and passed after the third.
TEST(Tasks, RunEagerlyAndDeliverTheirResult) {
    testing_support::TestWorld tw(0.1f);
    Task<int> t = After(0.25, 9);
    EXPECT_FALSE(t.IsCompleted());
    tw.Step(2);
    EXPECT_FALSE(t.IsCompleted());
    tw.Step(1);
    ASSERT_TRUE(t.IsCompleted());
    EXPECT_EQ(t.Result(), 9);
}

TEST(Tasks, AFailureReRaisesInTheAwaiterAndEndsAForgottenChainInTheLog) {
    testing_support::ExpectErrorLog expectedError("Asynchronous task failed: load failed");
    testing_support::TestWorld tw;
    LogCapture log;
    std::vector<std::string> steps;
    Chain(&steps).Forget();
    tw.Step(3);
    EXPECT_EQ(steps, (std::vector<std::string>{"start"}));
    // The failure crosses two tasks but is logged once, at the end of the forgotten chain.
    EXPECT_EQ(log.Count("load failed"), 1u);
}

TEST(Tasks, CompletedTasksNeedNoFrame) {
    testing_support::TestWorld tw;
    Task<> done = CompletedTask();
    EXPECT_TRUE(done.IsCompleted());
    // Nothing in the body suspends, so the result is there as soon as the call returns.
    auto immediate = []() -> Task<int> { co_return 3; };
    EXPECT_EQ(immediate().Result(), 3);
}

TEST(Tasks, UnfinishedDetachedTasksAreDestroyedWithTheWorld) {
    // Under the sanitizers this fails with a leak if the frames were lost.
    int resumed = 0;
    {
        testing_support::TestWorld tw;
        auto forever = [](int* r) -> Task<> {
            auto never = [] { return false; };
            co_await WaitUntil(never);
            ++*r;
        };
        forever(&resumed).Forget();
        // Locals go in reverse order, so this unfinished task is dropped just before the world,
        // while the forgotten one has no handle left here.
        Task<int> held = After(100.0, 1);
        tw.Step(2);
    }
    EXPECT_EQ(resumed, 0);
}

// Three steps of 0.5 s make 1.5 s unscaled, past the 1 s wait. The scaled task would need just one
// such step at scale 1.
TEST(Tasks, UnscaledWaitsCompleteWhileTimeIsStopped) {
    testing_support::TestWorld tw(0.5f);
    tw.world().SetTimeScale(0.0f);
    auto realtime = []() -> Task<int> {
        co_await WaitForSecondsRealtime(1.0);
        co_return 1;
    };
    Task<int> t = realtime();
    Task<int> scaled = After(0.5, 2);
    tw.Step(3);
    EXPECT_TRUE(t.IsCompleted());
    EXPECT_FALSE(scaled.IsCompleted());
    EXPECT_EQ(tw.world().time(), 0.0);
    EXPECT_DOUBLE_EQ(tw.world().unscaledTime(), 1.5);
}

}  // namespace
