// Crowd step cost of lane traffic: n agents over three separate lanes, half
// walking up and half walking down each lane (head-on traffic, the costly
// case for avoidance). One iteration = one frame of NavigationWorld::Step at
// 60 fps. Arguments: agent count, avoidance quality (0 None .. 3 High).
#include <benchmark/benchmark.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSource.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/nav/NavigationWorld.h"

namespace {

constexpr float kLaneLength = 130.0f;
constexpr float kLaneWidth = 6.0f;
constexpr float kLaneSpacing = 10.0f;
constexpr int kColumns = 4;

struct LaneField {
    engine::World world;
    std::vector<engine::NavMeshAgent*> agents;
    std::vector<glm::vec3> goals;

    LaneField(int count, engine::NavAvoidance quality) {
        engine::SetConsoleLogLevel(spdlog::level::off);
        world.BeginBuild();
        for (int lane = 0; lane < 3; ++lane) {
            auto* src = engine::GameObject::Create("Lane")->AddComponent<engine::NavMeshSource>();
            src->transform()->SetPosition({(lane - 1) * kLaneSpacing, 0.0f, 0.0f});
            src->size = {kLaneWidth, 0.0f, kLaneLength};
        }
        auto* surface = engine::GameObject::Create("Surface")->AddComponent<engine::NavMeshSurface>();
        surface->settings.cellSize = 0.2f;
        surface->maxAgents = count + 8;
        world.EndBuild();

        const float half = kLaneLength * 0.5f - 2.0f;
        for (int i = 0; i < count; ++i) {
            const int lane = i % 3;
            const int slot = i / 3;
            const float x = (lane - 1) * kLaneSpacing + (float(slot % kColumns) - 1.5f) * 1.2f;
            // Each lane: its first half starts at the bottom walking up, the second
            // half at the top walking down; the two fronts meet in the middle.
            const int perLane = (count + 2 - lane) / 3;
            const bool up = slot < perLane / 2;
            const int row = (up ? slot : slot - perLane / 2) / kColumns;
            const float z = up ? -half + 1.2f * float(row) : half - 1.2f * float(row);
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
        for (int i = 0; i < 30; ++i) world.Step(1.0f / 60.0f);  // under way
    }

    // Walkers at their end turn round, so the traffic never settles.
    void TurnArrived() {
        for (size_t i = 0; i < agents.size(); ++i)
            if (agents[i]->remainingDistance() < 1.0f) {
                goals[i].z = -goals[i].z;
                agents[i]->SetDestination(goals[i]);
            }
    }
};

void BM_NavCrowdStep(benchmark::State& state) {
    LaneField field(static_cast<int>(state.range(0)), static_cast<engine::NavAvoidance>(state.range(1)));
    auto& nav = field.world.Service<engine::NavigationWorld>();
    int frame = 0;
    for (auto _ : state) {
        nav.Step(1.0f / 60.0f);
        if (++frame % 30 == 0) {
            state.PauseTiming();
            field.TurnArrived();
            state.ResumeTiming();
        }
    }
    state.counters["agents"] = static_cast<double>(state.range(0));
    state.counters["us_per_agent"] = benchmark::Counter(static_cast<double>(state.iterations()) * double(state.range(0)),
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_NavCrowdStep)
    ->ArgsProduct({{30, 300, 1000}, {1}})
    ->Args({300, 0})
    ->Args({300, 2})
    ->Args({300, 3})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
