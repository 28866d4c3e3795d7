// Frame overhead of the engine core: 1000 objects, each with a component that has an Update.
#include <benchmark/benchmark.h>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace {

struct Spin : engine::Behaviour {
    float angle = 0;
    void Update() override { angle += 1.0f; }
    void FixedUpdate() override { angle -= 0.5f; }
};

void BM_FrameWith1000UpdatingObjects(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    engine::Engine engine;
    for (int i = 0; i < 1000; ++i) engine::GameObject::Create("o")->AddComponent<Spin>();
    engine.Tick(0.02);
    for (auto _ : state) engine.Tick(0.02);  // one fixed step and one update a frame
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_FrameWith1000UpdatingObjects);

void BM_EmptyFrame(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    engine::Engine engine;
    for (auto _ : state) engine.Tick(0.02);
}
BENCHMARK(BM_EmptyFrame);

}  // namespace

BENCHMARK_MAIN();
