// Multicast events: identity removal, changes while raising, dead listeners.
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "engine/core/Event.h"

using namespace engine;

namespace {

// Raises events and records which handlers ran, with what value and in what order. Listener stores
// what it receives in got, and with unsubscribeOnCall set it removes itself through source from
// inside the call, so source must be set before the raise. The tests cover removal by object and
// method, by token and all at once.
struct Listener : Behaviour {
    std::vector<int> got;
    Event<int>* source = nullptr;
    bool unsubscribeOnCall = false;
    void OnValue(int v) {
        got.push_back(v);
        if (unsubscribeOnCall) source->Remove(this, &Listener::OnValue);
    }
    // The value is negated so that got shows which of the two methods ran.
    void Other(int v) { got.push_back(-v); }
};

TEST(Events, HandlersAreRemovedByObjectAndMethod) {
    testing_support::TestWorld tw;
    auto* a = GameObject::Create("a")->AddComponent<Listener>();
    Event<int> e;
    e.Add(a, &Listener::OnValue);
    e.Add(a, &Listener::Other);
    e.Invoke(1);
    e.Remove(a, &Listener::OnValue);
    e.Invoke(2);
    // The first raise reaches both methods and gives 1, -1; the second reaches only Other and
    // gives -2.
    EXPECT_EQ(a->got, (std::vector<int>{1, -1, -2}));
}

TEST(Events, RaisingIsSafeWhileHandlersUnsubscribeOrSubscribe) {
    testing_support::TestWorld tw;
    Event<int> e;
    auto* a = GameObject::Create("a")->AddComponent<Listener>();
    a->source = &e;
    a->unsubscribeOnCall = true;
    std::vector<int> lambdaCalls;
    e.Add(a, &Listener::OnValue);
    // Zero means that nothing was added yet. The outer lambda tests it so that it subscribes the
    // inner one on the first raise only.
    EventToken later = 0;
    e.Add([&](int v) {
        lambdaCalls.push_back(v);
        if (!later) later = e.Add([&](int w) { lambdaCalls.push_back(100 + w); });
    });
    e.Invoke(1);
    e.Invoke(2);
    EXPECT_EQ(a->got, (std::vector<int>{1}));
    EXPECT_EQ(lambdaCalls, (std::vector<int>{1, 2, 102})) << "a handler added while raising runs from the next raise";
    // A lambda has no object and method to be found by, so the token removes it. Were it still
    // there, the last entry would be 103.
    e.Remove(later);
    e.Invoke(3);
    EXPECT_EQ(lambdaCalls.back(), 3);
}

TEST(Events, DestroyedListenersAreSkippedAndFailuresReachTheRaiser) {
    testing_support::TestWorld tw;
    Event<int> e;
    auto* a = GameObject::Create("a")->AddComponent<Listener>();
    e.Add(a, &Listener::OnValue);
    Object::DestroyImmediate(a->gameObject());
    // Nothing called Remove for the destroyed listener, so Invoke itself has to cope with its
    // absence.
    EXPECT_NO_THROW(e.Invoke(1));
    e.Add([](int) { throw std::out_of_range("bad index"); });
    EXPECT_THROW(e.Invoke(2), std::out_of_range);
}

TEST(Events, SceneEventsKeepTheirListenersInOrder) {
    SceneEvent<> e;
    std::string trace;
    e.AddListener([&] { trace += "a"; });
    auto b = e.AddListener([&] { trace += "b"; });
    e.AddListener([&] { trace += "c"; });
    e.Invoke();
    e.RemoveListener(b);
    e.Invoke();
    EXPECT_EQ(trace, "abcac");
    e.RemoveAllListeners();
    EXPECT_TRUE(e.Empty());
}

}  // namespace
