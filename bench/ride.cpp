// A whole ride of level 10 on bike 0, headless through the game scene at the game's 60 frames a
// second, replaying the level's committed solution (assets/solutions/Level10.json) as keys, as
// `kickstand --level 10 --input` plays it: game seconds simulated per second of the ride's CPU
// time, the median of nine rides (target: 1000x real time or more), the CPU time of one ride frame with no rasteriser (target: 2 ms),
// the allocations of a frame in steady state (target: none) and the peak resident memory of a
// ride (target: 150 MB). The replay must reach the finish on the solution's frame, or the
// benchmark reports an error; the trace in the label (a hash of the bike's pose in every frame)
// tells whether a change of the engine left the ride as it was. Headless, nothing is drawn, so
// the rider's animator writes no pose (its state machine runs on); bench/render.cpp has the
// frame with everything drawn.
//
// Run pinned as CI machines are small: taskset -c 0,1 build/bench/bench_ride
#include <benchmark/benchmark.h>

#include <LinearMath/btAlignedAllocator.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "bench/support/AllocationCount.h"
#include "engine/core/Log.h"
#include "ride/controls/ControlTimeline.h"
#include "tests/ride/SessionHarness.h"
#include "tools/levels/LevelRide.h"

namespace {

// Bullet's own allocations go through its aligned allocator, not operator new.
struct BulletHook {
    BulletHook() { btAlignedAllocSetCustom(&benchsupport::CountedMalloc, &benchsupport::CountedFree); }
} gBulletHook;

constexpr int kLevel = 10;
constexpr int kBike = 0;
constexpr int kWarmFrames = 120;  // frames after the start before a ride counts as steady

// The preference store of the rides. In memory where the machine has it (/dev/shm): the finish
// writes the store durably, and a disk's flush (about a millisecond here, a sixtieth of the
// whole ride) is the disk's time, not the simulation's; slowest_frame_ms shows it otherwise.
std::string TempDataDir() {
    std::error_code ec;
    const std::filesystem::path base =
        std::filesystem::is_directory("/dev/shm", ec) ? std::filesystem::path("/dev/shm") : std::filesystem::temp_directory_path();
    std::string pattern = (base / "ks-bench-ride-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return std::filesystem::temp_directory_path().string();
    return pattern;
}

double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The peak resident set since the last ResetPeakRss (MB), from /proc.
double PeakRssMb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::atof(line.c_str() + 6) / 1024.0;
    return 0;
}
void ResetPeakRss() {
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
}

// The level's solution, or why there is none.
struct Solution {
    std::optional<ControlTimeline> timeline;
    int frames = 0;  // the ride's length the file records
    std::string error;
};

const Solution& LevelSolution() {
    static const Solution solution = [] {
        Solution s;
        const std::string file = KS_SOURCE_DIR "/assets/solutions/Level" + std::to_string(kLevel) + ".json";
        std::optional<engine::Json> json = ControlTimeline::ReadJson(file, s.error);
        if (json) s.timeline = ControlTimeline::FromJson(*json, file, s.error);
        if (s.timeline) s.frames = s.timeline->info.value("frames", 0);
        return s;
    }();
    return solution;
}

// One ride in its own engine, replaying the solution from its start.
class Ride {
public:
    explicit Ride(const std::string& data) : h_(data, KS_SOURCE_DIR "/assets"), ride_(h_.engine()) {
        ride_.SetTimeLimit(static_cast<float>(LevelSolution().frames) / 60.0f + 5.0f);
        ride_.Begin(kLevel, kBike, LevelSolution().timeline->ToInputScript(ControlTimeline::kDirectRideFirstFrame));
        ok_ = ride_.WaitForSession();
    }
    bool ok() const { return ok_; }
    bool over() const { return ride_.over(); }
    bool finished() const { return ride_.outcome() == levels::Outcome::Finished; }
    int frames() const { return ride_.frame(); }
    // A hash of the bike's pose in every frame so far: equal hashes, equal rides.
    std::uint32_t trace() const { return trace_; }

    [[gnu::noinline]] void Frame() {  // (one symbol for profilers)
        ride_.Frame();
        GameManager* gm = ride_.session();
        if (!gm || !gm->playerBike) return;
        const engine::Transform* t = gm->playerBike->transform();
        const engine::Vector3 p = t->position();
        const engine::Quaternion q = t->rotation();
        for (float f : {p.x, p.y, p.z, q.x, q.y, q.z, q.w}) {
            std::uint32_t bits;
            std::memcpy(&bits, &f, sizeof bits);
            trace_ = (trace_ ^ bits) * 16777619u;
        }
    }

private:
    ridetest::RideHarness h_;
    levels::LevelRide ride_;
    bool ok_ = false;
    std::uint32_t trace_ = 2166136261u;
};

bool Ready(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    if (LevelSolution().timeline) return true;
    state.SkipWithError(("no solution to replay: " + LevelSolution().error).c_str());
    return false;
}

void BM_WholeLevelRide(benchmark::State& state) {
    if (!Ready(state)) return;
    const std::string data = TempDataDir();
    double gameSeconds = 0, wallSeconds = 0, peakMb = 0, slowest = 0;
    std::vector<double> speeds;  // game seconds per CPU second, ride by ride
    long allocs = 0, steadyAllocs = 0, steadyFrames = 0, allocatingFrames = 0;
    int finished = 0, rides = 0, frames = 0;
    std::uint32_t trace = 0;
    for (auto _ : state) {
        ResetPeakRss();
        Ride ride(data);
        if (!ride.ok()) {
            state.SkipWithError("the ride did not start");
            break;
        }
        const long allocBefore = benchsupport::Allocations();
        long allocWarm = allocBefore;
        const auto start = std::chrono::steady_clock::now();
        const double cpuStart = ThreadCpuSeconds();
        while (!ride.over()) {
            const long before = benchsupport::Allocations();
            const auto frameStart = std::chrono::steady_clock::now();
            ride.Frame();
            slowest = std::max(slowest, std::chrono::duration<double>(std::chrono::steady_clock::now() - frameStart).count());
            if (ride.frames() == kWarmFrames) allocWarm = benchsupport::Allocations();
            if (ride.frames() > kWarmFrames && benchsupport::Allocations() != before) ++allocatingFrames;
        }
        wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const double cpuSeconds = ThreadCpuSeconds() - cpuStart;
        if (cpuSeconds > 0) speeds.push_back(ride.frames() * ridetest::RideHarness::kFrame / cpuSeconds);
        allocs += benchsupport::Allocations() - allocBefore;
        if (ride.frames() > kWarmFrames) {
            steadyAllocs += benchsupport::Allocations() - allocWarm;
            steadyFrames += ride.frames() - kWarmFrames;
        }
        gameSeconds += ride.frames() * ridetest::RideHarness::kFrame;
        frames = ride.frames();
        trace = ride.trace();
        finished += ride.finished() && ride.frames() == LevelSolution().frames;
        ++rides;
        peakMb = std::max(peakMb, PeakRssMb());
    }
    std::filesystem::remove_all(data);
    if (rides == 0) return;
    if (finished < rides) state.SkipWithError("the solution's ride did not finish on its frame");
    state.counters["ride_frames"] = frames;
    // The median ride by CPU time: another program on the same cores stretches the wall-clock
    // time of some rides, not the work a ride takes. The first ride of the process (cold caches,
    // first allocations) and the wall-clock mean are shown beside it.
    std::vector<double> sorted = speeds;
    std::sort(sorted.begin(), sorted.end());
    state.counters["speed_x_real_time"] = sorted.empty() ? 0 : sorted[sorted.size() / 2];
    state.counters["speed_first_ride"] = speeds.empty() ? 0 : speeds.front();
    state.counters["speed_wall_clock_mean"] = wallSeconds > 0 ? gameSeconds / wallSeconds : 0;
    state.counters["allocs_per_frame"] = static_cast<double>(allocs) / (gameSeconds / ridetest::RideHarness::kFrame);
    state.counters["steady_allocs_per_frame"] =
        steadyFrames ? static_cast<double>(steadyAllocs) / static_cast<double>(steadyFrames) : 0;
    // Frames after the start-up that allocated at all (a checkpoint's effect, a tween begun).
    state.counters["allocating_frames_per_ride"] = static_cast<double>(allocatingFrames) / rides;
    state.counters["peak_rss_MB"] = peakMb;
    state.counters["slowest_frame_ms"] = slowest * 1e3;
    char label[64];
    std::snprintf(label, sizeof label, "trace %08x", static_cast<unsigned>(trace));
    state.SetLabel(label);
}

// One frame of the ride, again and again: each ride runs from its start to its end, the first
// frames of each (the start-up) untimed.
void BM_RideFrame(benchmark::State& state) {
    if (!Ready(state)) return;
    const std::string data = TempDataDir();
    long allocs = 0, frames = 0;
    {
        std::optional<Ride> ride;
        auto restart = [&] {
            ride.reset();
            ride.emplace(data);
            while (ride->ok() && !ride->over() && ride->frames() < kWarmFrames) ride->Frame();
        };
        restart();
        for (auto _ : state) {
            if (!ride->ok()) {
                state.SkipWithError("the ride did not start");
                break;
            }
            const long a = benchsupport::Allocations();
            ride->Frame();
            allocs += benchsupport::Allocations() - a;
            ++frames;
            if (ride->over()) {
                state.PauseTiming();
                restart();
                state.ResumeTiming();
            }
        }
        ride.reset();
    }
    std::filesystem::remove_all(data);
    if (frames == 0) return;
    state.counters["allocs_per_frame"] = static_cast<double>(allocs) / static_cast<double>(frames);
}

}  // namespace

BENCHMARK(BM_WholeLevelRide)->Unit(benchmark::kMillisecond)->Iterations(9)->MeasureProcessCPUTime();
BENCHMARK(BM_RideFrame)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

BENCHMARK_MAIN();
