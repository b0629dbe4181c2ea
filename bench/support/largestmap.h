// The map-wide benchmarks' common ground: the largest map the limit allows (600 x 400 tiles, 3.84 million
// elements), their floor (one plain pass that reads every terrain value of the tile array), and the timing of
// an operation on a fresh copy of the start map each time, beside that floor.

#pragma once

#include <benchmark/benchmark.h>

#include "bench/support/besidefloor.h"

#include "model/mapclass.h"

#include <cstdint>
#include <random>

inline constexpr int kLargestMapWidth = 600;
inline constexpr int kLargestMapHeight = 400;
inline constexpr std::int64_t kLargestMapElements
    = std::int64_t(kLargestMapWidth) * kLargestMapHeight * kElementsPerTile;

// A VH3 map of the largest size whose tiles `fill` sets one after the other from the same random sequence,
// so that every run times the same map.
template <typename Fill> MapClass LargestMap(Fill fill)
{
    MapClass made;
    (void)made.MapInit(kMapTypeVH3, kLargestMapWidth, kLargestMapHeight, {});
    std::mt19937 random(15);
    for (ElevationTileClass& tile : made.MapData.Data)
        fill(tile, random);
    return made;
}

// The floor of a map-wide command: one plain pass that reads every terrain value; its seconds.
inline double ReadEveryTerrainValue(const MapClass& map)
{
    return Seconds([&] {
        std::int64_t sum = 0;
        for (const ElevationTileClass& tile : map.MapData.Data)
            for (std::int32_t terrain : tile.TerrainElements)
                sum += terrain;
        benchmark::DoNotOptimize(sum);
    });
}

// Whether a command changed some terrain value of `start`.
inline bool TerrainChanged(const MapClass& map, const MapClass& start)
{
    for (std::size_t t = 0; t < map.MapData.Data.size(); ++t)
        if (map.MapData.Data[t].TerrainElements != start.MapData.Data[t].TerrainElements)
            return true;
    return false;
}

// Runs `operation` on a fresh copy of `start` each time, beside the floor that reads every terrain value;
// the copying and the check that the operation changed the map are not timed. A map-wide command's line is
// 100 ms.
template <typename Operation> void OnFreshCopy(benchmark::State& state, const MapClass& start, Operation operation)
{
    MapClass map = start;
    const auto act = [&] {
        map.MapData.Data = start.MapData.Data;
        const double seconds = Seconds([&] {
            operation(map);
            benchmark::ClobberMemory();
        });
        if (!TerrainChanged(map, start))
            state.SkipWithError("the command changed nothing");
        return seconds;
    };
    BesideFloor(state, act, [&] { return ReadEveryTerrainValue(start); });
    state.SetItemsProcessed(state.iterations() * kLargestMapElements);
    state.SetLabel("100 ms");
}
