// The Vorazo bridge data, elevation and LOS tools of the canvas.
#include <gtest/gtest.h>

#include "model/losdataclass.h"
#include "tests/editor/canvas/fakecanvashost.h"

using canvastest::ControllerFixture;

// On a VE2 map a tile can carry bridge data, a second set of 16 terrain values beside its own.
// Mode 202 creates it as a copy, and 203, 204 and 206 write, pick and fill inside that copy.
TEST(CanvasVorazoBridge, TileCreationEditingAndRefusals)
{
    ControllerFixture f(6, 6, kMapTypeVE2);
    MapBridgeDataClass& bridge = f.Map().MapBridgeData;
    f.Terrain(7, 2) = 4;
    f.state.thisMode = 202;
    const std::vector<int> before = f.Snapshot();
    f.Press(7, 0);
    ASSERT_TRUE(bridge.Has(7));
    EXPECT_EQ(bridge.Find(7)->TerrainElements[2], 4) << "a copy of the tile's terrain";
    EXPECT_EQ(f.host.marks, std::vector<int> { 3 });
    EXPECT_EQ(f.state.thisTileHighlighted, 7);
    // The press takes the snapshot and the drag steps share it. A snapshot for each tile entered
    // would let the undo below remove tile 9 alone.
    f.Drag(8, 0);
    f.Drag(9, 0);
    EXPECT_TRUE(bridge.Has(8) && bridge.Has(9)) << "a drag creates the data of every tile entered";
    f.Release();
    f.Map().UndoRestore();
    EXPECT_FALSE(bridge.Has(7) || bridge.Has(8) || bridge.Has(9)) << "one undo removes all three";
    EXPECT_EQ(f.Snapshot(), before);

    // Tools 3, 4 and 6 need bridge data; 5 and 7 to 10 are refused outright.
    f.Press(7, 0);
    f.state.thisSelectedTerrain = 6;
    // Tile 20 has no bridge data. Tile 7 got its data back from the press above, since the undo
    // had removed it, and the checks after this loop depend on that.
    for (int mode : { 203, 204, 206, 205, 207, 208, 209, 210 }) {
        f.host.Clear();
        f.state.thisMode = mode;
        f.Press(20, 0);
        EXPECT_EQ(f.host.beeps, 1) << mode;
        EXPECT_TRUE(f.host.marks.empty()) << mode;
    }
    f.state.thisMode = 203;
    f.host.Clear();
    f.Press(7, 5);
    EXPECT_EQ(bridge.Find(7)->TerrainElements[5], 6);
    EXPECT_EQ(f.Terrain(7, 5), 1) << "the map's own terrain stays";
    EXPECT_TRUE(f.state.thisCanvas1DirectDrawAction);
    EXPECT_TRUE(f.host.Called(QStringLiteral("DrawTerrainElements(1,1)")));
    f.state.thisMode = 204;
    f.Press(7, 2);
    EXPECT_EQ(f.state.thisSelectedTerrain, 4) << "the bridge value, not the map's";
    f.state.thisSelectedTerrain = 9;
    f.state.thisMode = 206;
    // The fill does not depend on the element pressed: a press on element 0 also replaces the 4 in
    // element 2 and the 6 in element 5.
    f.Press(7, 0);
    for (int e = 0; e < 16; ++e)
        EXPECT_EQ(bridge.Find(7)->TerrainElements[std::size_t(e)], 9) << e;
}

TEST(CanvasVorazoBridge, IsRefusedOnMapsOtherThanVE2)
{
    ControllerFixture f(6, 6, kMapTypeVH3);
    f.state.thisMode = 202;
    f.Press(7, 0);
    EXPECT_EQ(f.host.beeps, 1);
    EXPECT_FALSE(f.Map().MapBridgeData.Has(7));
    EXPECT_TRUE(f.host.marks.empty());
}

// One map passes through several tools, and later steps rely on values left by earlier ones: tile
// 8 is filled with 12, partly raised to 13 and lowered at element 0 to 11. A step inserted here
// must keep those values or adjust what follows.
TEST(CanvasElevation, TheToolsOnMapsWithElevationsPerElement)
{
    ControllerFixture f;
    f.state.thisSelectedElevation = 12;
    f.state.thisMode = 313;
    f.Press(7, 5);
    EXPECT_EQ(f.Elevation(7, 5), 12);
    EXPECT_TRUE(f.state.thisUndoTotalDataLoaded);
    EXPECT_EQ(f.host.marks, std::vector<int> { 3 });
    EXPECT_EQ(f.host.repaints, 1);
    f.host.Clear();
    // A drag acts when the pointer enters another element. If it acted on every mouse event, the
    // raising tool would add 1 again and again while the pointer stayed in one place.
    f.Drag(7, 5);
    EXPECT_TRUE(f.host.Actions().isEmpty()) << "not even a repaint within the element";

    f.state.thisMode = 314;
    f.Press(8, 0);
    for (int e = 0; e < 16; ++e)
        EXPECT_EQ(f.Elevation(8, e), 12);

    f.state.thisMode = 315;
    f.state.thisSelectedPenSize = 2;
    // Elements are numbered row by row, four to a row, so the left neighbour of 5 is 4 and the
    // upper one is 5 - 4 = 1. All three go from 12 to 13.
    f.Press(8, 5); // the element, its left and its upper neighbour
    EXPECT_EQ(f.Elevation(8, 5), 13);
    EXPECT_EQ(f.Elevation(8, 4), 13);
    EXPECT_EQ(f.Elevation(8, 1), 13);
    EXPECT_EQ(f.Elevation(8, 6), 12);

    // Lowering is judged by the element under the pointer: at 0 it does nothing and takes no snapshot.
    f.state.thisMode = 316;
    f.state.thisSelectedPenSize = 1;
    f.host.Clear();
    // Tile 9 was not touched before and holds 0. The press drops the earlier undo step and, as it
    // writes nothing, loads no new one, yet it still repaints.
    f.Press(9, 0);
    EXPECT_EQ(f.Elevation(9, 0), 0);
    EXPECT_FALSE(f.state.thisUndoTotalDataLoaded);
    EXPECT_TRUE(f.host.marks.empty());
    EXPECT_EQ(f.host.repaints, 1);
    // Element 0 was not among the three elements raised by the pen, so it goes from 12 to 11.
    f.Drag(8, 0);
    EXPECT_EQ(f.Elevation(8, 0), 11) << "a later element of the drag is lowered, without a snapshot";

    f.state.thisMode = 312;
    f.host.Clear();
    f.Press(8, 5);
    EXPECT_EQ(f.state.thisSelectedElevation, 13);
    EXPECT_TRUE(f.host.Called(QStringLiteral("ShowSelectedElevation(13)")));
    EXPECT_TRUE(f.host.Called(QStringLiteral("ShowSelectedValues")));

    // A negative selection: the writing tools do nothing.
    f.state.thisSelectedElevation = -1;
    for (int mode : { 313, 314, 317, 318 }) {
        f.state.thisMode = mode;
        f.host.Clear();
        f.Press(10, 0);
        EXPECT_EQ(f.Elevation(10, 0), 0) << mode;
        EXPECT_TRUE(f.host.marks.empty()) << mode;
    }
}

TEST(CanvasElevation, TheFillSetsItsValuesAndTheLineRunsBetweenPresses)
{
    ControllerFixture f;
    f.state.thisSelectedElevation = 4;
    // The host only records the fill, so what can be checked is whether it is called and which old
    // and new values were stored for it.
    f.state.thisMode = 318;
    f.Elevation(7, 5) = 4;
    f.Press(7, 5);
    EXPECT_FALSE(f.host.Called(QStringLiteral("FloodFillElevation_linear(7,5)"))) << "the same value: no fill";
    f.Press(7, 6);
    EXPECT_TRUE(f.host.Called(QStringLiteral("FloodFillElevation_linear(7,6)")));
    EXPECT_EQ(f.state.thisFloodFillOldValue, 0);
    EXPECT_EQ(f.state.thisFloodFillNewValue, 4);

    f.state.thisMode = 317;
    const std::vector<int> before = f.Snapshot();
    // This press stores the start of the line at element 0; the press on element 3 then fills 0 to
    // 3. Undo has to return to the values from before this first press, not to those between the
    // two.
    f.Press(0, 0);
    f.Drag(0, 1);
    EXPECT_EQ(f.Elevation(0, 1), 0) << "a drag between the presses writes nothing";
    f.Release();
    f.Press(0, 3);
    for (int e = 0; e < 4; ++e)
        EXPECT_EQ(f.Elevation(0, e), 4) << e;
    // The marks are counted from the start of the test, because nothing in it clears the host.
    EXPECT_EQ(f.host.marks.size(), 3u);
    f.Map().UndoRestore();
    EXPECT_EQ(f.Snapshot(), before);
}

// Here the elevation belongs to the tile and is stored at element 0. The element under the pointer
// is replaced by 0, which is why moving from element 5 to element 10 of tile 7 counts as no move.
TEST(CanvasElevation, VE2MapsWorkOnTheTilesOneElevation)
{
    ControllerFixture f(6, 6, kMapTypeVE2);
    f.state.thisSelectedElevation = 9;
    f.state.thisMode = 313;
    f.Press(7, 5);
    EXPECT_EQ(f.state.thisElementHighlighted, 0);
    EXPECT_EQ(f.Elevation(7, 0), 9);
    EXPECT_EQ(f.Elevation(7, 5), 0);
    f.host.Clear();
    f.Drag(7, 10);
    EXPECT_TRUE(f.host.Actions().isEmpty()) << "a drag acts once per tile";

    f.state.thisMode = 314;
    // From corner tile 0 the tool also sets its right neighbour 1 and, one row of 6 tiles further,
    // tile 6. Tile 2 is two columns away and keeps 0.
    f.Press(0, 0);
    for (int tile : { 0, 1, 6 })
        EXPECT_EQ(f.Elevation(tile, 0), 9) << tile;
    EXPECT_EQ(f.Elevation(2, 0), 0);
    f.state.thisMode = 318;
    f.state.thisSelectedElevation = 3;
    // Tile 14 still holds 0, which differs from the selected 3, so the fill runs, in the variant
    // that takes a tile without an element.
    f.Press(14, 0);
    EXPECT_TRUE(f.host.Called(QStringLiteral("FloodFillVE2Elevation_linear(14)")));
}

namespace {

// A map of `xTiles` x `yTiles` tiles with a LOS table made for it.
void AddLosTable(ControllerFixture& f)
{
    // The table is sized from the map's own tile counts, so this has to run after the fixture has
    // its map. A failed ASSERT_EQ returns from this helper only; the calling test goes on.
    f.state.thisWindowLOS = std::make_unique<LosDataClass>();
    ASSERT_EQ(f.state.thisWindowLOS->Build(f.Map().MapXTiles, f.Map().MapYTiles), LosDataClass::BuildResult::Built);
}

} // namespace

// The missing table is reported ahead of a missing selection: mode 421 also needs a selected
// deployment tile, yet it gives the same message as 419.
TEST(CanvasLos, WithoutATableEveryPressAndDragStepTellsSo)
{
    ControllerFixture f;
    for (int mode : { 419, 421 }) {
        f.host.Clear();
        f.state.thisMode = mode;
        f.Press(0, 0);
        f.Drag(5, 0);
        EXPECT_EQ(
            f.host.messages, QStringList({ CanvasController::NoLosTableText(), CanvasController::NoLosTableText() }));
        EXPECT_EQ(f.host.beeps, 2);
        EXPECT_EQ(f.state.thisDeployHighlighted, -1);
    }
}

TEST(CanvasLos, TheWritingToolsNeedASelectedTile)
{
    ControllerFixture f(9, 9);
    AddLosTable(f);
    f.state.thisMode = 421;
    f.Press(0, 0);
    EXPECT_EQ(f.host.messages, QStringList { CanvasController::NoLosTileSelectedText() });
    EXPECT_TRUE(f.host.marks.empty());
    // A 9 by 9 map has 3 by 3 deployment tiles, numbered 0 to 8. A leftover 9 must be refused just
    // like no selection, or the write would address a viewer the table does not have.
    f.state.thisDeployHighlighted = 9; // past the table's 9 tiles
    f.Press(0, 0);
    EXPECT_EQ(f.host.messages.size(), 2);
}

// Mode 419 selects the viewer, then 421 sets or 422 clears flags from that viewer to the tile
// pressed, in the layers chosen by style and view. Style 0 with view 2, for example, sets the
// third flag alone.
TEST(CanvasLos, WriteStylesChooseTheLayers)
{
    struct Case {
        int mode, style, view;
        LOSVisionClass expected; // written over all false (421) or all true (422)
    };
    const Case cases[] = {
        { 421, 0, 2, { false, false, true, false } },
        { 421, 1, 0, { true, true, true, true } },
        { 421, 4, 1, { true, true, true, false } },
        { 421, 5, 0, { true, true, false, true } },
        { 422, 2, 3, { false, false, true, false } },
        { 422, 3, 0, { false, true, false, false } },
    };
    for (const Case& c : cases) {
        ControllerFixture f(9, 9);
        AddLosTable(f);
        LosDataClass& table = *f.state.thisWindowLOS;
        // Clearing would not show in a new table, whose flags are all false, so for mode 422 the
        // pairs made of tiles 0 and 4 start as true in all four views.
        if (c.mode == 422)
            for (int view = 0; view < 4; ++view)
                for (int viewer : { 0, 4 })
                    for (int target : { 0, 4 })
                        table.SetFlag(viewer, target, view, true);
        f.state.thisMode = 419;
        f.Press(0, 0); // deployment tile 0
        EXPECT_EQ(f.state.thisDeployHighlighted, 0);
        f.state.thisMode = c.mode;
        f.state.thisLOSWritingStyle = c.style;
        f.state.thisLOSView = c.view;
        f.host.Clear();
        // A deployment tile is 3 by 3 tiles, so 4 / 3 = 1 for both column and row, and 1 * 3 + 1 =
        // 4.
        f.Press(40, 0); // tile 40: column 4, row 4 → deployment tile 4
        EXPECT_EQ(table.Vision(0, 4), c.expected) << c.mode << " style " << c.style << " view " << c.view;
        const LOSVisionClass opposite = table.Vision(4, 0);
        EXPECT_EQ(opposite, c.mode == 422 ? (LOSVisionClass { true, true, true, true }) : LOSVisionClass {})
            << "the opposite pair keeps its flags";
        // Counts the flags that differ from their starting value, false for 421 and true for 422,
        // because one mark is expected for each layer changed. Mode 421 with style 4 turns three
        // flags on, so it leaves three marks but only one repaint.
        const int layers = int(c.expected.SoldierViewingSoldier != (c.mode == 422))
            + int(c.expected.SoldierViewingVehicle != (c.mode == 422))
            + int(c.expected.VehicleViewingSoldier != (c.mode == 422))
            + int(c.expected.VehicleViewingVehicle != (c.mode == 422));
        EXPECT_EQ(f.host.marks, std::vector<int>(std::size_t(layers), 4));
        EXPECT_EQ(f.host.repaints, 1);
    }
}

// Inverting twice cancels out, so the tool must not act again while the pointer stays in one
// deployment tile. Tiles 0 and 1 share tile A and flip it once; going to tile 3 and back to tile 2
// enters A anew and flips it back to false.
TEST(CanvasLos, TheInvertToolActsOncePerDeploymentTileEntered)
{
    ControllerFixture f(9, 9);
    AddLosTable(f);
    LosDataClass& table = *f.state.thisWindowLOS;
    f.state.thisDeployHighlighted = 0;
    f.state.thisMode = 423;
    f.Press(0, 0); // A = deployment tile 0
    f.Drag(1, 0); // still A
    EXPECT_TRUE(table.Flag(0, 0, 0));
    f.Drag(3, 0); // B = deployment tile 1
    f.Drag(2, 0); // back to A
    EXPECT_FALSE(table.Flag(0, 0, 0)) << "A inverted twice";
    EXPECT_TRUE(table.Flag(0, 1, 0));
    EXPECT_EQ(f.state.thisDeployLastVisited, 0);
    f.Release();
    f.Press(0, 0); // a press always acts, also on the tile changed last
    EXPECT_TRUE(table.Flag(0, 0, 0));
}

TEST(CanvasLos, ThePartOfTheMapOutsideTheTableIsLeftAlone)
{
    // 10 tiles wide: deployment tiles 0 to 2 in a row, tile column 9 belongs to none.
    ControllerFixture f(10, 6);
    AddLosTable(f);
    LosDataClass& table = *f.state.thisWindowLOS;
    ASSERT_EQ(table.MegaTilesX(), 3);
    f.state.thisMode = 419;
    // 9 / 3 = 3 is past the last deployment column, 2. Without a check of the column, 0 * 3 + 3 =
    // 3 would be taken for a valid deployment tile.
    f.Press(9, 0);
    EXPECT_EQ(f.state.thisDeployHighlighted, -1) << "not deployment tile 3, the next row's first";
    f.Press(0, 0);
    f.state.thisMode = 421;
    f.Press(9, 0);
    // Tile 19 is column 9 again, one map row down but still in deployment row 0, so it would end
    // up at the same wrong number 3.
    f.Press(19, 0);
    EXPECT_EQ(table.Vision(0, 3), LOSVisionClass {});
    EXPECT_TRUE(f.host.marks.empty());
    f.Press(8, 0); // deployment tile 2 is in the table
    EXPECT_TRUE(table.Flag(0, 2, 0));
}
