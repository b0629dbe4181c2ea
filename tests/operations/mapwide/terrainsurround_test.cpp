// The terrain surround: equal to the literal square-by-square loops at the rates whose result is fixed, and
// below 100 to the literal row-by-row draws (one per covering source, counted square by square), in a table of
// cases and on random maps; the edges of the map.
#include <gtest/gtest.h>

#include "operations/mapwide/mapwidefixtures.h"
#include "operations/mapwide/percentdraw.h"
#include "operations/mapwide/terrainsurround.h"
#include "operations/mapwide/terraintable.h"

#include <algorithm>
#include <array>
#include <string>

using namespace mapwidetest;

namespace {

// Every source in tile order writes every target of its square, as the operation is defined.
template <typename IsSource, typename IsTarget>
void LiteralSurround(MapClass& map, std::int32_t newValue, std::int32_t percent, std::int32_t width, PercentDraw& draw,
    IsSource isSource, IsTarget isTarget)
{
    const std::int64_t across = std::int64_t(map.MapXTiles) * 4;
    const std::int64_t down = std::int64_t(map.MapYTiles) * 4;
    for (int i = 0; i <= map.MapMaxTile(); ++i)
        for (int j = 0; j < 16; ++j) {
            ElevationTileClass& source = map.MapData.Data[std::size_t(i)];
            if (source.NewlyWritten[std::size_t(j)] || !isSource(source.TerrainElements[std::size_t(j)]))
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
                    if (!isTarget(tile.TerrainElements[std::size_t(at.element)]))
                        continue;
                    if (percent != 100 && draw.Next() >= percent)
                        continue;
                    tile.TerrainElements[std::size_t(at.element)] = newValue;
                    tile.NewlyWritten[std::size_t(at.element)] = true;
                }
        }
}

// Below rate 100, every target met row by row across the map draws once for each source (as the pass starts)
// whose square covers it, until a draw is taken; the sources counted by looking at every position of the square.
template <typename IsSource, typename IsTarget>
void LiteralRowDraws(MapClass& map, std::int32_t newValue, std::int32_t percent, std::int32_t width, PercentDraw& draw,
    IsSource isSource, IsTarget isTarget)
{
    const MapClass start = map;
    const std::int64_t across = std::int64_t(map.MapXTiles) * 4, down = std::int64_t(map.MapYTiles) * 4;
    const auto isSourceAt = [&](std::int64_t x, std::int64_t y) {
        const MapElementPosition at = start.ElementPosition(int(x), int(y));
        const ElevationTileClass& tile = start.MapData.Data[std::size_t(at.tile)];
        return !tile.NewlyWritten[std::size_t(at.element)] && isSource(tile.TerrainElements[std::size_t(at.element)]);
    };
    for (std::int64_t y = 0; y < down; ++y)
        for (std::int64_t x = 0; x < across; ++x) {
            const MapElementPosition at = map.ElementPosition(int(x), int(y));
            ElevationTileClass& tile = map.MapData.Data[std::size_t(at.tile)];
            if (!isTarget(tile.TerrainElements[std::size_t(at.element)]))
                continue;
            std::int64_t covering = 0;
            for (std::int64_t sy = std::max<std::int64_t>(y - width, 0);
                 sy <= std::min<std::int64_t>(y + width, down - 1); ++sy)
                for (std::int64_t sx = std::max<std::int64_t>(x - width, 0);
                     sx <= std::min<std::int64_t>(x + width, across - 1); ++sx)
                    covering += isSourceAt(sx, sy) ? 1 : 0;
            bool taken = false;
            for (; covering > 0 && !taken; --covering)
                taken = draw.Next() < percent;
            if (taken) {
                tile.TerrainElements[std::size_t(at.element)] = newValue;
                tile.NewlyWritten[std::size_t(at.element)] = true;
            }
        }
}

// The square-by-square loops at the rates whose result is fixed, the row-by-row draws between them.
template <typename IsSource, typename IsTarget>
void Literal(MapClass& map, std::int32_t newValue, std::int32_t percent, std::int32_t width, PercentDraw& draw,
    IsSource isSource, IsTarget isTarget)
{
    if (percent > 0 && percent < 100)
        LiteralRowDraws(map, newValue, percent, width, draw, isSource, isTarget);
    else
        LiteralSurround(map, newValue, percent, width, draw, isSource, isTarget);
}

void LiteralByValue(MapClass& map, const TerrainElementListClass& table, std::int32_t newValue,
    std::int32_t sourceValue, std::int32_t percent, std::int32_t width, PercentDraw& draw)
{
    Literal(
        map, newValue, percent, width, draw, [&](std::int32_t v) { return v == sourceValue; },
        [&](std::int32_t v) {
            const int place = table.GetClassNumber(v);
            return v != sourceValue && place >= 0 && table.At(place).Overwriteable;
        });
}

void LiteralByCategory(MapClass& map, const TerrainElementListClass& table, std::int32_t newValue,
    const QByteArray& category, std::int32_t percent, std::int32_t width, PercentDraw& draw)
{
    auto inCategory = [&](int place) { return SameTerrainCategory(table.At(place).Category, category); };
    Literal(
        map, newValue, percent, width, draw,
        [&](std::int32_t v) {
            const int place = table.GetClassNumber(v);
            return place >= 0 && inCategory(place);
        },
        [&](std::int32_t v) {
            const int place = table.GetClassNumber(v);
            return place >= 0 && !inCategory(place) && table.At(place).Overwriteable;
        });
}

// The test table and one more regular entry in "Road", of class number `classNumber`: beyond the 255 values a
// bit table holds, or so far from the others that no array spans them.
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

} // namespace

// A table of cases against the literal forms from the same seed: the map and its marks, and below rate 100 the
// draws made and where the generator is left; at the other rates no draw is made.
TEST(MapSurroundTerrain, EqualsTheLiteralFormsInATableOfCases)
{
    const TerrainElementListClass small = Table();
    const TerrainElementListClass spread = TableWithRoad(5000000);
    struct Case {
        const char* name;
        int across, down;
        std::string palette; // a random map of these values
        int markEvery;
        bool byCategory;
        std::int32_t newValue;
        std::int32_t source; // the value variant's source value
        QByteArray category;
        std::int32_t percent, width;
        const TerrainElementListClass* table;
    };
    const std::string mixed = "000000112P3U46";
    const Case cases[] = {
        { "value, rate 100, width 1", 5, 3, mixed, 0, false, 7, 1, "", 100, 1, &small },
        { "value, rate 50, width 1", 5, 3, mixed, 0, false, 7, 1, "", 50, 1, &small },
        { "value, rate 1, width 3", 6, 4, mixed, 0, false, 7, 1, "", 1, 3, &small },
        { "value, rate 99, width 2", 6, 4, mixed, 0, false, 7, 1, "", 99, 2, &small },
        { "value, rate 37, width 5", 7, 5, mixed, 0, false, 7, 1, "", 37, 5, &small },
        { "value, rate 0", 5, 3, mixed, 0, false, 7, 1, "", 0, 2, &small },
        { "value, rate -5", 5, 3, mixed, 0, false, 7, 1, "", -5, 2, &small },
        { "value, rate 101", 5, 3, mixed, 0, false, 7, 1, "", 101, 2, &small },
        { "value, width 0", 5, 3, mixed, 0, false, 7, 1, "", 100, 0, &small },
        { "value, width -1", 5, 3, mixed, 0, false, 7, 1, "", 50, -1, &small },
        { "value, width 2, sources dense", 4, 4, "1110U", 0, false, 7, 1, "", 100, 2, &small },
        { "value, width past the map, rate 100", 3, 2, "0000000001P", 0, false, 7, 1, "", 100, 40, &small },
        { "value, width past the map, rate 60", 3, 2, "0000000001P", 0, false, 7, 1, "", 60, 2147483647, &small },
        { "value, one tile", 1, 1, "0012PU", 0, false, 7, 1, "", 100, 1, &small },
        { "value, one tile, rate 50", 1, 1, "0012PU", 0, false, 7, 1, "", 50, 9, &small },
        { "value, one tile row", 9, 1, mixed, 0, false, 7, 1, "", 50, 2, &small },
        { "value, one tile column", 1, 9, mixed, 0, false, 7, 1, "", 50, 2, &small },
        { "value, odd sizes", 7, 3, mixed, 0, false, 7, 1, "", 100, 3, &small },
        { "value, marks at the start", 5, 4, mixed, 4, false, 7, 1, "", 100, 2, &small },
        { "value, marks at the start, rate 50", 5, 4, mixed, 4, false, 7, 1, "", 50, 2, &small },
        { "value, new value the source value", 5, 4, mixed, 0, false, 1, 1, "", 100, 2, &small },
        { "value, new value the source value, rate 50", 5, 4, mixed, 0, false, 1, 1, "", 50, 2, &small },
        { "value, new value protected", 5, 4, mixed, 0, false, 5, 1, "", 50, 2, &small },
        { "value, source without an entry", 5, 4, "00000U12P", 0, false, 7, 77, "", 100, 2, &small },
        { "value, source protected", 5, 4, "0000P12", 0, false, 7, 5, "", 50, 1, &small },
        { "value, spread table", 5, 4, mixed, 3, false, 7, 1, "", 50, 3, &spread },
        { "category, rate 100", 5, 4, mixed, 0, true, 2, 0, "Road", 100, 2, &small },
        { "category, rate 50", 5, 4, mixed, 0, true, 2, 0, "Road", 50, 2, &small },
        { "category, rate 13, width 4", 6, 5, mixed, 5, true, 7, 0, "Road", 13, 4, &small },
        { "category, new value in it", 5, 4, mixed, 0, true, 4, 0, "Road", 50, 2, &small },
        { "category, other case", 5, 4, mixed, 0, true, 7, 0, "wAtEr", 100, 1, &small },
        { "category, protected", 5, 4, mixed, 0, true, 7, 0, "Wall", 50, 2, &small },
        { "category no entry has", 5, 4, mixed, 0, true, 7, 0, "Desert", 50, 2, &small },
        { "category, empty", 5, 4, mixed, 0, true, 7, 0, "", 100, 2, &small },
        { "category, one tile", 1, 1, "0034PU", 0, true, 7, 0, "Road", 70, 2, &small },
        { "category, past the map", 2, 3, "000003", 2, true, 7, 0, "Road", 100, 1000, &small },
        { "category, spread table", 5, 4, mixed, 0, true, 7, 0, "Road", 50, 2, &spread },
    };
    std::mt19937 random(61);
    for (const Case& c : cases)
        for (const std::uint64_t seed : { 1U, 2U, 3U }) {
            const MapClass start = RandomMap(random, c.across, c.down, c.palette, c.markEvery);
            MapClass expected = start, actual = start;
            PercentDraw literalDraw(seed), draw(seed);
            if (c.byCategory) {
                LiteralByCategory(expected, *c.table, c.newValue, c.category, c.percent, c.width, literalDraw);
                MapSurroundTerrainByCategory(actual, c.table, c.newValue, c.category, c.percent, c.width, draw);
            }
            else {
                LiteralByValue(expected, *c.table, c.newValue, c.source, c.percent, c.width, literalDraw);
                MapSurroundTerrain(actual, c.table, c.newValue, c.source, c.percent, c.width, draw);
            }
            const std::string label = std::string(c.name) + ", seed " + std::to_string(seed);
            EXPECT_TRUE(SameTilesAndMarks(expected, actual)) << label;
            if (c.percent > 0 && c.percent < 100) {
                EXPECT_EQ(draw.Draws(), literalDraw.Draws()) << label;
                EXPECT_EQ(draw.Next(), literalDraw.Next()) << label;
            }
            else {
                EXPECT_EQ(draw.Draws(), 0) << label;
            }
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
        const QByteArray category = std::array<QByteArray, 4> { "Grass", "water", "Wall", "Road" }[std::size_t(round % 4)];

        MapClass expected = start, actual = start;
        PercentDraw literalDraw(1), draw(1);
        LiteralByValue(expected, table, newValue, source, percent, width, literalDraw);
        MapSurroundTerrain(actual, &table, newValue, source, percent, width, draw);
        EXPECT_TRUE(SameTilesAndMarks(expected, actual)) << "by value, round " << round;
        changed += !SameTilesAndMarks(expected, start);

        expected = start;
        actual = start;
        LiteralByCategory(expected, table, newValue, category, percent, width, literalDraw);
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

TEST(MapSurroundTerrain, BelowRate100EachCoveringSourceDrawsOnce)
{
    const TerrainElementListClass table = Table();
    // Sources two columns apart: the column between lies in both squares (3 in 4), the others in one (1 in 2).
    int middle = 0, outer = 0;
    const int runs = 4000;
    std::int64_t draws = 0;
    for (int run = 0; run < runs; ++run) {
        MapClass map = MapOf({ "00000000", "01010000", "00000000", "00000000" });
        PercentDraw draw(std::uint64_t(run) * 7919);
        MapSurroundTerrain(map, &table, 9, 1, 50, 1, draw);
        middle += Terrain(map, 2, 0) == 9;
        outer += Terrain(map, 0, 0) == 9;
        draws += draw.Draws();
    }
    EXPECT_NEAR(middle / double(runs), 0.75, 0.03);
    EXPECT_NEAR(outer / double(runs), 0.5, 0.03);
    // 10 positions in one square draw once; the 3 in both draw once, or twice after a miss.
    EXPECT_NEAR(draws / double(runs), 10 + 3 * 1.5, 0.2);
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
            LiteralByValue(expected, table, 7, 1, percent, width, literalDraw);
            MapSurroundTerrain(actual, &table, 7, 1, percent, width, draw);
            EXPECT_TRUE(SameTilesAndMarks(expected, actual)) << "by value, width " << width << ", spread " << spreadTable;
            EXPECT_FALSE(SameTilesAndMarks(start, actual)) << "width " << width;

            expected = start;
            actual = start;
            LiteralByCategory(expected, table, 2, "Road", percent, width, literalDraw);
            MapSurroundTerrainByCategory(actual, &table, 2, "Road", percent, width, draw);
            EXPECT_TRUE(SameTilesAndMarks(expected, actual)) << "by category, width " << width << ", spread " << spreadTable;
        }
}

// Below rate 100 the elements are met row by row across the whole map; each target draws once per source whose
// square covers it until a draw is taken. The same draws, in the same order, as this plain form.
TEST(MapSurroundTerrain, BelowRate100DrawsInRowOrder)
{
    const TerrainElementListClass table = Table();
    std::mt19937 random(31);
    for (int round = 0; round < 24; ++round) {
        const std::int32_t percent = std::array { 1, 50, 99 }[std::size_t(round % 3)];
        const std::int32_t width = std::array { 1, 4, 9, 70 }[std::size_t(round / 3 % 4)];
        const MapClass start = RandomMap(random, 1 + round % 19, 1 + round % 4, round % 2 ? "0011P3U" : "000000001", 6);
        MapClass expected = start, actual = start;
        PercentDraw plainDraw { std::uint64_t(round) }, draw { std::uint64_t(round) };

        const int across = expected.MapXTiles * 4, down = expected.MapYTiles * 4;
        const auto at = [&](int x, int y) -> ElevationTileClass& {
            return expected.MapData.Data[std::size_t(expected.ElementPosition(x, y).tile)];
        };
        const auto element = [&](int x, int y) { return std::size_t(expected.ElementPosition(x, y).element); };
        std::vector<int> sources;
        for (int y = 0; y < down; ++y)
            for (int x = 0; x < across; ++x)
                if (!at(x, y).NewlyWritten[element(x, y)] && at(x, y).TerrainElements[element(x, y)] == 1)
                    sources.push_back(y * across + x);
        for (int y = 0; y < down; ++y)
            for (int x = 0; x < across; ++x) {
                const std::int32_t value = at(x, y).TerrainElements[element(x, y)];
                const int place = table.GetClassNumber(value);
                if (value == 1 || place < 0 || !table.At(place).Overwriteable)
                    continue;
                int covering = 0;
                for (int s : sources)
                    covering += std::abs(s % across - x) <= width && std::abs(s / across - y) <= width;
                bool taken = false;
                for (; covering > 0 && !taken; --covering)
                    taken = plainDraw.Next() < percent;
                if (taken) {
                    at(x, y).TerrainElements[element(x, y)] = 7;
                    at(x, y).NewlyWritten[element(x, y)] = true;
                }
            }

        MapSurroundTerrain(actual, &table, 7, 1, percent, width, draw);
        EXPECT_TRUE(SameTilesAndMarks(expected, actual)) << "round " << round;
        EXPECT_EQ(draw.Draws(), plainDraw.Draws()) << "round " << round;
        EXPECT_EQ(draw.Next(), plainDraw.Next()) << "the generator goes on from the same place, round " << round;
    }
}

namespace {

// Below rate 100, as the elements are met row by row across the whole map: each target draws once per source
// (as the pass starts) whose square covers it, until a draw is taken.
template <typename IsSource, typename IsTarget>
void RowOrderSurround(MapClass& map, std::int32_t newValue, std::int32_t percent, std::int32_t width, PercentDraw& draw,
    IsSource isSource, IsTarget isTarget)
{
    const std::int64_t across = std::int64_t(map.MapXTiles) * 4, down = std::int64_t(map.MapYTiles) * 4;
    const auto tile = [&](std::int64_t x, std::int64_t y) -> ElevationTileClass& {
        return map.MapData.Data[std::size_t(map.ElementPosition(int(x), int(y)).tile)];
    };
    const auto element = [&](std::int64_t x, std::int64_t y) {
        return std::size_t(map.ElementPosition(int(x), int(y)).element);
    };
    // The sources in each rectangle from the map's corner to (x, y), both excluded.
    std::vector<std::int64_t> sums(std::size_t((across + 1) * (down + 1)), 0);
    const auto sum = [&](std::int64_t x, std::int64_t y) -> std::int64_t& { return sums[std::size_t(y * (across + 1) + x)]; };
    for (std::int64_t y = 0; y < down; ++y)
        for (std::int64_t x = 0; x < across; ++x) {
            const bool source = !tile(x, y).NewlyWritten[element(x, y)] && isSource(tile(x, y).TerrainElements[element(x, y)]);
            sum(x + 1, y + 1) = (source ? 1 : 0) + sum(x, y + 1) + sum(x + 1, y) - sum(x, y);
        }
    for (std::int64_t y = 0; y < down; ++y)
        for (std::int64_t x = 0; x < across; ++x) {
            std::int32_t& value = tile(x, y).TerrainElements[element(x, y)];
            if (!isTarget(value))
                continue;
            const std::int64_t x0 = std::max<std::int64_t>(x - width, 0), x1 = std::min<std::int64_t>(x + width, across - 1) + 1;
            const std::int64_t y0 = std::max<std::int64_t>(y - width, 0), y1 = std::min<std::int64_t>(y + width, down - 1) + 1;
            std::int64_t covering = sum(x1, y1) - sum(x0, y1) - sum(x1, y0) + sum(x0, y0);
            bool taken = false;
            for (; covering > 0 && !taken; --covering)
                taken = draw.Next() < percent;
            if (taken) {
                value = newValue;
                tile(x, y).NewlyWritten[element(x, y)] = true;
            }
        }
}

// The surround of value 1 by 7 below rate 100 against the row-by-row result from the same seed: tiles, marks, the draws
// made and where the generator is left. Tells whether the row order changed the map.
bool ExpectTheRowOrder(const MapClass& start, const TerrainElementListClass& table, std::int32_t percent,
    std::int32_t width, std::uint64_t seed, const std::string& label)
{
    const auto writable = [&](std::int32_t v) {
        const int place = table.GetClassNumber(v);
        return v != 1 && place >= 0 && table.At(place).Overwriteable;
    };
    MapClass expected = start, actual = start;
    PercentDraw plainDraw { seed }, draw { seed };
    RowOrderSurround(expected, 7, percent, width, plainDraw, [](std::int32_t v) { return v == 1; }, writable);
    MapSurroundTerrain(actual, &table, 7, 1, percent, width, draw);
    EXPECT_TRUE(SameTilesAndMarks(expected, actual)) << label;
    EXPECT_EQ(draw.Draws(), plainDraw.Draws()) << label;
    EXPECT_EQ(draw.Next(), plainDraw.Next()) << label;
    return !SameTilesAndMarks(start, expected);
}

} // namespace

// Below rate 100 the row-by-row result: single covering sources (one draw each), many (as at rate 1, where a target
// may use up all its draws), more than 64, a few and many sources coming within reach of a row at once, blocks of
// sources among few, maps more than 64 elements across.
TEST(MapSurroundTerrain, BelowRate100TakesTheDrawsOfTheRowOrder)
{
    const TerrainElementListClass table = Table();
    const auto inRoad = [&](std::int32_t v) {
        const int place = table.GetClassNumber(v);
        return place >= 0 && SameTerrainCategory(table.At(place).Category, "Road");
    };
    const auto writable = [&](std::int32_t v) {
        const int place = table.GetClassNumber(v);
        return place >= 0 && table.At(place).Overwriteable;
    };
    const std::array<std::string, 5> palettes { "000000000000000000000000000000000000000001", "00000000012",
        "0011P3U4", "1113", "0000000000000000000000000000003" };
    std::mt19937 random(37);
    int changed = 0;
    for (int round = 0; round < 144; ++round) {
        const std::int32_t percent = std::array { 1, 50, 99, 2, 50, 80 }[std::size_t(round % 6)];
        const std::int32_t width = std::array { 1, 2, 3, 4, 5, 8, 16, 30, 1, 100, 12, 1 }[std::size_t(round / 6 % 12)];
        // Every fourth round a block of sources among few: elements covered many times beside elements covered
        // once or twice.
        const bool block = round % 4 == 1;
        const std::string& palette = block ? palettes[round % 8 == 1 ? 0 : 4] : palettes[random() % palettes.size()];
        MapClass start = RandomMap(random, 1 + int(random() % 40), 1 + int(random() % 6), palette, round % 3 ? 0 : 7);
        if (block) {
            const int across = start.MapXTiles * 4, down = start.MapYTiles * 4;
            const int x0 = int(random() % std::uint32_t(across)), y0 = int(random() % std::uint32_t(down));
            for (int y = y0; y < std::min(down, y0 + 12); ++y)
                for (int x = x0; x < std::min(across, x0 + 12); ++x)
                    Terrain(start, x, y) = round % 8 == 1 ? 1 : 3;
        }
        MapClass expected = start, actual = start;
        PercentDraw plainDraw { std::uint64_t(round) }, draw { std::uint64_t(round) };
        RowOrderSurround(
            expected, 7, percent, width, plainDraw, [](std::int32_t v) { return v == 1; },
            [&](std::int32_t v) { return v != 1 && writable(v); });
        MapSurroundTerrain(actual, &table, 7, 1, percent, width, draw);
        EXPECT_TRUE(SameTilesAndMarks(expected, actual)) << "by value, round " << round;
        EXPECT_EQ(draw.Draws(), plainDraw.Draws()) << "by value, round " << round;
        EXPECT_EQ(draw.Next(), plainDraw.Next()) << "by value, round " << round;
        changed += !SameTilesAndMarks(expected, start);

        expected = start;
        actual = start;
        RowOrderSurround(
            expected, 2, percent, width, plainDraw, inRoad, [&](std::int32_t v) { return !inRoad(v) && writable(v); });
        MapSurroundTerrainByCategory(actual, &table, 2, "Road", percent, width, draw);
        EXPECT_TRUE(SameTilesAndMarks(expected, actual)) << "by category, round " << round;
        EXPECT_EQ(draw.Draws(), plainDraw.Draws()) << "by category, round " << round;
        EXPECT_EQ(draw.Next(), plainDraw.Next()) << "by category, round " << round;
    }
    EXPECT_GT(changed, 100) << "the rounds write something";
}

// A row whose first elements are covered by several sources and the next 64 or so by one each, at every rate.
TEST(MapSurroundTerrain, BelowRate100TakesLongStretchesCoveredOnce)
{
    const TerrainElementListClass table = Table();
    std::mt19937 random(41);
    MapClass start = RandomMap(random, 17, 2, "0", 0);
    const auto set = [&](int x, int y) { Terrain(start, x, y) = 1; };
    // Row 1 is covered three times at its start, then once per element by every third source of row 0, up to
    // and beyond the end of its first word.
    set(0, 0);
    set(1, 0);
    set(0, 2);
    for (int x = 4; x < 68; x += 3)
        set(x, 0);
    for (const std::int32_t percent : { 1, 50, 99 })
        for (const std::uint64_t seed : { 1U, 2U, 3U, 4U, 5U })
            ExpectTheRowOrder(start, table, percent, 1, seed, std::to_string(percent) + " " + std::to_string(seed));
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
        LiteralByValue(expected, table, 7, 1, percent, width, literalDraw);
        MapSurroundTerrain(actual, &table, 7, 1, percent, width, draw);
        EXPECT_TRUE(SameTilesAndMarks(expected, actual)) << "by value, width " << width;
        EXPECT_FALSE(SameTilesAndMarks(start, actual)) << "width " << width;

        expected = start;
        actual = start;
        LiteralByCategory(expected, table, 2, "Road", percent, width, literalDraw);
        MapSurroundTerrainByCategory(actual, &table, 2, "Road", percent, width, draw);
        EXPECT_TRUE(SameTilesAndMarks(expected, actual)) << "by category, width " << width;
        EXPECT_EQ(draw.Draws(), 0);
    }
}

// Width 1 and 2 with sources spread thinly to densely, so that the elements are covered mostly once to three
// times, mixed: at rates 1, 50 and 99, the row-by-row result and draws.
TEST(MapSurroundTerrain, BelowRate100TakesSmallMixedCountsOfTheRowOrder)
{
    const TerrainElementListClass table = Table();
    const std::array<std::string, 5> palettes { "000000000000000000001", "00000000001", "0000012", "0U01", "015" };
    std::mt19937 random(53);
    for (int round = 0; round < 60; ++round) {
        const std::int32_t percent = std::array { 1, 50, 99 }[std::size_t(round % 3)];
        const std::int32_t width = round % 4 == 3 ? 2 : 1;
        const std::string& palette = palettes[std::size_t(round / 3 % palettes.size())];
        const MapClass start = RandomMap(random, 16 + int(random() % 33), 1 + int(random() % 3), palette, round % 2 ? 0 : 11);
        ExpectTheRowOrder(start, table, percent, width, std::uint64_t(round) + 100, "round " + std::to_string(round));
    }
}

// In one stretch of a row, elements covered by more than 64 sources beside elements covered once: at rates 1
// (nearly every draw made), 50 and 99.
TEST(MapSurroundTerrain, BelowRate100TakesElementsCoveredBeyondAWindowBesideSingleOnes)
{
    const TerrainElementListClass table = Table();
    MapClass start = MapOf(std::vector<std::string>(16, std::string(64, '0')));
    const auto set = [&](int x, int y) { Terrain(start, x, y) = 1; };
    // A block of 9 x 9 sources covers the elements beside it up to 72 times at width 8; one source far off
    // covers the elements around it once.
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 9; ++x)
            set(x, y);
    set(60, 4);
    for (const std::int32_t percent : { 1, 50, 99 })
        for (const std::uint64_t seed : { 1U, 2U, 3U })
            ExpectTheRowOrder(start, table, percent, 8, seed, std::to_string(percent) + " " + std::to_string(seed));
}

// Targets among some 43000 sources, each covered by all of them: counts beyond 2^15.
TEST(MapSurroundTerrain, BelowRate100TakesElementsCoveredTensOfThousandsOfTimes)
{
    const TerrainElementListClass table = Table();
    MapClass start = MapOf(std::vector<std::string>(208, std::string(208, '1')));
    for (const int x : { 0, 63, 64, 100, 207 })
        Terrain(start, x, x / 2) = 0;
    EXPECT_TRUE(ExpectTheRowOrder(start, table, 99, 300, 9, "width 300"));
}

// Below rate 100 every reach from 1 to 30 on tall, wide and thin maps with sources crowded on the four edges, and
// squares of up to 255 x 255 sources and beyond 2^16.
TEST(MapSurroundTerrain, BelowRate100TakesTheDrawsOfTheRowOrderAtEveryReach)
{
    const TerrainElementListClass table = Table();
    struct Case {
        int across, down, width;
        std::string palette;
        std::int32_t percent;
        bool strips = false;
    };
    std::vector<Case> cases;
    const std::array<std::array<int, 2>, 4> shapes { { { 2, 30 }, { 45, 2 }, { 12, 12 }, { 1, 25 } } };
    for (int width = 1; width <= 30; ++width) {
        const std::array<int, 2> shape = shapes[std::size_t(width % 4)];
        cases.push_back({ shape[0], shape[1], width, width % 2 ? "00000000000000000001P3U" : "0000011P3U",
            std::array { 1, 50, 99 }[std::size_t(width % 3)] });
    }
    // Nearly all sources: squares of up to 255 x 255 sources, and running sums along a row far beyond 2^16. One
    // step wider, sources everywhere but two strips of targets: the middle squares hold 2^16 + 1.
    cases.push_back({ 70, 70, 127, std::string(255, '1') + "0", 1 });
    cases.push_back({ 70, 3, 127, "11111111103", 50 });
    cases.push_back({ 70, 70, 128, "1", 1, true });

    std::mt19937 random(43);
    for (const Case& c : cases) {
        MapClass start = RandomMap(random, c.across, c.down, c.palette, c.strips ? 0 : 11);
        const int across = c.across * 4, down = c.down * 4;
        for (int y = 0; c.strips && y < down; ++y) {
            Terrain(start, across / 2, y) = 0;
            if (y > 12 && y < down - 12)
                Terrain(start, across / 2 + 1, y) = 0;
        }
        for (int x = 0; x < across; x += 1 + c.width % 3) {
            Terrain(start, x, 0) = 1;
            Terrain(start, across - 1 - x, down - 1) = 1;
        }
        for (int y = 0; y < down; y += 1 + c.width % 4) {
            Terrain(start, 0, y) = 1;
            Terrain(start, across - 1, y) = 1;
        }
        const std::string name
            = std::to_string(c.across) + " x " + std::to_string(c.down) + ", width " + std::to_string(c.width);
        EXPECT_TRUE(ExpectTheRowOrder(start, table, c.percent, c.width, std::uint64_t(c.width), name)) << name;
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
            LiteralByValue(expected, table, 7, 1, 100, width, literalDraw);
            MapSurroundTerrain(actual, &table, 7, 1, 100, width, draw);
            EXPECT_TRUE(SameTilesAndMarks(expected, actual)) << "width " << width << ", source row " << sourceRow;
        }
        // About one source in 300 elements, some of them marked, on 40 tile rows.
        const MapClass start = RandomMap(random, 3, 40, std::string(299, '0') + "1", 40);
        MapClass expected = start, actual = start;
        PercentDraw literalDraw(1), draw(1);
        LiteralByValue(expected, table, 7, 1, 100, width, literalDraw);
        MapSurroundTerrain(actual, &table, 7, 1, 100, width, draw);
        EXPECT_TRUE(SameTilesAndMarks(expected, actual)) << "sparse, width " << width;
    }
}
