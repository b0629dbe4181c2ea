#include <gtest/gtest.h>

#include "model/appsettings.h"
#include "model/mapgeometry.h"
#include "operations/roofs/roofcutouts.h"

#include <algorithm>
#include <array>

namespace {

// A picture whose every pixel tells its place: red x, green y, blue 7.
QImage Numbered(int width, int height, QImage::Format format = QImage::Format_RGB32)
{
    QImage picture(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.setPixel(x, y, qRgb(x, y, 7));
    return picture.convertToFormat(format);
}

constexpr QRgb kWhite = 0xFFFFFFFFu;

} // namespace

TEST(RoofCutOuts, CutPictureCopiesTheRectangleAndLeavesWhiteWhereTheSourceEnds)
{
    const QImage source = Numbered(10, 8);
    const QImage inside = CutPicture(source, 2, 3, 3, 2, QImage::Format_RGB32);
    ASSERT_EQ(inside.size(), QSize(3, 2));
    EXPECT_EQ(inside.pixel(0, 0), qRgb(2, 3, 7));
    EXPECT_EQ(inside.pixel(2, 1), qRgb(4, 4, 7));

    const QImage over = CutPicture(source, -1, 6, 3, 4, QImage::Format_RGB32);
    EXPECT_EQ(over.pixel(0, 0), kWhite);
    EXPECT_EQ(over.pixel(1, 0), qRgb(0, 6, 7));
    EXPECT_EQ(over.pixel(2, 1), qRgb(1, 7, 7));
    EXPECT_EQ(over.pixel(1, 2), kWhite);

    // A 16-bit background into a 16-bit picture keeps its words; far outside every pixel stays white.
    const QImage words = CutPicture(Numbered(10, 8, QImage::Format_RGB555), 8, 0, 2, 1, QImage::Format_RGB555);
    EXPECT_EQ(words.pixel(1, 0), QImage(Numbered(10, 8, QImage::Format_RGB555)).pixel(9, 0));
    EXPECT_EQ(CutPicture(source, 2000000000, 2000000000, 2, 2, QImage::Format_RGB32).pixel(1, 1), kWhite);

    EXPECT_TRUE(CutPicture(QImage(), 0, 0, 2, 2, QImage::Format_RGB32).isNull()) << "no background: no picture";
    EXPECT_TRUE(CutPicture(source, 0, 0, 0, 2, QImage::Format_RGB32).isNull());
}

// The 3 x 4 roof and the triangle of the definition: rectangle, outline and pictures.
TEST(RoofCutOuts, RoofsFromARectangleAndAPolygon)
{
    const QImage background = Numbered(120, 230);
    QImage interior = Numbered(120, 230);
    interior.invertPixels();

    RoofCoordinatesClass roof;
    RoofCutOut rectangle { 100, 200, 102, 203, 100, 200, {}, {} };
    FillRoofFromCutOut(roof, rectangle, false, background, interior, 32);
    EXPECT_EQ(roof.Left, 100);
    EXPECT_EQ(roof.Top, 200);
    EXPECT_EQ(roof.Width, 3);
    EXPECT_EQ(roof.Height, 4);
    EXPECT_EQ(roof.VisibleWidth, 3);
    EXPECT_EQ(roof.VertexCount, 4);
    EXPECT_EQ(roof.ImageCount, 2);
    const std::array<int, 4> xs = { 100, 102, 102, 100 }, ys = { 200, 200, 203, 203 };
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(roof.XVertex[i], xs[i]);
        EXPECT_EQ(roof.YVertex[i], ys[i]);
    }
    EXPECT_EQ(roof.XVertex[4], -1);
    EXPECT_EQ(roof.ExteriorPic.size(), QSize(3, 4));
    EXPECT_EQ(roof.ExteriorPic.pixel(2, 3), background.pixel(102, 203));
    EXPECT_EQ(roof.InteriorPic.pixel(0, 0), interior.pixel(100, 200));

    // Without an interior background the roof still counts two pictures but has no interior one.
    RoofCoordinatesClass plain;
    FillRoofFromCutOut(plain, rectangle, false, background, QImage(), 32);
    EXPECT_TRUE(plain.InteriorPic.isNull());
    EXPECT_EQ(plain.ImageCount, 2);
    RoofCoordinatesClass blind;
    FillRoofFromCutOut(blind, rectangle, false, QImage(), QImage(), 32);
    EXPECT_TRUE(blind.ExteriorPic.isNull()) << "no background: as if the picture could not be made";
    EXPECT_EQ(blind.Width, 3);

    const std::array<int, 3> px = { 10, 30, 20 }, py = { 10, 10, 25 };
    RoofCoordinatesClass triangle;
    FillRoofFromCutOut(triangle, RoofCutOut { 10, 10, 30, 25, 10, 10, px, py }, true, background, interior, 32);
    EXPECT_EQ(triangle.Width, 21);
    EXPECT_EQ(triangle.Height, 16);
    EXPECT_EQ(triangle.VertexCount, 3);
    EXPECT_EQ(triangle.XVertex[2], 20);
    EXPECT_EQ(triangle.YVertex[2], 25);
    EXPECT_EQ(triangle.XVertex[3], -1);
    for (const QImage* picture : { &triangle.ExteriorPic, &triangle.InteriorPic }) {
        EXPECT_EQ(picture->pixel(0, 15), kWhite) << "below the triangle's left edge";
        EXPECT_EQ(picture->pixel(20, 15), kWhite);
    }
    EXPECT_EQ(triangle.ExteriorPic.pixel(10, 5), background.pixel(20, 15)) << "inside";
    EXPECT_EQ(triangle.InteriorPic.pixel(10, 5), interior.pixel(20, 15));
}

TEST(RoofCutOuts, BridgePicturesAndTheRecut)
{
    const QImage background = Numbered(200, 210);
    BridgeCoordinatesClass bridge;
    FillBridgeFromCutOut(bridge, RoofCutOut { 100, 200, 101, 201, 100, 200, {}, {} }, background, 32);
    EXPECT_EQ(bridge.Left, 100);
    EXPECT_EQ(bridge.Top, 200);
    EXPECT_EQ(bridge.Width, 2);
    EXPECT_EQ(bridge.Height, 2);
    EXPECT_EQ(bridge.ImageBridge.pixel(1, 1), background.pixel(101, 201));
    EXPECT_EQ(bridge.ImageCount, 0) << "the count is the file's, not the cut's";

    // The re-cut takes the rectangle as it is; a roof with one picture keeps its interior one.
    RoofCoordinatesClass roof;
    roof.Left = 5, roof.Top = 6, roof.Width = 4, roof.Height = 3, roof.ImageCount = 1;
    roof.InteriorPic = QImage(1, 1, QImage::Format_RGB32);
    roof.InteriorPic.fill(Qt::red);
    QImage interior = background;
    interior.invertPixels();
    RecutRoofPictures(roof, &background, &interior, kMapTypeVE2, 32);
    EXPECT_EQ(roof.ExteriorPic.size(), QSize(4, 3));
    EXPECT_EQ(roof.ExteriorPic.pixel(3, 2), background.pixel(8, 8));
    EXPECT_EQ(roof.InteriorPic.size(), QSize(1, 1));
    roof.ImageCount = 2;
    RecutRoofPictures(roof, nullptr, &interior, kMapTypeVE2, 32);
    EXPECT_EQ(roof.InteriorPic.pixel(0, 0), interior.pixel(5, 6));
}

// A re-cut that makes the roof's picture anew gives what a cut of the same rectangle gives: the source's pixels
// where it covers the rectangle (inside, over an edge, far outside), white elsewhere, in the program's depth
// whatever the source's, from the whole picture or from a part of it that starts at `origin`.
TEST(RoofCutOuts, ARecutPictureMadeAnewIsTheCutOfItsRectangle)
{
    struct Case {
        int left, top, width, height;
    };
    for (QImage::Format format : { QImage::Format_RGB32, QImage::Format_RGB555, QImage::Format_RGB888 }) {
        const QImage source = Numbered(40, 30, format);
        for (auto [left, top, width, height] :
            { Case { 3, 4, 10, 6 }, { 0, 0, 40, 30 }, { 35, 25, 10, 10 }, { -3, 2, 6, 5 }, { 100, 100, 4, 4 } }) {
            for (int depth : { 16, 32 }) {
                RoofCoordinatesClass roof;
                roof.Left = left, roof.Top = top, roof.Width = width, roof.Height = height, roof.ImageCount = 1;
                RecutRoofPictures(roof, &source, nullptr, kMapTypeVE2, depth);
                const QImage cut = CutPicture(source, left, top, width, height, InternalImageFormat(depth));
                EXPECT_EQ(roof.ExteriorPic, cut) << format << " " << left << "," << top << " depth " << depth;

                // The part of a scaled picture that the roof covers, lying at the roof's own place.
                const QPoint origin(std::max(left, 0), std::max(top, 0));
                const QRect covered = QRect(left, top, width, height).intersected(source.rect());
                const QImage part = covered.isEmpty() ? QImage() : source.copy(covered);
                RoofCoordinatesClass fromPart = roof;
                fromPart.ExteriorPic = QImage();
                RecutRoofExterior(fromPart, part, origin, kMapTypeVE2, depth);
                EXPECT_EQ(fromPart.ExteriorPic, cut)
                    << format << " " << left << "," << top << " depth " << depth << " from a part";
            }
        }
    }
}
