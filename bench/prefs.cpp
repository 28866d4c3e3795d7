// Preference store: durable writes per second (each one synced to disk) and reads.
// The store lives in a fresh folder under $KS_BENCH_DIR, else the system temporary folder;
// point it at the disk the game will use, since a write costs about one sync of that disk.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/PreferenceStore.h"

namespace {

using engine::PreferenceStore;

class BenchFolder {
public:
    BenchFolder() {
        const char* base = std::getenv("KS_BENCH_DIR");
        std::string pattern = ((base && *base) ? std::filesystem::path(base)
                                               : std::filesystem::temp_directory_path()) /
                              "ks-bench-prefs-XXXXXX";
        if (mkdtemp(pattern.data())) path_ = pattern;
    }
    ~BenchFolder() {
        std::error_code ignored;
        if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
    }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// Keys shaped like the game's ("Star12", "Bike3", ...), made before timing starts.
std::vector<std::string> Keys(const char* stem, int count) {
    std::vector<std::string> keys;
    for (int i = 0; i < count; ++i) {
        std::string key = stem;
        key += std::to_string(i);
        keys.push_back(std::move(key));
    }
    return keys;
}

struct Fixture {
    BenchFolder folder;
    std::unique_ptr<PreferenceStore> store;
    Fixture() {
        engine::Log::SetConsoleEnabled(false);
        store = std::make_unique<PreferenceStore>(PreferenceStore::FileIn(folder.path()));
    }
};

void BM_PreferenceSetInt(benchmark::State& state) {
    Fixture f;
    const auto keys = Keys("Star", 40);
    std::size_t i = 0;
    for (auto _ : state) {
        bool ok = f.store->SetInt(keys[i % keys.size()], static_cast<int>(i));
        benchmark::DoNotOptimize(ok);
        ++i;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PreferenceSetInt)->Unit(benchmark::kMicrosecond);

void BM_PreferenceSetString(benchmark::State& state) {
    Fixture f;
    // Two values in turn: rewriting the same bytes leaves the page clean and costs no sync.
    const std::string values[2] = {std::string(static_cast<std::size_t>(state.range(0)), 'x'),
                                   std::string(static_cast<std::size_t>(state.range(0)), 'y')};
    std::size_t i = 0;
    for (auto _ : state) {
        bool ok = f.store->SetString("LastClaim", values[i++ % 2]);
        benchmark::DoNotOptimize(ok);
    }
    state.SetItemsProcessed(state.iterations());
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PreferenceSetString)->Arg(24)->Arg(4096)->Unit(benchmark::kMicrosecond);

void BM_PreferenceGetInt(benchmark::State& state) {
    Fixture f;
    const auto keys = Keys("Star", 40);
    for (const auto& key : keys) f.store->SetInt(key, 3);
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(f.store->GetInt(keys[i++ % keys.size()], 0));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PreferenceGetInt);

// The menu sums the stars of every level; most keys are absent on a fresh install.
void BM_PreferenceGetAbsent(benchmark::State& state) {
    Fixture f;
    const auto keys = Keys("Star", 40);
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(f.store->GetInt(keys[i++ % keys.size()], 0));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PreferenceGetAbsent);

void BM_PreferenceGetString(benchmark::State& state) {
    Fixture f;
    f.store->SetString("LastClaim", "12/31/2024 11:59:00 PM");
    for (auto _ : state) benchmark::DoNotOptimize(f.store->GetString("LastClaim", "0"));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PreferenceGetString);

}  // namespace

BENCHMARK_MAIN();
