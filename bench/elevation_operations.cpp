// The map-wide elevation operations on the largest map (600 x 400 tiles, 3.84 million elements), as the user
// asks for them, each round on the same hills: fill, add and multiply over the whole map and over an
// elevation range, recalculating the elevation range, the lowest and highest elevation, and the elevation
// surround at border widths 1, 16 and 25. Beside each its floor, on the command's own tiles: a plain pass that
// adds 1 to every elevation, that writes every one, or that reads every one (the commands that only read, and
// the surround). The surround also reports its peak memory beyond the map.

#include <benchmark/benchmark.h>

#include "bench/support/besidefloor.h"
#include "bench/support/largestmap.h"
#include "bench/support/peakmemory.h"
#include "model/mapclass.h"
#include "operations/elevation/elevationoperations.h"
#include "operations/elevation/elevationsurround.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <string>

namespace {

std::unique_ptr<MapClass> Hills()
{
    std::unique_ptr<MapClass> m = NewLargestMap();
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

// The hills as they are made, which every round starts from.
const MapClass& Original()
{
    static const std::unique_ptr<MapClass> hills = Hills();
    return *hills;
}

// The map the operations work on.
MapClass& Map()
{
    static const std::unique_ptr<MapClass> map = Hills();
    return *map;
}

// The map set back to the hills, as a round finds it.
void SetBack(MapClass& map)
{
    const MapClass& original = Original();
    for (std::size_t t = 0; t < map.MapData.Data.size(); ++t) {
        map.MapData.Data[t].Elevations = original.MapData.Data[t].Elevations;
        map.MapData.Data[t].TerrainElements = original.MapData.Data[t].TerrainElements;
        map.MapData.Data[t].NewlyWritten.fill(false);
    }
}

// Whether a command changed some elevation of the hills.
bool ElevationsChanged(const MapClass& map)
{
    const MapClass& original = Original();
    for (std::size_t t = 0; t < map.MapData.Data.size(); ++t)
        if (map.MapData.Data[t].Elevations != original.MapData.Data[t].Elevations)
            return true;
    return false;
}

// The floors work on the tile array the command works on, which each of the command's rounds sets back first.

// The floor: a plain pass over the tiles, every elevation read and written.
double PassOverTheTiles(MapClass& map)
{
    return Seconds([&] {
        for (ElevationTileClass& tile : map.MapData.Data)
            for (std::int32_t& elevation : tile.Elevations)
                elevation += 1;
        benchmark::DoNotOptimize(map.MapData.Data.data());
    });
}

// The floor of a command that only reads: a plain pass that sums every elevation.
double ReadTheTiles(MapClass& map)
{
    return Seconds([&] {
        std::int64_t sum = 0;
        for (const ElevationTileClass& tile : map.MapData.Data)
            for (std::int32_t elevation : tile.Elevations)
                sum += elevation;
        benchmark::DoNotOptimize(sum);
    });
}

// A map-wide command on the hills, set back before each round (not timed), beside its floor on the hills set
// back the same way, so that the two meet the tiles as setting them back leaves them in the caches;
// `done(map)` tells whether the round did its work. Its line is 100 ms.
template <typename Operation, typename Done, typename Floor = double (*)(MapClass&)>
void Operate(benchmark::State& run, Operation operation, Done done, Floor floor = PassOverTheTiles)
{
    MapClass& map = Map();
    const auto act = [&] {
        SetBack(map);
        const double seconds = Seconds([&] { operation(map); });
        if (!done(map))
            run.SkipWithError("the command did no work");
        return seconds;
    };
    BesideFloor(run, act, [&] {
        SetBack(map);
        return floor(map);
    });
    run.SetLabel("100 ms");
}

const ElevationSelection kEntireMap { -2147483647, 2147483647, 0 };
const ElevationSelection kRange { 50, 120, 0 };

// The floor of a fill of the entire map: every elevation written with the new one, none read.
double WriteEveryElevation(MapClass& map)
{
    return Seconds([&] {
        for (ElevationTileClass& tile : map.MapData.Data)
            tile.Elevations.fill(80);
        benchmark::DoNotOptimize(map.MapData.Data.data());
    });
}

// A fill of the entire map needs only write; a fill of a range reads every elevation and writes those in it,
// on the same cache lines as the plain pass that writes every one.
void BM_FillElevation(benchmark::State& run, const ElevationSelection& selection)
{
    const bool entire = selection.lowBound == kEntireMap.lowBound && selection.highBound == kEntireMap.highBound;
    Operate(
        run, [&](MapClass& map) { MapFillElevation(map, 80, selection); }, ElevationsChanged,
        entire ? WriteEveryElevation : PassOverTheTiles);
}

void BM_AddElevation(benchmark::State& run, const ElevationSelection& selection)
{
    Operate(run, [&](MapClass& map) { MapAddElevation(map, 1, selection); }, ElevationsChanged);
}

void BM_MultiplyElevation(benchmark::State& run, const ElevationSelection& selection)
{
    Operate(run, [&](MapClass& map) { MapMultiplyElevation(map, 2.0, selection); }, ElevationsChanged);
}

void BM_RecalculateElevationRange(benchmark::State& run)
{
    Operate(run, [](MapClass& map) { MapRecalcRangeElevation(map, 0, 200, 0, 400); }, ElevationsChanged);
}

void BM_LowestAndHighestElevation(benchmark::State& run)
{
    std::int32_t least = Original().MapData.Data.front().Elevations[0], most = least;
    for (const ElevationTileClass& tile : Original().MapData.Data)
        for (const std::int32_t elevation : tile.Elevations) {
            least = std::min(least, elevation);
            most = std::max(most, elevation);
        }
    std::int32_t lowest = 0, highest = 0;
    const auto found = [&](const MapClass&) { return lowest == least && highest == most; };
    Operate(
        run,
        [&](const MapClass& map) {
            lowest = GetLowestElevation(map);
            highest = GetHighestElevation(map);
        },
        found, ReadTheTiles);
}

void BM_ElevationSurround(benchmark::State& run, int width)
{
    MapClass& map = Map();
    double peak = 0;
    const auto surround = [&] {
        SetBack(map);
        const double seconds = SecondsAndPeak([&] { MapSurroundElevation(map, 500, { 190, 199, 0 }, width, 2); }, peak);
        if (!ElevationsChanged(map))
            run.SkipWithError("the command did no work");
        return seconds;
    };
    // The surround must read every elevation to find its sources and writes only the border: its floor reads
    // every one and writes none.
    BesideFloor(run, surround, [&] {
        SetBack(map);
        return ReadTheTiles(map);
    });
    run.counters["peak_beyond_map_MB"] = peak;
    run.SetLabel("100 ms");
}

[[maybe_unused]] const bool kRegistered = [] {
    Case("fill elevation, whole map", BM_FillElevation, std::cref(kEntireMap));
    Case("fill elevation, a range", BM_FillElevation, std::cref(kRange));
    Case("add elevation, whole map", BM_AddElevation, std::cref(kEntireMap));
    Case("add elevation, a range", BM_AddElevation, std::cref(kRange));
    Case("multiply elevation, whole map", BM_MultiplyElevation, std::cref(kEntireMap));
    Case("multiply elevation, a range", BM_MultiplyElevation, std::cref(kRange));
    Case("recalculate elevation range", BM_RecalculateElevationRange);
    Case("lowest and highest elevation", BM_LowestAndHighestElevation);
    Case("surround elevation, width 1", BM_ElevationSurround, 1);
    Case("surround elevation, width 16", BM_ElevationSurround, 16);
    Case("surround elevation, width 25", BM_ElevationSurround, 25);
    return true;
}();

} // namespace
