/*
 * Checks the undo copy of the map: UndoSynchronize saves the tile data and the bridge entries, and
 * UndoRestore writes them back, as often as it is called. PrepareUndoCopy can make the room before
 * the first snapshot. The tests change the live layers after a snapshot and compare the restored
 * ones with what was saved. Failures show in the return value and in the messages that
 * ScriptedDialogs records.
 */
#include <gtest/gtest.h>

#include "model/mapclass.h"
#include "platform/userdialogs.h"

namespace {

const QString kMapUndoError = QStringLiteral("Map.UndoSynchronize: error, no map undo possible.");
const QString kBridgeUndoError = QStringLiteral("Map.UndoSynchronize: error, no bridge-data undo possible.");

// Terrain values are unique over the map, such as 203 for tile 2, entry 3, because entry numbers
// stay below 100. A tile restored to the wrong place therefore fails the comparison.
MapClass SmallMap(int type)
{
    MapClass map;
    EXPECT_TRUE(map.MapInit(type, 4, 3, {}));
    for (int i = 0; i <= map.MapMaxTile(); ++i)
        for (int j = 0; j < kElementsPerTile; ++j) {
            map.MapData.Data[i].TerrainElements[j] = i * 100 + j;
            map.MapData.Data[i].Elevations[j] = i - j;
        }
    return map;
}

// Overwrites the tile number along with terrain and elevation, but leaves the written marks alone,
// since a restore does not bring those back.
void Paint(MapClass& map)
{
    for (ElevationTileClass& tile : map.MapData.Data) {
        tile.TerrainElements.fill(-1);
        tile.Elevations.fill(77);
        tile.TileNumber = 999;
    }
}

} // namespace

TEST(MapUndo, RestoreBringsBackTheTilesOfTheCopyButNotTheWrittenMarks)
{
    ScriptedDialogs dialogs;
    MapClass map = SmallMap(kMapTypeVH3);
    const std::vector<ElevationTileClass> before = map.MapData.Data;
    ASSERT_TRUE(map.UndoSynchronize());
    Paint(map);
    map.MapData.Data[5].NewlyWritten[2] = true;

    map.UndoRestore();
    for (int i = 0; i <= map.MapMaxTile(); ++i)
        EXPECT_TRUE(map.MapData.Data[i].HasSameValues(before[i])) << "tile " << i;
    // The mark was set after the snapshot and has to survive the restore. HasSameValues passes in
    // spite of it, so it needs a check of its own.
    EXPECT_TRUE(map.MapData.Data[5].NewlyWritten[2]);

    // The copy stays: a second restore changes nothing.
    map.UndoRestore();
    for (int i = 0; i <= map.MapMaxTile(); ++i)
        EXPECT_TRUE(map.MapData.Data[i].HasSameValues(before[i])) << "tile " << i;
    EXPECT_TRUE(dialogs.messages.empty());
}

// The room made ahead of the first snapshot, also for a map whose copy has none reserved: the snapshots
// then fill it in place, and the copy offers nothing to restore before the first of them.
TEST(MapUndo, APreparedCopyHasItsRoomAndTheSnapshotsFillIt)
{
    ScriptedDialogs dialogs;
    // In the second round, shrink_to_fit on the empty vector asks for the reserved room to be
    // given back, so PrepareUndoCopy has to make it anew.
    for (const bool reserved : { true, false }) {
        MapClass map = SmallMap(kMapTypeVH3);
        if (!reserved)
            map.MapUndoData.Data.shrink_to_fit();
        const std::vector<ElevationTileClass> before = map.MapData.Data;
        map.PrepareUndoCopy();
        ASSERT_GE(map.MapUndoData.Data.capacity(), map.MapData.Data.size()) << reserved;
        EXPECT_TRUE(map.MapUndoData.Data.empty());
        // The address is kept to show that neither snapshot allocates again: a vector that had to
        // grow would have moved its data.
        const ElevationTileClass* room = map.MapUndoData.Data.data();

        ASSERT_TRUE(map.UndoSynchronize());
        EXPECT_EQ(map.MapUndoData.Data.data(), room);
        Paint(map);
        map.PrepareUndoCopy(); // a copy is there: nothing happens
        map.UndoRestore();
        for (int i = 0; i <= map.MapMaxTile(); ++i)
            EXPECT_TRUE(map.MapData.Data[i].HasSameValues(before[i])) << "tile " << i;
        Paint(map);
        const std::vector<ElevationTileClass> painted = map.MapData.Data;
        ASSERT_TRUE(map.UndoSynchronize());
        EXPECT_EQ(map.MapUndoData.Data.data(), room);
        map.MapData.Data[3].TerrainElements[2] = 5;
        map.UndoRestore();
        for (int i = 0; i <= map.MapMaxTile(); ++i)
            EXPECT_TRUE(map.MapData.Data[i].HasSameValues(painted[i])) << "tile " << i;
    }

    MapClass empty;
    empty.PrepareUndoCopy();
    EXPECT_FALSE(empty.MapUndoData.Exists());
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST(MapUndo, BridgeTilesAddedOrRemovedAfterTheCopyAreUndone)
{
    ScriptedDialogs dialogs;
    MapClass map = SmallMap(kMapTypeVE2);
    ASSERT_TRUE(map.VorazoBridgeTileInit(2));
    // The value 42 differs from the 200 that this entry has in MapData, so the restored bridge
    // tile must come from the copy and not from a fresh init.
    map.MapBridgeData.Find(2)->TerrainElements[0] = 42;
    ASSERT_TRUE(map.UndoSynchronize());

    map.MapBridgeData.Remove(2);
    ASSERT_TRUE(map.VorazoBridgeTileInit(7));
    map.UndoRestore();

    EXPECT_FALSE(map.MapBridgeData.Has(7));
    ASSERT_TRUE(map.MapBridgeData.Has(2));
    EXPECT_EQ(map.MapBridgeData.Find(2)->TerrainElements[0], 42);
    EXPECT_EQ(map.MapBridgeData.TileCount(), 1);

    // A later copy drops the entries the map no longer has.
    map.MapBridgeData.Remove(2);
    ASSERT_TRUE(map.UndoSynchronize());
    EXPECT_EQ(map.MapUndoBridgeData.TileCount(), 0);
    map.UndoRestore();
    EXPECT_EQ(map.MapBridgeData.TileCount(), 0);
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST(MapUndo, ACopyOfAnotherSizeIsReportedAndLeftAsItWas)
{
    struct Case {
        bool tileCopyDiffers;
        bool bridgeCopyDiffers;
        std::vector<QString> messages;
    };
    // The map has 12 tiles, so a copy of 5 tiles and a bridge copy for 20 do not fit. An empty
    // tile copy is no mismatch, since that is the state before the first snapshot. Both parts are
    // tried in each case, tiles first, which fixes the order of the two messages.
    for (const Case& c : { Case { true, false, { kMapUndoError } }, Case { false, true, { kBridgeUndoError } },
             Case { true, true, { kMapUndoError, kBridgeUndoError } } }) {
        ScriptedDialogs dialogs;
        MapClass map = SmallMap(kMapTypeVE2);
        ASSERT_TRUE(map.VorazoBridgeTileInit(3));
        if (c.tileCopyDiffers)
            map.MapUndoData.Data.resize(5);
        if (c.bridgeCopyDiffers)
            map.MapUndoBridgeData.Reset(20);
        const std::vector<ElevationTileClass> oldCopy = map.MapUndoData.Data;

        EXPECT_FALSE(map.UndoSynchronize());
        EXPECT_EQ(dialogs.messages, c.messages);
        // The part of the right size is still copied; the other keeps its earlier content.
        if (c.tileCopyDiffers) {
            ASSERT_EQ(map.MapUndoData.Size(), 5);
            for (int i = 0; i < 5; ++i)
                EXPECT_TRUE(map.MapUndoData.Data[i].HasSameValues(oldCopy[i]));
        }
        else {
            EXPECT_TRUE(map.MapUndoData.Data[11].HasSameValues(map.MapData.Data[11]));
        }
        // The bridge entry arrives whenever the bridge copy fits, even if the tile copy was
        // refused.
        EXPECT_EQ(map.MapUndoBridgeData.Has(3), !c.bridgeCopyDiffers);
    }
}

TEST(MapUndo, NothingToCopyWithoutTileData)
{
    ScriptedDialogs dialogs;
    MapClass map;
    // Without tile data the call returns false but reports no error, unlike a copy of the wrong
    // size.
    EXPECT_FALSE(map.UndoSynchronize());
    map.UndoRestore();
    EXPECT_TRUE(dialogs.messages.empty());

    // A map without bridge data keeps both bridge layers empty.
    MapClass plain = SmallMap(kMapTypeVE2);
    EXPECT_TRUE(plain.UndoSynchronize());
    plain.UndoRestore();
    EXPECT_EQ(plain.MapBridgeData.TileCount(), 0);
    EXPECT_EQ(plain.MapUndoBridgeData.TileCount(), 0);
    EXPECT_TRUE(dialogs.messages.empty());
}
