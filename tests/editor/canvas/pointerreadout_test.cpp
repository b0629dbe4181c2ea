/*
 * Checks the texts shown for the map position under the pointer and the line drawn from a
 * polygon's last corner to it. The first tests call PointerReadout or TerrainReadoutText directly
 * with a map and an editor state, and compare the finished strings and their visibility. The last
 * two send moves through Canvas1_MouseMove and look at what the fake host recorded, because there
 * the state decides whether anything is written or drawn at all.
 */
#include <gtest/gtest.h>

#include "editor/canvas/pointerreadout.h"
#include "tests/editor/canvas/fakecanvashost.h"

using canvastest::ControllerFixture;

TEST(PointerReadout, TheWorkedExample)
{
    ControllerFixture f(30, 20);
    f.state.thisXOffset = 200;
    f.state.thisYOffset = 80;
    f.Terrain(95, 1) = 33;
    f.Elevation(95, 1) = 7;
    // The offsets are added to the pointer: 200 + 15 = 215 and 80 + 47 = 127. With tiles of 40
    // pixels that is column 5, row 3, so tile 3 * 30 + 5 = 95. The rest, 15 and 7, falls in
    // element 1 of its 4 x 4 elements of 10 pixels.
    const CoordinatesReadout readout = PointerReadout(f.Map(), nullptr, f.state, 15, 47);
    EXPECT_EQ(readout.pixel, QStringLiteral("Pixel x=215 y=127"));
    EXPECT_EQ(readout.deploy, QStringLiteral("Deploym. Tile x=1 y=1"));
    EXPECT_EQ(readout.tile, QStringLiteral("Tile #95"));
    EXPECT_EQ(readout.cutOutVisible, false);
    EXPECT_FALSE(readout.cutOut);
    EXPECT_EQ(readout.terrainVisible, true);
    EXPECT_EQ(readout.terrain, QStringLiteral("Terrain #33, Height=7"));
}

TEST(PointerReadout, TerrainTexts)
{
    TerrainElementListClass table;
    for (int place = 0; place < 120; ++place) {
        TerrainElementClass entry;
        // The file lists its elements in an order of its own: place 3 holds number 4 and place 4 number 3.
        entry.ClassNumber = place == 3 ? 4 : place == 4 ? 3 : place;
        entry.Name = "Grass " + QByteArray::number(entry.ClassNumber);
        table.AppendRegular(entry);
    }
    // The added entry has a name, yet value 120 must still read as a bare number: names come from
    // the regular entries only.
    TerrainElementClass added;
    added.ClassNumber = 120;
    added.Name = "Unknown value";
    table.AppendAdded(added);
    struct Case {
        int value;
        const char* text;
    };
    // Value 3 must give "Grass 3" although that entry lies at place 4, so the lookup has to go by
    // ClassNumber and not by place.
    for (const Case& c : { Case { -5, "negative Terrain value, Height=3" }, Case { 119, "Grass 119, Height=3" },
             Case { 3, "Grass 3, Height=3" }, Case { 120, "Terrain #120, Height=3" },
             Case { 5000, "Terrain #5000, Height=3" } })
        EXPECT_EQ(TerrainReadoutText(&table, c.value, 3), QString::fromLatin1(c.text)) << c.value;
    // Without a table the number stands in for the name, and a negative height is printed as it
    // is.
    EXPECT_EQ(TerrainReadoutText(nullptr, 7, -2), QStringLiteral("Terrain #7, Height=-2"));
}

TEST(PointerReadout, VE2MapsShowTheTilesOneElevation)
{
    ControllerFixture f(6, 6, kMapTypeVE2);
    f.Elevation(7, 0) = 12;
    // A decoy: the pointer is over element 5, but the readout must take the 12 of element 0.
    f.Elevation(7, 5) = 99;
    const CoordinatesReadout readout = PointerReadout(f.Map(), nullptr, f.state, 55, 55); // tile 7, element 5
    EXPECT_EQ(readout.tile, QStringLiteral("Elevation Tile #7"));
    EXPECT_EQ(readout.terrain, QStringLiteral("Terrain #1, Height=12"));
}

TEST(PointerReadout, BesideASmallMapTheTerrainLineIsHidden)
{
    ControllerFixture f(6, 6);
    // The map is 240 pixels wide, so x=245 is column 6 of row 0. The tile number is still
    // computed, 0 * 6 + 6 = 6, though that tile really begins the next row; hiding the terrain
    // line avoids showing its values.
    const CoordinatesReadout right = PointerReadout(f.Map(), nullptr, f.state, 245, 5);
    EXPECT_EQ(right.tile, QStringLiteral("Tile #6"));
    EXPECT_EQ(right.terrainVisible, false);
    EXPECT_FALSE(right.terrain);
    // Row 6 gives 6 * 6 + 0 = 36, one past the last tile, 35, so there is no terrain to read.
    const CoordinatesReadout below = PointerReadout(f.Map(), nullptr, f.state, 5, 250);
    EXPECT_EQ(below.tile, QStringLiteral("Tile #36"));
    EXPECT_EQ(below.pixel, QStringLiteral("Pixel x=5 y=250"));
    EXPECT_EQ(below.terrainVisible, false);
}

TEST(PointerReadout, TheCutOutLine)
{
    ControllerFixture f(6, 6);
    // The second corner lies left of and above the first: width and height are the distances 300 -
    // 260 and 200 - 150, while x0 and y0 stay as stored, unaffected by the scroll offset.
    f.state.thisCutOutX0 = 300;
    f.state.thisCutOutY0 = 200;
    f.state.thisCutOutX1 = 260;
    f.state.thisCutOutY1 = 150;
    f.state.thisXOffset = 40;
    CoordinatesReadout readout = PointerReadout(f.Map(), nullptr, f.state, 5, 5);
    EXPECT_EQ(readout.cutOutVisible, true);
    EXPECT_EQ(readout.cutOut, QStringLiteral("(x0=300 y0=200 w=40 h=50)"));
    // A first x of -1 alone hides the line, even with the other three coordinates still set.
    f.state.thisCutOutX0 = -1;
    readout = PointerReadout(f.Map(), nullptr, f.state, 5, 5);
    EXPECT_EQ(readout.cutOutVisible, false);
}

TEST(PointerReadout, TheMoveWritesOnlyWhileTheCoordinatesAreOn)
{
    ControllerFixture f(6, 6);
    f.state.thisCoordinatesOn = false;
    f.controller.Canvas1_MouseMove(QPoint(5, 5));
    EXPECT_TRUE(f.host.readouts.empty());
    f.state.thisCoordinatesOn = true;
    f.controller.Canvas1_MouseMove(QPoint(5, 5));
    EXPECT_EQ(f.host.readouts.size(), 1u);
    EXPECT_EQ(f.state.thisTileHighlighted, -1) << "the readout changes nothing";
}

TEST(PointerReadout, ThePolygonToolDrawsTheLineToThePointer)
{
    ControllerFixture f(6, 6);
    // With the coordinates off the line must still be drawn, as it doesn't depend on the readout.
    f.state.thisCoordinatesOn = false;
    f.state.thisMode = 528;
    f.state.thisCanvas1Contents = QImage(10, 10, QImage::Format_RGB32);
    f.state.thisCutOutPolygonCount = 1;
    f.state.thisCutOutPolygonX[0] = 50;
    f.state.thisCutOutPolygonY[0] = 60;
    f.state.thisXOffset = 10;
    f.state.thisYOffset = 20;
    f.settings.gPenSizeCutOutAsterix = 1;
    f.controller.Canvas1_MouseMove(QPoint(100, 100));
    f.settings.gPenSizeCutOutAsterix = 5;
    f.controller.Canvas1_MouseMove(QPoint(100, 100));
    ASSERT_EQ(f.host.pointerLines.size(), 2u);
    // The corner is stored in map pixels and the line is in canvas pixels: 50 - 10 = 40 and 60 -
    // 20 = 40.
    EXPECT_EQ(f.host.pointerLines[0], QLine(40, 40, 100, 100));
    // A pen of size 5 shifts both ends by 5 / 2 = 2 pixels up and left; size 1 shifts by 0.
    EXPECT_EQ(f.host.pointerLines[1], QLine(38, 38, 98, 98));

    // Closed, the rectangle tool, or no offscreen painting: no line.
    f.state.thisCutOutPolygonDone = true;
    f.controller.Canvas1_MouseMove(QPoint(100, 100));
    // Each condition is restored before the next is changed, so each move is held back by one
    // cause alone.
    f.state.thisCutOutPolygonDone = false;
    f.settings.gOffscreenPainting = false;
    f.controller.Canvas1_MouseMove(QPoint(100, 100));
    f.settings.gOffscreenPainting = true;
    f.state.thisMode = 527;
    f.controller.Canvas1_MouseMove(QPoint(100, 100));
    EXPECT_EQ(f.host.pointerLines.size(), 2u);
}
