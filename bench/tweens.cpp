// Frame cost of running tweens and the mixer, and allocations per frame in steady state
// (both should allocate nothing once their tweens and voices are running).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "engine/anim/Tween.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/ProceduralClips.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace {
std::atomic<long> allocations{0};
}

// Counting replacements of the global operators; GCC cannot see that they pair up.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n) {
    ++allocations;
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

static void BM_TweenFrame(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    engine::Engine e;
    std::vector<float> values(static_cast<std::size_t>(state.range(0)));
    for (auto& v : values)
        engine::Tween::To([&v] { return v; }, [&v](float x) { v = x; }, 1.0f, 2.0f)
            .SetLoops(-1, engine::LoopType::Yoyo);
    e.Tick(1.0 / 60);
    long before = allocations.load();
    long frames = 0;
    for (auto _ : state) {
        e.Tick(1.0 / 60);
        ++frames;
    }
    state.counters["allocs/frame"] = static_cast<double>(allocations.load() - before) / static_cast<double>(frames);
}
BENCHMARK(BM_TweenFrame)->Arg(100)->Arg(1000);

static void BM_MixBuffer(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    engine::Engine e;
    auto* audio = e.AddSystem(std::make_unique<engine::AudioSystem>(engine::AudioOutput::Manual));
    auto clip = engine::ProceduralClips::Make("music_ride_1");
    engine::VoiceParams p;
    p.loop = true;
    for (int i = 0; i < state.range(0); ++i) audio->mixer().Play(clip, p);
    std::vector<float> out(2048);
    long before = allocations.load();
    long buffers = 0;
    for (auto _ : state) {
        audio->Mix(out.data(), 1024);
        benchmark::DoNotOptimize(out.data());
        ++buffers;
    }
    state.counters["allocs/buffer"] = static_cast<double>(allocations.load() - before) / static_cast<double>(buffers);
}
BENCHMARK(BM_MixBuffer)->Arg(8)->Arg(32);

BENCHMARK_MAIN();
