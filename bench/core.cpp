// Frame overhead of the engine core: 1000 objects, each with a component that has an Update.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
// Every allocation in the process is counted, so a run shows whether a frame allocates.
static std::atomic<long> allocations{0};
void* operator new(std::size_t n) {
    ++allocations;
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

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
    long before = allocations.load();
    for (auto _ : state) engine.Tick(0.02);  // one fixed step and one update a frame
    state.SetItemsProcessed(state.iterations() * 1000);
    // Steady state: a frame allocates nothing.
    state.counters["allocations_per_frame"] =
        static_cast<double>(allocations.load() - before) / static_cast<double>(state.iterations());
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
