// Replacement by neighbour: the worked examples on one tile, the in-place order, the edges and the rate;
// and the same result as the plain element-by-element pass on random maps.
#include <gtest/gtest.h>

#include "operations/mapwide/mapwidefixtures.h"
#include "operations/mapwide/percentdraw.h"
#include "operations/mapwide/terrainneighbour.h"

#include <algorithm>
#include <string>

using namespace mapwidetest;

namespace {

// One tile, every element 0 but the given ones, which hold 3.
MapClass OneTile(std::initializer_list<int> holding)
{
    MapClass map = MapOf({ "0000", "0000", "0000", "0000" });
    for (int e : holding)
        map.MapData.Data[0].TerrainElements[std::size_t(e)] = 3;
    return map;
}

std::vector<int> Written(const MapClass& map)
{
    std::vector<int> written;
    for (int e = 0; e < 16; ++e)
        if (map.MapData.Data[0].NewlyWritten[std::size_t(e)])
            written.push_back(e);
    return written;
}

// The pass as defined: every element in tile order, its window looked at as it stands.
void LiteralNeighbour(MapClass& map, std::int32_t newValue, std::int32_t neighbourValue, bool diagonal, bool orthogonal,
    std::int32_t percent = 100, PercentDraw* draw = nullptr)
{
    const int across = map.MapXTiles * 4, down = map.MapYTiles * 4;
    for (int t = 0; t <= map.MapMaxTile(); ++t)
        for (int e = 0; e < 16; ++e) {
            ElevationTileClass& tile = map.MapData.Data[std::size_t(t)];
            if (tile.NewlyWritten[std::size_t(e)])
                continue;
            const int c = (t % map.MapXTiles) * 4 + e % 4, r = (t / map.MapXTiles) * 4 + e / 4;
            bool qualifies = false;
            for (int y = std::max(r - 1, 0); y <= std::min(r + 1, down - 1); ++y)
                for (int x = std::max(c - 1, 0); x <= std::min(c + 1, across - 1); ++x) {
                    const bool corner = x != c && y != r, edge = (x != c) != (y != r);
                    if (!((corner && diagonal) || (edge && orthogonal)))
                        continue;
                    const MapElementPosition at = map.ElementPosition(x, y);
                    const ElevationTileClass& other = map.MapData.Data[std::size_t(at.tile)];
                    qualifies = qualifies
                        || (other.TerrainElements[std::size_t(at.element)] == neighbourValue
                            && !other.NewlyWritten[std::size_t(at.element)]);
                }
            if (qualifies && (percent == 100 || draw->Next() < percent)) {
                tile.TerrainElements[std::size_t(e)] = newValue;
                tile.NewlyWritten[std::size_t(e)] = true;
            }
        }
}

// The pass against the plain pass from the same start and seed: tiles, marks, the draws made and where the
// generator is left.
void ExpectSameAsThePlainPass(const MapClass& start, const TerrainElementListClass& table, std::int32_t newValue,
    std::int32_t percent, bool diagonal, bool orthogonal, std::uint64_t seed, const std::string& label)
{
    MapClass expected = start, actual = start;
    PercentDraw plain(seed), tested(seed);
    LiteralNeighbour(expected, newValue, 3, diagonal, orthogonal, percent, &plain);
    MapReplaceTerrainByNeighbour(actual, &table, newValue, 3, percent, diagonal, orthogonal, tested);
    EXPECT_TRUE(SameTilesAndMarks(expected, actual)) << label;
    EXPECT_EQ(plain.Draws(), tested.Draws()) << label;
    EXPECT_EQ(plain.Next(), tested.Next()) << "the generator is left where the plain pass leaves it: " << label;
}

} // namespace

TEST(MapReplaceTerrainByNeighbour, WorkedExamplesOnOneTile)
{
    const TerrainElementListClass table = Table();
    struct Case {
        std::initializer_list<int> holding;
        std::int32_t newValue;
        bool diagonal, orthogonal;
        std::vector<int> written;
    };
    const Case cases[] = {
        { { 5 }, 8, false, true, { 1, 4, 6, 9 } },
        { { 5 }, 8, true, false, { 0, 2, 8, 10 } },
        { { 5 }, 8, true, true, { 0, 1, 2, 4, 6, 8, 9, 10 } },
        { { 5, 6 }, 8, false, true, { 1, 2, 4, 5, 7, 10 } },
        { { 5 }, 3, true, true, { 0, 1, 2, 4, 6, 8, 9, 10 } },
        { { 5, 6 }, 3, true, true, { 0, 1, 2, 3, 4, 5, 7, 9, 10, 11 } },
        { { 5 }, 8, false, false, {} },
    };
    for (const Case& c : cases) {
        MapClass map = OneTile(c.holding);
        PercentDraw draw(1);
        MapReplaceTerrainByNeighbour(map, &table, c.newValue, 3, 100, c.diagonal, c.orthogonal, draw);
        EXPECT_EQ(Written(map), c.written) << c.newValue << ' ' << c.diagonal << c.orthogonal;
        for (int e : c.written)
            EXPECT_EQ(map.MapData.Data[0].TerrainElements[std::size_t(e)], c.newValue);
        EXPECT_EQ(draw.Draws(), 0);
    }
}

TEST(MapReplaceTerrainByNeighbour, ProtectionMarksAndRates)
{
    const TerrainElementListClass table = Table();
    PercentDraw draw(1);
    MapClass wall = MapOf({ "0000", "0P00", "0000", "0000" });
    MapReplaceTerrainByNeighbour(wall, &table, 8, 5, 100, true, true, draw);
    EXPECT_EQ(CountMarks(wall), 0) << "a protected neighbour value: nothing";

    // A value without an entry, next to protected terrain: written all the same.
    MapClass unknown = MapOf({ "PPP0", "PUP0", "PPP0", "0000" });
    MapReplaceTerrainByNeighbour(unknown, &table, 8, 77, 100, true, true, draw);
    EXPECT_EQ(PictureOf(unknown)[0], "8880");
    EXPECT_EQ(PictureOf(unknown)[1], "8U80");

    // A mark at the start: neither written nor counted as a neighbour.
    MapClass marked = OneTile({ 5 });
    marked.MapData.Data[0].NewlyWritten[5] = true;
    marked.MapData.Data[0].NewlyWritten[0] = true;
    MapReplaceTerrainByNeighbour(marked, &table, 8, 3, 100, true, true, draw);
    EXPECT_EQ(Written(marked), (std::vector<int> { 0, 5 }));

    for (std::int32_t percent : { 0, -2, 50, 150 }) {
        MapClass map = OneTile({ 5 });
        PercentDraw rated(9);
        MapReplaceTerrainByNeighbour(map, &table, 8, 3, percent, true, true, rated);
        EXPECT_EQ(rated.Draws(), 8) << "one draw per qualifying element: " << percent;
        if (percent <= 0) {
            EXPECT_TRUE(Written(map).empty());
        }
        if (percent > 100) {
            EXPECT_EQ(Written(map).size(), 8u);
        }
    }
}

TEST(MapReplaceTerrainByNeighbour, CornersEdgesAndOtherTiles)
{
    const TerrainElementListClass table = Table();
    PercentDraw draw(1);
    // Value 3 in the corner of the map and across a tile corner; nothing wraps.
    MapClass map
        = MapOf({ "30000000", "00000000", "00000000", "00030000", "00001000", "00000000", "00000000", "00000003" });
    MapReplaceTerrainByNeighbour(map, &table, 8, 3, 100, true, false, draw);
    EXPECT_EQ(PictureOf(map),
        (std::vector<std::string> {
            "30000000", "08000000", "00808000", "00030000", "00808000", "00000000", "00000080", "00000003" }));

    // The second tile's first element is written, leaving the one below it without a neighbour in the tile;
    // beside that one, the tile before has written the neighbour value it held.
    const MapClass written = MapOf({ "00003300", "00330000", "00030000", "00000000" });
    for (const bool diagonal : { false, true }) {
        MapClass expected = written, actual = written;
        LiteralNeighbour(expected, 8, 3, diagonal, true);
        MapReplaceTerrainByNeighbour(actual, &table, 8, 3, 100, diagonal, true, draw);
        EXPECT_TRUE(SameTilesAndMarks(expected, actual)) << diagonal;
    }

    std::mt19937 random(23);
    int changed = 0;
    for (int round = 0; round < 30; ++round) {
        const MapClass start = RandomMap(random, 1 + round % 4, 1 + round % 3, round % 2 ? "0003" : "0123", 9);
        MapClass expected = start, actual = start;
        const bool diagonal = round % 3 != 0, orthogonal = round % 3 != 1;
        const std::int32_t newValue = round % 5 == 0 ? 3 : 8;
        LiteralNeighbour(expected, newValue, 3, diagonal, orthogonal);
        MapReplaceTerrainByNeighbour(actual, &table, newValue, 3, 100, diagonal, orthogonal, draw);
        EXPECT_TRUE(SameTilesAndMarks(expected, actual)) << round;
        changed += !SameTilesAndMarks(expected, start);
    }
    EXPECT_GT(changed, 20) << "the rounds write something";
}

TEST(MapReplaceTerrainByNeighbour, SameAsThePlainPassAtRates)
{
    const TerrainElementListClass table = Table();
    std::mt19937 random(29);
    const std::int32_t rates[] = { 50, 100, 1, 99, 0, 150 };
    // Sparse neighbours, mixed values, and maps nearly all neighbour, where whole tiles go element by element.
    const char* const pools[] = { "00003", "0123", "3333333330" };
    for (int round = 0; round < 72; ++round) {
        const MapClass start
            = RandomMap(random, 1 + round % 5, 1 + round % 4, pools[round % 3], round % 4 == 3 ? 0 : 7);
        const bool diagonal = round % 3 != 0, orthogonal = round % 3 != 1;
        const std::int32_t percent = rates[round % 6];
        const std::int32_t newValue = round % 4 == 0 ? 3 : 8;
        ExpectSameAsThePlainPass(start, table, newValue, percent, diagonal, orthogonal, std::uint64_t(round) + 5,
            std::to_string(round));
    }
}

// Wider and taller maps, with whole tiles of the neighbour value among scattered ones: long runs of elements
// that lose their neighbour to one written before them, inside a tile and across tile edges, next to each other
// and at the map's sides.
TEST(MapReplaceTerrainByNeighbour, SameAsThePlainPassOnWideMapsWithWholeTiles)
{
    const TerrainElementListClass table = Table();
    std::mt19937 random(31);
    const std::int32_t rates[] = { 100, 50, 1, 99 };
    const char* const pools[] = { "000000003", "0123", "33333330" };
    for (int round = 0; round < 48; ++round) {
        const int across = 15 + int(random() % 26), down = 1 + int(random() % 7);
        MapClass start = RandomMap(random, across, down, pools[round % 3], round % 4 == 1 ? 5 : 0);
        const unsigned wholeEvery = 2 + unsigned(round % 4);
        for (ElevationTileClass& tile : start.MapData.Data)
            if (random() % wholeEvery == 0)
                tile.TerrainElements.fill(3);
        const bool diagonal = round % 3 != 0, orthogonal = round % 3 != 1;
        const std::int32_t percent = rates[(round / 3) % 4];
        const std::int32_t newValue = round % 5 == 0 ? 3 : 8;
        ExpectSameAsThePlainPass(start, table, newValue, percent, diagonal, orthogonal, std::uint64_t(round) + 11,
            std::to_string(round) + ": " + std::to_string(across) + " x " + std::to_string(down));
    }
}
