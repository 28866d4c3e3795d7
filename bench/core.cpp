// Frame overhead of the engine core: 1000 objects, each with a component that has an Update.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "bench/support/AllocationCount.h"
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
    engine.RunFrames(3, 0.02);
    long before = benchsupport::Allocations();
    for (auto _ : state) engine.Tick(0.02);  // one fixed step and one update a frame
    state.SetItemsProcessed(state.iterations() * 1000);
    // Steady state: a frame allocates nothing.
    state.counters["allocations_per_frame"] =
        static_cast<double>(benchsupport::Allocations() - before) / static_cast<double>(state.iterations());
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
