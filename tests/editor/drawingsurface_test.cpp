#include <gtest/gtest.h>

#include "canvaspaint_testfixture.h"
#include "editor/drawingsurface.h"
#include "editor/paintpictures.h"

using namespace painttest;

namespace {

constexpr QRgb kInk = 0x123456;

struct Surface {
    QImage image = Filled(40, 30, kWhite);
    DrawingSurface g { image };
    Surface() { g.ForeColor = kInk; }
    // The pixels in ink, as a set of rectangles is easiest to state: count inside and outside.
    int Inked(QRect area = {}) const { return CountColour(image, kInk, area); }
};

} // namespace

TEST(DrawingSurface, FillsLinesAndFramesCoverExactPixels)
{
    {
        Surface s;
        s.g.FillRect(3, 4, 5, 2);
        EXPECT_EQ(s.Inked(QRect(3, 4, 5, 2)), 10);
        EXPECT_EQ(s.Inked(), 10);
    }
    {
        // A 1 x 1 line covers both end points, whichever way it runs.
        Surface s;
        s.g.DrawLine(12, 5, 2, 5);
        s.g.DrawLine(20, 10, 20, 1);
        EXPECT_EQ(s.Inked(QRect(2, 5, 11, 1)), 11);
        EXPECT_EQ(s.Inked(QRect(20, 1, 1, 10)), 10);
        EXPECT_EQ(s.Inked(), 21);
    }
    {
        // A wider pen hangs right of and below its path.
        Surface s;
        s.g.PenWidth = 2;
        s.g.PenHeight = 3;
        s.g.DrawLine(2, 5, 6, 5);
        EXPECT_EQ(s.Inked(QRect(2, 5, 6, 3)), 18);
        EXPECT_EQ(s.Inked(), 18);
    }
    {
        // A frame lies inside its rectangle: bands PenHeight high top and bottom, PenWidth wide at the sides.
        Surface s;
        s.g.PenWidth = 3;
        s.g.PenHeight = 2;
        s.g.DrawRect(5, 5, 12, 10);
        EXPECT_EQ(s.Inked(), 12 * 10 - 6 * 6);
        EXPECT_EQ(s.Inked(QRect(8, 7, 6, 6)), 0);
        EXPECT_EQ(s.image.pixel(5, 5) & 0xFFFFFF, kInk);
        EXPECT_EQ(s.image.pixel(16, 14) & 0xFFFFFF, kInk);
    }
    {
        // A slanted line covers both ends and one pixel per step of its longer side.
        Surface s;
        s.g.DrawLine(1, 1, 11, 6);
        EXPECT_EQ(s.Inked(), 11);
        EXPECT_EQ(s.image.pixel(1, 1) & 0xFFFFFF, kInk);
        EXPECT_EQ(s.image.pixel(11, 6) & 0xFFFFFF, kInk);
    }
}

TEST(DrawingSurface, FarAwayCoordinatesAreClippedWithoutWrapping)
{
    Surface s;
    const DrawingSurface::Coord far = 5'000'000'000LL; // beyond 32 bits
    s.g.FillRect(far, 0, 10, 10);
    s.g.FillRect(-far, -far, 2 * far + 5, far + 3); // reaches in: covers x 0..4, y 0..2
    s.g.DrawLine(-far, 20, far, 20);
    s.g.DrawLine(-far, -far, far, far); // a slanted line crossing the picture, walked only where it shows
    s.g.DrawString(QStringLiteral("12"), far, 10);
    EXPECT_EQ(s.Inked(QRect(0, 0, 5, 3)), 15);
    EXPECT_EQ(s.Inked(QRect(0, 20, 40, 1)), 40);
    EXPECT_EQ(s.image.pixel(25, 25) & 0xFFFFFF, kInk);
}

TEST(DrawingSurface, PicturesCopyTheirRegionAndLeaveWhiteOutWhenAsked)
{
    QImage picture(4, 3, QImage::Format_RGB555);
    picture.fill(0);
    auto* row = reinterpret_cast<std::uint16_t*>(picture.scanLine(1));
    row[0] = 0x7FFF; // white
    row[1] = 0x7C00; // red
    for (bool transparent : { false, true }) {
        Surface s;
        s.g.DrawPictureRegion(picture, 10, 10, 2, 2, 0, 1, transparent);
        EXPECT_EQ(s.image.pixel(10, 10) & 0xFFFFFF, transparent ? kWhite : 0xFFFFFFu) << transparent;
        EXPECT_EQ(s.image.pixel(11, 10) & 0xFFFFFF, 0xFF0000u);
        EXPECT_EQ(s.image.pixel(10, 11) & 0xFFFFFF, 0u);
        EXPECT_EQ(s.image.pixel(12, 10) & 0xFFFFFF, kWhite) << "outside the region";
    }
    {
        // Seen through: the white lets what lies below show.
        Surface s;
        s.g.FillRect(0, 0, 40, 30);
        PictureCache cache;
        DrawingSurface cached(s.image, &cache);
        cached.DrawPicture(picture, 0, 0, true);
        EXPECT_EQ(s.image.pixel(0, 1) & 0xFFFFFF, kInk);
        EXPECT_EQ(s.image.pixel(1, 1) & 0xFFFFFF, 0xFF0000u);
        EXPECT_EQ(cache.Size(), 1);
        cached.DrawPicture(picture, 5, 5, true);
        EXPECT_EQ(cache.Size(), 1) << "converted once";
    }
    {
        // A 2 x 1 picture stretched to 6 x 2: each source pixel covers three columns.
        QImage two(2, 1, QImage::Format_RGB888);
        two.setPixel(0, 0, 0xFF0000FFu);
        two.setPixel(1, 0, 0xFF00FF00u);
        Surface s;
        s.g.DrawPictureScaled(two, 1, 1, 6, 2, false);
        EXPECT_EQ(CountColour(s.image, 0x0000FF, QRect(1, 1, 3, 2)), 6);
        EXPECT_EQ(CountColour(s.image, 0x00FF00, QRect(4, 1, 3, 2)), 6);
    }
}

TEST(DrawingSurface, TextStartsAtItsBaselinePoint)
{
    Surface s;
    s.g.TextSize = 10;
    s.g.Bold = true;
    s.g.DrawString(QStringLiteral("07"), 10, 20);
    // Ink lies right of the start and above the baseline (digits have no descent).
    QRect inked;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x)
            if ((s.image.pixel(x, y) & 0xFFFFFF) != kWhite)
                inked |= QRect(x, y, 1, 1);
    ASSERT_FALSE(inked.isNull());
    EXPECT_GE(inked.left(), 10);
    EXPECT_LE(inked.left(), 12);
    EXPECT_LE(inked.bottom(), 20);
    EXPECT_GE(inked.top(), 10);
    EXPECT_GT(s.Inked(), 10) << "solid strokes in the fore colour";
}
