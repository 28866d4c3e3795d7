// Save-file load and save of the custom fixture.
//
// Loading: bytes in memory to the stream document only (BM_DecodeOnly) and on to the records
// (BM_ParseFromMemory); the file read alone (BM_ReadFileOnly: open, size, read, close, i.e.
// the system calls a load cannot avoid); and the whole load from the file (BM_LoadFromFile).
//
// Saving: the message written into memory (BM_WriteToMemory), and the whole atomic replace
// (temporary file, flush, rename, folder flush) twice: into a memory file system, where the
// flushes return at once, so the time is our code and its system calls (BM_SaveToFile/no_disk),
// and into a folder on the disk, timed by the wall clock, which adds what the disk takes to
// make the file durable (BM_SaveToFile/disk).
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <sys/vfs.h>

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
        GameData data(nullptr, nullptr);  // as a load starts: the records come from the bytes
        bool ok = Base::SaveFileFormat::Read(bytes, data, error, &doc);
        benchmark::DoNotOptimize(ok);
        benchmark::DoNotOptimize(data);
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

void BM_ReadFileOnly(benchmark::State& state) {
    std::vector<std::uint8_t> bytes;
    std::string error;
    for (auto _ : state) {
        bool ok = Base::FileData::ReadBytes(kCustom, bytes, error);
        benchmark::DoNotOptimize(ok);
    }
}
BENCHMARK(BM_ReadFileOnly);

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

// A fresh folder under `base`, or empty.
std::string MakeFolder(const std::filesystem::path& base) {
    std::string dir = (base / "ks-bench-XXXXXX").string();
    return mkdtemp(dir.data()) ? dir : std::string();
}

bool IsMemoryFileSystem(const char* path) {
    struct statfs fs {};
    return statfs(path, &fs) == 0 && fs.f_type == 0x01021994;  // TMPFS_MAGIC
}

void SaveInto(benchmark::State& state, const std::string& dir) {
    if (dir.empty()) {
        state.SkipWithError("no temporary folder");
        return;
    }
    std::string error;
    auto data = Base::FileData::LoadPath(kCustom, error);
    const std::string path = dir + "/save.gd";
    for (auto _ : state) {
        bool ok = Base::FileData::SavePath(path, *data, error);
        benchmark::DoNotOptimize(ok);
    }
    std::filesystem::remove_all(dir);
}

// The replace without the disk: a memory file system's flushes return at once.
void BM_SaveToFile_NoDisk(benchmark::State& state) {
    if (!IsMemoryFileSystem("/dev/shm")) {
        state.SkipWithError("no memory file system at /dev/shm");
        return;
    }
    SaveInto(state, MakeFolder("/dev/shm"));
}
BENCHMARK(BM_SaveToFile_NoDisk)->Name("BM_SaveToFile/no_disk");

// The durable replace on the disk: the wall time includes waiting for both flushes. Where the
// temporary folder is itself in memory, the current folder (the build's) stands in.
void BM_SaveToFile_Disk(benchmark::State& state) {
    const auto temp = std::filesystem::temp_directory_path();
    SaveInto(state, MakeFolder(IsMemoryFileSystem(temp.c_str()) ? "." : temp));
}
BENCHMARK(BM_SaveToFile_Disk)->Name("BM_SaveToFile/disk")->Iterations(200)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    engine::Log::SetConsoleEnabled(false);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
