#include <gtest/gtest.h>

#include "losfakes.h"
#include "losreference.h"

#include <algorithm>
#include <set>

namespace {

LosRunResult Calculate(LosWay way, LosTestMap& map, FakeLosProgress& progress, int threads = 1)
{
    map.request.threads = threads;
    return RecalculateLos(way, map.request, progress);
}

LosRunResult Calculate(LosWay way, LosTestMap& map, int threads = 1)
{
    FakeLosProgress progress;
    return Calculate(way, map, progress, threads);
}

int VisibleTargets(const LosDataClass& table, int viewer, int view)
{
    int count = 0;
    for (int target = 0; target < table.MegaTilesCount(); ++target)
        count += table.Flag(viewer, target, view);
    return count;
}

bool NoFlagSet(const LosDataClass& table)
{
    return std::ranges::all_of(table.Bits(), [](std::uint8_t byte) { return byte == 0; });
}

} // namespace

// Limits −1, 0, 1 and 2 on a map of 4 × 4 deployment tiles.
TEST(LosWays, DistanceLimitsOnTwelveByTwelveTiles)
{
    LosTestMap map(12, 12);
    map.request.limits = { -1, 0, 1, 2 };
    for (int threads : { 1, 4 }) {
        const LosRunResult result = Calculate(LosWay::DistanceOnly, map, threads);
        ASSERT_EQ(result.end, LosRunEnd::Complete);
        const LosDataClass& table = result.table;
        for (int v = 0; v < 16; ++v) {
            const int c = v % 4, r = v / 4;
            EXPECT_EQ(VisibleTargets(table, v, 0), 16);
            EXPECT_EQ(VisibleTargets(table, v, 1), 0);
            EXPECT_EQ(VisibleTargets(table, v, 2), 1);
            EXPECT_TRUE(table.Flag(v, v, 2));
            const int edges = (c == 0 || c == 3) + (r == 0 || r == 3);
            EXPECT_EQ(VisibleTargets(table, v, 3), edges == 2 ? 4 : edges == 1 ? 6 : 9) << v;
        }
    }
}

// Limit 3 on 10 × 10 deployment tiles: the corner tile sees 9 tiles, tile 55 sees 25.
TEST(LosWays, DistanceLimitReachesASquare)
{
    LosTestMap map(30, 30);
    map.request.limits = { 3, 3, 3, 3 };
    const LosRunResult result = Calculate(LosWay::DistanceOnly, map);
    EXPECT_EQ(VisibleTargets(result.table, 0, 0), 9);
    EXPECT_EQ(VisibleTargets(result.table, 55, 0), 25);
    for (int target : { 33, 34, 35, 36, 37, 73, 77 })
        EXPECT_TRUE(result.table.Flag(55, target, 0)) << target;
    for (int target : { 32, 38, 25, 85 })
        EXPECT_FALSE(result.table.Flag(55, target, 0)) << target;
}

// Four deployment tiles are computed; three or fewer, or all limits 0, leave every flag false, and the
// run is complete all the same.
TEST(LosWays, NothingToComputeIsComplete)
{
    struct Case {
        int xTiles, yTiles;
        std::array<int, 4> limits;
        bool computed;
    };
    for (const Case& c : { Case { 6, 6, { -1, -1, -1, -1 }, true }, Case { 9, 3, { -1, -1, -1, -1 }, false },
             Case { 5, 5, { -1, -1, -1, -1 }, false }, Case { 12, 12, { 0, 0, 0, 0 }, false } }) {
        for (LosWay way : { LosWay::DistanceOnly, LosWay::Original, LosWay::ElevationTile, LosWay::MegaTile }) {
            LosTestMap map(c.xTiles, c.yTiles);
            map.request.limits = c.limits;
            FakeLosProgress progress;
            const LosRunResult result = Calculate(way, map, progress);
            ASSERT_EQ(result.end, LosRunEnd::Complete) << c.xTiles << "x" << c.yTiles;
            EXPECT_EQ(NoFlagSet(result.table), !c.computed) << c.xTiles << "x" << c.yTiles << " way " << int(way);
            EXPECT_EQ(progress.closes, 1);
            // the calculation phase only when there is something to compute
            EXPECT_EQ(progress.phases.back() == QStringLiteral("LOS tile calculation..."), c.computed);
        }
    }
}

// The phases of the progress window, its bar at the rows and the expected time from the first row on.
TEST(LosWays, ProgressShowsThePhasesAndTheExpectedTime)
{
    LosTestMap map(30, 30); // 100 deployment tiles
    FakeLosProgress progress;
    progress.ticksPerQuestion = 6;
    const LosRunResult result = Calculate(LosWay::DistanceOnly, map, progress);
    ASSERT_EQ(result.end, LosRunEnd::Complete);
    EXPECT_EQ(progress.phases,
        (std::vector<QString> { "LOS calculation in progress...", "LOS tile init...", "LOS tile calculation..." }));
    EXPECT_EQ(progress.phaseSteps.back(), 100);
    ASSERT_FALSE(progress.texts.empty());
    EXPECT_EQ(progress.texts.front(), QStringLiteral("LOS tile calculation...  expected time: 00:00:00"));
    EXPECT_EQ(progress.texts.size(), 7u) << "rows 0, 16, 32, 48, 64, 80 and 96";
    EXPECT_EQ(progress.steps.front(), 0);
    EXPECT_EQ(progress.steps.back(), 100);
    EXPECT_TRUE(std::ranges::is_sorted(progress.steps));
    EXPECT_EQ(progress.closes, 1);
}

TEST(LosWays, EstimateTexts)
{
    struct Case {
        std::int64_t ticks;
        int done, rows;
        const char* shown;
    };
    for (const Case& c : { Case { 0, 0, 100, "00:00:00" }, Case { 600, 16, 100, "00:00:51" },
             Case { 216000 + 9 * 3600 + 26 * 60 + 40, 1, 2, "01:09:26" }, Case { 216000LL * 123, 1, 2, "123:00:00" },
             Case { 599, 1, 2, "00:00:09" }, Case { 5000, 100, 100, "00:00:00" } })
        EXPECT_EQ(LosEstimateText(c.ticks, c.done, c.rows),
            QStringLiteral("LOS tile calculation...  expected time: ") + QLatin1String(c.shown))
            << c.ticks;
}

// A cancel at a chosen row ends the run as cancelled, on one thread and on several.
TEST(LosWays, CancelEndsTheRun)
{
    for (LosWay way : { LosWay::DistanceOnly, LosWay::Original, LosWay::ElevationTile, LosWay::MegaTile }) {
        LosTestMap map(30, 30);
        Generate(map, 3);
        FakeLosProgress progress;
        progress.cancelAtStep = 20;
        LosRunResult result = Calculate(way, map, progress);
        EXPECT_EQ(result.end, LosRunEnd::Cancelled) << int(way);
        EXPECT_GE(progress.steps.back(), 20);
        EXPECT_LT(progress.steps.back(), 100);
        EXPECT_EQ(progress.closes, 1);

        FakeLosProgress now;
        now.cancelNow = true;
        result = Calculate(way, map, now, 8);
        EXPECT_EQ(result.end, LosRunEnd::Cancelled) << int(way);
        EXPECT_EQ(now.closes, 1);
    }
}

// What the ways refuse, and with which message.
TEST(LosWays, RefusalsSayWhy)
{
    // no elements file: the terrain ways refuse with the message, the distance-only way does not need one
    {
        LosTestMap map(12, 12);
        map.request.map.kinds.clear();
        for (LosWay way : { LosWay::Original, LosWay::ElevationTile, LosWay::MegaTile }) {
            FakeLosProgress progress;
            const LosRunResult result = Calculate(way, map, progress);
            EXPECT_EQ(result.end, LosRunEnd::Refused);
            EXPECT_EQ(result.message, QStringLiteral("no terrain element file loaded, LOS cannot be generated!"));
            EXPECT_TRUE(progress.phases.empty()) << "refused before any progress window";
        }
        EXPECT_EQ(Calculate(LosWay::DistanceOnly, map).end, LosRunEnd::Complete);
    }
    // no tile data: refused silently
    {
        LosTestMap map(12, 12);
        map.request.map.tiles = {};
        const LosRunResult result = Calculate(LosWay::MegaTile, map);
        EXPECT_EQ(result.end, LosRunEnd::Refused);
        EXPECT_TRUE(result.message.isEmpty());
    }
    // beyond the table's 65,536 deployment tiles, for every way
    {
        LosTestMap map(3 * 65537, 3);
        map.request.limits = { 0, 0, 0, 0 };
        for (LosWay way : { LosWay::DistanceOnly, LosWay::Original, LosWay::ElevationTile, LosWay::MegaTile }) {
            FakeLosProgress progress;
            const LosRunResult result = Calculate(way, map, progress);
            EXPECT_EQ(result.end, LosRunEnd::Refused);
            EXPECT_EQ(result.message, QStringLiteral("map too large for this kind of calculation"));
            EXPECT_EQ(progress.closes, 1);
        }
    }
}

// The elevation-tile way takes 255 × 255 tiles (7,225 deployment tiles) and refuses 258 × 255 (7,310).
TEST(LosWays, ElevationTileWaySizeLimit)
{
    for (auto [xTiles, accepted] : { std::pair { 255, true }, { 258, false }, { 240, true } }) {
        LosTestMap map(xTiles, 255);
        map.request.limits = { 0, 0, 0, 0 };
        FakeLosProgress progress;
        const LosRunResult result = Calculate(LosWay::ElevationTile, map, progress);
        EXPECT_EQ(result.end, accepted ? LosRunEnd::Complete : LosRunEnd::Refused) << xTiles;
        EXPECT_EQ(result.message,
            accepted ? QString() : QStringLiteral("map too large for this kind of calculation"));
        EXPECT_EQ(progress.closes, 1);
        // the other terrain ways take it
        EXPECT_EQ(Calculate(LosWay::MegaTile, map).end, LosRunEnd::Complete);
    }
}

// The worked example of the original way: two deployment tiles side by side, both on ground 10. The
// sight lines of the four layers over the 13 elements of the walk form these stairs, and an element at a
// line's height reaches it while one unit lower does not.
TEST(LosWays, OriginalWayExampleElementByElement)
{
    struct Stair {
        int first, last;
        int sight[4];
    };
    const Stair stairs[] = { { 1, 3, { 12, 12, 14, 14 } }, { 4, 7, { 12, 13, 13, 14 } }, { 8, 11, { 12, 14, 12, 14 } },
        { 12, 13, { 12, 15, 11, 14 } } };
    for (const Stair& stair : stairs) {
        for (int k = stair.first; k <= stair.last; ++k) {
            for (int layer = 0; layer < 4; ++layer) {
                for (int below : { 0, 1 }) {
                    LosTestMap map(6, 6); // 2 × 2 deployment tiles
                    map.FillElevation(10);
                    map.request.blockingOriginal = { 0, 0, 0, 0 };
                    const int height = stair.sight[layer] - below;
                    const int ex = 5 + k; // step k's element, in row 6
                    map.Elevation(ex, 6) = height;
                    // on a centre tile the ground height stays 10
                    if (ex < 8)
                        map.Elevation(4, 4) -= height - 10;
                    if (ex >= 16)
                        map.Elevation(16, 4) -= height - 10;
                    const LosRunResult result = Calculate(LosWay::Original, map);
                    ASSERT_EQ(result.table.MegaTile(0).OriginalBaseElevation, 10);
                    ASSERT_EQ(result.table.MegaTile(1).OriginalBaseElevation, 10);
                    for (int other = 0; other < 4; ++other)
                        EXPECT_EQ(result.table.Flag(0, 1, other), height < stair.sight[other])
                            << "step " << k << " height " << height << " layer " << other;
                }
            }
        }
    }
    // the example's own element: height 13 at step 6 counts for layers 0, 1 and 2; a count equal to
    // the threshold leaves the pair visible, one more hides it
    LosTestMap map(6, 6);
    map.FillElevation(10);
    map.Elevation(11, 6) = 13;
    EXPECT_EQ(ReferenceOriginalCounts(map.request, 0, 1), (std::array<int, 4> { 1, 1, 1, 0 }));
    map.request.blockingOriginal = { 0, 1, 0, 0 };
    EXPECT_EQ(Calculate(LosWay::Original, map).table.Vision(0, 1), (LOSVisionClass { false, true, false, true }));
}

// Ground 10 and 30 on neighbours: every rise interval is 0 and the sight lines stay level at the
// viewer's eye: an element at 32 blocks the soldier's view from the high tile but not the vehicle's.
TEST(LosWays, OriginalWaySteepDifferencesKeepTheLineLevel)
{
    LosTestMap map(6, 6);
    map.FillElevation(10);
    for (int ey = 0; ey < 12; ++ey)
        for (int ex = 12; ex < 24; ++ex)
            map.Elevation(ex, ey) = 30;
    map.request.blockingOriginal = { 0, 0, 0, 0 };
    map.Elevation(14, 6) = 33; // step 5 of the walk from tile 1, outside its centre tile
    LosRunResult result = Calculate(LosWay::Original, map);
    EXPECT_EQ(result.table.Vision(1, 0), (LOSVisionClass { false, false, true, true }));
    map.Elevation(14, 6) = 34;
    result = Calculate(LosWay::Original, map);
    EXPECT_EQ(result.table.Vision(1, 0), (LOSVisionClass { false, false, false, false }));
}

// The walks of the original way between (0, 0) and (2, 1) meet a tie: the way back passes other
// elements, and an element on one walk only hides the pair in that direction only.
TEST(LosWays, OriginalWayTieWalks)
{
    const auto out = ReferenceLine(6, 6, 30, 18);
    const auto back = ReferenceLine(30, 18, 6, 6);
    ASSERT_EQ(out.size(), 25u);
    const std::vector<std::pair<int, int>> outStart = { { 6, 6 }, { 7, 7 }, { 8, 7 }, { 9, 8 }, { 10, 8 } };
    const std::vector<std::pair<int, int>> backStart = { { 30, 18 }, { 29, 17 }, { 28, 17 } };
    EXPECT_TRUE(std::equal(outStart.begin(), outStart.end(), out.begin()));
    EXPECT_EQ(out[23], std::make_pair(29, 18));
    EXPECT_TRUE(std::equal(backStart.begin(), backStart.end(), back.begin()));
    EXPECT_EQ(back[23], std::make_pair(7, 6));

    const std::set<std::pair<int, int>> backCells(back.begin(), back.end());
    for (auto [ex, ey] : out) {
        if (backCells.contains({ ex, ey }) || ex < 8 || ex >= 28)
            continue; // on both walks, or on a centre tile
        LosTestMap map(9, 6); // 3 × 2 deployment tiles
        map.request.blockingOriginal = { 0, 0, 0, 0 };
        map.Elevation(ex, ey) = 50;
        const LosRunResult result = Calculate(LosWay::Original, map);
        EXPECT_EQ(result.table.Vision(0, 5), LOSVisionClass {}) << ex << " " << ey;
        EXPECT_EQ(result.table.Vision(5, 0), (LOSVisionClass { true, true, true, true })) << ex << " " << ey;
    }
}

// The deployment-tile way on three tiles in a row: the middle tile's ground against the thresholds.
TEST(LosWays, DeploymentTileWayMiddleGround)
{
    struct Case {
        int middle;
        LOSVisionClass seen;
    };
    for (const Case& c : { Case { 9, { true, true, true, true } }, Case { 10, { false, false, false, true } },
             Case { 21, { false, false, false, true } }, Case { 22, {} } }) {
        LosTestMap map(9, 6); // 3 × 2 deployment tiles; row 0 is the line
        for (int ey = 0; ey < 12; ++ey)
            for (int ex = 12; ex < 24; ++ex)
                map.Elevation(ex, ey) = c.middle;
        const LosRunResult result = Calculate(LosWay::MegaTile, map);
        EXPECT_EQ(result.table.MegaTile(1).BaseElevation, c.middle);
        EXPECT_EQ(result.table.Vision(0, 2), c.seen) << c.middle;
    }
    // a target at 15: vehicles see it; the way back differs by its thresholds
    LosTestMap map(9, 6);
    for (int ey = 0; ey < 12; ++ey)
        for (int ex = 24; ex < 36; ++ex)
            map.Elevation(ex, ey) = 15;
    const LosRunResult result = Calculate(LosWay::MegaTile, map);
    EXPECT_EQ(result.table.Vision(0, 2), (LOSVisionClass { false, false, true, true }));
    EXPECT_EQ(result.table.Vision(2, 0), (LOSVisionClass { false, true, false, true }));
}

// A building weighs 100 on the line: it hides every pair whose line it is on, from its own tile too,
// unless the thresholds are far lower; limits still apply to a tile's view of itself.
TEST(LosWays, DeploymentTileWayBuildings)
{
    LosTestMap map(9, 6);
    map.request.map.kinds = { { 0, 0 }, { 1, 0 } };
    map.Terrain(15, 15) = 1; // deployment tile 4, column 1 of row 1
    map.request.limits = { -1, 0, 1, 5 };
    LosRunResult result = Calculate(LosWay::MegaTile, map);
    EXPECT_EQ(result.table.MegaTile(4).BaseBuildings, 10);
    EXPECT_EQ(result.table.Vision(4, 4), (LOSVisionClass { true, false, true, true }));
    for (int other : { 0, 1, 2, 3, 5 }) {
        EXPECT_EQ(result.table.Vision(4, other), LOSVisionClass {}) << other;
        EXPECT_EQ(result.table.Vision(other, 4), LOSVisionClass {}) << other;
    }
    EXPECT_EQ(result.table.Vision(0, 2).VehicleViewingVehicle, true) << "not on the building's line";
    map.request.blockingTolp.fill(-200);
    map.request.limits = { -1, -1, -1, -1 };
    result = Calculate(LosWay::MegaTile, map);
    EXPECT_EQ(result.table.Vision(4, 0), (LOSVisionClass { true, true, true, true }));
}

// Tie walks of the deployment-tile way: from (0, 0) to (2, 1) over (1, 1), back over (1, 0); a building
// on (1, 1) hides the pair in one direction only. Walks without a tie visit the same tiles both ways.
TEST(LosWays, DeploymentTileWayTieWalks)
{
    using Cells = std::vector<std::pair<int, int>>;
    EXPECT_EQ(ReferenceLine(0, 0, 2, 1), (Cells { { 0, 0 }, { 1, 1 }, { 2, 1 } }));
    EXPECT_EQ(ReferenceLine(2, 1, 0, 0), (Cells { { 2, 1 }, { 1, 0 }, { 0, 0 } }));
    EXPECT_EQ(ReferenceLine(0, 0, 3, 1), (Cells { { 0, 0 }, { 1, 0 }, { 2, 1 }, { 3, 1 } }));
    EXPECT_EQ(ReferenceLine(0, 0, 1, 3), (Cells { { 0, 0 }, { 0, 1 }, { 1, 2 }, { 1, 3 } }));
    EXPECT_EQ(ReferenceLine(0, 0, 3, 3), (Cells { { 0, 0 }, { 1, 1 }, { 2, 2 }, { 3, 3 } }));
    EXPECT_EQ(ReferenceLine(0, 0, 1, 0), (Cells { { 0, 0 }, { 1, 0 } }));

    LosTestMap map(9, 6);
    map.request.map.kinds = { { 0, 0 }, { 1, 0 } };
    map.Terrain(15, 15) = 1; // deployment tile (1, 1)
    const LosRunResult result = Calculate(LosWay::MegaTile, map);
    EXPECT_EQ(result.table.Vision(0, 5), LOSVisionClass {});
    EXPECT_EQ(result.table.Vision(5, 0), (LOSVisionClass { true, true, true, true }));
}

// The elevation-tile way's tie walk over map tiles, from (1, 1) to (7, 4) and back: a building on map
// tile (2, 2) hides the pair one way only.
TEST(LosWays, ElevationTileWayTieWalks)
{
    using Cells = std::vector<std::pair<int, int>>;
    EXPECT_EQ(ReferenceLine(1, 1, 7, 4), (Cells { { 1, 1 }, { 2, 2 }, { 3, 2 }, { 4, 3 }, { 5, 3 }, { 6, 4 }, { 7, 4 } }));
    EXPECT_EQ(ReferenceLine(7, 4, 1, 1), (Cells { { 7, 4 }, { 6, 3 }, { 5, 3 }, { 4, 2 }, { 3, 2 }, { 2, 1 }, { 1, 1 } }));

    LosTestMap map(9, 6);
    map.request.map.kinds = { { 0, 0 }, { 1, 0 } };
    map.Tile(2, 2).TerrainElements[0] = 1;
    LosRunResult result = Calculate(LosWay::ElevationTile, map);
    EXPECT_EQ(result.table.Vision(0, 5), LOSVisionClass {});
    EXPECT_EQ(result.table.Vision(5, 0), (LOSVisionClass { true, true, true, true }));

    // Tv − L = −9 and Tt − L = −11 give False, True, False and True; the reverse pair, whose walk has no
    // tie, False, False, True and True: a hill of 9 on map tile (4, 1) between the viewer on 0 and the
    // target on −2.
    LosTestMap hill(9, 6);
    for (int ey = 0; ey < 12; ++ey)
        for (int ex = 24; ex < 36; ++ex)
            hill.Elevation(ex, ey) = -2;
    hill.Tile(4, 1).Elevations.fill(9);
    result = Calculate(LosWay::ElevationTile, hill);
    EXPECT_EQ(result.table.Vision(0, 2), (LOSVisionClass { false, true, false, true }));
    EXPECT_EQ(result.table.Vision(2, 0), (LOSVisionClass { false, false, true, true }));
}

// Ground sunk evenly: the line keeps 0 while both tiles stand below it.
TEST(LosWays, SunkGroundLeavesOnlyVehicles)
{
    for (LosWay way : { LosWay::MegaTile, LosWay::ElevationTile }) {
        for (auto [depth, seen] : { std::pair { -20, LOSVisionClass { false, false, false, true } },
                 { -15, LOSVisionClass { false, false, false, true } },
                 { -5, LOSVisionClass { true, true, true, true } } }) {
            LosTestMap map(9, 6);
            map.FillElevation(depth);
            const LosRunResult result = Calculate(way, map);
            EXPECT_EQ(result.table.Vision(0, 4), seen) << int(way) << " " << depth;
            EXPECT_EQ(result.table.Vision(4, 4), (LOSVisionClass { true, true, true, true }));
        }
    }
}
