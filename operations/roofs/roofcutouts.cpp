#include "operations/roofs/roofcutouts.h"

#include "model/appsettings.h"

#include <QPainter>

#include <algorithm>
#include <cstring>

namespace {

// Copies the part of `source` that the rectangle from (left, top) of the picture's size covers into the
// picture at (0, 0), row by row on the scan lines; what the source does not cover keeps its pixels.
void PaintCoveredPart(QImage& picture, const QImage& source, int left, int top)
{
    const qint64 fromX = std::max<qint64>(left, 0);
    const qint64 toX = std::min<qint64>(qint64(left) + picture.width(), source.width());
    const qint64 fromY = std::max<qint64>(top, 0);
    const qint64 toY = std::min<qint64>(qint64(top) + picture.height(), source.height());
    if (fromX >= toX || fromY >= toY)
        return;
    const int bytesPerPixel = picture.depth() / 8;
    const std::size_t rowBytes = std::size_t(toX - fromX) * std::size_t(bytesPerPixel);
    const std::size_t at = std::size_t(fromX - left) * std::size_t(bytesPerPixel);
    // A source in the picture's format is read in place; another one is converted, the covered part only.
    QImage converted;
    const QImage* from = &source;
    qint64 fromColumn = fromX, fromRow = fromY;
    if (source.format() != picture.format()) {
        converted
            = source.copy(int(fromX), int(fromY), int(toX - fromX), int(toY - fromY)).convertToFormat(picture.format());
        if (converted.isNull())
            return;
        from = &converted;
        fromColumn = fromRow = 0;
    }
    const std::size_t columnBytes = std::size_t(fromColumn) * std::size_t(bytesPerPixel);
    for (qint64 y = 0; y < toY - fromY; ++y)
        std::memcpy(
            picture.scanLine(int(fromY - top + y)) + at, from->constScanLine(int(fromRow + y)) + columnBytes, rowBytes);
}

} // namespace

QImage CutPicture(const QImage& source, int left, int top, int width, int height, QImage::Format format)
{
    // Without the picture to cut from there is nothing to cut: as if the picture could not be had.
    if (width <= 0 || height <= 0 || source.isNull())
        return {};
    QImage picture(width, height, format);
    if (picture.isNull())
        return {};
    picture.fill(Qt::white);
    PaintCoveredPart(picture, source, left, top);
    return picture;
}

void FillRoofFromCutOut(RoofCoordinatesClass& roof, const RoofCutOut& cutOut, bool polygon, const QImage& background,
    const QImage& interiorBack, int colorDepth)
{
    roof.Left = cutOut.left;
    roof.Top = cutOut.top;
    roof.Width = cutOut.x1 - cutOut.x0 + 1;
    roof.Height = cutOut.y1 - cutOut.y0 + 1;
    roof.VisibleWidth = roof.Width;
    if (polygon) {
        const int count = int(std::min(
            { cutOut.polygonX.size(), cutOut.polygonY.size(), std::size_t(RoofCoordinatesClass::kMaxVertices) }));
        roof.VertexCount = count;
        for (int i = 0; i < count; ++i) {
            roof.XVertex[std::size_t(i)] = cutOut.polygonX[std::size_t(i)];
            roof.YVertex[std::size_t(i)] = cutOut.polygonY[std::size_t(i)];
        }
    }
    else {
        // The rectangle traced clockwise from its top-left pixel through the last column and row.
        const int right = roof.Left + roof.Width - 1, bottom = roof.Top + roof.Height - 1;
        roof.VertexCount = 4;
        roof.XVertex[0] = roof.Left, roof.YVertex[0] = roof.Top;
        roof.XVertex[1] = right, roof.YVertex[1] = roof.Top;
        roof.XVertex[2] = right, roof.YVertex[2] = bottom;
        roof.XVertex[3] = roof.Left, roof.YVertex[3] = bottom;
    }
    roof.ImageCount = 2;
    const QImage::Format format = InternalImageFormat(colorDepth);
    roof.ExteriorPic = CutPicture(background, roof.Left, roof.Top, roof.Width, roof.Height, format);
    roof.InteriorPic = interiorBack.isNull()
        ? QImage()
        : CutPicture(interiorBack, roof.Left, roof.Top, roof.Width, roof.Height, format);
    if (polygon) {
        roof.AdjustExteriorPicToVertices(colorDepth);
        roof.AdjustInteriorPicToVertices(colorDepth);
    }
}

void FillBridgeFromCutOut(
    BridgeCoordinatesClass& entry, const RoofCutOut& cutOut, const QImage& background, int colorDepth)
{
    entry.Left = cutOut.left;
    entry.Top = cutOut.top;
    entry.Width = cutOut.x1 - cutOut.x0 + 1;
    entry.Height = cutOut.y1 - cutOut.y0 + 1;
    entry.ImageBridge
        = CutPicture(background, entry.Left, entry.Top, entry.Width, entry.Height, InternalImageFormat(colorDepth));
}

namespace {

// One side of a re-cut: a picture of the rectangle's size keeps its format and the pixels the source does
// not cover; any other (or none) is replaced by a new white one at `colorDepth`, or dropped when it cannot
// be had.
void Recut(QImage& picture, const QImage& source, const RoofCoordinatesClass& roof, int colorDepth, QPoint origin = {})
{
    const int left = roof.Left - origin.x();
    const int top = roof.Top - origin.y();
    if (picture.isNull() || picture.width() != roof.Width || picture.height() != roof.Height) {
        picture = QImage();
        if (roof.Width <= 0 || roof.Height <= 0)
            return;
        const QImage::Format format = InternalImageFormat(colorDepth);
        // A source that covers the whole rectangle in the new picture's format gives its pixels at once: the
        // source itself when it is just that rectangle, else a copy of it.
        if (source.format() == format && left >= 0 && top >= 0 && qint64(left) + roof.Width <= source.width()
            && qint64(top) + roof.Height <= source.height()) {
            picture = left == 0 && top == 0 && source.size() == QSize(roof.Width, roof.Height)
                ? source
                : source.copy(left, top, roof.Width, roof.Height);
            return;
        }
        QImage made(roof.Width, roof.Height, format);
        if (made.isNull())
            return;
        made.fill(Qt::white);
        picture = std::move(made);
    }
    PaintCoveredPart(picture, source, left, top);
}

} // namespace

void RecutRoofPictures(
    RoofCoordinatesClass& roof, const QImage* background, const QImage* interiorBack, int mapType, int colorDepth)
{
    if (background && !background->isNull()) {
        Recut(roof.ExteriorPic, *background, roof, colorDepth);
        if (mapType > 2)
            roof.AdjustExteriorPicToVertices(colorDepth);
    }
    if (interiorBack && !interiorBack->isNull() && roof.ImageCount == 2) {
        Recut(roof.InteriorPic, *interiorBack, roof, colorDepth);
        if (mapType > 2)
            roof.AdjustInteriorPicToVertices(colorDepth);
    }
}

void RecutRoofExterior(RoofCoordinatesClass& roof, QImage part, QPoint origin, int mapType, int colorDepth)
{
    Recut(roof.ExteriorPic, part, roof, colorDepth, origin);
    // Held by the roof alone, the picture is masked in place.
    part = QImage();
    if (mapType > 2)
        roof.AdjustExteriorPicToVertices(colorDepth);
}
