// UI costs per frame on the showcase screen: layout of every canvas (a still frame, where the
// layout only checks that nothing it reads changed, and one where all of it runs), a pointer
// raycast, and turning the canvases into triangle batches.
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectBuilder.h"
#include "engine/core/Resources.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiDraw.h"
#include "engine/ui/UiModule.h"
#include "engine/ui/UiSystem.h"

namespace {

struct Showcase {
    engine::Engine engine;
    Showcase() {
        engine::Log::SetConsoleEnabled(false);
        engine::Screen::SetSize(1280, 720);
        engine::RegisterUiComponents();
        engine::Resources::SetRoot(KS_SOURCE_DIR "/assets");
        auto json = engine::Resources::LoadJson("scenes/test/ui_showcase");
        if (json) engine::ObjectBuilder::BuildScene(*json, "ui_showcase");
        engine.RunFrames(2);
    }
};

void BM_UiLayoutStill(benchmark::State& state) {
    Showcase s;
    for (auto _ : state) engine::Canvas::ForceUpdateCanvases();
}
BENCHMARK(BM_UiLayoutStill)->Unit(benchmark::kMicrosecond);

void BM_UiLayoutAll(benchmark::State& state) {
    Showcase s;
    std::vector<engine::Canvas*> roots = engine::UiSystem::Get().SortedRootCanvases();
    for (auto _ : state) {
        for (engine::Canvas* c : roots) c->layout().MarkDirty();
        engine::Canvas::ForceUpdateCanvases();
    }
}
BENCHMARK(BM_UiLayoutAll)->Unit(benchmark::kMicrosecond);

void BM_UiRaycast(benchmark::State& state) {
    Showcase s;
    engine::EventSystem* es = engine::EventSystem::current();
    for (auto _ : state) benchmark::DoNotOptimize(es->RaycastTop({640, 300}));
}
BENCHMARK(BM_UiRaycast)->Unit(benchmark::kMicrosecond);

void BM_UiBatches(benchmark::State& state) {
    Showcase s;
    std::vector<engine::UiBatch> batches;
    for (auto _ : state) {
        batches.clear();
        engine::BuildUiBatches(engine::UiSystem::Get().SortedRootCanvases(), batches);
        benchmark::DoNotOptimize(batches.data());
    }
    state.counters["batches"] = static_cast<double>(batches.size());
}
BENCHMARK(BM_UiBatches)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
