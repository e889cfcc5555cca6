// Animator cost of a full lane battle: 300 units, each a five-bone model with
// a base, an attack and an overlay layer, half of them attacking and half
// walking, advanced by one 60 Hz frame per iteration.
#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace {

using namespace engine;

// Measures what one AnimatorSystem tick costs with 300 animators alive. BenchController builds a
// single state machine that all units share, so they differ only in their parameter values. The
// benchmark creates the units, sets those parameters, runs past the opening transitions and then
// times the ticks alone.
std::shared_ptr<AnimatorController> BenchController() {
    auto c = std::make_shared<AnimatorController>("BenchUnit");
    c->AddParameter("MoveSpeed", AnimatorParameterType::Float).AddParameter("Attacking", AnimatorParameterType::Bool);
    c->AddParameter("AttackSpeed", AnimatorParameterType::Float, 1);
    // As t runs from 0 to 1 the legs swing in opposition: at t = 0.25 s is 1, LegL is at 30, LegR
    // at -30 and the body is 0.05 up. The absolute value lifts the body twice per cycle.
    auto walk = MakeClip("walk", 0.6f, true, [](float t, AnimationPose& p) {
        const float s = std::sin(t * 6.2831853f);
        p.SetEuler("LegL", {30 * s, 0, 0});
        p.SetEuler("LegR", {-30 * s, 0, 0});
        p.SetPosition("Body", {0, 0.05f * std::abs(s), 0});
    });
    auto idle = MakeClip("idle", 1.5f, true, [](float t, AnimationPose& p) {
        p.SetScale("Body", glm::vec3(1.0f + 0.03f * std::sin(t * 6.2831853f)));
    });
    auto swing = MakeClip("swing", 0.8f, true, [](float t, AnimationPose& p) {
        p.SetEuler("ArmR", {-90 * std::sin(t * 3.14159265f), 0, 0});
        p.SetEuler("Head", {0, 10 * std::sin(t * 6.2831853f), 0});
    });
    swing->AddEvent(0.5f, "AttackTrigger");
    c->AddLayer("Base");
    c->AddState(0, "Idle", idle);
    c->AddState(0, "Walk", walk);
    // States are indexed in the order they were added, here 0 for Idle and 1 for Walk, so
    // reordering the AddState calls would attach these transitions to the wrong states.
    c->layer(0).states[0].AddTransition("Walk").When(AnimatorConditionMode::Greater, "MoveSpeed", 0.1f).Duration(0.2f);
    c->layer(0).states[1].AddTransition("Idle").When(AnimatorConditionMode::Less, "MoveSpeed", 0.1f).Duration(0.2f);
    c->AddLayer("Attack", 1);
    c->AddState(1, "Empty");
    c->AddState(1, "Attack", swing).SpeedParameter("AttackSpeed");
    c->layer(1).states[0].AddTransition("Attack").When(AnimatorConditionMode::If, "Attacking");
    c->layer(1).states[1].AddTransition("Empty").When(AnimatorConditionMode::IfNot, "Attacking").Duration(0.2f);
    c->AddLayer("Overlay", 0);
    c->AddState(2, "Empty");
    return c;
}

void BM_Animators300(benchmark::State& state) {
    World world;
    auto controller = BenchController();
    int events = 0;
    for (int i = 0; i < 300; ++i) {
        auto* unit = GameObject::Create("Unit");
        auto* body = GameObject::Create("Body", unit->transform());
        for (const char* bone : {"Head", "ArmR", "LegL", "LegR"}) GameObject::Create(bone, body->transform());
        auto* a = unit->AddComponent<Animator>(controller);
        a->AddEventHandler("AttackTrigger", [&events] { ++events; });
        // Odd units attack and even ones walk, 150 of each.
        if (i % 2) a->SetBool("Attacking", true);
        else a->SetFloat("MoveSpeed", 1);
        // Speeds run from 1.0 to 1.8, for example 1.4 for unit 7, so the attackers do not all
        // swing in step.
        a->SetFloat("AttackSpeed", 1.0f + float(i % 5) * 0.2f);
    }
    auto& system = world.Service<AnimatorSystem>();
    for (int i = 0; i < 30; ++i) system.Tick(1.0f / 60.0f);  // past the first transitions
    // Ticks the system directly instead of stepping the world, which keeps other per-frame work
    // out of the timing.
    for (auto _ : state) system.Tick(1.0f / 60.0f);
    state.counters["animators"] = system.count();
    benchmark::DoNotOptimize(events);
}
BENCHMARK(BM_Animators300)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
