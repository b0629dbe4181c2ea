// The map data file of the largest map (600 x 400 tiles, type 3, values of typical width; 31.6 MB) as the
// user opens it as a new map, imports it into the open map and saves it. Beside each its floor: the
// file's bytes read whole into fresh memory, or the same bytes written through a QSaveFile.
#include <benchmark/benchmark.h>

#include "bench/support/besidefloor.h"
#include "bench/support/largestmap.h"
#include "formats/datafile.h"

#include <QFile>
#include <QTemporaryDir>

#include <string>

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

// Where a map read from the file first differs from the map it was written from, in its terrain values and
// elevations; empty when it holds them all.
std::string DifferenceFromFixture(const MapClass& map)
{
    const MapClass& wanted = Shared().map;
    if (map.MapXTiles != wanted.MapXTiles || map.MapYTiles != wanted.MapYTiles
        || map.MapData.Data.size() != wanted.MapData.Data.size())
        return "the map read is not the file's size";
    for (std::size_t t = 0; t < wanted.MapData.Data.size(); ++t)
        if (map.MapData.Data[t].TerrainElements != wanted.MapData.Data[t].TerrainElements
            || map.MapData.Data[t].Elevations != wanted.MapData.Data[t].Elevations)
            return "tile " + std::to_string(t) + " does not hold the values the file was written from";
    return {};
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
        if (!result.ok || !result.value.map)
            state.SkipWithError("read failed");
        else if (const std::string difference = DifferenceFromFixture(*result.value.map); !difference.empty())
            state.SkipWithError(difference.c_str());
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
        // The open map holds other values before each import (not timed), so that the check below sees the
        // file's values arrive.
        for (ElevationTileClass& tile : target.MapData.Data) {
            tile.TerrainElements.fill(-1);
            tile.Elevations.fill(-1);
        }
        const double seconds = Seconds([&] {
            if (!ImportDataFile(f.path, target, {}).ok)
                state.SkipWithError("import failed");
        });
        if (const std::string difference = DifferenceFromFixture(target); !difference.empty())
            state.SkipWithError(difference.c_str());
        return seconds;
    };
    BesideFloor(state, import, [&] { return ReadTheFile(state); });
    state.SetBytesProcessed(state.iterations() * f.bytes.size());
    state.SetLabel("100 ms");
}

void BM_SaveDataFile(benchmark::State& state)
{
    Fixture& f = Shared();
    const QString path = f.dir.filePath(QStringLiteral("saved.txt"));
    // The bytes each save is compared with come from the same writer: read once, they must hold the map.
    const FileResultOf<DataFileNewMap> written = ReadDataFileAsNewMap(f.bytes, f.path, DataFileReadSettings {});
    if (!written.ok || !written.value.map || !DifferenceFromFixture(*written.value.map).empty()) {
        state.SkipWithError("the map's bytes do not read back as the map");
        return;
    }
    const auto save = [&] {
        const double seconds = Seconds([&] {
            if (!SaveDataFile(path, f.map, {}, QStringLiteral("v1.0")).ok)
                state.SkipWithError("write failed");
        });
        // Read back untimed: the file the fixture wrote from the same map, byte for byte.
        if (!FileHoldsBytes(path, f.bytes))
            state.SkipWithError("the file saved is not the map's bytes");
        return seconds;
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
