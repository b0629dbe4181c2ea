/*
 * Checks how presses, drag steps and releases on the canvas become tile geometry and then reach
 * the tool block that the current mode selects. The geometry test calls ComputeClickGeometry
 * directly; the others go through the controller and read the outcome from the fixture's editor
 * state and from what the fake host recorded. The mode and the undo flag have to be set before the
 * event, because the controller acts on them when it arrives.
 */
#include <gtest/gtest.h>

#include "tests/editor/canvas/fakecanvashost.h"

using canvastest::ControllerFixture;

// The map is 30 by 20 tiles of 40 pixels, numbered row by row. With x offset 410 the pointer at 5
// is map pixel 415, in column 10, whose left edge lies at 400 - 410 = -10 on the canvas.
TEST(ClickGeometry, TileAndEdgesUnderThePointer)
{
    ControllerFixture f(30, 20);
    struct Case {
        int xOffset, yOffset, x, y;
        int tile, left, top;
        bool onMap;
    };
    const Case cases[] = {
        { 400, 0, 5, 5, 10, 0, 0, true },
        { 410, 0, 5, 5, 10, -10, 0, true },
        { 0, 0, 45, 85, 61, 40, 80, true }, // column 1, row 2
        { 0, 70, 0, 0, 30, 0, -30, true },
        { 0, 0, 1199, 799, 599, 1160, 760, true }, // the map's last pixel
        { 0, 0, 1200, 5, 30, 1200, 0, false }, // right of the map: not the next row's first tile
        { 0, 0, 5, 800, 600, 0, 800, false }, // below the last row
        { 0, 0, -1, 5, 0, 0, 0, false },
    };
    for (const Case& c : cases) {
        const ClickGeometry at = ComputeClickGeometry(f.Map(), c.xOffset, c.yOffset, c.x, c.y);
        EXPECT_EQ(at.pointerTile, c.tile) << c.x << "," << c.y;
        // Off the map the tile number alone proves no hit: 1200 / 40 = 30 is also the second row's
        // first tile, so onMap has to be read with it.
        if (c.onMap) {
            EXPECT_EQ(at.tileLeft, c.left) << c.x << "," << c.y;
            EXPECT_EQ(at.tileTop, c.top) << c.x << "," << c.y;
        }
        EXPECT_EQ(at.onMap, c.onMap) << c.x << "," << c.y;
    }
    const ClickGeometry at = ComputeClickGeometry(f.Map(), 0, 0, 0, 0);
    EXPECT_EQ(at.tileWidth, 40);
    EXPECT_EQ(at.megaTileWidth, 120);
    EXPECT_EQ(at.elementHeight, 10);
    // 15 / 10 gives element column 1 and y 5 lies in element row 0; with four elements to a row
    // that is 0 * 4 + 1 = 1.
    EXPECT_EQ(ComputeClickGeometry(f.Map(), 410, 0, 5, 5).ElementAt(5, 5), 1); // 15 pixels into its tile
}

TEST(CanvasDispatch, NoMapChangesNothing)
{
    ControllerFixture f;
    f.state.thisWindowMap.reset();
    f.state.thisUndoTotalDataLoaded = true;
    // The press counts as handled even without a map, but it neither takes the focus nor resets
    // the undo flag.
    EXPECT_TRUE(f.controller.MouseDownAction(5, 5, true));
    EXPECT_TRUE(f.host.calls.isEmpty());
    EXPECT_TRUE(f.state.thisUndoTotalDataLoaded);
}

TEST(CanvasDispatch, PressOffTheMapTakesFocusAndDropsUndoButRunsNoTool)
{
    ControllerFixture f(6, 6);
    f.state.thisMode = 103;
    f.state.thisUndoTotalDataLoaded = true;
    const std::vector<int> before = f.Snapshot();
    // The 6 by 6 map covers 240 by 240 pixels, so the first point lies below it and the second to
    // its right.
    for (QPoint point : { QPoint(5, 250), QPoint(250, 5) }) {
        f.host.Clear();
        EXPECT_TRUE(f.controller.Canvas1_MouseDown(point, {}));
        EXPECT_TRUE(f.host.Called(QStringLiteral("TakeFocus")));
        EXPECT_FALSE(f.state.thisUndoTotalDataLoaded);
        EXPECT_TRUE(f.host.drawn.empty());
        EXPECT_TRUE(f.host.marks.empty());
    }
    // A drag beside the map does not wrap into the next row's first tile.
    f.state.thisSelectedTerrain = 9;
    f.Press(5, 3);
    EXPECT_EQ(f.Terrain(5, 3), 9);
    f.DragPixel(250, 45);
    EXPECT_EQ(f.Terrain(6, 0), 1);
    EXPECT_EQ(f.state.thisTileHighlighted, 5);
    EXPECT_EQ(before.size(), f.Snapshot().size());
}

TEST(CanvasDispatch, APressKeepsTheUndoStepWhileALineStartIsStored)
{
    ControllerFixture f;
    f.state.thisMode = 101;
    f.state.thisUndoTotalDataLoaded = true;
    f.state.thisDataPolygonCount = 1;
    // The second press of a line completes the edit begun by the first. If it dropped the undo
    // step, a new snapshot would be taken in mid-line and undo could no longer reach the state
    // before the first press.
    f.Press(0, 0);
    EXPECT_TRUE(f.state.thisUndoTotalDataLoaded);
    EXPECT_EQ(f.state.thisDataPolygonCount, 1);
    f.state.thisDataPolygonCount = 0;
    f.Press(0, 0);
    EXPECT_FALSE(f.state.thisUndoTotalDataLoaded);
}

// Which block a press reaches, told by what only that block does.
TEST(CanvasDispatch, TheModeChoosesTheBlock)
{
    struct Case {
        int mode;
        const char* block;
    };
    const Case cases[] = { { 50, "none" }, { 99, "none" }, { 100, "terrain" }, { 101, "terrain" }, { 199, "terrain" },
        { 202, "bridge" }, { 299, "bridge-other" }, { 311, "elevation" }, { 399, "elevation" }, { 419, "los" },
        { 499, "los-other" }, { 527, "roof" }, { 600, "roof-other" } };
    for (const Case& c : cases) {
        // Element 5 of tile 7 is pressed at its centre, x = 40 + 10 + 5 = 55, which is the value
        // the roof check looks for. The same tile lies in deployment tile 0, which the LOS check
        // looks for.
        ControllerFixture f(6, 6, kMapTypeVE2);
        f.state.thisWindowLOS = std::make_unique<LosDataClass>();
        ASSERT_EQ(f.state.thisWindowLOS->Build(6, 6), LosDataClass::BuildResult::Built);
        f.state.thisMode = c.mode;
        // Both start at -1, so a 7 or a 0 found afterwards comes from this press.
        f.state.thisTileHighlighted = -1;
        f.state.thisDeployHighlighted = -1;
        f.Press(7, 5);
        const QString block = QString::fromLatin1(c.block);
        const bool highlighted = f.state.thisTileHighlighted == 7;
        EXPECT_EQ(highlighted,
            block.startsWith(QStringLiteral("terrain")) || block.startsWith(QStringLiteral("bridge"))
                || block == QStringLiteral("elevation"))
            << c.mode;
        EXPECT_EQ(f.Map().MapBridgeData.Has(7), block == QStringLiteral("bridge")) << c.mode;
        EXPECT_EQ(f.state.thisDeployHighlighted == 0, block == QStringLiteral("los")) << c.mode;
        EXPECT_EQ(f.state.thisCutOutX0 == 55, block == QStringLiteral("roof")) << c.mode;
        // The elevation block repaints after every step; the terrain block of tool 1 or none does not.
        if (block.startsWith(QStringLiteral("terrain")) || block == QStringLiteral("none")) {
            EXPECT_EQ(f.host.repaints, 0) << c.mode;
        }
        if (block == QStringLiteral("elevation")) {
            EXPECT_EQ(f.host.repaints, 1) << c.mode;
        }
        EXPECT_TRUE(f.host.Called(QStringLiteral("TakeFocus")));
    }
}

TEST(CanvasGesture, DragStepsAreClampedIntoTheCanvas)
{
    ControllerFixture f(30, 20);
    f.state.thisMode = 101;
    f.Press(40, 5);
    // A drag step is limited by the 600 by 400 canvas passed in, not by the larger map; this point
    // becomes 0,0.
    f.controller.Canvas1_MouseDrag(QPoint(-30, -7), QSize(600, 400), {});
    EXPECT_EQ(f.state.thisTileHighlighted, 0);
    EXPECT_EQ(f.state.thisElementHighlighted, 0);
    f.controller.Canvas1_MouseDrag(QPoint(900, 15), QSize(600, 400), {});
    EXPECT_EQ(f.state.thisTileHighlighted, 14); // x 599: column 14, element column 3
    // y 15 lies in element row 1, so the element is 1 * 4 + 3 = 7.
    EXPECT_EQ(f.state.thisElementHighlighted, 7);
    f.controller.Canvas1_MouseDrag(QPoint(5, 900), QSize(600, 400), {});
    EXPECT_EQ(f.state.thisTileHighlighted, 9 * 30);
    // y 900 becomes 399: row 9, with 39 pixels left over for element row 3, so 3 * 4 + 0 = 12.
    EXPECT_EQ(f.state.thisElementHighlighted, 12);
}

TEST(CanvasGesture, TheReleaseEndsDirectDrawingAndRepaintsInTerrainBridgeAndRoofModes)
{
    struct Case {
        int mode;
        bool repaints;
        bool resetsVertex;
    };
    for (const Case& c : { Case { 103, true, true }, Case { 206, true, true }, Case { 313, false, false },
             Case { 419, false, false }, Case { 528, true, true } }) {
        ControllerFixture f;
        f.state.thisMode = c.mode;
        f.state.thisCanvas1DirectDrawAction = true;
        // Starting at 2 shows whether the release dropped the selected vertex; in modes 313 and
        // 419 it must survive.
        f.state.thisCutOutPolygonSelectedIdx = 2;
        f.Release();
        EXPECT_FALSE(f.state.thisCanvas1DirectDrawAction) << c.mode;
        EXPECT_EQ(f.host.repaints, c.repaints ? 1 : 0) << c.mode;
        EXPECT_EQ(f.state.thisCutOutPolygonSelectedIdx, c.resetsVertex ? -1 : 2) << c.mode;
    }
}

TEST(CanvasGesture, EnteringTheCanvasSetsTheCursor)
{
    ControllerFixture f;
    f.controller.Canvas1_MouseEnter();
    EXPECT_TRUE(f.host.Called(QStringLiteral("SetModeEditCursor")));
}
