// The unit details screen's 3-D parts in a hidden 540 x 960 window on
// whatever GL the machine has (Mesa's software renderer here): a frame with
// the preview turning a model against the same frame with it off (the
// difference is the render-texture pass), and drawing the eight class portraits.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <memory>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/DirectionalLight.h"
#include "engine/ui/UiFactory.h"
#include "engine/window/WindowBackend.h"
#include "game/content/UnitModels.h"
#include "game/content/UnitPreviewUi.h"
#include "game/core/BlorbCollectionController.h"
#include "game/core/GameDataLoader.h"
#include "game/meta/UnitPortraits.h"
#include "support/BenchGame.h"

namespace {

using namespace engine;
using namespace gumbrawl;

std::unique_ptr<WindowBackend> OpenWindow(benchmark::State& state) {
    SetConsoleLogLevel(engine::LogLevel::Warning);
    return bench_support::OpenBenchWindow(state);
}

// The catalogue, a sun and a screen-filling panel: what a details screen stands on.
Canvas* BuildScreen(World& world) {
    static const GameData data = GameDataLoader::LoadAll(AssetDatabase::Get());
    RegisterCatalogueModelIds(AssetDatabase::Get());
    world.BeginBuild();
    auto* collection = GameObject::Create("Boot")->AddComponent<BlorbCollectionController>();
    collection->_dataBase = data.database;
    collection->_neutralColor = UnitPalette::NeutralSkinId();
    GameObject::Create("Sun")->AddComponent<DirectionalLight>()->transform()->LookAt({0.3f, -1.0f, 0.6f});
    Canvas* canvas = ui::CreateCanvas("Canvas");
    ui::CreatePanel(ui::CreateStretched(canvas->transform(), "Backdrop"), {0.16f, 0.2f, 0.34f, 1}, 0.0f);
    world.EndBuild();
    return canvas;
}

// Arg 0: preview off; 1: a model shown and kept turning by a drag every frame.
void BM_DetailsFrameWithPreview(benchmark::State& state) {
    auto window = OpenWindow(state);
    if (!window) return;
    {
        World world;
        window->Attach(world);
        Canvas* canvas = BuildScreen(world);
        world.BeginBuild();
        UnitModelUIRenderer* preview = BuildUnitPreview(canvas->transform(), {0.5f, 0.55f}, {0, 0}, {800, 800});
        world.EndBuild();
        if (state.range(0) == 1) preview->ShowcaseUnit(BlorbCollectionController::Database().Find(UnitClass::Swords));
        for (int i = 0; i < 5; ++i) world.Step(1.0f / 60.0f);
        PointerEventData drag;
        drag.delta = {6.0f, 0.0f};
        for (auto _ : state) {
            if (state.range(0) == 1) preview->OnDrag(drag);
            window->PollEvents(world);
            world.Step(1.0f / 60.0f);
            glFinish();
        }
        state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    }
}
BENCHMARK(BM_DetailsFrameWithPreview)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// The eight portraits asked for at once (the collection opening), drawn in
// one render step of a fresh world; the first also builds the toon program.
void BM_DrawEightPortraits(benchmark::State& state) {
    auto window = OpenWindow(state);
    if (!window) return;
    double first = 0, rest = 0;
    for (auto _ : state) {
        World world;
        window->Attach(world);
        BuildScreen(world);
        world.Step(1.0f / 60.0f);
        auto& portraits = world.Service<UnitPortraits>();
        portraits.Portrait(UnitClass::Swords);
        world.Step(1.0f / 60.0f);
        glFinish();
        first += portraits.drawMilliseconds();
        for (int c = 1; c < kUnitClassCount; ++c) portraits.Portrait(static_cast<UnitClass>(c));
        world.Step(1.0f / 60.0f);
        glFinish();
        rest += portraits.drawMilliseconds();
        state.SetIterationTime(portraits.drawMilliseconds() / 1000.0);
    }
    state.counters["first_ms"] = first / double(state.iterations());
    state.counters["next7_ms"] = (rest - first) / double(state.iterations());
}
BENCHMARK(BM_DrawEightPortraits)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);

}  // namespace
