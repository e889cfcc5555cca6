// Frames of a busy round drawn in the window: the same round as
// BM_RoundBusyFrame, with N lasting fighters on its three lanes, in a hidden 540 x 960 window with the frame cap off,
// so a frame is the whole of its simulation, draw and swap (and the driver's finishing of the frame before last).
// Reports frames per second and the lane units. Software GL (llvmpipe) in CI; the figure is the machine's, not the
// game's.
#include <benchmark/benchmark.h>

#include "engine/render/RenderService.h"
#include "support/BenchGame.h"
#include "support/BusyRound.h"

namespace {

void BM_WindowBusyRoundFrame(benchmark::State& state) {
    const auto window = bench_support::OpenBenchWindow(state);
    if (!window) return;
    bench_support::BusyRound busy(static_cast<int>(state.range(0)), window.get());
    for (int i = 0; i < 30; ++i) {  // shaders compiled, buffers grown
        window->PollEvents(busy.game.world);
        busy.Step();
    }
    const int64_t presentedBefore = window->presentedFrames();
    for (auto _ : state) {
        window->PollEvents(busy.game.world);
        busy.Step();
    }
    state.counters["lane_units"] = busy.LaneUnits();
    const engine::RenderStats& drawn = busy.game.world.Service<engine::RenderService>().lastStats();
    state.counters["draw_items"] = drawn.drawItems;
    state.counters["batches"] = drawn.batches;
    state.counters["triangles"] = double(drawn.triangles);
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["presented"] = double(window->presentedFrames() - presentedBefore);
}

BENCHMARK(BM_WindowBusyRoundFrame)->Arg(60)->Arg(150)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

}  // namespace
