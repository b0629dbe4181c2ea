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
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>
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

// The hills with `change(elevation)` in place of every elevation from `low` to `high`: the map a command on
// them should leave, worked out plainly.
template <typename Change> MapClass ExpectedHills(std::int32_t low, std::int32_t high, Change change)
{
    MapClass map = Original();
    for (ElevationTileClass& tile : map.MapData.Data)
        for (std::int32_t& elevation : tile.Elevations)
            if (low <= elevation && elevation <= high)
                elevation = change(elevation);
    return map;
}

// The check of a round that the map is the one expected (see CheckAgainstExpected).
auto Leaves(const MapClass& expected)
{
    return [&expected](benchmark::State& run, const MapClass& map) { CheckAgainstExpected(run, map, expected); };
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
// `check(run, map)`, not timed, reports a round whose result is wrong. Its line is 100 ms.
template <typename Operation, typename Check, typename Floor = double (*)(MapClass&)>
void Operate(benchmark::State& run, Operation operation, Check check, Floor floor = PassOverTheTiles)
{
    MapClass& map = Map();
    const auto act = [&] {
        SetBack(map);
        const double seconds = Seconds([&] { operation(map); });
        check(run, map);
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
    const MapClass expected
        = ExpectedHills(selection.lowBound, selection.highBound, [](std::int32_t) { return std::int32_t(80); });
    Operate(
        run, [&](MapClass& map) { MapFillElevation(map, 80, selection); }, Leaves(expected),
        entire ? WriteEveryElevation : PassOverTheTiles);
}

void BM_AddElevation(benchmark::State& run, const ElevationSelection& selection)
{
    const MapClass expected
        = ExpectedHills(selection.lowBound, selection.highBound, [](std::int32_t elevation) { return elevation + 1; });
    Operate(run, [&](MapClass& map) { MapAddElevation(map, 1, selection); }, Leaves(expected));
}

void BM_MultiplyElevation(benchmark::State& run, const ElevationSelection& selection)
{
    const MapClass expected = ExpectedHills(selection.lowBound, selection.highBound,
        [](std::int32_t elevation) { return std::int32_t(std::trunc(elevation * 2.0)); });
    Operate(run, [&](MapClass& map) { MapMultiplyElevation(map, 2.0, selection); }, Leaves(expected));
}

// From 0 to 200 onto 0 to 400, rounded halves away from 0.
void BM_RecalculateElevationRange(benchmark::State& run)
{
    const MapClass expected = ExpectedHills(kEntireMap.lowBound, kEntireMap.highBound,
        [](std::int32_t elevation) { return std::int32_t(std::round(0 + (elevation - 0) * (400.0 - 0) / (200 - 0))); });
    Operate(run, [](MapClass& map) { MapRecalcRangeElevation(map, 0, 200, 0, 400); }, Leaves(expected));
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
    const auto found = [&](benchmark::State& state, const MapClass&) {
        if (lowest != least || highest != most)
            state.SkipWithError("the lowest or highest elevation is not the map's");
    };
    Operate(
        run,
        [&](const MapClass& map) {
            lowest = GetLowestElevation(map);
            highest = GetHighestElevation(map);
        },
        found, ReadTheTiles);
}

// The surround's map drawn plainly: rings 1 to `width` around every source (an unmarked element from 190 to
// 199), each element keeping the least distance it is met at; every other unmarked element at a distance
// within the width gets 500 + 2 x (distance - 1) and its mark.
MapClass ExpectedSurround(int width)
{
    MapClass map = Original();
    const int across = map.MapXTiles * kElementsPerTileSide;
    const int down = map.MapYTiles * kElementsPerTileSide;
    const auto at = [&map](int x, int y) -> ElevationTileClass& {
        return map.MapData.Data[std::size_t(map.ElementPosition(x, y).tile)];
    };
    const auto element = [&map](int x, int y) { return std::size_t(map.ElementPosition(x, y).element); };
    const auto isSource = [&](int x, int y) {
        const std::int32_t elevation = at(x, y).Elevations[element(x, y)];
        return 190 <= elevation && elevation <= 199 && !at(x, y).NewlyWritten[element(x, y)];
    };
    constexpr int kFar = 1 << 30;
    std::vector<int> distance(std::size_t(across) * std::size_t(down), kFar);
    for (int y = 0; y < down; ++y)
        for (int x = 0; x < across; ++x) {
            if (!isSource(x, y))
                continue;
            for (int dy = -width; dy <= width; ++dy)
                for (int dx = -width; dx <= width; ++dx) {
                    const int tx = x + dx, ty = y + dy;
                    if (tx < 0 || tx >= across || ty < 0 || ty >= down)
                        continue;
                    int& d = distance[std::size_t(ty) * std::size_t(across) + std::size_t(tx)];
                    d = std::min(d, std::max(std::abs(dx), std::abs(dy)));
                }
        }
    for (int y = 0; y < down; ++y)
        for (int x = 0; x < across; ++x) {
            const int d = distance[std::size_t(y) * std::size_t(across) + std::size_t(x)];
            if (d < 1 || d > width || isSource(x, y) || at(x, y).NewlyWritten[element(x, y)])
                continue;
            at(x, y).Elevations[element(x, y)] = 500 + 2 * (d - 1);
            at(x, y).NewlyWritten[element(x, y)] = true;
        }
    return map;
}
void BM_ElevationSurround(benchmark::State& run, int width)
{
    const MapClass expected = ExpectedSurround(width);
    MapClass& map = Map();
    double peak = 0;
    const auto surround = [&] {
        SetBack(map);
        const double seconds = SecondsAndPeak([&] { MapSurroundElevation(map, 500, { 190, 199, 0 }, width, 2); }, peak);
        CheckAgainstExpected(run, map, expected);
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
