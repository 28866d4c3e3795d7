// A whole ride of level 10 on bike 0, headless through the game scene at the game's 60 frames a
// second: game seconds simulated per wall-clock second (target: 1000x real time or more), the
// CPU time of one ride frame with no rasteriser (target: 2 ms), the allocations of a frame in
// steady state (target: none) and the peak resident memory of a ride (target: 150 MB).
//
// The ride replays the level's committed solution (assets/solutions/Level10.json, a scripted
// input timeline) when there is one; otherwise the autopilot rides the level once, untimed,
// and its button presses, recorded frame by frame, are replayed through the session's
// control entry points, so the autopilot's own ground probes are not part of what is timed.
// Either way the replay must reach the finish, or the benchmark reports an error.
//
// Run pinned as CI machines are small: taskset -c 0,1 build/bench/bench_ride
#include <benchmark/benchmark.h>

#include <LinearMath/btAlignedAllocator.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/input/InputScript.h"
#include "ride/BikeController.h"
#include "ride/BodyTrigger.h"
#include "tests/ride/SessionHarness.h"
#include "tools/levels/Autopilot.h"

namespace {

std::atomic<long> gAllocations{0};

void* CountedAlloc(std::size_t size) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size);
}
void CountedFree(void* p) { std::free(p); }

// Bullet's own allocations go through its aligned allocator, not operator new.
struct BulletHook {
    BulletHook() { btAlignedAllocSetCustom(&CountedAlloc, &CountedFree); }
} gBulletHook;

constexpr int kLevel = 10;
constexpr int kBike = 0;
constexpr double kFrame = ridetest::RideHarness::kFrame;
constexpr double kLongestRide = 150;  // (s of game time) a ride that takes longer is a timeout
constexpr int kWarmFrames = 120;      // frames after the start before a ride counts as steady

std::string TempDataDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "ks-bench-ride-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return std::filesystem::temp_directory_path().string();
    return pattern;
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

bool Finished(const GameManager* gm) { return gm && (gm->isFinished || BodyTrigger::finish); }

// What rides the level: the solution's scripted input, or the autopilot's recorded presses.
struct RideInput {
    std::optional<engine::InputScript> script;
    std::vector<levels::Buttons> presses;  // one per frame from the start
    std::string source;
};

GameManager* Start(ridetest::RideHarness& h) {
    GameManager::ResetStatics();
    return h.StartRide(kLevel, kBike);
}

const RideInput& Input() {
    static const RideInput input = [] {
        RideInput in;
        const std::string solution = KS_SOURCE_DIR "/assets/solutions/Level" + std::to_string(kLevel) + ".json";
        if (std::filesystem::exists(solution)) {
            in.script = engine::InputScript::Load(solution);
            if (in.script) {
                in.source = "solution";
                return in;
            }
        }
        // Record the autopilot's ride once.
        const std::string data = TempDataDir();
        {
            ridetest::RideHarness h(data, KS_SOURCE_DIR "/assets");
            GameManager* gm = Start(h);
            auto* bike = gm && gm->playerBike ? gm->playerBike->GetComponent<BikeController>() : nullptr;
            levels::Autopilot pilot;
            for (int i = 0; bike && i * kFrame < kLongestRide && !Finished(gm) && !BikeController::crashed; ++i) {
                levels::Buttons b = pilot.Decide(levels::Autopilot::Read(*bike));
                in.presses.push_back(b);
                pilot.Apply(*gm, b);
                h.Frames(1);
                gm = h.session();
            }
        }
        std::filesystem::remove_all(data);
        in.source = "autopilot";
        return in;
    }();
    return input;
}

// One ride in its own engine, replaying the input from its start.
class Ride {
public:
    explicit Ride(const std::string& data) : h_(data, KS_SOURCE_DIR "/assets") {
        gm_ = Start(h_);
        if (Input().script) h_.Drive(*Input().script);
    }
    bool ok() const { return gm_ != nullptr; }
    bool over() const {
        return !gm_ || Finished(gm_) || BikeController::crashed || frame_ * kFrame >= kLongestRide;
    }
    bool finished() const { return Finished(gm_); }
    int frames() const { return frame_; }
    // A hash of the bike's pose over every frame so far: equal hashes, equal rides.
    std::uint32_t trace() const { return trace_; }
    [[gnu::noinline]] void Frame() {  // (one symbol for profilers)
        const auto& presses = Input().presses;
        if (frame_ < static_cast<int>(presses.size())) pilot_.Apply(*gm_, presses[frame_]);
        h_.engine().Tick(kFrame);
        gm_ = h_.session();
        ++frame_;
        if (gm_ && gm_->playerBike) {
            const engine::Transform* t = gm_->playerBike->transform();
            const engine::Vector3 p = t->position();
            const engine::Quaternion q = t->rotation();
            for (float f : {p.x, p.y, p.z, q.x, q.y, q.z, q.w}) {
                std::uint32_t bits;
                std::memcpy(&bits, &f, sizeof bits);
                trace_ = (trace_ ^ bits) * 16777619u;
            }
        }
    }

private:
    ridetest::RideHarness h_;
    GameManager* gm_ = nullptr;
    levels::Autopilot pilot_;
    int frame_ = 0;
    std::uint32_t trace_ = 2166136261u;
};

void BM_WholeLevelRide(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    const std::string data = TempDataDir();
    Input();
    double gameSeconds = 0, wallSeconds = 0, peakMb = 0;
    long allocs = 0, steadyAllocs = 0, steadyFrames = 0, allocatingFrames = 0;
    int finished = 0, rides = 0, frames = 0;
    std::uint32_t trace = 0;
    for (auto _ : state) {
        ResetPeakRss();
        Ride ride(data);
        if (!ride.ok()) {
            state.SkipWithError("no session");
            break;
        }
        const long allocBefore = gAllocations.load();
        long allocWarm = allocBefore;
        const auto start = std::chrono::steady_clock::now();
        while (!ride.over()) {
            const long before = gAllocations.load();
            ride.Frame();
            if (ride.frames() == kWarmFrames) allocWarm = gAllocations.load();
            if (ride.frames() > kWarmFrames && gAllocations.load() != before) ++allocatingFrames;
        }
        wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        allocs += gAllocations.load() - allocBefore;
        if (ride.frames() > kWarmFrames) {
            steadyAllocs += gAllocations.load() - allocWarm;
            steadyFrames += ride.frames() - kWarmFrames;
        }
        gameSeconds += ride.frames() * kFrame;
        frames = ride.frames();
        trace = ride.trace();
        finished += ride.finished();
        ++rides;
        peakMb = std::max(peakMb, PeakRssMb());
    }
    std::filesystem::remove_all(data);
    if (rides == 0) return;
    if (finished < rides) state.SkipWithError(("the " + Input().source + " ride did not finish").c_str());
    state.counters["ride_frames"] = frames;
    state.counters["speed_x_real_time"] = wallSeconds > 0 ? gameSeconds / wallSeconds : 0;
    state.counters["allocs_per_frame"] = static_cast<double>(allocs) / (static_cast<double>(gameSeconds) / kFrame);
    state.counters["steady_allocs_per_frame"] =
        steadyFrames ? static_cast<double>(steadyAllocs) / static_cast<double>(steadyFrames) : 0;
    // Frames after the start-up that allocated at all (a checkpoint's effect, a tween begun).
    state.counters["allocating_frames_per_ride"] = static_cast<double>(allocatingFrames) / rides;
    state.counters["peak_rss_MB"] = peakMb;
    char label[64];
    std::snprintf(label, sizeof label, "%s, trace %08x", Input().source.c_str(), static_cast<unsigned>(trace));
    state.SetLabel(label);
}

// One frame of the ride, again and again: each ride runs from its start to its end, the first
// frames of each (the start-up) untimed.
void BM_RideFrame(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    const std::string data = TempDataDir();
    Input();
    long allocs = 0, frames = 0;
    {
        std::optional<Ride> ride;
        auto restart = [&] {
            ride.reset();
            ride.emplace(data);
            while (ride->ok() && ride->frames() < kWarmFrames) ride->Frame();
        };
        restart();
        for (auto _ : state) {
            if (!ride->ok()) {
                state.SkipWithError("no session");
                break;
            }
            const long a = gAllocations.load();
            ride->Frame();
            allocs += gAllocations.load() - a;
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
    state.SetLabel(Input().source);
}

}  // namespace

BENCHMARK(BM_WholeLevelRide)->Unit(benchmark::kMillisecond)->Iterations(5)->MeasureProcessCPUTime();
BENCHMARK(BM_RideFrame)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

// Counting replacements of the global allocator (malloc underneath, so free is right).
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t size, std::align_val_t align) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    std::size_t a = static_cast<std::size_t>(align);
    if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }

BENCHMARK_MAIN();
