// Save-file load and save of the custom fixture: parse from bytes in memory, load from the
// file, and write the message (in memory and to the file, replaced atomically).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "data/FileData.h"
#include "data/NrbfReader.h"
#include "data/SaveFileFormat.h"
#include "engine/core/Log.h"

namespace {

const std::string kCustom = KS_SOURCE_DIR "/tests/data/fixtures/savefile/custom.gd";

std::vector<std::uint8_t> Bytes() {
    std::ifstream in(kCustom, std::ios::binary);
    std::string s{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return {s.begin(), s.end()};
}

void BM_ParseFromMemory(benchmark::State& state) {
    const auto bytes = Bytes();
    nrbf::Document doc;
    std::string error;
    for (auto _ : state) {
        GameData data;
        bool ok = Base::SaveFileFormat::Read(bytes, data, error, &doc);
        benchmark::DoNotOptimize(ok);
    }
}
BENCHMARK(BM_ParseFromMemory);

void BM_DecodeOnly(benchmark::State& state) {
    const auto bytes = Bytes();
    nrbf::Document doc;
    std::string error;
    for (auto _ : state) {
        bool ok = nrbf::Read(bytes, doc, error);
        benchmark::DoNotOptimize(ok);
    }
}
BENCHMARK(BM_DecodeOnly);

void BM_LoadFromFile(benchmark::State& state) {
    std::string error;
    for (auto _ : state) {
        auto data = Base::FileData::LoadPath(kCustom, error);
        benchmark::DoNotOptimize(data);
    }
}
BENCHMARK(BM_LoadFromFile);

void BM_WriteToMemory(benchmark::State& state) {
    std::string error;
    auto data = Base::FileData::LoadPath(kCustom, error);
    std::string out;
    for (auto _ : state) {
        out.clear();
        Base::SaveFileFormat::Write(*data, out);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_WriteToMemory);

// Includes the flush to disk that makes the replace durable; its cost is the disk's.
void BM_SaveToFile(benchmark::State& state) {
    std::string error;
    auto data = Base::FileData::LoadPath(kCustom, error);
    std::string dir = (std::filesystem::temp_directory_path() / "ks-bench-XXXXXX").string();
    if (!mkdtemp(dir.data())) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const std::string path = dir + "/save.gd";
    for (auto _ : state) {
        bool ok = Base::FileData::SavePath(path, *data, error);
        benchmark::DoNotOptimize(ok);
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_SaveToFile)->Iterations(200);

}  // namespace

int main(int argc, char** argv) {
    engine::Log::SetConsoleEnabled(false);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
