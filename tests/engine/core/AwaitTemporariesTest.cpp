// Awaitables written as temporaries inside co_await, holding objects with
// owning destructors (refs, functions, routine handles), end exactly once.
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "engine/core/Task.h"

using namespace engine;

namespace {

struct Host : Behaviour {};

Routine WaitForDeath(Ref<GameObject> watched, std::string tag, int* done) {
    auto gone = [watched, tag] { return !watched && !tag.empty(); };
    co_await WaitUntil(gone);
    ++*done;
}

Routine WaitForRoutine(RoutineHandle other, int* done) {
    co_await other;
    ++*done;
}

Task<> WaitWhileAlive(Ref<GameObject> watched, int* done) {
    auto alive = [watched] { return bool(watched); };
    co_await WaitWhile(alive);
    ++*done;
}

TEST(AwaitTemporaries, CapturingPredicatesAndHandlesAreReleasedOnce) {
    int done = 0;
    {
        testing_support::TestWorld tw;
        auto* host = GameObject::Create("host")->AddComponent<Host>();
        auto* watched = GameObject::Create("watched");
        host->StartRoutine(WaitForDeath(Ref<GameObject>(watched), std::string(64, 'x'), &done));
        RoutineHandle waiting = host->StartRoutine(WaitForDeath(Ref<GameObject>(watched), "short", &done));
        host->StartRoutine(WaitForRoutine(waiting, &done));
        WaitWhileAlive(Ref<GameObject>(watched), &done).Forget();
        tw.Step(2);
        Object::Destroy(watched);
        tw.Step(3);
        EXPECT_EQ(done, 4);
        // A routine still waiting when the world goes away is torn down with it.
        host->StartRoutine(WaitForDeath(Ref<GameObject>(GameObject::Create("kept")), std::string(64, 'y'), &done));
    }
    EXPECT_EQ(done, 4);
}

}  // namespace
