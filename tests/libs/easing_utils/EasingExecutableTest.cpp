/*
 * Tests the run of an easing component from request to finish, then the table of easing functions
 * behind it. A probe records each eased value and each event while the world is stepped at 60
 * frames a second, so the tests can check the timing, the exact end values and the order of
 * events. The cases cover both directions, the filters that drop a request, pausing, deactivation
 * and custom curves. The helper that lists an object's parents is tested through the same probe.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "libs/easing_utils/EasingExecutable.h"
#include "libs/easing_utils/EasingFunction.h"
#include "support/ExpectErrorLog.h"
#include "support/TestWorld.h"

using namespace engine;
using namespace Tovik::EasingUtils;
using EaseKind = Tovik::EasingUtils::EasingFunction::Ease;

namespace {

struct Probe : EasingExecutable {
    std::vector<float> values;
    std::vector<std::string> events;
    int startingStraight = 0, startingReverse = 0;
    // All four events write into one list, so their order relative to each other can be checked. A
    // plus marks the straight direction and a minus the reverse. It must be called once per probe,
    // or each event would be recorded twice.
    void Hook() {
        OnBeforeStart.Add([this](EasingExecutable*, bool s) { events.push_back(s ? "before+" : "before-"); });
        OnStartingEasing.Add([this](EasingExecutable*, bool s) { events.push_back(s ? "start+" : "start-"); });
        OnFinished.Add([this](EasingExecutable*) { events.push_back("finished"); });
        OnDirectionFinished.Add([this](EasingExecutable*, bool s) { events.push_back(s ? "dir+" : "dir-"); });
    }
    static std::vector<Transform*> Parents(GameObject* go) { return GetParentsToRoot(go); }

protected:
    void EasingUpdate(float a) override { values.push_back(a); }
    void StartingStraight() override { ++startingStraight; }
    void StartingReverse() override { ++startingReverse; }
};

class EasingExecutableTest : public ::testing::Test {
protected:
    testing_support::TestWorld tw{1.0f / 60.0f};
    Probe* p = nullptr;
    void SetUp() override {
        p = GameObject::Create("probe")->AddComponent<Probe>();
        p->Hook();
    }
};

TEST_F(EasingExecutableTest, OneSecondAtSixtyFramesThenExactEndAndFinishOrder) {
    p->TryExecute(true);
    ASSERT_EQ(p->values.size(), 1u) << "first update on the frame the run starts";
    EXPECT_FLOAT_EQ(p->values[0], 0.0f);
    EXPECT_TRUE(p->IsRunning());
    tw.StepUntil([&] { return !p->IsRunning(); }, 200);
    EXPECT_FALSE(p->IsRunning());
    // One second is 60 frames, and the update made inside TryExecute comes on top. The small range
    // leaves room for rounding in the summed frame times.
    EXPECT_GE(p->values.size(), 60u);
    EXPECT_LE(p->values.size(), 63u);
    EXPECT_FLOAT_EQ(p->values.back(), 1.0f);
    EXPECT_EQ(p->events, (std::vector<std::string>{"before+", "start+", "finished", "dir+"}));
}

TEST_F(EasingExecutableTest, DefaultCurvesEaseInQuartStraightAndOutQuartReverse) {
    p->TryExecute(true);
    tw.Step(30);  // t = 0.5
    // Halfway through, the quartic gives 0.5^4 = 0.0625.
    EXPECT_NEAR(p->values.back(), std::pow(0.5f, 4.0f), 2e-3f);
    p->values.clear();
    // The straight run is only half done, yet the reverse starts from the curve's end and not from
    // the value reached.
    p->TryExecute(false);
    EXPECT_FLOAT_EQ(p->values.front(), 1.0f) << "reverse starts at curve(1)";
    tw.Step(15);  // t = 0.25: OutQuart(0.75)
    // A quarter second into the reverse, t has fallen from 1 to 0.75, and 1 - 0.25^4 is about
    // 0.996.
    EXPECT_NEAR(p->values.back(), 1.0f - std::pow(0.25f, 4.0f), 2e-3f);
    tw.StepUntil([&] { return !p->IsRunning(); });
    EXPECT_FLOAT_EQ(p->values.back(), 0.0f);
    EXPECT_EQ(p->startingStraight, 1);
    EXPECT_EQ(p->startingReverse, 1);
}

TEST_F(EasingExecutableTest, ModeAndChangeOnlyFilters) {
    p->executableSettings.mode = Executable::Mode::Straight;
    p->TryExecute(false);
    EXPECT_TRUE(p->events.empty());
    p->executableSettings.mode = Executable::Mode::StraightAndReverse;
    p->executableSettings.changeOnly = true;
    p->TryExecute(false);
    EXPECT_TRUE(p->events.empty()) << "a new component's stored direction is reverse";
    // The first call changes the stored direction from reverse to straight and runs; the second
    // asks for the same direction again and is dropped, so the count stays at 1.
    p->TryExecute(true);
    p->TryExecute(true);
    EXPECT_EQ(p->startingStraight, 1);
    p->executableSettings.mode = Executable::Mode::Reverse;
    // The stored direction is straight by now, so with changeOnly still on the next call would be
    // dropped for that reason and would prove nothing about the mode.
    p->executableSettings.changeOnly = false;
    p->TryExecute(true);
    EXPECT_EQ(p->startingStraight, 1);
    p->TryExecute(false);
    EXPECT_EQ(p->startingReverse, 1);
}

TEST_F(EasingExecutableTest, InactiveObjectFinishesAtOnce) {
    p->gameObject()->SetActive(false);
    p->TryExecute(true);
    // The end value is applied in a single update, and the events come without a "start+" because
    // no timed run begins.
    EXPECT_EQ(p->values, (std::vector<float>{1.0f}));
    EXPECT_EQ(p->events, (std::vector<std::string>{"before+", "finished", "dir+"}));
    EXPECT_FALSE(p->IsRunning());
}

TEST_F(EasingExecutableTest, PauseDelaysTheEndAndDeactivationStopsWithoutFinish) {
    p->settings.time = 1.0f;
    p->TryExecute(true);
    tw.StepSeconds(0.5);
    p->Pause();
    tw.StepSeconds(2.0);
    EXPECT_TRUE(p->IsRunning());
    p->Unpause();
    // Time run so far is 0.5 + 0.45 = 0.95 s, as the two paused seconds do not count. The 0.1 s
    // step below takes it past the 1 s end.
    tw.StepSeconds(0.45);
    EXPECT_TRUE(p->IsRunning());
    tw.StepSeconds(0.1);
    EXPECT_FALSE(p->IsRunning()) << "the run ends 2 s late";

    p->events.clear();
    p->TryExecute(false);
    tw.Step(5);
    p->gameObject()->SetActive(false);
    // 100 frames are about 1.67 s, longer than the whole run, so a finish would have shown up by
    // now.
    tw.Step(100);
    EXPECT_TRUE(p->IsRunning()) << "no finish after deactivation";
    EXPECT_EQ(p->events, (std::vector<std::string>{"before-", "start-"}));
}

TEST_F(EasingExecutableTest, ZeroTimeFinishesNextFrameAndUnscaledIgnoresTimeScale) {
    p->settings.time = 0;
    p->TryExecute(true);
    tw.Step(2);
    EXPECT_FALSE(p->IsRunning());

    p->settings.time = 0.5f;
    p->settings.unscaledTime = true;
    // Game time stands still, so only unscaled time can carry the 0.5 s run to its end.
    tw.world().SetTimeScale(0);
    p->TryExecute(false);
    tw.StepSeconds(0.55);
    EXPECT_FALSE(p->IsRunning());
}

TEST_F(EasingExecutableTest, CustomCurveAndForceUpdate) {
    p->settings.straightIsCustom = true;
    p->settings.straightCurve = KeyframeCurve::Linear(0, 0, 1, 2);
    p->TryExecute(true);
    // The line from (0, 0) to (1, 2) gives 0.5 at 0.25. The easing kind checked below stays
    // EaseInQuart even while the custom curve is in use.
    p->ForceUpdate(0.25f);
    EXPECT_FLOAT_EQ(p->values.back(), 0.5f);
    EXPECT_EQ(p->EasingFunction(), EaseKind::EaseInQuart);
}

TEST_F(EasingExecutableTest, ParentsToRootOrderAndDepthLimit) {
    testing_support::ExpectErrorLog expectedError("Search depth == 100");
    GameObject* root = GameObject::Create("root");
    GameObject* mid = GameObject::Create("mid", root->transform());
    GameObject* leaf = GameObject::Create("leaf", mid->transform());
    auto parents = Probe::Parents(leaf);
    // The list runs from the root downwards and leaves out the object itself.
    ASSERT_EQ(parents.size(), 2u);
    EXPECT_EQ(parents[0], root->transform());
    EXPECT_EQ(parents[1], mid->transform());

    Transform* at = root->transform();
    // The last of these objects has 105 ancestors, the root and 104 links, which is more than the
    // search will climb: it stops at 100 and logs an error.
    for (int i = 0; i < 105; ++i) at = GameObject::Create("n", at)->transform();
    LogCapture capture;
    auto deep = Probe::Parents(at->gameObject());
    EXPECT_EQ(deep.size(), 100u);
    EXPECT_TRUE(capture.Contains("Search depth == 100, breaking loop"));
}

TEST(EasingFunctionTable, ForwardsEveryKindAndRejectsOthers) {
    for (int k = 0; k < 32; ++k) {
        auto fn = EasingFunction::GetEasingFunction(static_cast<EaseKind>(k));
        ASSERT_NE(fn, nullptr);
        // Each function maps the eased fraction onto the range from start to end: 2 + (6 - 2) * e.
        // At 1 it must land on 6.
        EXPECT_NEAR(fn(2.0f, 6.0f, 0.3f), 2.0f + 4.0f * engine::Evaluate(static_cast<engine::Ease>(k), 0.3f), 1e-5f);
        EXPECT_NEAR(fn(2.0f, 6.0f, 1.0f), 6.0f, 1e-5f);
    }
    // Kinds 0 to 31 exist; a value just outside either end gives null, so a caller with an
    // unchecked number has to test the result before calling it.
    EXPECT_EQ(EasingFunction::GetEasingFunction(static_cast<EaseKind>(32)), nullptr);
    EXPECT_EQ(EasingFunction::GetEasingFunction(static_cast<EaseKind>(-1)), nullptr);
    EXPECT_FLOAT_EQ(EasingFunction::Spring(-1.0f, 5.0f, 1.0f), 5.0f);
    EXPECT_FLOAT_EQ(EasingFunction::Spring(-1.0f, 5.0f, 0.0f), -1.0f);
    // A curve with nothing set evaluates to 0 instead of failing.
    EasingCurve none;
    EXPECT_FLOAT_EQ(none.Evaluate(0.5f), 0.0f);
}

}  // namespace
