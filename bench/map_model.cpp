#include <benchmark/benchmark.h>

#include "model/mapclass.h"

#include <cstdint>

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

} // namespace
