// Collision queries at game scale: a picking ray from the camera through a
// screen point against 300 colliders, a box overlap, and the per-frame sync
// when a few colliders move.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>

#include "engine/camera/Camera.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"

namespace {

using namespace engine;

// A board-and-lanes diorama: a ground box and 299 mixed colliders spread over
// 12 x 40 units in front of a tilted camera.
struct Scene {
    World world;
    Camera* camera = nullptr;
    std::vector<Collider*> colliders;
    // Holds 64 entries, a power of two, so the query loops can wrap their index with "& 63";
    // another count needs another mask.
    std::vector<Ray> rays;

    Scene() {
        SetConsoleLogLevel(engine::LogLevel::Error);
        // The fixed seed gives each benchmark the same layout. Values are drawn in sequence, so
        // adding, removing or reordering a draw changes everything placed after it and makes
        // timings incomparable with earlier runs.
        std::mt19937 rng(7);
        auto u = [&](float a, float b) { return std::uniform_real_distribution<float>(a, b)(rng); };
        GameObject* cam = GameObject::Create("camera");
        cam->transform()->SetPosition({0, 14, -10});
        cam->transform()->LookAt({0, 0, 8});
        camera = cam->AddComponent<Camera>();
        GameObject* ground = GameObject::Create("ground");
        ground->transform()->SetPosition({0, -0.5f, 15});
        auto* g = ground->AddComponent<BoxCollider>();
        g->SetSize({14, 1, 45});
        colliders.push_back(g);
        for (int i = 0; i < 299; ++i) {
            GameObject* go = GameObject::Create("c");
            go->SetLayer(i % 4);
            go->transform()->SetPosition({u(-6, 6), u(0, 1), u(-2, 38)});
            go->transform()->SetEulerAngles({0, u(0, 360), 0});
            Collider* c = nullptr;
            if (i % 3 == 0) c = go->AddComponent<BoxCollider>();
            else if (i % 3 == 1) c = go->AddComponent<SphereCollider>();
            else c = go->AddComponent<CapsuleCollider>();
            // Every fifth collider is a trigger, 60 of the 299, which rays see only if the query
            // collides with triggers.
            c->SetIsTrigger(i % 5 == 0);
            colliders.push_back(c);
        }
        for (int i = 0; i < 64; ++i) rays.push_back(camera->ScreenPointToRay({u(0, 1080), u(0, 1920)}));
        // One frame runs here so that first-step work stays out of the timed loops.
        world.Step(1.0f / 60.0f);
    }
};

void BM_PickingRay300(benchmark::State& state) {
    Scene scene;
    // Nothing moves during the loop, so the two arguments compare the cost of the setting itself,
    // not of syncing changed transforms.
    scene.world.Service<PhysicsWorld>().autoSyncTransforms = state.range(0) != 0;
    size_t i = 0, hits = 0;
    for (auto _ : state) {
        RaycastHit hit;
        hits +=
            Physics::Raycast(scene.rays[i++ & 63], hit, 200.0f, Physics::AllLayers, QueryTriggerInteraction::Collide);
        benchmark::DoNotOptimize(hit);
    }
    state.counters["hitRate"] = double(hits) / double(state.iterations());
}
BENCHMARK(BM_PickingRay300)->ArgName("autoSync")->Arg(1)->Arg(0);

void BM_RaycastAll300(benchmark::State& state) {
    Scene scene;
    size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(Physics::RaycastAll(scene.rays[i++ & 63], 200.0f));
}
BENCHMARK(BM_RaycastAll300);

void BM_OverlapBox300(benchmark::State& state) {
    Scene scene;
    std::vector<Collider*> out;
    float z = 0;
    for (auto _ : state) {
        Physics::OverlapBoxNonAlloc({0, 0.5f, z}, {0.5f, 0.5f, 0.5f}, out);
        // Slides the box along the lanes so that queries meet different neighbourhoods: after 98
        // steps z is about 36.26, past 36, and the sweep restarts at 0.
        z = z > 36 ? 0 : z + 0.37f;
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_OverlapBox300);

// One frame's collider sync (and trigger pass) with 15 colliders moving.
void BM_FrameSync300Moving15(benchmark::State& state) {
    Scene scene;
    std::vector<glm::vec3> base;
    // Picks indices 1, 20, 39 up to 267. Index 0 is the ground, which must stay put. The stride of
    // 19 yields five boxes, five spheres and five capsules, three of them triggers.
    for (int k = 0; k < 15; ++k)
        base.push_back(scene.colliders[static_cast<size_t>(1 + k * 19)]->transform()->position());
    float t = 0;
    for (auto _ : state) {
        t += 0.05f;
        // Offsets are taken from the stored base, not the last position, so colliders swing within
        // 3 units and never drift, however many iterations run. Adding k to the phase keeps them
        // from moving in unison.
        for (int k = 0; k < 15; ++k)  // units walking back and forth along the lanes
            scene.colliders[static_cast<size_t>(1 + k * 19)]->transform()->SetPosition(
                base[static_cast<size_t>(k)] + glm::vec3(0, 0, 3.0f * std::sin(t + float(k))));
        scene.world.Step(1.0f / 60.0f);
    }
}
BENCHMARK(BM_FrameSync300Moving15);

}  // namespace
