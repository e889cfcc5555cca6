/*
 * Drives the easing, shaking, pulsing and executing components frame by frame and checks their
 * values at chosen moments. They are started through TryExecute, where true means forward and
 * false means reverse, or by being enabled. The fixture steps at 60 frames a second, so checks
 * between start and finish allow for about a frame of error, while end values are compared
 * closely. Components that act on waking or enabling get their fields inside a BeginBuild/EndBuild
 * pair, since the first run can happen as the build closes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "libs/easing_utils/EaseCoords.h"
#include "libs/easing_utils/EaseFloat.h"
#include "libs/easing_utils/EaseRotationZ.h"
#include "libs/easing_utils/EaseScale.h"
#include "libs/easing_utils/EasingFinishedDispatcher.h"
#include "libs/easing_utils/EnableGameObjectByEasing.h"
#include "libs/easing_utils/ExecuteAll.h"
#include "libs/easing_utils/ExecuteLooped.h"
#include "libs/easing_utils/ExecuteOnEnable.h"
#include "libs/easing_utils/FloatToScaleLerp.h"
#include "libs/easing_utils/PulseScale.h"
#include "libs/easing_utils/SequenceEasing.h"
#include "libs/easing_utils/SetRandomFloatOnStart.h"
#include "libs/easing_utils/ShakeRotationZ.h"
#include "libs/easing_utils/ShakeTransformXY.h"
#include "support/TestWorld.h"

using namespace engine;
using namespace Tovik::EasingUtils;
using EaseKind = Tovik::EasingUtils::EasingFunction::Ease;

namespace {

// Logs the direction of each run, so tests can check both how often and which way it was executed.
// Execute is protected, so runs come in through the public entry points of Executable.
struct Counter : Executable {
    std::vector<bool> runs;

protected:
    void Execute(bool straight) override { runs.push_back(straight); }
};

class EasingComponentsTest : public ::testing::Test {
protected:
    testing_support::TestWorld tw{1.0f / 60.0f};
};

TEST_F(EasingComponentsTest, EaseCoordsBackOvershootsAndReverseRunsFromWhereItStands) {
    auto* e = GameObject::Create("c")->AddComponent<EaseCoords>();
    e->Setup({0, 0, 0}, {100, 0, 0});
    e->settings.straightFunction = EaseKind::EaseOutBack;
    e->settings.reverseFunction = EaseKind::Linear;
    e->TryExecute(true);
    float peak = 0;
    while (e->IsRunning()) {
        tw.Step();
        peak = std::max(peak, e->transform()->localPosition().x);
    }
    // The back ease has to pass its end on the way, yet the last frame must land on exactly 100.
    EXPECT_GT(peak, 100.5f);
    EXPECT_FLOAT_EQ(e->transform()->localPosition().x, 100.0f);

    // Moved by hand between the runs, so a reverse that began at the stored end would jump to 100.
    // The check follows with no step between, so starting must not move the object either.
    e->transform()->SetLocalPosition({60, 0, 0});
    e->TryExecute(false);
    EXPECT_FLOAT_EQ(e->transform()->localPosition().x, 60.0f) << "reverse starts where the object stands";
    tw.StepUntil([&] { return !e->IsRunning(); });
    EXPECT_FLOAT_EQ(e->transform()->localPosition().x, 0.0f);
}

TEST_F(EasingComponentsTest, EaseScaleOverridesOnFirstFrame) {
    auto* s = GameObject::Create("s")->AddComponent<EaseScale>();
    s->Setup(glm::vec3(0.5f), glm::vec3(2.0f));
    // The start scale is applied on the first frame although nothing has been executed yet.
    tw.Step();
    EXPECT_FLOAT_EQ(s->transform()->localScale().x, 0.5f);
    s->settings.straightFunction = EaseKind::Linear;
    s->TryExecute(true);
    tw.StepSeconds(0.5);
    // Half a second is halfway through the default duration: 0.5 + 1.5 * 0.5 = 1.25. One frame
    // moves the scale by 0.025, so the tolerance is just over one frame.
    EXPECT_NEAR(s->transform()->localScale().x, 1.25f, 0.03f);
}

TEST_F(EasingComponentsTest, EaseRotationZClampsAndIgnoresEndChangesWhileRunning) {
    auto* r = GameObject::Create("r")->AddComponent<EaseRotationZ>();
    r->_endRotation = 90;
    r->settings.straightFunction = EaseKind::EaseOutBack;  // overshoot is clamped away
    r->TryExecute(true);
    // Ignored because the ease is running, so the rotation still ends at 90; the same call after
    // the loop is accepted.
    r->SetEndRotation(10);
    float peak = 0;
    while (r->IsRunning()) {
        tw.Step();
        peak = std::max(peak, r->transform()->eulerAngles().z);
    }
    EXPECT_LE(peak, 90.01f);
    EXPECT_NEAR(r->transform()->eulerAngles().z, 90.0f, 0.01f);
    r->SetEndRotation(10);
    EXPECT_FLOAT_EQ(r->_endRotation, 10.0f);
}

TEST_F(EasingComponentsTest, EaseFloatRaisesSceneThenCodeEventAndClampsOnNewEnds) {
    auto* f = GameObject::Create("f")->AddComponent<EaseFloat>();
    std::vector<std::string> order;
    f->onValueChanged.AddListener([&](float) { order.push_back("scene"); });
    f->OnValueChanged.Add([&](float) { order.push_back("code"); });
    f->settings.straightFunction = EaseKind::Linear;
    f->startValue = 0;
    f->endValue = 10;
    f->TryExecute(true);
    tw.StepUntil([&] { return !f->IsRunning(); });
    EXPECT_FLOAT_EQ(f->CurrentValue(), 10.0f);
    EXPECT_EQ(order[0], "scene");
    EXPECT_EQ(order[1], "code");
    order.clear();
    // The value stands at 10 and the range shrinks to 0..4, so it is pulled down to 4 at once and
    // both events are raised once each.
    f->SetEndValue(4);
    EXPECT_FLOAT_EQ(f->CurrentValue(), 4.0f);
    EXPECT_EQ(order.size(), 2u);

    // A receiver bound to the value event.
    auto* recv = f->gameObject()->AddComponent<FloatToScaleLerp>();
    recv->startValue = glm::vec3(1);
    recv->endValue = glm::vec3(3);
    f->onValueChanged.AddListener([recv](float v) { recv->FloatChanged(v / 4.0f); });
    // The range becomes 2..4 and the value stays at 4, but the event must be raised all the same:
    // the receiver gets 4 / 4 = 1 and goes to its end scale of 3.
    f->SetStartValue(2);
    EXPECT_FLOAT_EQ(f->transform()->localScale().x, 3.0f);
}

TEST_F(EasingComponentsTest, SequenceRunsItemsInOrderAndBackwards) {
    GameObject* host = GameObject::Create("seq");
    auto* seq = host->AddComponent<SequenceEasing>();
    std::vector<std::string> order;
    for (int i = 0; i < 3; ++i) {
        auto* item = GameObject::Create("item" + std::to_string(i))->AddComponent<EaseFloat>();
        // The index is captured by value, because the loop variable is gone by the time the events
        // arrive.
        item->OnStartingEasing.Add([&order, i](EasingExecutable*, bool s) {
            order.push_back(std::string(s ? "+" : "-").append(std::to_string(i)));
        });
        seq->_sequence.emplace_back(item);
    }
    seq->_sequence.insert(seq->_sequence.begin() + 1, Ref<Executable>());  // a missing item is skipped
    std::vector<bool> finished;
    seq->_onFinishedDirection.AddListener([&](bool s) { finished.push_back(s); });
    seq->TryExecute(true);
    // Three items of one second each: still running at 2.9 s and finished by 3.1 s, so the missing
    // item may add no noticeable time.
    tw.StepSeconds(2.9);
    EXPECT_TRUE(seq->IsRunning());
    tw.StepSeconds(0.2);
    EXPECT_FALSE(seq->IsRunning());
    EXPECT_EQ(finished, (std::vector<bool>{true}));
    order.clear();
    seq->TryExecute(false);
    tw.StepUntil([&] { return !seq->IsRunning(); });
    // The minus signs show that a reversed sequence also runs each item in reverse, not just in
    // the opposite order.
    EXPECT_EQ(order, (std::vector<std::string>{"-2", "-1", "-0"}));
}

TEST_F(EasingComponentsTest, ShakeRotationZStrongestAtFadeInAndGoneAfterFadeOut) {
    auto* s = GameObject::Create("shake")->AddComponent<ShakeRotationZ>();
    s->TryExecute(true);
    // Samples the envelope at about 0.1, 0.2, 0.35 and 0.55 s: rising, near full strength, fading,
    // then exactly zero.
    tw.StepSeconds(0.1);
    const float early = s->AmplitudeAlpha();
    tw.StepSeconds(0.1);
    EXPECT_GT(s->AmplitudeAlpha(), early);
    EXPECT_NEAR(s->AmplitudeAlpha(), 1.0f, 0.1f);
    tw.StepSeconds(0.15);
    EXPECT_LT(s->AmplitudeAlpha(), 0.6f);
    tw.StepSeconds(0.2);
    EXPECT_FLOAT_EQ(s->AmplitudeAlpha(), 0.0f);
    s->transform()->SetLocalEulerAngles({0, 0, 33});
    s->SetEnabled(false);
    EXPECT_NEAR(s->transform()->localEulerAngles().z, 0.0f, 1e-3f) << "disable restores the creation angle";
}

TEST_F(EasingComponentsTest, ShakeTransformXYWithoutFadeShakesUntilDisabled) {
    // A fixed seed makes the random offsets repeat from run to run.
    Random::InitState(7);
    auto* s = GameObject::Create("jitter")->AddComponent<ShakeTransformXY>();
    s->TryExecute(true);
    tw.Step(120);
    const glm::vec3 p = s->transform()->localPosition();
    EXPECT_NEAR(glm::length(glm::vec2(p)), 0.2f, 1e-4f) << "full-size offsets at the default frequency";
    EXPECT_FLOAT_EQ(p.z, 0.0f);
    s->SetEnabled(false);
    // Unlike ShakeRotationZ, disabling leaves the object at its last offset; the check is that it
    // no longer moves.
    const glm::vec3 left = s->transform()->localPosition();
    tw.Step(10);
    EXPECT_EQ(s->transform()->localPosition(), left);

    auto* f = GameObject::Create("fading")->AddComponent<ShakeTransformXY>();
    f->fadeDuration = 0.5f;
    f->TryExecute(true);
    tw.StepSeconds(0.6);
    EXPECT_FLOAT_EQ(f->CurrentAmplitude(), 0.0f);
}

TEST_F(EasingComponentsTest, PulseScaleAfterDelayAndReverseRestores) {
    auto* p = GameObject::Create("pulse")->AddComponent<PulseScale>();
    p->startDelay = 0.5f;
    p->TryExecute(true);
    // The samples at 0.45 and 0.55 s lie on either side of the 0.5 s delay.
    tw.StepSeconds(0.45);
    EXPECT_FALSE(p->CanPulse());
    tw.StepSeconds(0.1);
    EXPECT_TRUE(p->CanPulse());
    tw.StepSeconds(0.1);
    EXPECT_NE(p->transform()->localScale().x, 1.0f);
    p->TryExecute(false);
    // No step comes between, so the reverse must restore the scale immediately rather than ease
    // back to it.
    EXPECT_FLOAT_EQ(p->transform()->localScale().x, 1.0f);
}

TEST_F(EasingComponentsTest, ExecuteLoopedRunsAtOnceThenEveryLoop) {
    GameObject* go = GameObject::Create("loop");
    auto* target = go->AddComponent<Counter>();
    // The target and loop time have to be set before EndBuild, because enabling starts the loop
    // and makes the first run at once.
    tw.world().BeginBuild();
    auto* looped = go->AddComponent<ExecuteLooped>();
    looped->executable = target;
    looped->loopTime = 2.0f;
    tw.world().EndBuild();
    EXPECT_EQ(target->runs.size(), 1u);
    tw.StepWith(0.01f, 199);  // 1.99 s
    EXPECT_EQ(target->runs.size(), 1u);
    tw.StepWith(0.01f, 2);  // 2.01 s
    EXPECT_EQ(target->runs.size(), 2u);
    tw.StepWith(0.01f, 202);  // each wait resumes on the first frame at or past its end
    EXPECT_EQ(target->runs.size(), 3u);
    looped->SetEnabled(false);
    looped->SetEnabled(true);  // restarts the loop at once; no second loop left behind
    EXPECT_EQ(target->runs.size(), 4u);
    // Just over one loop time adds exactly one run. A loop surviving from before the disable would
    // add another and make it six.
    tw.StepWith(0.01f, 201);
    EXPECT_EQ(target->runs.size(), 5u);
}

TEST_F(EasingComponentsTest, ExecuteOnEnableOnceOnlyAndObjectDeactivationIsNotADisable) {
    GameObject* go = GameObject::Create("on");
    auto* target = go->AddComponent<Counter>();
    tw.world().BeginBuild();
    auto* runner = go->AddComponent<ExecuteOnEnable>();
    runner->runOnce = true;
    tw.world().EndBuild();
    EXPECT_EQ(target->runs, (std::vector<bool>{true}));
    // With runOnce, one enable and one disable are each passed on, as true and false; the second
    // pair adds nothing.
    runner->SetEnabled(false);
    EXPECT_EQ(target->runs, (std::vector<bool>{true, false}));
    runner->SetEnabled(true);
    runner->SetEnabled(false);
    EXPECT_EQ(target->runs.size(), 2u) << "run once: enabling again does nothing";

    GameObject* go2 = GameObject::Create("on2");
    auto* t2 = go2->AddComponent<Counter>();
    tw.world().BeginBuild();
    auto* r2 = go2->AddComponent<ExecuteOnEnable>();
    r2->executeBeforeStart = false;
    tw.world().EndBuild();
    EXPECT_TRUE(t2->runs.empty()) << "waits for its first frame";
    tw.Step();
    // The first frame has passed and still nothing is logged. Deactivating the object must not
    // count as a false run, whereas activating it again gives the first true.
    go2->SetActive(false);
    EXPECT_TRUE(t2->runs.empty());
    go2->SetActive(true);
    EXPECT_EQ(t2->runs, (std::vector<bool>{true}));
}

TEST_F(EasingComponentsTest, ExecuteAllSkipsItselfAndFollowsDirection) {
    GameObject* go = GameObject::Create("all");
    auto* a = go->AddComponent<Counter>();
    // Gathers its targets as it wakes, which outside a build happens while it is being added, so a
    // is found and b is not. It must leave itself out, or executing would call itself without end.
    auto* all = go->AddComponent<ExecuteAll>();
    auto* b = go->AddComponent<Counter>();  // added after waking: not gathered
    all->TryExecute(false);
    EXPECT_EQ(a->runs, (std::vector<bool>{false}));
    EXPECT_TRUE(b->runs.empty());
}

TEST_F(EasingComponentsTest, EnableGameObjectByEasingShowsAndHides) {
    GameObject* go = GameObject::Create("panel");
    auto* ease = go->AddComponent<EaseFloat>();
    // Neither this component nor the dispatcher is handed the ease; both have to find it on the
    // object, where it was added first.
    go->AddComponent<EnableGameObjectByEasing>();
    auto* dispatcher = go->AddComponent<EasingFinishedDispatcher>();
    int finishes = 0;
    // Adds one only if the reported easing is this one, so the count also checks the event's
    // argument.
    dispatcher->onEasingFinished.AddListener([&](EasingExecutable* e) { finishes += e == ease; });
    ease->TryExecute(false);
    tw.StepUntil([&] { return !ease->IsRunning(); });
    EXPECT_FALSE(go->activeSelf());
    EXPECT_EQ(finishes, 1);
    // The object is inactive at this point, so the forward run must be able to start from there
    // and show it before any frame is stepped.
    ease->TryExecute(true);
    EXPECT_TRUE(go->activeSelf());
}

TEST_F(EasingComponentsTest, RandomFloatOnStartWithinBothEnds) {
    Random::InitState(3);
    for (int i = 0; i < 20; ++i) {
        tw.world().BeginBuild();
        auto* r = GameObject::Create("r")->AddComponent<SetRandomFloatOnStart>();
        r->minValue = 2;
        r->maxValue = 3;
        // Starts outside the range, so an event that is not raised fails the lower bound instead
        // of passing unnoticed.
        float got = -1;
        r->setFloat.AddListener([&](float v) { got = v; });
        tw.world().EndBuild();
        tw.Step();
        EXPECT_GE(got, 2.0f);
        EXPECT_LE(got, 3.0f);
    }
}

}  // namespace
