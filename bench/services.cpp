// Start-up work to a usable menu, every stand-in answering at once (the ads SDK's start and
// loads too), headless. The assets' cache is emptied each time, so templates and scenes are read
// as at a launch. Frames are 1/60 s of game time; the wall time per start is what is measured
// (the goal: within 0.5 s).
//
// BM_SplashToMenuReturning: the build's first scene, the splash, for a returning player (the
//   rectangle screen answered, the opening interstitials used up, consent stored): the services,
//   the consent check, the scene loads through LoadScene, the ads manager's start, up to the
//   menu's first frame with the splash flag down. Scene files are read in the frame that asks,
//   as in a headless run of the game. Counters: frames and game seconds to the menu (the
//   splash's own waits, about a second for this player).
// BM_SplashToMenuFirstLaunch: the same for a fresh install, where the opening interstitial
//   shows (closed by the stand-in after its headless time) and the rectangle screen's countdown
//   runs out: its game time is the splash's own waits, its wall time the work done meanwhile.
// BM_ColdStartToMenu: a run opened at LoadScene (no splash), whose starter starts the services
//   in the splash's order. Counters: frames until the menu, the stand-ins' worker answers and
//   the calls logged per start.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "ads/AdsManager.h"
#include "ads/vocabulary/AdsSettings.h"
#include "data/DataManager.h"
#include "data/PrefKeys.h"
#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include "engine/core/Resources.h"
#include "flow/SceneFlow.h"
#include "sdk/AnalyticsLog.h"
#include "sdk/SdkRuntime.h"
#include "services/DebugMode.h"
#include "services/FirebaseManager.h"
#include "startup/AdsSplash.h"
#include "startup/AdsSplashController.h"
#include "startup/SplashFlow.h"
#include "startup/UMP.h"
#include "tests/ride/SessionHarness.h"

namespace {

std::string TempDataDir() {
    std::error_code ec;
    const std::filesystem::path base = std::filesystem::is_directory("/dev/shm", ec)
                                           ? std::filesystem::path("/dev/shm")
                                           : std::filesystem::temp_directory_path();
    std::string pattern = (base / "ks-bench-services-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return std::filesystem::temp_directory_path().string();
    return pattern;
}

// The process as at a launch.
void ResetProcess() {
    DataManager::ResetStatics();
    Base::FirebaseManager::ResetStatics();
    DebugMode::ResetStatics();
    Base::Ads::AdsSettings::ResetCache();
    AdsSplashController::IsShowing = true;
    AdsSplash::IsShowing = true;
    SplashFlow::ResetRun();
    UMP::ResetStatics();
    Base::Ads::AdsManager::ResetStatics();
    GameManager::ResetStatics();
    engine::Resources::ClearCache();
}

void Write(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

// The ads SDK stand-in answering at once: its start and every load.
void InstantAds(const std::string& data) {
    Write(
        std::filesystem::path(data) / "sdk/ads-sdk.json",
        R"({"initialization": {"answer": "status", "latency": 0, "adapters": {"com.google.android.gms.ads.MobileAds": "Ready"}},
              "default": {"load": {"outcome": "fill", "latency": 0}}})");
}

// From the build's first scene (the splash) to the menu's first frame with the flag down.
void SplashToMenu(benchmark::State& state, bool returning) {
    engine::Log::SetConsoleEnabled(getenv("KS_BENCH_LOG") != nullptr);
    const std::string data = TempDataDir();
    engine::Application::SetPersistentDataPath(data);
    double frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove_all(data);
        std::filesystem::create_directories(data);
        InstantAds(data);
        if (returning) {
            Write(
                std::filesystem::path(data) / "sdk/consent-state.json",
                R"({"status": "NotRequired", "privacyOptions": "NotRequired", "consented": null})");
            engine::Preferences::Open(data);
            engine::Preferences::SetInt(PrefKeys::IsShowBanner, 1);
            engine::Preferences::SetInt(PrefKeys::IsShowInterstitial, 1);
            engine::Preferences::SetInt(PrefKeys::StartFirstGame, 1);
            engine::Preferences::Save();
            engine::Preferences::Close();
        }
        ResetProcess();
        state.ResumeTiming();

        ridetest::RideHarness h(data, KS_SOURCE_DIR "/assets");
        engine::SceneManager::SetBackgroundReads(false);  // as a headless run of the game
        // The harness opens wherever it is told; this start is the build's own, at the splash.
        AdsSplashController::IsShowing = true;
        engine::SceneManager::LoadScene(flow::scenes::kSplash);
        int n = 0;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < deadline &&
               !(h.activeScene() == "MainMenu" && MainMenu::Instance &&
                 !AdsSplashController::IsShowing)) {
            h.Frames(1);
            ++n;
        }
        if (!MainMenu::Instance || AdsSplashController::IsShowing) {
            state.SkipWithError(
                ("the menu was not usable within 20 s (at " + h.activeScene() + ")").c_str());
            break;
        }
        frames += n;
    }
    engine::SceneManager::SetBackgroundReads(true);
    const double starts = static_cast<double>(state.iterations());
    state.counters["frames_to_menu"] = frames / starts;
    state.counters["game_seconds"] = frames / starts / 60.0;
    std::filesystem::remove_all(data);
}

void BM_SplashToMenuReturning(benchmark::State& state) { SplashToMenu(state, true); }
BENCHMARK(BM_SplashToMenuReturning)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

void BM_SplashToMenuFirstLaunch(benchmark::State& state) { SplashToMenu(state, false); }
BENCHMARK(BM_SplashToMenuFirstLaunch)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

void BM_ColdStartToMenu(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    const std::string data = TempDataDir();
    engine::Application::SetPersistentDataPath(data);
    double frames = 0, answers = 0, calls = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove_all(data);
        std::filesystem::create_directories(data);
        ResetProcess();
        state.ResumeTiming();

        ridetest::RideHarness h(data, KS_SOURCE_DIR "/assets");
        engine::SceneManager::LoadScene(flow::scenes::kLoad);
        int n = 0;
        while (n < 600 && !(h.activeScene() == "MainMenu" && MainMenu::Instance)) {
            h.Frames(1);
            ++n;
        }
        if (!MainMenu::Instance) {
            state.SkipWithError("the menu did not open within 600 frames");
            break;
        }
        frames += n;
        answers += static_cast<double>(sdk::SdkRuntime::Current().workerAnswers());
        state.PauseTiming();
        const std::string log = [&] {
            std::ifstream in(sdk::AnalyticsLog::File());
            return std::string(std::istreambuf_iterator<char>(in),
                               std::istreambuf_iterator<char>());
        }();
        calls += static_cast<double>(std::count(log.begin(), log.end(), '\n'));
        state.ResumeTiming();
    }
    const double starts = static_cast<double>(state.iterations());
    state.counters["frames_to_menu"] = frames / starts;
    state.counters["worker_answers"] = answers / starts;
    state.counters["calls_logged"] = calls / starts;
    std::filesystem::remove_all(data);
}
BENCHMARK(BM_ColdStartToMenu)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

}  // namespace

BENCHMARK_MAIN();
