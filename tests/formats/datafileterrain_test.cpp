#include <gtest/gtest.h>

#include "formats/datafileterrain.h"
#include "model/mapclass.h"
#include "model/terrainelementlist.h"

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
    map.TreeCount = 99;

    MarkMapTerrainValuesUsed(map, table, TerrainElementSettings {});
    EXPECT_EQ(map.TreeCount, 16 + 3);
    EXPECT_FALSE(table.At(0).Used);
    EXPECT_TRUE(table.At(1).Used);
    EXPECT_TRUE(table.At(2).Used);
    // the values the file lacks are added once each
    EXPECT_EQ(table.ListAllCount(), 5);
    EXPECT_GE(table.GetClassNumber(77), 3);
    EXPECT_GE(table.GetClassNumber(-4), 3);
}
