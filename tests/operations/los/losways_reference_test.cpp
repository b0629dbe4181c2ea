#include <gtest/gtest.h>

#include "losfakes.h"
#include "losreference.h"

#include <algorithm>
#include <sstream>

namespace {

const LosWay kWays[] = { LosWay::DistanceOnly, LosWay::Original, LosWay::ElevationTile, LosWay::MegaTile };

// Written to a stream: GCC 12 at -O3 takes `" " + std::to_string(n)` for overlapping copies (-Wrestrict).
std::string Describe(LosWay way, const LosTestMap& map, int threads)
{
    const LosRunRequest& r = map.request;
    std::ostringstream text;
    text << "way " << int(way) << " map " << r.map.xTiles << "x" << r.map.yTiles << (r.map.ve2 ? " VE2" : "")
         << " threads " << threads << " limits";
    for (int limit : r.limits)
        text << " " << limit;
    return text.str();
}

// The first pair where two tables differ, for the failure message.
std::string FirstDifference(const LosDataClass& a, const LosDataClass& b)
{
    for (int v = 0; v < a.MegaTilesCount(); ++v)
        for (int t = 0; t < a.MegaTilesCount(); ++t)
            for (int view = 0; view < 4; ++view)
                if (a.Flag(v, t, view) != b.Flag(v, t, view)) {
                    std::ostringstream text;
                    text << "viewer " << v << " target " << t << " view " << view << ": " << a.Flag(v, t, view);
                    return text.str();
                }
    return "none";
}

void ExpectSameTiles(const LosDataClass& a, const LosDataClass& b, const std::string& what)
{
    for (int n = 0; n < a.MegaTilesCount(); ++n) {
        const LOSTileClass& x = a.MegaTile(n);
        const LOSTileClass& y = b.MegaTile(n);
        ASSERT_TRUE(x.BaseElevation == y.BaseElevation && x.BaseBuildings == y.BaseBuildings
            && x.BaseHeight == y.BaseHeight && x.OriginalBaseElevation == y.OriginalBaseElevation
            && x.OriginalBaseBuildings == y.OriginalBaseBuildings && x.LOSTileNumber == y.LOSTileNumber)
            << what << " tile " << n;
    }
}

// Every way, on one thread and on several, gives the reference's table bit for bit.
void ExpectAllWaysMatch(LosTestMap& map)
{
    for (LosWay way : kWays) {
        const LosDataClass expected = ReferenceLosTable(way, map.request);
        for (int threads : { 1, 3, 8 }) {
            map.request.threads = threads;
            FakeLosProgress progress;
            LosRunResult result = RecalculateLos(way, map.request, progress);
            const std::string what = Describe(way, map, threads);
            ASSERT_EQ(result.end, LosRunEnd::Complete) << what;
            ASSERT_EQ(result.table.MegaTilesCount(), expected.MegaTilesCount()) << what;
            ASSERT_TRUE(std::ranges::equal(result.table.Bits(), expected.Bits()))
                << what << ", first difference at " << FirstDifference(result.table, expected);
            ExpectSameTiles(result.table, expected, what);
            EXPECT_EQ(progress.closes, 1) << what;
        }
    }
}

} // namespace

// Generated maps of several sizes, sides that are not multiples of 3 among them, both elevation
// layouts, drawn thresholds and mixed limits; lines in every direction, with and without ties.
TEST(LosWaysReference, GeneratedMapsMatchTheReferenceOnEveryWay)
{
    struct Case {
        int xTiles, yTiles;
        bool ve2;
        unsigned seed;
    };
    for (const Case& c : { Case { 14, 11, false, 1 }, Case { 25, 19, false, 2 }, Case { 31, 28, true, 3 },
             Case { 40, 13, false, 4 }, Case { 12, 12, true, 5 }, Case { 7, 44, false, 6 }, Case { 30, 30, false, 7 },
             Case { 28, 23, false, 8 } }) {
        LosTestMap map(c.xTiles, c.yTiles, c.ve2);
        Generate(map, c.seed);
        SCOPED_TRACE("seed " + std::to_string(c.seed));
        ExpectAllWaysMatch(map);
    }
}

// No limits at all: every line is walked to its end, the longest rays included.
TEST(LosWaysReference, UnlimitedAndSingleLimitsMatch)
{
    for (unsigned seed : { 11u, 12u, 13u }) {
        LosTestMap map(27, 21);
        Generate(map, seed);
        map.request.limits = { -1, -1, -1, -1 };
        SCOPED_TRACE("seed " + std::to_string(seed));
        ExpectAllWaysMatch(map);
        map.request.limits = { 0, 3, -1, 0 };
        ExpectAllWaysMatch(map);
    }
}

// Values at the ends of the 32-bit range, in elevations, numbers and the table's levels and heights:
// no overflow anywhere, and the same results as the reference.
TEST(LosWaysReference, AbsurdValuesMatch)
{
    for (unsigned seed : { 21u, 22u }) {
        LosTestMap map(19, 16, seed == 22u);
        Generate(map, seed, true);
        map.request.limits = { -1, 2, -1, 4 };
        SCOPED_TRACE("seed " + std::to_string(seed));
        ExpectAllWaysMatch(map);
    }
}

// A map so wide that its longest walks need 64-bit products (more than 2,729 deployment tiles in a row).
TEST(LosWaysReference, VeryWideMapsMatch)
{
    LosTestMap map(8200, 6);
    Generate(map, 31);
    map.request.limits = { 2, 2, 3, 2 };
    map.request.threads = 8;
    FakeLosProgress progress;
    const LosRunResult result = RecalculateOriginalWay(map.request, progress);
    ASSERT_EQ(result.end, LosRunEnd::Complete);
    const LosDataClass expected = ReferenceLosTable(LosWay::Original, map.request);
    EXPECT_TRUE(std::ranges::equal(result.table.Bits(), expected.Bits()))
        << FirstDifference(result.table, expected);
}
