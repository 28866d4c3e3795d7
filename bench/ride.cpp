// A whole level ridden headless through the game scene (level 10, bike 0, throttle held by
// scripted input): game seconds simulated per wall-clock second (target 1000x real time), and
// the CPU time of one ride frame (target 2 ms) with no rasteriser. The whole ride runs at 60
// frames a second (the game's rate) and at 10 (each frame then carries five physics steps of
// 0.02 s, so the per-frame work of the scene and the UI is shared out).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/Log.h"
#include "engine/input/InputScript.h"
#include "ride/BikeController.h"
#include "tests/ride/SessionHarness.h"

namespace {

constexpr int kLevel = 10;
constexpr double kLongestRide = 120;  // (s of game time) a ride that takes longer is a timeout

std::string TempDataDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "ks-bench-ride-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return std::filesystem::temp_directory_path().string();
    return pattern;
}

GameManager* StartThrottled(ridetest::RideHarness& h) {
    GameManager::ResetStatics();
    GameManager* gm = h.StartRide(kLevel, 0);
    if (gm && gm->playerBike) {
        // The level spawn points are upright (identity) while the bike templates run along
        // their local z: turn the bike to face +x along the course, as it is meant to.
        gm->playerBike->transform()->SetRotation(engine::Quaternion::Euler(0, 90, 0));
    }
    // Throttle held from the start, through the keyboard path a player's input takes.
    auto script = engine::InputScript::FromJson(
        engine::Json::parse(R"({"events": [{"time": 0, "key": "space", "down": true}]})"), "ride bench");
    if (script) h.Drive(std::move(*script));
    return gm;
}

void BM_WholeLevelRide(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    const double frame = 1.0 / static_cast<double>(state.range(0));
    const std::string data = TempDataDir();
    double gameSeconds = 0, wallSeconds = 0;
    int finished = 0, rides = 0;
    for (auto _ : state) {
        ridetest::RideHarness h(data, KS_SOURCE_DIR "/assets");
        GameManager* gm = StartThrottled(h);
        if (!gm) {
            state.SkipWithError("no session");
            return;
        }
        const auto start = std::chrono::steady_clock::now();
        int frames = 0;
        while (!gm->isCompleted && frames * frame < kLongestRide) {
            h.engine().Tick(frame);
            ++frames;
        }
        wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        gameSeconds += frames * frame;
        finished += gm->isFinished || !BikeController::crashed ? (gm->isCompleted ? 1 : 0) : 0;
        ++rides;
    }
    state.counters["game_s_per_ride"] = gameSeconds / rides;
    state.counters["speed_x_real_time"] = wallSeconds > 0 ? gameSeconds / wallSeconds : 0;
    state.counters["finished_share"] = static_cast<double>(finished) / rides;
    std::filesystem::remove_all(data);
}

void BM_RideFrame(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    const std::string data = TempDataDir();
    {
        ridetest::RideHarness h(data, KS_SOURCE_DIR "/assets");
        GameManager* gm = StartThrottled(h);
        h.Frames(30);  // under way
        for (auto _ : state) {
            h.Frames(1);
            if (gm->isCompleted) {  // ride again from the start
                state.PauseTiming();
                gm = StartThrottled(h);
                state.ResumeTiming();
            }
        }
    }
    std::filesystem::remove_all(data);
}

}  // namespace

BENCHMARK(BM_WholeLevelRide)->Unit(benchmark::kMillisecond)->Iterations(5)->Arg(60)->Arg(10);
BENCHMARK(BM_RideFrame)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();
BENCHMARK_MAIN();
