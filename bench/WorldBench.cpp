// Cost of the frame loop itself: empty steps, many behaviours, many waiting
// routines, and heap allocations in a steady-state frame.
#include <benchmark/benchmark.h>

#include "engine/core/Awaitables.h"
#include "engine/core/World.h"
#include "support/AllocationCounter.h"

using namespace engine;

namespace {

// Update does next to nothing, so the measured time is mostly the world's cost of reaching each
// behaviour.
struct Ticker : Behaviour {
    int ticks = 0;
    void Update() override { ++ticks; }
};

// Adds no behaviour of its own; it is there because StartRoutine is called on a component.
struct Host : Behaviour {};

// Never finishes, and adds one to the counter each time it is resumed after a wait. The pointer
// must stay valid for as long as the world is stepped.
Routine WaitForever(int* resumes) {
    while (true) {
        co_await NextFrame{};
        ++*resumes;
    }
}

void QuietLog() { SetConsoleLogLevel(engine::LogLevel::Warning); }

void BM_EmptyWorldStep(benchmark::State& state) {
    QuietLog();
    World world;
    for (auto _ : state) world.Step(1.0f / 60.0f);
}
BENCHMARK(BM_EmptyWorldStep);

void BM_WorldStepWithBehaviours(benchmark::State& state) {
    QuietLog();
    World world;
    for (int i = 0; i < state.range(0); ++i) GameObject::Create("t")->AddComponent<Ticker>();
    // An untimed step, so work done only on the first frame stays out of the result.
    world.Step(0.016f);
    for (auto _ : state) world.Step(1.0f / 60.0f);
    // Items are behaviours times frames: 100 iterations with 10000 behaviours count as 1000000
    // updates.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_WorldStepWithBehaviours)->Arg(10000);

void BM_WorldStepWithWaitingRoutines(benchmark::State& state) {
    QuietLog();
    World world;
    auto* host = GameObject::Create("host")->AddComponent<Host>();
    int resumes = 0;
    for (int i = 0; i < state.range(0); ++i) host->StartRoutine(WaitForever(&resumes));
    world.Step(0.016f);
    for (auto _ : state) world.Step(1.0f / 60.0f);
    // items = routine resumes, so the per-item time is the cost of one resume
    state.SetItemsProcessed(state.iterations() * state.range(0));
    benchmark::DoNotOptimize(resumes);
}
BENCHMARK(BM_WorldStepWithWaitingRoutines)->Arg(10000);

void BM_SteadyStateFrameAllocations(benchmark::State& state) {
    QuietLog();
    World world;
    auto* host = GameObject::Create("host")->AddComponent<Host>();
    int resumes = 0;
    for (int i = 0; i < 1000; ++i) {
        GameObject::Create("t")->AddComponent<Ticker>();
        host->StartRoutine(WaitForever(&resumes));
    }
    for (int i = 0; i < 10; ++i) world.Step(0.016f);  // warm-up grows the lists once
    // Must open after the warm-up, since it takes its baseline count on construction.
    bench_support::AllocationScope scope;
    int64_t frames = 0;
    for (auto _ : state) {
        world.Step(1.0f / 60.0f);
        ++frames;
    }
    // The right side is evaluated before the counter is inserted, so that insertion isn't counted.
    // At least one frame is assumed, to avoid dividing by zero.
    state.counters["allocs_per_frame"] = double(scope.Count()) / double(std::max<int64_t>(frames, 1));
}
BENCHMARK(BM_SteadyStateFrameAllocations);

}  // namespace
