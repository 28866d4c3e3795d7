// Frame time of the render test scene drawn offscreen at 1280x720. LP_NUM_THREADS=2 makes
// Mesa's software rasteriser use two threads, as on the smallest machines we run on.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <ctime>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/render/RenderModule.h"
#include "engine/render/RenderSystem.h"

namespace {

double ProcessCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

void BM_RenderTestScene720p(benchmark::State& state) {
    using namespace engine;
    setenv("LP_NUM_THREADS", "2", 0);
    Log::SetConsoleEnabled(false);
    Resources::SetRoot(KS_SOURCE_DIR "/assets");
    RegisterRenderComponents();
    Engine engine;
    auto* render = engine.AddSystem(CreateRenderSystem(RenderMode::Offscreen, 1280, 720));
    if (!render->ok()) {
        state.SkipWithError(("no OpenGL context: " + render->error()).c_str());
        return;
    }
    SceneManager::SetBuildScenes({"test/render"});
    SceneManager::LoadScene("test/render");
    engine.RunFrames(3);
    double cpuBefore = ProcessCpuMs();
    for (auto _ : state) {
        engine.Tick(1.0 / 60);
        // Waits for the GPU, so the time is the whole frame and not just its submission.
        render->WaitForGpu();
    }
    // All threads of the process (the rasteriser's too): steadier than wall time on a busy machine.
    state.counters["cpu_ms_per_frame"] = (ProcessCpuMs() - cpuBefore) / static_cast<double>(state.iterations());
    state.counters["drawCalls"] = render->stats().drawCalls;
    state.counters["triangles"] = render->stats().triangles;
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RenderTestScene720p)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(60);

}  // namespace

BENCHMARK_MAIN();
