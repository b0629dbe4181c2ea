/*
 * Checks how base elevation, buildings and height are derived from the elevations and terrain
 * numbers of map tiles. Most tests build a small LosTestMap, set its terrain kinds, change a few
 * elements, run a recalculation on a fresh record and compare the fields. A kind is a level and a
 * height, and elements refer to it by position in the list, so the kinds and the numbers used in
 * the cases must be changed together. The expected values depend on divisions that truncate toward
 * zero.
 */
#include <gtest/gtest.h>

#include "losfakes.h"

// Worked values of the deployment tiles' base values (the deployment-tile and elevation-tile ways).
TEST(LosTileValues, DeploymentTileBaseValues)
{
    struct Case {
        const char* what;
        bool ve2;
        std::function<void(LosTestMap&)> fill;
        int elevation, buildings, height;
    };
    // kinds: 0 grass, 1 level 4, 2 height 3, 3 height 200, 4 level -2
    const Case cases[] = {
        { "VE2: entry 0 of nine tiles, 91 \\ 9", true,
            [](LosTestMap& m) {
                for (int y = 0; y < 3; ++y)
                    for (int x = 0; x < 3; ++x) {
                        // The 500s would show up at once if anything but entry 0 were read. With
                        // the 11 set below, the sum is 8 × 10 + 11 = 91, and 91 / 9 = 10.
                        m.Tile(x, y).Elevations.fill(500);
                        m.Tile(x, y).Elevations[0] = 10;
                    }
                m.Tile(2, 2).Elevations[0] = 11;
            },
            10, 0, 0 },
        { "143 of 0 and one of 143", false, [](LosTestMap& m) { m.Tile(1, 1).Elevations[5] = 143; }, 0, 0, 0 },
        { "144 of 1", false, [](LosTestMap& m) { m.FillElevation(1); }, 1, 0, 0 },
        { "negative sum truncated toward zero", true,
            [](LosTestMap& m) {
                // The sum is -10, and -10 / 9 gives -1; rounding down would give -2.
                m.Tile(0, 0).Elevations[0] = -6;
                m.Tile(2, 1).Elevations[0] = -4;
            },
            -1, 0, 0 },
        { "the mean of all 144, not of the tiles' means", false,
            [](LosTestMap& m) {
                // The sum is 8 × 31 + 40 = 288, and 288 / 144 = 2. Averaging tile by tile would
                // give 1 eight times and 2 once, and 10 / 9 = 1.
                for (int y = 0; y < 3; ++y)
                    for (int x = 0; x < 3; ++x)
                        m.Tile(x, y).Elevations[0] = (x == 2 && y == 2) ? 40 : 31;
            },
            2, 0, 0 },
        { "one level 4 among level 0", false, [](LosTestMap& m) { m.Terrain(5, 7) = 1; }, 0, 40, 0 },
        { "negative levels never below 0", false,
            [](LosTestMap& m) {
                for (int e = 0; e < 12; ++e)
                    m.Terrain(e, e) = 4;
            },
            0, 0, 0 },
        { "144 of height 3: 432 \\ 144 \\ 2", false,
            [](LosTestMap& m) {
                for (int y = 0; y < 12; ++y)
                    for (int x = 0; x < 12; ++x)
                        m.Terrain(x, y) = 2;
            },
            0, 0, 1 },
        { "height 200 among numbers that do not count", false,
            [](LosTestMap& m) {
                for (int y = 0; y < 12; ++y)
                    for (int x = 0; x < 12; ++x)
                        m.Terrain(x, y) = -1;
                // 200 / 144 = 1 and 1 / 2 = 0. Dividing by the one element that has a kind would
                // give 100 instead.
                m.Terrain(3, 3) = 3;
            },
            0, 0, 0 },
        { "a number equal to the regular count is passed over", false,
            [](LosTestMap& m) {
                // The case has five kinds, 0 to 4, so 5 is the first number past the end.
                for (int y = 0; y < 12; ++y)
                    for (int x = 0; x < 12; ++x)
                        m.Terrain(x, y) = 5;
            },
            0, 0, 0 },
        { "VE2 maps take all 144 elements for buildings and heights", true,
            [](LosTestMap& m) {
                m.Terrain(11, 11) = 1;
                for (int x = 0; x < 12; ++x)
                    for (int y = 0; y < 12; ++y)
                        if (!(x == 11 && y == 11))
                            m.Terrain(x, y) = 2;
            },
            0, 40, 1 },
        { "leftover columns and rows count nowhere", false,
            [](LosTestMap& m) {
                // Four map tiles a side hold one deployment tile of three, so column 3 and row 3
                // belong to none.
                for (int y = 0; y < 4; ++y)
                    m.Tile(3, y).Elevations.fill(1000);
                for (int x = 0; x < 4; ++x)
                    m.Tile(x, 3).Elevations.fill(1000);
            },
            0, 0, 0 },
    };
    for (const Case& c : cases) {
        LosTestMap map(4, 4, c.ve2); // one deployment tile and a leftover column and row
        // A LosTestMap starts with a single kind of level and height 0, so the numbers 1 to 4
        // count for something only once this list is set.
        map.request.map.kinds = { { 0, 0 }, { 4, 0 }, { 0, 3 }, { 0, 200 }, { -2, 0 } };
        c.fill(map);
        LOSTileClass tile;
        RecalculateLOSTileTolpLike(tile, map.request.map);
        EXPECT_EQ(tile.BaseElevation, c.elevation) << c.what;
        EXPECT_EQ(tile.BaseBuildings, c.buildings) << c.what;
        EXPECT_EQ(tile.BaseHeight, c.height) << c.what;
        // This way must leave the original way's fields alone.
        EXPECT_EQ(tile.OriginalBaseElevation, 0) << c.what;
    }
}

// Height sums at the edges of the two divisions: 287 gives 0, 288 gives 1.
TEST(LosTileValues, HeightSumsRoundTowardZeroTwice)
{
    // A single element carries the whole sum. 287 / 144 = 1 and 1 / 2 = 0, while 288 gives 2 and
    // then 1; the negative sums mirror this, -288 giving -1 and -287 giving 0.
    for (auto [sum, expected] : { std::pair { 287, 0 }, { 288, 1 }, { -288, -1 }, { -287, 0 } }) {
        LosTestMap map(3, 3);
        map.request.map.kinds = { { 0, 0 }, { 0, sum } };
        map.Terrain(0, 0) = 1;
        LOSTileClass tile;
        RecalculateLOSTileTolpLike(tile, map.request.map);
        EXPECT_EQ(tile.BaseHeight, expected) << sum;
    }
}

// Which map tiles a deployment tile covers: on a map 10 tiles wide, tile 4 covers 33 to 35, 43 to 45
// and 53 to 55; its centre map tile for the original way is 44, and tile 3's is 41.
TEST(LosTileValues, DeploymentTilesCoverTheirMapTiles)
{
    // Ten map tiles hold three deployment tiles in a row with column 9 left over, so tile 4 is
    // column 1, row 1, and its first map tile is 3 + 3 × 10 = 33.
    LosTestMap map(10, 10);
    for (int t : { 33, 34, 35, 43, 44, 45, 53, 54, 55 })
        map.tiles[std::size_t(t)].Elevations.fill(9);
    map.tiles[41].Elevations.fill(-32);
    LOSTileClass tile;
    tile.LOSTileNumber = 4;
    RecalculateLOSTileTolpLike(tile, map.request.map);
    EXPECT_EQ(tile.BaseElevation, 9);
    RecalculateLOSTileOriginalWay(tile, map.request.map);
    EXPECT_EQ(tile.OriginalBaseElevation, 9);
    tile.LOSTileNumber = 3;
    RecalculateLOSTileOriginalWay(tile, map.request.map);
    EXPECT_EQ(tile.OriginalBaseElevation, -32);
    RecalculateLOSTileTolpLike(tile, map.request.map);
    // One of the nine map tiles is at -32 and the others at 0: 16 × -32 = -512, and -512 / 144 =
    // -3, the same as -32 / 9.
    EXPECT_EQ(tile.BaseElevation, -32 / 9);
}

// The original way's centre values: one map tile, its mean elevation and 10 × its highest level.
TEST(LosTileValues, OriginalWayCentreValues)
{
    struct Case {
        const char* what;
        bool ve2;
        std::vector<std::int32_t> elevations; // of the centre tile, from entry 0
        std::vector<std::int32_t> terrains;
        int elevation, buildings;
    };
    // kinds: 0 grass, 1 level 2, 2 level 3, 3 level -1
    const Case cases[] = {
        { "VE2 takes entry 0", true, { 7, 100, 100, 100 }, {}, 7, 0 },
        { "sum 170 gives 10", false, { 170 }, {}, 10, 0 },
        { "sum -17 gives -1", false, { -17 }, {}, -1, 0 },
        { "levels 0, 2 and 3", false, {}, { 0, 1, 2 }, 0, 30 },
        { "numbers that do not count", false, {}, { -1, 4, 99 }, 0, 0 },
        { "negative levels", false, {}, { 3, 3 }, 0, 0 },
        { "VE2 reads the terrain too", true, {}, { 2 }, 0, 30 },
    };
    for (const Case& c : cases) {
        LosTestMap map(3, 3, c.ve2);
        map.request.map.kinds = { { 0, 0 }, { 2, 0 }, { 3, 0 }, { -1, 0 } };
        // Elements that a case does not list stay 0, so 170 alone gives 170 / 16 = 10. A list must
        // not be longer than the tile's 16 elements.
        for (std::size_t j = 0; j < c.elevations.size(); ++j)
            map.Tile(1, 1).Elevations[j] = c.elevations[j];
        for (std::size_t j = 0; j < c.terrains.size(); ++j)
            map.Tile(1, 1).TerrainElements[j] = c.terrains[j];
        map.Tile(0, 0).Elevations.fill(1000); // not the centre
        // Number 2 is level 3 here, so reading this corner tile would turn the expected 0 for
        // buildings into 30.
        map.Tile(0, 0).TerrainElements.fill(2);
        LOSTileClass tile;
        RecalculateLOSTileOriginalWay(tile, map.request.map);
        EXPECT_EQ(tile.OriginalBaseElevation, c.elevation) << c.what;
        EXPECT_EQ(tile.OriginalBaseBuildings, c.buildings) << c.what;
        // The counterpart of the check in the first test: the original way must not write the
        // other ways' fields.
        EXPECT_EQ(tile.BaseElevation, 0) << c.what;
    }
}

// The elevation-tile way's values of one map tile.
TEST(LosTileValues, ElevationTileAverages)
{
    struct Case {
        const char* what;
        bool ve2;
        std::vector<std::int32_t> elevations;
        std::vector<std::int32_t> terrains;
        int elevation, buildings, height;
    };
    // kinds: 0 grass, 1 level 3, 2 level 1, 3 level 2 height 10, 4 height 40, 5 height 31, 6 height -33,
    // 7 height 1; 8 is the regular count
    const Case cases[] = {
        { "0 to 15", false, { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15 }, {}, 7, 0, 0 },
        { "sum -17", false, { -17 }, {}, -1, 0, 0 },
        { "VE2 entry 0", true, { 5, 90, 90 }, {}, 5, 0, 0 },
        { "levels 0, 3 and 1", false, {}, { 0, 1, 2 }, 0, 30, 0 },
        { "eight of level 2 and height 10 beside negative numbers", false, {},
            { 3, 3, 3, 3, 3, 3, 3, 3, -1, -1, -1, -1, -1, -1, -1, -1 }, 0, 20, 2 },
        { "height 40 among numbers that do not count", false, {},
            { 4, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8 }, 0, 0, 1 },
        { "heights adding up to 31", false, {}, { 5 }, 0, 0, 0 },
        { "heights adding up to 32", false, {}, { 5, 7 }, 0, 0, 1 },
        { "heights adding up to -33", false, {}, { 6 }, 0, 0, -1 },
        { "VE2 reads all 16 numbers", true, {}, { 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1 }, 0, 30, 0 },
    };
    for (const Case& c : cases) {
        LosTestMap map(3, 3, c.ve2);
        // Eight kinds make 8 the first number that does not count. Kind 7 adds the 1 that lifts 31
        // to 32, where 32 / 16 / 2 reaches 1; 31 stops at 0, and -33 gives -2 and then -1.
        map.request.map.kinds
            = { { 0, 0 }, { 3, 0 }, { 1, 0 }, { 2, 10 }, { 0, 40 }, { 0, 31 }, { 0, -33 }, { 0, 1 } };
        for (std::size_t j = 0; j < c.elevations.size(); ++j)
            map.Tile(2, 1).Elevations[j] = c.elevations[j];
        for (std::size_t j = 0; j < c.terrains.size(); ++j)
            map.Tile(2, 1).TerrainElements[j] = c.terrains[j];
        LOSElevationTileClass record;
        // The tile at (2, 1) has index 5. Swapping column and row would give 7, a tile left at 0,
        // and the cases that expect other values would fail.
        RecalculateElevationTileAverage(record, 2 + 1 * 3, map.request.map);
        EXPECT_EQ(record.BaseElevation, c.elevation) << c.what;
        EXPECT_EQ(record.BaseBuildings, c.buildings) << c.what;
        EXPECT_EQ(record.BaseHeight, c.height) << c.what;
    }
}

// Without tile data nothing is written.
TEST(LosTileValues, NoTileDataLeavesTheRecords)
{
    // The map has a size but no tiles. The records get values other than 0 first, so that even
    // writing zeros would be noticed.
    LosMapInput empty;
    empty.xTiles = 3;
    empty.yTiles = 3;
    LOSTileClass tile;
    tile.BaseElevation = 5;
    tile.OriginalBaseBuildings = 7;
    RecalculateLOSTileTolpLike(tile, empty);
    RecalculateLOSTileOriginalWay(tile, empty);
    EXPECT_EQ(tile.BaseElevation, 5);
    EXPECT_EQ(tile.OriginalBaseBuildings, 7);
    LOSElevationTileClass record;
    record.BaseHeight = 3;
    RecalculateElevationTileAverage(record, 0, empty);
    EXPECT_EQ(record.BaseHeight, 3);
}
