#include <gtest/gtest.h>

#include "model/terrainelementlist.h"
#include "windows/trees/windowtrees.h"

#include <QLabel>

namespace {

TEST(WindowTrees, NamesTheTerrainThePatchEditorPaintsWith)
{
    TerrainElementListClass table;
    for (int number = 0; number < 3; ++number) {
        TerrainElementClass entry;
        entry.ClassNumber = number;
        entry.Name = QByteArray("Element ") + QByteArray::number(number);
        table.AppendRegular(entry);
    }
    EXPECT_EQ(TreesTerrainCaption(0, &table), "transparency");
    EXPECT_EQ(TreesTerrainCaption(-4, &table), "transparency");
    EXPECT_EQ(TreesTerrainCaption(2, &table), "Element 2");
    EXPECT_EQ(TreesTerrainCaption(4, &table), "Terrain #4");
    EXPECT_EQ(TreesTerrainCaption(70000, &table), "Terrain #70000");

    WindowTrees window(&table);
    window.thisSelectedTerrain = 1;
    window.ShowSelectedTerrain();
    EXPECT_EQ(window.StaticTextTerrain()->text(), "Element 1");
}

} // namespace
