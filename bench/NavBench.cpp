// Crowd step cost of lane traffic: n agents over three separate lanes; in each
// lane half start at the bottom walking up and half at the top walking down,
// so the two fronts meet head-on (the costly case for avoidance). One
// iteration is a fresh 10 s episode of 600 frames at 60 fps; "step_us" is the
// mean cost of one NavigationWorld::Step over it. Arguments: agent count,
// avoidance quality (0 None .. 3 High).
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSource.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/nav/NavigationWorld.h"

namespace {

constexpr float kLaneWidth = 7.0f;
constexpr float kLaneSpacing = 10.0f;
constexpr int kColumns = 5;
constexpr float kSpacing = 1.1f;
constexpr int kEpisodeFrames = 600;

struct LaneField {
    engine::World world;
    std::vector<engine::NavMeshAgent*> agents;
    std::vector<glm::vec3> goals;

    LaneField(int count, engine::NavAvoidance quality, float laneLength) {
        engine::SetConsoleLogLevel(engine::LogLevel::Off);
        world.BeginBuild();
        for (int lane = 0; lane < 3; ++lane) {
            auto* src = engine::GameObject::Create("Lane")->AddComponent<engine::NavMeshSource>();
            src->transform()->SetPosition({(lane - 1) * kLaneSpacing, 0.0f, 0.0f});
            src->size = {kLaneWidth, 0.0f, laneLength};
        }
        auto* surface = engine::GameObject::Create("Surface")->AddComponent<engine::NavMeshSurface>();
        surface->settings.cellSize = 0.2f;
        surface->maxAgents = count + 8;
        world.EndBuild();

        const float half = laneLength * 0.5f - 2.0f;
        for (int i = 0; i < count; ++i) {
            const int lane = i % 3;
            const int slot = i / 3;
            const float x = (lane - 1) * kLaneSpacing + (float(slot % kColumns) - 2.0f) * kSpacing;
            // Each lane: its first half starts at the bottom walking up, the second
            // half at the top walking down; the two fronts meet in the middle.
            const int perLane = (count + 2 - lane) / 3;
            const bool up = slot < perLane / 2;
            const int row = (up ? slot : slot - perLane / 2) / kColumns;
            const float z = up ? -half + kSpacing * float(row) : half - kSpacing * float(row);
            auto* go = engine::GameObject::Create("Unit");
            go->transform()->SetPosition({x, 0.0f, z});
            auto* a = go->AddComponent<engine::NavMeshAgent>();
            a->SetSpeed(3.0f);
            a->SetAcceleration(6.0f);
            a->SetObstacleAvoidanceType(quality);
            goals.push_back({(lane - 1) * kLaneSpacing + (up ? 1.0f : -1.0f), 0.0f, up ? half : -half});
            a->SetDestination(goals.back());
            agents.push_back(a);
        }
    }
};

void RunEpisodes(benchmark::State& state, float laneLength) {
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto field = std::make_unique<LaneField>(count, static_cast<engine::NavAvoidance>(state.range(1)), laneLength);
        auto& nav = field->world.Service<engine::NavigationWorld>();
        state.ResumeTiming();
        for (int i = 0; i < kEpisodeFrames; ++i) nav.Step(1.0f / 60.0f);
        state.PauseTiming();
        field.reset();
        state.ResumeTiming();
    }
    const double steps = static_cast<double>(state.iterations()) * kEpisodeFrames;
    state.counters["step_us"] =
        benchmark::Counter(steps * 1e-6, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["agent_step_ns"] =
        benchmark::Counter(steps * count * 1e-9, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Fixed 90 m lanes: more agents means denser lanes (at 1000 the fronts are
// packed and meet at once).
void BM_NavCrowdStep(benchmark::State& state) { RunEpisodes(state, 90.0f); }

// Lanes long enough for the same density at every count (each half of a lane
// holds its walkers plus 20 m of open ground): the cost per agent should stay flat.
void BM_NavCrowdStepSameDensity(benchmark::State& state) {
    const float rows = std::ceil(float(state.range(0)) / 6.0f / float(kColumns));
    RunEpisodes(state, 2.0f * (rows * kSpacing + 20.0f) + 4.0f);
}
BENCHMARK(BM_NavCrowdStepSameDensity)->ArgsProduct({{30, 300, 1000}, {1}})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NavCrowdStep)
    ->ArgsProduct({{30, 300, 1000}, {1}})
    ->Args({300, 0})
    ->Args({300, 2})
    ->Args({300, 3})
    ->Unit(benchmark::kMillisecond);

}  // namespace
