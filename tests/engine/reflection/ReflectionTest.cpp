// The reflection hook on real engine components, headless: a transform and an
// animator list their fields, edits go through to the component, read-only
// fields and values of the wrong kind are refused, and time controls of the
// world hold and step it.
#include <gtest/gtest.h>

#include <chrono>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/reflection/Reflection.h"
#include "support/TestWorld.h"

namespace {

using namespace engine;

// Keeps the order of the list, so comparing the result checks the order of the fields as well as
// their names.
std::vector<std::string> Names(const FieldList& fields) {
    std::vector<std::string> out;
    for (const Field& f : fields.fields()) out.push_back(f.name);
    return out;
}

// The result points into the vector passed in, which must stay alive and unchanged while it is
// used. Null means no section has that type, so callers assert on it first.
const DescribedComponent* Section(const std::vector<DescribedComponent>& sections, const std::string& type) {
    for (const auto& s : sections)
        if (s.typeName == type) return &s;
    return nullptr;
}

TEST(Reflection, ATransformListsAndEditsItsFields) {
    testing_support::TestWorld tw;
    auto* parent = GameObject::Create("Parent");
    // The offset of 10 makes local and world position differ, so mixing them up would show.
    parent->transform()->SetPosition({10, 0, 0});
    auto* child = GameObject::Create("Child", parent->transform());
    // Kept in a local because t and the field pointers below point into it.
    const auto sections = Reflection::Describe(*child->transform());
    const DescribedComponent* t = Section(sections, "Transform");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(Names(t->fields),
              (std::vector<std::string>{"localPosition", "localEulerAngles", "localScale", "position"}));

    const Field* local = t->fields.Find("localPosition");
    ASSERT_TRUE(local && local->editable());
    EXPECT_TRUE(local->Set(glm::vec3(1, 2, 3)));
    EXPECT_EQ(child->transform()->localPosition(), glm::vec3(1, 2, 3));
    // The field list was made before the edit, yet Text answers with the present value: the
    // parent's (10, 0, 0) plus the local (1, 2, 3).
    EXPECT_EQ(t->fields.Find("position")->Text(), "(11, 2, 3)") << "the world position follows the edit";

    EXPECT_FALSE(t->fields.Find("position")->Set(glm::vec3(0))) << "read-only";
    EXPECT_FALSE(local->Set(1.5f)) << "a float is no position";
    // Still the value from the accepted edit, so neither refused one reached the component.
    EXPECT_EQ(child->transform()->localPosition(), glm::vec3(1, 2, 3));
}

TEST(Reflection, AnAnimatorShowsItsStateAndEditsItsParameters) {
    testing_support::TestWorld tw(0.1f);
    auto controller = std::make_shared<AnimatorController>("Locomotion");
    controller->AddParameter("MoveSpeed", AnimatorParameterType::Float)
        .AddParameter("Attacking", AnimatorParameterType::Bool);
    const int base = controller->AddLayer("Base");
    // The clips move nothing, since only the change from one state to the other matters here.
    controller->AddState(base, "Idle", MakeClip("idle", 1, true, [](float, AnimationPose&) {}));
    controller->AddState(base, "Walk", MakeClip("walk", 1, true, [](float, AnimationPose&) {}));
    // MoveSpeed has to exceed 0.2, so the unit stays in Idle until the edit below sets it to 1.
    controller->layer(base).states[0].AddTransition("Walk").When(AnimatorConditionMode::Greater, "MoveSpeed", 0.2f);
    auto* animator = GameObject::Create("Unit")->AddComponent<Animator>(controller);
    tw.Step();

    auto sections = Reflection::Describe(*animator);
    const DescribedComponent* a = Section(sections, "Animator");
    ASSERT_NE(a, nullptr);
    // The animator's own speed comes first, then a state field named after the layer, then the
    // parameters in the order they were added.
    EXPECT_EQ(Names(a->fields), (std::vector<std::string>{"speed", "state Base", "MoveSpeed", "Attacking"}));
    EXPECT_EQ(a->fields.Find("state Base")->Text(), "Idle");

    EXPECT_TRUE(a->fields.Find("MoveSpeed")->Set(1.0f));
    EXPECT_TRUE(a->fields.Find("Attacking")->Set(true));
    EXPECT_FLOAT_EQ(animator->GetFloat("MoveSpeed"), 1.0f);
    EXPECT_TRUE(animator->GetBool("Attacking"));
    tw.Step(3);
    // Three steps make 0.3 s. The test sets no length for the transition, so being still under way
    // and having arrived both count.
    const std::string state = a->fields.Find("state Base")->Text();
    EXPECT_TRUE(state == "Walk" || state == "Idle -> Walk") << state;
}

TEST(Reflection, AnEnumTakesOnlyItsOwnValues) {
    int value = 1;
    FieldList fields;
    // The numbers index the labels: 0 is PLAYER, 1 NEUTRAL, 2 ENEMY. Both lambdas refer to value,
    // which must outlive the field list.
    fields.Enum(
        "side", {"PLAYER", "NEUTRAL", "ENEMY"}, [&] { return value; }, [&](int v) { value = v; });
    const Field& side = fields.fields().front();
    EXPECT_EQ(side.Text(), "NEUTRAL");
    EXPECT_TRUE(side.Set(2));
    EXPECT_EQ(side.Text(), "ENEMY");
    // 3 and -1 lie just outside the range 0 to 2, one at each end; value keeps its 2 through both.
    EXPECT_FALSE(side.Set(3));
    EXPECT_FALSE(side.Set(-1));
    EXPECT_EQ(value, 2);
}

TEST(WorldTimeControls, AHeldWorldStandsStillUntilStepped) {
    testing_support::TestWorld tw(0.1f);
    World& world = tw.world();
    tw.Step();
    const int64_t frames = world.frameCount();
    world.SetHeld(true);
    // Five calls while held add no frame, and the time step reads 0, so anything that multiplies
    // by it stands still.
    tw.Step(5);
    EXPECT_EQ(world.frameCount(), frames);
    EXPECT_FLOAT_EQ(world.deltaTime(), 0.0f);
    // The hold stays on. Five more calls follow to show that the allowance of two is used up and
    // not exceeded.
    world.StepHeld(2);
    tw.Step(5);
    EXPECT_EQ(world.frameCount(), frames + 2) << "exactly the stepped frames ran";
    world.SetHeld(false);
    world.SetDebugTimeScale(0.5f);
    const double before = world.time();
    tw.Step();
    // Half of the 0.1 s step.
    EXPECT_NEAR(world.time() - before, 0.05, 1e-6);
}

// Spends a known time in its Update.
struct SlowUpdate : Behaviour {
    // Spins on the steady clock, which adjustments of the system time cannot move, so at least 3
    // ms are spent inside this stage.
    void Update() override {
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(3);
        while (std::chrono::steady_clock::now() < until) {}
    }
};

TEST(WorldTimeControls, AProfilerChargesEachStepOfTheFrameItsOwnTime) {
    testing_support::TestWorld tw;
    FrameProfiler profiler;
    GameObject::Create("Slow")->AddComponent<SlowUpdate>();
    tw.Step();
    EXPECT_EQ(profiler.frameCount(), 0);
    tw.world().SetProfiler(&profiler);
    tw.Step(3);
    // The world was given a plain pointer, and the profiler, declared after tw, is destroyed
    // before it, so the pointer is taken back here. The two steps that follow must not be counted.
    tw.world().SetProfiler(nullptr);
    tw.Step(2);
    EXPECT_EQ(profiler.frameCount(), 3) << "only frames with the profiler set are kept";
    // Frames are numbered from 0, so 2 is the highest index after three frames.
    const FrameProfiler::Stages& last = profiler.Frame(2);
    // A little under the 3 ms spent, to leave room for rounding.
    EXPECT_GE(last[size_t(FrameStage::Update)], 2.9f);
    EXPECT_LT(last[size_t(FrameStage::Render)], last[size_t(FrameStage::Update)]);
    EXPECT_GE(profiler.TotalMs(2), last[size_t(FrameStage::Update)]);
    // Ten frames more than the profiler has room for: the count stops at kFrames instead of
    // growing on.
    for (int i = 0; i < FrameProfiler::kFrames + 10; ++i) {
        profiler.BeginFrame();
        profiler.EndFrame();
    }
    EXPECT_EQ(profiler.frameCount(), FrameProfiler::kFrames);
}

}  // namespace
