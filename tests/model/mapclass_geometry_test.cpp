/*
 * Checks the sizes a map derives from its type, tile counts and scale: elements, tiles and mega
 * tiles, the full pixel size, and the reduced MMM and OVM pictures. Most tests fill in the input
 * fields by hand, and the picture calculations write their results back into the map, where they
 * are compared with fixed numbers or with a second map. The limits travel in a separate struct,
 * and the last test checks that application settings reach it.
 */
#include <gtest/gtest.h>

#include "model/appsettings.h"
#include "model/mapclass.h"

namespace {

// The picture sizes read only the type, the size and the element size: no tiles needed.
MapClass SizedMap(int type, int xTiles, int yTiles, int scale)
{
    MapClass map;
    map.MapType = type;
    map.MapXTiles = xTiles;
    map.MapYTiles = yTiles;
    // Scale 5 gives elements of 10 pixels and so tiles of 40; scale 8 gives 16 and 64.
    map.MapWidthOfElement = map.MapHeightOfElement = ElementSizeForScale(scale);
    return map;
}

} // namespace

TEST(MapGeometry, ScaleSetsTheElementTileAndBackgroundSizes)
{
    MapClass map;
    ASSERT_TRUE(map.MapInit(kMapTypeVH3, 7, 3, {}));
    EXPECT_EQ(map.GetScale(), 5);
    // False means that the scale was 5 already and nothing was recomputed, so the background size
    // is still unset.
    EXPECT_FALSE(map.SetScale(5));
    EXPECT_EQ(map.MapBGMWidth, 0); // nothing changed

    const int minimapWidth = map.MapMMMWidth;
    ASSERT_TRUE(map.SetScale(8));
    EXPECT_EQ(map.GetScale(), 8);
    // 4 elements of 16 pixels make a tile of 64, and 3 tiles make a mega tile of 192.
    EXPECT_EQ(map.GetMapWidthOfTile(), 64);
    EXPECT_EQ(map.GetMapHeightOfTile(), 64);
    EXPECT_EQ(map.GetMapWidthOfMegaTile(), 192);
    EXPECT_EQ(map.GetMapHeightOfMegaTile(), 192);
    EXPECT_EQ(map.MapBGMWidth, 64 * 7);
    EXPECT_EQ(map.MapBGMHeight, 64 * 3);
    EXPECT_EQ(map.MapMMMWidth, minimapWidth); // the reduced pictures follow on their next generation
    EXPECT_EQ(map.GetMapColorDepth(), 16); // the depth is the rescale operation's
}

TEST(MapGeometry, PixelSizesMaxTileAndDeployment)
{
    const MapClass map = SizedMap(kMapTypeVH3, 100, 98, 5);
    EXPECT_EQ(map.MapPixelWidth(), 4000);
    EXPECT_EQ(map.MapPixelHeight(), 3920);
    // Tiles count from 0, so the last is 100 x 98 - 1. An empty map gives 0 - 1 = -1, which is no
    // valid index.
    EXPECT_EQ(map.MapMaxTile(), 9799);
    // Three tiles to a deployment tile, rounded up: 100 tiles need 34 and 98 need 33, while 99
    // fill exactly 33.
    EXPECT_EQ(map.MapDeploymentWidth(), 34);
    EXPECT_EQ(map.MapDeploymentHeight(), 33);
    EXPECT_EQ(SizedMap(kMapTypeVH3, 99, 3, 5).MapDeploymentWidth(), 33);
    EXPECT_EQ(MapClass().MapMaxTile(), -1);
}

TEST(MapPictureSizes, FollowTheRulesOfEachMapType)
{
    struct Case {
        int type, x, y, scale;
        int mmmWidth, mmmHeight, ovmWidth, ovmHeight;
    };
    const MapPictureLimits defaults;
    // Apart from the fixed sizes, both sides agree with the pixel size divided by one whole
    // factor, fractions dropped. 100 x 80 tiles at scale 5 are 4000 x 3200 pixels: 28 gives 142 x
    // 114, and 6 gives 666 x 533. The 1024 x 716 overview of a 480 x 120 map does not keep the
    // map's 4 to 1 shape, so no shared factor yields it. In the last row the width is 33554431 x
    // 64 = 2147483584 pixels, only 63 below the 32-bit limit.
    for (const Case& c : {
             Case { kMapTypeVE2, 100, 80, 5, 142, 114, 666, 533 },
             Case { kMapTypeVE2, 80, 100, 5, 114, 142, 533, 666 },
             Case { kMapTypeVH3, 480, 120, 5, 640, 160, 1024, 716 },
             Case { kMapTypeVH3, 480, 120, 8, 640, 160, 1024, 716 },
             Case { kMapTypeVH3, 240, 240, 5, 160, 160, 716, 716 },
             Case { kMapTypeVH3, 360, 360, 5, 160, 160, 716, 716 },
             Case { kMapTypeVH3, 480, 480, 5, 160, 160, 716, 716 },
             Case { kMapTypeGnab, 240, 240, 8, 160, 160, 716, 716 },
             Case { kMapTypeVHMT, 120, 120, 5, 160, 160, 716, 716 },
             Case { kMapTypeVH3, 240, 120, 5, 80, 40, 342, 171 },
             Case { kMapTypeVH3, 300, 200, 5, 80, 53, 352, 235 },
             Case { kMapTypeVH3, 100, 100, 5, 160, 160, 1000, 1000 },
             Case { kMapTypeVH3, 100, 100, 8, 160, 160, 914, 914 },
             Case { kMapTypeVH3, 80, 200, 5, 64, 160, 400, 1000 },
             Case { kMapTypeVE2, 240, 240, 5, 143, 143, 685, 685 }, // the fixed sizes are the later games'
             Case { kMapTypeVH3, 0, 0, 5, 0, 0, 0, 0 },
             // Far beyond the tile limit the factors outgrow 32 bits.
             Case { kMapTypeVH3, 33554431, 200, 8, 0, 0, 1023, 0 },
         }) {
        MapClass map = SizedMap(c.type, c.x, c.y, c.scale);
        map.MapMMMSizeCalculation(defaults);
        map.MapOVMSizeCalculation(defaults);
        EXPECT_EQ(map.MapMMMWidth, c.mmmWidth) << c.type << ": " << c.x << " x " << c.y << " at " << c.scale;
        EXPECT_EQ(map.MapMMMHeight, c.mmmHeight) << c.type << ": " << c.x << " x " << c.y << " at " << c.scale;
        EXPECT_EQ(map.MapOVMWidth, c.ovmWidth) << c.type << ": " << c.x << " x " << c.y << " at " << c.scale;
        EXPECT_EQ(map.MapOVMHeight, c.ovmHeight) << c.type << ": " << c.x << " x " << c.y << " at " << c.scale;
    }
}

TEST(MapPictureSizes, MinimapPixelsPerMegaTile)
{
    MapPictureLimits limits;
    // 480 / 3 = 160 mega tiles at 6 pixels make 960, in place of the 160 this map gets by default.
    limits.MMMWidthPixelsPerMegaTile = 6;
    MapClass big = SizedMap(kMapTypeVH3, 480, 480, 5);
    big.MapMMMSizeCalculation(limits);
    EXPECT_EQ(big.MapMMMWidth, 960);
    EXPECT_EQ(big.MapMMMHeight, 960);

    // At scale 5 a mega tile is 3 x 40 = 120 pixels, so this asks for the map's full size.
    limits.MMMWidthPixelsPerMegaTile = 120;
    MapClass small = SizedMap(kMapTypeVH3, 100, 100, 5);
    small.MapMMMSizeCalculation(limits);
    EXPECT_EQ(small.MapMMMWidth, small.MapPixelWidth());
    EXPECT_EQ(small.MapMMMHeight, 4000);
}

TEST(MapPictureSizes, ALimitOfZeroOrLessCountsAsItsDefault)
{
    MapPictureLimits broken;
    // A limit added to the struct has to be listed here too, or it keeps its default and goes
    // untested.
    for (int* limit : { &broken.MaxWidthMMMVH2, &broken.MaxWidthMMMVH3, &broken.MaxWidthMMMBig, &broken.MaxWidthMMM2x2,
             &broken.MaxWidthMMM3x3, &broken.MaxWidthMMM4x4, &broken.MaxWidthOVMVH2, &broken.MaxWidthOVMVH3,
             &broken.MaxWidthOVMVHM, &broken.MaxWidthOVMBig, &broken.MaxWidthOVM2x2, &broken.MaxWidthOVM3x3,
             &broken.MaxWidthOVM4x4 })
        *limit = 0;
    broken.MaxWidthOVMVHM = -5;
    broken.MMMWidthPixelsPerMegaTile = 0;

    struct Case {
        int type, x, y;
    };
    for (auto [type, x, y] : { Case { kMapTypeVE2, 100, 80 }, Case { kMapTypeVH3, 480, 120 },
             Case { kMapTypeVH3, 300, 200 }, Case { kMapTypeVH3, 360, 360 }, Case { kMapTypeVH3, 80, 200 } }) {
        // The reference comes from the same calculations with default limits, so this proves the
        // replacement of bad limits, not the numbers themselves.
        MapClass expected = SizedMap(type, x, y, 5);
        expected.MapMMMSizeCalculation({});
        expected.MapOVMSizeCalculation({});
        MapClass map = SizedMap(type, x, y, 5);
        map.MapMMMSizeCalculation(broken);
        map.MapOVMSizeCalculation(broken);
        EXPECT_EQ(map.MapMMMWidth, expected.MapMMMWidth) << x << " x " << y;
        EXPECT_EQ(map.MapMMMHeight, expected.MapMMMHeight) << x << " x " << y;
        EXPECT_EQ(map.MapOVMWidth, expected.MapOVMWidth) << x << " x " << y;
        EXPECT_EQ(map.MapOVMHeight, expected.MapOVMHeight) << x << " x " << y;
        // The comparisons above would also pass if both sides were 0.
        EXPECT_GT(map.MapOVMWidth, 0);
    }
}

TEST(MapPictureSizes, ComeFromTheApplicationSettings)
{
    AppSettings settings;
    // The numbers differ from one another, so a value copied into the wrong field shows.
    settings.gMaxWidthOVMVHM = 500;
    settings.gMMMWidthPixelsPerMegaTile = 3;
    settings.gDefaultElevation = 4;
    settings.gIgnoreMapSizeLimits = true;
    const MapInitSettings init = MapInitSettingsFrom(settings);
    EXPECT_EQ(init.pictureLimits.MaxWidthOVMVHM, 500);
    EXPECT_EQ(init.pictureLimits.MMMWidthPixelsPerMegaTile, 3);
    EXPECT_EQ(init.defaultElevation, 4);
    EXPECT_TRUE(init.ignoreMapSizeLimits);
}
