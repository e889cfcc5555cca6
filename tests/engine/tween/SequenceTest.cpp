/*
 * Drives sequences frame by frame in a small test world and checks where their child tweens and
 * callbacks fall on the shared timeline. The fixture offers two linear tweens on separate fields
 * of one component and a callback that appends a name to a log, so both values and call order can
 * be read after any number of steps. The cases then cover reversing, looping, unscaled time, early
 * completion, replay and the death of a child's target.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

struct Holder : Behaviour {
    float a = 0, b = 0;
};

class SequenceTest : public ::testing::Test {
protected:
    // A plain Step(n) advances n frames of 0.1 s. Members are initialised in declaration order, so
    // the world exists before h is created in it.
    testing_support::TestWorld tw{0.1f};
    Holder* h = GameObject::Create("h")->AddComponent<Holder>();
    std::vector<std::string> log;
    // Linear easing makes the value equal to the elapsed fraction, which keeps the expected
    // numbers simple. The lambdas capture a copy of the pointer, and the same pointer is passed as
    // the target that the tween's life depends on.
    Tween A(float end, float d) {
        Holder* x = h;
        return TweenFloat(
                   x, [x] { return x->a; }, [x](float v) { x->a = v; }, end, d)
            .SetEase(Ease::Linear);
    }
    Tween B(float end, float d) {
        Holder* x = h;
        return TweenFloat(
                   x, [x] { return x->b; }, [x](float v) { x->b = v; }, end, d)
            .SetEase(Ease::Linear);
    }
    // The name is copied into the callback because it runs after this call has returned.
    TweenCallback Mark(std::string s) {
        return [this, s] { log.push_back(s); };
    }
};

TEST_F(SequenceTest, AppendJoinIntervalCallbackTiming) {
    Sequence s = NewSequence();
    // Timeline: a rises from 0 to 1 s with b alongside until 0.5 s, the gap lasts until 1.5 s
    // where "cb" runs, then a falls until 2.5 s. The shorter joined tween does not bring the
    // interval forward.
    s.Append(A(1, 1.0f)).Join(B(2, 0.5f)).AppendInterval(0.5f).AppendCallback(Mark("cb")).Append(A(0, 1.0f));
    EXPECT_FLOAT_EQ(s.Duration(), 2.5f);
    tw.Step(5);
    EXPECT_NEAR(h->a, 0.5f, 1e-3f);
    EXPECT_FLOAT_EQ(h->b, 2.0f) << "joined tween ran alongside and finished";
    tw.Step(9);  // 1.4 s: inside the interval
    EXPECT_FLOAT_EQ(h->a, 1.0f);
    EXPECT_TRUE(log.empty());
    tw.Step(1);  // 1.5 s
    EXPECT_EQ(log, (std::vector<std::string>{"cb"}));
    tw.Step(5);  // 2.0 s
    EXPECT_NEAR(h->a, 0.5f, 1e-3f) << "second tween on the same value starts where the first ended";
    tw.Step(6);  // float sums of 0.1 fall just short of 2.5; one more frame ends it
    EXPECT_FLOAT_EQ(h->a, 0.0f);
    EXPECT_FALSE(s.IsValid());
}

TEST_F(SequenceTest, InsertAtTimeAndCallbackAtZero) {
    Sequence s = NewSequence();
    s.InsertCallback(0, Mark("zero")).Insert(0.3f, B(1, 0.2f)).Insert(0, A(1, 1.0f));
    tw.StepWith(0.29f);
    EXPECT_EQ(log, (std::vector<std::string>{"zero"}));
    EXPECT_FLOAT_EQ(h->b, 0.0f);
    // b starts at 0.3 s, so it is 0.01 s into 0.2 s, which is 0.05 of its way.
    tw.StepWith(0.02f);  // 0.31 s
    EXPECT_NEAR(h->b, 0.05f, 1e-3f);
    EXPECT_NEAR(h->a, 0.31f, 1e-3f);
}

TEST_F(SequenceTest, ReverseMidRunAndRewind) {
    Sequence s = NewSequence();
    s.Append(A(1, 1.0f)).Append(B(1, 1.0f)).SetAutoKill(false);
    tw.Step(15);  // 1.5 s
    EXPECT_FLOAT_EQ(h->a, 1.0f);
    EXPECT_NEAR(h->b, 0.5f, 1e-3f);
    s.PlayBackwards();
    // Playing back crosses the boundary at 1.0 s, so b must be returned fully to its start before
    // a begins to unwind.
    tw.Step(10);  // back to 0.5 s
    EXPECT_FLOAT_EQ(h->b, 0.0f);
    EXPECT_NEAR(h->a, 0.5f, 1e-3f);
    s.Rewind();
    EXPECT_FLOAT_EQ(h->a, 0.0f);
    EXPECT_FALSE(s.IsPlaying());
    // Goto applies the values at once, with no frame stepped: a is finished and b is a quarter of
    // the way through.
    s.Goto(1.25f);
    EXPECT_FLOAT_EQ(h->a, 1.0f);
    EXPECT_NEAR(h->b, 0.25f, 1e-3f);
}

TEST_F(SequenceTest, LoopsRestartAndRepeatCallbacks) {
    Sequence s = NewSequence();
    s.Append(A(1, 1.0f)).AppendCallback(Mark("tick")).SetLoops(3);
    // 1.5 s is one full loop and half of the next, hence one tick and a value of 0.5.
    tw.Step(15);
    EXPECT_EQ(log.size(), 1u);
    EXPECT_NEAR(h->a, 0.5f, 1e-3f) << "the second loop restarts the value";
    tw.Step(15);
    EXPECT_EQ(log.size(), 3u);
    EXPECT_FALSE(s.IsValid());

    Sequence endless = NewSequence();
    int ticks = 0;
    endless.AppendInterval(0.5f).AppendCallback([&] { ++ticks; }).SetLoops(-1);
    // 5 s of 0.5 s loops gives ten ticks, and the sequence is still running.
    tw.Step(50);
    EXPECT_EQ(ticks, 10);
    EXPECT_TRUE(endless.IsPlaying());
}

TEST_F(SequenceTest, UnscaledSequenceRunsWhileTimeScaleIsZero) {
    Sequence s = NewSequence();
    // The sequence lowers the very time scale that a scaled clock would run on, so it has to count
    // real time to reach its end on schedule.
    s.Append(TweenTimeScale(0.0f, 2.0f)).AppendCallback(Mark("end")).SetUnscaled(true);
    tw.StepWith(0.1f, 19);
    EXPECT_TRUE(log.empty());
    tw.StepWith(0.1f, 2);
    EXPECT_EQ(log, (std::vector<std::string>{"end"}));
    EXPECT_FLOAT_EQ(tw.world().timeScale(), 0.0f);
    // At time scale 0 an unscaled sequence still runs; a scaled one does not.
    Sequence scaled = NewSequence();
    scaled.AppendInterval(0.1f).AppendCallback(Mark("scaled"));
    Sequence unscaled = NewSequence();
    unscaled.AppendInterval(0.1f).AppendCallback(Mark("unscaled")).SetUnscaled(true);
    tw.Step(3);
    EXPECT_EQ(log.back(), "unscaled");
    // The two entries are "end" and "unscaled"; the scaled sequence has not moved.
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(SequenceTest, CompleteRunsRemainingCallbacksOnce) {
    Sequence s = NewSequence();
    s.AppendCallback(Mark("first"))
        .Append(A(1, 1.0f))
        .AppendCallback(Mark("mid"))
        .Append(B(1, 1.0f))
        .AppendCallback(Mark("last"));
    s.OnComplete(Mark("complete"));
    tw.Step(5);
    // "first" already ran at time zero, so completing at 0.5 s must run just the callbacks still
    // ahead, in timeline order, and then OnComplete.
    s.Complete();
    EXPECT_EQ(log, (std::vector<std::string>{"first", "mid", "last", "complete"}));
    EXPECT_FLOAT_EQ(h->a, 1.0f);
    EXPECT_FLOAT_EQ(h->b, 1.0f);
}

TEST_F(SequenceTest, KeptSequenceReplaysWithRestart) {
    Sequence s = NewSequence();
    // Without SetAutoKill(false) the sequence would be removed at its end and there would be
    // nothing to restart.
    s.AppendCallback(Mark("show")).Append(A(1, 0.5f)).AppendCallback(Mark("hidden")).SetAutoKill(false);
    tw.Step(6);
    EXPECT_TRUE(s.IsComplete());
    EXPECT_FLOAT_EQ(h->a, 1.0f);
    s.Restart();
    EXPECT_FLOAT_EQ(h->a, 0.0f);
    // 0.3 s into a 0.5 s tween is 0.6.
    tw.Step(3);
    EXPECT_NEAR(h->a, 0.6f, 1e-3f);
    tw.Step(3);
    EXPECT_EQ(log, (std::vector<std::string>{"show", "hidden", "show", "hidden"}));
    EXPECT_TRUE(s.IsValid());
}

TEST_F(SequenceTest, DeadTargetChildIsSkippedAndKillTakesChildren) {
    Holder* other = GameObject::Create("o")->AddComponent<Holder>();
    Tween child = TweenFloat(
        other, [other] { return other->a; }, [other](float v) { other->a = v; }, 1.0f, 1.0f);
    Tween mine = A(1, 1.0f);
    Sequence s = NewSequence();
    s.Append(child).Join(mine);
    tw.Step(2);
    // Destroying one child's target must not end the sequence: the joined tween goes on and stands
    // at 0.5 after five frames in total.
    Object::DestroyImmediate(other->gameObject());
    tw.Step(3);
    EXPECT_NEAR(h->a, Evaluate(Ease::Linear, 0.5f), 1e-3f);
    child.Kill();  // a child is owned by its sequence: ignored
    EXPECT_TRUE(s.IsValid());
    // Killing the sequence is what invalidates the child handles, including the one whose own Kill
    // was ignored.
    s.Kill();
    EXPECT_FALSE(mine.IsValid());
    EXPECT_FALSE(child.IsValid());
    tw.Step(3);
}

}  // namespace
