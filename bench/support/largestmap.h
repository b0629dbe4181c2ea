// The map-wide benchmarks' common ground: the largest map the limit allows (600 x 400 tiles, 3.84 million
// elements), their floor (one plain pass that reads every terrain value of the tile array), and the timing of
// an operation on a fresh copy of the start map each time, beside that floor.

#pragma once

#include <benchmark/benchmark.h>

#include "bench/support/besidefloor.h"
#include "bench/support/freshmemory.h"

#include "model/mapclass.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

inline constexpr int kLargestMapWidth = 600;
inline constexpr int kLargestMapHeight = 400;
inline constexpr std::int64_t kLargestMapElements
    = std::int64_t(kLargestMapWidth) * kLargestMapHeight * kElementsPerTile;

// The settings of a new map, the size limits left out: a scene's map may be larger than the limits
// allow for its scale.
inline MapInitSettings WithoutSizeLimits(MapInitSettings init = {})
{
    init.ignoreMapSizeLimits = true;
    return init;
}

// What a scene's largest map may differ in: its type and scale, the settings it is made with, and fewer
// tiles for a scale whose pictures would not fit (300 x 200 tiles at scale 8).
struct LargestMapOptions {
    int type = kMapTypeVH3;
    int scale = 5;
    int tilesAcross = kLargestMapWidth;
    int tilesDown = kLargestMapHeight;
    MapInitSettings init = WithoutSizeLimits();
};

// The map of every scene that needs the largest one, as the new-map command makes it.
inline std::unique_ptr<MapClass> NewLargestMap(const LargestMapOptions& options = {})
{
    auto map = std::make_unique<MapClass>();
    (void)map->MapInit(options.type, options.tilesAcross, options.tilesDown, options.init);
    map->SetScale(options.scale);
    return map;
}

// The largest map whose tiles `fill` sets one after the other from the same random sequence, so that every
// run times the same map.
template <typename Fill> MapClass LargestMap(Fill fill, const LargestMapOptions& options = {})
{
    MapClass made = std::move(*NewLargestMap(options));
    std::mt19937 random(15);
    for (ElevationTileClass& tile : made.MapData.Data)
        fill(tile, random);
    return made;
}

// The floor of a map-wide command: one plain pass that reads every terrain value, each taken in as it is
// (32 bits, added with wrapping, so that no value is widened first); its seconds.
inline double ReadEveryTerrainValue(const MapClass& map)
{
    return Seconds([&] {
        std::uint32_t sum = 0;
        for (const ElevationTileClass& tile : map.MapData.Data)
            for (std::int32_t terrain : tile.TerrainElements)
                sum += std::uint32_t(terrain);
        benchmark::DoNotOptimize(sum);
    });
}

// The values a snapshot holds (the terrain values and elevations of every tile) of a map of `tiles` tiles.
struct SnapshotValues {
    struct Values {
        std::array<std::int32_t, kElementsPerTile> terrain, elevations;
    };
    std::size_t tiles;
    FreshBlock block;

    // Memory advised for large pages and written once, as the map's tiles are; held by the case as the map
    // holds its undo copy.
    explicit SnapshotValues(const MapClass& map)
        : tiles(map.MapData.Data.size())
        , block(HeldPageAlignedBlock(tiles * sizeof(Values)))
    {
    }
};

// The floor of taking or writing back the one-step undo copy: the values a snapshot holds copied into
// `copy`; its seconds.
inline double CopySnapshotValues(const MapClass& map, SnapshotValues& copy)
{
    const std::size_t tiles = std::min(copy.tiles, map.MapData.Data.size());
    auto* to = reinterpret_cast<SnapshotValues::Values*>(copy.block.get());
    return Seconds([&] {
        const ElevationTileClass* from = map.MapData.Data.data();
        for (std::size_t t = 0; t < tiles; ++t) {
            to[t].terrain = from[t].TerrainElements;
            to[t].elevations = from[t].Elevations;
        }
        benchmark::DoNotOptimize(to);
    });
}

// Where `map` first differs from `expected` in a tile's terrain values, elevations or written marks, in words;
// empty when the two hold the same tiles.
inline std::string FirstDifference(const MapClass& map, const MapClass& expected)
{
    if (map.MapData.Data.size() != expected.MapData.Data.size())
        return "the map has " + std::to_string(map.MapData.Data.size()) + " tiles, not "
            + std::to_string(expected.MapData.Data.size());
    for (std::size_t t = 0; t < map.MapData.Data.size(); ++t) {
        const ElevationTileClass& got = map.MapData.Data[t];
        const ElevationTileClass& wanted = expected.MapData.Data[t];
        for (std::size_t e = 0; e < std::size_t(kElementsPerTile); ++e) {
            const std::string place = "tile " + std::to_string(t) + ", element " + std::to_string(e) + ": ";
            if (got.TerrainElements[e] != wanted.TerrainElements[e])
                return place + "terrain " + std::to_string(got.TerrainElements[e]) + " in place of "
                    + std::to_string(wanted.TerrainElements[e]);
            if (got.Elevations[e] != wanted.Elevations[e])
                return place + "elevation " + std::to_string(got.Elevations[e]) + " in place of "
                    + std::to_string(wanted.Elevations[e]);
            if (got.NewlyWritten[e] != wanted.NewlyWritten[e])
                return place + (got.NewlyWritten[e] ? "marked written" : "not marked written");
        }
    }
    return {};
}

// Whether the tiles hold the same values and marks, as FirstDifference tells it; the words of the first
// difference are only made once one is found.
inline bool SameTiles(const MapClass& map, const MapClass& expected)
{
    if (map.MapData.Data.size() != expected.MapData.Data.size())
        return false;
    for (std::size_t t = 0; t < map.MapData.Data.size(); ++t) {
        const ElevationTileClass& got = map.MapData.Data[t];
        const ElevationTileClass& wanted = expected.MapData.Data[t];
        if (got.TerrainElements != wanted.TerrainElements || got.Elevations != wanted.Elevations
            || got.NewlyWritten != wanted.NewlyWritten)
            return false;
    }
    return true;
}

// Whether two tile arrays hold the same terrain values and elevations (what a snapshot holds).
inline bool SameSnapshotValues(const std::vector<ElevationTileClass>& a, const std::vector<ElevationTileClass>& b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t t = 0; t < a.size(); ++t)
        if (a[t].TerrainElements != b[t].TerrainElements || a[t].Elevations != b[t].Elevations)
            return false;
    return true;
}

// Sets, untimed, a terrain value and an elevation of every 97th tile and of the last one to values no map
// holds, so that a copy that misses part of the tiles, or its ends, leaves some of them behind.
inline void SpoilEvery97thTile(std::vector<ElevationTileClass>& tiles)
{
    const auto spoil = [&tiles](std::size_t t) {
        tiles[t].TerrainElements[t % kElementsPerTile] = -5;
        tiles[t].Elevations[(t + 7) % kElementsPerTile] = -123456;
    };
    for (std::size_t t = 0; t < tiles.size(); t += 97)
        spoil(t);
    if (!tiles.empty())
        spoil(tiles.size() - 1);
}

// Reports, as the case's error, where a round's map differs from the one worked out before timing.
inline void CheckAgainstExpected(benchmark::State& state, const MapClass& map, const MapClass& expected)
{
    if (!SameTiles(map, expected))
        state.SkipWithError(("the map is not the one expected: " + FirstDifference(map, expected)).c_str());
}

// Runs `operation` on a fresh copy of `start` each time, beside the floor that reads every terrain value of
// the same fresh copy, so that the two meet the map as the copy leaves it in the caches. `prepare()` comes
// after each copy (a command's random source set back to its seed, say). Each map the operation leaves is
// compared with `expected`, worked out before timing; the copying, preparing and comparing are not timed. A
// map-wide command's line is 100 ms.
template <typename Operation, typename Prepare>
void OnFreshCopy(benchmark::State& state, const MapClass& start, const MapClass& expected, Operation operation,
    Prepare prepare)
{
    MapClass map = start;
    const auto act = [&] {
        map.MapData.Data = start.MapData.Data;
        prepare();
        const double seconds = Seconds([&] {
            operation(map);
            benchmark::ClobberMemory();
        });
        CheckAgainstExpected(state, map, expected);
        return seconds;
    };
    const auto readTheCopy = [&] {
        map.MapData.Data = start.MapData.Data;
        return ReadEveryTerrainValue(map);
    };
    BesideFloor(state, act, readTheCopy);
    state.SetItemsProcessed(state.iterations() * kLargestMapElements);
    state.SetLabel("100 ms");
}

template <typename Operation>
void OnFreshCopy(benchmark::State& state, const MapClass& start, const MapClass& expected, Operation operation)
{
    OnFreshCopy(state, start, expected, operation, [] {});
}
