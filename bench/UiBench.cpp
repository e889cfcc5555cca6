// Layout and pointer hit tests of a menu-sized canvas: 500 widgets in nested
// panels (rows of buttons with labels), the shape of the collection screen.
#include <benchmark/benchmark.h>

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui_render/UiRenderer.h"

using namespace engine;

namespace {

// 25 panels x 10 buttons, each button with a label: 500 graphics.
RectTransform* BuildCanvas() {
    auto* root = GameObject::Create<RectTransform>("Canvas");
    root->AddComponent<Canvas>();
    auto* rootRt = root->transformAs<RectTransform>();
    for (int p = 0; p < 25; ++p) {
        auto* panel = GameObject::Create<RectTransform>("Panel", rootRt)->transformAs<RectTransform>();
        // Panel p takes one horizontal band, counted down from anchor y 1: p = 0 spans 0.96 to 1.0
        // and p = 24 spans 0 to 0.04, so the 25 bands fill the height without overlapping.
        panel->anchorMin = {0.05f, 1.0f - 0.04f * float(p + 1)};
        panel->anchorMax = {0.95f, 1.0f - 0.04f * float(p)};
        panel->sizeDelta = {0, -4};
        for (int b = 0; b < 10; ++b) {
            auto* go = GameObject::Create<RectTransform>("Button", panel);
            auto* rt = go->transformAs<RectTransform>();
            // Ten equal columns across the panel: b = 3 spans 0.3 to 0.4 of its width.
            rt->anchorMin = {0.1f * float(b), 0};
            rt->anchorMax = {0.1f * float(b + 1), 1};
            rt->sizeDelta = {-6, -6};
            // Each button adds two graphics, this Image and the label's Text, and the panels add
            // none, which gives 25 x 10 x 2 = 500.
            go->AddComponent<Image>()->cornerRadius = 12;
            go->AddComponent<Button>();
            auto* label = GameObject::Create<RectTransform>("Label", rt);
            label->transformAs<RectTransform>()->Stretch();
            auto* t = label->AddComponent<Text>();
            t->text = "Card";
            t->fontSize = 24;
        }
    }
    return rootRt;
}

void BM_UiLayout500(benchmark::State& state) {
    World world;
    world.SetScreenSize(540, 960);
    BuildCanvas();
    auto& reg = world.Service<UiRegistry>();
    for (auto _ : state) {
        float sum = 0;
        // The sum gives every visit's rectangle a use, so the compiler cannot discard the work as
        // dead.
        reg.Walk([&](const UiVisit& v) { sum += v.screenRect.min.x; });
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_UiLayout500);

void BM_UiHitTest500(benchmark::State& state) {
    World world;
    world.SetScreenSize(540, 960);
    BuildCanvas();
    auto& es = world.Service<EventSystem>();
    int i = 0;
    for (auto _ : state) {
        // 37 shares no factor with 540, nor 91 with 960, so the points reach every column and row,
        // and the sequence repeats only after 8640 steps. For i = 15 the point is (15, 405).
        const glm::vec2 p{float((i * 37) % 540), float((i * 91) % 960)};
        ++i;
        benchmark::DoNotOptimize(es.Raycast(p).gameObject.Get());
    }
}
BENCHMARK(BM_UiHitTest500);

void BM_UiDrawList500(benchmark::State& state) {
    World world;
    world.SetScreenSize(540, 960);
    BuildCanvas();
    auto& renderer = world.Service<UiRenderer>();
    UiDrawList list;
    for (auto _ : state) {
        renderer.BuildDrawList(list);
        benchmark::DoNotOptimize(list.vertices().data());
    }
    // Read after the loop, so both counters describe the list as the last build left it, at four
    // vertices to a quad.
    state.counters["quads"] = double(list.vertices().size() / 4);
    state.counters["batches"] = double(list.commands().size());
}
BENCHMARK(BM_UiDrawList500);

}  // namespace
