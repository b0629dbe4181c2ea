// The cut-out's pixels: the rectangle's pattern and where it is anchored, the polygon's picture with its
// fill colour kept from see-through white, and the crosses and lines of an open polygon.
#include <gtest/gtest.h>

#include "canvaspaint_testfixture.h"
#include "editor/paint/drawcutout.h"
#include "editor/windoweditorstate.h"
#include "model/appsettings.h"

#include <vector>

using namespace painttest;

namespace {

constexpr QRgb kCut = 0x11AA22;

struct CutOutScene {
    AppSettings settings;
    WindowEditorState state;
    QImage image = Filled(60, 50, kWhite);
    DrawingSurface g { image };

    CutOutScene()
    {
        settings.gColorCutOut = kCut;
        settings.gPenSizeCutOutAsterix = 1;
        settings.gPenSizeCutOutDoneLine = 1;
        settings.gInternalColorDepth = 32;
    }
    void Polygon(std::vector<QPoint> vertices, bool closed)
    {
        state.thisMode = 528;
        for (std::size_t i = 0; i < vertices.size(); ++i) {
            state.thisCutOutPolygonX[i] = vertices[i].x();
            state.thisCutOutPolygonY[i] = vertices[i].y();
        }
        state.thisCutOutPolygonCount = int(vertices.size());
        state.thisCutOutPolygonDone = closed;
        state.thisCutOutPolygonPict = QImage();
    }
    void Draw(bool shift = false, int xOffset = 0, int yOffset = 0)
    {
        image.fill(kWhite);
        CanvasDrawRoofCutOut(&g, state, settings, xOffset, yOffset, shift);
    }
    bool Cut(int x, int y) const { return (image.pixel(x, y) & 0xFFFFFF) == kCut; }
    int Count() const { return CountColour(image, kCut); }
};

} // namespace

TEST(DrawCutOut, TheRectanglesPatternStartsAtItsLeftColumnInEveryRow)
{
    CutOutScene s;
    s.state.thisMode = 527;
    s.state.thisCutOutX0 = s.state.thisCutOutLeft = 11;
    s.state.thisCutOutY0 = s.state.thisCutOutTop = 20;
    s.state.thisCutOutX1 = 16;
    s.state.thisCutOutY1 = 23;
    s.Draw();
    // Columns 11, 13 and 15 of rows 20 to 22: the column X1 and the row Y1 are left out.
    EXPECT_EQ(s.Count(), 9);
    for (int y = 20; y < 23; ++y) {
        EXPECT_TRUE(s.Cut(11, y));
        EXPECT_FALSE(s.Cut(12, y));
        EXPECT_TRUE(s.Cut(15, y));
        EXPECT_FALSE(s.Cut(16, y));
    }
    // Scrolled so that the left edge lies off the canvas, the pattern keeps its anchor.
    s.Draw(false, 12, 0);
    EXPECT_FALSE(s.Cut(0, 20)) << "map column 12";
    EXPECT_TRUE(s.Cut(1, 20)) << "map column 13";
    // A one column wide rectangle marks that column only; flat, inverted or unset ones nothing.
    s.state.thisCutOutX1 = 12;
    s.Draw();
    EXPECT_EQ(s.Count(), 3);
    for (auto [x1, y1] : { std::pair { 11, 23 }, { 16, 20 }, { 5, 23 } }) {
        s.state.thisCutOutX1 = x1;
        s.state.thisCutOutY1 = y1;
        s.Draw();
        EXPECT_EQ(s.Count(), 0) << x1 << "," << y1;
    }
    s.state.thisMode = 525;
    s.state.thisCutOutX1 = 16;
    s.state.thisCutOutY1 = 23;
    s.Draw();
    EXPECT_EQ(s.Count(), 0) << "other modes draw nothing";
}

TEST(DrawCutOut, AClosedPolygonIsItsPictureInAColourThatDoesNotVanish)
{
    CutOutScene s;
    s.Polygon({ { 10, 10 }, { 30, 10 }, { 30, 20 }, { 10, 20 } }, true);
    PrepareCutOutPolygonPicture(s.state, s.settings, false);
    EXPECT_EQ(s.state.thisCutOutX0, 10);
    EXPECT_EQ(s.state.thisCutOutY1, 20);
    const QImage& picture = s.state.thisCutOutPolygonPict;
    ASSERT_EQ(picture.size(), QSize(21, 11));
    // Every even column white (the pattern anchored at column 0), every odd one in the fill colour.
    EXPECT_EQ(picture.pixel(0, 5), 0xFFFFFFFFu);
    EXPECT_EQ(picture.pixel(1, 5) & 0xFFFFFF, kCut);
    s.Draw();
    EXPECT_TRUE(s.Cut(11, 15));
    EXPECT_FALSE(s.Cut(12, 15));
    EXPECT_FALSE(s.Cut(9, 15));

    // The default colour, 250 in every channel, fills at 240 so that it does not pass for white.
    s.settings.gColorCutOut = qRgb(250, 250, 250);
    EXPECT_EQ(CutOutPolygonPicture(s.state, s.settings.gColorCutOut, 32).pixel(1, 5), qRgb(240, 240, 240));
    EXPECT_EQ(CutOutPolygonPicture(s.state, qRgb(250, 240, 250), 32).pixel(1, 5), qRgb(250, 240, 250));
    // The kept picture keeps its colour until the polygon changes.
    PrepareCutOutPolygonPicture(s.state, s.settings, false);
    EXPECT_EQ(s.state.thisCutOutPolygonPict.pixel(1, 5) & 0xFFFFFF, kCut);

    // Fewer than 3 vertices: nothing, and the bounds are the first vertex.
    s.Polygon({ { 10, 10 }, { 30, 12 } }, true);
    PrepareCutOutPolygonPicture(s.state, s.settings, false);
    EXPECT_TRUE(s.state.thisCutOutPolygonPict.isNull());
    EXPECT_EQ(s.state.thisCutOutX1, 10);
    EXPECT_EQ(s.state.thisCutOutY1, 10);
    s.Draw();
    EXPECT_EQ(s.Count(), 0);
}

TEST(DrawCutOut, AnOpenPolygonShowsCrossesAndTheLinesBetweenThem)
{
    CutOutScene s;
    s.Polygon({ { 10, 10 } }, false);
    s.Draw();
    // A plus sign whose arms reach 2 pixels from the vertex.
    EXPECT_EQ(s.Count(), 9);
    for (auto [x, y] : { std::pair { 8, 10 }, { 12, 10 }, { 10, 8 }, { 10, 12 } })
        EXPECT_TRUE(s.Cut(x, y)) << x << "," << y;
    EXPECT_FALSE(s.Cut(13, 10));
    EXPECT_FALSE(s.Cut(11, 11));

    s.Polygon({ { 10, 10 }, { 30, 10 }, { 30, 30 } }, false);
    s.Draw();
    EXPECT_TRUE(s.Cut(20, 10));
    EXPECT_TRUE(s.Cut(30, 20));
    EXPECT_FALSE(s.Cut(20, 20)) << "no closing line while the polygon is open";
    // Closed and with Shift held: the outline with the closing line in place of the fill.
    s.state.thisCutOutPolygonDone = true;
    s.Draw(true);
    EXPECT_TRUE(s.Cut(20, 20));
    EXPECT_FALSE(s.Cut(25, 15));

    // Wider crosses are moved up and left by half their pen; the lines start where the crosses are centred.
    s.settings.gPenSizeCutOutAsterix = 3;
    s.settings.gPenSizeCutOutDoneLine = 1;
    s.Polygon({ { 20, 20 } }, false);
    s.Draw();
    EXPECT_TRUE(s.Cut(14, 19)) << "the arm reaches 2 x 3 pixels left, one row up";
    EXPECT_TRUE(s.Cut(21, 21));
    EXPECT_FALSE(s.Cut(22, 17));
    EXPECT_FALSE(s.Cut(27, 20));
}
