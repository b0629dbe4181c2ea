/*
 * Checks the pens, lines and brush that write terrain and elevations into a map, by stamping them
 * on a small map and comparing the places written and the counts returned. A place is a tile and
 * an element 0 to 15, numbered row by row in a 4 x 4 block: tile 8, element 5 on the map 6 tiles
 * wide lies at x = 9, y = 5. On VH3 maps a pen covers elements; on VE2 maps the elevation tools
 * cover tiles and write entry 0. Every test builds its own PenFixture, so no write carries over
 * between tests.
 */
#include <gtest/gtest.h>

#include "model/mapclass.h"
#include "model/terrainelementlist.h"
#include "operations/pens/penfootprint.h"
#include "operations/pens/pens.h"

#include <algorithm>
#include <climits>
#include <utility>
#include <vector>

namespace {

using Places = std::vector<MapElementPosition>;

// By default a map of 24 x 20 elements, filled with terrain 1 and elevation 4, so that a write of
// another value stands out against the fill.
struct PenFixture {
    MapClass map;
    TerrainElementListClass table;

    explicit PenFixture(int xTiles = 6, int yTiles = 5, int type = kMapTypeVH3)
    {
        MapInitSettings init;
        init.defaultTerrainElement = 1;
        init.defaultElevation = 4;
        // An ASSERT macro returns from its function, which a constructor does not allow, so a
        // failed MapInit is reported here but the test runs on.
        EXPECT_TRUE(map.MapInit(type, xTiles, yTiles, init));
        // Elements 0 to 9; 7 is write-protected.
        for (int i = 0; i < 10; ++i) {
            TerrainElementClass entry;
            entry.ClassNumber = i;
            entry.Overwriteable = i != 7;
            table.AppendRegular(entry);
        }
    }
    std::int32_t& Terrain(int tile, int element)
    {
        return map.MapData.Data[std::size_t(tile)].TerrainElements[std::size_t(element)];
    }
    std::int32_t& Elevation(int tile, int element)
    {
        return map.MapData.Data[std::size_t(tile)].Elevations[std::size_t(element)];
    }
    // Every place whose elevation differs from `usual`.
    Places ElevationsOtherThan(std::int32_t usual) const
    {
        // Lists places by tile, then by element. The vectors are compared place by place, so
        // expected lists must stand in the same order.
        Places places;
        for (int t = 0; t < map.MapData.Size(); ++t)
            for (int e = 0; e < kElementsPerTile; ++e)
                if (map.MapData.Data[std::size_t(t)].Elevations[std::size_t(e)] != usual)
                    places.push_back({ t, e });
        return places;
    }
};

} // namespace

TEST(TerrainPencil, WritesAroundWriteProtectedValuesAndReportsWhatItWrote)
{
    PenFixture f;
    // An inner tile. Element 5 is its column 1, row 1, so the size 3 pen covers columns 0 to 2 of
    // rows 0 to 2 and stays within the tile.
    const int t = 6 + 2;
    f.Terrain(t, 5) = 7; // protected
    f.Terrain(t, 6) = 4711; // unknown to the table: always overwritten
    f.Terrain(t, 9) = 3;
    Places written;
    const int count = SetTerrainPencil(f.map, &f.table, t, 5, 3, -5, [&](int tile, int element) {
        written.push_back({ tile, element });
    });
    // Nine elements lie under the pen; the protected one is missing from both the count and the
    // callback.
    EXPECT_EQ(count, 8);
    EXPECT_EQ(written, (Places { { t, 0 }, { t, 1 }, { t, 2 }, { t, 4 }, { t, 6 }, { t, 8 }, { t, 9 }, { t, 10 } }));
    EXPECT_EQ(f.Terrain(t, 5), 7);
    EXPECT_EQ(f.Terrain(t, 6), -5) << "a negative value is written like any other";
    EXPECT_EQ(f.Terrain(t, 3), 1) << "outside the pen";

    // Size 1 on the protected element: nothing. Without a table nothing is protected.
    EXPECT_EQ(SetTerrainPencil(f.map, &f.table, t, 5, 1, 2), 0);
    EXPECT_EQ(f.Terrain(t, 5), 7);
    EXPECT_EQ(SetTerrainPencil(f.map, nullptr, t, 5, 1, 2), 1);
    EXPECT_EQ(f.Terrain(t, 5), 2);
}

TEST(TerrainPencil, ASecondPassJudgesTheValueTheFirstWrote)
{
    // Writing a protected value: the first pass writes it, a second pass at the same place sees it protected.
    PenFixture f;
    // A size 2 pen covers three elements, not four. They hold 1 before the first pass and the
    // protected 7 after it, so the second pass writes none.
    EXPECT_EQ(SetTerrainPencil(f.map, &f.table, 7, 5, 2, 7), 3);
    EXPECT_EQ(SetTerrainPencil(f.map, &f.table, 7, 5, 2, 7), 0);
    // Writing the value an element already holds counts as a write.
    EXPECT_EQ(SetTerrainPencil(f.map, &f.table, 7, 0, 1, 1), 1);
    EXPECT_EQ(SetTerrainPencil(f.map, &f.table, 7, 0, 0, 3), 0) << "size 0";
    EXPECT_EQ(SetTerrainPencil(f.map, &f.table, 30, 0, 1, 3), 0) << "past the last tile";
}

TEST(TerrainLine, PrintsThePenAtEveryPoint)
{
    // A pen of size 3 along element row 5 from x = 1 to x = 9 covers rows 4 to 6, x = 0 to 10.
    PenFixture f;
    // These are tile 6, element 5 and tile 8, element 5, so the line crosses two tile borders.
    const MapElementPosition from = f.map.ElementPosition(1, 5), to = f.map.ElementPosition(9, 5);
    SetTerrainLine(f.map, &f.table, from.tile, from.element, to.tile, to.element, 3, 2);
    int written = 0;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 24; ++x) {
            const MapElementPosition place = f.map.ElementPosition(x, y);
            const bool under = x <= 10 && y >= 4 && y <= 6;
            EXPECT_EQ(f.Terrain(place.tile, place.element), under ? 2 : 1) << x << "," << y;
            written += under;
        }
    // 11 columns x 3 rows. This counts the places the condition `under` expects, not the calls
    // that wrote them; overlapping prints along the line write many places more than once.
    EXPECT_EQ(written, 33);
}

TEST(ElevationPencil, WritesTheValueUnderThePen)
{
    PenFixture f;
    // Tile 6, element 4 is x = 0, y = 5: one of the pen's three columns falls off the map, which
    // leaves 2 x 3 places.
    EXPECT_EQ(SetElevationPencil(f.map, 6, 4, 3, 12), 6);
    EXPECT_EQ(f.ElevationsOtherThan(4), (Places { { 6, 0 }, { 6, 1 }, { 6, 4 }, { 6, 5 }, { 6, 8 }, { 6, 9 } }))
        << "the left edge, at (0, 5): x 0 to 1, y 4 to 6";
    EXPECT_EQ(SetElevationPencil(f.map, -1, 0, 3, 12), 0);
    EXPECT_EQ(SetElevationPencil(f.map, 30, 0, 3, 12), 0);
}

TEST(ElevationPencil, VE2MapsWriteTheOneElevationOfEachTile)
{
    PenFixture f(6, 5, kMapTypeVE2);
    // A marker in an entry the VE2 pencil must leave alone. It differs from 4, so it appears in
    // the list below beside the four tiles written.
    f.Elevation(7, 3) = 99;
    EXPECT_EQ(SetVE2ElevationPencil(f.map, 0, 3, 20), 4);
    EXPECT_EQ(f.ElevationsOtherThan(4), (Places { { 0, 0 }, { 1, 0 }, { 6, 0 }, { 7, 0 }, { 7, 3 } }));
    EXPECT_EQ(f.Elevation(7, 3), 99) << "entries 1 to 15 stay";
}

TEST(ElevationLine, PrintsWithThePencilOfTheMapsKind)
{
    // VE2: the line walks elements, and each point prints the tile pen around its tile.
    PenFixture ve2(6, 5, kMapTypeVE2);
    // The line spans nine elements, x = 0 to 8, but only three tiles. Several points print the
    // same tile, which changes nothing further because the value is fixed.
    SetElevationLine(ve2.map, 6, 0, 8, 0, 1, 9);
    EXPECT_EQ(ve2.ElevationsOtherThan(4), (Places { { 6, 0 }, { 7, 0 }, { 8, 0 } }));

    PenFixture vh3;
    SetElevationLine(vh3.map, 6, 0, 8, 0, 1, 9);
    Places expected;
    for (int x = 0; x <= 8; ++x)
        expected.push_back(vh3.map.ElementPosition(x, 4));
    std::sort(expected.begin(), expected.end(),
        [](auto a, auto b) { return std::pair(a.tile, a.element) < std::pair(b.tile, b.element); });
    EXPECT_EQ(vh3.ElevationsOtherThan(4), expected);
}

TEST(ElevationRelative, AddsTheStepOncePerCallWithoutLimits)
{
    PenFixture f;
    const int t = 6 + 2;
    EXPECT_EQ(SetElevationRelative(f.map, t, 5, 3, 1), 9);
    for (const MapElementPosition& place : PenElementFootprint(f.map, t, 5, 3))
        EXPECT_EQ(f.Elevation(place.tile, place.element), 5);

    // A drag one element right: the places under both prints rise twice.
    PenFixture drag;
    // The prints cover columns 0 to 2 and 1 to 3. Each call adds to what stands there, so columns
    // 1 and 2 go from 4 to 6 and columns 0 and 3 to 5.
    SetElevationRelative(drag.map, t, 5, 3, 1);
    SetElevationRelative(drag.map, t, 6, 3, 1);
    EXPECT_EQ(drag.Elevation(t, 0), 5);
    EXPECT_EQ(drag.Elevation(t, 1), 6);
    EXPECT_EQ(drag.Elevation(t, 2), 6);
    EXPECT_EQ(drag.Elevation(t, 3), 5);

    // Below 0 and at the far end of the range.
    PenFixture low;
    low.Elevation(t, 5) = 1;
    low.Elevation(t, 6) = 0;
    // One below the lowest value must wrap to the highest. Plain signed subtraction does not
    // guarantee that in C++, so the sum needs unsigned or wider arithmetic and a conversion back.
    low.Elevation(t, 4) = INT32_MIN;
    SetElevationRelative(low.map, t, 5, 3, -1);
    EXPECT_EQ(low.Elevation(t, 5), 0);
    EXPECT_EQ(low.Elevation(t, 6), -1);
    EXPECT_EQ(low.Elevation(t, 4), INT32_MAX);
}

TEST(ElevationRelative, VE2MapsChangeEntryZeroOfEachTile)
{
    PenFixture f(6, 5, kMapTypeVE2);
    f.Elevation(12, 1) = 50;
    // Tile 12 starts row 2. The size 2 pen also reaches tile 6 above it, while its left neighbour
    // is off the map: two writes of 4 - 1 = 3.
    EXPECT_EQ(SetVE2ElevationRelative(f.map, 12, 2, -1), 2);
    EXPECT_EQ(f.Elevation(12, 0), 3);
    EXPECT_EQ(f.Elevation(6, 0), 3);
    EXPECT_EQ(f.Elevation(11, 0), 4) << "nothing wraps to the row above";
    EXPECT_EQ(f.Elevation(12, 1), 50);
}

TEST(ElevationBrush, CoversTheTileOrOnVE2MapsItsPlus)
{
    // The order in `expected` counts, since the callback records tiles as they are written.
    // Neighbours off the map are left out and the others keep their order.
    struct Case {
        int tile;
        std::vector<int> expected;
        const char* what;
    };
    // 6 x 5 tiles.
    const Case cases[] = {
        { 14, { 14, 8, 20, 13, 15 }, "inside: the tile, above, below, left, right" },
        { 0, { 0, 6, 1 }, "top-left corner" },
        { 11, { 11, 5, 17, 10 }, "last column: nothing wraps to the next row" },
        { 12, { 12, 6, 18, 13 }, "first column" },
        { 29, { 29, 23, 28 }, "last tile" },
        { 30, {}, "past the last tile" },
    };
    for (const Case& c : cases) {
        PenFixture f(6, 5, kMapTypeVE2);
        std::vector<int> written;
        SetElevationBrush(f.map, c.tile, 8, [&](int tile, int element) {
            EXPECT_EQ(element, 0);
            written.push_back(tile);
        });
        EXPECT_EQ(written, c.expected) << c.what;
        // Catches a write the callback was not told of: 8 differs from the fill of 4, so each
        // changed entry shows.
        EXPECT_EQ(int(f.ElevationsOtherThan(4).size()), int(c.expected.size())) << c.what;
    }
    PenFixture vh3;
    EXPECT_EQ(SetElevationBrush(vh3.map, 14, 8), 16);
    EXPECT_EQ(vh3.ElevationsOtherThan(4).size(), 16u);
    for (const MapElementPosition& place : vh3.ElevationsOtherThan(4))
        EXPECT_EQ(place.tile, 14);
}
