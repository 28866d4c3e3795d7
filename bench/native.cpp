// Rendering a native ad into the square card: a 1200x628 image fitted to 200x104 and a 512x512
// icon to 50x50, the texts, the rating bar and the ten registrations with the SDK stand-in
// (whose call log goes to its file). It happens when an ad arrives, seconds apart at most; it
// should cost the frame it lands in under 2 ms. Headless the pictures are resampled on the CPU,
// offscreen on the GPU (upload, draw, read back).
//
// Pinned to two cores (taskset -c 0,1, LP_NUM_THREADS=2), medians of three, with the machine's
// load at 30 on 15 cores: headless 0.49 ms; offscreen 2.6 ms (1.1 ms spread), most of it the
// software rasteriser's upload and read back of the two pictures (bench_resample).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "ads/AdsManager.h"
#include "ads/placements/AdmobNativeUI.h"
#include "ads/placements/NativeBannerSingleton.h"
#include "app/Setup.h"
#include "app/Systems.h"
#include "data/GameConfig.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectBuilder.h"
#include "engine/core/Preferences.h"
#include "engine/core/Resources.h"
#include "engine/render/Screen.h"
#include "engine/ui/UiTexture.h"
#include "sdk/ads/AdLoader.h"
#include "sdk/ads/NativeAd.h"

namespace {

void BM_RenderNativeAd(benchmark::State& state) {
    const auto mode = state.range(0) ? engine::RenderMode::Offscreen : engine::RenderMode::Headless;
    engine::Log::SetConsoleEnabled(false);
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("ks-bench-native-" + std::to_string(state.range(0)));
    std::filesystem::create_directories(dir);
    engine::Application::SetPersistentDataPath(dir.string());
    engine::Application::SetHeadless(mode == engine::RenderMode::Headless);
    engine::Screen::SetSize(1280, 720);
    app::ConfigureProject(KS_SOURCE_DIR "/assets");
    app::RegisterComponents();
    engine::Preferences::Open(dir.string());
    {
        engine::Engine engine;
        if (!app::AddEngineSystems(engine, mode, 1280, 720)) {
            state.SkipWithError("no OpenGL context offscreen");
        } else {
            engine::GameObject::Create("AdsManager")->AddComponent<Base::Ads::AdsManager>();
            Base::Ads::AdsManager::GameConfig()->adUseNative = true;
            engine::Instantiate(engine::Resources::Load("NativeBannerSingleton"));
            engine.RunFrames(1, 1.0 / 60.0);
            Base::Ads::AdmobNativeUI* view = Base::Ads::NativeBannerSingleton::instance->nativeAdsSquare.get();
            auto loader = sdk::AdLoader::Builder(view->adUnitId()).ForNativeAd().Build();
            for (auto _ : state) {
                state.PauseTiming();
                view->DestroyAd();
                auto ad = std::make_shared<sdk::NativeAd>(view->adUnitId(), sdk::AdUnitScript{}, loader);
                *ad->GetIconTexture() = engine::UiTexture("icon", 512, 512);
                *ad->GetImageTextures().front() = engine::UiTexture("image", 1200, 628);
                view->nativeAd = ad;
                state.ResumeTiming();
                view->ShowAd();
                benchmark::DoNotOptimize(view->shown());
            }
            view->DestroyAd();
        }
    }
    engine::Preferences::Close();
    std::filesystem::remove_all(dir);
}
// 0: headless (CPU resampling), 1: offscreen (GPU resampling).
BENCHMARK(BM_RenderNativeAd)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
