#include "operations/fills/elementrowcolors.h"

#include "operations/fills/elementmeancolor.h"
#include "operations/reciprocaldivision.h"

#include <algorithm>
#include <array>
#include <bit>

namespace {

constexpr int kWhiteLevel = 255;

// total / samples by a multiplication, for every total of an element's samples (at most 64 x 64 of at most
// 255: total x samples stays below 2^32).
struct Mean {
    std::uint64_t reciprocal;
    explicit Mean(int samples)
        : reciprocal(RoundedUpReciprocal<40>(std::uint64_t(samples)))
    {
    }
    int operator()(int total) const { return int(DivideByReciprocal<40>(std::uint64_t(total), reciprocal)); }
};

// The sample rows are added to the sums four at a time, so that the sums are read and written once for four
// rows rather than for each: the rows beyond the last are a row of zeros.
constexpr int kRowsAtOnce = 4;
using RowGroup = std::array<const uchar*, kRowsAtOnce>;

// Adds `count` bytes of each row of a group to their sums. The bytes of 24-bit and 32-bit rows are the
// channels of each pixel in turn: added up byte by byte, the sums lie in the same order.
void AddByteRows(const RowGroup& lines, std::size_t count, std::uint16_t* __restrict sums)
{
    const uchar* __restrict a = lines[0];
    const uchar* __restrict b = lines[1];
    const uchar* __restrict c = lines[2];
    const uchar* __restrict d = lines[3];
    for (std::size_t k = 0; k < count; ++k)
        sums[k] = std::uint16_t(sums[k] + a[k] + b[k] + c[k] + d[k]);
}

// The 5-bit fields from bit `shift` of four pixels added up.
unsigned FieldTotal(unsigned p, unsigned q, unsigned r, unsigned s, int shift)
{
    return (p >> shift & 0x1F) + (q >> shift & 0x1F) + (r >> shift & 0x1F) + (s >> shift & 0x1F);
}

// Adds the 5-bit channels of the first `span` pixels of each row of a group of 16-bit rows to the red, green
// and blue sums of their columns.
void AddRgb555Rows(const RowGroup& lines, std::size_t span, std::uint16_t* __restrict red,
    std::uint16_t* __restrict green, std::uint16_t* __restrict blue)
{
    const auto* __restrict a = reinterpret_cast<const quint16*>(lines[0]);
    const auto* __restrict b = reinterpret_cast<const quint16*>(lines[1]);
    const auto* __restrict c = reinterpret_cast<const quint16*>(lines[2]);
    const auto* __restrict d = reinterpret_cast<const quint16*>(lines[3]);
    for (std::size_t x = 0; x < span; ++x) {
        const unsigned p = a[x], q = b[x], r = c[x], s = d[x];
        red[x] = std::uint16_t(red[x] + FieldTotal(p, q, r, s, 10));
        green[x] = std::uint16_t(green[x] + FieldTotal(p, q, r, s, 5));
        blue[x] = std::uint16_t(blue[x] + FieldTotal(p, q, r, s, 0));
    }
}

// Where the samples of one element row lie.
struct RowSamples {
    ElementSampleSpacing spacing;
    int insideRows; // of the sample rows, those on the picture
    int unit; // what a step of a sum is worth
    int elementWidth;
};

// Each element's colour from the sums of its sample columns, those of column x at red[x * Stride],
// green[x * Stride] and blue[x * Stride]; `insideColumns` gives each element's sample columns on the picture.
template <std::size_t Stride>
void AverageElements(const std::uint16_t* red, const std::uint16_t* green, const std::uint16_t* blue,
    const RowSamples& row, const int* insideColumns, int columns, QRgb* colours)
{
    const ElementSampleSpacing& spacing = row.spacing;
    const int samples = spacing.count * spacing.count;
    const Mean mean(samples);
    const std::size_t step = Stride * std::size_t(spacing.step);
    for (int c = 0; c < columns; ++c) {
        const int inside = insideColumns[c];
        const std::size_t left = Stride * (std::size_t(c) * std::size_t(row.elementWidth) + std::size_t(spacing.first));
        int r = 0, g = 0, b = 0;
        for (int k = 0; k < inside; ++k) {
            const std::size_t x = left + std::size_t(k) * step;
            r += red[x];
            g += green[x];
            b += blue[x];
        }
        const int white = kWhiteLevel * (samples - row.insideRows * inside);
        colours[c] = qRgb(mean(r * row.unit + white), mean(g * row.unit + white), mean(b * row.unit + white));
    }
}

// The colours of elements of few sample columns, each element's samples added up where they lie, a picture
// row at a time: the columns between them are never read. `channels(line, x, r, g, b)` adds the channels of
// pixel x of a line; `totals` has room for three per element.
template <typename Channels>
void AverageSparseElements(const std::array<const uchar*, 64>& lines, const RowSamples& row,
    const int* insideColumns, int columns, Channels&& channels, int* totals, QRgb* colours)
{
    const ElementSampleSpacing& spacing = row.spacing;
    const std::size_t width = std::size_t(row.elementWidth);
    const std::size_t step = std::size_t(spacing.step);
    std::fill_n(totals, 3 * std::size_t(columns), 0);
    for (int i = 0; i < row.insideRows; ++i) {
        const uchar* line = lines[std::size_t(i)];
        for (int c = 0; c < columns; ++c) {
            const std::size_t left = std::size_t(c) * width + std::size_t(spacing.first);
            int* total = totals + 3 * std::size_t(c);
            for (int k = 0; k < insideColumns[c]; ++k)
                channels(line, left + std::size_t(k) * step, total[0], total[1], total[2]);
        }
    }
    const int samples = spacing.count * spacing.count;
    const Mean mean(samples);
    for (int c = 0; c < columns; ++c) {
        const int* total = totals + 3 * std::size_t(c);
        const int white = kWhiteLevel * (samples - row.insideRows * insideColumns[c]);
        colours[c] = qRgb(mean(total[0] * row.unit + white), mean(total[1] * row.unit + white),
            mean(total[2] * row.unit + white));
    }
}

} // namespace

void ElementRowColors::Use(const QImage& background, int elementWidth, int elementHeight, int columns, int quality)
{
    picture_ = &background;
    elementWidth_ = elementWidth;
    elementHeight_ = elementHeight;
    columns_ = std::max(columns, 0);
    quality_ = std::clamp(quality, 1, 5);
    insideColumns_.assign(std::size_t(columns_), 0);
    const ElementSampleSpacing spacing = ElementSampleSpacingOf(elementWidth_, quality_);
    for (int c = 0; c < columns_; ++c)
        insideColumns_[std::size_t(c)]
            = ElementSamplesBefore(std::int64_t(c) * elementWidth_, background.width(), spacing);
    // The sums of a row reach no further than the picture's width: Measure then takes no memory.
    sums_.reserve(4 * std::size_t(std::max(background.width(), 0)));
    zeros_.assign(std::size_t(std::max<qsizetype>(background.bytesPerLine(), 0)), 0);
    totals_.resize(3 * std::size_t(columns_));
    rgb555_.Use(background, elementWidth_, spacing, insideColumns_);
}

void ElementRowColors::Drop()
{
    picture_ = nullptr;
    columns_ = 0;
    insideColumns_ = {};
    sums_ = {};
    zeros_ = {};
    totals_ = {};
    rgb555_.Drop();
}

// One pass over the element row's sample rows adds each picture column's samples up, channel by channel;
// then each element adds up its sample columns. Samples off the picture count as white.
void ElementRowColors::Measure(int y, QRgb* colours)
{
    const int columns = columns_;
    const QImage& picture = *picture_;
    const ElementSampleSpacing spacing = ElementSampleSpacingOf(elementWidth_, quality_);
    const std::int64_t top = std::int64_t(y) * elementHeight_;
    std::array<int, 64> rows;
    int insideRows = 0;
    for (int i = 0; i < spacing.count; ++i) {
        const std::int64_t row = top + spacing.first + std::int64_t(i) * spacing.step;
        if (row >= 0 && row < picture.height())
            rows[std::size_t(insideRows++)] = int(row);
    }
    if (picture.isNull() || spacing.count == 0 || insideRows == 0) {
        std::fill_n(colours, columns, qRgb(kWhiteLevel, kWhiteLevel, kWhiteLevel));
        return;
    }
    const QImage::Format format = picture.format();
    if (format != QImage::Format_RGB555 && format != QImage::Format_RGB888 && format != QImage::Format_RGB32
        && format != QImage::Format_ARGB32) {
        // Formats the fills meet rarely: each element measured alone.
        const ElementMeanColorSampler sampler(picture, elementWidth_, quality_);
        for (int c = 0; c < columns; ++c)
            colours[c] = sampler.At(c * elementWidth_, int(top));
        return;
    }

    if (Rgb555RowColors::Measures(format, elementWidth_, spacing, insideRows)) {
        rgb555_.Measure(
            picture, rows.data(), insideRows, spacing, elementWidth_, columns, insideColumns_.data(), colours);
        return;
    }

    // What a step of a sum is worth: 8 for the 5-bit channels of 16-bit pictures.
    const RowSamples samples { spacing, insideRows, format == QImage::Format_RGB555 ? 8 : 1, elementWidth_ };
    // At most a fifth of an element's columns are samples (scan quality 5): their pixels are added up where
    // they lie, not whole rows.
    if (5 * spacing.count <= elementWidth_) {
        std::array<const uchar*, 64> lines;
        for (int i = 0; i < insideRows; ++i)
            lines[std::size_t(i)] = picture.constScanLine(rows[std::size_t(i)]);
        const int* inside = insideColumns_.data();
        if (format == QImage::Format_RGB555)
            AverageSparseElements(lines, samples, inside, columns,
                [](const uchar* line, std::size_t x, int& r, int& g, int& b) {
                    const unsigned pixel = reinterpret_cast<const quint16*>(line)[x];
                    r += int(pixel >> 10 & 0x1F);
                    g += int(pixel >> 5 & 0x1F);
                    b += int(pixel & 0x1F);
                }, totals_.data(), colours);
        else if (format == QImage::Format_RGB888)
            AverageSparseElements(lines, samples, inside, columns,
                [](const uchar* line, std::size_t x, int& r, int& g, int& b) {
                    const uchar* pixel = line + 3 * x;
                    r += pixel[0];
                    g += pixel[1];
                    b += pixel[2];
                }, totals_.data(), colours);
        else
            AverageSparseElements(lines, samples, inside, columns,
                [](const uchar* line, std::size_t x, int& r, int& g, int& b) {
                    const QRgb pixel = reinterpret_cast<const QRgb*>(line)[x];
                    r += qRed(pixel);
                    g += qGreen(pixel);
                    b += qBlue(pixel);
                }, totals_.data(), colours);
        return;
    }

    // The picture columns any sample of the row's elements reaches.
    const std::int64_t lastSample
        = std::int64_t(columns - 1) * elementWidth_ + spacing.first + std::int64_t(spacing.count - 1) * spacing.step;
    const std::size_t span = std::size_t(std::clamp<std::int64_t>(lastSample + 1, 0, picture.width()));
    const std::size_t pixelBytes = std::size_t(picture.depth() / 8);
    sums_.assign(std::max<std::size_t>(3, pixelBytes) * span, 0);
    std::uint16_t* sums = sums_.data();
    for (int i = 0; i < insideRows; i += kRowsAtOnce) {
        RowGroup lines;
        for (int k = 0; k < kRowsAtOnce; ++k)
            lines[std::size_t(k)] = i + k < insideRows ? picture.constScanLine(rows[std::size_t(i + k)]) : zeros_.data();
        if (format == QImage::Format_RGB555)
            AddRgb555Rows(lines, span, sums, sums + span, sums + 2 * span);
        else
            AddByteRows(lines, pixelBytes * span, sums);
    }

    const int* inside = insideColumns_.data();
    if (format == QImage::Format_RGB555)
        AverageElements<1>(sums, sums + span, sums + 2 * span, samples, inside, columns, colours);
    else if (format == QImage::Format_RGB888)
        AverageElements<3>(sums, sums + 1, sums + 2, samples, inside, columns, colours);
    else if constexpr (std::endian::native == std::endian::little) // 32-bit pixels: blue, green, red, alpha
        AverageElements<4>(sums + 2, sums + 1, sums, samples, inside, columns, colours);
    else
        AverageElements<4>(sums + 1, sums + 2, sums + 3, samples, inside, columns, colours);
}
