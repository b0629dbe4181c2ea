#include "operations/fills/elementcolortable.h"

#include "model/mapclass.h"
#include "operations/fills/elementmeancolor.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <new>

namespace {

constexpr int kWhite = 255;

// A pixel of a 24-bit picture, as its bytes lie.
struct Rgb888 {
    uchar red, green, blue;
};

// The sums are worked out a block of picture columns at a time through all the sample rows, the block's pixels
// and sums held in arrays of their own: the compiler then knows that pixels and sums do not overlap, keeps
// the sums in registers and turns each step into vector code, and each sum is written once. A block is as
// many sums as the compiler adds at once: 16 bytes of 24-bit rows, 8 pixels of the others.
constexpr int kByteBlock = 16;
constexpr int kPixelBlock = 8;

template <int Block> int Blocks(int count)
{
    return (count + Block - 1) / Block;
}

// Items x to x + Block - 1 of a row of `count`; those beyond the row are 0. `Whole` says that the block lies
// on the row, as all but the last do: their items are then read where they lie.
template <bool Whole, int Block, typename Item> void LoadBlock(const Item* line, int x, int count, Item (&block)[Block])
{
    if constexpr (Whole) {
        std::memcpy(block, line + x, sizeof block);
    }
    else {
        for (int k = 0; k < Block; ++k)
            block[k] = x + k < count ? line[x + k] : Item {};
    }
}

// `block.template operator()<Whole>(x)` for the blocks of `count` items, first those on the row, then the
// last, which reaches beyond it.
template <int Block, typename Each> void EachBlock(int count, Each&& block)
{
    int x = 0;
    for (; x + Block <= count; x += Block)
        block.template operator()<true>(x);
    if (x < count)
        block.template operator()<false>(x);
}

// The channel sums of 16-bit and 32-bit pictures: the red of every column, then their green, then their blue.
struct PlanarSums {
    std::size_t stride; // per channel, the span rounded up to whole blocks
    explicit PlanarSums(int span)
        : stride(std::size_t(Blocks<kPixelBlock>(span)) * kPixelBlock)
    {
    }
    std::size_t Size() const { return 3 * stride; }
    std::size_t At(std::size_t x, int channel) const { return std::size_t(channel) * stride + x; }
};

// The sums of the pixels of the rows `lines` in each of the `span` picture columns, channel by channel;
// `channels(pixel, red, green, blue)` gives a pixel's channels.
template <typename Pixel, typename Channels>
void SumColumns(const std::array<const uchar*, 64>& lines, int lineCount, int span, std::uint16_t* sums,
    Channels&& channels)
{
    EachBlock<kPixelBlock>(span, [&]<bool Whole>(int x) {
        std::uint16_t red[kPixelBlock] {}, green[kPixelBlock] {}, blue[kPixelBlock] {};
        for (int i = 0; i < lineCount; ++i) {
            Pixel pixels[kPixelBlock];
            LoadBlock<Whole>(reinterpret_cast<const Pixel*>(lines[std::size_t(i)]), x, span, pixels);
            for (int k = 0; k < kPixelBlock; ++k) {
                unsigned r, g, b;
                channels(pixels[k], r, g, b);
                red[k] = std::uint16_t(red[k] + r);
                green[k] = std::uint16_t(green[k] + g);
                blue[k] = std::uint16_t(blue[k] + b);
            }
        }
        const PlanarSums layout(span);
        std::memcpy(sums + layout.At(std::size_t(x), 0), red, sizeof red);
        std::memcpy(sums + layout.At(std::size_t(x), 1), green, sizeof green);
        std::memcpy(sums + layout.At(std::size_t(x), 2), blue, sizeof blue);
    });
}

// The channel sums of 24-bit pictures, whose rows are added up byte by byte: red, green and blue of each
// column side by side.
struct InterleavedSums {
    explicit InterleavedSums(int span)
        : size(std::size_t(Blocks<kByteBlock>(3 * span)) * kByteBlock)
    {
    }
    std::size_t size;
    std::size_t Size() const { return size; }
    std::size_t At(std::size_t x, int channel) const { return 3 * x + std::size_t(channel); }
};

void SumBytes(const std::array<const uchar*, 64>& lines, int lineCount, int bytes, std::uint16_t* sums)
{
    EachBlock<kByteBlock>(bytes, [&]<bool Whole>(int x) {
        std::uint16_t sum[kByteBlock] {};
        for (int i = 0; i < lineCount; ++i) {
            uchar in[kByteBlock];
            LoadBlock<Whole>(lines[std::size_t(i)], x, bytes, in);
            for (int k = 0; k < kByteBlock; ++k)
                sum[k] = std::uint16_t(sum[k] + in[k]);
        }
        for (int k = 0; k < kByteBlock; ++k)
            sums[x + k] = sum[k];
    });
}

// Where the samples of one element row lie.
struct RowSamples {
    ElementSampleSpacing spacing;
    int insideRows; // of the sample rows, those on the picture
    int columns;
    int elementWidth;
    const int* insideColumns; // per element column, its sample columns on the picture
};

// Each element's mean from the sums of its sample columns; `unit` is what a step of a sum is worth (8 for
// the 5-bit channels of 16-bit pictures).
template <typename Layout>
void AverageRow(const std::uint16_t* sums, const Layout& layout, const RowSamples& row, int unit, QRgb* colours)
{
    const ElementSampleSpacing& spacing = row.spacing;
    const int insideRows = row.insideRows;
    const int samples = spacing.count * spacing.count;
    // (total * reciprocal) >> 40 is total / samples for every total and count of samples below 2^20: an
    // element has at most 64 x 64 samples of at most 255.
    const std::uint64_t reciprocal = (std::uint64_t(1) << 40) / std::uint64_t(samples) + 1;
    const std::size_t step = std::size_t(spacing.step);
    for (int c = 0; c < row.columns; ++c) {
        const int inside = row.insideColumns[c];
        std::uint32_t r = 0, g = 0, b = 0;
        if (inside > 0) {
            const std::size_t left = std::size_t(c) * std::size_t(row.elementWidth) + std::size_t(spacing.first);
            for (std::size_t k = 0; k < std::size_t(inside); ++k) {
                const std::size_t x = left + k * step;
                r += sums[layout.At(x, 0)];
                g += sums[layout.At(x, 1)];
                b += sums[layout.At(x, 2)];
            }
        }
        const std::uint64_t white = std::uint64_t(kWhite) * std::uint64_t(samples - insideRows * inside);
        const auto mean = [&](std::uint32_t sum) {
            return int((std::uint64_t(sum) * std::uint64_t(unit) + white) * reciprocal >> 40);
        };
        colours[c] = qRgb(mean(r), mean(g), mean(b));
    }
}

// The 2 x 2 samples at the centre of the elements (scan quality 5), both sample rows on the picture: each
// element's four pixels read where they lie, in one pass along the two rows, for the elements whose samples
// all lie on the picture; false for each of the others, left to be measured alone.
template <typename Pixel, typename Channels>
void CentreRow(const uchar* upperLine, const uchar* lowerLine, const RowSamples& row, unsigned unit,
    Channels&& channels, QRgb* colours)
{
    const auto* upper = reinterpret_cast<const Pixel*>(upperLine);
    const auto* lower = reinterpret_cast<const Pixel*>(lowerLine);
    std::size_t x = std::size_t(row.spacing.first);
    for (int c = 0; c < row.columns; ++c, x += std::size_t(row.elementWidth)) {
        if (row.insideColumns[c] < 2)
            continue;
        unsigned red = 0, green = 0, blue = 0;
        for (const Pixel pixel : { upper[x], upper[x + 1], lower[x], lower[x + 1] }) {
            unsigned r, g, b;
            channels(pixel, r, g, b);
            red += r;
            green += g;
            blue += b;
        }
        colours[c] = qRgb(int(red * unit / 4), int(green * unit / 4), int(blue * unit / 4));
    }
}

} // namespace

bool ElementColorTable::Use(const QImage& background, const MapClass& map, int quality)
{
    Key key;
    key.picture = background.cacheKey();
    key.pictureWidth = background.width();
    key.pictureHeight = background.height();
    key.format = background.format();
    key.elementWidth = map.MapWidthOfElement;
    key.elementHeight = map.MapHeightOfElement;
    key.columns = std::max(map.MapXTiles, 0) * kElementsPerTileSide;
    key.rows = std::max(map.MapYTiles, 0) * kElementsPerTileSide;
    key.quality = std::clamp(quality, 1, 5);
    picture_ = &background;
    if (key == key_ && colours_)
        return true;
    Drop();
    const std::size_t count = std::size_t(key.columns) * std::size_t(key.rows);
    try {
        // 15 MB on the largest maps, written row by row as the fills reach them: large pages spare most of
        // the system's page handling.
        colours_ = NewLargeBlock(count * sizeof(QRgb));
        if (!colours_)
            throw std::bad_alloc();
        known_.assign(std::size_t(key.rows), false);
        insideColumns_.assign(std::size_t(key.columns), 0);
    }
    catch (const std::bad_alloc&) {
        Drop();
        return false;
    }
    key_ = key;
    const ElementSampleSpacing spacing = ElementSampleSpacingOf(key.elementWidth, key.quality);
    for (int c = 0; c < key.columns; ++c)
        insideColumns_[std::size_t(c)]
            = ElementSamplesBefore(std::int64_t(c) * key.elementWidth, key.pictureWidth, spacing);
    return true;
}

void ElementColorTable::Drop()
{
    key_ = {};
    colours_.reset();
    known_ = {};
    insideColumns_ = {};
    sums_ = {};
}

const QRgb* ElementColorTable::Row(int y)
{
    QRgb* colours = reinterpret_cast<QRgb*>(colours_.get()) + std::size_t(y) * std::size_t(key_.columns);
    if (!known_[std::size_t(y)]) {
        Measure(y, colours);
        known_[std::size_t(y)] = true;
    }
    return colours;
}

// One pass over the element row's sample rows adds each picture column's samples up, channel by channel;
// then each element adds up its sample columns. Samples off the picture count as white.
void ElementColorTable::Measure(int y, QRgb* colours)
{
    const int columns = key_.columns;
    const QImage& picture = *picture_;
    const ElementSampleSpacing spacing = ElementSampleSpacingOf(key_.elementWidth, key_.quality);
    const std::int64_t top = std::int64_t(y) * key_.elementHeight;
    std::array<int, 64> rows;
    int insideRows = 0;
    for (int i = 0; i < spacing.count; ++i) {
        const std::int64_t row = top + spacing.first + std::int64_t(i) * spacing.step;
        if (row >= 0 && row < key_.pictureHeight)
            rows[std::size_t(insideRows++)] = int(row);
    }
    if (picture.isNull() || spacing.count == 0 || insideRows == 0) {
        std::fill_n(colours, columns, qRgb(kWhite, kWhite, kWhite));
        return;
    }
    const QImage::Format format = key_.format;
    if (format != QImage::Format_RGB555 && format != QImage::Format_RGB888 && format != QImage::Format_RGB32
        && format != QImage::Format_ARGB32) {
        // Formats the fills meet rarely: each element measured alone.
        const ElementMeanColorSampler sampler(picture, key_.elementWidth, key_.quality);
        for (int c = 0; c < columns; ++c)
            colours[c] = sampler.At(c * key_.elementWidth, int(top));
        return;
    }

    const auto rgb555 = [](quint16 v, unsigned& r, unsigned& g, unsigned& b) {
        r = v >> 10 & 31;
        g = v >> 5 & 31;
        b = v & 31;
    };
    const auto rgb888 = [](Rgb888 v, unsigned& r, unsigned& g, unsigned& b) {
        r = v.red;
        g = v.green;
        b = v.blue;
    };
    const auto rgb32 = [](QRgb v, unsigned& r, unsigned& g, unsigned& b) {
        r = unsigned(qRed(v));
        g = unsigned(qGreen(v));
        b = unsigned(qBlue(v));
    };
    const RowSamples samples { spacing, insideRows, columns, key_.elementWidth, insideColumns_.data() };
    if (spacing.count == 2 && spacing.step == 1 && insideRows == 2) {
        const uchar* upper = picture.constScanLine(rows[0]);
        const uchar* lower = picture.constScanLine(rows[1]);
        if (format == QImage::Format_RGB555)
            CentreRow<quint16>(upper, lower, samples, 8, rgb555, colours);
        else if (format == QImage::Format_RGB888)
            CentreRow<Rgb888>(upper, lower, samples, 1, rgb888, colours);
        else
            CentreRow<QRgb>(upper, lower, samples, 1, rgb32, colours);
        const ElementMeanColorSampler sampler(picture, key_.elementWidth, key_.quality);
        for (int c = 0; c < columns; ++c)
            if (insideColumns_[std::size_t(c)] < 2)
                colours[c] = sampler.At(c * key_.elementWidth, int(top));
        return;
    }

    // The picture columns any sample of the row's elements reaches, and their sums.
    const std::int64_t lastSample = std::int64_t(columns - 1) * key_.elementWidth + spacing.first
        + std::int64_t(spacing.count - 1) * spacing.step;
    const int span = int(std::min<std::int64_t>(key_.pictureWidth, lastSample + 1));
    const bool bytes = format == QImage::Format_RGB888;
    const InterleavedSums byteLayout(span);
    const PlanarSums pixelLayout(span);
    sums_.resize(bytes ? byteLayout.Size() : pixelLayout.Size());
    std::uint16_t* sums = sums_.data();
    std::array<const uchar*, 64> lines;
    for (int i = 0; i < insideRows; ++i)
        lines[std::size_t(i)] = picture.constScanLine(rows[std::size_t(i)]);
    if (format == QImage::Format_RGB555)
        SumColumns<quint16>(lines, insideRows, span, sums, rgb555);
    else if (bytes)
        SumBytes(lines, insideRows, 3 * span, sums);
    else
        SumColumns<QRgb>(lines, insideRows, span, sums, rgb32);
    if (bytes)
        AverageRow(sums, byteLayout, samples, 1, colours);
    else
        AverageRow(sums, pixelLayout, samples, format == QImage::Format_RGB555 ? 8 : 1, colours);
}
