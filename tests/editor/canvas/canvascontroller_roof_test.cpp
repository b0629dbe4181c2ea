/*
 * Drives the canvas controller's roof tools through the fake host and checks what each press, drag
 * and release leaves in the editor state and in the host's log. A polygon grows press by press and
 * can then have its vertices moved, a rectangle takes one press and the drags after it, and two
 * overlapping roofs show which one is pointed at or erased. The number in thisMode chooses the
 * tool, so it is set before the first press. State carries over between the gestures of a test, so
 * their order matters.
 */
#include <gtest/gtest.h>

#include "tests/editor/canvas/fakecanvashost.h"

using canvastest::ControllerFixture;

namespace {

constexpr auto kShift = Qt::ShiftModifier;

void AddRoof(MapClass& map, int left, int top, int width, int height)
{
    RoofCoordinatesClass roof;
    roof.Left = left;
    roof.Top = top;
    roof.Width = width;
    roof.Height = height;
    map.Roof.Append(roof);
    // RoofCount is stored apart from the list, so it has to be brought up to date after each
    // append.
    map.RoofCount = map.Roof.Size();
}

} // namespace

TEST(CanvasRoofPolygon, TheStatesOfThePolygonCutOut)
{
    // 20 tiles of 40 pixels make a map 800 pixels wide and high, so the press at (300, 300) still
    // lies on it; the default 6 tiles would end at 240.
    ControllerFixture f(20, 20);
    auto& s = f.state;
    s.thisMode = 528;
    s.thisCutOutX0 = s.thisCutOutY0 = 5; // a rectangle is dropped on every press

    // empty → open
    f.PressPixel(100, 100);
    EXPECT_EQ(s.thisCutOutPolygonCount, 1);
    EXPECT_FALSE(s.thisCutOutPolygonDone);
    EXPECT_EQ(s.thisCutOutLeft, 100);
    EXPECT_EQ(s.thisCutOutX0, -1);
    EXPECT_TRUE(f.host.Called(QStringLiteral("DrawCutOut")));
    f.Release();

    // open: far presses add vertices; within 5 pixels of vertex 0 (both axes) closes without adding one
    f.PressPixel(200, 100);
    f.PressPixel(200, 200);
    EXPECT_EQ(s.thisCutOutPolygonCount, 3);
    f.PressPixel(106, 100); // 6 pixels off: a new vertex
    EXPECT_EQ(s.thisCutOutPolygonCount, 4);
    EXPECT_FALSE(s.thisCutOutPolygonDone);
    // Both axes are exactly 5 pixels from vertex 0 at (100, 100), so this also pins the limit as
    // inclusive.
    f.PressPixel(105, 95, kShift); // Shift makes no difference while open
    EXPECT_EQ(s.thisCutOutPolygonCount, 4);
    EXPECT_TRUE(s.thisCutOutPolygonDone);

    // closed: Shift picks the first vertex within reach; a drag with Shift moves it
    f.PressPixel(300, 300, kShift);
    EXPECT_EQ(s.thisCutOutPolygonSelectedIdx, -1) << "nothing in reach";
    f.DragPixel(310, 310, kShift);
    EXPECT_EQ(s.thisCutOutPolygonSelectedIdx, -1);
    EXPECT_EQ(s.thisCutOutPolygonX[1], 200);
    f.Release();
    // Vertex 1 is at (200, 100), 2 pixels away on both axes.
    f.PressPixel(198, 102, kShift);
    EXPECT_EQ(s.thisCutOutPolygonSelectedIdx, 1);
    // Emptied here so that the one repaint and the one readout counted below belong to the drag
    // alone.
    f.host.Clear();
    s.thisCoordinatesOn = true;
    f.DragPixel(220, 90, kShift);
    EXPECT_EQ(s.thisCutOutPolygonX[1], 220);
    EXPECT_EQ(s.thisCutOutPolygonY[1], 90);
    EXPECT_EQ(f.host.repaints, 1);
    ASSERT_EQ(f.host.readouts.size(), 1u);
    EXPECT_EQ(f.host.readouts[0].cutOut, QStringLiteral("Dragging to x=220 y=90"));
    f.DragPixel(230, 90); // Shift let go: the vertex stays
    EXPECT_EQ(s.thisCutOutPolygonX[1], 220);
    f.Release();
    EXPECT_EQ(s.thisCutOutPolygonSelectedIdx, -1);

    // closed, a press without Shift: a new polygon
    f.PressPixel(50, 60);
    EXPECT_EQ(s.thisCutOutPolygonCount, 1);
    EXPECT_FALSE(s.thisCutOutPolygonDone);
    EXPECT_EQ(s.thisCutOutPolygonX[0], 50);
}

TEST(CanvasRoofPolygon, TheEleventhVertexClosesThePolygon)
{
    ControllerFixture f(20, 20);
    f.state.thisMode = 528;
    // The points step 30 pixels to the right, so none comes back within reach of vertex 0 and only
    // the count can close the polygon.
    for (int i = 0; i < 11; ++i)
        f.PressPixel(20 + 30 * i, 20 + (i % 2) * 40);
    EXPECT_EQ(f.state.thisCutOutPolygonCount, 11);
    EXPECT_TRUE(f.state.thisCutOutPolygonDone);
    // A polygon of one vertex closes too.
    f.PressPixel(400, 400);
    // One pixel from vertex 0, so the press closes the polygon instead of adding a second vertex.
    f.PressPixel(401, 401);
    EXPECT_EQ(f.state.thisCutOutPolygonCount, 1);
    EXPECT_TRUE(f.state.thisCutOutPolygonDone);
}

TEST(CanvasRoofRectangle, APressAnchorsAndDragsMoveTheSecondCorner)
{
    ControllerFixture f(20, 20);
    auto& s = f.state;
    s.thisMode = 527;
    s.thisCoordinatesOn = true;
    // The cut-out is kept in map pixels: canvas x 200 plus the offset 100 gives 300, while y has
    // no offset here and stays 200.
    s.thisXOffset = 100;
    RoofCoordinatesClass roof;
    s.thisRoofHighlighted = &roof;
    f.PressPixel(200, 200);
    EXPECT_EQ(s.thisRoofHighlighted, nullptr);
    EXPECT_EQ(s.thisCutOutX0, 300);
    EXPECT_EQ(s.thisCutOutY0, 200);
    EXPECT_EQ(s.thisCutOutX1, -1) << "no rectangle until a drag";
    EXPECT_EQ(f.host.repaints, 1);
    f.host.Clear();
    f.DragPixel(250, 260);
    EXPECT_EQ(s.thisCutOutX1, 350);
    EXPECT_TRUE(f.host.Called(QStringLiteral("DrawCutOut"))) << "a growing rectangle is drawn over the picture";
    EXPECT_EQ(f.host.repaints, 0);
    EXPECT_EQ(f.host.readouts.back().cutOut, QStringLiteral("(x0=300 y0=200 w=50 h=60)"));
    // x becomes 160 + 100 = 260, left of 300. The corners are not swapped; only the readout turns
    // the differences into w=40 and h=50.
    f.DragPixel(160, 150); // up and left of the first corner: stored as it is
    EXPECT_EQ(f.host.repaints, 1);
    EXPECT_EQ(s.thisCutOutX1, 260);
    EXPECT_EQ(f.host.readouts.back().cutOut, QStringLiteral("(x0=300 y0=200 w=40 h=50)"));
    // 200 + 100 equals the anchor's x of 300, so the width is 0 although the height is 20.
    f.DragPixel(200, 180);
    EXPECT_EQ(f.host.readouts.back().cutOutVisible, false) << "a flat rectangle hides the line";
}

TEST(CanvasRoofs, PointingFollowsThePointerAndErasingPrefersTheCurrentRoof)
{
    ControllerFixture f(20, 20);
    auto& s = f.state;
    AddRoof(f.Map(), 0, 0, 100, 100);
    AddRoof(f.Map(), 50, 50, 100, 100);
    RoofCoordinatesClass* first = f.Map().GetRoof(0);
    RoofCoordinatesClass* second = f.Map().GetRoof(1);
    s.thisMode = 525;
    // The roofs span 0 to 100 and 50 to 150 on both axes, so this point lies in the second only
    // and (60, 60) lies in both.
    f.PressPixel(120, 120);
    EXPECT_EQ(s.thisRoofHighlighted, second);
    f.DragPixel(60, 60);
    EXPECT_EQ(s.thisRoofHighlighted, first) << "the first of the list where both hold the point";
    f.DragPixel(300, 300);
    EXPECT_EQ(s.thisRoofHighlighted, nullptr);
    f.Release();

    s.thisMode = 530;
    s.thisRoofHighlighted = second;
    f.host.Clear();
    // Pointing would choose the first roof here; the highlighted one also holds the point and
    // keeps its place.
    f.PressPixel(60, 60);
    EXPECT_EQ(s.thisRoofHighlighted, second);
    EXPECT_TRUE(f.host.Called(QStringLiteral("EraseRoofOrBridgeGraphics(0)")));
    f.host.Clear();
    f.DragPixel(10, 10);
    EXPECT_TRUE(f.host.Actions().isEmpty()) << "a drag erases nothing";
    // With no current roof to prefer, the press has to find one itself, and only the first holds
    // (10, 10).
    s.thisRoofHighlighted = nullptr;
    f.PressPixel(10, 10);
    EXPECT_EQ(s.thisRoofHighlighted, first);
}
