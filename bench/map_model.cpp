#include <benchmark/benchmark.h>

#include "model/mapclass.h"
#include "model/terrainelementlist.h"

#include <cstdint>
#include <random>

namespace {

constexpr int kWidth = 600;
constexpr int kHeight = 400; // 240,000 tiles, the largest map the limit allows
constexpr std::int64_t kTiles = std::int64_t(kWidth) * kHeight;
// What a snapshot moves per tile: the tile number, 16 terrain numbers and 16 elevations.
constexpr std::int64_t kBytesPerTile = (1 + 2 * kElementsPerTile) * sizeof(std::int32_t);

void BM_MapInit(benchmark::State& state)
{
    for (auto _ : state) {
        MapClass map;
        benchmark::DoNotOptimize(map.MapInit(kMapTypeVH3, kWidth, kHeight, {}));
        benchmark::DoNotOptimize(map.MapData.Data.data());
    }
    // Two full layers are filled: the tile data and its undo copy.
    state.SetBytesProcessed(state.iterations() * kTiles * 2 * std::int64_t(sizeof(ElevationTileClass)));
}
BENCHMARK(BM_MapInit)->Unit(benchmark::kMillisecond);

void BM_UndoSynchronize(benchmark::State& state)
{
    MapClass map;
    if (!map.MapInit(kMapTypeVE2, kWidth, kHeight, {}))
        state.SkipWithError("MapInit failed");
    for (int tile = 0; tile < 40; ++tile)
        map.VorazoBridgeTileInit(tile * 997);
    for (auto _ : state) {
        benchmark::DoNotOptimize(map.UndoSynchronize());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * kTiles * kBytesPerTile);
}
BENCHMARK(BM_UndoSynchronize)->Unit(benchmark::kMillisecond);

void BM_UndoRestore(benchmark::State& state)
{
    MapClass map;
    if (!map.MapInit(kMapTypeVE2, kWidth, kHeight, {}))
        state.SkipWithError("MapInit failed");
    for (int tile = 0; tile < 40; ++tile)
        map.VorazoBridgeTileInit(tile * 997);
    benchmark::DoNotOptimize(map.UndoSynchronize());
    for (auto _ : state) {
        map.UndoRestore();
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * kTiles * kBytesPerTile);
}
BENCHMARK(BM_UndoRestore)->Unit(benchmark::kMillisecond);

// Loading a map looks up every element value of the map in the element table: 3.84 million here.
void BM_LookUpEveryElement(benchmark::State& state)
{
    TerrainElementListClass table;
    for (int i = 0; i < 640; ++i) {
        TerrainElementClass entry;
        entry.ClassNumber = i;
        table.AppendRegular(entry);
    }
    MapClass map;
    if (!map.MapInit(kMapTypeVH3, kWidth, kHeight, {}))
        state.SkipWithError("MapInit failed");
    // Mostly a few common terrains, some of the rest, and a few values the table lacks.
    std::mt19937 random(2024);
    for (ElevationTileClass& tile : map.MapData.Data)
        for (std::int32_t& terrain : tile.TerrainElements) {
            const unsigned roll = random() % 100;
            terrain = std::int32_t(roll < 60 ? random() % 10 : roll < 97 ? random() % 640 : 7000 + random() % 50);
        }
    for (auto _ : state) {
        std::int64_t found = 0;
        for (const ElevationTileClass& tile : map.MapData.Data)
            for (std::int32_t terrain : tile.TerrainElements)
                found += table.GetClassNumber(terrain);
        benchmark::DoNotOptimize(found);
    }
    state.SetItemsProcessed(state.iterations() * kTiles * kElementsPerTile);
}
BENCHMARK(BM_LookUpEveryElement)->Unit(benchmark::kMillisecond);

} // namespace
