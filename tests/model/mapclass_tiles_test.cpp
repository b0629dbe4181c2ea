/*
 * Checks the tile layers of the map: turning element coordinates into a tile and an entry, asking
 * single tiles about their values, and sizing and filling the layers in MapInit. The settings
 * supply the values that MapInit writes into MapData, and the undo copy and the bridge layer take
 * their tiles from there. Refused sizes are tried both on a new map and on one that already has
 * layers.
 */
#include <gtest/gtest.h>

#include "model/mapclass.h"

#include <climits>

namespace {

// Starts as changed and counts the calls, so a test can tell a mark cleared once from one left
// alone or cleared again.
class FakeMetaComments : public MapMetaCommentsMark {
public:
    bool changed = true;
    int marks = 0;
    bool IsChanged() const override { return changed; }
    void MarkChanged(bool value) override
    {
        changed = value;
        ++marks;
    }
};

// The fill values 7 and 10 differ from the zeros of a blank tile, so a tile that MapInit skipped
// would show.
MapInitSettings Settings(bool ignoreLimits = false)
{
    MapInitSettings settings;
    settings.defaultTerrainElement = 7;
    settings.defaultElevation = 10;
    settings.ignoreMapSizeLimits = ignoreLimits;
    return settings;
}

} // namespace

TEST(MapTiles, ElementsOfTheWholeMapLieInTheirTileRowByRow)
{
    struct Case {
        int ex, ey, xTiles;
        MapElementPosition expected;
    };
    // A tile holds 4 x 4 elements. Element (5, 6) on a map 10 tiles wide lies in tile column 1 and
    // row 1, so in tile 1 * 10 + 1 = 11; inside it, column 1 and row 2 give entry 2 * 4 + 1 = 9.
    for (auto [ex, ey, xTiles, expected] : { Case { 5, 6, 10, { 11, 9 } }, Case { 0, 0, 10, { 0, 0 } },
             Case { 3, 3, 10, { 0, 15 } }, Case { 4, 0, 10, { 1, 0 } }, Case { 0, 4, 10, { 10, 0 } },
             Case { 39, 7, 10, { 19, 15 } }, Case { 2, 1, 1, { 0, 6 } } })
        EXPECT_EQ(ElementPositionOnMap(ex, ey, xTiles), expected) << ex << "," << ey << " in " << xTiles;
    EXPECT_EQ(ElementColumnInTile(9), 1);
    EXPECT_EQ(ElementRowInTile(9), 2);
}

TEST(MapTiles, TileQueries)
{
    const ElevationTileClass blank;
    EXPECT_EQ(blank.TileNumber, 0);
    for (int j = 0; j < kElementsPerTile; ++j) {
        EXPECT_EQ(blank.TerrainElements[j], 0);
        EXPECT_EQ(blank.Elevations[j], 0);
        EXPECT_FALSE(blank.NewlyWritten[j]);
    }

    ElevationTileClass tile;
    tile.TerrainElements[14] = -3;
    tile.Elevations[0] = 4;
    tile.Elevations[5] = 9;
    EXPECT_TRUE(tile.ContainsThisTerrainValue(-3));
    EXPECT_FALSE(tile.ContainsThisTerrainValue(5));
    // VE2 tiles are asked about entry 0 alone.
    EXPECT_FALSE(tile.ContainsThisElevationValue(9, 1));
    EXPECT_TRUE(tile.ContainsThisElevationValue(9, 16));
    EXPECT_TRUE(tile.ContainsThisElevationValue(4, 1));
    // A count of 0 or less searches no entry, so even the 4 in entry 0 is not found.
    EXPECT_FALSE(tile.ContainsThisElevationValue(4, 0));
    EXPECT_FALSE(tile.ContainsThisElevationValue(4, -2));
    EXPECT_TRUE(tile.ContainsThisElevationValue(0, 99)); // a count above 16 stays inside the tile

    auto noTable = [](int) { return false; };
    EXPECT_FALSE(tile.ContainsExplosives(noTable));
    EXPECT_TRUE(tile.ContainsExplosives([](int terrain) { return terrain == -3; }));
}

TEST(MapTiles, LosBlockingHeightAddsTheTerrainElementsLevelAndHeight)
{
    std::vector<TerrainElementClass> regular(3);
    regular[2].Level = 1;
    regular[2].Height = 3;
    ElevationTileClass tile;
    // The table has three entries, so 2 is its last index, 3 lies just past the end and -1 before
    // the start; those two leave the bare elevation 5. Element 1 is in the table but has default
    // values, which add nothing. For element 2, level 1 and height 3 add 10 and 6.
    tile.TerrainElements = { 2, 1, 3, -1 };
    tile.Elevations = { 5, 5, 5, 5 };
    EXPECT_EQ(tile.LOSblockingHeight(0, regular), 5 + 10 + 6);
    EXPECT_EQ(tile.LOSblockingHeight(1, regular), 5);
    EXPECT_EQ(tile.LOSblockingHeight(2, regular), 5); // not a regular element
    EXPECT_EQ(tile.LOSblockingHeight(3, regular), 5);
    EXPECT_EQ(tile.LOSblockingHeight(0, {}), 5); // no table loaded

    // Values from damaged files stay in range instead of wrapping round.
    regular[2].Level = INT32_MAX;
    EXPECT_EQ(tile.LOSblockingHeight(0, regular), INT32_MAX);
    regular[2].Level = INT32_MIN;
    EXPECT_EQ(tile.LOSblockingHeight(0, regular), INT32_MIN);
}

TEST(MapInit, RefusesSizesOutsideTheLimits)
{
    struct Case {
        int width, height;
        bool ignoreLimits;
        MapInitStatus expected;
    };
    // The limit applies to the product: 600 x 400 = 240000 passes and 490 x 490 = 240100 does not,
    // unless limits are ignored. Sizes that are not positive or are far too large stay invalid
    // even then. 65536 x 65536 is 2^32, which is why a 32-bit product would be 0.
    for (auto [width, height, ignoreLimits, expected] : {
             Case { 600, 400, false, MapInitStatus::Done }, Case { 490, 490, false, MapInitStatus::SizeOverLimit },
             Case { 490, 490, true, MapInitStatus::Done }, Case { 1, 1, false, MapInitStatus::Done },
             Case { 0, 5, false, MapInitStatus::SizeInvalid }, Case { 5, 0, true, MapInitStatus::SizeInvalid },
             Case { -3, -4, false, MapInitStatus::SizeInvalid }, // the product would look valid
             Case { 70000, 70000, true, MapInitStatus::SizeInvalid }, // wraps to a small count in 32 bits
             Case { INT_MAX, 1, true, MapInitStatus::SizeInvalid },
             Case { 65536, 65536, false, MapInitStatus::SizeInvalid }, // wraps to 0 in 32 bits
         }) {
        MapClass map;
        const MapInitResult result = map.MapInit(kMapTypeVH3, width, height, Settings(ignoreLimits));
        EXPECT_EQ(result.status, expected) << width << " x " << height;
        EXPECT_EQ(bool(result), expected == MapInitStatus::Done);
        EXPECT_EQ(map.MapXTiles, result ? width : 0);
        EXPECT_EQ(map.MapYTiles, result ? height : 0);
        EXPECT_EQ(map.MapData.Size(), result ? width * height : 0);
    }
}

TEST(MapInit, FillsEveryLayerAndResetsTheMap)
{
    FakeMetaComments meta;
    MapClass map(&meta);
    map.MapDataFileName = QStringLiteral("/old/Map.txt");
    map.MapName = QByteArrayLiteral("Old");
    map.ChangedData = map.ChangedLos = map.ChangedTrunk = true;
    map.Bridge[1].Top = map.Bridge[1].Left = 3;
    map.BridgeCount = 2;
    map.ErrorsFoundVozar2 = 4;
    map.MapWidthOfElement = 16;
    map.Roof.Append(RoofCoordinatesClass {});
    map.RoofCount = 1;
    map.TreeCount = 9;

    ASSERT_TRUE(map.MapInit(kMapTypeVE2, 5, 4, Settings()));
    EXPECT_EQ(map.MapType, kMapTypeVE2);
    EXPECT_EQ(map.MapMaxTile(), 19);
    EXPECT_EQ(map.GetScale(), 5);
    EXPECT_EQ(map.GetMapColorDepth(), 16);
    EXPECT_TRUE(map.MapDataFileName.isEmpty());
    EXPECT_TRUE(map.MapName.isEmpty());
    EXPECT_FALSE(map.AnyChangeFlagSet());
    EXPECT_FALSE(map.Bridge[1].IsDefined());
    EXPECT_EQ(map.BridgeCount, 0);
    EXPECT_EQ(map.ErrorsFoundVozar2, 4); // the last integrity check stays on record
    EXPECT_EQ(map.Roof.Size(), 0);
    EXPECT_EQ(map.GetRoof(-1), nullptr);
    EXPECT_EQ(map.RoofCount, 0);
    EXPECT_EQ(map.TreeCount, 0);
    EXPECT_FALSE(map.ChangedMetaComments());
    EXPECT_EQ(meta.marks, 1);
    EXPECT_GT(map.MapMMMWidth, 0);
    EXPECT_GT(map.MapOVMWidth, 0);
    EXPECT_EQ(map.MapBGMWidth, 0); // the editor sizes the background once the scale is chosen

    // A failed ASSERT leaves just this lambda, which is enough to keep the loop from reading past
    // a layer of fewer than 20 tiles.
    const auto expectBlank = [](const MapDataClass& layer) {
        ASSERT_EQ(layer.Size(), 20);
        for (int i = 0; i < 20; ++i) {
            const ElevationTileClass& tile = layer.Data[i];
            EXPECT_EQ(tile.TileNumber, i);
            for (int j = 0; j < kElementsPerTile; ++j) {
                EXPECT_EQ(tile.TerrainElements[j], 7);
                EXPECT_EQ(tile.Elevations[j], 10);
            }
        }
    };
    expectBlank(map.MapData);
    // The undo copy is made at the first snapshot; before it an undo gives back the blank map.
    for (ElevationTileClass& tile : map.MapData.Data) {
        tile.TerrainElements.fill(-4);
        tile.Elevations.fill(-5);
        tile.TileNumber = -6;
    }
    map.UndoRestore();
    expectBlank(map.MapData);
    ASSERT_TRUE(map.UndoSynchronize());
    expectBlank(map.MapUndoData);
    // Size is the range of tile numbers and TileCount the number of entries held, so a new bridge
    // layer covers 20 tiles and holds none.
    for (const MapBridgeDataClass* layer : { &map.MapBridgeData, &map.MapUndoBridgeData }) {
        EXPECT_EQ(layer->Size(), 20);
        EXPECT_EQ(layer->TileCount(), 0);
    }
}

TEST(MapInit, ARefusedMapKeepsItsEarlierLayers)
{
    MapClass map;
    ASSERT_TRUE(map.MapInit(kMapTypeVH3, 4, 3, Settings()));
    map.ChangedData = true;
    // The refusal sets the size to 0 x 0, so MapMaxTile is 0 * 0 - 1 = -1 while MapData still
    // holds its 4 x 3 = 12 tiles. A loop up to MapMaxTile then visits nothing. The change flag is
    // cleared in spite of the refusal.
    EXPECT_FALSE(map.MapInit(kMapTypeVH3, 490, 490, Settings()));
    EXPECT_EQ(map.MapXTiles, 0);
    EXPECT_EQ(map.MapYTiles, 0);
    EXPECT_EQ(map.MapMaxTile(), -1);
    EXPECT_EQ(map.MapData.Size(), 12);
    EXPECT_FALSE(map.ChangedData);
}

TEST(MapInit, VorazoBridgeTileInitCopiesTheTileData)
{
    MapClass map;
    ASSERT_TRUE(map.MapInit(kMapTypeVE2, 3, 2, Settings()));
    // Tile numbers of a 3 x 2 map run from 0 to 5; the calls with -1 and 6 must not leave an entry
    // behind.
    EXPECT_FALSE(map.VorazoBridgeTileInit(-1));
    EXPECT_FALSE(map.VorazoBridgeTileInit(map.MapMaxTile() + 1));
    EXPECT_EQ(map.MapBridgeData.TileCount(), 0);

    map.MapData.Data[4].TerrainElements[3] = 99;
    map.MapData.Data[4].Elevations[0] = 12;
    ASSERT_TRUE(map.VorazoBridgeTileInit(4));
    ElevationTileClass* bridge = map.MapBridgeData.Find(4);
    ASSERT_NE(bridge, nullptr);
    EXPECT_TRUE(bridge->HasSameValues(map.MapData.Data[4]));

    bridge->TerrainElements[3] = 5;
    bridge->NewlyWritten[3] = true;
    // A second init of the same tile overwrites its entry instead of adding another, and clears
    // the written marks. HasSameValues does not compare those marks, hence the separate check.
    ASSERT_TRUE(map.VorazoBridgeTileInit(4));
    bridge = map.MapBridgeData.Find(4);
    EXPECT_TRUE(bridge->HasSameValues(map.MapData.Data[4]));
    EXPECT_FALSE(bridge->NewlyWritten[3]);
    EXPECT_EQ(map.MapBridgeData.TileCount(), 1);
    EXPECT_FALSE(map.MapBridgeData.Has(3));
}
