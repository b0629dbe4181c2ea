/*
 * Tests growing, shrinking and clipping a map. Most resize tests build a small numbered map, whose
 * elements say where they came from, and read them back at their new places, so a misplaced copy
 * shows at once. The margins of the data resize count elements, and the result is completed to
 * whole deployment tiles of 12 elements, or 3 tiles, a side. Roofs, bridges and girders are
 * shifted by separate calls in their own coordinates, and a further call trims roofs at the map's
 * border.
 */
#include <gtest/gtest.h>

#include "model/mapclass.h"
#include "model/mapexpand.h"

namespace {

// Column 9, row 5 of a numbered map holds this same pair, so a check for a default element has to
// look at a place that element cannot reach.
constexpr std::int32_t kDefaultTerrain = 9;
constexpr std::int32_t kDefaultElevation = 5;

// A map whose every element holds its own column and row (terrain = column, elevation = row).
MapClass NumberedMap(int width, int height)
{
    MapClass map;
    // EXPECT, not ASSERT: gtest's fatal macros return without a value, which does not compile in a
    // function that returns a map.
    EXPECT_TRUE(map.MapInit(kMapTypeVH3, width, height, MapInitSettings {}));
    map.SetScale(5);
    for (int ey = 0; ey < height * 4; ++ey)
        for (int ex = 0; ex < width * 4; ++ex) {
            // Storage goes by tile, so map-wide coordinates are split into a tile index and a slot
            // in it: columns 3 and 4 are neighbours but lie in different tiles.
            const MapElementPosition at = map.ElementPosition(ex, ey);
            map.MapData.Data[std::size_t(at.tile)].TerrainElements[std::size_t(at.element)] = ex;
            map.MapData.Data[std::size_t(at.tile)].Elevations[std::size_t(at.element)] = ey;
        }
    return map;
}

std::pair<int, int> ElementAt(const MapClass& map, int ex, int ey)
{
    const MapElementPosition at = map.ElementPosition(ex, ey);
    const ElevationTileClass& tile = map.MapData.Data[std::size_t(at.tile)];
    return { tile.TerrainElements[std::size_t(at.element)], tile.Elevations[std::size_t(at.element)] };
}

// Margins are in elements, positive to add and negative to cut. A refusal comes back as plain
// false, so a test that wants the exact result calls MapExpandSizeData itself.
bool Expand(MapClass& map, int left, int top, int right, int bottom)
{
    return MapExpandSizeData(map, left, top, right, bottom, kDefaultTerrain, kDefaultElevation)
        == MapExpandResult::Done;
}

// Relies on map.AddRoof() leaving RoofPointer at the new entry. Tests keep the returned pointers
// across later additions, so entries must stay where they are in memory.
RoofCoordinatesClass* AddRoof(MapClass& map, int left, int top, int width, int height)
{
    map.AddRoof();
    RoofCoordinatesClass* roof = map.RoofPointer;
    roof->Left = left;
    roof->Top = top;
    roof->Width = width;
    roof->VisibleWidth = width;
    roof->Height = height;
    return roof;
}

// A picture whose pixel columns are told apart by their red value.
QImage ColumnsPicture(int width, int height)
{
    // Red holds 8 bits, so columns can be told apart up to a width of 256.
    QImage picture(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.setPixel(x, y, qRgb(x, 0, 0));
    return picture;
}

} // namespace

TEST(MapExpandGrid, CompletesToWholeDeploymentTiles)
{
    struct Case {
        int tiles;
        int left, right;
        std::int64_t expected;
    };
    // Elements plus margins are raised to a multiple of 12. 30 tiles with left 2 make 122, 10
    // short of 132; with left -4 they make 116, 4 short of 120. One tile with left -10 makes -6,
    // which is raised to 12 and not to 0, hence 18.
    for (const Case& c : { Case { 40, 0, 0, 8 }, Case { 30, 0, 0, 0 }, Case { 30, 2, 0, 10 }, Case { 30, -4, 0, 4 },
             Case { 30, -12, 0, 0 }, Case { 30, 5, 7, 0 }, Case { 1, -10, 0, 18 } }) {
        MapClass map;
        ASSERT_TRUE(map.MapInit(kMapTypeVH3, c.tiles, c.tiles, MapInitSettings {}));
        EXPECT_EQ(MapExpandSizeRespectGridWidth(map, c.left, c.right), c.expected) << c.tiles << " " << c.left;
        // The map is square, so the same margins taken as top and bottom must give the same
        // number.
        EXPECT_EQ(MapExpandSizeRespectGridHeight(map, c.left, c.right), c.expected);
    }
}

TEST(MapExpandSizeData, MovesEveryElementToItsNewPlace)
{
    // Width 40 tiles, margins 0: the grid adds 8 elements, two default tile columns on the right.
    MapClass wide = NumberedMap(40, 3);
    ASSERT_TRUE(Expand(wide, 0, 0, 0, 0));
    EXPECT_EQ(wide.MapXTiles, 42);
    EXPECT_EQ(ElementAt(wide, 159, 11), std::make_pair(159, 11));
    EXPECT_EQ(ElementAt(wide, 160, 0), std::make_pair(kDefaultTerrain, kDefaultElevation));

    // Left 2: one deployment tile wider; slot 0 of old tile 0 lands in slot 2, slot 2 in slot 0 of tile 1.
    MapClass shifted = NumberedMap(3, 3);
    // 12 + 2 = 14 columns are completed to 24, which makes 6 tiles.
    ASSERT_TRUE(Expand(shifted, 2, 0, 0, 0));
    EXPECT_EQ(shifted.MapXTiles, 6);
    EXPECT_EQ(shifted.MapData.Data[0].TerrainElements[2], 0);
    EXPECT_EQ(shifted.MapData.Data[1].TerrainElements[0], 2);
    EXPECT_EQ(ElementAt(shifted, 1, 0), std::make_pair(kDefaultTerrain, kDefaultElevation));
    // Old column 11 was the last one and moves to 11 + 2 = 13; from 14 on there is filler.
    EXPECT_EQ(ElementAt(shifted, 13, 5), std::make_pair(11, 5));
    EXPECT_EQ(ElementAt(shifted, 14, 5), std::make_pair(kDefaultTerrain, kDefaultElevation));

    // Left -4 on 30 x 30 tiles: the first column is cut, a default one added, still 30 wide.
    MapClass cut = NumberedMap(30, 30);
    // 120 - 4 = 116 columns are completed to 120, so columns 116 to 119 are the filler.
    ASSERT_TRUE(Expand(cut, -4, 0, 0, 0));
    EXPECT_EQ(cut.MapXTiles, 30);
    EXPECT_EQ(ElementAt(cut, 0, 7), std::make_pair(4, 7));
    EXPECT_EQ(ElementAt(cut, 119, 7), std::make_pair(kDefaultTerrain, kDefaultElevation));

    // Top -12: the first three tile rows dropped; old tile i + 3 x width is new tile i.
    MapClass shorter = NumberedMap(6, 6);
    // Copied before the resize replaces the tile data. This is old tile 22.
    const ElevationTileClass old = shorter.MapData.Data[3 * 6 + 4];
    ASSERT_TRUE(Expand(shorter, 0, -12, 0, 0));
    EXPECT_EQ(shorter.MapYTiles, 3);
    EXPECT_EQ(shorter.MapData.Data[4].TerrainElements, old.TerrainElements);
    EXPECT_EQ(shorter.MapData.Data[4].Elevations, old.Elevations);
    // The number follows the new index 4, not the old index 22.
    EXPECT_EQ(shorter.MapData.Data[4].TileNumber, 4);
}

TEST(MapExpandSizeData, ExpandingThenShrinkingGivesTheDataBackByteForByte)
{
    MapClass map = NumberedMap(6, 9);
    // Set to show that these flags do not survive the round trip, unlike terrain and elevations.
    map.MapData.Data[7].NewlyWritten.fill(true);
    const std::vector<ElevationTileClass> before = map.MapData.Data;
    // 24 + 12 + 12 = 48 columns and 36 + 24 + 36 = 96 rows are multiples of 12 already. Margins
    // that needed completing could not be undone by their negatives, because the filler would
    // stay.
    ASSERT_TRUE(Expand(map, 12, 24, 12, 36));
    EXPECT_EQ(map.MapXTiles, 12);
    EXPECT_EQ(map.MapYTiles, 24);
    for (const ElevationTileClass& tile : map.MapUndoData.Data)
        EXPECT_EQ(tile.TerrainElements[0], kDefaultTerrain);
    ASSERT_TRUE(Expand(map, -12, -24, -12, -36));
    // Stops on a wrong size, since the loop indexes both arrays by the old one.
    ASSERT_EQ(map.MapData.Data.size(), before.size());
    for (std::size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(map.MapData.Data[i].TerrainElements, before[i].TerrainElements) << i;
        EXPECT_EQ(map.MapData.Data[i].Elevations, before[i].Elevations) << i;
        EXPECT_EQ(map.MapData.Data[i].TileNumber, before[i].TileNumber) << i;
        EXPECT_EQ(map.MapData.Data[i].NewlyWritten, (std::array<bool, kElementsPerTile> {})) << i;
    }
}

TEST(MapExpandSizeData, SpreadsABridgeTileOverTheNewTiles)
{
    MapClass map = NumberedMap(3, 3);
    map.MapBridgeData.Reset(9);
    // Bridge tiles are sparse: Size() counts the places, one per map tile, and TileCount() the
    // tiles created in them.
    ElevationTileClass& bridge = map.MapBridgeData.Create(0);
    bridge.TerrainElements.fill(77);
    bridge.Elevations.fill(66);
    // Columns 0 to 3 of the bridge tile move to 1 to 4, so three land in new tile 0 and one in
    // tile 1, and both need a bridge tile. Slots the old one does not cover come from the data
    // tile: slot 1 of tile 1 is new column 5, old column 4.
    ASSERT_TRUE(Expand(map, 1, 0, 0, 0));
    EXPECT_EQ(map.MapBridgeData.Size(), map.MapTileCount());
    EXPECT_EQ(map.MapBridgeData.TileCount(), 2);
    const ElevationTileClass* first = map.MapBridgeData.Find(0);
    const ElevationTileClass* second = map.MapBridgeData.Find(1);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->TerrainElements[0], kDefaultTerrain) << "a copy of the new data tile";
    EXPECT_EQ(first->TerrainElements[1], 77);
    EXPECT_EQ(second->TerrainElements[0], 77);
    EXPECT_EQ(second->TerrainElements[1], 4) << "the data tile's own element";
    EXPECT_EQ(second->TileNumber, 1);
    EXPECT_EQ(map.MapUndoBridgeData.TileCount(), 0);
}

TEST(MapExpandSizeData, RefusesAnEmptyMapAndLeavesItAsItWas)
{
    MapClass map = NumberedMap(3, 3);
    const std::vector<ElevationTileClass> before = map.MapData.Data;
    // 12 - 12 = 0 columns is a multiple of 12 already, so no filler rescues the size.
    EXPECT_EQ(MapExpandSizeData(map, -12, 0, 0, 0, 0, 0), MapExpandResult::SizeInvalid);
    EXPECT_EQ(map.MapXTiles, 3);
    EXPECT_EQ(map.MapData.Data.size(), before.size());
    EXPECT_EQ(map.MapData.Data[4].TerrainElements, before[4].TerrainElements);
}

TEST(MapExpandSizeRoof, MovesRectanglesAndEveryUsedVertex)
{
    MapClass map = NumberedMap(3, 3);
    RoofCoordinatesClass* polygon = AddRoof(map, 10, 20, 30, 40);
    polygon->VertexCount = 12;
    // Fills one slot more than VertexCount, to show that the shift stops at the count.
    for (int i = 0; i < 13; ++i)
        polygon->XVertex[std::size_t(i)] = polygon->YVertex[std::size_t(i)] = 15;
    RoofCoordinatesClass* plain = AddRoof(map, 0, 0, 5, 5);
    MapExpandSizeRoof(map, 0, 0);
    EXPECT_EQ(polygon->Left, 10);
    // The offsets are added as they are, 20 - 48 = -28, so a roof may hang outside the map
    // afterwards.
    MapExpandSizeRoof(map, 120, -48);
    EXPECT_EQ(polygon->Left, 130);
    EXPECT_EQ(polygon->Top, -28);
    EXPECT_EQ(polygon->XVertex[11], 135);
    EXPECT_EQ(polygon->YVertex[11], -33);
    EXPECT_EQ(polygon->XVertex[12], 15) << "the slot past the twelfth is not a vertex";
    EXPECT_EQ(polygon->Width, 30);
    EXPECT_EQ(plain->Left, 120);
}

TEST(MapExpandSizeBridgeGirder, MovesDefinedEntriesOnly)
{
    MapClass map = NumberedMap(3, 3);
    map.BridgeCount = 1;
    // Entry 0 is left undefined at -1. Adding 120 to it blindly would give 119, which would look
    // like a real position.
    map.Bridge[1].Left = 10;
    map.Bridge[1].Top = 4;
    map.GirderCount = 1;
    map.Girder[0].Left = 30;
    map.Girder[0].Top = 30;
    MapExpandSizeBridgeGirder(map, 120, 0);
    EXPECT_EQ(map.Bridge[0].Left, -1);
    EXPECT_EQ(map.Bridge[0].Top, -1);
    EXPECT_EQ(map.Bridge[1].Left, 130);
    MapExpandSizeBridgeGirder(map, -48, 0);
    EXPECT_EQ(map.Girder[0].Left, 102);
    // 102 - 120 = -18: a girder pushed past the left border no longer counts as defined.
    MapExpandSizeBridgeGirder(map, -120, 0);
    EXPECT_EQ(map.Girder[0].Left, -18);
    EXPECT_FALSE(map.Girder[0].IsDefined());
}

TEST(ClipAllRoofsHangingOverBorderOfMap, TrimsCropsAndDeletes)
{
    // 10 x 5 tiles at scale 5: 400 x 200 pixels.
    MapClass map;
    ASSERT_TRUE(map.MapInit(kMapTypeVH3, 10, 5, MapInitSettings {}));
    map.SetScale(5);
    RoofCoordinatesClass* left = AddRoof(map, -10, 10, 50, 20);
    // Differs from Width to show that the visible width is capped at the new width of 40, not
    // lessened by the 10 cut columns to 38.
    left->VisibleWidth = 48;
    left->ImageCount = 2;
    left->ExteriorPic = ColumnsPicture(50, 20);
    left->InteriorPic = ColumnsPicture(50, 20);
    left->VertexCount = 2;
    // Vertices are map positions: -10 is pulled to the border at 0, while 20 lies inside and
    // stays, although the roof's Left changes.
    left->XVertex[0] = -10;
    left->XVertex[1] = 20;
    // The kept width is 400 - 380 - 1 = 19, and the vertex at 420 is pulled back to 399.
    RoofCoordinatesClass* right = AddRoof(map, 380, 10, 50, 20);
    right->ImageCount = 1;
    right->ExteriorPic = ColumnsPicture(50, 20);
    right->InteriorPic = ColumnsPicture(50, 20);
    right->VertexCount = 1;
    right->XVertex[0] = 420;
    AddRoof(map, 400, 10, 5, 5); // wholly outside: deleted
    // -50 + 50 ends at 0 and leaves no column inside, while -49 + 50 ends at 1 and keeps column 0.
    AddRoof(map, -50, 10, 50, 5); // wholly outside
    RoofCoordinatesClass* sliver = AddRoof(map, -49, 10, 50, 5); // one column inside
    RoofCoordinatesClass* bottom = AddRoof(map, 0, 190, 10, 30);

    ClipAllRoofsHangingOverBorderOfMap(map, QImage::Format_RGB32);

    // Fatal, because the indices below depend on it: with two roofs gone, the sliver has moved
    // from index 4 to 2.
    ASSERT_EQ(map.RoofCount, 4);
    EXPECT_EQ(map.GetRoofCount(), 4);
    EXPECT_EQ(map.GetRoof(0), left);
    EXPECT_EQ(map.GetRoof(2), sliver);
    EXPECT_EQ(left->Left, 0);
    EXPECT_EQ(left->Width, 40);
    EXPECT_EQ(left->VisibleWidth, 40);
    EXPECT_EQ(left->ExteriorPic.width(), 40);
    EXPECT_EQ(qRed(left->ExteriorPic.pixel(0, 0)), 10);
    EXPECT_EQ(qRed(left->InteriorPic.pixel(39, 0)), 49);
    EXPECT_EQ(left->XVertex[0], 0);
    EXPECT_EQ(left->XVertex[1], 20);
    // One column short of the border on the right; ImageCount 1 crops the exterior picture only.
    EXPECT_EQ(right->Width, 19);
    EXPECT_EQ(right->VisibleWidth, 19);
    EXPECT_EQ(right->ExteriorPic.width(), 19);
    EXPECT_EQ(qRed(right->ExteriorPic.pixel(18, 0)), 18);
    EXPECT_EQ(right->InteriorPic.width(), 50);
    EXPECT_EQ(right->XVertex[0], 399);
    EXPECT_EQ(sliver->Left, 0);
    EXPECT_EQ(sliver->Width, 1);
    EXPECT_EQ(bottom->Height, 9);
}

TEST(ClipAllRoofsHangingOverBorderOfMap, KeepsOnlyTheRoofInside)
{
    MapClass map;
    ASSERT_TRUE(map.MapInit(kMapTypeVH3, 10, 5, MapInitSettings {}));
    map.SetScale(5);
    // The first and last entries go, so the list's head must move to the middle roof and that
    // roof's Successor must be cleared.
    AddRoof(map, -100, 0, 10, 10);
    RoofCoordinatesClass* inside = AddRoof(map, 5, 5, 10, 10);
    AddRoof(map, 0, 300, 10, 10);
    ClipAllRoofsHangingOverBorderOfMap(map, QImage::Format_RGB32);
    EXPECT_EQ(map.RoofCount, 1);
    EXPECT_EQ(map.Roof.First(), inside);
    EXPECT_EQ(inside->Successor, nullptr);
}
