// Making the largest map's tile layers and its one-step undo copy, each beside its floor: the tile data
// written into fresh memory (a new map) or a snapshot's values copied (the undo copy).
#include <benchmark/benchmark.h>

#include "bench/support/besidefloor.h"
#include "bench/support/freshmemory.h"
#include "bench/support/largestmap.h"
#include "model/mapclass.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = kLargestMapWidth;
constexpr int kHeight = kLargestMapHeight;
constexpr std::int64_t kTiles = std::int64_t(kWidth) * kHeight;
// What a snapshot moves per tile: the tile number, 16 terrain numbers and 16 elevations.
constexpr std::int64_t kBytesPerTile = (1 + 2 * kElementsPerTile) * sizeof(std::int32_t);

// The tile data written once into fresh memory; the undo copy is only had (it is filled at the first
// snapshot).
double WriteAFreshLayer()
{
    return Seconds([] {
        const std::size_t bytes = std::size_t(kTiles) * sizeof(ElevationTileClass);
        FreshBlock data = FreshPageAlignedBlock(bytes);
        FreshBlock undo = FreshPageAlignedBlock(bytes);
        std::memset(data.get(), 1, bytes);
        benchmark::DoNotOptimize(data.get());
        benchmark::DoNotOptimize(undo.get());
    });
}

// Where a new map of the case's size differs from one of blank tiles (each numbered by its place, holding
// the new-map settings' terrain and elevation, nothing marked written) with an empty undo copy; empty when
// it does not.
std::string NotBlank(const MapClass& map)
{
    if (map.MapXTiles != kWidth || map.MapYTiles != kHeight)
        return "the map is " + std::to_string(map.MapXTiles) + " x " + std::to_string(map.MapYTiles) + " tiles";
    if (map.MapData.Data.size() != std::size_t(kTiles))
        return "the map has " + std::to_string(map.MapData.Data.size()) + " tiles";
    if (!map.MapUndoData.Data.empty())
        return "the undo copy has " + std::to_string(map.MapUndoData.Data.size()) + " tiles";
    const MapInitSettings blank;
    for (std::size_t t = 0; t < map.MapData.Data.size(); ++t) {
        const ElevationTileClass& tile = map.MapData.Data[t];
        if (tile.TileNumber != std::int32_t(t))
            return "tile " + std::to_string(t) + " is numbered " + std::to_string(tile.TileNumber);
        for (std::size_t e = 0; e < std::size_t(kElementsPerTile); ++e)
            if (tile.TerrainElements[e] != blank.defaultTerrainElement || tile.Elevations[e] != blank.defaultElevation
                || tile.NewlyWritten[e])
                return "tile " + std::to_string(t) + ", element " + std::to_string(e) + " holds terrain "
                    + std::to_string(tile.TerrainElements[e]) + ", elevation " + std::to_string(tile.Elevations[e])
                    + (tile.NewlyWritten[e] ? ", marked written" : "");
    }
    return {};
}

void BM_MapInit(benchmark::State& state)
{
    const auto init = [&] {
        MapClass map;
        bool done = false;
        const double seconds = Seconds([&] {
            done = bool(map.MapInit(kMapTypeVH3, kWidth, kHeight, {}));
            benchmark::DoNotOptimize(map.MapData.Data.data());
        });
        if (!done)
            state.SkipWithError("MapInit failed");
        else if (const std::string wrong = NotBlank(map); !wrong.empty())
            state.SkipWithError(("the new map's tiles are not blank: " + wrong).c_str());
        return seconds;
    };
    BesideFloor(state, init, WriteAFreshLayer);
    state.SetBytesProcessed(state.iterations() * kTiles * std::int64_t(sizeof(ElevationTileClass)));
    state.SetLabel("100 ms");
}

MapClass BridgedMap(benchmark::State& state)
{
    MapClass map;
    if (!map.MapInit(kMapTypeVE2, kWidth, kHeight, {}))
        state.SkipWithError("MapInit failed");
    for (int tile = 0; tile < 40; ++tile)
        map.VorazoBridgeTileInit(tile * 997);
    return map;
}

void BM_UndoSynchronize(benchmark::State& state)
{
    MapClass map = BridgedMap(state);
    SnapshotValues copy(map);
    const auto synchronize = [&] {
        SpoilEvery97thTile(map.MapUndoData.Data);
        const double seconds = Seconds([&] {
            benchmark::DoNotOptimize(map.UndoSynchronize());
            benchmark::ClobberMemory();
        });
        if (!SameSnapshotValues(map.MapUndoData.Data, map.MapData.Data))
            state.SkipWithError("the undo copy is not the map's values");
        return seconds;
    };
    BesideFloor(state, synchronize, [&] { return CopySnapshotValues(map, copy); });
    // The undo copy is taken as one copy of the tile array.
    MarkOwnFloor(state);
    state.SetBytesProcessed(state.iterations() * kTiles * kBytesPerTile);
    state.SetLabel("100 ms");
}

void BM_UndoRestore(benchmark::State& state)
{
    MapClass map = BridgedMap(state);
    benchmark::DoNotOptimize(map.UndoSynchronize());
    SnapshotValues copy(map);
    const std::vector<ElevationTileClass> kept = map.MapData.Data;
    const auto restore = [&] {
        SpoilEvery97thTile(map.MapData.Data);
        const double seconds = Seconds([&] {
            map.UndoRestore();
            benchmark::ClobberMemory();
        });
        if (!SameSnapshotValues(map.MapData.Data, kept))
            state.SkipWithError("the map is not the values of its undo copy");
        return seconds;
    };
    BesideFloor(state, restore, [&] { return CopySnapshotValues(map, copy); });
    // Restoring is one copy of the values a snapshot holds.
    MarkOwnFloor(state);
    state.SetBytesProcessed(state.iterations() * kTiles * kBytesPerTile);
    state.SetLabel("100 ms");
}

[[maybe_unused]] const bool kRegistered = [] {
    Case("make the tile layers of a new map", BM_MapInit);
    Case("take the undo copy", BM_UndoSynchronize);
    Case("write the undo copy back", BM_UndoRestore);
    return true;
}();

} // namespace
