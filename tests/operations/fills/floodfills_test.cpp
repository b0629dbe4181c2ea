/*
 * Checks the terrain and elevation flood fills on small maps, mostly written as character
 * pictures. The terrain tests set hand-worked layouts or random ones, run the fill on a map in
 * place and read the result back, either as a picture or through references to single elements.
 * For random maps the expected picture comes from a slow fill over plain x, y coordinates, which
 * knows nothing of tiles and so checks the tile and element stepping independently. The elevation
 * tests read the tiles' elevation arrays directly.
 */
#include "operations/fills/floodfills.h"

#include "fillfixtures.h"

#include <gtest/gtest.h>

#include <random>

using namespace filltest;

namespace {

// The area of equal terrain around a seed, found the plain way over the element grid.
std::vector<std::string> ReferenceFill(MapClass map, int x0, int y0, std::int32_t newValue)
{
    // The map is taken by value, so the caller's map stays unfilled and can go through the fill
    // under test afterwards. The old value must be read before PlainFill overwrites the seed.
    const std::int32_t oldValue = Terrain(map, x0, y0);
    // PlainFill relies on its test refusing elements that already hold the new value. With equal
    // values, filled elements would pass again and be queued without end.
    if (oldValue != newValue)
        PlainFill(map, x0, y0, newValue, [&](int x, int y) { return Terrain(map, x, y) == oldValue; });
    return PictureOf(map);
}

} // namespace

TEST(TerrainFill, JoinsEdgeNeighboursAcrossTileEdgesButNeverAroundTheMapsSides)
{
    // Two elements of terrain 1 on a blank map: a fill from the first reaches the second exactly when the
    // two are edge neighbours.
    struct Case {
        int xTiles, yTiles;
        int tile, element, otherTile, otherElement;
        bool joined;
    };
    // Tiles count row by row, and so do the 16 elements in each tile. With 10 tiles a row, tile 15
    // is column 5 of row 1, and its element 0 (top left) lies below element 12 (bottom left) of
    // tile 5. On a map one tile wide, tile 0 is above tile 1 and not to its left, so a step left
    // from element 4 must not arrive at element 7 of tile 0.
    const Case cases[] = {
        { 10, 3, 15, 0, 5, 12, true }, // up, across the tile edge
        { 10, 3, 15, 0, 14, 3, true }, // left, across the tile edge
        { 10, 3, 15, 5, 15, 1, true },
        { 10, 3, 15, 15, 16, 12, true },
        { 10, 3, 15, 15, 25, 3, true },
        { 10, 3, 23, 10, 23, 14, true },
        { 10, 3, 15, 0, 4, 15, false }, // a corner contact
        { 10, 3, 19, 3, 20, 0, false }, // last tile column: no wrap into the next row
        { 10, 3, 10, 0, 9, 3, false }, // first tile column: no wrap into the row above
        { 10, 3, 10, 4, 9, 7, false },
        { 1, 3, 1, 1, 0, 13, true }, // one tile wide: columns cross into the tiles above and below,
        { 1, 3, 1, 4, 0, 7, false }, // rows stay in the tile
        { 1, 3, 1, 7, 2, 4, false },
    };
    for (const Case& c : cases) {
        MapClass map
            = MapOf(std::vector<std::string>(std::size_t(4 * c.yTiles), std::string(std::size_t(4 * c.xTiles), '0')));
        // These references point into the map's own tiles, so after the fill they show what it
        // wrote.
        std::int32_t& first = map.MapData.Data[std::size_t(c.tile)].TerrainElements[std::size_t(c.element)];
        std::int32_t& other = map.MapData.Data[std::size_t(c.otherTile)].TerrainElements[std::size_t(c.otherElement)];
        first = other = 1;
        EXPECT_EQ(FloodFillTerrain(map, c.tile, c.element, 1, 2), FillOutcome::Done);
        EXPECT_EQ(first, 2);
        EXPECT_EQ(other, c.joined ? 2 : 1) << c.tile << "/" << c.element << " and " << c.otherTile << "/"
                                           << c.otherElement;
    }
}

TEST(TerrainFill, FillsTheEdgeConnectedAreaOnly)
{
    struct Case {
        const char* what;
        std::vector<std::string> map;
        int x, y;
        std::vector<std::string> expected;
    };
    // In the first case (4, 3) and (5, 4) touch only at a corner, so the lower area keeps its 1s.
    // In the one-tile-wide case the fill goes down the right side, left along row 2 and back up to
    // (0, 0), and also crosses into the second tile through (3, 3).
    const Case cases[] = {
        { "corner contact does not join; the fill crosses tile edges",
            { "11110000", "11110000", "11110000", "11111000", "00000111", "00000111", "00000000", "00000000" }, 0, 0,
            { "22220000", "22220000", "22220000", "22222000", "00000111", "00000111", "00000000", "00000000" } },
        { "no wrap at the right edge into the next row",
            { "00000001", "10000000", "00000000", "00000000", "00000000", "00000000", "00000000", "00000000" }, 7, 0,
            { "00000002", "10000000", "00000000", "00000000", "00000000", "00000000", "00000000", "00000000" } },
        { "a map one tile wide", { "1101", "1001", "1111", "0001", "1111", "1000", "1000", "1000" }, 3, 0,
            { "2202", "2002", "2222", "0002", "2222", "2000", "2000", "2000" } },
        { "a map one row of tiles high", { "11100111", "00100100", "00111100", "00000001" }, 0, 0,
            { "22200222", "00200200", "00222200", "00000001" } },
    };
    for (const Case& c : cases) {
        MapClass map = MapOf(c.map);
        const MapElementPosition seed = map.ElementPosition(c.x, c.y);
        EXPECT_EQ(FloodFillTerrain(map, seed.tile, seed.element, 1, 2), FillOutcome::Done);
        EXPECT_EQ(PictureOf(map), c.expected) << c.what;
    }
}

// The map has two tiles, so valid seeds are tiles 0 and 1 with elements 0 to 15. Tile 2, tile -1
// and element 16 lie just outside, and such calls still report Done.
TEST(TerrainFill, LeavesTheMapAsItIsForAnUnmatchedSeedEqualValuesOrAPlaceOffTheMap)
{
    const std::vector<std::string> picture { "11110000", "11110000", "00000000", "00000000" };
    MapClass map = MapOf(picture);
    // A distinct elevation shows that none of these calls touches elevations either.
    map.MapData.Data[0].Elevations[0] = 9;
    EXPECT_EQ(FloodFillTerrain(map, 1, 0, 1, 2), FillOutcome::Done) << "seed holds 0";
    EXPECT_EQ(FloodFillTerrain(map, 0, 0, 1, 1), FillOutcome::Done) << "equal values end at once";
    EXPECT_EQ(FloodFillTerrain(map, 2, 0, 0, 2), FillOutcome::Done);
    EXPECT_EQ(FloodFillTerrain(map, 0, 16, 1, 2), FillOutcome::Done);
    EXPECT_EQ(FloodFillTerrain(map, -1, 0, 1, 2), FillOutcome::Done);
    EXPECT_EQ(PictureOf(map), picture);
    EXPECT_EQ(map.MapData.Data[0].Elevations[0], 9);
    EXPECT_FALSE(map.ChangedData);
    // A map without tiles has no valid seed, not even tile 0.
    MapClass empty;
    EXPECT_EQ(FloodFillTerrain(empty, 0, 0, 0, 1), FillOutcome::Done);
}

TEST(TerrainFill, MatchesThePlainAreaOnRandomMaps)
{
    // The fixed seed repeats the same maps on each run, so a reported round can be reproduced.
    std::mt19937 random(14);
    for (int round = 0; round < 200; ++round) {
        const int width = 4 * int(1 + random() % 4), height = 4 * int(1 + random() % 4);
        std::vector<std::string> picture(std::size_t(height), std::string(std::size_t(width), '0'));
        // Three values give areas of irregular shape, and the new value 7 is not among them, so
        // filled elements cannot be confused with old ones.
        for (std::string& row : picture)
            for (char& c : row)
                c = char('0' + random() % 3);
        MapClass map = MapOf(picture);
        const int x = int(random() % unsigned(width)), y = int(random() % unsigned(height));
        // The expected picture must be computed before the fill below changes the map.
        const std::vector<std::string> expected = ReferenceFill(map, x, y, 7);
        const MapElementPosition seed = map.ElementPosition(x, y);
        FloodFillTerrain(map, seed.tile, seed.element, Terrain(map, x, y), 7);
        ASSERT_EQ(PictureOf(map), expected) << "round " << round;
    }
}

TEST(ElevationFill, FillsElevationsOnlyAndTheVE2FormEntryZeroOfWholeTiles)
{
    MapClass map = MapOf({ "5555", "5555", "5555", "5555", "5555", "5555", "5555", "5555" });
    for (ElevationTileClass& tile : map.MapData.Data)
        tile.Elevations.fill(3);
    // Element 5 is at column 1, row 1 of the lower tile. The fill has to go around it to reach
    // element 15, the far corner.
    map.MapData.Data[1].Elevations[5] = 4;
    EXPECT_EQ(FloodFillElevation(map, 0, 0, 3, 8), FillOutcome::Done);
    EXPECT_EQ(map.MapData.Data[1].Elevations[5], 4);
    EXPECT_EQ(map.MapData.Data[1].Elevations[15], 8);
    EXPECT_EQ(map.MapData.Data[0].TerrainElements[0], 5) << "protected terrain neither stops nor changes";

    // VE2: a 3 x 2-tile map; tile 4 holds another elevation, tile 5 touches the area only at a corner.
    MapClass ve2 = MapOf({ "000000000000", "000000000000", "000000000000", "000000000000", "000000000000",
                            "000000000000", "000000000000", "000000000000" },
        kMapTypeVE2);
    // As a grid the entries read 1 1 6 over 1 6 1. From tile 0 the fill reaches tiles 1 and 3,
    // while the 6s in tiles 2 and 4 cut off tile 5.
    const std::int32_t entry0[] = { 1, 1, 6, 1, 6, 1 };
    for (int t = 0; t < 6; ++t) {
        // Entries 1 to 15 get the same value the fill looks for, so a fill that went beyond entry
        // 0 would show up in entry 1.
        ve2.MapData.Data[std::size_t(t)].Elevations.fill(1);
        ve2.MapData.Data[std::size_t(t)].Elevations[0] = entry0[t];
    }
    EXPECT_EQ(FloodFillVE2Elevation(ve2, 0, 1, 9), FillOutcome::Done);
    const std::int32_t expected[] = { 9, 9, 6, 9, 6, 1 };
    for (int t = 0; t < 6; ++t) {
        EXPECT_EQ(ve2.MapData.Data[std::size_t(t)].Elevations[0], expected[t]) << "tile " << t;
        EXPECT_EQ(ve2.MapData.Data[std::size_t(t)].Elevations[1], 1) << "entries 1 to 15 stay";
    }
    // Equal old and new values finish with Done and leave the tile as it was.
    EXPECT_EQ(FloodFillVE2Elevation(ve2, 5, 1, 1), FillOutcome::Done);
    EXPECT_EQ(ve2.MapData.Data[5].Elevations[0], 1);
}
