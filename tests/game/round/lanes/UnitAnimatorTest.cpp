/*
 * Drives UnitAnimator on a small unit and reads back what reaches the model: animator parameters,
 * layer weights and the blows raised by the attack clip. A setter writes parameters on the model's
 * Animator, its controller changes state, and the playing clip raises AttackTrigger, which
 * BlowCounter counts. The attack layer fades in at a start and fades out a second after a stop, so
 * many tests step to just before or just after such a moment. UnitAnimator needs Init after the
 * objects are built; without it the setters reach no animator. The last test swaps the handmade
 * controller for one from BuildUnitAnimatorController.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/anim/IAnimationEventReceiver.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "game/round/lanes/RandomizeAnimatorFloat.h"
#include "game/round/lanes/UnitAnimator.h"
#include "game/round/lanes/UnitAnimatorControllerBuilder.h"
#include "support/TestWorld.h"

namespace {

using namespace engine;
using gumbrawl::RandomizeAnimatorFloat;
using gumbrawl::UnitAnimator;
using gumbrawl::UnitAnimatorCustomState;
using testing_support::TestWorld;

// Sits on the same object as the Animator, where the clip events arrive.
class BlowCounter : public Behaviour, public IAnimationEventReceiver {
public:
    // The comparison is made first, so this adds 1 for an AttackTrigger and 0 for another event.
    void OnAnimationEvent(const std::string& name) override { blows += name == "AttackTrigger"; }
    int blows = 0;
};

// The arm moves along x in proportion to time. The function captures x by value, because the clip
// calls it long after Pose has returned. The model needs a child named Arm for the pose to show.
AnimationClipPtr Pose(const char* name, float length, bool loop, float x) {
    return MakeClip(name, length, loop, [x](float t, AnimationPose& p) { p.SetPosition("Arm", {x * t, 0, 0}); });
}

// A unit controller of the shape the content builds: base locomotion, an attack
// layer (1) and an overlay layer (2) with a one-shot, a custom loop and a slam.
std::shared_ptr<AnimatorController> UnitController() {
    auto c = std::make_shared<AnimatorController>("Unit");
    using T = AnimatorParameterType;
    // These names are the link to UnitAnimator, which sets the parameters by name, so a renamed
    // one would no longer be driven. The two speeds start at 1, so clips play at normal pace until
    // a speed is set.
    c->AddParameter("MoveSpeed", T::Float).AddParameter("Attacking", T::Bool).AddParameter("AltAttacking", T::Bool);
    c->AddParameter("AltAttacking2", T::Bool).AddParameter("Win", T::Bool).AddParameter("Recruited", T::Trigger);
    c->AddParameter("AttackSpeed", T::Float, 1).AddParameter("CustomLoopSpeed", T::Float, 1);
    c->AddParameter("CustomOneShot", T::Trigger).AddParameter("CustomOneShot2", T::Trigger);
    c->AddParameter("CustomLoop", T::Bool).AddParameter("Slam", T::Bool);
    // Layers are numbered in the order they are added: base 0, attack 1, overlay 2. The last two
    // start with weight 0 and stay unseen until UnitAnimator raises them.
    c->AddLayer("Base");
    c->AddState(0, "Idle", Pose("idle", 1, true, 0));
    c->AddLayer("Attack", 0);
    c->AddState(1, "Empty");
    auto swing = Pose("swing", 1, true, 1);
    swing->AddEvent(0.5f, "AttackTrigger");
    c->AddState(1, "Attack", swing).SpeedParameter("AttackSpeed");
    // States are indexed in the order they were added: 0 is Empty, 1 is Attack. A state inserted
    // before them would hang these transitions on the wrong ones.
    c->layer(1).states[0].AddTransition("Attack").When(AnimatorConditionMode::If, "Attacking");
    c->layer(1).states[1].AddTransition("Empty").When(AnimatorConditionMode::IfNot, "Attacking").Duration(0.2f);
    c->AddLayer("Overlay", 0);
    c->AddState(2, "Empty");
    for (const char* name : {"CustomOneShot", "CustomOneShot2"}) {
        // The state and its trigger share one name, and the attached behaviour lets UnitAnimator
        // know when the state is entered and left. ExitTime(1) leaves after one full play. Since
        // the trigger works from any state, one one-shot can replace another.
        c->AddState(2, name, Pose(name, 0.5f, false, 2))
            .AddBehaviour<UnitAnimatorCustomState>(std::string(name))
            .AddTransition("Empty")
            .ExitTime(1);
        c->AddAnyStateTransition(2, name).When(AnimatorConditionMode::If, name);
    }
    // Uses the same swing clip as the attack layer, so this overlay attack raises blows too, but
    // at the pace of CustomLoopSpeed.
    c->AddState(2, "Slam", swing).SpeedParameter("CustomLoopSpeed");
    c->layer(2).states[0].AddTransition("Slam").When(AnimatorConditionMode::If, "Slam");
    return c;
}

// The pointers are null until a test calls Build, which therefore comes first. Steps are a
// thirtieth of a second.
struct UnitRig : ::testing::Test {
    TestWorld tw{1.0f / 30.0f};
    UnitAnimator* unit = nullptr;
    Animator* animator = nullptr;
    BlowCounter* blows = nullptr;

    // The Animator sits on a child of the unit, as with a real class model, and Init has to find
    // it there. The options are written before Init so that it runs with them already in place.
    void Build(bool overridedAttack = false, bool overridedRun = false, float fadeTime = 0.5f) {
        tw.world().BeginBuild();
        auto* root = GameObject::Create("Unit");
        auto* model = GameObject::Create("Model", root->transform());
        GameObject::Create("Arm", model->transform());
        animator = model->AddComponent<Animator>(UnitController());
        blows = model->AddComponent<BlowCounter>();
        unit = root->AddComponent<UnitAnimator>();
        unit->_overridedAttack = overridedAttack;
        unit->_overridedAttackName = "Slam";
        unit->_overridedRun = overridedRun;
        unit->_attackLayerWeightChangeTime = fadeTime;
        tw.world().EndBuild();
        unit->Init();
    }
    float Weight(int layer) const { return animator->GetLayerWeight(layer); }
};

TEST_F(UnitRig, RestartWithinOneSecondKeepsTheAttackLayerOn) {
    Build();
    unit->SetIsAttacking(true);
    EXPECT_FLOAT_EQ(Weight(1), 0);  // the fade writes its start at once
    // Longer than the 0.5 s fade, so the layer is fully on.
    tw.StepSeconds(0.6);
    EXPECT_NEAR(Weight(1), 1, 1e-3);
    unit->SetIsAttacking(false);
    // The parameter drops at once, while the weight is held for another second. That gap is what
    // lets a quick restart go on without a visible dip.
    EXPECT_FALSE(animator->GetBool("Attacking"));
    for (int i = 0; i < 28; ++i) {  // 0.93 s
        tw.Step();
        ASSERT_NEAR(Weight(1), 1, 1e-3) << "frame " << i;
    }
    unit->SetIsAttacking(true);
    // Two more seconds run past the moment the first stop would have faded the layer out. The
    // restart must have cancelled that delayed call, or the weight would sink here in mid-attack.
    for (int i = 0; i < 60; ++i) {
        tw.Step();
        ASSERT_NEAR(Weight(1), 1, 1e-3) << "frame " << i;
    }
    EXPECT_TRUE(unit->IsAttacking());
}

TEST_F(UnitRig, StopFadesTheLayerOutAfterTheDelay) {
    Build();
    unit->SetIsAttacking(true);
    tw.StepSeconds(0.6);
    unit->SetIsAttacking(false);
    EXPECT_FALSE(animator->GetBool("Attacking"));
    EXPECT_FALSE(unit->IsAttacking());
    // One long step to just short of the one-second delay; the next, of 0.02 s, takes the total to
    // 1.01 s and over it.
    tw.StepWith(0.99f);
    EXPECT_NEAR(Weight(1), 1, 1e-3);
    tw.StepWith(0.02f);  // the delayed call starts the fade-out
    // Half of the 0.5 s fade, so the weight should be near 0.5.
    tw.StepWith(0.25f);
    EXPECT_NEAR(Weight(1), 0.5f, 0.06f);
    tw.StepSeconds(0.34);
    // One frame is 1/30 s, or about 0.067 of a 0.5 s fade, so a last write one frame before the
    // end leaves no more than that.
    EXPECT_LE(Weight(1), 0.07f);  // the last write may stop just above 0
    EXPECT_GE(Weight(1), 0.0f);
    // A stop when not attacking changes nothing.
    unit->SetIsAttacking(false);
    // Long enough for a delay and a fade, had the needless stop started any.
    tw.StepSeconds(2);
    EXPECT_FALSE(animator->GetBool("Attacking"));
}

TEST_F(UnitRig, RepeatedStartKeepsTheBlowsComingOncePerBlow) {
    Build();
    unit->SetAttackSpeed(2);  // one blow every 0.5 s
    unit->SetIsAttacking(true);
    // The melee search repeats the start every 0.2 s while the target is in reach.
    for (int search = 0; search < 15; ++search) {  // 3 s
        // Fifteen times 0.2 s is 3 s, with blows at 0.25 s and then each half second up to 2.75 s:
        // six. If a repeated start began the swing again, it would never get as far as 0.25 s and
        // no blow would land.
        tw.StepSeconds(0.2);
        unit->SetIsAttacking(true);
        ASSERT_TRUE(animator->GetBool("Attacking"));
    }
    // The attack state starts in the frame after the first start; blows at 0.25, 0.75, ...
    EXPECT_EQ(blows->blows, 6);
    EXPECT_NEAR(Weight(1), 1, 1e-3);
    // The next blow would be due about 0.25 s from here, when the layer still has its full weight.
    // It is the 0.2 s transition to Empty that ends the swing in time, not the fade.
    unit->SetIsAttacking(false);
    tw.StepSeconds(1);
    EXPECT_EQ(blows->blows, 6);  // a fading attack raises no more blows
}

TEST_F(UnitRig, CustomRunSwitchesTheLoopAtHalfSpeed) {
    // With its own run, the unit shows movement through the CustomLoop switch alone: on at 0.6,
    // off at 0.4. MoveSpeed stays 0, so the base layer does not walk underneath, and
    // CurrentMoveSpeed reports 0 as well.
    Build(false, true);
    unit->SetMoveSpeed(0.6f);
    EXPECT_TRUE(animator->GetBool("CustomLoop"));
    unit->SetMoveSpeed(0.4f);
    EXPECT_FALSE(animator->GetBool("CustomLoop"));
    EXPECT_FLOAT_EQ(animator->GetFloat("MoveSpeed"), 0);
    EXPECT_FLOAT_EQ(unit->CurrentMoveSpeed(), 0);
}

TEST_F(UnitRig, NormalRunSetsTheMoveSpeed) {
    Build();
    unit->SetMoveSpeed(0.4f);
    EXPECT_FLOAT_EQ(animator->GetFloat("MoveSpeed"), 0.4f);
    EXPECT_FLOAT_EQ(unit->CurrentMoveSpeed(), 0.4f);
    EXPECT_FALSE(animator->GetBool("CustomLoop"));
}

TEST_F(UnitRig, OverriddenAttackUsesItsParameterAndTheOverlayLayer) {
    Build(true);
    unit->SetAttackSpeed(2);
    // The speed must go to the parameter that Slam plays by; AttackSpeed keeps its default of 1.
    EXPECT_FLOAT_EQ(animator->GetFloat("CustomLoopSpeed"), 2);
    EXPECT_FLOAT_EQ(animator->GetFloat("AttackSpeed"), 1);
    unit->SetIsAttacking(true);
    EXPECT_TRUE(animator->GetBool("Slam"));
    EXPECT_FALSE(animator->GetBool("Attacking"));
    tw.StepSeconds(0.6);
    EXPECT_NEAR(Weight(2), 1, 1e-3);
    EXPECT_FLOAT_EQ(Weight(1), 0);
    // At speed 2 the swing reaches its event after 0.25 s, so 0.6 s is enough for a blow.
    EXPECT_GT(blows->blows, 0);
}

TEST_F(UnitRig, OneShotHoldsTheOverlayUntilItsStateExits) {
    Build();
    ASSERT_EQ(unit->oneShotCount(), 2);
    unit->PlayCustomOneShot(0);
    EXPECT_TRUE(unit->IsCustomOneShot(0));
    // Raised to full at once, without the fade used for attacks.
    EXPECT_FLOAT_EQ(Weight(2), 1);
    // One frame lets the controller take the trigger and enter the state, after which there is a
    // current one-shot to ask about.
    tw.Step();
    ASSERT_NE(unit->CurrentOneShotState(), nullptr);
    EXPECT_NE(unit->CurrentOneShotState()->CurrentState(), UnitAnimatorCustomState::StateType::None);
    EXPECT_FALSE(unit->CanInterruptCurrentOneShot(0));
    EXPECT_TRUE(unit->CanInterruptCurrentOneShot(1));
    unit->PlayCustomOneShot(0);  // cannot restart itself while it plays
    // The refused call must not leave the trigger set, or the one-shot would play a second time
    // once the first had ended.
    EXPECT_FALSE(animator->IsTriggerSet(UnitAnimator::HASH_CUSTOM_ONESHOT));
    tw.StepSeconds(0.4);
    EXPECT_FLOAT_EQ(Weight(2), 1);
    tw.StepSeconds(0.2);  // the 0.5 s clip has left its state
    EXPECT_FLOAT_EQ(Weight(2), 0);
    EXPECT_EQ(unit->CurrentOneShotState(), nullptr);
    EXPECT_FALSE(unit->IsCustomOneShot(0));
    // The controller has two one-shots, so only 0 and 1 are valid.
    EXPECT_THROW(unit->PlayCustomOneShot(5), std::out_of_range);
}

TEST_F(UnitRig, ReplacedOneShotDoesNotEndTheNewOne) {
    Build();
    unit->PlayCustomOneShot(0);
    tw.StepSeconds(0.1);
    unit->PlayCustomOneShot(1);  // the first state exits as the second enters
    // The exit of the first state is reported after the second one-shot has been asked for. It
    // must not clear the new one or drop the overlay, which would hide a one-shot still playing.
    tw.StepSeconds(0.2);
    EXPECT_TRUE(unit->IsCustomOneShot(1));
    EXPECT_FLOAT_EQ(Weight(2), 1);
    // 0.7 s in all since the second one began, past its 0.5 s clip, so now its own exit lowers the
    // overlay.
    tw.StepSeconds(0.5);
    EXPECT_EQ(unit->CurrentOneShotState(), nullptr);
    EXPECT_FLOAT_EQ(Weight(2), 0);
}

TEST_F(UnitRig, OverlaySettersAndZeroFadeTime) {
    Build(false, false, 0.0f);
    unit->SetCustomLoopState(true);
    EXPECT_FLOAT_EQ(Weight(2), 1);  // no fade time: at once
    // Custom loop and celebration share the overlay layer, and the latest call sets its weight:
    // this one drops it to 0 although the loop was never switched off.
    unit->SetCelebrating(false);
    EXPECT_FLOAT_EQ(Weight(2), 0);
    EXPECT_FALSE(animator->GetBool("Win"));
    unit->SetCelebrating(true);
    EXPECT_TRUE(animator->GetBool("Win"));
    unit->Recruited();
    EXPECT_TRUE(animator->IsTriggerSet(UnitAnimator::HASH_RECRUITED));
    unit->SetIsAltAttacking2(true);
    EXPECT_TRUE(animator->GetBool("AltAttacking2"));
    EXPECT_TRUE(unit->IsAltAttacking2());
    unit->SetIsAltAttacking(true);
    EXPECT_TRUE(animator->GetBool("AltAttacking"));
}

TEST_F(UnitRig, UninitialisedUnitIsInert) {
    tw.world().BeginBuild();
    auto* go = GameObject::Create("Bare");
    auto* bare = go->AddComponent<UnitAnimator>();
    tw.world().EndBuild();
    // Neither Init nor an Animator here. The calls must not fail, and the attacking state is still
    // remembered.
    bare->SetIsAttacking(true);
    bare->SetMoveSpeed(1);
    bare->PlayCustomOneShot(0);
    tw.Step(3);
    EXPECT_TRUE(bare->IsAttacking());
    EXPECT_EQ(bare->animator(), nullptr);
}

TEST(RandomizeAnimatorFloat, SetsAValueInRangeOnlyWhenNamed) {
    TestWorld tw;
    Random::InitState(7);
    for (const char* param : {"", "MoveSpeed"}) {
        for (int i = 0; i < 20; ++i) {
            tw.world().BeginBuild();
            auto* go = GameObject::Create("Model");
            auto* animator = go->AddComponent<Animator>(UnitController());
            auto* r = go->AddComponent<RandomizeAnimatorFloat>();
            // Name and range are set before the build ends, as the value is read right after it
            // without a single step.
            r->SetParamName(param);
            r->SetMin(2);
            r->SetMax(3);
            tw.world().EndBuild();
            const float v = animator->GetFloat("MoveSpeed");
            if (*param == 0) {
                ASSERT_FLOAT_EQ(v, 0);
            } else {
                // The range leaves out the parameter's default of 0, so a value within it proves
                // that one was written.
                ASSERT_GE(v, 2);
                ASSERT_LE(v, 3);
            }
            // Destroyed at once, so the forty models do not pile up in the world.
            Object::DestroyImmediate(go);
        }
    }
}

}  // namespace

namespace {

TEST(UnitAnimatorControllerBuilder, BuildsAControllerThatUnitAnimatorDrives) {
    using namespace engine;
    // Idle, walk, attack and a single one-shot are given; the other one-shot slots stay unset and
    // are not counted by oneShotCount below.
    gumbrawl::UnitAnimationClips clips;
    clips.idle = Pose("idle", 1, true, 0);
    clips.walk = Pose("walk", 1, true, 1);
    clips.attack = Pose("attack", 0.5f, true, 2);
    // The event time is a share of the clip, not seconds: halfway through 0.5 s is 0.25 s, and the
    // loop repeats it at 0.75 s and 1.25 s. The 1.05 s stepped below therefore holds two blows.
    clips.attack->AddEvent(0.5f, "AttackTrigger");
    clips.customOneShots[0] = Pose("wave", 0.3f, false, 3);
    auto controller = gumbrawl::BuildUnitAnimatorController("Blob", clips);

    TestWorld tw(1.0f / 30.0f);
    tw.world().BeginBuild();
    auto* root = GameObject::Create("Unit");
    auto* model = GameObject::Create("Model", root->transform());
    GameObject::Create("Arm", model->transform());
    auto* animator = model->AddComponent<Animator>(controller);
    auto* blows = model->AddComponent<BlowCounter>();
    auto* unit = root->AddComponent<UnitAnimator>();
    tw.world().EndBuild();
    unit->Init();
    EXPECT_EQ(unit->oneShotCount(), 1);

    unit->SetMoveSpeed(0.5f);
    tw.StepSeconds(0.5);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Walk"));
    unit->SetIsAttacking(true);
    tw.StepSeconds(1.05);
    EXPECT_EQ(blows->blows, 2);  // at 0.25 s and 0.75 s of the attack
    unit->PlayCustomOneShot(0);
    // Longer than the 0.3 s clip, so the one-shot has ended by itself.
    tw.StepSeconds(0.5);
    EXPECT_FALSE(unit->IsCustomOneShot(0));

    // A missing walk clip is refused when the controller is built, rather than showing up later as
    // a unit that does not move its legs.
    clips.walk = nullptr;
    EXPECT_THROW(gumbrawl::BuildUnitAnimatorController("Broken", clips), std::invalid_argument);
}

}  // namespace
