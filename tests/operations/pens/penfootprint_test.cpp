/*
 * Checks which elements or tiles a pen covers around a place, and which elements a line between
 * two places passes. A place is a tile and an element within it, so neighbours may lie in another
 * tile or off the map, and many cases sit on such borders. Small footprints and lines are compared
 * as ordered lists, while the largest element pen is turned into map coordinates and checked as a
 * filled rectangle. The calls only read the map, so one map serves all cases of a test.
 */
#include <gtest/gtest.h>

#include "model/mapclass.h"
#include "operations/pens/penfootprint.h"
#include "operations/pens/penline.h"

#include <set>
#include <utility>
#include <vector>

namespace {

using Places = std::vector<MapElementPosition>;
using Point = std::pair<int, int>;

// Sizes are in tiles, so 8 x 10 gives 32 x 40 elements.
MapClass MakeMap(int xTiles, int yTiles, int type = kMapTypeVH3)
{
    MapClass map;
    EXPECT_TRUE(map.MapInit(type, xTiles, yTiles, MapInitSettings {}));
    return map;
}

// Turns a place into column and row, counted in elements from the map's top-left. On a map 8 tiles
// wide, tile 11, element 6 gives column 4 * 3 + 2 = 14 and row 4 * 1 + 1 = 5. It divides by the
// map's width, which must not be 0.
Point ToPoint(const MapClass& map, MapElementPosition place)
{
    return { 4 * (place.tile % map.MapXTiles) + place.element % 4,
        4 * (place.tile / map.MapXTiles) + place.element / 4 };
}

// The places in element coordinates, checked to be all different and to fill exactly the given rectangle.
void ExpectRectangle(const MapClass& map, const Places& places, int left, int top, int right, int bottom)
{
    // The set drops repeats, so equal sizes below mean no place came twice. Distinct points inside
    // the bounds, as many as the area holds, must fill the rectangle without a gap.
    std::set<Point> points;
    for (const MapElementPosition& place : places) {
        const Point point = ToPoint(map, place);
        EXPECT_GE(point.first, left);
        EXPECT_LE(point.first, right);
        EXPECT_GE(point.second, top);
        EXPECT_LE(point.second, bottom);
        points.insert(point);
    }
    EXPECT_EQ(points.size(), places.size()) << "a place visited twice";
    EXPECT_EQ(int(points.size()), (right - left + 1) * (bottom - top + 1));
}

// Records the callback's points in the order they arrive, so a test can check the direction of the
// walk as well as its shape.
std::vector<Point> LinePoints(const MapClass& map, Point from, Point to)
{
    std::vector<Point> points;
    const MapElementPosition start = map.ElementPosition(from.first, from.second);
    const MapElementPosition end = map.ElementPosition(to.first, to.second);
    ForEachLinePoint(map, start.tile, start.element, end.tile, end.element, [&](int tile, int element) {
        points.push_back(ToPoint(map, { tile, element }));
    });
    return points;
}

} // namespace

TEST(PenFootprint, SmallPensVisitTheirPlacesInOrder)
{
    const MapClass map = MakeMap(8, 10);
    // This tile has neighbours on every side, so whatever is left out in its cases is due to the
    // pen and not to an edge.
    const int t = 8 + 3; // column 3, row 1
    struct Case {
        int tile, element, pen;
        Places expected;
        const char* what;
    };
    // Size 2 is the element, then its left, then its upper neighbour, each dropped if off the map.
    // For element 0 of tile 11 these are element 3 of tile 10 and element 12 of tile 3. Size 3 is
    // the 3 x 3 block around the element.
    const Case cases[] = {
        { t, 6, 1, { { t, 6 } }, "size 1: the element alone" },
        { t, 5, 2, { { t, 5 }, { t, 4 }, { t, 1 } }, "size 2 inside a tile" },
        { 0, 0, 2, { { 0, 0 } }, "size 2 at the map's top-left element" },
        { 8, 0, 2, { { 8, 0 }, { 0, 12 } }, "size 2 in column 0 below the top row: no left neighbour" },
        { t, 4, 2, { { t, 4 }, { t - 1, 7 }, { t, 0 } }, "size 2 on element 4: left across the tile edge" },
        { t, 0, 2, { { t, 0 }, { t - 1, 3 }, { t - 8, 12 } }, "size 2 on element 0 away from the edges" },
        { 3, 1, 2, { { 3, 1 }, { 3, 0 } }, "size 2 on the top edge: no upper neighbour" },
        { 0, 5, 3, { { 0, 0 }, { 0, 1 }, { 0, 2 }, { 0, 4 }, { 0, 5 }, { 0, 6 }, { 0, 8 }, { 0, 9 }, { 0, 10 } },
            "size 3: row by row, the centre in its turn" },
        { 0, 0, 3, { { 0, 0 }, { 0, 1 }, { 0, 4 }, { 0, 5 } }, "size 3 at the top-left corner" },
        { 8, 4, 3, { { 8, 0 }, { 8, 1 }, { 8, 4 }, { 8, 5 }, { 8, 8 }, { 8, 9 } }, "size 3 on the left edge" },
        { 7, 3, 3, { { 7, 2 }, { 7, 3 }, { 7, 6 }, { 7, 7 } }, "size 3 at the right edge: no wrap into row 1" },
        { t, 5, 0, {}, "size 0" },
        { -1, 0, 3, {}, "tile -1" },
        { 80, 0, 1, {}, "one past the last tile" },
        { t, 16, 1, {}, "element outside the tile" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(PenElementFootprint(map, c.tile, c.element, c.pen), c.expected) << c.what;
}

// Size 16 reaches 14 elements to each side, as size 3 reaches 1, so uncut it is 29 x 29. From (0,
// 0) that leaves 0 to 14 both ways; from (31, 39) it leaves columns 17 to 31 and rows 25 to 39.
TEST(PenFootprint, TheLargestPenIsCutAtEveryEdgeOfTheMap)
{
    // 8 x 10 tiles: element columns 0 to 31, rows 0 to 39.
    const MapClass map = MakeMap(8, 10);
    ExpectRectangle(map, PenElementFootprint(map, 0, 0, 16), 0, 0, 14, 14);
    ExpectRectangle(map, PenElementFootprint(map, 79, 15, 16), 17, 25, 31, 39);
    const int lastColumnRow5 = 5 * 8 + 7; // element 3 at (31, 20)
    ExpectRectangle(map, PenElementFootprint(map, lastColumnRow5, 3, 16), 17, 6, 31, 34);
    const int firstColumnRow5 = 5 * 8; // element 0 at (0, 20)
    ExpectRectangle(map, PenElementFootprint(map, firstColumnRow5, 0, 16), 0, 6, 14, 34);
    // The centre is (17, 17), so columns and rows 3 to 31 just fit and nothing is cut.
    ExpectRectangle(map, PenElementFootprint(map, 4 * 8 + 4, 5, 16), 3, 3, 31, 31);
    EXPECT_EQ(PenElementFootprint(map, 0, 0, 16).front(), (MapElementPosition { 0, 0 }));
}

TEST(PenFootprint, TilePensFollowTheSameRuleOnTiles)
{
    const MapClass map = MakeMap(6, 5, kMapTypeVE2);
    struct Case {
        int tile, pen;
        std::vector<int> expected;
        const char* what;
    };
    // With 6 tiles a row, tile 14 is column 2, row 2, and its upper neighbour is 14 - 6 = 8. Size
    // 4 reaches 2 tiles to each side, so at tile 29, the bottom-right corner, a 3 x 3 block
    // remains.
    const Case cases[] = {
        { 14, 1, { 14 }, "size 1" },
        { 14, 2, { 14, 13, 8 }, "size 2: the tile, its left and its upper neighbour" },
        { 12, 2, { 12, 6 }, "size 2 in column 0: nothing wraps to the row above" },
        { 3, 2, { 3, 2 }, "size 2 in the top row" },
        { 0, 3, { 0, 1, 6, 7 }, "size 3 at tile 0" },
        { 11, 3, { 4, 5, 10, 11, 16, 17 }, "size 3 in the last column" },
        { 29, 4, { 15, 16, 17, 21, 22, 23, 27, 28, 29 }, "size 4 at the last tile" },
        { 14, 0, {}, "size 0" },
        { 30, 1, {}, "past the last tile" },
        { -1, 3, {}, "tile -1" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(PenTileFootprint(map, c.tile, c.pen), c.expected) << c.what;
    EXPECT_EQ(PenTileFootprint(map, 14, 16).size(), 30u) << "the whole map, once each";
}

TEST(PenFootprint, NothingWithoutTileData)
{
    // MapInit is not called, so the map has no tiles and even tile 0 is out of range.
    const MapClass map;
    EXPECT_TRUE(PenElementFootprint(map, 0, 0, 3).empty());
    EXPECT_TRUE(PenTileFootprint(map, 0, 1).empty());
    EXPECT_TRUE(LinePoints(map, { 0, 0 }, { 1, 1 }).empty());
}

TEST(PenLine, PointsRunFromStartToEndByBresenhamsWalk)
{
    const MapClass map = MakeMap(8, 8);
    struct Case {
        Point from, to;
        std::vector<Point> expected;
        const char* what;
    };
    // For (0, 0) to (5, 2) the decision starts at 2 * 2 - 5 = -1. Below 0 the walk goes straight
    // and adds 4; otherwise it goes diagonally and adds 4 - 10 = -6. The values -1, 3, -3, 1, -5
    // give the five steps. As 0 counts as diagonal, a line walked backwards can pass other
    // elements: (1, 0) instead of (1, 1).
    const Case cases[] = {
        { { 3, 3 }, { 3, 3 }, { { 3, 3 } }, "one element: one point" },
        { { 0, 0 }, { 5, 2 }, { { 0, 0 }, { 1, 0 }, { 2, 1 }, { 3, 1 }, { 4, 2 }, { 5, 2 } }, "x leads" },
        { { 0, 0 }, { 2, 1 }, { { 0, 0 }, { 1, 1 }, { 2, 1 } }, "a decision of 0 steps diagonally" },
        { { 2, 1 }, { 0, 0 }, { { 2, 1 }, { 1, 0 }, { 0, 0 } }, "the same line the other way" },
        { { 0, 0 }, { 2, 5 }, { { 0, 0 }, { 0, 1 }, { 1, 2 }, { 1, 3 }, { 2, 4 }, { 2, 5 } }, "y leads" },
        { { 0, 0 }, { 4, 4 }, { { 0, 0 }, { 1, 1 }, { 2, 2 }, { 3, 3 }, { 4, 4 } }, "the diagonal" },
        { { 4, 4 }, { 0, 0 }, { { 4, 4 }, { 3, 3 }, { 2, 2 }, { 1, 1 }, { 0, 0 } }, "the diagonal back" },
        { { 5, 7 }, { 5, 4 }, { { 5, 7 }, { 5, 6 }, { 5, 5 }, { 5, 4 } }, "straight up" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(LinePoints(map, c.from, c.to), c.expected) << c.what;

    // Nine elements across two tile borders lie in three tiles.
    std::vector<int> tiles;
    // The line runs from column 2 to column 10 in row 0. The callback comes once per element, so a
    // tile repeats for each of its elements on the line.
    ForEachLinePoint(map, 0, 2, 2, 2, [&](int tile, int) { tiles.push_back(tile); });
    EXPECT_EQ(tiles, (std::vector<int> { 0, 0, 1, 1, 1, 1, 2, 2, 2 }));
}

TEST(PenLine, EndsOffTheMapDrawNothing)
{
    // The 16 tiles are 0 to 15, as are the elements of a tile. Each call below breaks one of these
    // ranges at one end, and the shared counter must stay 0: the line is dropped whole, not
    // clipped to its part on the map.
    const MapClass map = MakeMap(4, 4);
    int points = 0;
    auto count = [&](int, int) { ++points; };
    ForEachLinePoint(map, -1, 0, 3, 0, count);
    ForEachLinePoint(map, 0, 0, 16, 0, count);
    ForEachLinePoint(map, 0, 16, 3, 0, count);
    EXPECT_EQ(points, 0);
}
