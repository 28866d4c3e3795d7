// Frame cost of running tweens and the mixer, and allocations per frame in steady state
// (both should allocate nothing once their tweens and voices are running).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "bench/support/AllocationCount.h"
#include "engine/anim/Tween.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/ProceduralClips.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

// Each value gets its own endless tween whose lambdas hold a reference into `values`, so the
// vector is sized up front and must not grow while they run.
static void BM_TweenFrame(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    engine::Engine e;
    std::vector<float> values(static_cast<std::size_t>(state.range(0)));
    for (auto& v : values)
        engine::Tween::To([&v] { return v; }, [&v](float x) { v = x; }, 1.0f, 2.0f)
            .SetLoops(-1, engine::LoopType::Yoyo);
    // This frame runs before the count is taken, so what the first tick allocates stays out of the
    // result.
    e.Tick(1.0 / 60);
    long before = benchsupport::Allocations();
    long frames = 0;
    for (auto _ : state) {
        e.Tick(1.0 / 60);
        ++frames;
    }
    // An average over the frames: 5 allocations in 1000 frames give 0.005, so even a rare one
    // shows.
    state.counters["allocs/frame"] = static_cast<double>(benchsupport::Allocations() - before) / static_cast<double>(frames);
}
BENCHMARK(BM_TweenFrame)->Arg(100)->Arg(1000);

static void BM_MixBuffer(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    engine::Engine e;
    auto* audio = e.AddSystem(std::make_unique<engine::AudioSystem>(engine::AudioOutput::Manual));
    auto clip = engine::ProceduralClips::Make("music_ride_1");
    engine::VoiceParams p;
    // Looping keeps the voices from ending during the run, so the load does not fall off with
    // time.
    p.loop = true;
    for (int i = 0; i < state.range(0); ++i) audio->mixer().Play(clip, p);
    std::vector<float> out(2048);
    long before = benchsupport::Allocations();
    long buffers = 0;
    for (auto _ : state) {
        audio->Mix(out.data(), 1024);
        // Nothing else reads the mixed samples, so this keeps the compiler from treating them as
        // unused.
        benchmark::DoNotOptimize(out.data());
        ++buffers;
    }
    state.counters["allocs/buffer"] = static_cast<double>(benchsupport::Allocations() - before) / static_cast<double>(buffers);
}
BENCHMARK(BM_MixBuffer)->Arg(8)->Arg(32);

BENCHMARK_MAIN();
