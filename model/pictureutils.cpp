#include "model/pictureutils.h"

#include "model/pictureutils_pixels.h"

#include <QPainter>
#include <QPoint>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

enum class Pattern { Massiv, Normal, Light };

// Column of the pattern that starts row `row`, given the rectangle's left edge: even rows at `x`,
// odd rows at x + 1.
int FirstPatternColumn(int x, int row)
{
    return x + (row & 1);
}

// The part of the rectangle (x, y, width, height) that lies on the picture, worked out in 64 bits so
// that no far-off rectangle can overflow; empty when they do not meet.
QRect ClipToPicture(const QImage& picture, int x, int y, int width, int height)
{
    const std::int64_t left = std::max<std::int64_t>(x, 0);
    const std::int64_t top = std::max<std::int64_t>(y, 0);
    const std::int64_t right = std::min<std::int64_t>(std::int64_t(x) + width, picture.width());
    const std::int64_t bottom = std::min<std::int64_t>(std::int64_t(y) + height, picture.height());
    if (left >= right || top >= bottom)
        return {};
    return QRect(int(left), int(top), int(right - left), int(bottom - top));
}

void FillPattern(QImage& picture, QRgb colour, int x, int y, int width, int height, Pattern pattern)
{
    if (picture.isNull() || width <= 0 || height <= 0)
        return;
    const QRect clipped = ClipToPicture(picture, x, y, width, height);
    if (clipped.isEmpty())
        return;
    std::vector<QRgb> row(size_t(clipped.width()));
    for (int r = clipped.top(); r <= clipped.bottom(); ++r) {
        if (pattern == Pattern::Light && ((std::int64_t(r) - y) & 1))
            continue;
        if (pattern == Pattern::Massiv) {
            std::fill(row.begin(), row.end(), colour);
            WritePixelRow(picture, r, clipped.left(), clipped.width(), row.data());
            continue;
        }
        ReadPixelRow(picture, r, clipped.left(), clipped.width(), row.data());
        // The first pattern column on the picture: same parity as x + (row parity), at or after the
        // clipped left edge.
        int column = clipped.left() + int((std::int64_t(x) + (r & 1) - clipped.left()) & 1);
        for (; column <= clipped.right(); column += 2)
            row[size_t(column - clipped.left())] = colour;
        WritePixelRow(picture, r, clipped.left(), clipped.width(), row.data());
    }
}

} // namespace

bool gmRecognizeAsBlack(QRgb colour, int blackTolerance)
{
    return qRed(colour) <= blackTolerance && qGreen(colour) <= blackTolerance && qBlue(colour) <= blackTolerance;
}

bool gmRecognizeAsNotWhite(QRgb colour, int whiteTolerance)
{
    const int limit = 255 - whiteTolerance;
    return qRed(colour) < limit || qGreen(colour) < limit || qBlue(colour) < limit;
}

QRgb gmInt16ToRGB(int value)
{
    return Rgb555ToRgb(quint16(value & 0x7FFF));
}

int gmCalculateProgressBarStepWidthForImages(int rows, int stepCount)
{
    const int width = stepCount == 0 ? 0 : rows / stepCount;
    return width <= 0 ? 1 : width;
}

void gmFillPatternMassiv(QImage& picture, QRgb colour, int x, int y, int width, int height)
{
    FillPattern(picture, colour, x, y, width, height, Pattern::Massiv);
}

void gmFillPatternNormal(QImage& picture, QRgb colour, int x, int y, int width, int height)
{
    FillPattern(picture, colour, x, y, width, height, Pattern::Normal);
}

void gmFillPatternLight(QImage& picture, QRgb colour, int x, int y, int width, int height)
{
    FillPattern(picture, colour, x, y, width, height, Pattern::Light);
}

void gmFillPatternNormalG(QPainter& painter, int left, int top, int width, int height)
{
    if (width <= 0 || height <= 0)
        return;
    std::vector<QPoint> points;
    points.reserve(size_t(width / 2 + 1) * size_t(height));
    for (int row = top; row < top + height; ++row) {
        for (int column = FirstPatternColumn(left, row); column < left + width; column += 2)
            points.emplace_back(column, row);
    }
    painter.drawPoints(points.data(), int(points.size()));
}
