/*
 * Checks the operations that fill, shift, scale and remap map elevations, and the lowest and
 * highest queries, on small maps built in code. The first tests compare the opening entries of
 * tile 0 with results worked by hand: selection modes, rounding, saturation and the entries used
 * on VE2 maps. The last test instead runs each changing operation except the fill beside a plain
 * loop on random maps and compares whole maps. Operations change the map in place, so a test that
 * calls several in a row depends on their order.
 */
#include <gtest/gtest.h>

#include "operations/elevation/elevationoperations.h"
#include "tests/operations/elevation/elevationfixtures.h"

#include <cmath>
#include <limits>
#include <random>
#include <vector>

using namespace elevationtest;

namespace {

// One above the lowest 32-bit integer, so a range from here to kOpenHigh in mode 0 takes in every
// elevation except kMin.
constexpr std::int32_t kOpenLow = -2147483647;
constexpr std::int32_t kOpenHigh = 2147483647;
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

// A 1 x 1 tile map whose 16 elevations are `values` (the rest 0).
MapClass OneTile(std::vector<std::int32_t> values, int mapType = kMapTypeVH3)
{
    MapClass map = MapOfTiles(1, 1, mapType);
    // The index runs over `values`, so it may hold at most the 16 entries of a tile.
    for (std::size_t j = 0; j < values.size(); ++j)
        map.MapData.Data[0].Elevations[j] = values[j];
    return map;
}

// Copies the first `count` entries of tile 0 alone; `count` must not exceed 16.
std::vector<std::int32_t> Elevations(const MapClass& map, std::size_t count)
{
    const auto& e = map.MapData.Data[0].Elevations;
    return { e.begin(), e.begin() + std::ptrdiff_t(count) };
}

} // namespace

TEST(ElevationOperations, SelectionModes)
{
    // The elevations 3, 5, 7, 10, 12; 99 marks an element that was filled.
    struct Case {
        const char* what;
        ElevationSelection selection;
        std::vector<std::int32_t> expected;
    };
    // Mode 0 needs both value >= low and value <= high, mode 1 either, mode 2 exactly one. With
    // 5..10, XOR takes 3 and 12, which pass one test each, and leaves 5, 7 and 10, which pass
    // both. With 10..5, 7 passes neither test, so OR and XOR leave it. A number that is no mode
    // chooses nothing.
    const Case cases[] = {
        { "AND 5..10", { 5, 10, 0 }, { 3, 99, 99, 99, 12 } },
        { "OR 5..10", { 5, 10, 1 }, { 99, 99, 99, 99, 99 } },
        { "XOR 5..10", { 5, 10, 2 }, { 99, 5, 7, 10, 99 } },
        { "AND 10..5", { 10, 5, 0 }, { 3, 5, 7, 10, 12 } },
        { "OR 10..5", { 10, 5, 1 }, { 99, 99, 7, 99, 99 } },
        { "XOR 10..5", { 10, 5, 2 }, { 99, 99, 7, 99, 99 } },
        { "mode 3", { 5, 10, 3 }, { 3, 5, 7, 10, 12 } },
        { "mode 9", { 5, 10, 9 }, { 3, 5, 7, 10, 12 } },
        { "mode 11", { 5, 10, 11 }, { 3, 5, 7, 10, 12 } },
        { "mode -1", { 5, 10, -1 }, { 3, 5, 7, 10, 12 } },
    };
    for (const Case& c : cases) {
        MapClass map = OneTile({ 3, 5, 7, 10, 12 });
        for (std::size_t j = 5; j < 16; ++j)
            map.MapData.Data[0].Elevations[j] = 3;
        MapFillElevation(map, 99, c.selection);
        EXPECT_EQ(Elevations(map, 5), c.expected) << c.what;
    }
}

TEST(ElevationOperations, TerrainValueModeLooksAtTerrainAlone)
{
    MapClass map = OneTile({ 1, 2, 3, 4 });
    map.MapData.Data[0].TerrainElements = { 7, 0, 7, 8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 7 };
    // In mode 10 the low bound, 7, is the terrain value sought, and elements 0, 2 and 15 hold it.
    // The high bound plays no part: read as a range, 7..-1000 would choose nothing.
    MapFillElevation(map, 50, { 7, -1000, 10 });
    EXPECT_EQ(Elevations(map, 4), (std::vector<std::int32_t> { 50, 2, 50, 4 }));
    EXPECT_EQ(map.MapData.Data[0].Elevations[15], 50);
    EXPECT_EQ(map.MapData.Data[0].TerrainElements[0], 7) << "terrain values are never written";
}

TEST(ElevationOperations, EntireMapReachesAllSixteenEntriesOfVE2TilesButTheLowestInteger)
{
    MapClass map = MapOfTiles(2, 1, kMapTypeVE2, 4);
    // Just below kOpenLow, so the fill has to pass over this one entry.
    map.MapData.Data[1].Elevations[3] = kMin;
    MapFillElevation(map, 9, { kOpenLow, kOpenHigh, 0 });
    for (const ElevationTileClass& tile : map.MapData.Data)
        for (std::size_t j = 0; j < 16; ++j) {
            // The tile is told by its address, so that entry 3 of tile 0 is still checked.
            if (&tile != &map.MapData.Data[1] || j != 3) {
                EXPECT_EQ(tile.Elevations[j], 9);
            }
        }
    EXPECT_EQ(map.MapData.Data[1].Elevations[3], kMin);
}

TEST(ElevationOperations, AddAndMultiply)
{
    MapClass map = OneTile({ 3, -3, 2, 0 });
    MapMultiplyElevation(map, 2.0, { kOpenLow, kOpenHigh, 0 });
    EXPECT_EQ(Elevations(map, 4), (std::vector<std::int32_t> { 6, -6, 4, 0 }));
    MapAddElevation(map, -5, { kOpenLow, kOpenHigh, 0 });
    EXPECT_EQ(Elevations(map, 4), (std::vector<std::int32_t> { 1, -11, -1, -5 })) << "no floor at 0";
    // The products are 1.5, -16.5, -1.5 and -7.5; rounding down would give -17, -2 and -8 for the
    // negative ones.
    MapMultiplyElevation(map, 1.5, { kOpenLow, kOpenHigh, 0 });
    EXPECT_EQ(Elevations(map, 4), (std::vector<std::int32_t> { 1, -16, -1, -7 })) << "fractions dropped toward 0";
    // Only the 1 lies in 0..100, so the negative elements keep their values.
    MapMultiplyElevation(map, 0.0, { 0, 100, 0 });
    EXPECT_EQ(Elevations(map, 4), (std::vector<std::int32_t> { 0, -16, -1, -7 }));
    MapMultiplyElevation(map, -3.0, { -16, -16, 0 });
    EXPECT_EQ(Elevations(map, 2), (std::vector<std::int32_t> { 0, 48 }));
}

TEST(ElevationOperations, ResultsBeyondThirtyTwoBitsSaturate)
{
    MapClass map = OneTile({ kMax - 1, kMin + 1, 100, -100 });
    // The two additions work on separate signs: what the first one raises stays at 0 or above,
    // outside the range kMin..-1 of the second.
    MapAddElevation(map, 5, { 0, kMax, 0 });
    MapAddElevation(map, -5, { kMin, -1, 0 });
    EXPECT_EQ(Elevations(map, 4), (std::vector<std::int32_t> { kMax, kMin, 105, -105 }));
    // Mode 1 is needed here: element 1 is now kMin, which fails the low bound but passes the high
    // one, so OR still chooses it.
    MapMultiplyElevation(map, 1e300, { kOpenLow, kOpenHigh, 1 });
    EXPECT_EQ(Elevations(map, 4), (std::vector<std::int32_t> { kMax, kMin, kMax, kMin }));
    map = OneTile({ 7, -7 });
    // A product that is not a number becomes 0, not one of the limits.
    MapMultiplyElevation(map, std::nan(""), { kOpenLow, kOpenHigh, 1 });
    EXPECT_EQ(Elevations(map, 2), (std::vector<std::int32_t> { 0, 0 }));
    map = OneTile({ 7, -7 });
    MapMultiplyElevation(map, -std::numeric_limits<double>::infinity(), { kOpenLow, kOpenHigh, 1 });
    EXPECT_EQ(Elevations(map, 2), (std::vector<std::int32_t> { kMin, kMax }));

    map = OneTile({ kMax, kMin, 0 });
    // Turns the full range around with ratio -1. The ends lie 4294967295 apart, more than 32 bits
    // hold, and 0 becomes kMax - 2147483648 = -1.
    MapRecalcRangeElevation(map, kMin, kMax, kMax, kMin);
    EXPECT_EQ(Elevations(map, 3), (std::vector<std::int32_t> { kMin, kMax, -1 }));
    map = OneTile({ 10, -10 });
    // Equal old ends make this a shift by kMax - kMin = 4294967295, so even -10 ends far above the
    // limit.
    MapRecalcRangeElevation(map, kMin, kMin, kMax, 0);
    EXPECT_EQ(Elevations(map, 2), (std::vector<std::int32_t> { kMax, kMax }));
}

TEST(ElevationOperations, RangeRecalculation)
{
    struct Case {
        const char* what;
        std::int32_t oldLow, oldHigh, newLow, newHigh;
        std::vector<std::int32_t> before, after;
    };
    // An element becomes newLow plus the rounded (e - oldLow) * (newHigh - newLow) / (oldHigh -
    // oldLow). For 10..0 onto 0..10 the ratio is -1, so 3 gives 7 and 12, outside the old range,
    // gives -2. Equal old ends shift by newLow - oldLow and ignore newHigh: 5..5 onto 8 adds 3,
    // whatever the -400 says.
    const Case cases[] = {
        { "0..10 onto 0..20", 0, 10, 0, 20, { 15, -1, 5 }, { 30, -2, 10 } },
        { "10..0 onto 0..10", 10, 0, 0, 10, { 0, 3, 10, 12 }, { 10, 7, 0, -2 } },
        { "5..5 onto 8", 5, 5, 8, -400, { 0, 5, -3 }, { 3, 8, 0 } },
        { "5..5 onto 5", 5, 5, 5, 1000, { 0, 5, -3 }, { 0, 5, -3 } },
        { "0..3 onto 0..1", 0, 3, 0, 1, { 1, 2, 3, 6, -2 }, { 0, 1, 1, 2, -1 } },
        { "0..2 onto 0..1: halves away from 0", 0, 2, 0, 1, { 1, -1, 3 }, { 1, -1, 2 } },
    };
    for (const Case& c : cases) {
        MapClass map = OneTile(c.before);
        MapRecalcRangeElevation(map, c.oldLow, c.oldHigh, c.newLow, c.newHigh);
        EXPECT_EQ(Elevations(map, c.after.size()), c.after) << c.what;
    }
    MapClass ve2 = MapOfTiles(1, 1, kMapTypeVE2, 4);
    MapRecalcRangeElevation(ve2, 0, 1, 0, 2);
    EXPECT_EQ(ve2.MapData.Data[0].Elevations[15], 8) << "all 16 entries on VE2 maps";
}

TEST(ElevationOperations, LowestAndHighest)
{
    // A map never initialised has no tiles: both queries answer 0, and the two operations after
    // them just have to return.
    MapClass none;
    EXPECT_EQ(GetLowestElevation(none), 0);
    EXPECT_EQ(GetHighestElevation(none), 0);
    MapFillElevation(none, 5, {});
    MapRecalcRangeElevation(none, 0, 1, 0, 2);

    MapClass map = MapOfTiles(2, 1, kMapTypeVH3, 10);
    map.MapData.Data[1].Elevations[9] = -4;
    map.MapData.Data[0].Elevations[15] = 70;
    EXPECT_EQ(GetLowestElevation(map), -4);
    EXPECT_EQ(GetHighestElevation(map), 70);

    MapClass ve2 = MapOfTiles(2, 1, kMapTypeVE2, 10);
    ve2.MapData.Data[0].Elevations[0] = 12;
    ve2.MapData.Data[1].Elevations[0] = 11;
    // Entries 1 to 15 must not count on a VE2 map. Were they read, the answers would be -50 and
    // 500 instead of 11 and 12.
    ve2.MapData.Data[1].Elevations[5] = -50;
    ve2.MapData.Data[1].Elevations[6] = 500;
    EXPECT_EQ(GetLowestElevation(ve2), 11) << "entry 0 alone";
    EXPECT_EQ(GetHighestElevation(ve2), 12);

    MapClass lowestInteger = OneTile({ kMin });
    EXPECT_EQ(GetLowestElevation(lowestInteger), kMin);
}

namespace {

// All 16 entries of every tile in storage order, so two maps of the same size can be compared in
// one step.
std::vector<std::int32_t> AllElevations(const MapClass& map)
{
    std::vector<std::int32_t> all;
    for (const ElevationTileClass& tile : map.MapData.Data)
        all.insert(all.end(), tile.Elevations.begin(), tile.Elevations.end());
    return all;
}

} // namespace

// Every operation gives what the plain loop over the elements gives (one choice and one saturated result
// per element), on random maps whose values crowd the ends of the range, in every selection mode.
TEST(ElevationOperations, EqualTheLiteralLoopsOnRandomMaps)
{
    // A fixed seed gives the same maps on every run, so the round number in a failure message is
    // enough to find the case again.
    std::mt19937 random(18);
    // Draws with equal chance from the 40 lowest integers, the 40 highest, the whole 32-bit range,
    // and -200 to 200.
    auto value = [&random] {
        switch (random() % 4) {
        case 0:
            return std::int32_t(kMin + std::int32_t(random() % 40));
        case 1:
            return std::int32_t(kMax - std::int32_t(random() % 40));
        case 2:
            return std::int32_t(random());
        default:
            return std::int32_t(random() % 401) - 200;
        }
    };
    // Each element is tested once, on its old value, and a changed value is not tested again.
    // Chooses and SaturatedElevation are taken as given here; the tests above pin their results
    // with worked numbers.
    auto literal = [](MapClass& map, const ElevationSelection& selection, auto change) {
        for (ElevationTileClass& tile : map.MapData.Data)
            for (std::size_t j = 0; j < 16; ++j)
                if (selection.Chooses(tile.Elevations[j], tile.TerrainElements[j]))
                    tile.Elevations[j] = change(tile.Elevations[j]);
    };
    for (int round = 0; round < 200; ++round) {
        MapClass map = MapOfTiles(3, 2);
        for (ElevationTileClass& tile : map.MapData.Data)
            for (std::size_t j = 0; j < 16; ++j) {
                tile.Elevations[j] = value();
                tile.TerrainElements[j] = std::int32_t(random() % 3);
            }
        const int modes[] = { 0, 1, 2, 10 };
        ElevationSelection selection { value(), value(), modes[random() % 4] };
        // The terrain values are 0 to 2, so a bound drawn by value() would hardly ever match an
        // element.
        if (selection.selectMode == ElevationSelection::kTerrainValueMode)
            selection.lowBound = std::int32_t(random() % 3);
        const std::int32_t delta = value();
        const double factors[] = { 0.0, -1.0, 1.5, -2.75, 1e10, std::nan(""), double(value()) / 1000.0 };
        const double factor = factors[random() % 7];
        std::int32_t ends[] = { value(), value(), value(), value() };
        if (round % 4 == 1) {
            ends[1] = ends[0]; // a shift
        }
        else if (round % 4 == 2) {
            // Small ranges whose ratio is a multiple of 1/2 or 1/4: many results fall on a half.
            ends[0] = std::int32_t(random() % 21) - 10;
            // An old span of 2 or -4 with a new span of -4 to 4 gives ratios such as 1/2, where an
            // offset of 3 becomes 1.5. The span is never 0, so these rounds do not turn into
            // shifts.
            ends[1] = ends[0] + (random() % 2 ? 2 : -4);
            ends[2] = std::int32_t(random() % 21) - 10;
            ends[3] = ends[2] + std::int32_t(random() % 9) - 4;
        }
        SCOPED_TRACE(round);

        // `map` itself stays unchanged, so each of the three operations starts from the same
        // elevations.
        MapClass expected = map;
        MapClass actual = map;
        literal(expected, selection, [delta](std::int32_t e) { return SaturatedElevation(std::int64_t(e) + delta); });
        MapAddElevation(actual, delta, selection);
        EXPECT_EQ(AllElevations(actual), AllElevations(expected)) << "add " << delta;

        expected = map;
        actual = map;
        literal(expected, selection, [factor](std::int32_t e) { return SaturatedElevation(double(e) * factor); });
        MapMultiplyElevation(actual, factor, selection);
        EXPECT_EQ(AllElevations(actual), AllElevations(expected)) << "multiply " << factor;

        expected = map;
        actual = map;
        // The differences are taken in 64 bits because two ends can lie further apart than 32 bits
        // hold. When the old ends are equal the divisor is 0, but the loop below then takes the
        // shift and leaves the ratio unused.
        const double ratio = double(std::int64_t(ends[3]) - ends[2]) / double(std::int64_t(ends[1]) - ends[0]);
        // The bounds kMin..kMax choose every element, as the operation takes no selection. The
        // offset is rounded before the new low end is added: with -3 and an offset of 0.5 this
        // gives -2, while rounding the sum -2.5 would give -3.
        literal(expected, { kMin, kMax, 0 }, [&](std::int32_t e) {
            return ends[0] == ends[1]
                ? SaturatedElevation(std::int64_t(e) + ends[2] - ends[0])
                : SaturatedElevation(double(ends[2]) + std::round(ratio * double(std::int64_t(e) - ends[0])));
        });
        MapRecalcRangeElevation(actual, ends[0], ends[1], ends[2], ends[3]);
        EXPECT_EQ(AllElevations(actual), AllElevations(expected)) << "range";
    }
}
