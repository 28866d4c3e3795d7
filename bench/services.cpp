// A cold start to the menu: a fresh install's data folder, the build's first scene, the
// services made from their templates and started in the splash's order (save file, attribution,
// analytics and remote defaults, fetch and binding), every stand-in answering at once, up to the
// first frame of the menu. The assets' cache is emptied each time, so templates and scenes are
// read as at a launch. Frames are 1/60 s, so the splash's two pauses of 0.1 s are 12 of them.
//
// BM_ColdStartToMenu: time per start; counters: frames until the menu, the stand-ins' worker
// answers and the calls logged per start.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "ads/vocabulary/AdsSettings.h"
#include "data/DataManager.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "sdk/AnalyticsLog.h"
#include "sdk/SdkRuntime.h"
#include "services/DebugMode.h"
#include "services/FirebaseManager.h"
#include "startup/AdsSplashController.h"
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
    AdsSplashController::IsShowing = false;
    GameManager::ResetStatics();
    engine::Resources::ClearCache();
}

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
        engine::SceneManager::LoadScene(0);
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
