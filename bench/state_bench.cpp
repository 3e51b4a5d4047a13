// Speed of saving and loading the game state: the two save files (what SaveAll and LoadAll
// do, without and with the disk) and the cloud text both ways, on a late-game state with all
// 26 lines well built. Hold-to-buy saves both files up to seven times a second, so a save must
// cost far less than a frame.
//
// With METRO_STATE_DIR set, the state is read from that folder's generalData.dat and
// dataInfo.dat instead (bench/compare-mono-serializer/run points it at Mono's files).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "../tests/state/SampleStates.h"
#include "state/SaveFiles.h"
#include "state/SerializeData.h"
#include "state/nrbf/NrbfReader.h"
#include "state/nrbf/NrbfWriter.h"

namespace {

const SampleState& State() {
    static const SampleState state = [] {
        const char* dir = std::getenv("METRO_STATE_DIR");
        if (!dir || !*dir) return LateGameState();
        SaveFiles files(dir);
        auto g = files.LoadGeneral();
        auto l = files.LoadLines();
        if (g.status != SaveFiles::Status::Loaded || l.status != SaveFiles::Status::Loaded)
            throw std::runtime_error("METRO_STATE_DIR: " + g.error + " " + l.error);
        return SampleState{g.data, l.data};
    }();
    return state;
}

void BM_StateEncodeGeneral(benchmark::State& st) {
    for (auto _ : st) benchmark::DoNotOptimize(nrbf::NrbfWriter::Write(*State().general));
}
BENCHMARK(BM_StateEncodeGeneral);

void BM_StateEncodeLines(benchmark::State& st) {
    for (auto _ : st) benchmark::DoNotOptimize(nrbf::NrbfWriter::Write(State().lines));
}
BENCHMARK(BM_StateEncodeLines);

void BM_StateDecodeGeneral(benchmark::State& st) {
    const std::string bytes = nrbf::NrbfWriter::Write(*State().general);
    for (auto _ : st) benchmark::DoNotOptimize(nrbf::NrbfReader::ReadGeneralData(bytes));
}
BENCHMARK(BM_StateDecodeGeneral);

void BM_StateDecodeLines(benchmark::State& st) {
    const std::string bytes = nrbf::NrbfWriter::Write(State().lines);
    for (auto _ : st) benchmark::DoNotOptimize(nrbf::NrbfReader::ReadLineDataArray(bytes));
}
BENCHMARK(BM_StateDecodeLines);

// SaveAll without the disk: both streams made in memory.
void BM_StateSaveAllEncode(benchmark::State& st) {
    for (auto _ : st) {
        benchmark::DoNotOptimize(nrbf::NrbfWriter::Write(*State().general));
        benchmark::DoNotOptimize(nrbf::NrbfWriter::Write(State().lines));
    }
}
BENCHMARK(BM_StateSaveAllEncode);

// The same into two buffers kept from one save to the next, as a frequent saver can: no
// allocation once the buffers are large enough.
void BM_StateSaveAllEncodeReused(benchmark::State& st) {
    std::string general, lines;
    for (auto _ : st) {
        nrbf::NrbfWriter::Write(*State().general, general);
        nrbf::NrbfWriter::Write(State().lines, lines);
        benchmark::DoNotOptimize(general.data());
        benchmark::DoNotOptimize(lines.data());
    }
}
BENCHMARK(BM_StateSaveAllEncodeReused);

// LoadAll without the disk: both streams read into records.
void BM_StateLoadAllDecode(benchmark::State& st) {
    const std::string general = nrbf::NrbfWriter::Write(*State().general);
    const std::string lines = nrbf::NrbfWriter::Write(State().lines);
    for (auto _ : st) {
        benchmark::DoNotOptimize(nrbf::NrbfReader::ReadGeneralData(general));
        benchmark::DoNotOptimize(nrbf::NrbfReader::ReadLineDataArray(lines));
    }
}
BENCHMARK(BM_StateLoadAllDecode);

void BM_StateCloudTextEncode(benchmark::State& st) {
    const EntireData entire(State().general, State().lines);
    for (auto _ : st) benchmark::DoNotOptimize(SerializeData::SetSerialization(entire));
}
BENCHMARK(BM_StateCloudTextEncode);

void BM_StateCloudTextDecode(benchmark::State& st) {
    const std::string text = SerializeData::SetSerialization(EntireData(State().general, State().lines));
    for (auto _ : st) benchmark::DoNotOptimize(SerializeData::GetDeSerialization(text));
}
BENCHMARK(BM_StateCloudTextDecode);

std::string BenchFolder() {
    std::string dir = (std::filesystem::temp_directory_path() / "metro-state-bench").string();
    std::filesystem::create_directories(dir);
    return dir;
}

// SaveAll with the disk: both files written, flushed to disk and renamed into place.
void BM_StateSaveAllToDisk(benchmark::State& st) {
    const SaveFiles files(BenchFolder());
    for (auto _ : st) {
        if (!files.SaveGeneral(*State().general).empty() || !files.SaveLines(State().lines).empty())
            st.SkipWithError("save failed");
    }
}
BENCHMARK(BM_StateSaveAllToDisk)->Unit(benchmark::kMillisecond);

void BM_StateLoadAllFromDisk(benchmark::State& st) {
    const SaveFiles files(BenchFolder());
    files.SaveBoth(*State().general, State().lines);
    for (auto _ : st) {
        benchmark::DoNotOptimize(files.LoadGeneral());
        benchmark::DoNotOptimize(files.LoadLines());
    }
}
BENCHMARK(BM_StateLoadAllFromDisk);

}  // namespace
