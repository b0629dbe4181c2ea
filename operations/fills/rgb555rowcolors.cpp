#include "operations/fills/rgb555rowcolors.h"

#include "model/mapgeometry.h"
#include "operations/lanesums.h"
#include "operations/reciprocaldivision.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

namespace rgb555rowcolors {
namespace {

// The sums are worked out a block of 8 picture columns at a time through all the sample rows, the block's
// pixels and sums held in arrays of their own: the compiler then keeps the sums in registers.
constexpr int kPixelBlock = 8;

constexpr int kWhiteLevel = 255;

// The count of blocks of `block` items that hold `count` items.
int Blocks(int count, int block)
{
    return (count + block - 1) / block;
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

// Four 16-bit sums as one 64-bit word, read where they lie.
std::uint64_t FourSums(const std::uint16_t* sums)
{
    std::uint64_t word;
    std::memcpy(&word, sums, sizeof word);
    return word;
}

// An element's totals of one channel are added up four sums at a time, as 64-bit words of 16-bit lanes,
// when they fit 16 bits (SumOfLanes; its 1 in every lane comes from the object's memory, so that the compiler
// makes one multiplication of it, not several shifts). The sums beyond the last column are read, never counted: room for a word more.
constexpr std::size_t kWordRoom = 4;

// The channel sums: the red of every column, then their green, then their blue.
struct PlanarSums {
    std::size_t stride; // per channel, the span rounded up to whole blocks
    explicit PlanarSums(int span)
        : stride(std::size_t(Blocks(span, kPixelBlock)) * kPixelBlock)
    {
    }
    std::size_t Size() const { return 3 * stride + kWordRoom; }
    std::size_t At(std::size_t x, int channel) const { return std::size_t(channel) * stride + x; }
};

// It measures the elements of the 16-bit scale, whole element rows of them at scan qualities 1 and 2.
constexpr int kElementSize = ElementSizeForScale(kScale16Bit);

// The sums of the 10 rows of quality 1, in fewer steps per pixel than a channel at a time. Every row adds its
// whole pixels into one sum and its red and blue fields into another, four rows' fields added up before they
// reach it: there the blue totals stay in bits 0 to 9, carrying into nothing (10 rows of 31), and the red ones
// run out of the top, so each four rows' reds are taken out before, at bit 9 of the halved sum (the average of
// two 16-bit numbers keeps the 17th bit). The whole pixels less the red and blue fields leave the green ones,
// which stay below bit 15 (10 rows of 31 in bits 5 to 14), and bit 15 of every pixel, which lands on bit 15
// alone.
constexpr int kFewRgb555Rows = kElementSize;

// The sums of the 8 columns from `x` of the rows `pixelLines`.
template <bool Whole>
[[gnu::always_inline]] inline void SumRgb555Block(const std::array<const quint16*, kFewRgb555Rows>& pixelLines,
    int x, int span, std::uint16_t (&red)[kPixelBlock], std::uint16_t (&green)[kPixelBlock],
    std::uint16_t (&blue)[kPixelBlock])
{
    constexpr std::uint16_t kRedBlue = 0x7C1F;
    std::uint16_t redBlue[kPixelBlock] {}, whole[kPixelBlock] {};
    std::fill_n(red, kPixelBlock, std::uint16_t(0));
    const auto load
        = [&](int i, quint16(&pixels)[kPixelBlock]) { LoadBlock<Whole>(pixelLines[std::size_t(i)], x, span, pixels); };
    const auto addFour = [&](int i) {
        quint16 a[kPixelBlock], b[kPixelBlock], c[kPixelBlock], d[kPixelBlock];
        load(i, a);
        load(i + 1, b);
        load(i + 2, c);
        load(i + 3, d);
        for (int k = 0; k < kPixelBlock; ++k) {
            const auto upper = std::uint16_t((a[k] & kRedBlue) + (b[k] & kRedBlue));
            const auto lower = std::uint16_t((c[k] & kRedBlue) + (d[k] & kRedBlue));
            const auto half = std::uint16_t((unsigned(upper) + unsigned(lower) + 1) >> 1);
            red[k] = std::uint16_t(red[k] + (half >> 9));
            redBlue[k] = std::uint16_t(redBlue[k] + upper + lower);
            whole[k] = std::uint16_t(whole[k] + a[k] + b[k] + c[k] + d[k]);
        }
    };
    const auto addTwo = [&](int i) {
        quint16 a[kPixelBlock], b[kPixelBlock];
        load(i, a);
        load(i + 1, b);
        for (int k = 0; k < kPixelBlock; ++k) {
            const auto fields = std::uint16_t((a[k] & kRedBlue) + (b[k] & kRedBlue));
            red[k] = std::uint16_t(red[k] + (fields >> 10));
            redBlue[k] = std::uint16_t(redBlue[k] + fields);
            whole[k] = std::uint16_t(whole[k] + a[k] + b[k]);
        }
    };
    static_assert(kFewRgb555Rows == 10);
    addFour(0);
    addFour(4);
    addTwo(8);
    for (int k = 0; k < kPixelBlock; ++k) {
        green[k] = std::uint16_t(std::uint16_t(whole[k] - redBlue[k]) >> 5 & 0x3FF);
        blue[k] = std::uint16_t(redBlue[k] & 0x3FF);
    }
}

// Functions of their own, here and below: written inline into their caller, the blocks are no longer kept in
// vectors.
[[gnu::noinline]] void SumFewRgb555Rows(const std::array<const uchar*, 64>& lines, int span, std::uint16_t* sums)
{
    // The rows' starts, where the writing of the sums cannot reach them: the compiler keeps them in registers
    // rather than reading them again for every block.
    std::array<const quint16*, kFewRgb555Rows> pixelLines;
    for (std::size_t i = 0; i < pixelLines.size(); ++i)
        pixelLines[i] = reinterpret_cast<const quint16*>(lines[i]);
    const PlanarSums layout(span);
    EachBlock<kPixelBlock>(span, [&]<bool Whole>(int x) {
        std::uint16_t red[kPixelBlock], green[kPixelBlock], blue[kPixelBlock];
        SumRgb555Block<Whole>(pixelLines, x, span, red, green, blue);
        std::memcpy(sums + layout.At(std::size_t(x), 0), red, sizeof red);
        std::memcpy(sums + layout.At(std::size_t(x), 1), green, sizeof green);
        std::memcpy(sums + layout.At(std::size_t(x), 2), blue, sizeof blue);
    });
}

// Quality 2 samples every second column from an even one, 5 of 5 rows: the sums of each even column's samples,
// packed in one word, blue in bits 0 to 9, green in 10 to 19, red in 20 to 29, as an element's totals fit 10
// bits (25 samples of 31). An element's totals are then its sample columns' words added up, one add a column
// for the three, and the odd columns are never added up. The plain form, which sums every column channel by
// channel, takes the first colour fill of the largest map at quality 2 past its line on a busy machine.
constexpr int kPackedSamples = kElementSize / 2;

// Word j holds column 2j: each pair of pixels is read as one 32-bit word, its even pixel's red and blue fields
// added up in one sum (blue in bits 0 to 9, red above) and its green ones in another (bits 5 to 14), four pairs,
// a vector of the compiler's, at a time.
constexpr int kPairBlock = 4;

[[gnu::noinline]] void SumEvenRgb555Columns(const std::array<const uchar*, 64>& lines, int span, std::uint32_t* words)
{
    // Of an odd span, the last pair's second pixel may lie past the picture, but not past its row, whose bytes
    // QImage rounds up to 4.
    const int pairs = (span + 1) / 2;
    std::array<const std::uint32_t*, kPackedSamples> pairLines;
    for (std::size_t i = 0; i < pairLines.size(); ++i)
        pairLines[i] = reinterpret_cast<const std::uint32_t*>(lines[i]);
    constexpr int kEvenShift = std::endian::native == std::endian::little ? 0 : 16;
    EachBlock<kPairBlock>(pairs, [&]<bool Whole>(int j) {
        std::uint32_t redBlue[kPairBlock] {}, green[kPairBlock] {};
        const auto add = [&](std::size_t i) {
            std::uint32_t pair[kPairBlock];
            LoadBlock<Whole>(pairLines[i], j, pairs, pair);
            for (int k = 0; k < kPairBlock; ++k) {
                const std::uint32_t even = pair[k] >> kEvenShift;
                redBlue[k] += even & 0x7C1F;
                green[k] += even & 0x03E0;
            }
        };
        // Row by row, written out: a loop over them leaves the sums in memory.
        static_assert(kPackedSamples == 5);
        add(0);
        add(1);
        add(2);
        add(3);
        add(4);
        for (int k = 0; k < kPairBlock; ++k)
            words[j + k] = (redBlue[k] & 0x3FF) | green[k] << 5 | (redBlue[k] >> 10) << 20;
    });
}

// Where the samples of one element row lie.
struct RowSamples {
    ElementSampleSpacing spacing;
    int insideRows; // of the sample rows, those on the picture
    int columns;
    int elementWidth;
    const int* insideColumns; // per element column, its sample columns on the picture
    int wholeColumns; // the first element columns, all of whose sample columns lie on the picture

    // The same of the element columns from `first` on.
    RowSamples From(int first) const
    {
        return { spacing, insideRows, columns - first, elementWidth, insideColumns + first,
            std::max(wholeColumns - first, 0) };
    }
};

// The colour of an element all of whose `samples` lie on the picture, from its channel totals, a step of which
// is worth `unit`, each divided by the reciprocal of the samples (an element has at most 64 x 64 samples of at
// most 255: total x samples stays below 2^32). No white to add: the unit goes into the reciprocal, and the
// means, at most 255, need no masking.
struct WholeMeans {
    std::uint64_t factor;
    WholeMeans(int samples, int unit)
        : factor(std::uint64_t(unit) * RoundedUpReciprocal<40>(std::uint64_t(samples)))
    {
    }
    QRgb operator()(std::uint32_t r, std::uint32_t g, std::uint32_t b) const
    {
        const auto mean = [&](std::uint32_t sum) { return std::uint32_t(DivideByReciprocal<40>(sum, factor)); };
        return 0xFF000000u | mean(r) << 16 | mean(g) << 8 | mean(b);
    }
};

// Each element's mean from the sums of its sample columns; `unit` is what a step of a sum is worth (8 for
// the 5-bit channels of 16-bit pictures). `whole(left, red, green, blue)` adds up the totals of an element
// whose first column is `left` and whose samples all lie on the picture; `part(left, inside, red, green, blue)`
// those of the other elements, of their first `inside` sample columns.
template <typename Whole, typename Part>
void AverageRow(const RowSamples& row, int unit, Whole&& whole, Part&& part, QRgb* colours)
{
    const ElementSampleSpacing& spacing = row.spacing;
    const int insideRows = row.insideRows;
    const int samples = spacing.count * spacing.count;
    const std::uint64_t reciprocal = RoundedUpReciprocal<40>(std::uint64_t(samples)); // as WholeMeans's
    const std::size_t width = std::size_t(row.elementWidth);
    const auto mean = [&](std::uint32_t sum, std::uint64_t white) {
        return int(DivideByReciprocal<40>(std::uint64_t(sum) * std::uint64_t(unit) + white, reciprocal));
    };
    const WholeMeans wholeMeans(samples, unit);
    int c = 0;
    for (; c < row.wholeColumns; ++c) {
        std::uint32_t r = 0, g = 0, b = 0;
        whole(std::size_t(c) * width, r, g, b);
        colours[c] = wholeMeans(r, g, b);
    }
    for (; c < row.columns; ++c) {
        const int inside = row.insideColumns[c];
        const std::size_t left = std::size_t(c) * width;
        std::uint32_t r = 0, g = 0, b = 0;
        if (inside == spacing.count)
            whole(left, r, g, b);
        else
            part(left, std::size_t(inside), r, g, b);
        const std::uint64_t white = std::uint64_t(kWhiteLevel) * std::uint64_t(samples - insideRows * inside);
        colours[c] = qRgb(mean(r, white), mean(g, white), mean(b, white));
    }
}

// AverageRow's `part` of sums laid out by `layout`: the sums added one by one.
auto SumsOneByOne(const std::uint16_t* sums, const PlanarSums& layout, const ElementSampleSpacing& spacing)
{
    return [=](std::size_t left, std::size_t inside, std::uint32_t& r, std::uint32_t& g, std::uint32_t& b) {
        for (std::size_t k = 0; k < inside; ++k) {
            const std::size_t x = left + std::size_t(spacing.first) + k * std::size_t(spacing.step);
            r += sums[layout.At(x, 0)];
            g += sums[layout.At(x, 1)];
            b += sums[layout.At(x, 2)];
        }
    };
}

// An element's total of one channel at quality 1, its 10 sums from `from` on: two words of them and the first
// two lanes of a third, added up (three words of 10 rows of 31 fit every lane).
std::uint32_t PlanarTotal(const std::uint16_t* from, std::uint64_t spread)
{
    static_assert(kElementSize == 10);
    return std::uint32_t(
        SumOfLanes<16>(FourSums(from) + FourSums(from + 4) + (FourSums(from + 8) & 0xFFFFFFFFu), spread));
}

// AverageRow of the sums of quality 1 through PlanarTotal.
void AveragePlanarRow(
    const std::uint16_t* sums, const PlanarSums& layout, const RowSamples& row, std::uint64_t spread, QRgb* colours)
{
    const std::size_t stride = layout.stride;
    AverageRow(
        row, 8,
        [&](std::size_t left, std::uint32_t& r, std::uint32_t& g, std::uint32_t& b) {
            const std::uint16_t* from = sums + left;
            r = PlanarTotal(from, spread);
            g = PlanarTotal(from + stride, spread);
            b = PlanarTotal(from + 2 * stride, spread);
        },
        SumsOneByOne(sums, layout, row.spacing), colours);
}

// The colours of the elements all of whose samples lie on the picture, from their packed totals: every total a
// channel reaches (10 bits) with its mean, as WholeMeans takes it, at its place in the colour. A colour is then
// three loads, where WholeMeans takes three multiplications and their shifts.
struct PackedMeans {
    static constexpr std::size_t kTotals = 1024;

    static void Fill(std::vector<QRgb>& table, int samples)
    {
        table.resize(3 * kTotals);
        const WholeMeans means(samples, 8);
        for (std::uint32_t total = 0; total < kTotals; ++total) {
            table[total] = means(total, 0, 0);
            table[kTotals + total] = means(0, total, 0) & 0xFF00;
            table[2 * kTotals + total] = means(0, 0, total) & 0xFF;
        }
    }

    explicit PackedMeans(const QRgb* table)
        : red(table)
        , green(table + kTotals)
        , blue(table + 2 * kTotals)
    {
    }
    QRgb operator()(std::uint32_t sum) const { return red[sum >> 20] | green[sum >> 10 & 0x3FF] | blue[sum & 0x3FF]; }

    const QRgb* red;
    const QRgb* green;
    const QRgb* blue;
};

// AverageRow of the packed sums of even columns (see kPackedSamples), the elements all of whose samples lie on the
// picture through PackedMeans, `means`.
void AveragePackedRow(const std::uint32_t* words, const RowSamples& row, const QRgb* means, QRgb* colours)
{
    constexpr std::size_t kPairsPerElement = kElementSize / 2;
    const PackedMeans colour(means);
    const int wholeColumns = row.wholeColumns;
    const std::uint32_t* from = words;
    for (int c = 0; c < wholeColumns; ++c, from += kPairsPerElement) {
        std::uint32_t sum = 0;
        for (std::size_t k = 0; k < kPackedSamples; ++k)
            sum += from[k];
        colours[c] = colour(sum);
    }
    // The others, from the first element left on.
    const RowSamples rest = row.From(wholeColumns);
    const std::uint32_t* restWords = words + std::size_t(wholeColumns) * kPairsPerElement;
    const auto part = [&](std::size_t left, std::size_t inside, std::uint32_t& r, std::uint32_t& g, std::uint32_t& b) {
        std::uint32_t sum = 0;
        for (std::size_t k = 0; k < inside; ++k)
            sum += restWords[left / 2 + k];
        r = sum >> 20;
        g = sum >> 10 & 0x3FF;
        b = sum & 0x3FF;
    };
    AverageRow(
        rest, 8,
        [&](std::size_t left, std::uint32_t& r, std::uint32_t& g, std::uint32_t& b) {
            part(left, kPackedSamples, r, g, b);
        },
        part, colours + wholeColumns);
}

// The colours of one element row (see Rgb555RowColors::Measure), its sums made in `sumRoom` or `packedRoom`.
void MeasureRow(const QImage& picture, const int* rows, int insideRows, const ElementSampleSpacing& spacing,
    int elementWidth, int columns, const int* insideColumns, int wholeColumns, std::vector<std::uint16_t>& sumRoom,
    std::vector<std::uint32_t>& packedRoom, const QRgb* packedMeans, std::uint64_t spread, QRgb* colours)
{
    std::array<const uchar*, 64> lines;
    for (int i = 0; i < insideRows; ++i)
        lines[std::size_t(i)] = picture.constScanLine(rows[i]);
    const RowSamples samples { spacing, insideRows, columns, elementWidth, insideColumns, wholeColumns };
    // The picture columns any sample of the row's elements reaches, and their sums.
    const std::int64_t lastSample
        = std::int64_t(columns - 1) * elementWidth + spacing.first + std::int64_t(spacing.count - 1) * spacing.step;
    const int span = int(std::clamp<std::int64_t>(lastSample + 1, 0, picture.width()));
    if (spacing.step == 2) {
        packedRoom.resize(std::size_t(Blocks((span + 1) / 2, kPairBlock)) * kPairBlock);
        SumEvenRgb555Columns(lines, span, packedRoom.data());
        AveragePackedRow(packedRoom.data(), samples, packedMeans, colours);
        return;
    }
    const PlanarSums layout(span);
    sumRoom.resize(layout.Size());
    SumFewRgb555Rows(lines, span, sumRoom.data());
    AveragePlanarRow(sumRoom.data(), layout, samples, spread, colours);
}

} // namespace
} // namespace rgb555rowcolors

bool Rgb555RowColors::Measures(
    QImage::Format format, int elementWidth, const ElementSampleSpacing& spacing, int insideRows)
{
    // Quality 1 or 2 of the scale's elements: all of their 10 or 5 sample rows, from the first.
    return format == QImage::Format_RGB555 && elementWidth == rgb555rowcolors::kElementSize && spacing.step <= 2
        && spacing.first == 0 && insideRows == spacing.count;
}

void Rgb555RowColors::Use(const QImage& background, int elementWidth, const ElementSampleSpacing& spacing,
    const std::vector<int>& insideColumns)
{
    namespace rows = rgb555rowcolors;
    // Fewer of an element's samples lie on the picture the further right it lies.
    wholeColumns_ = int(std::find_if(insideColumns.begin(), insideColumns.end(), [&](int inside) {
        return inside < spacing.count;
    }) - insideColumns.begin());
    if (background.format() != QImage::Format_RGB555)
        return;
    const int width = std::max(background.width(), 0);
    sums_.reserve(rows::PlanarSums(width).Size());
    packed_.reserve(std::size_t(rows::Blocks((width + 1) / 2, rows::kPairBlock)) * rows::kPairBlock);
    if (Measures(background.format(), elementWidth, spacing, spacing.count) && spacing.step == 2)
        rows::PackedMeans::Fill(packedMeans_, spacing.count * spacing.count);
}

void Rgb555RowColors::Drop()
{
    wholeColumns_ = 0;
    sums_ = {};
    packed_ = {};
    packedMeans_ = {};
}

void Rgb555RowColors::Measure(const QImage& picture, const int* rows, int insideRows,
    const ElementSampleSpacing& spacing, int elementWidth, int columns, const int* insideColumns, QRgb* colours)
{
    rgb555rowcolors::MeasureRow(picture, rows, insideRows, spacing, elementWidth, columns, insideColumns, wholeColumns_,
        sums_, packed_, packedMeans_.data(), spread_, colours);
}
