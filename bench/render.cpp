// Frame time of the render test scene and of a ride frame drawn offscreen at 1280x720, and the
// CPU side of a frame with ~300 renderers. Run pinned to two cores (taskset -c 2,3), as on the
// smallest machines we run on; the engine gives Mesa's software rasteriser twice as many
// threads as the cores it may use (engine/render/RasteriserThreads.h). Each 720p frame ends
// with glFinish, so its time is the whole frame and not only its submission (no pixels are
// read back).
//
// Measured pinned to two cores (taskset -c 0,1), old and new binaries run alternately because
// the shared machine's speed drifts by a third within minutes:
//   test scene 720p, first: 57.6 ms a frame (17 frames/s), 109 ms CPU of all threads; then
//   26.7 ms (37 frames/s), 49 ms CPU. The sky went from a matrix inverse and two pow per pixel
//   to colours from a coarse grid; the lit shader is compiled per material; diffuse light and
//   fog come from the vertices; the shadow map is 1024 and 16-bit. The soft shadow's four
//   bilinear comparison taps are still the largest part of that scene (branches do not skip
//   work in the software rasteriser; 1 tap, the "hard" setting, costs 0.35 of the first).
//   Ride frame, level 10 under way (BM_RideFrame720p), before and after the second round:
//     quiet minutes: 14.0 ms (70 frames/s) -> 7.7 ms (130 frames/s)
//     busy machine (load 10 to 18 on 15 cores): 24 ms (42 frames/s) -> 18 ms (55 frames/s)
//     one thread for everything (LP_NUM_THREADS=0), CPU a frame: 17.2 ms -> 12.9 ms
//   Where it went: round shapes (the rider's capsules and spheres, wheels) drew 23 000
//   triangles a frame, most smaller than a pixel; levels of detail within half a pixel (half a
//   shadow texel for casters) leave 4 200 and the main thread's share fell from 3.4 to 1.3 ms.
//   The ride's overlay UI camera drew the course a second time from the origin. Depth was
//   cleared three times a frame without stencil, a read-modify-write of every pixel that kept
//   the stencil bits; now once, with stencil, a fill. The sky goes first without depth test,
//   no colour clear under it; the shadow pass culls faces turned from the light; receivers
//   wholly outside the shadow box or before the fog's start run shaders without that part.
//   CPU side, 300 renderers (culling, sorting, matrices, shader variants): see
//   BM_DrawList300Renderers; 0 allocations a frame in steady state, the 720p frame too.
//   A night level (35: the headlamp's spot light on what it reaches, the lamps' pools added),
//   busy machine: drawing 17.3 ms with the spot light, 17.5 ms with it off (alternate runs:
//   its cost is within the noise). After the sky's coarser grid, in one run: level 35 15.6 ms
//   whole frames (64 frames/s), 15.1 ms drawing; level 10 14.8 and 13.8 ms. The night's extra
//   cost is its scenery (more draws: the city's blocks and lamps), and its steady frames
//   allocate nothing either.
//   The high render quality (the menu's HD graphics: 4x multisampling, a 2048 shadow map),
//   test scene at 720p on two cores: 18.5 ms a frame standard, 39 ms high.
//   With the textured look (scenery, clouds, detailed bikes, the HUD's backings), ride frame
//   of level 10, old and new binaries at the same time on two pairs of cores and swapped, six
//   pairs on a busy machine: 57 -> 64 frames/s (median of the pairs' ratios +8 %); one run
//   each in a quieter minute: 44 -> 62 frames/s whole frames, 54 -> 70 drawing only. What
//   bought it: the sky's grid of 16 x 24 cells instead of 32 x 48 (+8 %: the rasteriser's cost
//   is per triangle, and the sky's triangles cover the whole screen). Allocations of the whole
//   ride frame: 154 a frame -> none in steady frames (allocating_frames counts the frames that
//   allocate at all: a shader variant compiled by the driver on its first use, a glyph drawn
//   for the first time); the UI's batches, meshes and text layouts keep their storage.
//   Measured and not worth it (within the machine's noise of +-10 %): a depth buffer without
//   stencil (24 bit or float), the shadow map clamped to its edge instead of its border, the
//   driver's approximate texture level of detail (GALLIVM_PERF=rho_approx). Measured by
//   leaving parts out: the shadow lookups of the receivers +8 %, the shadow casters +3 %,
//   textures of the HUD +4 %, the land +3 %, the bike and rider +7 %.
//   Twice as many rasteriser threads as cores (four on two; before, one a core), old and new
//   binaries in alternate runs, four each on a shared machine, medians: level 10 whole frames
//   60 -> 78 frames/s, drawing only 61 -> 74; level 35 whole frames 59 -> 71 (with its city's
//   blocks and windows drawn instanced, 219 -> 188 draws). The main thread's CPU of a frame is
//   almost all the driver's (vertex shading, binning): BM_RideFrameCpu, the frame's own work
//   outside it, is 0.04 ms on level 10 and 0.06 ms on level 35.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <new>

#include "bench/support/AllocationCount.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderModule.h"
#include "engine/render/RenderQuality.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/core/Application.h"
#include "engine/core/Preferences.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "app/Setup.h"
#include "app/Systems.h"
#include "data/GameConfiguration.h"
#include "menus/home/MainMenu.h"
#include "ride/session/GameManager.h"

namespace {

double CpuMs(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

// Arg: the render quality (0 standard, 1 high: 4x multisampled, a 2048 shadow map).
void BM_RenderTestScene720p(benchmark::State& state) {
    using namespace engine;
    RenderQuality::SetLevel(state.range(0) ? RenderQualityLevel::High
                                           : RenderQualityLevel::Standard);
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
    render->WaitForGpu();
    double cpuBefore = CpuMs(CLOCK_PROCESS_CPUTIME_ID);
    long allocBefore = benchsupport::Allocations();
    for (auto _ : state) {
        engine.Tick(1.0 / 60);
        render->WaitForGpu();
    }
    auto frames = static_cast<double>(state.iterations());
    // All threads of the process (the rasteriser's too): steadier than wall time on a busy machine.
    state.counters["cpu_ms_per_frame"] = (CpuMs(CLOCK_PROCESS_CPUTIME_ID) - cpuBefore) / frames;
    state.counters["allocations_per_frame"] = static_cast<double>(benchsupport::Allocations() - allocBefore) / frames;
    state.counters["drawCalls"] = render->stats().drawCalls;
    state.counters["triangles"] = render->stats().triangles;
    state.counters["fps"] = benchmark::Counter(frames, benchmark::Counter::kIsRate);
    RenderQuality::SetLevel(RenderQualityLevel::Standard);
}
BENCHMARK(BM_RenderTestScene720p)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(60);

// A ride-like layout: a ground, a camera behind the start and 300 boxes, posts and wheels along
// 300 m of track, most of them beyond the shadow box and a third outside the view.
void BuildTrack() {
    using namespace engine;
    auto* cam = GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    cam->transform()->SetPosition({0, 3, -8});
    cam->transform()->SetEulerAngles({12, 0, 0});
    cam->AddComponent<Camera>()->farClipPlane = 500;
    RenderSettings::current().fog = true;
    RenderSettings::current().fogStart = 40;
    RenderSettings::current().fogEnd = 160;
    auto* sun = GameObject::Create("Sun");
    sun->transform()->SetEulerAngles({40, 60, 0});
    sun->AddComponent<Light>()->shadowDistance = 40;
    auto* ground = GameObject::Create("Ground")->AddComponent<MeshRenderer>();
    ground->mesh.shape = MeshShape::Plane;
    ground->mesh.size = {400, 0, 400};
    std::uint32_t seed = 12345;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
    };
    for (int i = 0; i < 299; ++i) {
        auto* go = GameObject::Create("Prop");
        go->transform()->SetPosition({(next() - 0.5f) * 60.0f, 0.5f, -60.0f + next() * 360.0f});
        go->transform()->SetEulerAngles({0, next() * 360.0f, 0});
        auto* r = go->AddComponent<MeshRenderer>();
        r->mesh.shape = i % 3 == 0 ? MeshShape::Box : i % 3 == 1 ? MeshShape::Cylinder : MeshShape::Torus;
        r->mesh.radius = 0.4f;
        r->color = Color{next(), next(), next(), 1};
        r->transparent = i % 25 == 0;
    }
}

// The CPU work of a frame outside the rasteriser, headless: which of 300 renderers the camera
// and the light's box see, their order, matrices and shader variants.
void BM_DrawList300Renderers(benchmark::State& state) {
    using namespace engine;
    Log::SetConsoleEnabled(false);
    Engine engine;
    engine.AddSystem(CreateRenderSystem(RenderMode::Headless, 1280, 720));
    BuildTrack();
    engine.RunFrames(2);
    Camera* cam = Camera::main();
    Matrix4x4 lightBox = Matrix4x4::Ortho(-20, 20, -20, 20, 0.05f, 80) *
                         Light::main()->transform()->localToWorldMatrix().inverse();
    DrawList list;
    list.Build(*cam, MeshRenderer::all(), 2, true, 160);
    list.BuildCasters(lightBox, MeshRenderer::all());
    long allocBefore = benchsupport::Allocations();
    for (auto _ : state) {
        list.Build(*cam, MeshRenderer::all(), 2, true, 160);
        list.BuildCasters(lightBox, MeshRenderer::all());
        benchmark::DoNotOptimize(list.opaque.data());
    }
    auto frames = static_cast<double>(state.iterations());
    state.counters["allocations_per_frame"] = static_cast<double>(benchsupport::Allocations() - allocBefore) / frames;
    state.counters["drawn"] = static_cast<double>(list.opaque.size() + list.transparent.size());
    state.counters["culled"] = list.culled;
    state.counters["casters"] = static_cast<double>(list.casters.size());
}
BENCHMARK(BM_DrawList300Renderers)->Unit(benchmark::kMicrosecond);

// The same track drawn offscreen at 720p: the main thread's CPU time of a frame (our frame
// work, GL calls and the driver's vertex work and binning; the rasteriser's threads are apart).
void BM_RenderTrack720pMainThread(benchmark::State& state) {
    using namespace engine;
    Log::SetConsoleEnabled(false);
    RegisterRenderComponents();
    Engine engine;
    auto* render = engine.AddSystem(CreateRenderSystem(RenderMode::Offscreen, 1280, 720));
    if (!render->ok()) {
        state.SkipWithError(("no OpenGL context: " + render->error()).c_str());
        return;
    }
    BuildTrack();
    engine.RunFrames(3);
    render->WaitForGpu();
    double cpu = 0;
    long allocBefore = benchsupport::Allocations();
    for (auto _ : state) {
        double t0 = CpuMs(CLOCK_THREAD_CPUTIME_ID);
        engine.Tick(1.0 / 60);
        cpu += CpuMs(CLOCK_THREAD_CPUTIME_ID) - t0;
        render->WaitForGpu();
    }
    auto frames = static_cast<double>(state.iterations());
    state.counters["main_thread_cpu_ms"] = cpu / frames;
    state.counters["allocations_per_frame"] = static_cast<double>(benchsupport::Allocations() - allocBefore) / frames;
    state.counters["drawCalls"] = render->stats().drawCalls;
    state.counters["fps"] = benchmark::Counter(frames, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RenderTrack720pMainThread)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(60);

// A ride frame as the player sees it: the game scene of a level with the bike, the rider, the
// course and the HUD, under way with the throttle held, drawn offscreen at 1280x720.
//   BM_RideFrame720p        whole frames (input, physics, animation, UI, drawing), each
//                           ending with glFinish: frames/s as the player would get them
//   BM_RideFrame720pDrawing the drawing of one frozen frame again and again: the renderer's
//                           own share (main thread and rasteriser threads)
// KS_RIDE_FRAME_PNG=file.png writes the frame drawn last, to look at; KS_RIDE_LEVEL=N rides
// level N instead.
class RideScene {
public:
    explicit RideScene(int level, engine::RenderMode mode = engine::RenderMode::Offscreen) {
        engine::Log::SetConsoleEnabled(false);
        char pattern[] = "/tmp/ks-bench-render-XXXXXX";
        data_ = mkdtemp(pattern) ? pattern : "/tmp";
        engine::Application::SetHeadless(true);  // no sound device
        app::ConfigureProject(KS_SOURCE_DIR "/assets");
        app::RegisterComponents();
        engine::Preferences::Open(data_);
        if (!app::AddEngineSystems(engine_, mode, 1280, 720)) return;
        render_ = engine_.GetSystem<engine::RenderSystem>();
        MainMenu::CurrentLevel = level;
        MainMenu::CurrentBike = 0;
        GameManager::ResetStatics();
        engine::SceneManager::LoadScene(GameConfiguration::GAME_SCENE);
        engine_.RunFrames(2, 1.0 / 60);
        auto script = engine::InputScript::FromJson(
            engine::Json::parse(R"({"events": [{"time": 0, "key": "space", "down": true}]})"), "render bench");
        auto* input = engine_.GetSystem<engine::InputSystem>();
        if (input && script) input->SetScript(std::move(*script));
        engine_.RunFrames(300, 1.0 / 60);  // under way, the camera behind the bike
        if (mode != engine::RenderMode::Headless) render_->WaitForGpu();
    }
    ~RideScene() {
        if (const char* png = std::getenv("KS_RIDE_FRAME_PNG"); png && render_) {
            if (auto pic = render_->ReadFrame()) pic->WritePng(png);
        }
        engine::Preferences::Close();
        std::error_code ec;
        if (data_ != "/tmp") std::filesystem::remove_all(data_, ec);
    }
    engine::RenderSystem* render() const {
        return render_ && render_->ok() && GameManager::instance ? render_ : nullptr;
    }
    engine::Engine& engine() { return engine_; }

private:
    std::string data_;
    engine::Engine engine_;
    engine::RenderSystem* render_ = nullptr;
};

void RideCounters(benchmark::State& state, engine::RenderSystem& render, double cpuBefore, long allocBefore) {
    auto frames = static_cast<double>(state.iterations());
    state.counters["cpu_ms_per_frame"] = (CpuMs(CLOCK_PROCESS_CPUTIME_ID) - cpuBefore) / frames;
    state.counters["allocations_per_frame"] = static_cast<double>(benchsupport::Allocations() - allocBefore) / frames;
    state.counters["drawCalls"] = render.stats().drawCalls;
    state.counters["triangles"] = render.stats().triangles;
    state.counters["fps"] = benchmark::Counter(frames, benchmark::Counter::kIsRate);
}

// Frames of a ride at 1280x720, each `frame` then a wait for the GPU.
template <typename Frame> void RideFrames(benchmark::State& state, Frame frame) {
    const char* level = std::getenv("KS_RIDE_LEVEL");  // another level, to look at
    RideScene scene(level ? std::atoi(level) : static_cast<int>(state.range(0)));
    engine::RenderSystem* render = scene.render();
    if (!render) {
        state.SkipWithError("no OpenGL context or no ride");
        return;
    }
    double cpuBefore = CpuMs(CLOCK_PROCESS_CPUTIME_ID);
    long allocBefore = benchsupport::Allocations();
    // Frames that allocate at all: the ride's events (a checkpoint's popup, a new glyph) do,
    // steady frames must not.
    long allocating = 0;
    for (auto _ : state) {
        const long before = benchsupport::Allocations();
        frame(scene, *render);
        render->WaitForGpu();
        allocating += benchsupport::Allocations() != before;
    }
    RideCounters(state, *render, cpuBefore, allocBefore);
    state.counters["allocating_frames"] = static_cast<double>(allocating);
}

void BM_RideFrame720p(benchmark::State& state) {
    RideFrames(state, [](RideScene& scene, engine::RenderSystem&) { scene.engine().Tick(1.0 / 60); });
}
BENCHMARK(BM_RideFrame720p)->Arg(10)->Arg(35)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(120);

void BM_RideFrame720pDrawing(benchmark::State& state) {
    RideFrames(state, [](RideScene&, engine::RenderSystem& render) { render.Render(); });
}
BENCHMARK(BM_RideFrame720pDrawing)->Arg(10)->Arg(35)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(120);

// The frame's CPU work outside the software rasteriser, on the main thread: a headless ride
// (input, physics, animation, the game, the UI's layout and batches) and the renderer's share
// before it calls OpenGL (which renderers the camera and a light box of the shadow's size see,
// their order, matrices and shader variants). The driver's own work on this thread (vertex
// shading, binning) is in BM_RideFrame720p's CPU column; bench_ride's BM_RideFrame is the
// ride's simulation alone.
void BM_RideFrameCpu(benchmark::State& state) {
    using namespace engine;
    RideScene scene(static_cast<int>(state.range(0)), RenderMode::Headless);
    if (!GameManager::instance || !Camera::main() || !Light::main()) {
        state.SkipWithError("no ride");
        return;
    }
    const RenderSettings& rs = RenderSettings::current();
    DrawList list;
    double cpu = 0;
    long allocBefore = benchsupport::Allocations();
    for (auto _ : state) {
        const double t0 = CpuMs(CLOCK_THREAD_CPUTIME_ID);
        scene.engine().Tick(1.0 / 60);
        const float radius = Light::main()->shadowDistance * 0.5f;
        const Matrix4x4 lightBox = Matrix4x4::Ortho(-radius, radius, -radius, radius, 0.05f, radius * 4) *
                                   Light::main()->transform()->localToWorldMatrix().inverse();
        list.Build(*Camera::main(), MeshRenderer::all(), 1, rs.fog, rs.fogEnd, rs.fogStart, &lightBox);
        list.BuildCasters(lightBox, MeshRenderer::all(), RenderQuality::params().shadowMapSize);
        cpu += CpuMs(CLOCK_THREAD_CPUTIME_ID) - t0;
    }
    auto frames = static_cast<double>(state.iterations());
    state.counters["main_thread_cpu_ms"] = cpu / frames;
    state.counters["allocations_per_frame"] = static_cast<double>(benchsupport::Allocations() - allocBefore) / frames;
    state.counters["drawn"] = static_cast<double>(list.opaque.size() + list.transparent.size() + list.batches.size());
}
BENCHMARK(BM_RideFrameCpu)->Arg(10)->Arg(35)->Unit(benchmark::kMillisecond)->Iterations(600);

}  // namespace

BENCHMARK_MAIN();
