#include "operations/fills/elementrowcolors.h"

#include "operations/fills/elementmeancolor.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace {

constexpr int kWhiteLevel = 255;

// A block of picture columns is added up through all the sample rows before the next, so that its sums stay
// in the nearest cache: the sums of a whole row, read and written again for every sample row, would not.
constexpr int kBlock = 256;

// total / samples for every total below 2^20 (an element has at most 64 x 64 samples of at most 255), as a
// multiplication by the reciprocal.
struct Mean {
    std::uint64_t reciprocal;
    explicit Mean(int samples)
        : reciprocal((std::uint64_t(1) << 40) / std::uint64_t(samples) + 1)
    {
    }
    int operator()(int total) const { return int(std::uint64_t(total) * reciprocal >> 40); }
};

// Adds the channels of the first `span` pixels of a 16-bit row to the red, green and blue sums of their
// columns, each in the picture's 5-bit steps.
void AddRgb555Row(const quint16* pixels, int span, std::uint16_t* red, std::uint16_t* green, std::uint16_t* blue)
{
    for (int x = 0; x < span; ++x) {
        const quint16 pixel = pixels[x];
        red[x] = std::uint16_t(red[x] + (pixel >> 10 & 0x1F));
        green[x] = std::uint16_t(green[x] + (pixel >> 5 & 0x1F));
        blue[x] = std::uint16_t(blue[x] + (pixel & 0x1F));
    }
}

// The same of a 32-bit row, in the picture's 8-bit steps.
void AddRgb32Row(const QRgb* pixels, int span, std::uint16_t* red, std::uint16_t* green, std::uint16_t* blue)
{
    for (int x = 0; x < span; ++x) {
        const QRgb pixel = pixels[x];
        red[x] = std::uint16_t(red[x] + (pixel >> 16 & 0xFF));
        green[x] = std::uint16_t(green[x] + (pixel >> 8 & 0xFF));
        blue[x] = std::uint16_t(blue[x] + (pixel & 0xFF));
    }
}

// The bytes of a 24-bit row are red, green and blue of each pixel in turn: added up byte by byte, the sums
// lie in the same order.
void AddRgb888Row(const uchar* bytes, int count, std::uint16_t* sums)
{
    for (int k = 0; k < count; ++k)
        sums[k] = std::uint16_t(sums[k] + bytes[k]);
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

// The sums of AddRgb555Row over the 10 rows `lines` of a 16-bit picture all of whose pixels are samples (its
// scale's elements at scan quality 1), in fewer steps per pixel, a block of 8 columns at a time through the
// rows with its sums held in registers. Every row adds its whole pixels into one sum and its red and blue
// fields into another, four rows' fields added up before they reach it: the blue totals stay in bits 0 to 9,
// and each four rows' reds are taken out before they run out of the top, at bit 9 of the halved sum. The whole
// pixels less the red and blue fields leave the green ones in bits 5 to 14. Without it the first colour fill
// of the largest map at that quality passes 100 ms.
constexpr int kTenRows = 10;
constexpr int kTenRowsColumns = 8;

// Pixels x to x + 7 of `line`; with `Whole` false, those at `span` or beyond are 0.
template <bool Whole> void LoadRgb555Block(const quint16* line, int x, int span, quint16 (&block)[kTenRowsColumns])
{
    if constexpr (Whole) {
        std::memcpy(block, line + x, sizeof block);
    }
    else {
        for (int k = 0; k < kTenRowsColumns; ++k)
            block[k] = x + k < span ? line[x + k] : quint16(0);
    }
}

template <bool Whole>
[[gnu::always_inline]] inline void SumTenRgb555Block(const std::array<const quint16*, kTenRows>& lines, int x, int span,
    std::uint16_t (&red)[kTenRowsColumns], std::uint16_t (&green)[kTenRowsColumns],
    std::uint16_t (&blue)[kTenRowsColumns])
{
    constexpr int kColumns = kTenRowsColumns;
    constexpr std::uint16_t kRedBlue = 0x7C1F;
    std::uint16_t redBlue[kColumns] {}, whole[kColumns] {};
    std::fill_n(red, kColumns, std::uint16_t(0));
    const auto load
        = [&](int i, quint16(&pixels)[kColumns]) { LoadRgb555Block<Whole>(lines[std::size_t(i)], x, span, pixels); };
    const auto addFour = [&](int i) {
        quint16 a[kColumns], b[kColumns], c[kColumns], d[kColumns];
        load(i, a);
        load(i + 1, b);
        load(i + 2, c);
        load(i + 3, d);
        for (int k = 0; k < kColumns; ++k) {
            const auto upper = std::uint16_t((a[k] & kRedBlue) + (b[k] & kRedBlue));
            const auto lower = std::uint16_t((c[k] & kRedBlue) + (d[k] & kRedBlue));
            const auto half = std::uint16_t((unsigned(upper) + unsigned(lower) + 1) >> 1);
            red[k] = std::uint16_t(red[k] + (half >> 9));
            redBlue[k] = std::uint16_t(redBlue[k] + upper + lower);
            whole[k] = std::uint16_t(whole[k] + a[k] + b[k] + c[k] + d[k]);
        }
    };
    const auto addTwo = [&](int i) {
        quint16 a[kColumns], b[kColumns];
        load(i, a);
        load(i + 1, b);
        for (int k = 0; k < kColumns; ++k) {
            const auto fields = std::uint16_t((a[k] & kRedBlue) + (b[k] & kRedBlue));
            red[k] = std::uint16_t(red[k] + (fields >> 10));
            redBlue[k] = std::uint16_t(redBlue[k] + fields);
            whole[k] = std::uint16_t(whole[k] + a[k] + b[k]);
        }
    };
    addFour(0);
    addFour(4);
    addTwo(8);
    for (int k = 0; k < kColumns; ++k) {
        green[k] = std::uint16_t(std::uint16_t(whole[k] - redBlue[k]) >> 5 & 0x3FF);
        blue[k] = std::uint16_t(redBlue[k] & 0x3FF);
    }
}

// Writes the sums of columns 0 to `span` - 1, and 0 up to the next multiple of 8.
void SumTenRgb555Rows(const std::array<const quint16*, kTenRows>& lines, int span, std::uint16_t* red,
    std::uint16_t* green, std::uint16_t* blue)
{
    const auto block = [&]<bool Whole>(int x) {
        std::uint16_t r[kTenRowsColumns], g[kTenRowsColumns], b[kTenRowsColumns];
        SumTenRgb555Block<Whole>(lines, x, span, r, g, b);
        std::memcpy(red + x, r, sizeof r);
        std::memcpy(green + x, g, sizeof g);
        std::memcpy(blue + x, b, sizeof b);
    };
    int x = 0;
    for (; x + kTenRowsColumns <= span; x += kTenRowsColumns)
        block.template operator()<true>(x);
    if (x < span)
        block.template operator()<false>(x);
}

// The room of each channel's sums of `span` columns: SumTenRgb555Rows writes whole blocks.
int RoundedSpan(int span)
{
    return (span + kTenRowsColumns - 1) / kTenRowsColumns * kTenRowsColumns;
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
    sums_.reserve(3 * std::size_t(RoundedSpan(std::max(background.width(), 0))));
}

void ElementRowColors::Drop()
{
    picture_ = nullptr;
    columns_ = 0;
    insideColumns_ = {};
    sums_ = {};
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

    // The picture columns any sample of the row's elements reaches.
    const std::int64_t lastSample
        = std::int64_t(columns - 1) * elementWidth_ + spacing.first + std::int64_t(spacing.count - 1) * spacing.step;
    const int span = int(std::clamp<std::int64_t>(lastSample + 1, 0, picture.width()));
    const int stride = RoundedSpan(span);
    sums_.assign(3 * std::size_t(stride), 0);
    std::uint16_t* red = sums_.data();
    std::uint16_t* green = red + stride;
    std::uint16_t* blue = green + stride;
    if (format == QImage::Format_RGB555 && insideRows == kTenRows && spacing.step == 1) {
        std::array<const quint16*, kTenRows> lines;
        for (int i = 0; i < insideRows; ++i)
            lines[std::size_t(i)] = reinterpret_cast<const quint16*>(picture.constScanLine(rows[std::size_t(i)]));
        SumTenRgb555Rows(lines, span, red, green, blue);
    }
    else {
        for (int x = 0; x < span; x += kBlock) {
            const int count = std::min(kBlock, span - x);
            for (int i = 0; i < insideRows; ++i) {
                const uchar* line = picture.constScanLine(rows[std::size_t(i)]);
                if (format == QImage::Format_RGB555)
                    AddRgb555Row(reinterpret_cast<const quint16*>(line) + x, count, red + x, green + x, blue + x);
                else if (format == QImage::Format_RGB888)
                    AddRgb888Row(line + 3 * x, 3 * count, red + 3 * x);
                else
                    AddRgb32Row(reinterpret_cast<const QRgb*>(line) + x, count, red + x, green + x, blue + x);
            }
        }
    }

    // What a step of a sum is worth: 8 for the 5-bit channels of 16-bit pictures.
    const RowSamples samples { spacing, insideRows, format == QImage::Format_RGB555 ? 8 : 1, elementWidth_ };
    if (format == QImage::Format_RGB888)
        AverageElements<3>(red, red + 1, red + 2, samples, insideColumns_.data(), columns, colours);
    else
        AverageElements<1>(red, green, blue, samples, insideColumns_.data(), columns, colours);
}
