/*
 * Checks how roof pictures are laid over a map background to make one composite. The helpers build
 * solid pictures and roofs that carry them; each test fills a roof list, composes it and probes
 * single pixels on both sides of a border, such as the visible width or a cut edge. Later roofs
 * cover earlier ones, so the order of the Append calls is part of what is tested.
 */
#include <gtest/gtest.h>

#include "operations/roofs/roofcomposites.h"

namespace {

// QImage::fill takes the number as a raw pixel value, of which a 16-bit picture keeps the low 16
// bits. Compare such pictures with pixels read back from them, not with the colour constants.
QImage FilledPicture(int width, int height, QRgb colour, QImage::Format format = QImage::Format_RGB32)
{
    QImage picture(width, height, format);
    picture.fill(colour);
    return picture;
}

// The picture becomes the roof's exterior or its interior one; the other stays as constructed. The
// visible width starts at the full width, and a test may narrow it afterwards.
RoofCoordinatesClass Roof(int left, int top, int width, int height, QImage picture, bool interior = false)
{
    RoofCoordinatesClass roof;
    roof.Left = left, roof.Top = top, roof.Width = width, roof.Height = height, roof.VisibleWidth = width;
    roof.ImageCount = 2;
    (interior ? roof.InteriorPic : roof.ExteriorPic) = std::move(picture);
    return roof;
}

constexpr QRgb kBlue = 0xFF0000FFu;
constexpr QRgb kRed = 0xFFFF0000u;
constexpr QRgb kGreen = 0xFF00FF00u;

} // namespace

TEST(RoofComposites, RoofsLieOverTheBaseInListOrderWithTheirWhiteSeeThrough)
{
    const QImage background = FilledPicture(10, 8, kBlue);
    RoofListClass roofs;
    QImage first = FilledPicture(4, 3, kRed);
    first.setPixel(0, 0, qRgb(255, 255, 255));
    first.setPixel(1, 0, qRgb(248, 248, 248));
    roofs.Append(Roof(1, 1, 4, 3, first));
    roofs.Append(Roof(3, 2, 2, 2, FilledPicture(2, 2, kGreen)));
    // Height 2 and visible width 2 limit the 5 x 4 picture to x 6 to 7, y 0 to 1.
    RoofCoordinatesClass narrow = Roof(6, 0, 3, 2, FilledPicture(5, 4, kRed));
    narrow.VisibleWidth = 2; // only its first two columns are laid
    roofs.Append(narrow);
    roofs.Append(Roof(-5, 6, 7, 5, FilledPicture(7, 5, kGreen))); // from column 5 of its picture on, cut at the bottom
    roofs.Append(Roof(2, 0, 1, 1, FilledPicture(1, 1, kRed), true)); // an interior picture only

    const QImage composite = ComposeRoofsOverBackground(background, roofs, false, false);
    ASSERT_EQ(composite.format(), background.format());
    EXPECT_EQ(composite.pixel(1, 1), kBlue) << "pure white is see-through";
    EXPECT_EQ(composite.pixel(2, 1), qRgb(248, 248, 248)) << "near white is laid";
    EXPECT_EQ(composite.pixel(4, 3), kGreen) << "the later roof wins";
    EXPECT_EQ(composite.pixel(1, 3), kRed);
    EXPECT_EQ(composite.pixel(7, 1), kRed);
    EXPECT_EQ(composite.pixel(8, 1), kBlue) << "past the visible width";
    EXPECT_EQ(composite.pixel(7, 2), kBlue) << "past the height";
    // The roof at x = -5 is 7 wide, so its last column lands at x = 1.
    EXPECT_EQ(composite.pixel(1, 7), kGreen);
    EXPECT_EQ(composite.pixel(2, 7), kBlue);
    EXPECT_EQ(composite.pixel(2, 0), kBlue) << "the exterior composite lays no interior picture";
    EXPECT_EQ(background.pixel(4, 3), kBlue) << "the background stays";

    // With both flags set the interior pictures lie on white, and the exterior roofs that covered
    // (4, 3) leave no trace.
    const QImage interiors = ComposeRoofsOverBackground(background, roofs, true, true);
    EXPECT_EQ(interiors.pixel(2, 0), kRed);
    EXPECT_EQ(interiors.pixel(4, 3), 0xFFFFFFFFu) << "over white";
    EXPECT_TRUE(ComposeRoofsOverBackground(QImage(), roofs, true, false).isNull());
}

TEST(RoofComposites, SixteenAndTwentyFourBitBackgroundsKeepTheirFormat)
{
    for (QImage::Format format : { QImage::Format_RGB555, QImage::Format_RGB888 }) {
        const QImage background = FilledPicture(6, 4, kBlue, format);
        RoofListClass roofs;
        // A 16-bit roof picture's 0x7FFF is its white, and see-through.
        QImage picture = FilledPicture(2, 2, kRed, QImage::Format_RGB555);
        reinterpret_cast<quint16*>(picture.scanLine(0))[0] = 0x7FFF;
        roofs.Append(Roof(1, 1, 2, 2, picture));
        const QImage composite = ComposeRoofsOverBackground(background, roofs, false, false);
        ASSERT_EQ(composite.format(), format);
        EXPECT_EQ(composite.pixel(1, 1), background.pixel(1, 1));
        // The roof starts at (1, 1), so its pixel (1, 1) lands at (2, 2). Qt's own conversion of
        // the roof picture gives the value expected in either format.
        EXPECT_EQ(composite.pixel(2, 2), QImage(picture).convertToFormat(format).pixel(1, 1));
        // Built twice over its own result, the exterior composite stays the same.
        EXPECT_EQ(ComposeRoofsOverBackground(composite, roofs, false, false), composite);
    }
}
