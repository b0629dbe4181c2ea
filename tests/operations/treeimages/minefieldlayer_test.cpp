#include "operations/treeimages/minefieldlayer.h"

#include "model/mapclass.h"
#include "model/terrainelementlist.h"

#include <gtest/gtest.h>

namespace {

constexpr int kMine = 5;

// The bounding box of the drawn (not transparent) pixels.
QRect Marks(const QImage& layer)
{
    QRect box;
    for (int y = 0; y < layer.height(); ++y)
        for (int x = 0; x < layer.width(); ++x)
            if (qAlpha(layer.pixel(x, y)) != 0)
                box |= QRect(x, y, 1, 1);
    return box;
}

class MinefieldLayerTest : public testing::Test {
protected:
    void SetUp() override
    {
        for (int number : { 0, kMine }) {
            TerrainElementClass entry;
            entry.ClassNumber = number;
            entry.IsExplosive = number == kMine;
            table.AppendRegular(entry);
        }
    }
    MapClass map;
    TerrainElementListClass table;
};

} // namespace

TEST_F(MinefieldLayerTest, MarksTileCentresScaledToThePicture)
{
    // 20 tiles across at 10-pixel elements: 800 pixels; column 3 on a 1024-pixel overview lies at 179.
    ASSERT_TRUE(map.MapInit(kMapTypeVH3, 20, 2, MapInitSettings {}));
    map.MapData.Data[3].TerrainElements[9] = kMine;
    const QImage layer = CreateMinefieldLayer(&map, &table, 1024, 102, 10, qRgb(255, 0, 0));
    ASSERT_EQ(layer.size(), QSize(1024, 102));
    const QRect marks = Marks(layer);
    EXPECT_EQ(marks.left(), 174);
    EXPECT_LE(marks.right(), 174 + 9);
    EXPECT_EQ(layer.pixel(179, 25) | 0xFF000000u, 0xFFFF0000u);
    EXPECT_EQ(qAlpha(layer.pixel(0, 0)), 0);

    // Two sizes, the same relative places; diameter 0 and a white colour draw nothing.
    struct Case {
        int width;
        int height;
        int diameter;
        QRgb colour;
        int centreX;
    };
    for (const Case& c : { Case { 400, 40, 6, qRgb(255, 0, 0), 70 }, Case { 1600, 160, 11, qRgb(0, 0, 255), 280 },
             Case { 400, 40, 0, qRgb(255, 0, 0), -1 }, Case { 400, 40, 6, qRgb(255, 255, 255), -1 } }) {
        SCOPED_TRACE(c.width);
        const QRect box = Marks(CreateMinefieldLayer(&map, &table, c.width, c.height, c.diameter, c.colour));
        if (c.centreX < 0) {
            EXPECT_TRUE(box.isEmpty());
            continue;
        }
        EXPECT_EQ(box.left(), c.centreX - c.diameter / 2);
    }
}

TEST_F(MinefieldLayerTest, NoMapNoTableOneTile)
{
    EXPECT_TRUE(CreateMinefieldLayer(nullptr, &table, 100, 100, 10, qRgb(255, 0, 0)).isNull());
    ASSERT_TRUE(map.MapInit(kMapTypeVH3, 1, 1, MapInitSettings { kMine, 10, false, {} }));
    // A map of one tile gets its picture, its tile marked.
    const QImage one = CreateMinefieldLayer(&map, &table, 64, 64, 10, qRgb(255, 0, 0));
    ASSERT_FALSE(one.isNull());
    EXPECT_EQ(Marks(one).left(), 27);
    // Without a table nothing is explosive: a clear picture.
    const QImage clear = CreateMinefieldLayer(&map, nullptr, 64, 64, 10, qRgb(255, 0, 0));
    ASSERT_FALSE(clear.isNull());
    EXPECT_TRUE(Marks(clear).isEmpty());
}
