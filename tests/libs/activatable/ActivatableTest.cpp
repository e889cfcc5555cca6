/*
 * Checks how on and off requests travel through activatables, from a single filtered one to lists,
 * forwarding chains and triggers. The fixture's activatables log the events they raise into one
 * shared vector, so a test can compare both the order and the number of events with what it asked
 * for. Object active flags, component enabled flags and an activatable's own state are checked
 * separately, because a request may change one and leave the others alone. Triggers that act on
 * being enabled are built inside a BeginBuild/EndBuild pair so that their target is set first.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/World.h"
#include "libs/activatable/Activatable.h"
#include "libs/activatable/ActivatableExtensions.h"
#include "libs/activatable/CallActivatableOnEnable.h"
#include "libs/activatable/ObjectActivator.h"
#include "libs/activatable/PropogateActivation.h"
#include "libs/activatable/PropogateToActivatables.h"
#include "support/TestWorld.h"

using namespace engine;
namespace act = Tovik::Activatable;

namespace {

// An ordinary component with nothing but its enabled flag, to contrast with an Activatable in the
// same list.
struct Toggle : Behaviour {};

class ActivatableTest : public ::testing::Test {
protected:
    testing_support::TestWorld tw;
    std::vector<bool> raised;
    // All activatables made here append to the same raised vector, so its contents are the
    // combined log of a test and do not tell which one raised an entry.
    act::Activatable* Make(act::Activatable::Mode mode, bool onlyOnChange) {
        auto* a = GameObject::Create("a")->AddComponent<act::Activatable>();
        a->mode = mode;
        a->onlyOnChange = onlyOnChange;
        a->onActivationChanged.AddListener([this](bool v) { raised.push_back(v); });
        return a;
    }
};

struct FilterCase {
    act::Activatable::Mode mode;
    bool onlyOnChange;
    std::vector<bool> requests;
    std::vector<bool> expected;
    bool finalState;
};

// A request the mode filters out changes neither the log nor the state. In the first case
// OnActivate gets false, true, false: only true is raised, and the last false leaves the state on.
TEST_F(ActivatableTest, ModeAndChangeFilters) {
    using M = act::Activatable::Mode;
    const FilterCase cases[] = {
        {M::OnActivate, false, {false, true, false}, {true}, true},
        {M::OnDeactivate, false, {true, false, false}, {false, false}, false},
        {M::OnBoth, true, {true, true, false}, {true, false}, false},
        {M::OnBoth, false, {true, true}, {true, true}, true},
        {M::OnBoth, true, {false}, {}, false},  // a fresh one is off already
    };
    for (const auto& c : cases) {
        // The log outlives each case, so it is emptied before the next activatable is made.
        raised.clear();
        auto* a = Make(c.mode, c.onlyOnChange);
        for (bool r : c.requests) a->SetActive(r);
        EXPECT_EQ(raised, c.expected);
        EXPECT_EQ(a->CurrentActive(), c.finalState);
    }
}

TEST_F(ActivatableTest, ObjectActivatorUsesActivatablesAndSwitchesPlainObjectsOnce) {
    auto* a = Make(act::Activatable::Mode::OnBoth, false);
    GameObject* plain = GameObject::Create("plain");
    int toggles = 0;
    struct Watch : Behaviour {
        int* n = nullptr;
        void OnDisable() override { ++*n; }
    };
    plain->AddComponent<Watch>()->n = &toggles;
    // The null entry must be skipped, and the second mention of plain finds it already inactive,
    // so OnDisable runs once only.
    std::vector<GameObject*> list = {plain, a->gameObject(), nullptr, plain};
    act::ObjectActivator::SetActive(false, std::span<GameObject* const>(list));
    EXPECT_FALSE(plain->activeSelf());
    EXPECT_EQ(toggles, 1);
    EXPECT_TRUE(a->gameObject()->activeSelf()) << "an Activatable's object is not deactivated itself";
    EXPECT_EQ(raised, (std::vector<bool>{false}));
    act::ObjectActivator::SetActive(true, std::span<GameObject* const>());
}

TEST_F(ActivatableTest, ComponentListsEnableOrForward) {
    auto* a = Make(act::Activatable::Mode::OnBoth, false);
    auto* t = GameObject::Create("t")->AddComponent<Toggle>();
    // Listing t twice shows that disabling it again is harmless, while a gets the request
    // forwarded and stays enabled as a component.
    std::vector<Component*> list = {t, a, t};
    act::ActivatableExtensions::SetActivation(&list, false);
    EXPECT_FALSE(t->enabled());
    EXPECT_TRUE(a->enabled());
    EXPECT_EQ(raised, (std::vector<bool>{false}));
    // The casts pick the overload: this one takes a null list, which must be tolerated, and the
    // next takes a single component.
    act::ActivatableExtensions::SetActivation(static_cast<const std::vector<Component*>*>(nullptr), true);
    act::ActivatableExtensions::SetActivation(static_cast<Component*>(t), true);
    EXPECT_TRUE(t->enabled());

    std::vector<GameObject*> objects = {a->gameObject()};
    act::ActivatableExtensions::SetActive(&objects, false);
    EXPECT_FALSE(a->gameObject()->activeSelf()) << "plain activation ignores the Activatable";
    std::vector<Behaviour*> behaviours = {t};
    act::ActivatableExtensions::SetEnabled(&behaviours, false);
    EXPECT_FALSE(t->enabled());
}

TEST_F(ActivatableTest, PropogateActivationAsItselfOrAsActivatable) {
    auto* p = GameObject::Create("p")->AddComponent<act::PropogateActivation>();
    GameObject* target = GameObject::Create("target");
    p->objects.emplace_back(target);
    p->onActivationChanged.AddListener([this](bool v) { raised.push_back(v); });
    // Called through its own type, SetActive switches the listed objects and leaves the inherited
    // state and event untouched. The cast below reaches the base version instead, so which one
    // runs depends on the static type of the pointer.
    p->SetActive(false);
    EXPECT_FALSE(target->activeSelf());
    EXPECT_TRUE(raised.empty());
    EXPECT_FALSE(p->CurrentActive());
    static_cast<act::Activatable*>(p)->SetActive(true);
    EXPECT_EQ(raised, (std::vector<bool>{true}));
    EXPECT_FALSE(target->activeSelf()) << "the base behaviour does not touch the list";
}

TEST_F(ActivatableTest, PropogateToActivatablesForwardsAndSurvivesACycle) {
    auto* first = GameObject::Create("f")->AddComponent<act::PropogateToActivatables>();
    auto* second = GameObject::Create("s")->AddComponent<act::PropogateToActivatables>();
    auto* leaf = Make(act::Activatable::Mode::OnBoth, false);
    // The two forwarders list each other, so the request comes back to first. It must end there,
    // with the leaf having raised one event only.
    first->objects = {second, leaf};
    second->objects = {first};
    first->SetActive(true);
    EXPECT_TRUE(second->CurrentActive());
    EXPECT_EQ(raised, (std::vector<bool>{true}));
}

TEST_F(ActivatableTest, CallActivatableOnEnableFollowsEnabling) {
    auto* a = Make(act::Activatable::Mode::OnBoth, false);
    GameObject* go = GameObject::Create("trigger");
    // The target is assigned before EndBuild enables the trigger; enabling it earlier would find
    // no activatable to switch on.
    tw.world().BeginBuild();
    auto* trigger = go->AddComponent<act::CallActivatableOnEnable>();
    trigger->activatable = a;
    tw.world().EndBuild();
    EXPECT_TRUE(a->CurrentActive());
    trigger->SetEnabled(false);
    EXPECT_FALSE(a->CurrentActive());
    EXPECT_EQ(raised, (std::vector<bool>{true, false}));
}

}  // namespace
