/*
 * Steps a small world by fixed time slices and checks what tweens have written into their targets
 * after each slice. A tween is bound to a target object, reads the start value through a getter,
 * writes through a setter, and is driven by the world's frames. The returned handle only refers to
 * a pooled record, so much of the checking is about when that handle stops being valid: after
 * completion, after a kill, or once the target is destroyed. Expected values follow from elapsed
 * time over duration, usually with linear easing to keep the sums simple.
 */
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/core/Task.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

struct FloatHolder : Behaviour {
    float value = 0;
};

class TweenTest : public ::testing::Test {
protected:
    // Each default step is 0.1 s, so Step(5) on a one-second tween lands on its midpoint.
    testing_support::TestWorld tw{0.1f};
    FloatHolder* MakeHolder() { return GameObject::Create("holder")->AddComponent<FloatHolder>(); }
    // The holder is passed as the tween's target and is also captured raw by both lambdas. They
    // are therefore valid only as long as the holder lives, and the tween has to stop once that
    // target is destroyed.
    Tween FloatTween(FloatHolder* h, float end, float duration) {
        return TweenFloat(
            h, [h] { return h->value; }, [h](float v) { h->value = v; }, end, duration);
    }
};

TEST_F(TweenTest, FloatRunsFromStartValueWithDefaultOutQuad) {
    FloatHolder* h = MakeHolder();
    h->value = 2;
    Tween t = FloatTween(h, 4, 1.0f);
    h->value = 3;  // the start value is read at the first update, not at creation
    tw.Step(5);    // 0.5 s
    // With the start read as 3, the distance to go is 1. Out-quad at half time is 1 - 0.5 * 0.5 =
    // 0.75, so the value is 3.75; a start captured at creation would give 3.5 instead.
    EXPECT_NEAR(h->value, 3 + 1 * Evaluate(Ease::OutQuad, 0.5f), 1e-4f);
    EXPECT_TRUE(t.IsPlaying());
    tw.Step(4);  // 0.9 s
    EXPECT_FALSE(t.IsComplete());
    tw.Step(1);  // 1.0 s
    EXPECT_FLOAT_EQ(h->value, 4);
    EXPECT_FALSE(t.IsValid()) << "auto-kill removes a completed tween";
}

TEST_F(TweenTest, BoundaryOfDurationSteppedOnBothSides) {
    FloatHolder* h = MakeHolder();
    bool done = false;
    FloatTween(h, 1, 0.2f).SetEase(Ease::Linear).OnComplete([&] { done = true; });
    // 0.19 s of 0.2 s is 95 percent. The next step overshoots to 0.21 s, and the value must still
    // be exactly the end value and not 1.05.
    tw.StepWith(0.19f);
    EXPECT_FALSE(done);
    EXPECT_NEAR(h->value, 0.95f, 1e-4f);
    tw.StepWith(0.02f);
    EXPECT_TRUE(done);
    EXPECT_FLOAT_EQ(h->value, 1.0f);
}

TEST_F(TweenTest, DestroyedTargetKillsTweenWithoutTouchingIt) {
    FloatHolder* h = MakeHolder();
    bool killed = false;
    Tween t = FloatTween(h, 1, 1.0f).OnKill([&] { killed = true; });
    tw.Step();
    Object::DestroyImmediate(h->gameObject());
    tw.Step();  // the setter captured a raw pointer: touching it would be a use-after-free under asan
    EXPECT_TRUE(killed);
    EXPECT_FALSE(t.IsValid());
}

TEST_F(TweenTest, StaleHandleIsHarmlessAfterSlotReuse) {
    FloatHolder* h = MakeHolder();
    Tween old = FloatTween(h, 1, 1.0f);
    // The kill comes before the first frame and frees the record at once, which lets the next
    // tween take the same slot. As both handles then share an index, more than the index has to
    // tell them apart, or the old one would stop the new tween.
    old.Kill();
    Tween fresh = FloatTween(h, 5, 1.0f);
    EXPECT_EQ(old.index, fresh.index) << "the pooled record is reused";
    old.Kill();
    old.Pause();
    EXPECT_TRUE(fresh.IsValid());
    EXPECT_TRUE(fresh.IsPlaying());
}

TEST_F(TweenTest, TimeScaleAndSpeedFactor) {
    FloatHolder* scaled = MakeHolder();
    FloatHolder* unscaled = MakeHolder();
    FloatHolder* fast = MakeHolder();
    FloatTween(scaled, 1, 1.0f).SetEase(Ease::Linear);
    FloatTween(unscaled, 1, 1.0f).SetEase(Ease::Linear).SetUnscaled(true);
    FloatTween(fast, 1, 1.0f).SetEase(Ease::Linear).SetUnscaled(true).SetTimeScale(2);
    // Stopping world time freezes the scaled tween at 0. The unscaled one still covers 3 * 0.1 =
    // 0.3, and the one with its own factor of 2 covers 0.6.
    tw.world().SetTimeScale(0);
    tw.Step(3);
    EXPECT_FLOAT_EQ(scaled->value, 0);
    EXPECT_NEAR(unscaled->value, 0.3f, 1e-4f);
    EXPECT_NEAR(fast->value, 0.6f, 1e-4f);
}

TEST_F(TweenTest, TimeScaleTweenReachesZeroInRealTime) {
    bool done = false;
    TweenTimeScale(0.0f, 2.0f).OnComplete([&] { done = true; });
    // 19 steps make 1.9 s of the 2 s, and the twentieth finishes. Were this tween driven by the
    // time scale it lowers, it would slow itself down and miss that moment.
    tw.StepWith(0.1f, 19);
    EXPECT_FALSE(done);
    EXPECT_GT(tw.world().timeScale(), 0.0f);
    tw.StepWith(0.1f, 1);
    EXPECT_TRUE(done);
    EXPECT_FLOAT_EQ(tw.world().timeScale(), 0.0f);
}

TEST_F(TweenTest, ReverseMidRunReturnsFromWhereItStands) {
    FloatHolder* h = MakeHolder();
    // Auto-kill is off because the tween is played again after it has finished; otherwise the
    // handle would be invalid by then.
    Tween t = FloatTween(h, 10, 1.0f).SetEase(Ease::Linear).SetAutoKill(false);
    tw.Step(6);
    EXPECT_NEAR(h->value, 6, 1e-3f);
    t.PlayBackwards();
    tw.Step(2);
    // Playing back continues from the current time: 0.6 s less 0.2 s leaves 0.4 s, hence 4.
    EXPECT_NEAR(h->value, 4, 1e-3f);
    // Ten steps are more than the 0.4 s left, so the tween stops at the start. Arriving there ends
    // playback but does not count as completion.
    tw.Step(10);
    EXPECT_FLOAT_EQ(h->value, 0);
    EXPECT_FALSE(t.IsPlaying());
    EXPECT_FALSE(t.IsComplete());
    t.PlayForward();
    tw.Step(10);
    EXPECT_TRUE(t.IsComplete());
    EXPECT_FLOAT_EQ(h->value, 10);
    // A kept tween can be played back from its end.
    t.PlayBackwards();
    tw.Step(5);
    EXPECT_NEAR(h->value, 5, 1e-3f);
}

TEST_F(TweenTest, PauseGotoRewindComplete) {
    FloatHolder* h = MakeHolder();
    int completes = 0;
    Tween t = FloatTween(h, 10, 1.0f).SetEase(Ease::Linear).SetAutoKill(false).OnComplete([&] { ++completes; });
    tw.Step(3);
    t.Pause();
    tw.Step(3);
    EXPECT_NEAR(h->value, 3, 1e-3f);
    // Goto writes the value immediately, without a frame in between, and leaves the tween paused.
    t.Goto(0.8f);
    EXPECT_NEAR(h->value, 8, 1e-3f);
    EXPECT_FALSE(t.IsPlaying());
    t.Rewind();
    EXPECT_FLOAT_EQ(h->value, 0);
    t.Complete();
    EXPECT_FLOAT_EQ(h->value, 10);
    EXPECT_EQ(completes, 1);
    EXPECT_TRUE(t.IsComplete());
    t.Complete();
    EXPECT_EQ(completes, 1) << "completing twice runs the callback once";
    // Restart also resumes playback: the tween was paused and complete, yet the next two steps
    // bring it to 2.
    t.Restart();
    EXPECT_FLOAT_EQ(h->value, 0);
    tw.Step(2);
    EXPECT_NEAR(h->value, 2, 1e-3f);
}

TEST_F(TweenTest, LoopsRestartAndNegativeIsEndless) {
    FloatHolder* h = MakeHolder();
    Tween t = FloatTween(h, 1, 1.0f).SetEase(Ease::Linear).SetLoops(2);
    // 1.3 s is one whole loop plus 0.3 s of the second. Seven more steps reach 2.0 s, where the
    // last loop ends at the end value and the tween is removed.
    tw.Step(13);
    EXPECT_NEAR(h->value, 0.3f, 1e-3f) << "second loop restarts from the start value";
    EXPECT_EQ(t.CompletedLoops(), 1);
    tw.Step(7);
    EXPECT_FALSE(t.IsValid());
    EXPECT_FLOAT_EQ(h->value, 1);

    FloatHolder* e = MakeHolder();
    Tween endless = FloatTween(e, 1, 0.5f).SetEase(Ease::Linear).SetLoops(-1);
    // 100 s in loops of 0.5 s gives 200 completed loops with the tween still playing.
    tw.Step(1000);
    EXPECT_TRUE(endless.IsPlaying());
    EXPECT_EQ(endless.CompletedLoops(), 200);
}

TEST_F(TweenTest, TransformTweensPositionScaleRotationLookAt) {
    GameObject* go = GameObject::Create("t");
    Transform* tr = go->transform();
    TweenPosition(tr, {10, 0, 0}, 1.0f).SetEase(Ease::Linear);
    TweenScale(tr, 3.0f, 1.0f).SetEase(Ease::Linear);
    tw.Step(5);
    EXPECT_NEAR(tr->position().x, 5, 1e-3f);
    // The scale starts at 1 and goes to 3, so halfway it is 2.
    EXPECT_NEAR(tr->localScale().y, 2, 1e-3f);
    tw.Step(5);

    GameObject* looker = GameObject::Create("l");
    TweenLookAt(looker->transform(), {10, 0, 0}, 0.5f);
    // Five steps cover the full 0.5 s, so the result does not depend on the default easing.
    tw.Step(5);
    const glm::vec3 fwd = looker->transform()->forward();
    EXPECT_NEAR(fwd.x, 1, 1e-3f);
    EXPECT_NEAR(fwd.z, 0, 1e-3f);

    GameObject* spinner = GameObject::Create("s");
    TweenRotation(spinner->transform(), glm::vec3(0, 0, 90), 1.0f).SetEase(Ease::Linear);
    tw.Step(5);
    EXPECT_NEAR(spinner->transform()->eulerAngles().z, 45, 0.05f);
}

TEST_F(TweenTest, ColourAndAlphaKeepRgb) {
    FloatHolder* h = MakeHolder();
    glm::vec4 colour{1, 0.5f, 0.25f, 1};
    // Getter and setter refer to the local colour, which must outlive the tween's updates. Only
    // alpha is tweened, so the setter has to be handed the other channels unchanged.
    TweenAlpha(
        h, [&] { return colour; }, [&](const glm::vec4& c) { colour = c; }, 0.0f, 1.0f)
        .SetEase(Ease::Linear);
    tw.Step(5);
    EXPECT_NEAR(colour.a, 0.5f, 1e-3f);
    EXPECT_FLOAT_EQ(colour.g, 0.5f);
    glm::vec4 c2{0, 0, 0, 1};
    TweenColor(
        h, [&] { return c2; }, [&](const glm::vec4& c) { c2 = c; }, glm::vec4(1, 1, 1, 1), 1.0f)
        .SetEase(Ease::Linear);
    tw.Step(5);
    EXPECT_NEAR(c2.r, 0.5f, 1e-3f);
}

TEST_F(TweenTest, KillWithCompleteAppliesEndAndRunsBothCallbacks) {
    FloatHolder* h = MakeHolder();
    std::vector<std::string> calls;
    Tween t = FloatTween(h, 7, 1.0f).OnComplete([&] { calls.push_back("complete"); }).OnKill([&] {
        calls.push_back("kill");
    });
    tw.Step();
    // Completing through Kill writes the end value and runs the complete callback before the kill
    // callback. The second call meets a dead handle and adds no entry.
    t.Kill(true);
    EXPECT_FLOAT_EQ(h->value, 7);
    EXPECT_EQ(calls, (std::vector<std::string>{"complete", "kill"}));
    t.Kill(true);
    EXPECT_EQ(calls.size(), 2u);
}

TEST_F(TweenTest, CallbackThatKillsAndCreatesTweensIsSafe) {
    FloatHolder* h = MakeHolder();
    Tween other = FloatTween(h, 1, 5.0f);
    Tween made;
    FloatTween(h, 2, 0.1f).OnComplete([&] {
        // The killed tween writes to the same holder, so if it survived it could overwrite the 3
        // that the new tween leaves behind.
        other.Kill();
        made = FloatTween(h, 3, 0.1f);
    });
    tw.Step(3);
    EXPECT_FALSE(other.IsValid());
    EXPECT_FLOAT_EQ(h->value, 3);
}

// The pool grows while the update walks it: the completing tween, one still
// running and the tweens made in the callback all keep their own records.
TEST_F(TweenTest, CallbackThatGrowsThePoolKeepsEveryRecord) {
    FloatHolder* h = MakeHolder();
    FloatHolder* running = MakeHolder();
    Tween slow = FloatTween(running, 4, 1.0f).SetEase(Ease::Linear);
    // The vector gets its full size up front, since each tween below keeps a reference to one
    // element and a reallocation would leave those dangling.
    std::vector<float> made(600, 0.0f);
    const size_t poolBefore = TweenManager::Get().poolSize();
    Tween first = FloatTween(h, 2, 0.1f).OnComplete([&] {
        // No target is passed here, so nothing ties these tweens to an object's life. Capturing v
        // by reference refers to the vector element itself, not to the loop variable.
        for (float& v : made) TweenTo([&v] { return v; }, [&v](float x) { v = x; }, 5.0f, 0.2f);
    });
    tw.Step(2);
    EXPECT_FALSE(first.IsValid());
    EXPECT_FLOAT_EQ(h->value, 2);
    EXPECT_GT(TweenManager::Get().poolSize(), poolBefore);
    tw.Step(3);
    for (float v : made) ASSERT_FLOAT_EQ(v, 5.0f);
    EXPECT_TRUE(slow.IsValid());
    // Five steps are 0.5 s, so the slow tween stands at half of 4. A record lost or mixed up while
    // the pool grew would show here.
    EXPECT_NEAR(running->value, 2.0f, 1e-4f);
    tw.Step(5);
    EXPECT_FLOAT_EQ(running->value, 4);
    EXPECT_FALSE(slow.IsValid());
}

// The handle is taken by value so that the coroutine keeps its own copy while suspended, whereas
// stage must point at something that outlives the routine.
Routine AwaitInRoutine(Tween t, int* stage) {
    *stage = 1;
    co_await t;
    *stage = 2;
}

Task<int> AwaitInTask(Tween t) {
    co_await t.WaitForCompletion();
    co_return 5;
}

TEST_F(TweenTest, AwaitFromRoutineAndTask) {
    FloatHolder* h = MakeHolder();
    int stage = 0;
    Tween t = FloatTween(h, 1, 0.3f);
    h->StartRoutine(AwaitInRoutine(t, &stage));
    Task<int> task = AwaitInTask(t);
    EXPECT_EQ(stage, 1);
    tw.Step(3);  // completes in the tween step of the third frame
    EXPECT_EQ(stage, 1);
    EXPECT_FALSE(task.IsCompleted());
    // Awaiters resume in the frame after the one that completed the tween, for the routine and the
    // task alike.
    tw.Step();
    EXPECT_EQ(stage, 2);
    EXPECT_TRUE(task.IsCompleted());

    // A killed tween releases its awaiters too.
    Tween k = FloatTween(h, 1, 10.0f);
    int stage2 = 0;
    h->StartRoutine(AwaitInRoutine(k, &stage2));
    k.Kill();
    tw.Step();
    EXPECT_EQ(stage2, 2);
}

TEST_F(TweenTest, LargeCallbackCapturesWorkAndAreFreed) {
    FloatHolder* h = MakeHolder();
    // 64 ints are too much for a small inline buffer. The lambdas hold their own copies, and
    // reading the last element checks that the whole array came along: 9 first, then 9 + 9 = 18.
    std::array<int, 64> big{};
    big[63] = 9;
    int seen = 0;
    FloatTween(h, 1, 0.1f).OnComplete([big, &seen] { seen = big[63]; });
    Tween dropped = FloatTween(h, 1, 5.0f).OnKill([big, &seen] { seen += big[63]; });
    tw.Step();
    EXPECT_EQ(seen, 9);
    dropped.Kill();
    EXPECT_EQ(seen, 18);
}

TEST_F(TweenTest, KillTweensOfTargetLeavesOthers) {
    FloatHolder* a = MakeHolder();
    FloatHolder* b = MakeHolder();
    Tween a1 = FloatTween(a, 1, 1.0f);
    Tween a2 = TweenScale(a->transform(), 2.0f, 1.0f);  // bound to the transform, not the holder
    Tween b1 = FloatTween(b, 1, 1.0f);
    // Returns how many tweens it killed. The second argument completes them first, which is why
    // the value jumps to 1 without a step.
    EXPECT_EQ(KillTweens(a, true), 1);
    EXPECT_FLOAT_EQ(a->value, 1.0f);
    EXPECT_FALSE(a1.IsValid());
    EXPECT_TRUE(a2.IsValid());
    EXPECT_TRUE(b1.IsValid());
}

TEST_F(TweenTest, MissingTargetGivesInvalidHandle) {
    Tween t = TweenScale(nullptr, 2.0f, 1.0f);
    EXPECT_FALSE(t.IsValid());
    // Calls on the invalid handle can still be chained and do nothing, so callers need no check
    // after creating a tween.
    t.Play().SetEase(Ease::Linear).Kill();
    tw.Step();
}

}  // namespace
