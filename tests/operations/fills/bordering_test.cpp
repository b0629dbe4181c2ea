/*
 * Checks the fill that lays a border around an area of one terrain, first its parts and then the
 * whole. Small maps are drawn as strings, one character per element, and read back the same way
 * for comparison. The hand-over names the neighbours of an element with a side flag, and that flag
 * then steers which elements a brush stroke at the neighbour covers. LiteralBordering joins these
 * parts in a plain form, and the last test holds FloodFillBordering to its result on random maps.
 */
#include "operations/fills/bordering.h"

#include "fillfixtures.h"

#include <gtest/gtest.h>

#include <deque>
#include <random>
#include <set>
#include <tuple>

using namespace filltest;

namespace {

using HandOver = std::vector<std::tuple<int, int, bool>>;
using Places = std::vector<std::pair<int, int>>;

// Each tile is 4 x 4 elements, so 3 x 3 tiles become 12 strings of 12 characters. Tiles and the
// elements in them are numbered row by row: element 5 of tile 4 on that map is column 5, row 5.
MapClass BlankMap(int xTiles, int yTiles)
{
    return MapOf(std::vector<std::string>(std::size_t(4 * yTiles), std::string(std::size_t(4 * xTiles), '0')));
}

// Records the calls in the order they arrive, so a comparison with the result checks the order and
// the side flag as well as the set of neighbours.
HandOver HandOverOf(const MapClass& map, int tile, int element, int pen)
{
    HandOver calls;
    ForEachBorderingNeighbour(map, tile, element, pen, [&](int t, int e, bool extended) { calls.emplace_back(t, e, extended); });
    return calls;
}

// Keeps order and repeats too: an element handed over twice would appear twice and fail the
// comparison.
Places ReachOf(const MapClass& map, int tile, int element, int pen, bool extended)
{
    Places places;
    ForEachBorderingReach(map, tile, element, pen, extended, [&](int t, int e) { places.emplace_back(t, e); });
    return places;
}

// The border as the element-by-element form lays it: the area of the seed's terrain, and a brush stroke
// at every neighbour the hand-over names around every element of the area.
void LiteralBordering(MapClass& map, const TerrainElementListClass* table, int x0, int y0, std::int32_t border, int pen)
{
    const int width = 4 * map.MapXTiles, height = 4 * map.MapYTiles;
    const std::int32_t areaValue = Terrain(map, x0, y0);
    // The seed is in the set from the start, so the search can't queue it a second time.
    std::set<std::pair<int, int>> area { { x0, y0 } };
    std::deque<std::pair<int, int>> open { { x0, y0 } };
    while (!open.empty()) {
        const auto [x, y] = open.front();
        open.pop_front();
        // The area grows through the four sides only. An element of the same terrain that touches
        // it just at a corner is not part of it, even where the border goes round all eight
        // neighbours.
        for (const auto& [dx, dy] : { std::pair { 0, -1 }, { 0, 1 }, { -1, 0 }, { 1, 0 } }) {
            const int nx = x + dx, ny = y + dy;
            // The bounds come first because Terrain may only be asked for places on the map. The
            // emplace comes last and succeeds once per element, which keeps the queue free of
            // repeats and lets the loop end.
            if (nx >= 0 && ny >= 0 && nx < width && ny < height && Terrain(map, nx, ny) == areaValue
                && area.emplace(nx, ny).second)
                open.emplace_back(nx, ny);
        }
    }
    // Strokes start only when the area is complete, so terrain written here can't change which
    // elements belong to it.
    for (const auto& [x, y] : area) {
        const MapElementPosition place = map.ElementPosition(x, y);
        ForEachBorderingNeighbour(map, place.tile, place.element, pen, [&](int t, int e, bool extended) {
            SetTerrainBordering(map, table, t, e, pen, extended, areaValue, border);
        });
    }
}

} // namespace

// Neighbours come row by row from the upper left. Those above or directly to the left carry true,
// those directly to the right or below carry false, and places off the map are left out.
TEST(BorderingHandOver, NamesTheNeighboursInOrderWithTheirSide)
{
    const MapClass map = BlankMap(3, 3); // tile 4 in the middle, 8 the last
    struct Case {
        const char* what;
        int tile, element, pen;
        HandOver expected;
    };
    // Pens 1 and 2 ask for eight neighbours here, pens 3 and 16 for the four at the sides.
    const Case cases[] = {
        { "element 5, eight", 4, 5, 2,
            { { 4, 0, true }, { 4, 1, true }, { 4, 2, true }, { 4, 4, true }, { 4, 6, false }, { 4, 8, false },
                { 4, 9, false }, { 4, 10, false } } },
        { "element 5, four", 4, 5, 3, { { 4, 1, true }, { 4, 4, true }, { 4, 6, false }, { 4, 9, false } } },
        { "element 0 across three tiles", 4, 0, 1,
            { { 0, 15, true }, { 1, 12, true }, { 1, 13, true }, { 3, 3, true }, { 4, 1, false }, { 3, 7, false },
                { 4, 4, false }, { 4, 5, false } } },
        { "element 15 across three tiles", 4, 15, 2,
            { { 4, 10, true }, { 4, 11, true }, { 5, 8, true }, { 4, 14, true }, { 5, 12, false }, { 7, 2, false },
                { 7, 3, false }, { 8, 0, false } } },
        { "top left corner of the map, eight", 0, 0, 2, { { 0, 1, false }, { 0, 4, false }, { 0, 5, false } } },
        { "top left corner of the map, four", 0, 0, 16, { { 0, 1, false }, { 0, 4, false } } },
        { "bottom right corner, eight", 8, 15, 1, { { 8, 10, true }, { 8, 11, true }, { 8, 14, true } } },
        { "bottom right corner, four", 8, 15, 3, { { 8, 11, true }, { 8, 14, true } } },
    };
    for (const Case& c : cases)
        EXPECT_EQ(HandOverOf(map, c.tile, c.element, c.pen), c.expected) << c.what;
    // With one tile per row, tile 0 is above tile 1, not left of it. Element 4 lies in the first
    // column, so stepping back one tile number for a left neighbour would wrongly name tile 0.
    const MapClass narrow = BlankMap(1, 3);
    EXPECT_EQ(HandOverOf(narrow, 1, 4, 2),
        (HandOver { { 1, 0, true }, { 1, 1, true }, { 1, 5, false }, { 1, 8, false }, { 1, 9, false } }))
        << "one tile wide";
}

TEST(BorderingReach, CoversThePensPlacesOnTheMapOnly)
{
    const MapClass map = BlankMap(3, 3);
    struct Case {
        const char* what;
        int tile, element, pen;
        bool extended;
        Places expected;
    };
    // Pen 2 covers its own element plus the left and upper ones when the flag is true, or the
    // right and lower ones when it is false. Pen 3 covers the square one element around, cut off
    // at the map's edges. Tiles run from 0 to 8, so -1 and 9 yield no calls.
    const Case cases[] = {
        { "pen 1", 4, 5, 1, true, { { 4, 5 } } },
        { "pen 2 toward the upper left across tiles", 4, 0, 2, true, { { 4, 0 }, { 3, 3 }, { 1, 12 } } },
        { "pen 2 toward the upper left inside a tile", 4, 5, 2, true, { { 4, 5 }, { 4, 4 }, { 4, 1 } } },
        { "pen 2 at the map's top left corner", 0, 0, 2, true, { { 0, 0 } } },
        { "pen 2 toward the lower right across tiles", 4, 15, 2, false, { { 4, 15 }, { 5, 12 }, { 7, 3 } } },
        { "pen 2 at the map's bottom right corner", 8, 15, 2, false, { { 8, 15 } } },
        { "pen 2 toward the lower right inside a tile", 4, 6, 2, false, { { 4, 6 }, { 4, 7 }, { 4, 10 } } },
        { "pen 3 at the top left corner", 0, 0, 3, false, { { 0, 0 }, { 0, 1 }, { 0, 4 }, { 0, 5 } } },
        { "pen 3 at the first element column: nothing wraps to the row above", 3, 4, 3, true,
            { { 3, 0 }, { 3, 1 }, { 3, 4 }, { 3, 5 }, { 3, 8 }, { 3, 9 } } },
        { "pen 0", 4, 5, 0, true, {} },
        { "a tile before the map", -1, 5, 3, true, {} },
        { "a tile after the map", 9, 5, 3, true, {} },
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReachOf(map, c.tile, c.element, c.pen, c.extended), c.expected) << c.what;

    // Pen 16 at the last element column of a map four tiles wide: 14 columns to the left up to its own.
    const MapClass wide = BlankMap(4, 8);
    const Places places = ReachOf(wide, 19, 3, 16, false); // element column 15, row 16
    // Rows 2 to 30 make 29, columns 1 to 15 make 15.
    EXPECT_EQ(places.size(), std::size_t(29 * 15));
    // Column 0 is 15 away, so finding it would mean that the reach had wrapped past the right
    // edge.
    for (const auto& [t, e] : places)
        EXPECT_GE(4 * (t % 4) + e % 4, 1);
}

TEST(BorderingWrite, KeepsTheAreaTheMarkerAndProtectedTerrain)
{
    EXPECT_FALSE(IsInFloodFillBorderingDataRange(3, 3));
    EXPECT_FALSE(IsInFloodFillBorderingDataRange(kBorderingAreaMarker, 3));
    EXPECT_TRUE(IsInFloodFillBorderingDataRange(4, 3));
    MapClass map = MapOf({ "3PUM", "0000", "0000", "0000" });
    const TerrainElementListClass table = Table();
    // The square holds elements 0, 1, 2, 4, 5 and 6. Element 0 has the area's value 3 and element
    // 1 is protected, so 2, 4, 5 and 6 are written, which gives the 4.
    EXPECT_EQ(SetTerrainBordering(map, &table, 0, 1, 3, true, 3, 8), 4) << "the square around element 1, on the map";
    EXPECT_EQ(PictureOf(map), (std::vector<std::string> { "3P8M", "8880", "0000", "0000" }));
}

TEST(BorderingFill, LaysTheBorderAroundTheAreaWhichKeepsItsTerrain)
{
    const TerrainElementListClass table = Table();
    struct Case {
        const char* what;
        std::vector<std::string> map;
        int x, y, pen;
        std::int32_t border;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        { "pen 1: the eight neighbours; an area of the same terrain at a corner stays as it is",
            { "00010000", "01100100", "00000000", "00000000" }, 1, 1, 1, 7,
            { "77710000", "71170100", "77770000", "00000000" } },
        { "pen 1: protected terrain and the marker keep their values; an unknown value takes the border",
            { "0PM00000", "01U00000", "00000000", "00000000" }, 1, 1, 1, 7,
            { "7PM00000", "71700000", "77700000", "00000000" } },
        { "pen 3: the four neighbours' squares; corners two away stay",
            { "00000000", "00000000", "00010000", "00000000", "00000000", "00000000", "00000000", "00000000" }, 3, 2, 3,
            7, { "00777000", "07777700", "07717700", "07777700", "00777000", "00000000", "00000000", "00000000" } },
        { "an area of the marker gets its border and stays the marker",
            { "00000000", "0MM00000", "00000000", "00000000" }, 1, 1, 1, 7,
            { "77770000", "7MM70000", "77770000", "00000000" } },
        { "the marker as the border: it ends, and only the border changes",
            { "00000000", "01100000", "00000000", "00000000" }, 1, 1, 1, -32001,
            { "MMMM0000", "M11M0000", "MMMM0000", "00000000" } },
    };
    for (const Case& c : cases) {
        MapClass map = MapOf(c.map);
        const MapElementPosition seed = map.ElementPosition(c.x, c.y);
        EXPECT_EQ(FloodFillBordering(map, &table, seed.tile, seed.element, c.border, c.pen), FillOutcome::Done);
        EXPECT_EQ(PictureOf(map), c.expected) << c.what;
    }
    // Element 5 is the seed at column 1, row 1, with terrain 1, the same as the border.
    MapClass same = MapOf({ "0000", "0110", "0000", "0000" });
    FloodFillBordering(same, &table, 0, 5, 1, 1);
    EXPECT_EQ(PictureOf(same)[0], "0000") << "equal area and border values end at once";
}

TEST(BorderingFill, MatchesTheElementByElementFormOnRandomMaps)
{
    const TerrainElementListClass table = Table();
    // The fixed seed gives the same maps on every run, and since all rounds share one generator,
    // adding or removing a draw changes every later round.
    std::mt19937 random(1416);
    const char values[] = { '0', '1', '2', 'P', 'U', 'M' };
    const std::int32_t borders[] = { 1, 2, 3, 7, 5, 77, -32001 };
    for (int round = 0; round < 400; ++round) {
        const int width = 4 * int(1 + random() % 4), height = 4 * int(1 + random() % 4);
        std::vector<std::string> picture(std::size_t(height), std::string(std::size_t(width), '0'));
        // Odd rounds draw from the first three values only, which gives larger joined areas; even
        // rounds mix in the other three.
        for (std::string& row : picture)
            for (char& c : row)
                c = values[random() % (round % 2 ? 3 : 6)];
        // Each pen from 1 to 16 gets 25 rounds. Round 0 has pen 1, so odd pens meet the maps of
        // six values and even pens those of three.
        const int pen = 1 + round % 16;
        const int x = int(random() % unsigned(width)), y = int(random() % unsigned(height));
        MapClass literal = MapOf(picture);
        const std::int32_t border = borders[random() % 7];
        // FloodFillBordering ends at once for equal values, while the literal form has no such
        // check, so the two aren't compared here.
        if (border == Terrain(literal, x, y))
            continue;
        // Copied before the literal form writes, so both start from the same map.
        MapClass fast = literal;
        LiteralBordering(literal, &table, x, y, border, pen);
        const MapElementPosition seed = fast.ElementPosition(x, y);
        FloodFillBordering(fast, &table, seed.tile, seed.element, border, pen);
        ASSERT_EQ(PictureOf(fast), PictureOf(literal)) << "round " << round << " pen " << pen;
    }
}
