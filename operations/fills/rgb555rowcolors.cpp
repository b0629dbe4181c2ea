#include "operations/fills/rgb555rowcolors.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <utility>

namespace rgb555rowcolors {
namespace {

// The sums are worked out a block of 8 picture columns at a time through all the sample rows, the block's
// pixels and sums held in arrays of their own: the compiler then keeps the sums in registers.
constexpr int kPixelBlock = 8;

constexpr int kWhiteLevel = 255;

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

// Four 16-bit sums as one 64-bit word, read where they lie.
std::uint64_t FourSums(const std::uint16_t* sums)
{
    std::uint64_t word;
    std::memcpy(&word, sums, sizeof word);
    return word;
}

// The sum of the four 16-bit lanes of `word`, when it fits 16 bits: multiplied by `spread`, a 1 in every
// lane (0x0001000100010001), the top lane adds up every lane, and no lower position carries into it.
// `spread` comes from the caller, so that the compiler makes one multiplication of it, not several shifts.
std::uint32_t LaneTotal(std::uint64_t word, std::uint64_t spread)
{
    return std::uint32_t(word * spread >> 48);
}

// An element's totals of one channel are added up four sums at a time, as 64-bit words of 16-bit lanes,
// when they fit 16 bits. The sums beyond the last column are read, never counted: room for a word more.
constexpr std::size_t kWordRoom = 4;

// Which sums of the words from an element's first column on are its samples: every lane that is not is
// masked off. Up to 4 words (the 16 columns of the largest elements); a count of 0 beyond.
struct SampleWords {
    int count = 0;
    std::array<std::uint64_t, 4> masks {};
    std::uint64_t spread = 0x0001000100010001u; // see LaneTotal
    explicit SampleWords(const ElementSampleSpacing& spacing)
    {
        const int last = spacing.first + (spacing.count - 1) * spacing.step;
        if (spacing.count <= 0 || last >= 4 * int(masks.size()))
            return;
        for (int k = 0; k < spacing.count; ++k) {
            const int lane = spacing.first + k * spacing.step;
            masks[std::size_t(lane / 4)] |= std::uint64_t(0xFFFF) << (16 * (lane % 4));
        }
        count = last / 4 + 1;
    }
};

// The channel sums: the red of every column, then their green, then their blue.
struct PlanarSums {
    std::size_t stride; // per channel, the span rounded up to whole blocks
    explicit PlanarSums(int span)
        : stride(std::size_t(Blocks<kPixelBlock>(span)) * kPixelBlock)
    {
    }
    std::size_t Size() const { return 3 * stride + kWordRoom; }
    std::size_t At(std::size_t x, int channel) const { return std::size_t(channel) * stride + x; }
};

// Steps through `lineCount` rows four at a time, then two, then one: `four(i)` adds rows i to i + 3, `two(i)`
// rows i and i + 1, `one(i)` row i. `Rows`, when not 0, is `lineCount`, known to the compiler: the steps are
// then laid out one after the other.
template <int Rows, typename Four, typename Two, typename One>
inline void EachRowStep(int lineCount, const Four& four, const Two& two, const One& one)
{
    if constexpr (Rows > 0) {
        [&]<int... Step>(std::integer_sequence<int, Step...>)
        {
            (four(4 * Step), ...);
        }
        (std::make_integer_sequence<int, Rows / 4>());
        if constexpr (Rows % 4 >= 2)
            two(Rows / 4 * 4);
        if constexpr (Rows % 2 == 1)
            one(Rows - 1);
    }
    else {
        int i = 0;
        for (; i + 3 < lineCount; i += 4)
            four(i);
        if (i + 1 < lineCount) {
            two(i);
            i += 2;
        }
        if (i < lineCount)
            one(i);
    }
}

// The sums of 16-bit pictures of at most 33 rows, in fewer steps per pixel than a channel at a time. Every row
// adds its whole pixels into one sum and its red and blue fields into another, four rows' fields added up before
// they reach it: there the blue totals stay in bits 0 to 9, carrying into nothing (33 rows of 31), and the red
// ones run out of the top, so each four rows' reds are taken out before, at bit 9 of the halved sum (the average
// of two 16-bit numbers keeps the 17th bit). The whole pixels less the red and blue fields leave the green ones,
// which stay below bit 15 (33 rows of 31 in bits 5 to 14), and bit 15 of every pixel, which lands on bit 15
// alone.
constexpr int kFewRgb555Rows = 33;

// The sums of the 8 columns from `x` of the rows `pixelLines`; `Rows`, when not 0, is `lineCount`, known to the
// compiler (see EachRowStep).
template <int Rows, bool Whole>
[[gnu::always_inline]] inline void SumRgb555Block(const std::array<const quint16*, 64>& pixelLines, int lineCount,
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
    const auto addOne = [&](int i) {
        quint16 a[kPixelBlock];
        load(i, a);
        for (int k = 0; k < kPixelBlock; ++k) {
            const auto fields = std::uint16_t(a[k] & kRedBlue);
            red[k] = std::uint16_t(red[k] + (fields >> 10));
            redBlue[k] = std::uint16_t(redBlue[k] + fields);
            whole[k] = std::uint16_t(whole[k] + a[k]);
        }
    };
    EachRowStep<Rows>(lineCount, addFour, addTwo, addOne);
    for (int k = 0; k < kPixelBlock; ++k) {
        green[k] = std::uint16_t(std::uint16_t(whole[k] - redBlue[k]) >> 5 & 0x3FF);
        blue[k] = std::uint16_t(redBlue[k] & 0x3FF);
    }
}

// Each count of rows is a function of its own, in which the compiler writes the blocks inline: without a count
// known, the sums are not kept in registers.
template <int Rows>
[[gnu::noinline]] void SumFewRgb555Rows(
    const std::array<const uchar*, 64>& lines, int givenCount, int span, std::uint16_t* sums)
{
    const int lineCount = Rows > 0 ? Rows : givenCount;
    // The rows' starts, where the writing of the sums cannot reach them: the compiler keeps them in registers
    // rather than reading them again for every block.
    std::array<const quint16*, 64> pixelLines;
    for (int i = 0; i < lineCount; ++i)
        pixelLines[std::size_t(i)] = reinterpret_cast<const quint16*>(lines[std::size_t(i)]);
    EachBlock<kPixelBlock>(span, [&]<bool Whole>(int x) {
        std::uint16_t red[kPixelBlock], green[kPixelBlock], blue[kPixelBlock];
        SumRgb555Block<Rows, Whole>(pixelLines, lineCount, x, span, red, green, blue);
        const PlanarSums layout(span);
        std::memcpy(sums + layout.At(std::size_t(x), 0), red, sizeof red);
        std::memcpy(sums + layout.At(std::size_t(x), 1), green, sizeof green);
        std::memcpy(sums + layout.At(std::size_t(x), 2), blue, sizeof blue);
    });
}

// 16-bit pictures sampled every second column from an even one (scan quality 2 of even elements), when an
// element's totals fit 10 bits (at most 33 samples of 31): the sums of each even column's samples, packed in one
// word, blue in bits 0 to 9, green in 10 to 19, red in 20 to 29. An element's totals are then its sample
// columns' words added up, one add a column for the three, and the odd columns are never added up.
constexpr int kPackedSamples = 33;

// Word j holds column 2j: each pair of pixels is read as one 32-bit word, its even pixel's red and blue fields
// added up in one sum (blue in bits 0 to 9, red above) and its green ones in another (bits 5 to 14), four pairs,
// a vector of the compiler's, at a time.
constexpr int kPairBlock = 4;

template <int Rows>
[[gnu::noinline]] void SumEvenRgb555Columns(
    const std::array<const uchar*, 64>& lines, int givenCount, int span, std::uint32_t* words)
{
    const int lineCount = Rows > 0 ? Rows : givenCount;
    // Of an odd span, the last pair's second pixel may lie past the picture, but not past its row, whose bytes
    // QImage rounds up to 4.
    const int pairs = (span + 1) / 2;
    std::array<const std::uint32_t*, 64> pairLines;
    for (int i = 0; i < lineCount; ++i)
        pairLines[std::size_t(i)] = reinterpret_cast<const std::uint32_t*>(lines[std::size_t(i)]);
    constexpr int kEvenShift = std::endian::native == std::endian::little ? 0 : 16;
    EachBlock<kPairBlock>(pairs, [&]<bool Whole>(int j) {
        std::uint32_t redBlue[kPairBlock] {}, green[kPairBlock] {};
        const auto add = [&](int i) {
            std::uint32_t pair[kPairBlock];
            LoadBlock<Whole>(pairLines[std::size_t(i)], j, pairs, pair);
            for (int k = 0; k < kPairBlock; ++k) {
                const std::uint32_t even = pair[k] >> kEvenShift;
                redBlue[k] += even & 0x7C1F;
                green[k] += even & 0x03E0;
            }
        };
        EachRowStep<Rows>(
            lineCount,
            [&](int i) {
                add(i);
                add(i + 1);
                add(i + 2);
                add(i + 3);
            },
            [&](int i) {
                add(i);
                add(i + 1);
            },
            add);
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
// is worth `unit`: (total * reciprocal) >> 40 is total / samples for every total and count of samples below 2^20
// (an element has at most 64 x 64 samples of at most 255). No white to add: the unit goes into the reciprocal,
// and the means, at most 255, need no masking.
struct WholeMeans {
    std::uint64_t factor;
    WholeMeans(int samples, int unit)
        : factor(std::uint64_t(unit) * ((std::uint64_t(1) << 40) / std::uint64_t(samples) + 1))
    {
    }
    QRgb operator()(std::uint32_t r, std::uint32_t g, std::uint32_t b) const
    {
        const auto mean = [&](std::uint32_t sum) { return std::uint32_t(sum * factor >> 40); };
        return 0xFF000000u | mean(r) << 16 | mean(g) << 8 | mean(b);
    }
};

// Each element's mean from the sums of its sample columns; `unit` is what a step of a sum is worth (8 for
// the 5-bit channels of 16-bit pictures). `whole(left, red, green, blue)` adds up the totals of an element
// whose first column is `left` and whose samples all lie on the picture, when `fits` says that every total
// fits 16 bits; `part(left, inside, red, green, blue)` those of the other elements, of their first `inside`
// sample columns.
template <typename Whole, typename Part>
void AverageRow(const RowSamples& row, int unit, bool fits, Whole&& whole, Part&& part, QRgb* colours)
{
    const ElementSampleSpacing& spacing = row.spacing;
    const int insideRows = row.insideRows;
    const int samples = spacing.count * spacing.count;
    // (total * reciprocal) >> 40 is total / samples for every total and count of samples below 2^20: an
    // element has at most 64 x 64 samples of at most 255.
    const std::uint64_t reciprocal = (std::uint64_t(1) << 40) / std::uint64_t(samples) + 1;
    const std::size_t width = std::size_t(row.elementWidth);
    const auto mean = [&](std::uint32_t sum, std::uint64_t white) {
        return int((std::uint64_t(sum) * std::uint64_t(unit) + white) * reciprocal >> 40);
    };
    const WholeMeans wholeMeans(samples, unit);
    int c = 0;
    if (insideRows == spacing.count && fits) {
        for (; c < row.wholeColumns; ++c) {
            std::uint32_t r = 0, g = 0, b = 0;
            whole(std::size_t(c) * width, r, g, b);
            colours[c] = wholeMeans(r, g, b);
        }
    }
    for (; c < row.columns; ++c) {
        const int inside = row.insideColumns[c];
        const std::size_t left = std::size_t(c) * width;
        std::uint32_t r = 0, g = 0, b = 0;
        if (inside == spacing.count && fits)
            whole(left, r, g, b);
        else
            part(left, std::size_t(inside), r, g, b);
        const std::uint64_t white = std::uint64_t(kWhiteLevel) * std::uint64_t(samples - insideRows * inside);
        colours[c] = qRgb(mean(r, white), mean(g, white), mean(b, white));
    }
}

// AverageRow's `part` of sums laid out by `layout`: the sums added one by one.
template <typename Layout>
auto SumsOneByOne(const std::uint16_t* sums, const Layout& layout, const ElementSampleSpacing& spacing)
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

// Whether every channel total of an element fits 16 bits, its samples at most `largest`.
bool TotalsFit(const RowSamples& row, int largest)
{
    return std::int64_t(row.spacing.count) * row.insideRows * largest <= 0xFFFF;
}

// An element's total of one channel, its sums from `from` on: its `Words` words of sums added up, the lanes
// that are not its samples masked off. `Dense`: every word but the last is all samples.
template <int Words, bool Dense> struct PlanarTotal {
    // Spelled out word by word, so that the compiler keeps the masks in registers.
    std::uint64_t mask0, mask1, mask2, mask3, spread;
    explicit PlanarTotal(const SampleWords& words)
        : mask0(words.masks[0])
        , mask1(words.masks[1])
        , mask2(words.masks[2])
        , mask3(words.masks[3])
        , spread(words.spread)
    {
    }
    static std::uint64_t Word(const std::uint16_t* from, int j, std::uint64_t mask, bool last)
    {
        return Dense && !last ? FourSums(from + 4 * j) : FourSums(from + 4 * j) & mask;
    }
    std::uint32_t operator()(const std::uint16_t* from) const
    {
        std::uint64_t lanes = Word(from, 0, mask0, Words == 1);
        if constexpr (Words > 1)
            lanes += Word(from, 1, mask1, Words == 2);
        if constexpr (Words > 2)
            lanes += Word(from, 2, mask2, Words == 3);
        if constexpr (Words > 3)
            lanes += Word(from, 3, mask3, Words == 4);
        return LaneTotal(lanes, spread);
    }
};

// AverageRow of 16-bit and 32-bit pictures through PlanarTotal.
template <int Words, bool Dense>
void AveragePlanarRow(const std::uint16_t* sums, const PlanarSums& layout, const RowSamples& row, int unit, bool fits,
    const SampleWords& words, QRgb* colours)
{
    const PlanarTotal<Words, Dense> total(words);
    const std::size_t stride = layout.stride;
    AverageRow(
        row, unit, fits,
        [&](std::size_t left, std::uint32_t& r, std::uint32_t& g, std::uint32_t& b) {
            const std::uint16_t* from = sums + left;
            r = total(from);
            g = total(from + stride);
            b = total(from + 2 * stride);
        },
        SumsOneByOne(sums, layout, row.spacing), colours);
}

void AveragePlanarRow(
    const std::uint16_t* sums, const PlanarSums& layout, const RowSamples& row, int unit, int largest, QRgb* colours)
{
    const SampleWords words(row.spacing);
    const bool fits = TotalsFit(row, largest);
    const bool dense = std::all_of(words.masks.begin(), words.masks.begin() + std::max(words.count - 1, 0),
        [](std::uint64_t mask) { return mask == ~std::uint64_t(0); });
    const auto byWords = [&]<int Words>() {
        if (dense)
            AveragePlanarRow<Words, true>(sums, layout, row, unit, fits, words, colours);
        else
            AveragePlanarRow<Words, false>(sums, layout, row, unit, fits, words, colours);
    };
    switch (words.count) {
    case 1:
        return byWords.template operator()<1>();
    case 2:
        return byWords.template operator()<2>();
    case 3:
        return byWords.template operator()<3>();
    case 4:
        return byWords.template operator()<4>();
    default: // elements of more than 16 pixels: one by one
        return AverageRow(
            row, unit, false, [](std::size_t, std::uint32_t&, std::uint32_t&, std::uint32_t&) {},
            SumsOneByOne(sums, layout, row.spacing), colours);
    }
}

// Whether rows of samples `spacing` of `elementWidth`-pixel elements on a picture of `format` are added up as
// packed sums of even columns (see kPackedSamples), `insideRows` of the sample rows on the picture.
bool PackedSampling(QImage::Format format, const ElementSampleSpacing& spacing, int elementWidth, int insideRows)
{
    return format == QImage::Format_RGB555 && spacing.step == 2 && spacing.first % 2 == 0 && elementWidth % 2 == 0
        && spacing.count * insideRows <= kPackedSamples;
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
// picture through PackedMeans, `means` (made for `Count` x `Count` samples). `Count`, when not 0, is the count of
// samples a side, known to the compiler: a whole element's words are then added in one expression, no loop.
template <int Count>
[[gnu::noinline]] void AveragePackedRow(
    const std::uint32_t* words, const RowSamples& row, const QRgb* means, QRgb* colours)
{
    const std::size_t first = std::size_t(row.spacing.first);
    const std::size_t count = std::size_t(row.spacing.count);
    const std::size_t pairsPerElement = std::size_t(row.elementWidth) / 2;
    const int wholeColumns = row.wholeColumns;
    int done = 0;
    if (row.insideRows == row.spacing.count) {
        const PackedMeans colour(means);
        const std::uint32_t* from = words + first / 2;
        for (; done < wholeColumns; ++done, from += pairsPerElement) {
            if constexpr (Count > 0) {
                colours[done] = colour([&]<std::size_t... K>(std::index_sequence<K...>) { return (from[K] + ...); }(
                    std::make_index_sequence<Count>()));
            }
            else {
                std::uint32_t sum = 0;
                for (std::size_t k = 0; k < count; ++k)
                    sum += from[k];
                colours[done] = colour(sum);
            }
        }
    }
    // The others, from the first element left on.
    const RowSamples rest = row.From(done);
    const std::uint32_t* restWords = words + std::size_t(done) * pairsPerElement;
    const auto unpack = [](std::uint32_t sum, std::uint32_t& r, std::uint32_t& g, std::uint32_t& b) {
        r = sum >> 20;
        g = sum >> 10 & 0x3FF;
        b = sum & 0x3FF;
    };
    const auto part = [&](std::size_t left, std::size_t inside, std::uint32_t& r, std::uint32_t& g, std::uint32_t& b) {
        std::uint32_t sum = 0;
        for (std::size_t k = 0; k < inside; ++k)
            sum += restWords[(left + first) / 2 + k];
        unpack(sum, r, g, b);
    };
    AverageRow(
        rest, 8, true,
        [&](std::size_t left, std::uint32_t& r, std::uint32_t& g, std::uint32_t& b) { part(left, count, r, g, b); },
        part, colours + done);
}

// The colours of one element row (see Rgb555RowColors::Measure), its sums made in `sumRoom` or `packedRoom`.
void MeasureRow(const QImage& picture, const int* rows, int insideRows, const ElementSampleSpacing& spacing,
    int elementWidth, int columns, const int* insideColumns, int wholeColumns, std::vector<std::uint16_t>& sumRoom,
    std::vector<std::uint32_t>& packedRoom, const QRgb* packedMeans, QRgb* colours)
{
    std::array<const uchar*, 64> lines;
    for (int i = 0; i < insideRows; ++i)
        lines[std::size_t(i)] = picture.constScanLine(rows[i]);
    const RowSamples samples { spacing, insideRows, columns, elementWidth, insideColumns, wholeColumns };
    // The picture columns any sample of the row's elements reaches, and their sums.
    const std::int64_t lastSample
        = std::int64_t(columns - 1) * elementWidth + spacing.first + std::int64_t(spacing.count - 1) * spacing.step;
    const int span = int(std::clamp<std::int64_t>(lastSample + 1, 0, picture.width()));
    if (PackedSampling(QImage::Format_RGB555, spacing, elementWidth, insideRows)) {
        packedRoom.resize(std::size_t(Blocks<kPairBlock>((span + 1) / 2)) * kPairBlock);
        std::uint32_t* packedSums = packedRoom.data();
        // The count of rows and of samples a side of the 16-bit scale's elements.
        switch (insideRows) {
        case 5:
            SumEvenRgb555Columns<5>(lines, insideRows, span, packedSums);
            break;
        default:
            SumEvenRgb555Columns<0>(lines, insideRows, span, packedSums);
            break;
        }
        switch (spacing.count) {
        case 5:
            AveragePackedRow<5>(packedSums, samples, packedMeans, colours);
            break;
        default:
            AveragePackedRow<0>(packedSums, samples, packedMeans, colours);
            break;
        }
        return;
    }
    const PlanarSums layout(span);
    sumRoom.resize(layout.Size());
    std::uint16_t* sums = sumRoom.data();
    // The count of rows of the 16-bit scale's elements at quality 1; the rows of other elements are rare.
    if (insideRows == 10)
        SumFewRgb555Rows<10>(lines, insideRows, span, sums);
    else
        SumFewRgb555Rows<0>(lines, insideRows, span, sums);
    AveragePlanarRow(sums, layout, samples, 8, 31, colours);
}

} // namespace
} // namespace rgb555rowcolors

bool Rgb555RowColors::Measures(QImage::Format format, const ElementSampleSpacing& spacing, int insideRows)
{
    return format == QImage::Format_RGB555 && spacing.step <= 2 && spacing.count > 2
        && insideRows <= rgb555rowcolors::kFewRgb555Rows;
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
    packed_.reserve(std::size_t(rows::Blocks<rows::kPairBlock>((width + 1) / 2)) * rows::kPairBlock);
    if (rows::PackedSampling(background.format(), spacing, elementWidth, spacing.count))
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
        sums_, packed_, packedMeans_.data(), colours);
}
