// The map-wide elevation operations on a 600 x 400-tile map (3.84 million elements): fill, add, multiply and
// range recalculation of the whole map and of an elevation range, the lowest and highest elevation, and the
// elevation surround at border widths 1, 16 and 25. The floor, in the same run: a plain pass over the tile
// array that adds 1 to every elevation. The surround also reports its peak memory beyond the map.

#include <benchmark/benchmark.h>

#include "model/mapclass.h"
#include "operations/elevation/elevationoperations.h"
#include "operations/elevation/elevationsurround.h"

#include <cstring>
#include <fstream>
#include <memory>
#include <string>

namespace {

std::unique_ptr<MapClass> Hills()
{
    auto m = std::make_unique<MapClass>();
    MapInitSettings init;
    init.ignoreMapSizeLimits = true;
    (void)m->MapInit(kMapTypeVH3, 600, 400, init);
    m->SetScale(5);
    // Hills of 0 to 199 with a terrain value per 8 x 8 elements; the surround's sources are the elevations
    // from 190 on, one element in 20, scattered.
    for (int y = 0; y < 1600; ++y)
        for (int x = 0; x < 2400; ++x) {
            const MapElementPosition place = m->ElementPosition(x, y);
            ElevationTileClass& tile = m->MapData.Data[std::size_t(place.tile)];
            tile.Elevations[std::size_t(place.element)] = (x * 7 + y * 3 + (x * y) % 11) % 200;
            tile.TerrainElements[std::size_t(place.element)] = (x / 8 + y / 8) % 12;
        }
    return m;
}

// The map the operations share, as the earlier ones leave it.
MapClass& Map()
{
    static const std::unique_ptr<MapClass> map = Hills();
    return *map;
}

void ResetPeakMemory()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}

double StatusMB(const char* key)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(key, 0) == 0)
            return std::stod(line.substr(std::strlen(key))) / 1024.0;
    return 0;
}

const ElevationSelection kEntireMap { -2147483647, 2147483647, 0 };
const ElevationSelection kRange { 50, 120, 0 };

void BM_Floor_PassOverTheTiles(benchmark::State& run)
{
    MapClass& map = Map();
    for (auto _ : run) {
        for (ElevationTileClass& tile : map.MapData.Data)
            for (std::int32_t& elevation : tile.Elevations)
                elevation += 1;
        benchmark::DoNotOptimize(map.MapData.Data.data());
    }
}

void BM_FillElevation(benchmark::State& run)
{
    MapClass& map = Map();
    const ElevationSelection& selection = run.range(0) ? kRange : kEntireMap;
    // Filling the range with a value inside it keeps the map as it was for the next round.
    for (auto _ : run)
        MapFillElevation(map, run.range(0) ? 80 : 100, selection);
}

void BM_AddElevation(benchmark::State& run)
{
    MapClass& map = Map();
    const ElevationSelection& selection = run.range(0) ? kRange : kEntireMap;
    std::int32_t delta = 1;
    for (auto _ : run) {
        MapAddElevation(map, delta, selection);
        delta = -delta;
    }
}

void BM_MultiplyElevation(benchmark::State& run)
{
    MapClass& map = Map();
    const ElevationSelection& selection = run.range(0) ? kRange : kEntireMap;
    for (auto _ : run)
        MapMultiplyElevation(map, 1.0, selection);
}

void BM_RecalcRangeElevation(benchmark::State& run)
{
    MapClass& map = Map();
    bool there = true;
    for (auto _ : run) {
        there ? MapRecalcRangeElevation(map, 0, 200, 0, 400) : MapRecalcRangeElevation(map, 0, 400, 0, 200);
        there = !there;
    }
}

void BM_LowestAndHighestElevation(benchmark::State& run)
{
    const MapClass& map = Map();
    for (auto _ : run) {
        benchmark::DoNotOptimize(GetLowestElevation(map));
        benchmark::DoNotOptimize(GetHighestElevation(map));
    }
}

void BM_SurroundElevation(benchmark::State& run)
{
    // The earlier operations leave the shared map changed (a fill makes it flat, without sources): the surround
    // starts each round from the hills as they are made.
    MapClass& map = Map();
    static const std::unique_ptr<MapClass> hills = Hills();
    const MapClass& original = *hills;
    const int width = int(run.range(0));
    double peak = 0;
    for (auto _ : run) {
        run.PauseTiming();
        for (std::size_t t = 0; t < map.MapData.Data.size(); ++t) {
            map.MapData.Data[t].Elevations = original.MapData.Data[t].Elevations;
            map.MapData.Data[t].TerrainElements = original.MapData.Data[t].TerrainElements;
            map.MapData.Data[t].NewlyWritten.fill(false);
        }
        const double before = StatusMB("VmRSS:");
        ResetPeakMemory();
        run.ResumeTiming();
        MapSurroundElevation(map, 500, { 190, 199, 0 }, width, 2);
        run.PauseTiming();
        peak = std::max(peak, StatusMB("VmHWM:") - before);
        run.ResumeTiming();
    }
    run.counters["peak_beyond_map_MB"] = peak;
}

} // namespace

BENCHMARK(BM_Floor_PassOverTheTiles)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FillElevation)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AddElevation)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MultiplyElevation)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RecalcRangeElevation)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LowestAndHighestElevation)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SurroundElevation)->Arg(1)->Arg(16)->Arg(25)->Unit(benchmark::kMillisecond);
