// Tween engine costs: updating many running float tweens, and making and
// killing one after warm-up (heap allocations counted through the shared
// allocation counter, reported as a counter).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "support/AllocationCounter.h"

namespace {

using namespace engine;

struct Holder : Behaviour {
    float value = 0;
};

// 10,000 looping float tweens of `duration` seconds stepped 16 ms at a time.
void Update10kFloatTweens(benchmark::State& state, float duration, Ease ease) {
    World world;
    Holder* h = GameObject::Create("h")->AddComponent<Holder>();
    std::vector<float> values(10000);
    TweenManager& m = TweenManager::Get();
    for (float& v : values)
        TweenFloat(
            h, [&v] { return v; }, [&v](float x) { v = x; }, 1.0f, duration)
            .SetEase(ease)
            .SetLoops(-1);
    m.Update(0.016f, 0.016f);
    for (auto _ : state) {
        m.Update(0.016f, 0.016f);
        benchmark::DoNotOptimize(values.data());
    }
    state.counters["tweens"] = static_cast<double>(m.activeCount());
}

// Tweens that never reach their end: the update's steady cost.
void BM_Update10kFloatTweens(benchmark::State& state) { Update10kFloatTweens(state, 1e9f, Ease::OutQuad); }
BENCHMARK(BM_Update10kFloatTweens)->Unit(benchmark::kMicrosecond);

// The packaged tween library's shape: 1-s out-quad tweens stepped 16 ms that
// start over at their end, so a loop's wrap is part of the cost.
void BM_Update10kLoopingFloatTweens(benchmark::State& state) { Update10kFloatTweens(state, 1.0f, Ease::OutQuad); }
BENCHMARK(BM_Update10kLoopingFloatTweens)->Unit(benchmark::kMicrosecond);

void BM_CreateKillAfterWarmup(benchmark::State& state) {
    World world;
    Holder* h = GameObject::Create("h")->AddComponent<Holder>();
    float v = 0;
    auto make = [&] {
        return TweenFloat(
            h, [&v] { return v; }, [&v](float x) { v = x; }, 1.0f, 1.0f);
    };
    for (int i = 0; i < 64; ++i) make().Kill();  // warm-up: the pool and its lists have grown
    TweenManager::Get().Update(0.016f, 0.016f);
    // The baseline follows the warm-up and its update, so their allocations are left out. The
    // count is process-wide and takes in whatever is allocated from here on.
    const long long before = static_cast<long long>(bench_support::AllocationCount());
    long long iterations = 0;
    for (auto _ : state) {
        Tween t = make();
        t.OnComplete([&v] { v = 2; });
        // No update runs inside this loop, so the time is that of creating the tween, attaching a
        // callback and killing it.
        t.Kill();
        ++iterations;
    }
    // Averages over the iterations, so 500 allocations in 1000 rounds give 0.5; the check avoids
    // dividing by zero.
    state.counters["allocs_per_iter"] =
        iterations ? static_cast<double>(static_cast<long long>(bench_support::AllocationCount()) - before) /
                         static_cast<double>(iterations)
                   : 0.0;
}
BENCHMARK(BM_CreateKillAfterWarmup);

void BM_SequenceCreateKillAfterWarmup(benchmark::State& state) {
    World world;
    Holder* h = GameObject::Create("h")->AddComponent<Holder>();
    float v = 0;
    // Each call builds a tween, an interval and a callback into one sequence, so a round costs
    // more than the single tween above.
    auto make = [&] {
        Sequence s = NewSequence();
        s.Append(TweenFloat(
                     h, [&v] { return v; }, [&v](float x) { v = x; }, 1.0f, 1.0f))
            .AppendInterval(0.5f)
            .AppendCallback([&v] { v = 0; });
        return s;
    };
    for (int i = 0; i < 64; ++i) make().Kill();
    TweenManager::Get().Update(0.016f, 0.016f);
    const long long before = static_cast<long long>(bench_support::AllocationCount());
    long long iterations = 0;
    for (auto _ : state) {
        make().Kill();
        ++iterations;
    }
    state.counters["allocs_per_iter"] =
        iterations ? static_cast<double>(static_cast<long long>(bench_support::AllocationCount()) - before) /
                         static_cast<double>(iterations)
                   : 0.0;
}
BENCHMARK(BM_SequenceCreateKillAfterWarmup);

}  // namespace
