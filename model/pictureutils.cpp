#include "model/pictureutils.h"

#include "model/pictureutils_pixels.h"

#include <QPainter>
#include <QPoint>

#include <vector>

namespace {

enum class Pattern { Massiv, Normal, Light };

// Column of the pattern that starts row `row`, given the rectangle's left edge: even rows at `x`,
// odd rows at x + 1.
int FirstPatternColumn(int x, int row)
{
    return x + (row & 1);
}

void FillPattern(QImage& picture, QRgb colour, int x, int y, int width, int height, Pattern pattern)
{
    if (picture.isNull() || width <= 0 || height <= 0)
        return;
    const QRect clipped = QRect(x, y, width, height) & picture.rect();
    if (clipped.isEmpty())
        return;
    std::vector<QRgb> row(size_t(clipped.width()));
    for (int r = clipped.top(); r <= clipped.bottom(); ++r) {
        if (pattern == Pattern::Light && ((r - y) & 1))
            continue;
        if (pattern == Pattern::Massiv) {
            std::fill(row.begin(), row.end(), colour);
            WritePixelRow(picture, r, clipped.left(), clipped.width(), row.data());
            continue;
        }
        ReadPixelRow(picture, r, clipped.left(), clipped.width(), row.data());
        int column = FirstPatternColumn(x, r);
        if (column < clipped.left())
            column += (clipped.left() - column + 1) & ~1;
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
