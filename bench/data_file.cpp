// The map data file of the largest map (600 x 400 tiles, type 3, values of typical width; 31.6 MB) as the
// user opens it as a new map, imports it into the open map and saves it. Beside each its floor: the
// file's bytes read whole into fresh memory, or the same bytes written through a QSaveFile.
#include <benchmark/benchmark.h>

#include "bench/support/besidefloor.h"
#include "bench/support/largestmap.h"
#include "formats/datafile.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

// The map and its file, written once.
struct Fixture {
    QTemporaryDir dir;
    QString path;
    MapClass map = std::move(*NewLargestMap());
    QByteArray bytes;

    Fixture()
    {
        path = dir.filePath(QStringLiteral("bench.txt"));
        for (int i = 0; i < map.MapData.Size(); ++i) {
            ElevationTileClass& tile = map.MapData.Data[i];
            for (int j = 0; j < kElementsPerTile; ++j) {
                tile.TerrainElements[j] = (i * 7 + j * 13) % 1200;
                tile.Elevations[j] = (i / kLargestMapWidth + j) % 400 - 20;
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

double ReadTheFile(benchmark::State& state)
{
    const double seconds = SecondsToReadWholeFile(Shared().path);
    if (seconds < 0)
        state.SkipWithError("cannot read");
    return seconds;
}

double WriteTheBytes(benchmark::State& state)
{
    Fixture& f = Shared();
    const QString path = f.dir.filePath(QStringLiteral("plain.txt"));
    return Seconds([&] {
        if (!WriteBytesAtomically(path, f.bytes))
            state.SkipWithError("write failed");
    });
}

void BM_OpenDataFile(benchmark::State& state)
{
    Fixture& f = Shared();
    const auto open = [&] {
        // The map read is given back after the timed part, as the floor's bytes are.
        FileResultOf<DataFileNewMap> result;
        const double seconds = Seconds([&] { result = ReadDataFileAsNewMap(f.path, DataFileReadSettings {}); });
        if (!result.ok || !result.value.map || result.value.map->MapData.Size() != f.map.MapData.Size())
            state.SkipWithError("read failed");
        return seconds;
    };
    BesideFloor(state, open, [&] { return ReadTheFile(state); });
    state.SetBytesProcessed(state.iterations() * f.bytes.size());
    state.SetLabel("100 ms");
}

void BM_ImportDataFile(benchmark::State& state)
{
    Fixture& f = Shared();
    MapClass target = f.map;
    const auto import = [&] {
        return Seconds([&] {
            if (!ImportDataFile(f.path, target, {}).ok)
                state.SkipWithError("import failed");
        });
    };
    BesideFloor(state, import, [&] { return ReadTheFile(state); });
    state.SetBytesProcessed(state.iterations() * f.bytes.size());
    state.SetLabel("100 ms");
}

void BM_SaveDataFile(benchmark::State& state)
{
    Fixture& f = Shared();
    const QString path = f.dir.filePath(QStringLiteral("saved.txt"));
    const auto save = [&] {
        return Seconds([&] {
            if (!SaveDataFile(path, f.map, {}, QStringLiteral("v1.0")).ok)
                state.SkipWithError("write failed");
        });
    };
    BesideFloor(state, save, [&] { return WriteTheBytes(state); });
    state.SetBytesProcessed(state.iterations() * f.bytes.size());
    state.SetLabel("1.3x");
}

[[maybe_unused]] const bool kRegistered = [] {
    Case("open data file as a new map", BM_OpenDataFile);
    Case("import data file into the open map", BM_ImportDataFile);
    Case("save data file", BM_SaveDataFile);
    return true;
}();

} // namespace
