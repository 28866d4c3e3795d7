// Resampling a UI texture in place, CPU and offscreen GPU: a 1200x628 picture brought to
// 200x104 and a 512x512 icon to 50x50, the sizes a downloaded card's pictures arrive in and
// are kept at. Resampling runs when such a picture arrives (seconds apart at most), never in
// the frame loop; this tells what one arrival costs the frame it lands in.
// The GPU figure includes the upload, the draw and the read back (which waits for the GPU).
//
// Pinned to two cores (taskset -c 0,1, LP_NUM_THREADS=2), medians of three, on a busy machine:
//   CPU      1200x628 -> 200x104  0.30 ms     512x512 -> 50x50  0.04 ms
//   GPU      1200x628 -> 200x104  0.44-0.63 ms  512x512 -> 50x50  0.15-0.29 ms
// Unpinned with every core busy (load 15 on 15 cores), the software rasteriser's threads wait
// for each other and the GPU figures grow to 3.4 ms and 0.7 ms; the upload of the large
// picture is most of it (a 1x1 target costs about the same).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/BilinearResample.h"
#include "engine/render/RenderSystem.h"

namespace {

using namespace engine;

std::vector<std::uint8_t> Picture(int w, int h) {
    std::vector<std::uint8_t> p(static_cast<std::size_t>(w) * h * 4);
    for (std::size_t i = 0; i < p.size(); ++i) p[i] = static_cast<std::uint8_t>(i * 2654435761u >> 24);
    return p;
}

void Args(benchmark::internal::Benchmark* b) {
    b->Args({1200, 628, 200, 104})->Args({512, 512, 50, 50})->Unit(benchmark::kMillisecond);
}

void BM_ResampleCpu(benchmark::State& state) {
    const int sw = static_cast<int>(state.range(0)), sh = static_cast<int>(state.range(1));
    const int dw = static_cast<int>(state.range(2)), dh = static_cast<int>(state.range(3));
    auto src = Picture(sw, sh);
    std::vector<std::uint8_t> out;
    for (auto _ : state) {
        ResampleBilinear(src, sw, sh, dw, dh, out);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_ResampleCpu)->Apply(Args);

void BM_ResampleGpuOffscreen(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    Engine engine;
    auto* render = engine.AddSystem(CreateRenderSystem(RenderMode::Offscreen, 64, 64));
    if (!render->ok()) {
        state.SkipWithError("no OpenGL context offscreen");
        return;
    }
    const int sw = static_cast<int>(state.range(0)), sh = static_cast<int>(state.range(1));
    const int dw = static_cast<int>(state.range(2)), dh = static_cast<int>(state.range(3));
    auto src = Picture(sw, sh);
    std::vector<std::uint8_t> out;
    std::string error;
    render->ResampleOnGpu(src, sw, sh, dw, dh, out, error);  // the program is made on first use
    for (auto _ : state) {
        if (!render->ResampleOnGpu(src, sw, sh, dw, dh, out, error)) {
            state.SkipWithError(error.c_str());
            break;
        }
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_ResampleGpuOffscreen)->Apply(Args);

}  // namespace

BENCHMARK_MAIN();
