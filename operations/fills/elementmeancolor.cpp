/*
 * Averages background pixels over a square grid of samples in an element. Size and quality give
 * one list of offsets, used for columns and rows alike; the sampler builds it once, and At adds
 * the samples row by row into channel sums. Samples outside the picture count as white, so
 * elements crossing its edge are drawn towards white.
 */
#include "operations/fills/elementmeancolor.h"

#include "model/mapclass.h"
#include "model/pictureutils_pixels.h"

#include <algorithm>
#include <array>

namespace {

constexpr int kWhite = 255;

// At most 64 by 64 samples of 255 give 1,044,480 per channel, well within int.
struct Sums {
    int red = 0;
    int green = 0;
    int blue = 0;
    void Add(QRgb colour)
    {
        red += qRed(colour);
        green += qGreen(colour);
        blue += qBlue(colour);
    }
    void AddWhite(int count)
    {
        red += kWhite * count;
        green += kWhite * count;
        blue += kWhite * count;
    }
};

// Adds the samples of one row of the picture; `x` holds picture columns, all of them inside the picture.
void AddRow(const QImage& picture, int y, const int* x, int count, Sums& sums)
{
    const uchar* line = picture.constScanLine(y);
    switch (picture.format()) {
    case QImage::Format_RGB555: {
        const auto* pixels = reinterpret_cast<const quint16*>(line);
        for (int i = 0; i < count; ++i)
            sums.Add(Rgb555ToRgb(pixels[x[i]]));
        return;
    }
    case QImage::Format_RGB888:
        for (int i = 0; i < count; ++i) {
            const uchar* p = line + 3 * x[i];
            sums.red += p[0];
            sums.green += p[1];
            sums.blue += p[2];
        }
        return;
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32: {
        const auto* pixels = reinterpret_cast<const QRgb*>(line);
        for (int i = 0; i < count; ++i)
            sums.Add(pixels[x[i]]);
        return;
    }
    default:
        for (int i = 0; i < count; ++i)
            sums.Add(picture.pixel(x[i], y));
        return;
    }
}

} // namespace

ElementSampleSpacing ElementSampleSpacingOf(int size, int quality)
{
    if (size <= 0)
        return {};
    // Two adjacent samples per side, from the middle: size 8 gives offsets 4 and 5.
    if (quality == 5)
        return { size / 2, 1, 2 };
    // The count is rounded up: size 32 at quality 3 gives 11 offsets, 0 to 30. The cap of 64
    // matches the column array in At, so at quality 1 a larger element is sampled in its first 64
    // pixels alone.
    return { 0, quality, std::min((size + quality - 1) / quality, 64) };
}

int ElementSamplesBefore(std::int64_t start, std::int64_t end, const ElementSampleSpacing& spacing)
{
    const std::int64_t room = end - start - spacing.first;
    if (room <= 0 || spacing.step <= 0)
        return 0;
    // Rounded up because a started step already holds a sample: start 10, end 17, first 0 and step
    // 3 leave room 7 and give 3 samples, at 10, 13 and 16.
    return int(std::min<std::int64_t>((room + spacing.step - 1) / spacing.step, spacing.count));
}

QRgb ElementMeanColor(const QImage& background, int left, int top, int size, int quality)
{
    return ElementMeanColorSampler(background, size, quality).At(left, top);
}

ElementMeanColorSampler::ElementMeanColorSampler(const QImage& background, int size, int quality)
    : background_(background)
    , width_(background.width())
    , height_(background.height())
{
    if (background.isNull())
        return;
    const ElementSampleSpacing spacing = ElementSampleSpacingOf(size, std::clamp(quality, 1, 5));
    for (int i = 0; i < spacing.count; ++i)
        offsets_[std::size_t(i)] = spacing.first + i * spacing.step;
    perSide_ = spacing.count;
}

QRgb ElementMeanColorSampler::At(int left, int top) const
{
    // Without samples the division at the end would be by zero.
    if (perSide_ == 0)
        return qRgb(kWhite, kWhite, kWhite);
    const int perSide = perSide_;
    const int width = width_;
    const int height = height_;

    // The columns inside the picture; the others are white in every row. Only the first `inside` are set.
    std::array<int, 64> columns;
    int inside = 0;
    for (int i = 0; i < perSide; ++i) {
        const int x = left + offsets_[std::size_t(i)];
        if (x >= 0 && x < width)
            columns[std::size_t(inside++)] = x;
    }
    Sums sums;
    for (int i = 0; i < perSide; ++i) {
        const int y = top + offsets_[std::size_t(i)];
        if (y < 0 || y >= height) {
            sums.AddWhite(perSide);
            continue;
        }
        AddRow(background_, y, columns.data(), inside, sums);
        // Keeps each row at perSide samples: with 2 per side and one column outside a black
        // picture, each channel is 510 / 4 = 127.
        sums.AddWhite(perSide - inside);
    }
    const int samples = perSide * perSide;
    return qRgb(sums.red / samples, sums.green / samples, sums.blue / samples);
}

QPoint ElementPixelOrigin(const MapClass& map, int tile, int element)
{
    // Tiles are numbered row by row: with 10 per row, tile 23 is column 3, row 2. MapXTiles must
    // not be 0.
    return { (tile % map.MapXTiles) * map.GetMapWidthOfTile() + ElementColumnInTile(element) * map.MapWidthOfElement,
        (tile / map.MapXTiles) * map.GetMapHeightOfTile() + ElementRowInTile(element) * map.MapHeightOfElement };
}

QRgb ElementMeanColor(const QImage& background, const MapClass& map, int tile, int element, int quality)
{
    if (map.MapXTiles <= 0)
        return qRgb(kWhite, kWhite, kWhite);
    const QPoint origin = ElementPixelOrigin(map, tile, element);
    // The element's width is the side of the sampled square; its height affects the origin alone.
    return ElementMeanColor(background, origin.x(), origin.y(), map.MapWidthOfElement, quality);
}
