// The terrain surround against a literal form of the loops that define it: source by source, each source's square
// row by row. Where the result is fixed (rates of 100 or above and of 0 or below, no square, no source, no table)
// the map and its marks are compared exactly; below rate 100, over many fixed seeds, the written frequency of every
// position is compared with the odds that those loops give it.
#include <gtest/gtest.h>

#include "operations/mapwide/mapwidefixtures.h"
#include "operations/mapwide/percentdraw.h"
#include "operations/mapwide/terrainsurround.h"
#include "operations/mapwide/terraintable.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <functional>
#include <string>

using namespace mapwidetest;

namespace {
namespace surroundtest {

// One call of either variant: its arguments, and its source and target tests on a terrain value.
struct Surround {
    bool byCategory = false;
    std::int32_t newValue = 7;
    std::int32_t sourceValue = 1;
    QByteArray category;
    std::int32_t percent = 100;
    std::int32_t width = 1;
    const TerrainElementListClass* table = nullptr;

    int EntryOf(std::int32_t v) const { return table ? table->GetClassNumber(v) : -1; }
    bool InCategory(int place) const { return SameTerrainCategory(table->At(place).Category, category); }
    // Without the written mark, which the caller reads first.
    bool IsSource(std::int32_t v) const
    {
        if (!byCategory)
            return v == sourceValue;
        const int place = EntryOf(v);
        return place >= 0 && InCategory(place);
    }
    bool IsTarget(std::int32_t v) const
    {
        if (!byCategory && v == sourceValue)
            return false;
        const int place = EntryOf(v);
        return place >= 0 && (!byCategory || !InCategory(place)) && table->At(place).Overwriteable;
    }
    bool Runs(const MapClass& map) const
    {
        return map.MapData.Exists() && (!byCategory || (table && table->ListAllCount() > 0));
    }

    void RunProgram(MapClass& map, PercentDraw& draw) const
    {
        if (byCategory)
            MapSurroundTerrainByCategory(map, table, newValue, category, percent, width, draw);
        else
            MapSurroundTerrain(map, table, newValue, sourceValue, percent, width, draw);
    }

    // The loops as defined: every tile in order and every element of it; an element whose mark is clear and
    // that passes the source test then writes every position of its square, row by row and cut at the map's
    // edges, that passes the target test then, each after a draw below the rate unless the rate is exactly 100.
    void RunDefined(MapClass& map, PercentDraw& draw) const
    {
        if (!Runs(map))
            return;
        const std::int64_t across = std::int64_t(map.MapXTiles) * 4;
        const std::int64_t down = std::int64_t(map.MapYTiles) * 4;
        for (int i = 0; i <= map.MapMaxTile(); ++i)
            for (int j = 0; j < 16; ++j) {
                const ElevationTileClass& source = map.MapData.Data[std::size_t(i)];
                if (source.NewlyWritten[std::size_t(j)] || !IsSource(source.TerrainElements[std::size_t(j)]))
                    continue;
                const std::int64_t sx = (i % map.MapXTiles) * 4 + j % 4;
                const std::int64_t sy = (i / map.MapXTiles) * 4 + j / 4;
                const std::int64_t x0 = std::max<std::int64_t>(sx - width, 0);
                const std::int64_t y0 = std::max<std::int64_t>(sy - width, 0);
                const std::int64_t x1 = std::min<std::int64_t>(sx + width, across - 1);
                const std::int64_t y1 = std::min<std::int64_t>(sy + width, down - 1);
                for (std::int64_t y = y0; y <= y1; ++y)
                    for (std::int64_t x = x0; x <= x1; ++x) {
                        const MapElementPosition at = map.ElementPosition(int(x), int(y));
                        ElevationTileClass& tile = map.MapData.Data[std::size_t(at.tile)];
                        if (!IsTarget(tile.TerrainElements[std::size_t(at.element)]))
                            continue;
                        if (percent != 100 && draw.Next() >= percent)
                            continue;
                        tile.TerrainElements[std::size_t(at.element)] = newValue;
                        tile.NewlyWritten[std::size_t(at.element)] = true;
                    }
            }
    }

    // The chance that the loops above write each position of `start`, at x + y * across. The sources are those of
    // the start, as no element becomes one during the pass (a written element is marked) and none stops being
    // one (a source never passes the target test). A position that passes the target test at the start draws
    // once in the square of each source covering it until a draw is taken: after that it either passes the test
    // again with the new value, and its further draws change nothing, or it fails it and draws no more. So it
    // stays unwritten only when each of as many draws as covering sources misses, at odds of (1 - rate)^covering.
    std::vector<double> Odds(const MapClass& start) const
    {
        const std::int64_t across = std::int64_t(start.MapXTiles) * 4, down = std::int64_t(start.MapYTiles) * 4;
        const auto at = [&](std::int64_t x, std::int64_t y) {
            const MapElementPosition place = start.ElementPosition(int(x), int(y));
            const ElevationTileClass& tile = start.MapData.Data[std::size_t(place.tile)];
            return std::pair { tile.TerrainElements[std::size_t(place.element)],
                tile.NewlyWritten[std::size_t(place.element)] };
        };
        // The sources in each rectangle from the map's corner to (x, y), both excluded, so that maps of many
        // thousand sources in a square are counted in one pass.
        std::vector<std::int64_t> sums(std::size_t((across + 1) * (down + 1)), 0);
        const auto sum
            = [&](std::int64_t x, std::int64_t y) -> std::int64_t& { return sums[std::size_t(y * (across + 1) + x)]; };
        for (std::int64_t y = 0; y < down; ++y)
            for (std::int64_t x = 0; x < across; ++x) {
                const auto [value, mark] = at(x, y);
                sum(x + 1, y + 1) = (!mark && IsSource(value) ? 1 : 0) + sum(x, y + 1) + sum(x + 1, y) - sum(x, y);
            }
        const double miss = 1 - std::clamp(percent, 0, 100) / 100.0;
        std::vector<double> odds(std::size_t(across * down), 0.0);
        for (std::int64_t y = 0; y < down && Runs(start); ++y)
            for (std::int64_t x = 0; x < across; ++x) {
                if (!IsTarget(at(x, y).first) || width < 0)
                    continue;
                const std::int64_t x0 = std::max<std::int64_t>(x - width, 0),
                                   x1 = std::min<std::int64_t>(x + width, across - 1) + 1;
                const std::int64_t y0 = std::max<std::int64_t>(y - width, 0),
                                   y1 = std::min<std::int64_t>(y + width, down - 1) + 1;
                const std::int64_t covering = sum(x1, y1) - sum(x0, y1) - sum(x1, y0) + sum(x0, y0);
                odds[std::size_t(y * across + x)] = 1 - std::pow(miss, double(covering));
            }
        return odds;
    }
};

// The test table and one more regular entry in "Road", of class number `classNumber`, far beyond the others.
TerrainElementListClass TableWithRoad(std::int32_t classNumber)
{
    TerrainElementListClass table = Table();
    TerrainElementClass extra;
    extra.ClassNumber = classNumber;
    extra.Name = "Far road";
    extra.Category = "Road";
    table.AppendRegular(extra);
    return table;
}

// A row whose first elements are covered by several sources of 1 at width 1, and the next 64 or so by one each.
MapClass LongStretchesCoveredOnce()
{
    MapClass map = MapOf(std::vector<std::string>(8, std::string(68, '0')));
    Terrain(map, 0, 0) = 1;
    Terrain(map, 1, 0) = 1;
    Terrain(map, 0, 2) = 1;
    for (int x = 4; x < 68; x += 3)
        Terrain(map, x, 0) = 1;
    return map;
}

// A block of 9 x 9 sources of 1, which covers the elements beside it many times over, and a lone source far off,
// which covers those around it once.
MapClass BlockBesideALoneSource()
{
    MapClass map = MapOf(std::vector<std::string>(16, std::string(64, '0')));
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 9; ++x)
            Terrain(map, x, y) = 1;
    Terrain(map, 60, 4) = 1;
    return map;
}

// A random map with sources of 1 crowded on its four edges, `step` apart.
MapClass WithSourcesOnTheEdges(MapClass map, int step)
{
    const int across = map.MapXTiles * 4, down = map.MapYTiles * 4;
    for (int x = 0; x < across; x += step) {
        Terrain(map, x, 0) = 1;
        Terrain(map, across - 1 - x, down - 1) = 1;
    }
    for (int y = 0; y < down; y += step + 1) {
        Terrain(map, 0, y) = 1;
        Terrain(map, across - 1, y) = 1;
    }
    return map;
}

Surround ByValue(std::int32_t newValue, std::int32_t sourceValue, std::int32_t percent, std::int32_t width,
    const TerrainElementListClass* table)
{
    return { false, newValue, sourceValue, {}, percent, width, table };
}

Surround ByCategory(std::int32_t newValue, const QByteArray& category, std::int32_t percent, std::int32_t width,
    const TerrainElementListClass* table)
{
    return { true, newValue, 0, category, percent, width, table };
}

// The place of an element among the map-wide positions taken row by row.
std::size_t PositionOf(const MapClass& map, std::size_t tile, std::size_t element)
{
    const std::size_t tilesAcross = std::size_t(map.MapXTiles);
    return ((tile / tilesAcross) * 4 + element / 4) * tilesAcross * 4 + (tile % tilesAcross) * 4 + element % 4;
}

// How often each position (row by row) is written over the seeds 1 to `seeds`, by the program or by the loops
// that define it; `fault` tells of the first position that took anything but the new value with its mark.
std::vector<int> WrittenCounts(const MapClass& start, const Surround& call, int seeds, bool defined, std::string& fault)
{
    std::vector<int> counts(start.MapData.Data.size() * 16, 0);
    MapClass map = start;
    for (int seed = 1; seed <= seeds; ++seed) {
        map.MapData.Data = start.MapData.Data;
        PercentDraw draw { std::uint64_t(seed) };
        if (defined)
            call.RunDefined(map, draw);
        else
            call.RunProgram(map, draw);
        for (std::size_t t = 0; t < map.MapData.Data.size(); ++t) {
            const ElevationTileClass& before = start.MapData.Data[t];
            const ElevationTileClass& after = map.MapData.Data[t];
            if (after.TerrainElements == before.TerrainElements && after.NewlyWritten == before.NewlyWritten)
                continue;
            for (std::size_t e = 0; e < 16; ++e) {
                if (after.TerrainElements[e] == before.TerrainElements[e]
                    && after.NewlyWritten[e] == before.NewlyWritten[e])
                    continue;
                if (after.TerrainElements[e] == call.newValue && after.NewlyWritten[e])
                    ++counts[PositionOf(map, t, e)];
                else if (fault.empty())
                    fault = "tile " + std::to_string(t) + ", element " + std::to_string(e) + " holds "
                        + std::to_string(after.TerrainElements[e]) + ", seed " + std::to_string(seed);
            }
        }
    }
    return counts;
}

// The written counts against the odds: the largest deviation in standard errors over the positions, with one
// run's slack so that odds a hair from 0 or 1 allow the odd run; a count off odds of exactly 0 or 1 is infinite.
// A position that holds the new value with its mark at the start is passed over: a write there shows nothing.
struct Deviation {
    double worst = 0;
    std::size_t at = 0;
};

Deviation Judge(const MapClass& start, const Surround& call, const std::vector<int>& counts, int seeds)
{
    const std::vector<double> odds = call.Odds(start);
    Deviation deviation;
    for (std::size_t t = 0; t < start.MapData.Data.size(); ++t)
        for (std::size_t e = 0; e < 16; ++e) {
            if (start.MapData.Data[t].TerrainElements[e] == call.newValue && start.MapData.Data[t].NewlyWritten[e])
                continue;
            const std::size_t at = PositionOf(start, t, e);
            const double p = odds[at];
            const double off = std::abs(counts[at] - seeds * p);
            const double spread = std::sqrt(seeds * p * (1 - p));
            const double standardErrors = spread > 0 ? std::max(0.0, off - 1) / spread : off > 0.5 ? INFINITY : 0;
            if (standardErrors > deviation.worst)
                deviation = { standardErrors, at };
        }
    return deviation;
}

} // namespace surroundtest
} // namespace

using namespace surroundtest;

// Where the result is fixed the same map and marks as the loops that define the surround, on three random maps a
// row (or one map made for the row), both variants.
TEST(MapSurroundTerrain, EqualsTheDefiningLoopsWhereTheResultIsFixed)
{
    const TerrainElementListClass small = Table();
    const TerrainElementListClass spread = TableWithRoad(5000000);
    const TerrainElementListClass empty;
    using Start = std::function<MapClass(std::mt19937&)>;
    const auto randomMap = [](int across, int down, const std::string& palette, int markEvery = 0) -> Start {
        return [=](std::mt19937& random) { return RandomMap(random, across, down, palette, markEvery); };
    };
    const auto made = [](const MapClass& map) -> Start { return [map](std::mt19937&) { return map; }; };
    struct Case {
        std::string name;
        Start start;
        Surround call;
        bool writes; // anything at all
        int maps = 3;
    };
    const std::string mixed = "000000112P3U46";
    std::vector<Case> cases {
        { "value, rate 100, width 1", randomMap(5, 3, mixed), ByValue(7, 1, 100, 1, &small), true },
        { "value, rate 101", randomMap(5, 3, mixed), ByValue(7, 1, 101, 2, &small), true },
        { "value, the highest rate", randomMap(5, 3, mixed), ByValue(7, 1, INT_MAX, 2, &small), true },
        { "value, rate 0", randomMap(5, 3, mixed), ByValue(7, 1, 0, 2, &small), false },
        { "value, rate -5", randomMap(5, 3, mixed), ByValue(7, 1, -5, 2, &small), false },
        { "value, the lowest rate", randomMap(5, 3, mixed), ByValue(7, 1, INT_MIN, 2, &small), false },
        { "value, width 0", randomMap(5, 3, mixed), ByValue(7, 1, 100, 0, &small), false },
        { "value, width 0, rate 50", randomMap(5, 3, mixed), ByValue(7, 1, 50, 0, &small), false },
        { "value, width -1, rate 50", randomMap(5, 3, mixed), ByValue(7, 1, 50, -1, &small), false },
        { "value, the lowest width", randomMap(5, 3, mixed), ByValue(7, 1, 100, INT_MIN, &small), false },
        { "value, sources dense", randomMap(4, 4, "1110U"), ByValue(7, 1, 100, 2, &small), true },
        { "value, width past the map", randomMap(3, 2, "0000000001P"), ByValue(7, 1, 100, 40, &small), true },
        { "value, the widest width, rate 150", randomMap(3, 2, "0000000001P"), ByValue(7, 1, 150, INT_MAX, &small),
            true },
        { "value, one tile", randomMap(1, 1, "0012PU"), ByValue(7, 1, 100, 1, &small), true },
        { "value, one tile, rate 150, width 9", randomMap(1, 1, "0012PU"), ByValue(7, 1, 150, 9, &small), true },
        { "value, one tile row", randomMap(9, 1, mixed), ByValue(7, 1, 100, 2, &small), true },
        { "value, one tile column", randomMap(1, 9, mixed), ByValue(7, 1, 100, 2, &small), true },
        { "value, odd sizes", randomMap(7, 3, mixed), ByValue(7, 1, 100, 3, &small), true },
        { "value, marks at the start", randomMap(5, 4, mixed, 4), ByValue(7, 1, 100, 2, &small), true },
        { "value, marks at the start, rate 150", randomMap(5, 4, mixed, 4), ByValue(7, 1, 150, 2, &small), true },
        { "value, new value the source value", randomMap(5, 4, mixed), ByValue(1, 1, 100, 2, &small), true },
        { "value, new value on the map as a target", randomMap(5, 4, mixed, 5), ByValue(3, 1, 100, 2, &small), true },
        { "value, new value protected", randomMap(5, 4, mixed), ByValue(5, 1, 100, 2, &small), true },
        { "value, new value without an entry", randomMap(5, 4, mixed), ByValue(77, 1, 100, 2, &small), true },
        { "value, source without an entry", randomMap(5, 4, "00000U12P"), ByValue(7, 77, 100, 2, &small), true },
        { "value, source protected", randomMap(5, 4, "0000P12"), ByValue(7, 5, 100, 1, &small), true },
        { "value, no source, rate 50", randomMap(5, 4, "0023P"), ByValue(7, 1, 50, 2, &small), false },
        { "value, no target, rate 50", randomMap(5, 4, "1PU"), ByValue(7, 1, 50, 2, &small), false },
        { "value, spread table", randomMap(5, 4, mixed, 3), ByValue(7, 1, 100, 3, &spread), true },
        { "value, no table", randomMap(5, 4, mixed), ByValue(7, 1, 100, 2, nullptr), false },
        { "value, empty table", randomMap(5, 4, mixed), ByValue(7, 1, 100, 2, &empty), false },
        { "category, rate 100", randomMap(5, 4, mixed), ByCategory(2, "Road", 100, 2, &small), true },
        { "category, rate 150", randomMap(5, 4, mixed, 5), ByCategory(7, "Road", 150, 4, &small), true },
        { "category, rate 0", randomMap(5, 4, mixed), ByCategory(2, "Road", 0, 2, &small), false },
        { "category, width 0, rate 50", randomMap(5, 4, mixed), ByCategory(2, "Road", 50, 0, &small), false },
        { "category, new value in it", randomMap(5, 4, mixed), ByCategory(4, "Road", 100, 2, &small), true },
        { "category, new value without an entry", randomMap(5, 4, mixed), ByCategory(77, "Road", 100, 2, &small),
            true },
        { "category, other case", randomMap(5, 4, mixed), ByCategory(7, "wAtEr", 100, 1, &small), true },
        { "category, protected", randomMap(5, 4, mixed), ByCategory(7, "Wall", 100, 2, &small), true },
        { "category no entry has, rate 50", randomMap(5, 4, mixed), ByCategory(7, "Desert", 50, 2, &small), false },
        { "category, empty", randomMap(5, 4, mixed), ByCategory(7, "", 100, 2, &small), false },
        { "category, one tile", randomMap(1, 1, "0034PU"), ByCategory(7, "Road", 100, 2, &small), true },
        { "category, past the map", randomMap(2, 3, "000003", 2), ByCategory(7, "Road", 100, 1000, &small), true },
        { "category, spread table", randomMap(5, 4, mixed), ByCategory(7, "Road", 100, 2, &spread), true },
        { "category, no table", randomMap(5, 4, mixed), ByCategory(7, "Road", 100, 2, nullptr), false },
        { "category, empty table", randomMap(5, 4, mixed), ByCategory(7, "Road", 100, 2, &empty), false },
        { "long stretches covered once", made(LongStretchesCoveredOnce()), ByValue(7, 1, 100, 1, &small), true, 1 },
        { "a block beside a lone source", made(BlockBesideALoneSource()), ByValue(7, 1, 150, 8, &small), true, 1 },
    };
    // Every reach from 1 to 30 on tall, wide and thin maps with sources crowded on their edges.
    const std::array<std::array<int, 2>, 4> shapes { { { 2, 30 }, { 45, 2 }, { 12, 12 }, { 1, 25 } } };
    for (int width = 1; width <= 30; ++width) {
        const std::array<int, 2> shape = shapes[std::size_t(width % 4)];
        const std::string palette = width % 2 ? "00000000000000000001P3U" : "0000011P3U";
        const int step = 1 + width % 3;
        cases.push_back(
            { std::to_string(shape[0]) + " x " + std::to_string(shape[1]) + ", width " + std::to_string(width),
                [=](std::mt19937& random) {
                    return WithSourcesOnTheEdges(RandomMap(random, shape[0], shape[1], palette, 11), step);
                },
                ByValue(7, 1, width % 3 ? 100 : 150, width, &small), true, 1 });
    }

    std::mt19937 random(61);
    for (const Case& c : cases)
        for (std::uint64_t seed = 1; seed <= std::uint64_t(c.maps); ++seed) {
            const MapClass start = c.start(random);
            MapClass expected = start, actual = start;
            PercentDraw definedDraw(seed), draw(seed);
            c.call.RunDefined(expected, definedDraw);
            c.call.RunProgram(actual, draw);
            const std::string label = c.name + ", map " + std::to_string(seed);
            EXPECT_TRUE(SameTilesAndMarks(expected, actual)) << label;
            EXPECT_EQ(!SameTilesAndMarks(start, actual), c.writes) << label;
        }
}

// Below rate 100 which positions are written is left to the draws: each independently of the others, at the odds
// the defining loops give it (Surround::Odds). Over the same fixed seeds, so that the test never fails by chance,
// the program and those loops each write every position as often as its odds within kBound standard errors, never
// one at odds 0, and nothing but the new value with its mark. A pass that draws once per target in place of once
// per covering source, or that writes a source, lies far outside the bound.
TEST(MapSurroundTerrain, BelowRate100WritesEachPositionAtTheOddsOfTheDefiningLoops)
{
    constexpr int kSeeds = 500;
    constexpr double kBound = 6;
    const TerrainElementListClass small = Table();
    const TerrainElementListClass spread = TableWithRoad(5000000);
    struct Case {
        std::string name;
        MapClass start;
        Surround call;
    };
    std::mt19937 random(71);
    const std::string mixed = "000000112P3U46";
    const Case cases[] = {
        // Positions in both squares are written at odds of 3 in 4, those in one at 1 in 2.
        { "two sources two columns apart", MapOf({ "00000000", "01010000", "00000000", "00000000" }),
            ByValue(9, 1, 50, 1, &small) },
        { "value, rate 50, width 1", RandomMap(random, 4, 3, mixed, 0), ByValue(7, 1, 50, 1, &small) },
        { "value, rate 1, width 3", RandomMap(random, 5, 3, mixed, 0), ByValue(7, 1, 1, 3, &small) },
        { "value, rate 99, width 2", RandomMap(random, 4, 3, mixed, 0), ByValue(7, 1, 99, 2, &small) },
        { "value, rate 37, width 5", RandomMap(random, 4, 3, mixed, 0), ByValue(7, 1, 37, 5, &small) },
        { "value, sources dense", RandomMap(random, 4, 4, "1110U", 0), ByValue(7, 1, 20, 2, &small) },
        { "value, marks at the start", RandomMap(random, 4, 3, mixed, 3), ByValue(7, 1, 50, 2, &small) },
        { "value, new value the source value", RandomMap(random, 4, 3, mixed, 0), ByValue(1, 1, 50, 2, &small) },
        { "value, new value on the map as a target", RandomMap(random, 4, 3, mixed, 5), ByValue(3, 1, 50, 2, &small) },
        { "value, new value protected", RandomMap(random, 4, 3, mixed, 0), ByValue(5, 1, 30, 2, &small) },
        { "value, new value without an entry", RandomMap(random, 4, 3, mixed, 0), ByValue(77, 1, 50, 2, &small) },
        { "value, source without an entry", RandomMap(random, 4, 3, "00000U12P", 0), ByValue(7, 77, 50, 2, &small) },
        { "value, source protected", RandomMap(random, 4, 3, "0000P12", 0), ByValue(7, 5, 50, 1, &small) },
        { "value, one tile", RandomMap(random, 1, 1, "0012PU", 0), ByValue(7, 1, 50, 9, &small) },
        { "value, one tile row", RandomMap(random, 9, 1, mixed, 0), ByValue(7, 1, 40, 2, &small) },
        { "value, one tile column", RandomMap(random, 1, 9, mixed, 0), ByValue(7, 1, 40, 2, &small) },
        { "value, the widest width", RandomMap(random, 3, 2, "0000000001P", 0), ByValue(7, 1, 20, INT_MAX, &small) },
        { "value, spread table", RandomMap(random, 4, 3, mixed, 3), ByValue(7, 1, 50, 3, &spread) },
        { "category, rate 50", RandomMap(random, 4, 3, mixed, 0), ByCategory(2, "Road", 50, 2, &small) },
        { "category, rate 13, width 4", RandomMap(random, 4, 3, mixed, 5), ByCategory(7, "Road", 13, 4, &small) },
        { "category, new value in it", RandomMap(random, 4, 3, mixed, 0), ByCategory(4, "Road", 50, 2, &small) },
        { "category, other case", RandomMap(random, 4, 3, mixed, 0), ByCategory(7, "wAtEr", 50, 1, &small) },
        { "category, protected", RandomMap(random, 4, 3, mixed, 0), ByCategory(7, "Wall", 50, 2, &small) },
        { "category, spread table", RandomMap(random, 4, 3, mixed, 0), ByCategory(7, "Road", 50, 2, &spread) },
        // Up to 45 sources cover an element at rate 1 beside elements covered once.
        { "a block beside a lone source", BlockBesideALoneSource(), ByValue(7, 1, 1, 4, &small) },
        { "long stretches covered once", LongStretchesCoveredOnce(), ByValue(7, 1, 50, 1, &small) },
    };
    for (const Case& c : cases)
        for (const bool defined : { false, true }) {
            std::string fault;
            const std::vector<int> counts = WrittenCounts(c.start, c.call, kSeeds, defined, fault);
            const Deviation deviation = Judge(c.start, c.call, counts, kSeeds);
            const std::string label = c.name + (defined ? ", the defining loops" : ", the program");
            EXPECT_EQ(fault, "") << label;
            const std::size_t across = std::size_t(c.start.MapXTiles) * 4;
            EXPECT_LE(deviation.worst, kBound)
                << label << ", at " << deviation.at % across << ", " << deviation.at / across;
        }
}

// Targets among tens of thousands of sources, each covered by every one of them or by squares of up to 255 x 255
// and 257 x 257 nearly all sources: at rate 1 every one is written, as at rate 100, save at odds below 10^-69.
TEST(MapSurroundTerrain, WritesTargetsCoveredByTensOfThousandsOfSources)
{
    const TerrainElementListClass table = Table();
    MapClass allSources = MapOf(std::vector<std::string>(208, std::string(208, '1')));
    for (const int x : { 0, 63, 64, 100, 207 })
        Terrain(allSources, x, x / 2) = 0;
    std::mt19937 random(43);
    const MapClass nearlyAll = RandomMap(random, 70, 70, std::string(255, '1') + "0", 0);
    // Sources everywhere but two strips of targets.
    MapClass strips = MapOf(std::vector<std::string>(280, std::string(280, '1')));
    for (int y = 0; y < 280; ++y) {
        Terrain(strips, 140, y) = 0;
        if (y > 12 && y < 280 - 12)
            Terrain(strips, 141, y) = 0;
    }
    const std::array<std::pair<const MapClass*, std::int32_t>, 3> maps { { { &allSources, 300 }, { &nearlyAll, 127 },
        { &strips, 128 } } };
    for (const auto& [start, width] : maps)
        for (const std::int32_t percent : { 1, 100 }) {
            const Surround call = ByValue(7, 1, percent, width, &table);
            std::string fault;
            const std::vector<int> counts = WrittenCounts(*start, call, 1, false, fault);
            EXPECT_EQ(fault, "");
            EXPECT_EQ(Judge(*start, call, counts, 1).worst, 0) << "width " << width << ", rate " << percent;
            EXPECT_GT(std::count(counts.begin(), counts.end(), 1), 4);
        }
}

TEST(MapSurroundTerrain, EqualsTheLiteralLoopsOnRandomMaps)
{
    const TerrainElementListClass table = Table();
    std::mt19937 random(17);
    int changed = 0;
    for (int round = 0; round < 64; ++round) {
        const int across = 1 + round % 5;
        const int down = 1 + (round / 5) % 4;
        const MapClass start = RandomMap(random, across, down, round % 2 ? "0123456789U" : "000001122P3U", 7);
        const std::int32_t width = std::array { 0, 1, 2, 3, 5, 9, -1, 2147483647 }[std::size_t(round % 8)];
        const std::int32_t percent = std::array { 100, 150, 100, 0, 100, -5, 150, 100 }[std::size_t(round / 8)];
        const std::int32_t source = std::int32_t(round % 3);
        const std::int32_t newValue = std::int32_t(round % 7 == 0 ? source : (round * 3) % 10);
        const QByteArray category
            = std::array<QByteArray, 4> { "Grass", "water", "Wall", "Road" }[std::size_t(round % 4)];

        MapClass expected = start, actual = start;
        PercentDraw literalDraw(1), draw(1);
        ByValue(newValue, source, percent, width, &table).RunDefined(expected, literalDraw);
        MapSurroundTerrain(actual, &table, newValue, source, percent, width, draw);
        EXPECT_TRUE(SameTilesAndMarks(expected, actual)) << "by value, round " << round;
        changed += !SameTilesAndMarks(expected, start);

        expected = start;
        actual = start;
        ByCategory(newValue, category, percent, width, &table).RunDefined(expected, literalDraw);
        MapSurroundTerrainByCategory(actual, &table, newValue, category, percent, width, draw);
        EXPECT_TRUE(SameTilesAndMarks(expected, actual)) << "by category, round " << round;
        changed += !SameTilesAndMarks(expected, start);
    }
    EXPECT_GT(changed, 50) << "the rounds write something";
}

TEST(MapSurroundTerrain, EdgesAndSources)
{
    const TerrainElementListClass table = Table();
    PercentDraw draw(1);
    MapClass corner = MapOf({ "10000000", "00000000", "00000000", "0000000U" });
    MapSurroundTerrain(corner, &table, 7, 1, 100, 2, draw);
    EXPECT_EQ(PictureOf(corner), (std::vector<std::string> { "17700000", "77700000", "77700000", "0000000U" }))
        << "a 3 x 3 block in the corner, nothing around the sides";

    MapClass across = MapOf({ "00010000", "00000000", "0000000P", "00000000" });
    MapSurroundTerrain(across, &table, 7, 1, 100, 1, draw);
    EXPECT_EQ(PictureOf(across)[0], "00717000") << "into the next tile";

    // The new value equal to the source value: only the sources of the start, one ring deep.
    MapClass same = MapOf({ "00000000", "00100000", "000P0U00", "00000000" });
    MapSurroundTerrain(same, &table, 1, 1, 100, 1, draw);
    EXPECT_EQ(PictureOf(same), (std::vector<std::string> { "01110000", "01110000", "011P0U00", "00000000" }));
    EXPECT_EQ(CountMarks(same), 7);
    EXPECT_EQ(draw.Draws(), 0);

    MapClass none = MapOf({ "00000000", "00100000", "00000000", "00000000" });
    MapSurroundTerrain(none, &table, 7, 1, 100, 0, draw);
    MapSurroundTerrain(none, &table, 7, 1, 100, -3, draw);
    MapSurroundTerrainByCategory(none, &table, 7, "Desert", 100, 3, draw);
    EXPECT_EQ(PictureOf(none)[0], "00000000");
    EXPECT_EQ(CountMarks(none), 0);

    // Two members of a category side by side are both sources; a new value of the category stays put.
    MapClass category = MapOf({ "00000000", "00340000", "00000000", "00000000" });
    MapSurroundTerrainByCategory(category, &table, 4, "Road", 100, 1, draw);
    EXPECT_EQ(PictureOf(category), (std::vector<std::string> { "04444000", "04344000", "04444000", "00000000" }));
}

// Maps 68 and 80 elements wide, squares reaching across most of them and past the map's edges, and a table whose
// class numbers spread too far to be looked up in an array.
TEST(MapSurroundTerrain, EqualsTheLiteralLoopsAcrossLongRowsAndSpreadTables)
{
    const TerrainElementListClass spread = TableWithRoad(5000000);
    std::mt19937 random(29);
    int round = 0;
    for (const int width : { 1, 9, 31, 32, 63, 64, 65, 100 })
        for (const bool spreadTable : { false, true }) {
            const TerrainElementListClass table = spreadTable ? spread : Table();
            const int across = round % 2 ? 20 : 17;
            const int down = 1 + round % 3;
            const MapClass start = RandomMap(random, across, down, "00000000000000000011223P4U", 5);
            const std::int32_t percent = round % 2 ? 100 : 150;
            ++round;

            MapClass expected = start, actual = start;
            PercentDraw literalDraw(1), draw(1);
            ByValue(7, 1, percent, width, &table).RunDefined(expected, literalDraw);
            MapSurroundTerrain(actual, &table, 7, 1, percent, width, draw);
            EXPECT_TRUE(SameTilesAndMarks(expected, actual))
                << "by value, width " << width << ", spread " << spreadTable;
            EXPECT_FALSE(SameTilesAndMarks(start, actual)) << "width " << width;

            expected = start;
            actual = start;
            ByCategory(2, "Road", percent, width, &table).RunDefined(expected, literalDraw);
            MapSurroundTerrainByCategory(actual, &table, 2, "Road", percent, width, draw);
            EXPECT_TRUE(SameTilesAndMarks(expected, actual))
                << "by category, width " << width << ", spread " << spreadTable;
        }
}

// At rate 100 every reach from 1 to 30 on maps whose sides are no multiple of 16 tiles, sources crowded on the
// edges, through the test table, one with a class number beyond 255 and one whose class numbers spread too far
// for any array.
TEST(MapSurroundTerrain, EqualsTheLiteralLoopsAtEveryReach)
{
    const TerrainElementListClass wide = TableWithRoad(300);
    const TerrainElementListClass spread = TableWithRoad(5000000);
    const TerrainElementListClass small = Table();
    const std::array<const TerrainElementListClass*, 3> tables { &small, &wide, &spread };
    std::mt19937 random(37);
    for (int width = 1; width <= 30; ++width) {
        const TerrainElementListClass& table = *tables[std::size_t(width % 3)];
        const int across = std::array { 1, 3, 17, 33, 70 }[std::size_t(width % 5)];
        const int down = 1 + (width * 7) % 11;
        MapClass start = RandomMap(random, across, down, width % 2 ? "0000000000000001P35U" : "0012P3456789U", 9);
        // Sources along the four edges.
        for (int x = 0; x < across * 4; x += 1 + width % 4) {
            Mark(start, x, 0) = false;
            Terrain(start, x, 0) = 1;
            Terrain(start, across * 4 - 1 - x, down * 4 - 1) = 3;
        }
        for (int y = 0; y < down * 4; y += 2 + width % 5) {
            Terrain(start, 0, y) = 4;
            Terrain(start, across * 4 - 1, y) = 1;
        }
        const std::int32_t percent = width % 4 == 1 ? 150 : 100;

        MapClass expected = start, actual = start;
        PercentDraw literalDraw(1), draw(1);
        ByValue(7, 1, percent, width, &table).RunDefined(expected, literalDraw);
        MapSurroundTerrain(actual, &table, 7, 1, percent, width, draw);
        EXPECT_TRUE(SameTilesAndMarks(expected, actual)) << "by value, width " << width;
        EXPECT_FALSE(SameTilesAndMarks(start, actual)) << "width " << width;

        expected = start;
        actual = start;
        ByCategory(2, "Road", percent, width, &table).RunDefined(expected, literalDraw);
        MapSurroundTerrainByCategory(actual, &table, 2, "Road", percent, width, draw);
        EXPECT_TRUE(SameTilesAndMarks(expected, actual)) << "by category, width " << width;
    }
}

// At rate 100 a lone source at every row of a tile and sparse sources down tall maps reach no row beyond their
// squares, above or below.
TEST(MapSurroundTerrain, SquaresEndAtTheirReachDownTallMaps)
{
    const TerrainElementListClass table = Table();
    std::mt19937 random(41);
    for (const int width : { 3, 4, 5, 7, 8, 13, 16, 25 }) {
        for (int sourceRow = 0; sourceRow < 8; ++sourceRow) {
            const int down = (sourceRow + 2 * width + 8) / 4 + 1;
            MapClass start = MapOf(std::vector<std::string>(std::size_t(down * 4), "00000000"));
            Terrain(start, 5, sourceRow) = 1;
            MapClass expected = start, actual = start;
            PercentDraw literalDraw(1), draw(1);
            ByValue(7, 1, 100, width, &table).RunDefined(expected, literalDraw);
            MapSurroundTerrain(actual, &table, 7, 1, 100, width, draw);
            EXPECT_TRUE(SameTilesAndMarks(expected, actual)) << "width " << width << ", source row " << sourceRow;
        }
        // About one source in 300 elements, some of them marked, on 40 tile rows.
        const MapClass start = RandomMap(random, 3, 40, std::string(299, '0') + "1", 40);
        MapClass expected = start, actual = start;
        PercentDraw literalDraw(1), draw(1);
        ByValue(7, 1, 100, width, &table).RunDefined(expected, literalDraw);
        MapSurroundTerrain(actual, &table, 7, 1, 100, width, draw);
        EXPECT_TRUE(SameTilesAndMarks(expected, actual)) << "sparse, width " << width;
    }
}
