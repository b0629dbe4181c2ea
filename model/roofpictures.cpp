// The picture operations of a roof: fitting its two pictures to its rectangle or polygon, bringing them into
// and out of the 8-byte row format of the VH3 to VH5 games, copying one into the other and replacing one.
#include "model/appsettings.h"
#include "model/pictureutils_pixels.h"
#include "model/roofcoordinatesclass.h"

#include <QPainter>
#include <QPolygon>

#include <algorithm>
#include <optional>
#include <vector>

namespace {

constexpr QRgb kWhite = 0xFFFFFFFFu;

// A new white picture of width x height at `colorDepth` bits; null for a size of 0 or less or when the
// memory cannot be had.
QImage BlankPicture(int width, int height, int colorDepth)
{
    if (width <= 0 || height <= 0)
        return {};
    QImage picture(width, height, InternalImageFormat(colorDepth));
    if (!picture.isNull())
        picture.fill(Qt::white);
    return picture;
}

// Draws the whole of `source` into the top-left width x height of `target`, scaled (nearest pixel).
void DrawScaled(QImage& target, const QImage& source, int width, int height)
{
    if (target.isNull() || source.isNull())
        return;
    QPainter painter(&target);
    painter.drawImage(QRect(0, 0, width, height), source);
}

// The picture made exactly width x height, the former one scaled into it; one of that size is kept.
void FitPicture(QImage& picture, int width, int height, int colorDepth)
{
    if (!picture.isNull() && picture.width() == width && picture.height() == height)
        return;
    const QImage former = picture;
    picture = BlankPicture(width, height, colorDepth);
    DrawScaled(picture, former, width, height);
}

// The pixels inside the outline, where the outline is one that plain row spans can give: none at all
// (every pixel outside) or an upright rectangle traced corner to corner, which the fill and its one-pixel
// edges cover from its first to its last column and row, both included.
struct OutlineSpans {
    qint64 left = 0, right = -1, top = 0, bottom = -1; // inside: left <= x <= right, top <= y <= bottom
};

std::optional<OutlineSpans> SpansOf(const QPolygon& polygon)
{
    if (polygon.isEmpty())
        return OutlineSpans {};
    if (polygon.size() != 4)
        return std::nullopt;
    // One reaching out over the left or the top edge loses pixels of its edges to the clipping of the fill:
    // only the fill itself knows which.
    const QRect box = polygon.boundingRect();
    if (box.width() < 2 || box.height() < 2 || box.left() < 0 || box.top() < 0)
        return std::nullopt;
    // Each corner once, and each side upright or level.
    int corners = 0;
    for (int i = 0; i < 4; ++i) {
        const QPoint p = polygon[i];
        const QPoint q = polygon[(i + 1) % 4];
        if ((p.x() != box.left() && p.x() != box.right()) || (p.y() != box.top() && p.y() != box.bottom()))
            return std::nullopt;
        if ((p.x() == q.x()) == (p.y() == q.y()))
            return std::nullopt;
        corners |= 1 << ((p.x() == box.left() ? 0 : 1) + (p.y() == box.top() ? 0 : 2));
    }
    if (corners != 15)
        return std::nullopt;
    return OutlineSpans { box.left(), box.right(), box.top(), box.bottom() };
}

void MaskToPolygon(QImage& picture, const RoofCoordinatesClass& roof, int colorDepth)
{
    if (picture.isNull())
        return;
    QPolygon polygon;
    for (int i = 0; i < roof.UsedVertices(); ++i)
        polygon << QPoint(int(qint64(roof.XVertex[std::size_t(i)]) - roof.Left),
            int(qint64(roof.YVertex[std::size_t(i)]) - roof.Top));
    // The mask is the roof's rectangle, white outside the outline: plain row spans where they give it,
    // else the outline filled on a picture of its own.
    const std::optional<OutlineSpans> spans = SpansOf(polygon);
    QImage mask;
    if (spans) {
        if (roof.Width <= 0 || roof.Height <= 0)
            return;
    }
    else {
        mask = BlankPicture(roof.Width, roof.Height, 32);
        if (mask.isNull())
            return;
        QPainter painter(&mask);
        painter.setPen(Qt::black); // the polygon's own edges belong to the roof
        painter.setBrush(Qt::black);
        painter.drawPolygon(polygon);
    }
    // Pictures of a format the row helpers cannot write are brought to the program's own first.
    const QImage::Format format = picture.format();
    if (format != QImage::Format_RGB555 && format != QImage::Format_RGB888 && format != QImage::Format_RGB32
        && format != QImage::Format_ARGB32)
        picture = picture.convertToFormat(InternalImageFormat(colorDepth));
    const int width = std::min(roof.Width, picture.width());
    const int height = std::min(roof.Height, picture.height());
    std::vector<QRgb> row(std::size_t(std::max(width, 0)));
    // Whitens the pixels [from, to) of the row read; true when any of them was not white.
    const auto whiten = [&row](int from, int to) {
        bool changed = false;
        for (int x = from; x < to; ++x) {
            changed |= row[std::size_t(x)] != kWhite;
            row[std::size_t(x)] = kWhite;
        }
        return changed;
    };
    for (int y = 0; y < height; ++y) {
        ReadPixelRow(picture, y, 0, width, row.data());
        bool changed = false;
        if (spans) {
            // Outside: the whole row above or below the rectangle, else the columns on either side of it.
            const bool across = spans->top <= y && y <= spans->bottom && spans->left < width;
            const int from = across ? int(spans->left) : width;
            const int to = across ? int(std::min<qint64>(spans->right + 1, width)) : width;
            changed = whiten(0, from);
            changed = whiten(to, width) || changed;
        }
        else {
            const auto* maskRow = reinterpret_cast<const QRgb*>(mask.constScanLine(y));
            for (int x = 0; x < width; ++x)
                if ((maskRow[x] | 0xFF000000u) == kWhite && row[std::size_t(x)] != kWhite) {
                    row[std::size_t(x)] = kWhite;
                    changed = true;
                }
        }
        if (changed)
            WritePixelRow(picture, y, 0, width, row.data());
    }
}

// Makes the picture filledWidth x height: the former one scaled into its first visibleWidth columns, the
// columns after them in `filling`. A picture of that size already is kept as it is.
void WidenPicture(
    QImage& picture, int visibleWidth, int filledWidth, int height, Qt::GlobalColor filling, int colorDepth)
{
    if (!picture.isNull() && picture.width() == filledWidth && picture.height() == height)
        return;
    const QImage former = picture;
    picture = BlankPicture(filledWidth, height, colorDepth);
    if (picture.isNull())
        return;
    {
        QPainter painter(&picture);
        painter.fillRect(QRect(visibleWidth, 0, filledWidth - visibleWidth, height), filling);
    }
    DrawScaled(picture, former, visibleWidth, height);
}

// A copy of `source` at its own size and depth; null when it cannot be had.
QImage PixelCopy(const QImage& source)
{
    return source.copy();
}

} // namespace

void RoofCoordinatesClass::AdjustExteriorPicToRect(int colorDepth)
{
    FitPicture(ExteriorPic, Width, Height, colorDepth);
}

void RoofCoordinatesClass::AdjustInteriorPicToRect(int colorDepth)
{
    FitPicture(InteriorPic, Width, Height, colorDepth);
}

void RoofCoordinatesClass::AdjustExteriorPicToVertices(int colorDepth)
{
    MaskToPolygon(ExteriorPic, *this, colorDepth);
}

void RoofCoordinatesClass::AdjustInteriorPicToVertices(int colorDepth)
{
    MaskToPolygon(InteriorPic, *this, colorDepth);
}

void RoofCoordinatesClass::AdjustExAndInPicTo8ByteRect(bool blackFilling, int colorDepth)
{
    // The remainder truncates toward zero: a width of 0 or less, or a multiple of 4, is left as it is.
    if (VisibleWidth % 4 <= 0)
        return;
    const int filledWidth = (VisibleWidth / 4 + 1) * 4;
    const Qt::GlobalColor filling = blackFilling ? Qt::black : Qt::white;
    WidenPicture(ExteriorPic, VisibleWidth, filledWidth, Height, filling, colorDepth);
    WidenPicture(InteriorPic, VisibleWidth, filledWidth, Height, filling, colorDepth);
    Width = filledWidth;
}

void RoofCoordinatesClass::AdjustExAndInPicToVisibleWidth(int colorDepth)
{
    FitPicture(ExteriorPic, VisibleWidth, Height, colorDepth);
    FitPicture(InteriorPic, VisibleWidth, Height, colorDepth);
    Width = VisibleWidth;
}

void RoofCoordinatesClass::CopyExt2IntPict()
{
    if (ExteriorPic.isNull() || ImageCount < 2)
        return;
    InteriorPic = PixelCopy(ExteriorPic);
}

void RoofCoordinatesClass::CopyInt2ExtPict()
{
    if (InteriorPic.isNull() || ImageCount < 2)
        return;
    ExteriorPic = PixelCopy(InteriorPic);
}

QString RoofCoordinatesClass::SetPicToThisImage(const QImage& image, int destination, int colorDepth)
{
    if (image.isNull())
        return {};
    if (destination != 0 && destination != 1)
        return QStringLiteral("Error 'SetPicToThisImage': wrong destination (") + QString::number(destination)
            + QStringLiteral("), no image accepted.");
    QImage picture = BlankPicture(Width, Height, colorDepth);
    if (picture.isNull())
        return {};
    DrawScaled(picture, image, Width, Height);
    (destination == 0 ? ExteriorPic : InteriorPic) = std::move(picture);
    return {};
}
