/*
 * Checks the roof and bridge records and the roof list with GoogleTest: edge rules, the error
 * checks, vertex moves and clamps, scaling, picture fitting and masking, and list revisions. Most
 * roof tests build a record with Rectangle, put an outline in with SetVertices and a one-coloured
 * picture in with Filled, call one method and compare fields or single pixels. Vertices are in the
 * same coordinates as Left and Top, while picture pixels count from the roof's own corner. Several
 * tests reuse one record from step to step, so the order of the lines within a test matters. Where
 * a picture must stay untouched, QImage::cacheKey is compared instead of the pixels.
 */
#include "model/bridgecoordinatesclass.h"
#include "model/roofcoordinatesclass.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPolygon>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace {

// Init runs first so that the fields not set here, such as the vertex slots and pictures, start
// from its defaults. VisibleWidth equals Width, so the visible width check passes until a test
// changes one of the two.
RoofCoordinatesClass Rectangle(int left, int top, int width, int height)
{
    RoofCoordinatesClass roof;
    roof.Init();
    roof.Left = left;
    roof.Top = top;
    roof.Width = width;
    roof.VisibleWidth = width;
    roof.Height = height;
    return roof;
}

// Overwrites the first slots and sets VertexCount to the number of pairs. Slots behind them keep
// their old values, and the list must fit the vertex arrays, because nothing here checks its
// length.
void SetVertices(RoofCoordinatesClass& roof, std::initializer_list<std::pair<int, int>> vertices)
{
    int i = 0;
    for (auto vertex : vertices) {
        roof.XVertex[std::size_t(i)] = vertex.first;
        roof.YVertex[std::size_t(i)] = vertex.second;
        ++i;
    }
    roof.VertexCount = i;
}

QImage Filled(int width, int height, QRgb colour, QImage::Format format = QImage::Format_RGB32)
{
    QImage picture(width, height, format);
    picture.fill(colour);
    return picture;
}

} // namespace

TEST(RoofCoordinatesClass, InitLeavesAnUndefinedRoofThatOnlyHoldsItsOwnCorner)
{
    // The record starts with real values so that the second Init has something to reset.
    RoofCoordinatesClass roof = Rectangle(5, 5, 5, 5);
    roof.Init();
    EXPECT_FALSE(roof.IsDefined());
    EXPECT_FALSE(roof.CheckForVozar2Error());
    EXPECT_FALSE(roof.CheckForVerticesOutsideRect());
    // The far edges count as inside, so a rectangle of no size at (-1,-1) still contains that one
    // point, while x = 0 is already beyond it.
    EXPECT_TRUE(roof.PointInside(-1, -1));
    EXPECT_FALSE(roof.PointInside(0, -1));
    EXPECT_EQ(roof.XVertex[12], -1);
    EXPECT_TRUE(roof.ExteriorPic.isNull());

    roof.Left = 0;
    roof.Top = 0;
    EXPECT_TRUE(roof.IsDefined());
    // One negative coordinate is enough: Left = -1 makes the roof undefined although Top is 5.
    roof.Left = -1;
    roof.Top = 5;
    EXPECT_FALSE(roof.IsDefined());
}

TEST(RoofCoordinatesClass, PointInsideCountsTheFarEdgesAndHoldsForAnyInt32)
{
    // With Left 100 and Width 20, x runs from 100 to 120 inclusive, which is 21 values; y likewise
    // runs from 50 to 60. The cases sit on the edges and one step beyond them.
    const RoofCoordinatesClass roof = Rectangle(100, 50, 20, 10);
    struct Case {
        int x, y;
        bool inside;
    };
    for (const Case& c : { Case { 120, 60, true }, { 100, 50, true }, { 121, 60, false }, { 99, 50, false },
             { 100, 61, false } })
        EXPECT_EQ(roof.PointInside(c.x, c.y), c.inside) << c.x << "," << c.y;

    // Left + Width beyond the Int32 range must not wrap round to a small number.
    const RoofCoordinatesClass far = Rectangle(INT32_MAX - 5, INT32_MAX - 5, INT32_MAX, INT32_MAX);
    // The point is passed as a 64-bit number, since INT32_MAX + 100 does not fit 32 bits. The
    // right edge is 2 * INT32_MAX - 5, so the point lies well within it.
    EXPECT_TRUE(far.PointInside(std::int64_t(INT32_MAX) + 100, INT32_MAX));
    EXPECT_FALSE(far.PointInside(0, 0));
}

TEST(RoofCoordinatesClass, ErrorTestsFollowWidthAndUsedVerticesOnly)
{
    RoofCoordinatesClass roof = Rectangle(100, 50, 24, 10);
    roof.VisibleWidth = 24;
    EXPECT_FALSE(roof.CheckForVozar2Error());
    // The error needs a Width below VisibleWidth: 24 against 24 passes, 23 against 24 fails.
    roof.Width = 23;
    EXPECT_TRUE(roof.CheckForVozar2Error());

    roof = Rectangle(100, 50, 20, 10);
    SetVertices(roof, { { 100, 50 }, { 120, 50 }, { 120, 60 }, { 100, 60 } });
    roof.XVertex[4] = 99999; // beyond VertexCount: not part of the polygon
    EXPECT_FALSE(roof.CheckForVerticesOutsideRect());
    // The outline lies exactly on the edges, so one step to the left takes x = 100 to 99 and out
    // of the rectangle. The three moves that follow close the circle and bring each used vertex
    // back to where it began.
    roof.MoveAllVerticesOnePixelToTheLeft();
    EXPECT_TRUE(roof.CheckForVerticesOutsideRect());
    roof.MoveAllVerticesOnePixelToTheTop();
    roof.MoveAllVerticesOnePixelToTheRight();
    roof.MoveAllVerticesOnePixelToTheBottom();
    EXPECT_FALSE(roof.CheckForVerticesOutsideRect());
    EXPECT_EQ(roof.XVertex[1], 120);

    // The test runs over slots 0 to VertexCount - 1, lowered to 12: slot 12 counts from a count of 13 on,
    // and no count (below 0 or far beyond) reads past it.
    for (std::size_t slot = 4; slot < 12; ++slot) {
        roof.XVertex[slot] = 110;
        roof.YVertex[slot] = 55;
    }
    roof.XVertex[12] = 99999;
    struct Case {
        std::int32_t count;
        bool outside;
    };
    for (const Case& c : { Case { 12, false }, { 13, true }, { 1000, true }, { INT32_MAX, true }, { 0, false },
             { -3, false }, { INT32_MIN, false } }) {
        roof.VertexCount = c.count;
        EXPECT_EQ(roof.CheckForVerticesOutsideRect(), c.outside) << c.count;
    }
    roof.VertexCount = 1000;
    // UsedVertices stops at 12, one less than the error check, which still looks at slot 12. Code
    // that draws or traces the outline through UsedVertices therefore does not see that slot.
    EXPECT_EQ(roof.UsedVertices(), 12);
}

TEST(RoofCoordinatesClass, CompensationAndClampingKeepThePolygonInItsRectangle)
{
    RoofCoordinatesClass roof = Rectangle(100, 50, 20, 10);
    roof.VisibleWidth = 22;
    // The expected x values fit a move of one pixel to the left followed by a clamp to 100..120:
    // 100 goes to 99 and back to 100, 110 to 109, 121 to 120, and 125 to 124 and then 120. The y
    // values stay, and VisibleWidth drops from 22 to the Width of 20.
    SetVertices(roof, { { 100, 50 }, { 110, 55 }, { 121, 60 }, { 125, 60 } });
    roof.CompensateGroofError();
    EXPECT_EQ(roof.XVertex[0], 100);
    EXPECT_EQ(roof.XVertex[1], 109);
    EXPECT_EQ(roof.XVertex[2], 120);
    EXPECT_EQ(roof.XVertex[3], 120);
    EXPECT_EQ(roof.YVertex[1], 55);
    EXPECT_EQ(roof.VisibleWidth, 20);

    roof = Rectangle(100, 50, 20, 10);
    roof.VisibleWidth = 15;
    // The first vertex is on the far corner, which counts as inside, so it must not move. The
    // second is three pixels too far left and too high and lands on (100,50). A VisibleWidth of 15
    // is within the Width of 20 and stays.
    SetVertices(roof, { { 120, 60 }, { 97, 47 } });
    roof.AdjustPolygonToSurroundingRectangle();
    EXPECT_EQ(roof.XVertex[0], 120);
    EXPECT_EQ(roof.YVertex[0], 60);
    EXPECT_EQ(roof.XVertex[1], 100);
    EXPECT_EQ(roof.YVertex[1], 50);
    EXPECT_EQ(roof.VisibleWidth, 15);
}

TEST(RoofCoordinatesClass, DuplicateSharesTheSuccessorButNotThePictures)
{
    RoofCoordinatesClass next = Rectangle(0, 0, 1, 1);
    RoofCoordinatesClass roof = Rectangle(1, 2, 3, 4);
    // Successor is copied as a plain pointer, so the copy points at the same next roof and does
    // not duplicate the chain behind it.
    roof.Successor = &next;
    roof.XVertex[12] = 77;
    roof.ExteriorPic = Filled(3, 4, qRgb(10, 20, 30));
    const RoofCoordinatesClass copy = roof.Duplicate();
    EXPECT_EQ(copy.Successor, &next);
    EXPECT_EQ(copy.XVertex[12], 77);
    EXPECT_TRUE(copy.InteriorPic.isNull());
    ASSERT_EQ(copy.ExteriorPic.size(), QSize(3, 4));
    // Painting on the source after the duplication must not show in the copy. QImage detaches
    // shared pixel data on setPixel, so this holds even where both pictures shared their data
    // until now.
    roof.ExteriorPic.setPixel(0, 0, qRgb(1, 1, 1));
    EXPECT_EQ(copy.ExteriorPic.pixel(0, 0), qRgb(10, 20, 30));
}

TEST(RoofCoordinatesClass, GetRoofSuccessorAndExchangeFollowTheirRules)
{
    RoofListClass list;
    for (int i = 0; i < 3; ++i)
        list.Append(Rectangle(i, i, 1, 1));
    RoofCoordinatesClass* head = list.First();
    // The argument is a number of steps along the chain. Zero or a negative number gives the roof
    // itself, and in a list of three, step 2 is the last roof and step 3 gives a null pointer,
    // which callers have to expect.
    EXPECT_EQ(head->GetRoofSuccessor(0), head);
    EXPECT_EQ(head->GetRoofSuccessor(-1), head);
    EXPECT_EQ(head->GetRoofSuccessor(2), list.At(2));
    EXPECT_EQ(head->GetRoofSuccessor(3), nullptr);

    RoofCoordinatesClass roof = Rectangle(0, 0, 2, 2);
    roof.ExteriorPic = Filled(2, 2, qRgb(1, 0, 0));
    roof.InteriorPic = Filled(2, 2, qRgb(0, 1, 0));
    // With an image count of 1 the exchange does nothing, even though both pictures are present.
    // With 2 the pictures change places but ExteriorOffset stays with its field.
    roof.ImageCount = 1;
    roof.ExchangeExtIntPict();
    EXPECT_EQ(roof.ExteriorPic.pixel(0, 0), qRgb(1, 0, 0));
    roof.ImageCount = 2;
    roof.ExteriorOffset = 7;
    roof.ExchangeExtIntPict();
    EXPECT_EQ(roof.ExteriorPic.pixel(0, 0), qRgb(0, 1, 0));
    EXPECT_EQ(roof.ExteriorOffset, 7);
}

TEST(RoofCoordinatesClass, ScaleAllCoordinatesGrowsTheRectangleToItsScaledCorners)
{
    RoofCoordinatesClass roof = Rectangle(10, 20, 21, 15);
    SetVertices(roof, { { 10, 20 }, { 31, 20 }, { 31, 35 }, { 10, 35 } });
    // Both factors are 1.6. The right vertices go from 31 to 49.6, rounded to 50, and the lower
    // ones from 35 to 56. The expected size counts both end pixels: 50 - 16 + 1 = 35 and 56 - 32 +
    // 1 = 25, not the 34 and 24 that scaling 21 and 15 alone would give.
    roof.ScaleAllCoordinates(1000, 800, 1600, 1280);
    EXPECT_EQ(roof.Left, 16);
    EXPECT_EQ(roof.Top, 32);
    EXPECT_EQ(roof.VisibleWidth, 35);
    EXPECT_EQ(roof.Width, 35);
    EXPECT_EQ(roof.Height, 25);
    EXPECT_EQ(roof.XVertex[1], 50);
    EXPECT_EQ(roof.YVertex[2], 56);

    // Negative values are the special case here: Top stays at -1 instead of becoming -2. Width
    // ends at 24, twice the VisibleWidth of 12 and not twice the old Width of 16.
    RoofCoordinatesClass edge = Rectangle(0, -1, 16, 10);
    edge.VisibleWidth = 12;
    SetVertices(edge, { { 0, -4 } });
    edge.ScaleAllCoordinates(10, 10, 20, 20);
    EXPECT_EQ(edge.Left, 0);
    EXPECT_EQ(edge.Top, -1);
    EXPECT_EQ(edge.XVertex[0], 0);
    EXPECT_EQ(edge.Width, 24);
}

TEST(RoofPictures, FittingToTheRectangleScalesOrKeepsThePicture)
{
    RoofCoordinatesClass roof = Rectangle(0, 0, 50, 25);
    QImage big = Filled(100, 50, qRgb(200, 0, 0));
    // The picture will be halved, so this block of 2 by 2 pixels becomes the single pixel (49,24).
    // It shows that the whole picture is scaled down; cutting off the upper left part would lose
    // the blue corner.
    for (int y = 48; y < 50; ++y)
        for (int x = 98; x < 100; ++x)
            big.setPixel(x, y, qRgb(0, 0, 200));
    roof.ExteriorPic = big;
    roof.AdjustExteriorPicToRect();
    ASSERT_EQ(roof.ExteriorPic.size(), QSize(50, 25));
    EXPECT_EQ(roof.ExteriorPic.pixel(0, 0), qRgb(200, 0, 0));
    EXPECT_EQ(roof.ExteriorPic.pixel(49, 24), qRgb(0, 0, 200));
    // A picture that already has the right size must be left alone, not scaled again. An unchanged
    // cacheKey proves that, where equal pixels would not.
    const qint64 kept = roof.ExteriorPic.cacheKey();
    roof.AdjustExteriorPicToRect();
    EXPECT_EQ(roof.ExteriorPic.cacheKey(), kept);

    roof.ImageCount = 1;
    // No interior picture exists yet, so a white one is made at the roof's size. The argument 16
    // leads to the RGB555 format, and making the picture does not raise ImageCount.
    roof.AdjustInteriorPicToRect(16);
    ASSERT_EQ(roof.InteriorPic.size(), QSize(50, 25));
    EXPECT_EQ(roof.InteriorPic.format(), QImage::Format_RGB555);
    EXPECT_EQ(roof.InteriorPic.pixel(10, 10), qRgb(255, 255, 255));
    EXPECT_EQ(roof.ImageCount, 1);

    // A roof of no size cannot have a picture; the former one goes, nothing fails.
    RoofCoordinatesClass empty = Rectangle(0, 0, 0, 5);
    empty.ExteriorPic = big;
    empty.AdjustExteriorPicToRect();
    EXPECT_TRUE(empty.ExteriorPic.isNull());
}

TEST(RoofPictures, PolygonMaskingWhitensWhatLiesOutside)
{
    RoofCoordinatesClass roof = Rectangle(100, 100, 10, 10);
    // The picture is two columns wider than the roof, which leaves columns 10 and 11 to show what
    // happens beyond Width. The white pixel at (5,5) lies inside the outline.
    QImage picture = Filled(12, 10, qRgb(0, 0, 0));
    picture.setPixel(5, 5, qRgb(255, 255, 255));
    roof.ExteriorPic = picture;
    SetVertices(roof, { { 100, 100 }, { 110, 100 }, { 110, 110 }, { 100, 110 } });
    roof.AdjustExteriorPicToVertices();
    EXPECT_EQ(roof.ExteriorPic.pixel(0, 0), qRgb(0, 0, 0));
    EXPECT_EQ(roof.ExteriorPic.pixel(9, 9), qRgb(0, 0, 0));
    EXPECT_EQ(roof.ExteriorPic.pixel(5, 5), qRgb(255, 255, 255)); // white inside stays white

    // A triangle over the left half: the right-hand corner turns white, beyond Width nothing changes.
    roof.ExteriorPic = picture;
    SetVertices(roof, { { 100, 100 }, { 104, 100 }, { 100, 109 } });
    roof.AdjustExteriorPicToVertices();
    EXPECT_EQ(roof.ExteriorPic.pixel(1, 1), qRgb(0, 0, 0));
    EXPECT_EQ(roof.ExteriorPic.pixel(9, 9), qRgb(255, 255, 255));
    EXPECT_EQ(roof.ExteriorPic.pixel(11, 9), qRgb(0, 0, 0));

    roof.ExteriorPic = picture;
    // Without vertices nothing is inside, so the roof's area becomes white instead of being left
    // as it was.
    roof.VertexCount = 0;
    roof.AdjustExteriorPicToVertices();
    EXPECT_EQ(roof.ExteriorPic.pixel(1, 1), qRgb(255, 255, 255));

    roof.AdjustInteriorPicToVertices(); // no interior picture: none is made
    EXPECT_TRUE(roof.InteriorPic.isNull());
}

// Upright rectangles and the empty outline are masked in plain row spans: the same pixels as the outline
// filled with its edges on a mask picture, for rectangles inside, across and outside the roof's own, traced
// from any corner either way round, and for outlines that are no such rectangle.
TEST(RoofPictures, PolygonMaskingMatchesTheOutlineFilledOnAMask)
{
    // Builds the expected picture the slow way: the outline is painted black on a white mask of
    // the roof's size, and picture pixels turn white where the mask stayed white. Vertices are
    // shifted by Left and Top, because the mask starts at (0,0).
    const auto reference = [](const RoofCoordinatesClass& roof, const QImage& picture) {
        QImage mask(roof.Width, roof.Height, QImage::Format_RGB32);
        mask.fill(Qt::white);
        QPolygon polygon;
        for (int i = 0; i < roof.UsedVertices(); ++i)
            polygon << QPoint(roof.XVertex[std::size_t(i)] - roof.Left, roof.YVertex[std::size_t(i)] - roof.Top);
        QPainter painter(&mask);
        // The pen matters as much as the brush: it draws the edges themselves, so pixels on the
        // right and lower edge belong to the outline. It also leaves a visible line where the
        // outline has no area.
        painter.setPen(Qt::black);
        painter.setBrush(Qt::black);
        painter.drawPolygon(polygon);
        painter.end();
        QImage masked = picture.copy();
        // The loop ends at the smaller of roof and picture, so the columns and rows of the picture
        // beyond the roof keep their colours in the reference as well.
        for (int y = 0; y < std::min(roof.Height, picture.height()); ++y)
            for (int x = 0; x < std::min(roof.Width, picture.width()); ++x)
                if ((mask.pixel(x, y) & 0xFFFFFF) == 0xFFFFFF)
                    masked.setPixel(x, y, qRgb(255, 255, 255));
        return masked;
    };
    // At 14 by 11 the picture is larger than the 12 by 10 roof in both directions. Red follows x
    // and green follows y, so each pixel has its own colour and a shifted span would show.
    QImage picture(14, 11, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgb(17 * x, 23 * y, 40));
    struct Box {
        int left, top, right, bottom;
    };
    std::vector<std::vector<std::pair<int, int>>> outlines { {} };
    // The first box covers the roof exactly, since its last column is 11 and its last row 9.
    // Others lie within it, cross the upper left or lower right corner, or miss it; the last one
    // begins at column 12, one past the right edge.
    for (const Box& b : { Box { 0, 0, 11, 9 }, Box { 2, 3, 7, 5 }, Box { -4, -2, 3, 4 }, Box { 6, 5, 20, 30 },
             Box { -9, -9, -2, -3 }, Box { 3, 1, 4, 2 }, Box { 12, 9, 15, 13 } }) {
        const std::pair<int, int> corners[4]
            = { { b.left, b.top }, { b.right, b.top }, { b.right, b.bottom }, { b.left, b.bottom } };
        // Four starting corners and two directions give eight outlines for each box. The + 4 keeps
        // the index from going negative: for start 0 and k 3 it is (0 + 4 - 3) % 4 = 1.
        for (int start = 0; start < 4; ++start) {
            std::vector<std::pair<int, int>> forward, backward;
            for (int k = 0; k < 4; ++k) {
                forward.push_back(corners[(start + k) % 4]);
                backward.push_back(corners[(start + 4 - k) % 4]);
            }
            outlines.push_back(forward);
            outlines.push_back(backward);
        }
    }
    // No such rectangle: a line, a bow tie, a corner twice, a triangle.
    outlines.push_back({ { 2, 2 }, { 2, 8 }, { 2, 8 }, { 2, 2 } });
    outlines.push_back({ { 1, 1 }, { 8, 6 }, { 8, 1 }, { 1, 6 } });
    outlines.push_back({ { 1, 1 }, { 8, 1 }, { 8, 6 }, { 8, 1 } });
    outlines.push_back({ { 1, 1 }, { 9, 1 }, { 1, 8 } });
    for (const auto& outline : outlines) {
        RoofCoordinatesClass roof = Rectangle(100, 200, 12, 10);
        std::vector<std::pair<int, int>> placed;
        // The outlines are relative to the roof's corner, so 100 and 200 are added here and the
        // reference takes them off again.
        for (int i = 0; i < int(outline.size()); ++i) {
            roof.XVertex[std::size_t(i)] = 100 + outline[std::size_t(i)].first;
            roof.YVertex[std::size_t(i)] = 200 + outline[std::size_t(i)].second;
        }
        roof.VertexCount = int(outline.size());
        roof.ExteriorPic = picture;
        roof.AdjustExteriorPicToVertices();
        std::string trace;
        for (const auto& [x, y] : outline)
            trace += "(" + std::to_string(x) + "," + std::to_string(y) + ")";
        EXPECT_TRUE(roof.ExteriorPic == reference(roof, picture)) << trace;
    }
}

TEST(RoofPictures, EightByteFormatWidensWithFillingAndBack)
{
    RoofCoordinatesClass roof = Rectangle(0, 0, 13, 20);
    roof.ExteriorPic = Filled(13, 20, qRgb(10, 10, 10));
    // A visible width of 13 is widened to 16, the next multiple of eight. VisibleWidth stays 13,
    // which is what later allows the way back, and columns 13 to 15 are filling: black for true,
    // white for false.
    roof.AdjustExAndInPicTo8ByteRect(true);
    EXPECT_EQ(roof.Width, 16);
    EXPECT_EQ(roof.VisibleWidth, 13);
    ASSERT_EQ(roof.ExteriorPic.size(), QSize(16, 20));
    EXPECT_EQ(roof.ExteriorPic.pixel(12, 0), qRgb(10, 10, 10));
    EXPECT_EQ(roof.ExteriorPic.pixel(13, 0), qRgb(0, 0, 0));
    EXPECT_EQ(roof.ExteriorPic.pixel(15, 19), qRgb(0, 0, 0));
    // The interior picture that was missing is made: white, with the same filling.
    ASSERT_EQ(roof.InteriorPic.size(), QSize(16, 20));
    EXPECT_EQ(roof.InteriorPic.pixel(0, 0), qRgb(255, 255, 255));
    EXPECT_EQ(roof.InteriorPic.pixel(14, 0), qRgb(0, 0, 0));
    // A second call keeps the pictures, whatever filling it is given.
    const qint64 kept = roof.ExteriorPic.cacheKey();
    roof.AdjustExAndInPicTo8ByteRect(false);
    EXPECT_EQ(roof.ExteriorPic.cacheKey(), kept);

    RoofCoordinatesClass white = Rectangle(0, 0, 13, 2);
    white.AdjustExAndInPicTo8ByteRect(false);
    EXPECT_EQ(white.ExteriorPic.pixel(14, 1), qRgb(255, 255, 255));

    // A visible width that is already a multiple of eight, zero or negative ends the call early:
    // Width stays at 20 although it differs, and no pictures are made.
    for (int visible : { 16, 0, -3 }) {
        RoofCoordinatesClass unchanged = Rectangle(0, 0, 20, 2);
        unchanged.VisibleWidth = visible;
        unchanged.AdjustExAndInPicTo8ByteRect(true);
        EXPECT_EQ(unchanged.Width, 20) << visible;
        EXPECT_TRUE(unchanged.ExteriorPic.isNull()) << visible;
    }

    roof.AdjustExAndInPicToVisibleWidth();
    EXPECT_EQ(roof.Width, 13);
    EXPECT_EQ(roof.ExteriorPic.size(), QSize(13, 20));
}

TEST(RoofPictures, CopiesAndReplacementsFollowTheImageCountAndDestination)
{
    RoofCoordinatesClass roof = Rectangle(0, 0, 30, 10);
    roof.ExteriorPic = Filled(30, 10, qRgb(8, 16, 24), QImage::Format_RGB555);
    roof.InteriorPic = Filled(5, 5, qRgb(0, 0, 0));
    roof.ImageCount = 1;
    // With an image count of 1 the small interior picture stays. With 2 it is replaced, and the
    // copy takes over the size and the RGB555 format of the exterior one.
    roof.CopyExt2IntPict();
    EXPECT_EQ(roof.InteriorPic.size(), QSize(5, 5));
    roof.ImageCount = 2;
    roof.CopyExt2IntPict();
    EXPECT_EQ(roof.InteriorPic.size(), QSize(30, 10));
    EXPECT_EQ(roof.InteriorPic.format(), QImage::Format_RGB555);
    // An empty source must not wipe out the target, so copying back from a missing interior
    // picture leaves the exterior one in place.
    roof.InteriorPic = QImage();
    roof.CopyInt2ExtPict();
    EXPECT_FALSE(roof.ExteriorPic.isNull());

    const QImage image = Filled(60, 20, qRgb(1, 2, 3));
    for (int destination : { 2, -1 }) {
        const QString message = roof.SetPicToThisImage(image, destination);
        EXPECT_EQ(message,
            QStringLiteral("Error 'SetPicToThisImage': wrong destination (") + QString::number(destination)
                + QStringLiteral("), no image accepted."));
        EXPECT_TRUE(roof.InteriorPic.isNull());
    }
    // A null image is accepted silently even with the wrong destination 2, so the test for an
    // empty image comes before the test of the destination. Destination 1 is the interior picture,
    // and the 60 by 20 image is scaled to the roof's 30 by 10.
    EXPECT_TRUE(roof.SetPicToThisImage(QImage(), 2).isEmpty());
    EXPECT_TRUE(roof.SetPicToThisImage(image, 1).isEmpty());
    EXPECT_EQ(roof.InteriorPic.size(), QSize(30, 10));
    EXPECT_EQ(roof.InteriorPic.pixel(29, 9), qRgb(1, 2, 3));
}

TEST(RoofListClass, EveryChangeGivesANewRevisionAndALongListDropsWithoutRecursion)
{
    RoofListClass list;
    const std::uint64_t empty = list.Revision();
    list.Append(Rectangle(0, 0, 1, 1));
    const std::uint64_t one = list.Revision();
    EXPECT_NE(one, empty);
    list.Touch();
    EXPECT_NE(list.Revision(), one);
    const std::uint64_t before = list.Revision();
    // A copied list gets a revision of its own, so code that compares revisions does not mistake
    // the copy for the source.
    RoofListClass copy = list;
    EXPECT_NE(copy.Revision(), before);
    list.TakeAt(0);
    EXPECT_NE(list.Revision(), before);

    RoofListClass longList;
    for (int i = 0; i < 50000; ++i)
        longList.Append(Rectangle(i, 0, 1, 1));
    // The assignment drops the old chain of 50000 roofs. If each roof destroyed its successor from
    // within its own destructor, the calls would nest that deep and could exhaust the stack.
    longList = RoofListClass {};
    EXPECT_EQ(longList.Size(), 0);
}

TEST(BridgeCoordinatesClass, RecordRules)
{
    BridgeCoordinatesClass bridge;
    bridge.Init();
    EXPECT_FALSE(bridge.IsDefined());
    EXPECT_TRUE(bridge.IsTooSmall());
    bridge.Top = 0;
    bridge.Left = 0;
    EXPECT_TRUE(bridge.IsDefined());

    struct Case {
        int width, height, count;
        bool tooSmall;
    };
    // The picture needs more than one pixel in at least one direction: 1 by 2 and 2 by 1 pass, 1
    // by 1 does not. With an image count of 0 the bridge is too small whatever its picture.
    for (const Case& c : { Case { 1, 2, 1, false }, { 2, 1, 1, false }, { 1, 1, 1, true }, { 5, 5, 0, true } }) {
        bridge.ImageBridge = Filled(c.width, c.height, qRgb(0, 0, 0));
        bridge.ImageCount = c.count;
        EXPECT_EQ(bridge.IsTooSmall(), c.tooSmall) << c.width << "x" << c.height << " count " << c.count;
    }

    bridge.Width = 4;
    bridge.Height = 3;
    bridge.ImageCount = 1;
    bridge.ImageBridge = Filled(4, 3, qRgb(9, 9, 9));
    BridgeCoordinatesClass copy = bridge.Duplicate();
    EXPECT_EQ(copy.Width, 4);
    // Resetting the copy must leave the original's picture in place.
    copy.Init();
    EXPECT_FALSE(bridge.ImageBridge.isNull());

    QImage twice = Filled(8, 6, qRgb(50, 60, 70));
    bridge.SetPicToThisImage(twice);
    EXPECT_EQ(bridge.ImageBridge.size(), QSize(4, 3));
    EXPECT_EQ(bridge.ImageBridge.pixel(3, 2), qRgb(50, 60, 70));
    EXPECT_EQ(bridge.ImageCount, 1);
    // With no width there is no size to scale to, and the call leaves the former 4 by 3 picture. A
    // roof without a size behaves differently, since fitting its exterior picture to the rectangle
    // clears it.
    bridge.Width = 0;
    bridge.SetPicToThisImage(twice);
    EXPECT_EQ(bridge.ImageBridge.size(), QSize(4, 3));
}
