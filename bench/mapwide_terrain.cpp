// The map-wide terrain operations on the largest map the limit allows (600 x 400 tiles, 3.84 million
// elements), beside the floor: one plain pass that reads every terrain value of the tile array.
#include <benchmark/benchmark.h>

#include "bench/support/largestmap.h"
#include "model/mapclass.h"
#include "model/terrainelementlist.h"
#include "operations/mapwide/percentdraw.h"
#include "operations/mapwide/terrainfill.h"
#include "operations/mapwide/terrainneighbour.h"
#include "operations/mapwide/terrainsurround.h"
#include "operations/mapwide/valuesearch.h"

#include <cstdint>
#include <random>

namespace {

// 40 terrains in 4 categories, 30 protected; values 0 to 9 cover most of the map in patches, 3 (a road)
// about 2 % of it in short runs, and a few elements hold values the table lacks.
const TerrainElementListClass& Table()
{
    static const TerrainElementListClass table = [] {
        TerrainElementListClass made;
        for (int i = 0; i < 40; ++i) {
            TerrainElementClass entry;
            entry.ClassNumber = i;
            entry.Category = QByteArray("Category ") + char('A' + i % 4);
            entry.Overwriteable = i != 30;
            made.AppendRegular(entry);
        }
        return made;
    }();
    return table;
}

const MapClass& StartMap()
{
    static const MapClass map = LargestMap([](ElevationTileClass& tile, std::mt19937& random) {
        const std::int32_t patch = std::int32_t(random() % 10);
        for (std::int32_t& terrain : tile.TerrainElements) {
            const unsigned roll = random() % 1000;
            terrain = roll < 20 ? 3 : roll < 22 ? 7000 : roll < 60 ? std::int32_t(10 + random() % 30) : patch;
        }
    });
    return map;
}

// Runs `operation` on a fresh copy of the start map each time; the copying is not timed.
template <typename Operation> void OnFreshMap(benchmark::State& state, Operation operation)
{
    OnFreshCopy(state, StartMap(), operation);
}

void BM_Floor_ReadEveryTerrainValue(benchmark::State& state)
{
    ReadEveryTerrainValue(state, StartMap());
}
BENCHMARK(BM_Floor_ReadEveryTerrainValue)->Unit(benchmark::kMillisecond);

void BM_ResetNewlyWrittenCheck(benchmark::State& state)
{
    OnFreshMap(state, [](MapClass& map) { map.ResetNewlyWrittenCheck(); });
}
BENCHMARK(BM_ResetNewlyWrittenCheck)->Unit(benchmark::kMillisecond);

void BM_MapFillTerrain(benchmark::State& state)
{
    const auto percent = std::int32_t(state.range(0));
    PercentDraw draw(1);
    OnFreshMap(state, [&](MapClass& map) { MapFillTerrain(map, &Table(), 12, percent, draw); });
}
BENCHMARK(BM_MapFillTerrain)->Arg(100)->Arg(50)->Unit(benchmark::kMillisecond);

void BM_MapReplaceTerrain(benchmark::State& state)
{
    const auto percent = std::int32_t(state.range(0));
    PercentDraw draw(1);
    OnFreshMap(state, [&](MapClass& map) { MapReplaceTerrain(map, &Table(), 12, 4, percent, draw); });
}
BENCHMARK(BM_MapReplaceTerrain)->Arg(100)->Arg(50)->Unit(benchmark::kMillisecond);

void BM_MapReplaceTerrainByCategory(benchmark::State& state)
{
    const auto percent = std::int32_t(state.range(0));
    PercentDraw draw(1);
    OnFreshMap(
        state, [&](MapClass& map) { MapReplaceTerrainByCategory(map, &Table(), 12, "Category B", percent, draw); });
}
BENCHMARK(BM_MapReplaceTerrainByCategory)->Arg(100)->Arg(50)->Unit(benchmark::kMillisecond);

// Arguments: rate, width.
void BM_MapSurroundTerrain(benchmark::State& state)
{
    const auto percent = std::int32_t(state.range(0));
    const auto width = std::int32_t(state.range(1));
    PercentDraw draw(1);
    OnFreshMap(state, [&](MapClass& map) { MapSurroundTerrain(map, &Table(), 12, 3, percent, width, draw); });
}
BENCHMARK(BM_MapSurroundTerrain)
    ->ArgsProduct({ { 100, 50 }, { 1, 16, 25 } })
    ->Unit(benchmark::kMillisecond);

void BM_MapSurroundTerrainByCategory(benchmark::State& state)
{
    const auto percent = std::int32_t(state.range(0));
    const auto width = std::int32_t(state.range(1));
    PercentDraw draw(1);
    OnFreshMap(state, [&](MapClass& map) {
        MapSurroundTerrainByCategory(map, &Table(), 12, "Category D", percent, width, draw);
    });
}
BENCHMARK(BM_MapSurroundTerrainByCategory)
    ->ArgsProduct({ { 100, 50 }, { 1, 16, 25 } })
    ->Unit(benchmark::kMillisecond);

void BM_MapReplaceTerrainByNeighbour(benchmark::State& state)
{
    const auto percent = std::int32_t(state.range(0));
    PercentDraw draw(1);
    OnFreshMap(
        state, [&](MapClass& map) { MapReplaceTerrainByNeighbour(map, &Table(), 12, 3, percent, true, true, draw); });
}
BENCHMARK(BM_MapReplaceTerrainByNeighbour)->Arg(100)->Arg(50)->Unit(benchmark::kMillisecond);

// A search that finds nothing scans every tile.
void BM_SearchTerrainMiss(benchmark::State& state)
{
    const MapClass& map = StartMap();
    for (auto _ : state)
        benchmark::DoNotOptimize(FindTileWithTerrain(map, 5000, 0));
    state.SetItemsProcessed(state.iterations() * kLargestMapElements);
}
BENCHMARK(BM_SearchTerrainMiss)->Unit(benchmark::kMillisecond);

} // namespace
