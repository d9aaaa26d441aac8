// The data store's cost per file: encoding and decoding the profile and a 30 x 50 Minesweeper
// snapshot, and the whole save (atomic file replacement with flush) and load through the data
// folder. Prints microseconds per file and the file's size ("bytes").

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>

#include "engine/serial/Record.h"
#include "engine/services/files/DataFolder.h"
#include "engine/services/files/FileWriter.h"
#include "game/foundation/data/DataManager.h"
#include "game/foundation/data/PlayerProfile.h"
#include "tests/engine/serial/SnapshotRecords.h"

namespace {

using nrbf_test::MineGameSnapshot;
using Tessaro::PlayerProfile;

// Sets just these two fields; the rest keep their defaults.
PlayerProfile Profile() {
    PlayerProfile p;
    p.coins = 12345;
    p.playerName = "Player";
    return p;
}

// Fills w * h cells with a fixed pattern, so each run encodes the same data. Values stay within -1
// to 8: seed 0 starts -1, 6, 3, 0, 7. As 7 and 10 share no factor, ten cells in a row hold ten
// different values.
nrbf_test::Matrix Grid(int w, int h, int seed) {
    nrbf_test::Matrix m;
    m.width = w;
    m.height = h;
    for (int i = 0; i < w * h; ++i)
        m.cells.push_back((i * 7 + seed) % 10 - 1);
    return m;
}

// Four grids of 30 x 50 make 6000 cells in all, and the seeds 0 to 3 make each grid differ from
// the others.
MineGameSnapshot Snapshot() {
    MineGameSnapshot s;
    s.area = 2;
    s.level = 30;
    // The cast assigns just the Matrix part of minefield; its other members are filled by the
    // lines below.
    static_cast<nrbf_test::Matrix&>(s.minefield) = Grid(30, 50, 0);
    s.minefield.Status = Grid(30, 50, 1);
    s.minefield.Tips = Grid(30, 50, 2);
    s.minefield.LastChanges = Grid(30, 50, 3);
    s.minefield.CountOfMines = 300;
    s.minefield.m_MinePercent = 0.2f;
    s.minefield.GameStarted = true;
    return s;
}

// Times Serialize together with freeing its result. DoNotOptimize keeps the compiler from dropping
// work whose output is otherwise unused but for its size.
template <class T>
void Encode(benchmark::State& state, const T& record) {
    std::size_t bytes = 0;
    for (auto _ : state) {
        auto out = engine::nrbf::Serialize(record);
        bytes = out.size();
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}

// The input is encoded once before the loop, so the timing covers Deserialize and the release of
// the decoded record.
template <class T>
void Decode(benchmark::State& state, const T& record) {
    auto in = engine::nrbf::Serialize(record);
    for (auto _ : state) {
        auto back = engine::nrbf::Deserialize<T>(in);
        benchmark::DoNotOptimize(back);
    }
    state.counters["bytes"] = static_cast<double>(in.size());
}

// Owns a scratch data folder for one benchmark run. The process id in the name keeps benchmark
// processes running side by side apart. The destructor deletes the folder but does not set the
// data root back.
struct Folder {
    Folder() {
        root = std::filesystem::temp_directory_path() /
               ("tessaro-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(root);
        engine::DataFolder::SetRoot(root);
    }
    ~Folder() { std::filesystem::remove_all(root); }
    std::filesystem::path root;
};

// The caller's time of a save. Arg 0: the file written on the calling thread (main thread);
// 1: handed to the writer thread (the time the frame spends; the disk works meanwhile).
template <class T>
void Save(benchmark::State& state, const T& record, const char* file) {
    // Declared before data, so it is destroyed after it and the folder outlasts the manager.
    Folder folder;
    engine::FileWriter::SetMode(state.range(0) == 1 ? engine::FileWriter::Mode::Thread
                                                    : engine::FileWriter::Mode::Synchronous);
    Tessaro::DataManager data;
    for (auto _ : state)
        benchmark::DoNotOptimize(data.SaveObject(record, file));
    // Outside the timed loop, so the wait is not charged to the saves. It must come before
    // file_size: in thread mode the file may not have reached the disk yet.
    engine::DataFolder::Flush();
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(folder.root / file));
    // Read before the Reset below.
    state.counters["written"] = static_cast<double>(engine::FileWriter::WrittenCount());
    engine::FileWriter::Reset();
}

// Writes the file once, untimed, then loads that same file on each pass. T is deduced from record
// and has to be named for LoadObject, whose argument is only the file name.
template <class T>
void Load(benchmark::State& state, const T& record, const char* file) {
    Folder folder;
    Tessaro::DataManager data;
    data.SaveObject(record, file);
    engine::DataFolder::Flush();  // read from the disk, not from the writer
    for (auto _ : state)
        benchmark::DoNotOptimize(data.LoadObject<T>(file));
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(folder.root / file));
}

// The record is a temporary built before the timed loop starts; it lives until the Encode call
// returns, so the reference stays valid. The wrappers below rely on the same.
void BM_EncodeProfile(benchmark::State& s) {
    Encode(s, Profile());
}
void BM_DecodeProfile(benchmark::State& s) {
    Decode(s, Profile());
}
void BM_EncodeMineSnapshot30x50(benchmark::State& s) {
    Encode(s, Snapshot());
}
void BM_DecodeMineSnapshot30x50(benchmark::State& s) {
    Decode(s, Snapshot());
}
void BM_SaveProfileFile(benchmark::State& s) {
    Save(s, Profile(), "profile.dat");
}
void BM_LoadProfileFile(benchmark::State& s) {
    Load(s, Profile(), "profile.dat");
}
void BM_SaveMineSnapshotFile(benchmark::State& s) {
    Save(s, Snapshot(), "mine_snapshot.dat");
}
void BM_LoadMineSnapshotFile(benchmark::State& s) {
    Load(s, Snapshot(), "mine_snapshot.dat");
}

}  // namespace

BENCHMARK(BM_EncodeProfile)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DecodeProfile)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EncodeMineSnapshot30x50)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DecodeMineSnapshot30x50)->Unit(benchmark::kMicrosecond);
// The two Args run the save once in each writer mode, which Save reads through state.range(0).
// Load never reads it, so its benchmarks take no Arg.
BENCHMARK(BM_SaveProfileFile)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadProfileFile)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SaveMineSnapshotFile)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadMineSnapshotFile)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
