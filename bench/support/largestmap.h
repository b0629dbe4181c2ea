// The map-wide benchmarks' common ground: the largest map the limit allows (600 x 400 tiles, 3.84 million
// elements), their floor (one plain pass that reads every terrain value of the tile array), and the timing of
// an operation on a fresh copy of the start map each time.

#pragma once

#include <benchmark/benchmark.h>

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

// The floor: one plain pass that reads every terrain value.
inline void ReadEveryTerrainValue(benchmark::State& state, const MapClass& map)
{
    for (auto _ : state) {
        std::int64_t sum = 0;
        for (const ElevationTileClass& tile : map.MapData.Data)
            for (std::int32_t terrain : tile.TerrainElements)
                sum += terrain;
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kLargestMapElements);
}

// Runs `operation` on a fresh copy of `start` each time; the copying is not timed.
template <typename Operation> void OnFreshCopy(benchmark::State& state, const MapClass& start, Operation operation)
{
    MapClass map = start;
    for (auto _ : state) {
        state.PauseTiming();
        map.MapData.Data = start.MapData.Data;
        state.ResumeTiming();
        operation(map);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kLargestMapElements);
}
