#include <gtest/gtest.h>

#include "operations/elevation/elevationsurround.h"
#include "tests/operations/elevation/elevationfixtures.h"

#include <algorithm>
#include <random>
#include <utility>
#include <vector>

using namespace elevationtest;

namespace {

constexpr std::int32_t kOpenLow = -2147483647;
constexpr std::int32_t kOpenHigh = 2147483647;

// The rings drawn one by one, as the operation is described: ring 1 around every source over the whole map,
// then ring 2 ..., each source and target tested on its current values and mark as the pass meets it.
void LiteralSurround(
    MapClass& map, std::int32_t value, const ElevationSelection& selection, std::int32_t size, std::int32_t slope)
{
    if (!map.MapData.Exists() || !selection.IsValidMode())
        return;
    const int width = map.MapXTiles * 4;
    const int height = map.MapYTiles * 4;
    const auto chosen = [&](int x, int y) { return selection.Chooses(ElevationAt(map, x, y), TerrainAt(map, x, y)); };
    for (std::int32_t ring = 1; ring <= size; ++ring) {
        for (int tile = 0; tile < map.MapTileCount(); ++tile) {
            for (int j = 0; j < 16; ++j) {
                const int x = (tile % map.MapXTiles) * 4 + j % 4;
                const int y = (tile / map.MapXTiles) * 4 + j / 4;
                if (MarkAt(map, x, y) || !chosen(x, y))
                    continue;
                for (std::int64_t ty = std::max<std::int64_t>(y - ring, 0);
                     ty <= std::min<std::int64_t>(std::int64_t(y) + ring, height - 1); ++ty)
                    for (std::int64_t tx = std::max<std::int64_t>(x - ring, 0);
                         tx <= std::min<std::int64_t>(std::int64_t(x) + ring, width - 1); ++tx) {
                        if (std::abs(tx - x) != ring && std::abs(ty - y) != ring)
                            continue;
                        if (MarkAt(map, int(tx), int(ty)) || chosen(int(tx), int(ty)))
                            continue;
                        ElevationAt(map, int(tx), int(ty))
                            = std::int32_t(std::uint32_t(value) + std::uint32_t(slope) * std::uint32_t(ring - 1));
                        MarkAt(map, int(tx), int(ty)) = true;
                    }
            }
        }
    }
}

bool SameTiles(const MapClass& a, const MapClass& b)
{
    for (std::size_t t = 0; t < a.MapData.Data.size(); ++t) {
        if (a.MapData.Data[t].Elevations != b.MapData.Data[t].Elevations
            || a.MapData.Data[t].NewlyWritten != b.MapData.Data[t].NewlyWritten)
            return false;
    }
    return true;
}

int CountOf(MapClass& map, std::int32_t value)
{
    int count = 0;
    for (const ElevationTileClass& tile : map.MapData.Data)
        count += int(std::count(tile.Elevations.begin(), tile.Elevations.end(), value));
    return count;
}

} // namespace

TEST(ElevationSurround, RingsAroundOneElement)
{
    // 5 x 5 tiles of elevation 0; one element at 100 in the middle, chosen by the range 50..200.
    MapClass map = MapOfTiles(5, 5);
    ElevationAt(map, 10, 10) = 100;
    MapSurroundElevation(map, 10, { 50, 200, 0 }, 2, 5);
    EXPECT_EQ(CountOf(map, 10), 8);
    EXPECT_EQ(CountOf(map, 15), 16);
    EXPECT_EQ(CountOf(map, 0), 400 - 1 - 8 - 16);
    EXPECT_EQ(ElevationAt(map, 9, 9), 10);
    EXPECT_EQ(ElevationAt(map, 12, 8), 15);
    EXPECT_EQ(ElevationAt(map, 13, 10), 0);

    // At the top-left corner the rings are cut: 3 and 5 elements, nothing at the far edges.
    MapClass corner = MapOfTiles(5, 5);
    ElevationAt(corner, 0, 0) = 100;
    MapSurroundElevation(corner, 10, { 50, 200, 0 }, 2, 5);
    EXPECT_EQ(CountOf(corner, 10), 3);
    EXPECT_EQ(CountOf(corner, 15), 5);
    EXPECT_EQ(ElevationAt(corner, 19, 0), 0);
    EXPECT_EQ(ElevationAt(corner, 19, 1), 0) << "never on the next row of tiles";
}

TEST(ElevationSurround, WorkedCases)
{
    // Two chosen elements with two between them: both get ring 1.
    MapClass pair = MapOfTiles(3, 1);
    ElevationAt(pair, 3, 1) = 100;
    ElevationAt(pair, 6, 1) = 100;
    MapSurroundElevation(pair, 7, { 100, 100, 0 }, 2, 1);
    EXPECT_EQ(ElevationAt(pair, 4, 1), 7);
    EXPECT_EQ(ElevationAt(pair, 5, 1), 7);
    EXPECT_EQ(ElevationAt(pair, 1, 1), 8);

    // A value written inside the range does not make a source: exactly three rings, 48 elements.
    MapClass inside = MapOfTiles(5, 5, kMapTypeVH3, 500);
    ElevationAt(inside, 10, 10) = 10;
    MapSurroundElevation(inside, 50, { 0, 100, 0 }, 3, 0);
    EXPECT_EQ(CountOf(inside, 50), 48);

    // A negative slope falls per ring; a mark set at the start makes neither source nor target.
    MapClass falling = MapOfTiles(5, 5);
    ElevationAt(falling, 10, 10) = 100;
    ElevationAt(falling, 14, 10) = 100;
    MarkAt(falling, 14, 10) = true;
    MarkAt(falling, 11, 10) = true;
    MapSurroundElevation(falling, 10, { 50, 200, 0 }, 3, -4);
    EXPECT_EQ(ElevationAt(falling, 9, 10), 10);
    EXPECT_EQ(ElevationAt(falling, 11, 10), 0) << "marked target";
    EXPECT_EQ(ElevationAt(falling, 13, 13), 2);
    EXPECT_EQ(ElevationAt(falling, 15, 10), 0) << "a marked source draws no rings";

    // The terrain value mode borders the elements of that value and writes only elevations.
    MapClass terrain = MapOfTiles(3, 3, kMapTypeVH3, 1);
    TerrainAt(terrain, 5, 5) = 9;
    MapSurroundElevation(terrain, 40, { 9, 0, 10 }, 1, 0);
    EXPECT_EQ(CountOf(terrain, 40), 8);
    EXPECT_EQ(TerrainAt(terrain, 5, 4), 1);
}

TEST(ElevationSurround, NothingChanges)
{
    struct Case {
        const char* what;
        ElevationSelection selection;
        std::int32_t size;
    };
    for (const Case& c : { Case { "mode 3", { 0, 100, 3 }, 2 }, Case { "mode 11", { 0, 100, 11 }, 2 },
             Case { "size 0", { 0, 100, 0 }, 0 }, Case { "size -5", { 0, 100, 0 }, -5 },
             Case { "open bounds, XOR", { kOpenLow, kOpenHigh, 2 }, 3 },
             Case { "open bounds, AND", { kOpenLow, kOpenHigh, 0 }, 3 },
             Case { "open bounds, OR", { kOpenLow, kOpenHigh, 1 }, 3 } }) {
        MapClass map = MapOfTiles(3, 3);
        ElevationAt(map, 5, 5) = 50;
        const MapClass before = map;
        MapSurroundElevation(map, 9, c.selection, c.size, 1);
        EXPECT_TRUE(SameTiles(map, before)) << c.what;
    }
    MapClass none;
    MapSurroundElevation(none, 9, {}, 3, 1);
}

TEST(ElevationSurround, EqualsTheLiteralRingsOnRandomMaps)
{
    std::mt19937 random(15);
    std::uniform_int_distribution<int> side(1, 6), mode(0, 3), size(1, 30), slope(-25, 25), bound(0, 20);
    for (int run = 0; run < 300; ++run) {
        MapClass map = MapOfTiles(side(random), side(random), run % 5 == 0 ? kMapTypeVE2 : kMapTypeVH3);
        Randomize(map, random, 20);
        // A quarter of the elements marked at the start.
        for (ElevationTileClass& tile : map.MapData.Data)
            for (std::size_t j = 0; j < 16; ++j) {
                if (random() % 4 == 0)
                    tile.NewlyWritten[j] = true;
            }
        const int m = mode(random);
        const ElevationSelection selection { bound(random), bound(random), m == 3 ? 10 : m };
        const std::int32_t width = run % 7 == 0 ? 2147483647 : size(random);
        const std::int32_t value = run % 11 == 0 ? 2147483600 : bound(random);
        const std::int32_t ringSlope = run % 11 == 0 ? 2000000000 : slope(random);
        MapClass expected = map;
        if (width < 100)
            LiteralSurround(expected, value, selection, width, ringSlope);
        else
            LiteralSurround(expected, value, selection, 4 * std::max(map.MapXTiles, map.MapYTiles), ringSlope);
        MapClass result = map;
        MapSurroundElevation(result, value, selection, width, ringSlope);
        ASSERT_TRUE(SameTiles(result, expected)) << "run " << run;
    }
}

// Long rows, tall maps, and borders wider than 254 elements, whose distances no longer fit a byte; a few
// scattered sources and marked elements.
TEST(ElevationSurround, EqualsTheLiteralRingsOnLongRowsAndWideBorders)
{
    struct Case {
        int across, down;
        std::int32_t size;
    };
    std::mt19937 random(21);
    for (const Case& c : { Case { 17, 2, 40 }, Case { 33, 3, 1 }, Case { 9, 5, 7 }, Case { 70, 1, 300 },
             Case { 2, 70, 260 }, Case { 70, 1, 2147483647 } }) {
        MapClass map = MapOfTiles(c.across, c.down);
        const int width = c.across * 4, height = c.down * 4;
        for (int s = 0; s < 4; ++s)
            ElevationAt(map, int(random() % unsigned(width)), int(random() % unsigned(height))) = 100;
        for (int m = 0; m < width * height / 10; ++m)
            MarkAt(map, int(random() % unsigned(width)), int(random() % unsigned(height))) = true;
        MapClass expected = map;
        LiteralSurround(expected, 3, { 50, 200, 0 }, std::min(c.size, std::max(width, height)), -7);
        MapClass result = map;
        MapSurroundElevation(result, 3, { 50, 200, 0 }, c.size, -7);
        EXPECT_TRUE(SameTiles(result, expected)) << c.across << " x " << c.down << ", size " << c.size;
    }
}

// Maps far taller than a border, with sources alone or in short runs at the edges and corners, gaps longer
// and shorter than the border between them, no source at all; border widths 1 to 300.
TEST(ElevationSurround, EqualsTheLiteralRingsOnTallMapsWithSourcesApart)
{
    struct Case {
        int across, down;
        std::int32_t size;
        std::vector<std::pair<int, int>> sources; // element column and row; a negative row counts from the bottom
    };
    const std::vector<Case> cases = {
        { 3, 90, 1, { { 0, 0 }, { 9, 64 }, { 11, 70 }, { 5, 71 }, { 0, -1 } } },
        { 5, 80, 2, { { 19, 0 }, { 19, 1 }, { 0, 150 }, { 10, 158 }, { 7, -1 } } },
        { 7, 100, 9, { { 0, 64 }, { 27, 63 }, { 3, 67 }, { 20, 72 }, { 12, 140 }, { 27, -1 } } },
        { 2, 120, 25, { { 4, 0 }, { 7, 200 }, { 0, -3 } } },
        { 9, 70, 16, { { 35, 60 }, { 0, 61 }, { 18, 64 }, { 18, 200 } } },
        { 1, 150, 60, { { 2, 300 } } },
        { 6, 90, 254, { { 0, 0 }, { 23, -1 } } },
        { 4, 80, 300, { { 15, 160 } } },
        { 4, 60, 8, { { 0, 31 }, { 15, 32 }, { 7, 95 }, { 3, 100 }, { 15, -1 } } },
        { 3, 50, 3, { { 5, 28 }, { 11, 35 }, { 0, 61 }, { 0, -2 } } },
        { 3, 70, 4, {} },
        { 2, 85, 200, {} },
    };
    std::mt19937 random(37);
    for (const Case& c : cases) {
        MapClass map = MapOfTiles(c.across, c.down, kMapTypeVH3, 10);
        const int height = c.down * 4;
        for (const auto& [x, y] : c.sources)
            ElevationAt(map, x, y < 0 ? height + y : y) = 100;
        // A few marked elements, sources among them now and then.
        for (int m = 0; m < c.down; ++m)
            MarkAt(map, int(random() % unsigned(c.across * 4)), int(random() % unsigned(height))) = true;
        MapClass expected = map;
        LiteralSurround(expected, -5, { 50, 200, 0 }, std::min(c.size, height), 3);
        MapClass result = map;
        MapSurroundElevation(result, -5, { 50, 200, 0 }, c.size, 3);
        EXPECT_TRUE(SameTiles(result, expected)) << c.across << " x " << c.down << ", size " << c.size;
    }
}
