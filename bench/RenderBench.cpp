// Render costs: 300 unit-sized toon meshes drawn at 540 x 960 on whatever GL
// the machine has (Mesa's software renderer here), and what the null renderer
// adds to a headless frame.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderService.h"
#include "engine/window/GlDevice.h"

namespace {

using namespace engine;

// 300 units of four parts each (body, head, two eyes) on a 15 x 20 field.
void BuildField(World& world) {
    (void)world;
    auto* camGo = GameObject::Create("Camera");
    camGo->transform()->SetPosition({7, 12, -8});
    camGo->transform()->LookAt({7, 0, 8});
    camGo->AddComponent<Camera>();
    auto* sun = GameObject::Create("Sun");
    sun->transform()->LookAt({0.3f, -1.0f, 0.5f});
    sun->AddComponent<DirectionalLight>();
    auto body = std::make_shared<Material>(Shader::Toon(), "body");
    auto eyes = std::make_shared<Material>(Shader::Toon(), "eyes");
    eyes->SetColor({0.1f, 0.1f, 0.1f, 1});
    const MeshPtr capsule = Primitives::Capsule(0.3f, 0.9f);
    const MeshPtr sphere = Primitives::Sphere(0.25f);
    const MeshPtr eye = Primitives::Sphere(0.05f, 8, 6);
    for (int i = 0; i < 300; ++i) {
        auto* unit = GameObject::Create("unit");
        unit->transform()->SetPosition({float(i % 15), 0.45f, float(i / 15)});
        auto add = [&](const MeshPtr& mesh, const MaterialPtr& mat, glm::vec3 p) {
            auto* part = GameObject::Create("part", unit->transform());
            part->transform()->SetLocalPosition(p);
            auto* r = part->AddComponent<MeshRenderer>();
            r->mesh = mesh;
            r->sharedMaterials = {mat};
            return r;
        };
        MeshRenderer* b = add(capsule, body, {0, 0, 0});
        MaterialPropertyBlock tint;
        tint.SetColor("_Color", {0.3f + 0.1f * float(i % 5), 0.5f, 0.9f, 1});
        b->SetPropertyBlock(tint);
        add(sphere, body, {0, 0.55f, 0});
        add(eye, eyes, {-0.08f, 0.6f, 0.2f});
        add(eye, eyes, {0.08f, 0.6f, 0.2f});
        unit->AddComponent<BlobShadow>()->radius = 0.35f;
    }
}

void BM_Render300UnitsGl(benchmark::State& state) {
    SetConsoleLogLevel(engine::LogLevel::Warning);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        state.SkipWithError("no video");
        return;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_Window* window = SDL_CreateWindow("bench", 0, 0, 540, 960, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    if (!context) {
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        state.SkipWithError("no GL context");
        return;
    }
    SDL_GL_MakeCurrent(window, context);
    engine::InstallGlDevice();
    {
        World world;
        world.SetScreenSize(540, 960);
        BuildField(world);
        world.Step(1.0f / 60.0f);
        for (auto _ : state) {
            world.Step(1.0f / 60.0f);
            glFinish();
        }
        state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
        state.counters["batches"] = world.Service<RenderService>().lastStats().batches;
    }
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
BENCHMARK(BM_Render300UnitsGl)->Unit(benchmark::kMillisecond)->UseRealTime();

// A headless frame of the same field with the render step (null renderer) on
// or off: the difference is what the null renderer costs.
void BM_HeadlessStep(benchmark::State& state) {
    SetConsoleLogLevel(engine::LogLevel::Warning);
    World world;
    BuildField(world);
    auto& service = world.Service<RenderService>();
    service.SetMode(RenderService::Mode::Null);
    // 0: no render step at all; 1: the null renderer as headless worlds run it;
    // 2: the null renderer building its draw lists every frame.
    if (state.range(0) == 0)
        for (Camera* c : world.FindObjectsOfType<Camera>()) c->SetEnabled(false);
    service.recordHeadlessStats = state.range(0) == 2;
    world.Step(1.0f / 60.0f);
    for (auto _ : state) world.Step(1.0f / 60.0f);
}
BENCHMARK(BM_HeadlessStep)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

}  // namespace
