/*
 * Runs small hand-built animator controllers in a test world and reads the result back from the
 * arm's local position, the current state info and the recorded events. The clips either hold the
 * arm at a fixed x or slide it, so one number tells which state plays, how far it has come and how
 * strongly it is blended. Most tests build a Rig from a controller and then advance it, either by
 * world steps, which go through the world's time scale, or by calling Update on the animator for
 * exact times. The culling test instead compares two units that share one controller.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/anim/Animator.h"
#include "engine/anim/IAnimationEventReceiver.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "support/TestWorld.h"

namespace {

using namespace engine;
using testing_support::TestWorld;

// Counts the events that reach its object.
class EventCounter : public Behaviour, public IAnimationEventReceiver {
public:
    void OnAnimationEvent(const std::string& name) override { received.push_back(name); }
    std::vector<std::string> received;
};

// Records the callbacks of the state it is attached to.
class StateRecorder : public StateMachineBehaviour {
public:
    explicit StateRecorder(std::string tag) : tag(std::move(tag)) {}
    void OnStateEnter(Animator&, const AnimatorStateInfo&, int) override { log.push_back(tag + ":enter"); }
    // Updates are only counted, so the log holds nothing but enters and exits in their order.
    void OnStateUpdate(Animator&, const AnimatorStateInfo&, int) override { ++updates; }
    void OnStateExit(Animator&, const AnimatorStateInfo&, int) override { log.push_back(tag + ":exit"); }
    std::string tag;
    int updates = 0;
    std::vector<std::string> log;
};

// A clip that moves bone "Arm" along x from 0 to `reach` over its time.
AnimationClipPtr Slide(const std::string& name, float length, bool loop, float reach, const char* bone = "Arm") {
    // The clip keeps the bone pointer, not a copy of the text, so the name must live as long as
    // the clip does; string literals do.
    return MakeClip(name, length, loop, [reach, bone](float t, AnimationPose& p) {
        p.SetPosition(bone, {reach * t, 0, 0});
    });
}
// A clip that holds bone "Arm" at a fixed x.
AnimationClipPtr Hold(const std::string& name, float x, float length = 1, bool loop = true) {
    return MakeClip(name, length, loop, [x](float, AnimationPose& p) { p.SetPosition("Arm", {x, 0, 0}); });
}

// The pointers are set by Build and owned by the world, so they are null before Build and dangle
// once the object has been destroyed.
struct Rig {
    TestWorld tw{0.1f};
    GameObject* root = nullptr;
    Transform* arm = nullptr;
    Animator* animator = nullptr;
    EventCounter* events = nullptr;

    void Build(std::shared_ptr<AnimatorController> c) {
        root = GameObject::Create("Unit");
        auto* body = GameObject::Create("Body", root->transform());
        auto* armGo = GameObject::Create("Arm", body->transform());
        // The clips write y 0, yet the arm must stay at y 1, because clip positions are added to
        // this rest pose. Its x is 0, so ArmX() reads the clip's x directly.
        armGo->transform()->SetLocalPosition({0, 1, 0});  // rest pose
        arm = armGo->transform();
        events = root->AddComponent<EventCounter>();
        animator = root->AddComponent<Animator>(c);
    }
    float ArmX() const { return arm->localPosition().x; }
};

// Each state holds its own x (Idle 0, Walk 10, Jump 20), which lets a test recognise the state
// from the arm alone. All states are added before the first transition, since a transition to a
// name not yet in the layer throws. The states are then reached by index in the order they were
// added.
std::shared_ptr<AnimatorController> LocomotionController() {
    auto c = std::make_shared<AnimatorController>("Locomotion");
    c->AddParameter("MoveSpeed", AnimatorParameterType::Float)
        .AddParameter("Attacking", AnimatorParameterType::Bool)
        .AddParameter("Jump", AnimatorParameterType::Trigger);
    const int base = c->AddLayer("Base");
    c->AddState(base, "Idle", Hold("idle", 0));
    c->AddState(base, "Walk", Hold("walk", 10));
    c->AddState(base, "Jump", Hold("jump", 20, 0.5f, false));
    c->layer(base).states[0].AddTransition("Walk").When(AnimatorConditionMode::Greater, "MoveSpeed", 0.2f);
    c->layer(base).states[1].AddTransition("Idle").When(AnimatorConditionMode::Less, "MoveSpeed", 0.2f);
    c->AddAnyStateTransition(base, "Jump").When(AnimatorConditionMode::If, "Jump");
    // No condition is attached, so the time alone ends the jump: a normalised time of 1 is 0.5 s
    // into its clip.
    c->layer(base).states[2].AddTransition("Idle").ExitTime(1.0f);
    return c;
}

TEST(Animator, ParametersByNameAndHashAndUnknownNamesWarn) {
    Rig r;
    r.Build(LocomotionController());
    r.animator->SetFloat("MoveSpeed", 0.5f);
    EXPECT_FLOAT_EQ(r.animator->GetFloat(Animator::StringToHash("MoveSpeed")), 0.5f);
    r.animator->SetBool(Animator::StringToHash("Attacking"), true);
    EXPECT_TRUE(r.animator->GetBool("Attacking"));

    LogCapture log;
    r.animator->SetFloat("NoSuchThing", 3);
    // A value of the wrong kind raises its own warning, distinct from the one for an unknown name,
    // and leaves Attacking reading true.
    r.animator->SetFloat("Attacking", 3);  // a bool set as a float
    EXPECT_TRUE(r.animator->GetBool("Attacking"));
    EXPECT_EQ(log.Count("does not exist"), 1u);
    EXPECT_EQ(log.Count("another kind"), 1u);
}

TEST(Animator, FloatConditionsSwitchStatesOnBothSidesOfTheThreshold) {
    Rig r;
    r.Build(LocomotionController());
    r.animator->SetFloat("MoveSpeed", 0.19f);
    r.tw.Step();
    EXPECT_TRUE(r.animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    EXPECT_FLOAT_EQ(r.ArmX(), 0);
    r.animator->SetFloat("MoveSpeed", 0.21f);
    r.tw.Step();
    // IsName takes the bare state name as well as the name with its layer in front.
    EXPECT_TRUE(r.animator->GetCurrentAnimatorStateInfo(0).IsName("Base.Walk"));
    // This transition has no duration, so the arm is at Walk's full 10 in the very step that
    // switches, with no value in between.
    EXPECT_FLOAT_EQ(r.ArmX(), 10);
    r.animator->SetFloat("MoveSpeed", 0.0f);
    r.tw.Step();
    EXPECT_TRUE(r.animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
}

TEST(Animator, TriggerIsConsumedOnceAndExitTimeReturns) {
    Rig r;
    r.Build(LocomotionController());
    r.animator->SetTrigger("Jump");
    // This step enters Jump and uses up the trigger but adds no time to the clip. The next 0.49 s
    // bring it to 0.49 / 0.5 = 0.98, still in Jump, and 0.02 s more to 1.02, past the exit time.
    // Had the 0.1 s of this step counted, the first check below would already find Idle.
    r.tw.Step();
    EXPECT_TRUE(r.animator->GetCurrentAnimatorStateInfo(0).IsName("Jump"));
    EXPECT_FALSE(r.animator->IsTriggerSet(Animator::StringToHash("Jump")));
    // The jump clip lasts 0.5 s; it leaves when its normalised time reaches 1.
    r.tw.StepWith(0.49f);
    EXPECT_TRUE(r.animator->GetCurrentAnimatorStateInfo(0).IsName("Jump"));
    r.tw.StepWith(0.02f);
    EXPECT_TRUE(r.animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
}

TEST(Animator, CrossfadeBlendsOverItsDurationAndCallsBehavioursInOrder) {
    auto c = std::make_shared<AnimatorController>("Fade");
    c->AddParameter("Go", AnimatorParameterType::Bool);
    const int base = c->AddLayer("Base");
    c->AddState(base, "A", Hold("a", 0)).AddBehaviour<StateRecorder>(std::string("A"));
    c->AddState(base, "B", Hold("b", 10)).AddBehaviour<StateRecorder>(std::string("B"));
    c->layer(base).states[0].AddTransition("B").When(AnimatorConditionMode::If, "Go").Duration(0.4f);
    Rig r;
    r.Build(c);
    // A zero update enters A without moving time, so the fade below starts from a settled state.
    r.animator->Update(0);
    auto recorders = r.animator->GetBehaviours<StateRecorder>();
    ASSERT_EQ(recorders.size(), 2u);
    r.animator->SetBool("Go", true);
    r.animator->Update(0);  // starts the fade, no time passes
    EXPECT_TRUE(r.animator->IsInTransition(0));
    EXPECT_FLOAT_EQ(r.ArmX(), 0);
    // The fade takes 0.4 s from x 0 to x 10: 0.1 s is a quarter (2.5), 0.2 s is half (5), 0.39 s
    // is still inside and 0.41 s is past the end.
    r.animator->Update(0.1f);
    EXPECT_NEAR(r.ArmX(), 2.5f, 1e-4);
    r.animator->Update(0.1f);
    EXPECT_NEAR(r.ArmX(), 5.0f, 1e-4);
    r.animator->Update(0.19f);
    EXPECT_TRUE(r.animator->IsInTransition(0));
    r.animator->Update(0.02f);
    EXPECT_FALSE(r.animator->IsInTransition(0));
    EXPECT_FLOAT_EQ(r.ArmX(), 10);
    EXPECT_EQ(recorders[0]->log, (std::vector<std::string>{"A:enter", "A:exit"}));
    EXPECT_EQ(recorders[1]->log, (std::vector<std::string>{"B:enter"}));
    // Five updates follow the switch and only the last one ends outside the fade, so more than
    // three shows that B is updated while it is still fading in.
    EXPECT_GT(recorders[1]->updates, 3);
    EXPECT_EQ(r.arm->localPosition().y, 1);  // rest pose kept under the offset
}

TEST(Animator, LayerWeightBlendsOverTheBaseLayer) {
    auto c = std::make_shared<AnimatorController>("Layers");
    c->AddLayer("Base");
    c->AddState(0, "Idle", Hold("idle", 4));
    c->AddLayer("Attack", 0.0f);
    c->AddState(1, "Swing", Hold("swing", 8));
    Rig r;
    r.Build(c);
    // The upper layer is mixed over the base value 4 by its weight: 0.25 gives 4 + (8 - 4) * 0.25
    // = 5. A weight of 2 is clamped to 1 and gives 8, as the getter confirms below.
    const float weights[] = {0.0f, 0.25f, 1.0f, 2.0f};
    const float expected[] = {4.0f, 5.0f, 8.0f, 8.0f};
    for (int i = 0; i < 4; ++i) {
        r.animator->SetLayerWeight(1, weights[i]);
        r.animator->Update(0);
        EXPECT_NEAR(r.ArmX(), expected[i], 1e-4) << "weight " << weights[i];
    }
    EXPECT_FLOAT_EQ(r.animator->GetLayerWeight(1), 1.0f);
    // The base layer has nothing under it to blend with, and its weight stays 1 whatever is set.
    r.animator->SetLayerWeight(0, 0.0f);
    EXPECT_FLOAT_EQ(r.animator->GetLayerWeight(0), 1.0f);
}

TEST(Animator, EventsFireOncePerLoopAtTheirTimeAndReachReceiversAndHandlers) {
    auto clip = Slide("attack", 1.0f, true, 1);
    clip->AddEvent(0.5f, "AttackTrigger");
    auto c = std::make_shared<AnimatorController>("Events");
    c->AddLayer("Base");
    // At speed 2 the event at 0.5 falls 0.25 s after the start and then every 0.5 s: 0.75, 1.25,
    // 1.75 and 2.25 s. The steps below end at 0.24, 0.26, 0.75, 0.77 and 2.27 s, which gives 0, 1,
    // 1, 2 and 5 events in total.
    c->AddState(0, "Attack", clip).speed = 2;  // half a second per blow
    Rig r;
    r.Build(c);
    int handled = 0;
    r.animator->AddEventHandler("AttackTrigger", [&] { ++handled; });
    r.tw.StepWith(0.24f);
    EXPECT_TRUE(r.events->received.empty());
    r.tw.StepWith(0.02f);
    EXPECT_EQ(r.events->received.size(), 1u);
    r.tw.StepWith(0.49f);  // 0.75 s: next blow at 0.75 not yet reached
    EXPECT_EQ(r.events->received.size(), 1u);
    r.tw.StepWith(0.02f);
    EXPECT_EQ(r.events->received.size(), 2u);
    // One long frame that spans three loops raises three events.
    r.tw.StepWith(1.5f);
    EXPECT_EQ(r.events->received.size(), 5u);
    EXPECT_EQ(handled, 5);
    EXPECT_EQ(r.events->received[0], "AttackTrigger");
}

// Two units with one controller in one world, the second culling its pose.
struct CullingTwins {
    TestWorld tw{1.0f / 60.0f};
    bool drawn = false;
    struct Unit {
        Transform* arm = nullptr;
        Animator* animator = nullptr;
        std::vector<int> eventFrames;
    } seen, culled;
    int frame = 0;

    CullingTwins() {
        // The world asks this hook whether a frame is drawn. It captures the struct's address, as
        // the event handlers below do, so the struct must stay where it was constructed.
        tw.world().frameDrawn = [this] { return drawn; };
        auto c = std::make_shared<AnimatorController>("Twins");
        c->AddParameter("Jump", AnimatorParameterType::Trigger);
        c->AddLayer("Base");
        auto walk = Slide("walk", 0.7f, true, 3);
        walk->AddEvent(0.25f, "Step");
        c->AddState(0, "Walk", walk);
        auto jump = Slide("jump", 0.4f, false, -2);
        // Event times are fractions of the clip, not seconds: 0.5 in this 0.4 s jump is 0.2 s
        // after it starts.
        jump->AddEvent(0.5f, "Land");
        c->AddState(0, "Jump", jump);
        c->AddAnyStateTransition(0, "Jump").When(AnimatorConditionMode::If, "Jump");
        c->layer(0).states[1].AddTransition("Walk").ExitTime(1.0f);
        for (Unit* u : {&seen, &culled}) {
            auto* root = GameObject::Create("Unit");
            auto* arm = GameObject::Create("Arm", root->transform());
            arm->transform()->SetLocalPosition({0, 1, 0});
            u->arm = arm->transform();
            u->animator = root->AddComponent<Animator>(c);
            for (const char* name : {"Step", "Land"})
                u->animator->AddEventHandler(name, [this, u] { u->eventFrames.push_back(frame); });
        }
        // Only this unit is culled. The other keeps the default mode, which writes its pose even
        // while nothing is drawn, and so serves as the reference.
        culled.animator->cullingMode = AnimatorCullingMode::CullUpdateTransforms;
    }
    void Step(float dt) {
        // Counted before the step, so that events raised during it are recorded under this frame's
        // number.
        ++frame;
        tw.StepWith(dt);
    }
};

TEST(Animator, ACulledAnimatorKeepsItsStatesAndEventTimesAndPosesOnTheFirstDrawnFrame) {
    CullingTwins t;
    const glm::vec3 rest{0, 1, 0};
    for (int i = 0; i < 120; ++i) {
        if (i == 50) {
            t.seen.animator->SetTrigger("Jump");
            t.culled.animator->SetTrigger("Jump");
        }
        // Uneven steps make events and state changes fall at varying places within a frame. The
        // 120 frames add up to 40 * 0.031 + 80 / 60, about 2.57 s, enough for several walks around
        // the one jump.
        t.Step(i % 3 == 0 ? 0.031f : 1.0f / 60.0f);
        const AnimatorStateInfo a = t.seen.animator->GetCurrentAnimatorStateInfo(0);
        const AnimatorStateInfo b = t.culled.animator->GetCurrentAnimatorStateInfo(0);
        ASSERT_EQ(a.shortNameHash, b.shortNameHash) << "frame " << t.frame;
        // Compared exactly, not within a tolerance: culling may leave out the writing of the pose,
        // but the time must go through the same arithmetic on both units.
        ASSERT_EQ(a.normalizedTime, b.normalizedTime) << "frame " << t.frame;
        ASSERT_EQ(t.seen.eventFrames, t.culled.eventFrames) << "frame " << t.frame;
        EXPECT_EQ(t.culled.arm->localPosition(), rest) << "an undrawn frame wrote the pose, frame " << t.frame;
    }
    // The walk stepped many times and the jump landed once, on both.
    EXPECT_GE(t.culled.eventFrames.size(), 4u);
    EXPECT_NE(t.seen.arm->localPosition(), rest);
    // The first drawn frame writes the pose the other one has.
    t.drawn = true;
    t.Step(1.0f / 60.0f);
    EXPECT_EQ(t.culled.arm->localPosition(), t.seen.arm->localPosition());
    // An update by hand poses even while nothing draws.
    t.drawn = false;
    // Back to rest first, so the match below can only come from the update by hand. That update
    // adds no time, so both units are still at the same point of their clip.
    t.culled.arm->SetLocalPosition(rest);
    t.culled.animator->Update(0.0f);
    EXPECT_EQ(t.culled.arm->localPosition(), t.seen.arm->localPosition());
}

TEST(Animator, TimeScaleAndSpeedDriveTheFrameStep) {
    Rig r;
    auto c = std::make_shared<AnimatorController>("Speed");
    c->AddLayer("Base");
    c->AddState(0, "Slide", Slide("slide", 1.0f, false, 10));
    r.Build(c);
    // The slide covers 10 in 1 s, so 0.2 s gives 2. A time scale of 0 adds nothing, speed 2 turns
    // the next 0.2 s into 0.4 s of clip time and gives 6, and a disabled animator stays there.
    r.tw.StepWith(0.2f);
    EXPECT_NEAR(r.ArmX(), 2.0f, 1e-4);
    r.tw.world().SetTimeScale(0);
    r.tw.StepWith(0.2f);
    EXPECT_NEAR(r.ArmX(), 2.0f, 1e-4);
    r.tw.world().SetTimeScale(1);
    r.animator->SetSpeed(2);
    r.tw.StepWith(0.2f);
    EXPECT_NEAR(r.ArmX(), 6.0f, 1e-4);
    r.animator->SetEnabled(false);
    r.tw.StepWith(0.2f);
    EXPECT_NEAR(r.ArmX(), 6.0f, 1e-4);
}

TEST(Animator, TheLastEnabledAnimatorAnimatesAgainAfterBeingSwitchedOffAndOn) {
    auto c = std::make_shared<AnimatorController>("Slide");
    c->AddLayer("Base");
    c->AddState(0, "Slide", Slide("slide", 1.0f, false, 10));
    Rig r;
    r.Build(c);
    // This is the world's only animator, so for a moment none is enabled. Switching it on again
    // must bring it back into the frame step, which then moves it 0.2 * 10 = 2.
    r.animator->SetEnabled(false);
    r.animator->SetEnabled(true);
    r.tw.StepWith(0.2f);
    EXPECT_NEAR(r.ArmX(), 2.0f, 1e-4);
}

TEST(Animator, DestroyingTheObjectFromAnEventIsSafe) {
    auto clip = Slide("boom", 0.2f, true, 1);
    clip->AddEvent(0.0f, "Boom").AddEvent(0.1f, "Boom");
    auto c = std::make_shared<AnimatorController>("Boom");
    c->AddLayer("Base");
    c->AddState(0, "Boom", clip);
    Rig r;
    r.Build(c);
    // The raw pointers in the rig dangle after the handler has run; this reference instead turns
    // empty when the object is destroyed.
    Ref<GameObject> root(r.root);
    int calls = 0;
    r.animator->AddEventHandler("Boom", [&] {
        ++calls;
        Object::DestroyImmediate(root.Get());
    });
    // One step of 0.5 s spans more than two loops of the 0.2 s clip, with two events in each. The
    // first handler call destroys the object, and the events still due must then be dropped, so
    // the count stays at 1.
    r.tw.StepWith(0.5f);
    EXPECT_FALSE(root);
    EXPECT_EQ(calls, 1);
}

TEST(AnimatorController, BadDefinitionsThrowWithTheirNames) {
    auto c = std::make_shared<AnimatorController>("Bad");
    c->AddParameter("Speed", AnimatorParameterType::Float);
    c->AddLayer("Base");
    c->AddState(0, "Idle");
    // A parameter name may be used once only, even for another type.
    EXPECT_THROW(c->AddParameter("Speed", AnimatorParameterType::Bool), std::invalid_argument);
    EXPECT_THROW(c->AddState(0, "Idle"), std::invalid_argument);
    EXPECT_THROW(c->layer(0).states[0].AddTransition("Nowhere"), std::invalid_argument);
    // A state may lead to itself, so this line must not throw. The bad conditions after it fail
    // for their parameters: If does not take a float, and Missing was never added.
    auto& t = c->layer(0).states[0].AddTransition("Idle");
    EXPECT_THROW(t.When(AnimatorConditionMode::If, "Speed"), std::invalid_argument);
    EXPECT_THROW(t.When(AnimatorConditionMode::Greater, "Missing", 1), std::invalid_argument);
    // Events lie within the clip, at fractions from 0 to 1.
    EXPECT_THROW(Slide("x", 1, true, 1)->AddEvent(1.5f, "Late"), std::invalid_argument);
    EXPECT_THROW(MakeClip("zero", 0, true, nullptr), std::invalid_argument);
}

}  // namespace
