#include <benchmark/benchmark.h>

#include "formats/datafile.h"
#include "formats/savefile.h"

#include <QFile>
#include <QTemporaryDir>

#include <chrono>

// A 600 x 400-tile type-3 map (the tile limit) with values of typical width, written to a file once.
namespace {

struct Fixture {
    QTemporaryDir dir;
    QString path;
    MapClass map;
    QByteArray bytes;

    Fixture()
    {
        path = dir.filePath(QStringLiteral("bench.txt"));
        (void)map.MapInit(kMapTypeVH3, 600, 400, MapInitSettings {});
        for (int i = 0; i < map.MapData.Size(); ++i) {
            ElevationTileClass& tile = map.MapData.Data[i];
            for (int j = 0; j < kElementsPerTile; ++j) {
                tile.TerrainElements[j] = (i * 7 + j * 13) % 1200;
                tile.Elevations[j] = (i / 600 + j) % 400 - 20;
            }
        }
        bytes = DataFileBytes(map, {}, QStringLiteral("v1.0"));
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(bytes);
    }
};

Fixture& Shared()
{
    static Fixture fixture;
    return fixture;
}

void BM_PlainReadAll(benchmark::State& state)
{
    Fixture& f = Shared();
    for (auto _ : state) {
        QFile file(f.path);
        if (!file.open(QIODevice::ReadOnly))
            state.SkipWithError("cannot open");
        benchmark::DoNotOptimize(file.readAll());
    }
    state.SetBytesProcessed(state.iterations() * f.bytes.size());
}

void BM_ReadDataFile(benchmark::State& state)
{
    Fixture& f = Shared();
    for (auto _ : state) {
        auto result = ReadDataFileAsNewMap(f.path, DataFileReadSettings {});
        if (!result.ok)
            state.SkipWithError("read failed");
        benchmark::DoNotOptimize(result.value.map.get());
    }
    state.SetBytesProcessed(state.iterations() * f.bytes.size());
}

void BM_ImportDataFile(benchmark::State& state)
{
    Fixture& f = Shared();
    MapClass target = f.map;
    for (auto _ : state) {
        auto result = ImportDataFile(f.path, target, {});
        if (!result.ok)
            state.SkipWithError("import failed");
    }
    state.SetBytesProcessed(state.iterations() * f.bytes.size());
}

// The parsing alone: the bytes are in memory and the map exists.
void BM_ImportDataFileFromMemory(benchmark::State& state)
{
    Fixture& f = Shared();
    MapClass target = f.map;
    for (auto _ : state) {
        auto result = ImportDataFile(f.bytes, f.path, target, {});
        if (!result.ok)
            state.SkipWithError("import failed");
    }
    state.SetBytesProcessed(state.iterations() * f.bytes.size());
}

// What a new map costs before any row is read.
void BM_MapInit(benchmark::State& state)
{
    for (auto _ : state) {
        MapClass map;
        benchmark::DoNotOptimize(map.MapInit(kMapTypeVH3, 600, 400, MapInitSettings {}));
    }
}

void BM_PlainWriteAll(benchmark::State& state)
{
    Fixture& f = Shared();
    const QString path = f.dir.filePath(QStringLiteral("plain.txt"));
    for (auto _ : state) {
        if (!WriteFileAtomically(path, QString(), f.bytes).ok)
            state.SkipWithError("write failed");
    }
    state.SetBytesProcessed(state.iterations() * f.bytes.size());
}

void BM_SaveDataFile(benchmark::State& state)
{
    Fixture& f = Shared();
    const QString path = f.dir.filePath(QStringLiteral("saved.txt"));
    for (auto _ : state) {
        if (!SaveDataFile(path, f.map, {}, QStringLiteral("v1.0")).ok)
            state.SkipWithError("write failed");
    }
    state.SetBytesProcessed(state.iterations() * f.bytes.size());
}

// The save and the plain write of the same bytes in turns, the one and the other first: on a shared
// machine the disk's pace changes from one moment to the next, and the two side by side see the same
// moment. The time is the save's; "ratio" is the save's total time over the plain write's.
void BM_SaveDataFileBesideWrite(benchmark::State& state)
{
    using Clock = std::chrono::steady_clock;
    Fixture& f = Shared();
    const QString saved = f.dir.filePath(QStringLiteral("saved.txt"));
    const QString plain = f.dir.filePath(QStringLiteral("plain.txt"));
    const auto seconds
        = [](Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); };
    double save = 0;
    double write = 0;
    bool saveFirst = false;
    for (auto _ : state) {
        saveFirst = !saveFirst;
        double saveSeconds = 0;
        for (int turn = 0; turn < 2; ++turn) {
            const auto start = Clock::now();
            if ((turn == 0) == saveFirst) {
                if (!SaveDataFile(saved, f.map, {}, QStringLiteral("v1.0")).ok)
                    state.SkipWithError("save failed");
                saveSeconds = seconds(start);
            }
            else {
                if (!WriteFileAtomically(plain, QString(), f.bytes).ok)
                    state.SkipWithError("write failed");
                write += seconds(start);
            }
        }
        save += saveSeconds;
        state.SetIterationTime(saveSeconds);
    }
    state.counters["write_ms"] = benchmark::Counter(write * 1000, benchmark::Counter::kAvgIterations);
    state.counters["ratio"] = write > 0 ? save / write : 0;
    state.SetBytesProcessed(state.iterations() * f.bytes.size());
}

void BM_DataFileBytes(benchmark::State& state)
{
    Fixture& f = Shared();
    for (auto _ : state)
        benchmark::DoNotOptimize(DataFileBytes(f.map, {}, QStringLiteral("v1.0")));
    state.SetBytesProcessed(state.iterations() * f.bytes.size());
}

} // namespace

BENCHMARK(BM_PlainReadAll)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadDataFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportDataFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportDataFileFromMemory)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MapInit)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainWriteAll)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SaveDataFile)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SaveDataFileBesideWrite)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(30);
BENCHMARK(BM_DataFileBytes)->Unit(benchmark::kMillisecond);
