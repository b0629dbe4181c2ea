/*
 * Checks the lines that PropertiesTexts derives from a map's header fields and from a few facts
 * the map does not hold itself, such as whether a shadow or trunk layer is loaded. Each test sets
 * just the fields its lines depend on, hands them over in a source record and compares the
 * returned record. Some fields of that record are optionals: one without a value tells the reader
 * of the record to leave the line as it is. No window or application object is involved.
 */
#include <gtest/gtest.h>

#include "model/mapclass.h"
#include "windows/mapproperties/mappropertiestexts.h"

#include <memory>

namespace {

// A map of the type, size in tiles and scale, without tile data (the texts read only its header values).
std::unique_ptr<MapClass> Map(int type, int xTiles, int yTiles, int scale, int depth)
{
    auto made = std::make_unique<MapClass>();
    MapClass& map = *made;
    map.MapType = type;
    map.MapXTiles = xTiles;
    map.MapYTiles = yTiles;
    // An element spans two metres, so scale 5 gives 10 pixels and scale 8 gives 16. The scale
    // itself is stored nowhere else in the map made here.
    map.MapWidthOfElement = map.MapHeightOfElement = 2 * scale;
    map.MapColorDepth = depth;
    return made;
}

MapPropertiesTexts TextsOf(const MapClass& map, MapPropertiesSource source = {})
{
    // The source is a copy, so the caller's record keeps its own map pointer. The map needs to
    // live only until this call returns, which lets a test pass a temporary one.
    source.map = &map;
    return PropertiesTexts(source);
}

} // namespace

TEST(MapPropertiesTexts, TypeSizeAndPixelLinesOfTheExampleMaps)
{
    struct Case {
        int type, xTiles, yTiles, scale, depth;
        const char* typeLine;
        const char* element;
        const char* tiles;
        const char* pixels;
    };
    // A deployment tile covers three tiles per side and the division drops the rest: 100x50 gives
    // 33x16. The BGM size is tiles times element pixels times four, so 120 tiles of 10 pixels give
    // 4800.
    for (const auto& c :
        { Case { 2, 120, 120, 5, 16, "VE2 - JORV (5 pixels per meter; 16-bit graphics)", "10x10 pixels",
              "40x40 Deployment tiles  =  120x120 Elevation tiles", "BGM = 4800x4800 pixels" },
            Case { 7, 240, 240, 8, 24, "VH:Gnab (8 pixels per meter; 24-bit graphics)", "16x16 pixels",
                "80x80 Deployment tiles  =  240x240 Tiles", "BGM = 15360x15360 pixels" },
            Case { 3, 100, 50, 5, 16,
                "VH3/VH4/VH5/VHM/Kro/Uvm/VHMT/VH:Zel/VH:Yfo/VH:Dqu (5 pixels per meter; 16-bit graphics)",
                "10x10 pixels", "33x16 Deployment tiles  =  100x50 Tiles", "BGM = 4000x2000 pixels" },
            // the name follows the scale, not the type
            Case { 3, 30, 30, 8, 24, "VH:Gnab (8 pixels per meter; 24-bit graphics)", "16x16 pixels",
                "10x10 Deployment tiles  =  30x30 Tiles", "BGM = 1920x1920 pixels" },
            Case { 7, 30, 30, 5, 16,
                "VH3/VH4/VH5/VHM/Kro/Uvm/VHMT/VH:Zel/VH:Yfo/VH:Dqu (5 pixels per meter; 16-bit graphics)",
                "10x10 pixels", "10x10 Deployment tiles  =  30x30 Tiles", "BGM = 1200x1200 pixels" },
            Case { 6, 30, 30, 8, 24, "VHMT (8 pixels per meter; 24-bit graphics)", "16x16 pixels",
                "10x10 Deployment tiles  =  30x30 Tiles", "BGM = 1920x1920 pixels" } }) {
        const MapPropertiesTexts texts = TextsOf(*Map(c.type, c.xTiles, c.yTiles, c.scale, c.depth));
        EXPECT_EQ(texts.mapType, c.typeLine);
        EXPECT_EQ(texts.elementSize, c.element);
        // sizeTiles is an optional, so this comparison also fails when the line was left unset.
        EXPECT_EQ(texts.sizeTiles, QString::fromLatin1(c.tiles));
        EXPECT_EQ(texts.pixelBGM, QString::fromLatin1(c.pixels));
        EXPECT_FALSE(texts.pixelOVM.has_value()); // no overview size: the line keeps its text
    }
    // Type 4 takes its name from the scale. The last argument decides whether scale 8 may rename
    // type 3: with false it keeps the long list that the table expects at scale 5.
    EXPECT_EQ(MapTypeName(4, 8, true), "MAPS");
    EXPECT_EQ(MapTypeName(4, 5, true), "MAPI");
    EXPECT_EQ(MapTypeName(3, 8, false), "VH3/VH4/VH5/VHM/Kro/Uvm/VHMT/VH:Zel/VH:Yfo/VH:Dqu");
}

TEST(MapPropertiesTexts, FileLinesMarksAndCounts)
{
    const auto made = Map(3, 30, 30, 5, 16);
    MapClass& map = *made;
    map.MapOVMWidth = 300;
    map.MapOVMHeight = 200;
    MapPropertiesTexts fresh = TextsOf(map);
    // a new map before it is first saved: empty file lines, no layers
    EXPECT_EQ(fresh.fileTXT, "");
    EXPECT_EQ(fresh.fileRFM, "");
    // Without a name and without a layer these two lines say "empty", while the two above stay
    // blank.
    EXPECT_EQ(fresh.fileShadow, "empty");
    EXPECT_EQ(fresh.fileTrunks, "empty");
    EXPECT_EQ(fresh.pixelOVM, QStringLiteral("OVM = 300x200 pixels"));
    EXPECT_EQ(fresh.interior, "no additional interior-background picture loaded");
    EXPECT_EQ(fresh.treeCount, "no elements file loaded");
    // The sentence is set in 9 points to fit; a plain number gets 12, as checked further down.
    EXPECT_EQ(fresh.treeCountPoints, 9);
    EXPECT_EQ(fresh.bridgeCount, "no bridge");
    EXPECT_FALSE(fresh.bridgeButtonEnabled);
    EXPECT_FALSE(fresh.checkRoofsEnabled);

    map.MapDataFileName = "/maps/a.txt";
    map.MapShadowFileName = "/maps/a_shadow.tga";
    map.ChangedData = map.ChangedRoof = true;
    // Entry 1 leads to "repaired bridge"; the window's tests place entry 0 instead and expect
    // "blown bridge".
    map.BridgeCount = 1;
    map.Bridge[1].Top = map.Bridge[1].Left = 0;
    map.RoofCount = 2;
    MapPropertiesSource source;
    source.shadowLayer = true;
    // The trunk layer has no file name, which gives "not yet saved". The shadow layer has one, and
    // the name wins over that wording.
    source.trunkLayer = true;
    source.interiorPicture = true;
    source.interiorName = "ruins.pct";
    source.terrainElemActual = 3;
    source.metaCommentCount = 4;
    const MapPropertiesTexts texts = TextsOf(map, source);
    EXPECT_EQ(texts.fileTXT, "/maps/a.txt");
    EXPECT_EQ(texts.fileShadow, "/maps/a_shadow.tga");
    EXPECT_EQ(texts.fileTrunks, "in use, but not yet saved");
    EXPECT_EQ(texts.interior, "additional interior-backgr. pict.: ruins.pct");
    // With terrainElemActual set, a count of zero is a real result and is shown as a number.
    EXPECT_EQ(texts.treeCount, "0");
    EXPECT_EQ(texts.treeCountPoints, 12);
    EXPECT_TRUE(texts.changedTXT);
    EXPECT_TRUE(texts.changedRFM);
    EXPECT_FALSE(texts.changedBGM);
    EXPECT_EQ(texts.roofCount, "2");
    EXPECT_EQ(texts.bridgeCount, "repaired bridge");
    EXPECT_EQ(texts.metaCount, "4");
    EXPECT_TRUE(texts.bridgeButtonEnabled);
    EXPECT_TRUE(texts.checkRoofsEnabled);

    // counted trees show without an elements file; every VE2 map offers its bridges
    map.TreeCount = 7;
    EXPECT_EQ(TextsOf(map).treeCount, "7");
    EXPECT_TRUE(TextsOf(*Map(2, 30, 30, 5, 16)).bridgeButtonEnabled);
}

TEST(MapPropertiesTexts, WithoutAMapOnlyTheMetaCountIsWritten)
{
    MapPropertiesSource source;
    source.metaCommentCount = 2;
    const MapPropertiesTexts texts = PropertiesTexts(source);
    EXPECT_FALSE(texts.hasMap);
    EXPECT_EQ(texts.metaCount, "2");
    // Apart from the meta count nothing may be written, so the optional fields must come back
    // without a value.
    EXPECT_FALSE(texts.changedMeta.has_value());
    EXPECT_FALSE(texts.sizeTiles.has_value());
}
