/*
 * Checks MarkMapTerrainValuesUsed, which walks the elements of a map, marks their entries in the
 * terrain table as used, adds entries for unknown values and sets the map's TreeCount. The first
 * test uses a small map whose results can be counted by hand. The second compares the function on
 * random maps with a plain loop over MarkUsedOrAddAsUnknown, so any shortcut for runs of equal
 * values has to leave the same table and count.
 */
#include <gtest/gtest.h>

#include "formats/datafileterrain.h"
#include "model/mapclass.h"
#include "model/terrainelementlist.h"

#include <iterator>
#include <random>

TEST(DataFileTerrain, EveryValueIsMarkedAndTreesAreCounted)
{
    TerrainElementListClass table;
    for (int number : { 0, 1, 2 }) {
        TerrainElementClass entry;
        entry.ClassNumber = number;
        entry.IsTree = number == 2;
        ASSERT_EQ(table.AppendRegular(entry), number);
    }
    MapClass map;
    ASSERT_TRUE(map.MapInit(kMapTypeVH3, 2, 1, MapInitSettings {}));
    map.MapData.Data[0].TerrainElements.fill(2); // 16 trees in one run
    map.MapData.Data[1].TerrainElements = { 1, 2, 1, 2, 77, 77, -4, 2, 1, 1, 1, 1, 1, 1, 1, 1 };
    // A stale count has to be replaced, not added to: the result is 16 + 3 = 19, not 118.
    map.TreeCount = 99;

    MarkMapTerrainValuesUsed(map, table, TerrainElementSettings {});
    EXPECT_EQ(map.TreeCount, 16 + 3);
    EXPECT_FALSE(table.At(0).Used);
    EXPECT_TRUE(table.At(1).Used);
    EXPECT_TRUE(table.At(2).Used);
    // the values the file lacks are added once each
    EXPECT_EQ(table.ListAllCount(), 5);
    // 77 occurs twice but gets one entry, and new entries go behind the places 0 to 2 already
    // taken.
    EXPECT_GE(table.GetClassNumber(77), 3);
    EXPECT_GE(table.GetClassNumber(-4), 3);
}

// Random maps of small, large and negative values, in runs and alone, some of them trees: the table
// and the tree count come out as marking every element one by one leaves them.
TEST(DataFileTerrain, MarksAsEveryElementMarkedOneByOne)
{
    const auto makeTable = [] {
        TerrainElementListClass table;
        for (int number : { 0, 1, 2, 3, 5000, 70000 }) {
            TerrainElementClass entry;
            entry.ClassNumber = number;
            entry.IsTree = number % 2 == 0;
            (void)table.AppendRegular(entry);
        }
        return table;
    };
    std::mt19937 random(3);
    // 4, 9, 4095, 4096, 70001, -1 and -7 are missing from the table, so they also test the adding.
    const std::int32_t values[] = { 0, 1, 2, 3, 4, 9, 4095, 4096, 5000, 70000, 70001, -1, -7 };
    for (int round = 0; round < 20; ++round) {
        MapClass map;
        ASSERT_TRUE(map.MapInit(kMapTypeVH3, 6, 6, MapInitSettings {}));
        std::int32_t value = 0;
        for (ElevationTileClass& tile : map.MapData.Data)
            for (std::int32_t& element : tile.TerrainElements) {
                // The value changes for about one element in three, and a run may go on into the
                // next tile.
                if (random() % 3 == 0)
                    value = values[random() % std::size(values)];
                element = value;
            }
        TerrainElementListClass marked = makeTable();
        MarkMapTerrainValuesUsed(map, marked, TerrainElementSettings {});

        TerrainElementListClass expected = makeTable();
        int trees = 0;
        for (const ElevationTileClass& tile : map.MapData.Data)
            for (std::int32_t element : tile.TerrainElements) {
                expected.MarkUsedOrAddAsUnknown(element, TerrainElementSettings {});
                // The flag tells of the latest call alone, so it is read before the next element
                // is marked.
                trees += expected.LastMarkUsedOrAddedWasTree();
            }
        EXPECT_EQ(map.TreeCount, trees);
        ASSERT_EQ(marked.ListAllCount(), expected.ListAllCount());
        // Comparing by place also requires unknown values to be added in the order the map first
        // shows them.
        for (int place = 0; place < expected.ListAllCount(); ++place) {
            EXPECT_EQ(marked.At(place).ClassNumber, expected.At(place).ClassNumber);
            EXPECT_EQ(marked.At(place).Used, expected.At(place).Used);
        }
    }
}
