#include "operations/elevation/greyscaleelevation.h"

#include "model/mapclass.h"
#include "model/pictureutils_pixels.h"
#include "operations/elevation/greycellstatistics_sse2.h"
#include "operations/lanesums.h"
#include "operations/reciprocaldivision.h"
#include "platform/largepages.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <vector>

bool greycell::sse2::LibraryTakesSse2Forms()
{
    return Q7V_GREY_CELLS_SSE2 != 0;
}

namespace {

// A word read from memory holds its first bytes in its low bits: the masks of a cell's columns in a word
// below count on it.
static_assert(std::endian::native == std::endian::little);

std::uint8_t GreyOfElevation(std::int32_t elevation)
{
    return std::uint8_t(std::clamp(elevation, 0, 255));
}

// A 15-bit pixel's grey, each channel read as its 5-bit value times 8; the unused top bit is ignored.
std::uint8_t GreyOfFifteenBits(std::uint16_t v)
{
    const auto sum = std::uint16_t(((v >> 10) & 31) + ((v >> 5) & 31) + (v & 31));
    return std::uint8_t(std::uint16_t(sum * 8) / 3);
}

// The greys of `count` 15-bit pixels.
void GreysOfFifteenBitPixels(const quint16* pixels, int count, std::uint8_t* out)
{
    for (int x = 0; x < count; ++x)
        out[x] = GreyOfFifteenBits(pixels[x]);
}

// The grey levels of the first `width` pixels of row y.
void GreyRow(const QImage& picture, int y, int width, std::uint8_t* out, std::vector<QRgb>& scratch)
{
    const uchar* line = picture.constScanLine(y);
    switch (picture.format()) {
    case QImage::Format_Grayscale8:
        std::memcpy(out, line, std::size_t(width));
        return;
    case QImage::Format_RGB555:
        GreysOfFifteenBitPixels(reinterpret_cast<const quint16*>(line), width, out);
        return;
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32: {
        const auto* pixels = reinterpret_cast<const QRgb*>(line);
        for (int x = 0; x < width; ++x)
            out[x] = std::uint8_t((unsigned(qRed(pixels[x])) + qGreen(pixels[x]) + qBlue(pixels[x])) / 3);
        return;
    }
    default:
        scratch.resize(std::size_t(width));
        ReadPixelRow(picture, y, 0, width, scratch.data());
        for (int x = 0; x < width; ++x)
            out[x] = std::uint8_t((unsigned(qRed(scratch[std::size_t(x)])) + qGreen(scratch[std::size_t(x)])
                                      + qBlue(scratch[std::size_t(x)]))
                / 3);
        return;
    }
}

// The lowest and highest level of each of the first `width` columns of `height` rows (at least one), the
// rows `stride` bytes apart: greys, or 15-bit pixels (as signed words, whose order tells equal from unequal).
template <typename Level>
void ColumnRanges(const std::uint8_t* rows, std::size_t stride, int height, int width, Level* lowest, Level* highest)
{
    std::memcpy(lowest, rows, std::size_t(width) * sizeof(Level));
    std::memcpy(highest, rows, std::size_t(width) * sizeof(Level));
    for (int y = 1; y < height; ++y) {
        const auto* row = reinterpret_cast<const Level*>(rows + std::size_t(y) * stride);
        for (int x = 0; x < width; ++x) {
            lowest[x] = row[x] < lowest[x] ? row[x] : lowest[x];
            highest[x] = row[x] > highest[x] ? row[x] : highest[x];
        }
    }
}

// The sum of each of the first `width` columns of `height` rows.
void ColumnSums(const std::uint8_t* rows, std::size_t stride, int height, int width, std::uint32_t* sums)
{
    std::fill(sums, sums + width, 0u);
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* row = rows + std::size_t(y) * stride;
        for (int x = 0; x < width; ++x)
            sums[x] += row[x];
    }
}

// A pair's sum, at most 2 x 255 for each row, fits 16 bits for up to 128 rows.
constexpr int kRowsOfPairsIn16Bits = 128;

// The shift of the reciprocals that divide a cell's sum by its pixels (see reciprocaldivision.h).
constexpr int kMeanShift = 56;

// Whether every cell of `cellWidth` columns of the first `width` columns of `height` rows, the rows `stride`
// bytes apart, is of one level: no pixel differs from the one above it, nor on the first row from the one
// before it in its cell (where `within` is all ones). A pass over the rows that writes nothing, the row
// above still in the first cache, which stops at the first row that tells.
template <typename Level>
bool CellsOfOneLevel(const std::uint8_t* rows, std::size_t stride, int height, int width, const std::uint16_t* within)
{
    const auto row = [&](int y) { return reinterpret_cast<const Level*>(rows + std::size_t(y) * stride); };
    Level differs = 0;
    for (int x = 1; x < width; ++x)
        differs |= Level((row(0)[x] ^ row(0)[x - 1]) & within[x]);
    for (int y = 1; y < height && differs == 0; ++y) {
        const Level* above = row(y - 1);
        const Level* levels = row(y);
        for (int x = 0; x < width; ++x)
            differs |= Level(levels[x] ^ above[x]);
    }
    return differs == 0;
}

// The sum of each pair of neighbouring columns (0 and 1, 2 and 3, ...) of the first `width` (even) columns of
// up to 128 rows, row by row, each pair's two levels read as one word.
void PairSums(const std::uint8_t* rows, std::size_t stride, int height, int width, std::uint16_t* pairs)
{
    const std::size_t count = std::size_t(width) / 2;
    std::fill(pairs, pairs + count, std::uint16_t(0));
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* row = rows + std::size_t(y) * stride;
        for (std::size_t i = 0; i < count; ++i) {
            std::uint16_t pair;
            std::memcpy(&pair, row + 2 * i, sizeof pair);
            pairs[i] = std::uint16_t(pairs[i] + (pair & 0xFF) + (pair >> 8));
        }
    }
}

// The values of the cells of one band of grey rows, a cell being `cellWidth` neighbouring columns of all
// the band's rows: for the mean from the sum of each column, for the others from the range of greys of each
// column and, for a cell of several greys, from its histogram.
class BandCells {
public:
    BandCells(GreyStatistic statistic, int width, int cellWidth, int height)
        : statistic_(statistic)
        , width_(width)
        , cells_(width / cellWidth)
        , cellWidth_(cellWidth)
        , height_(height)
        , stripCells_(StripCells(width, cellWidth))
    {
        const std::size_t columns = std::size_t(width);
        const std::uint64_t pixels = std::uint64_t(cellWidth) * std::uint64_t(height);
        pixels_ = pixels;
        if (statistic == GreyStatistic::Mean) {
            // The reciprocal divides every sum of up to pixels x 255 while pixels x pixels x 255 stays below
            // 2^kMeanShift, so for cells of up to 16 million pixels.
            if (pixels < (std::uint64_t(1) << 24))
                reciprocal_ = RoundedUpReciprocal<kMeanShift>(pixels);
            // Cells of an even width in bands of up to 128 rows are summed from their pairs of columns.
            inPairs_ = cellWidth % 2 == 0 && height <= kRowsOfPairsIn16Bits && reciprocal_ != 0;
            if (inPairs_) {
                // A cell's pairs are read eight at a time.
                pairs_.resize(columns / 2 + 8);
                const std::size_t pairsOfCell = std::size_t(cellWidth / 2);
                const auto lanes = [](std::size_t count) {
                    return count >= 4 ? ~std::uint64_t(0) : (std::uint64_t(1) << (16 * count)) - 1;
                };
                if (pairsOfCell <= 8 && pixels <= 257) {
                    firstFour_ = lanes(pairsOfCell);
                    nextFour_ = pairsOfCell <= 4 ? 0 : lanes(pairsOfCell - 4);
                }
            }
            else
                sums_.resize(columns);
        }
        else {
            // A cell's ranges are read 16 columns at a time.
            lowest_.resize(columns + 16);
            highest_.resize(columns + 16);
            lowestValue_.resize(columns);
            highestValue_.resize(columns);
            withinCell_.resize(columns);
            for (std::size_t x = 0; x < columns; ++x)
                withinCell_[x] = x % std::size_t(cellWidth) == 0 ? 0 : 0xFFFF;
            counted_.resize(std::size_t(stripCells_));
            for (int word = 0; word < 2; ++word) {
                const int columns = std::clamp(cellWidth - 8 * word, 0, 8);
                inCell_[word] = columns == 8 ? ~std::uint64_t(0) : (std::uint64_t(1) << (8 * columns)) - 1;
            }
            // Counts of 32 bits even where a byte would hold them: a byte added to in memory takes about
            // twice as long.
            countBytes_ = pixels <= 0xFFFFFFFFu ? 4 : 8;
            // 256 levels of a group ahead of the first, so that where a histogram's level 0 would lie is in
            // the buffer; each group takes at most 256 levels.
            constexpr std::size_t kLanes = greycell::sse2::kLanes;
            const std::size_t groups = (std::size_t(stripCells_) + kLanes - 1) / kLanes;
            counts_.resize((groups + 1) * 256 * kLanes * countBytes_);
        }
    }

    // Whether MeasureFifteenBits takes the statistic: every one but the mean, which needs every pixel's grey.
    bool MeasuresFifteenBits() const { return statistic_ != GreyStatistic::Mean; }

    // Writes the value of every cell of the band of 15-bit rows of `picture` from row `top` on into
    // `values`, with `greys` for the band's grey rows (the band's width apart). A cell all of one 15-bit
    // value is of its grey, as the cells of the largest pictures (of the map's elevations) mostly are: those
    // are told from the range of values of each column, and only the run of cells between the first and the
    // last of the others is turned into greys.
    void MeasureFifteenBits(const QImage& picture, int top, std::uint8_t* greys, std::int32_t* values)
    {
        const std::size_t stride = std::size_t(picture.bytesPerLine());
        const std::uint8_t* first = picture.constScanLine(top);
        const std::uint16_t* within = withinCell_.data();
        if (CellsOfOneLevel<std::uint16_t>(first, stride, height_, width_, within)) {
            const auto* row = reinterpret_cast<const std::uint16_t*>(first);
            for (int c = 0; c < cells_; ++c)
                values[c] = GreyOfFifteenBits(row[std::size_t(c) * std::size_t(cellWidth_)]);
            return;
        }
        // The columns of several values, and those of another value than the column before them in their
        // cell, from the range of values of each column.
        const std::int16_t* lowest = lowestValue_.data();
        const std::int16_t* highest = highestValue_.data();
        ColumnRanges(first, stride, height_, width_, lowestValue_.data(), highestValue_.data());
        const auto* values15 = reinterpret_cast<const std::uint16_t*>(lowest);
        const auto differsAt = [&](int x) {
            return lowest[x] != highest[x] || (within[x] != 0 && lowest[x] != lowest[x - 1]);
        };
        int from = 0;
        while (!differsAt(from))
            ++from;
        int to = width_ - 1;
        while (!differsAt(to))
            --to;
        from = from / cellWidth_ * cellWidth_;
        to = (to / cellWidth_ + 1) * cellWidth_;
        // The cells outside the run are of one value: their columns' greys are their ranges.
        std::uint8_t* lowestGrey = lowest_.data();
        std::uint8_t* highestGrey = highest_.data();
        GreysOfFifteenBitPixels(values15, from, lowestGrey);
        GreysOfFifteenBitPixels(values15 + to, width_ - to, lowestGrey + to);
        std::memcpy(highestGrey, lowestGrey, std::size_t(from));
        std::memcpy(highestGrey + to, lowestGrey + to, std::size_t(width_ - to));
        const std::size_t width = std::size_t(width_);
        for (int y = 0; y < height_; ++y)
            GreysOfFifteenBitPixels(reinterpret_cast<const quint16*>(first + std::size_t(y) * stride) + from, to - from,
                greys + std::size_t(y) * width + std::size_t(from));
        ColumnRanges(greys + from, width, height_, to - from, lowestGrey + from, highestGrey + from);
        for (int strip = 0; strip < cells_; strip += stripCells_)
            StripStatistics(greys, width, strip, std::min(stripCells_, cells_ - strip), values);
    }

    // Writes the value of every cell of the band whose first row is `rows` into `values`, cell by cell.
    void Measure(const std::uint8_t* rows, std::size_t stride, std::int32_t* values)
    {
        if (statistic_ == GreyStatistic::Mean) {
            Means(rows, stride, values);
            return;
        }
        // Bands of cells each of one grey, as those of a picture of the map's elevations, are told at once.
        if (CellsOfOneLevel<std::uint8_t>(rows, stride, height_, width_, withinCell_.data())) {
            for (int c = 0; c < cells_; ++c)
                values[c] = rows[std::size_t(c) * std::size_t(cellWidth_)];
            return;
        }
        ColumnRanges(rows, stride, height_, width_, lowest_.data(), highest_.data());
        for (int first = 0; first < cells_; first += stripCells_)
            StripStatistics(rows, stride, first, std::min(stripCells_, cells_ - first), values);
    }

private:
    // The cells whose histograms are counted together: the counts of a strip of them, and its rows, stay in
    // the first cache.
    static constexpr int kStripColumns = 1024;

    // The cells of a strip: a multiple of four where there are that many, which are counted side by side.
    static int StripCells(int width, int cellWidth)
    {
        const int cells = std::min(width, kStripColumns) / cellWidth;
        return cells >= 4 ? cells / 4 * 4 : std::max(cells, 1);
    }

    void Means(const std::uint8_t* rows, std::size_t stride, std::int32_t* values)
    {
        if (inPairs_) {
            MeansOfPairs(rows, stride, values);
            return;
        }
        ColumnSums(rows, stride, height_, width_, sums_.data());
        const std::uint32_t* sums = sums_.data();
        const std::size_t width = std::size_t(cellWidth_);
        for (int c = 0; c < cells_; ++c) {
            const std::size_t first = std::size_t(c) * width;
            if (reciprocal_ == 0) {
                std::uint64_t sum = 0;
                for (std::size_t x = first; x < first + width; ++x)
                    sum += sums[x];
                values[c] = int(sum / pixels_);
                continue;
            }
            // Two neighbouring column sums to a word, added side by side: each half of a cell of fewer than
            // 2^24 pixels stays below 2^32.
            std::uint64_t pairs = 0;
            std::size_t x = first;
            for (; x + 2 <= first + width; x += 2) {
                std::uint64_t pair;
                std::memcpy(&pair, sums + x, sizeof pair);
                pairs += pair;
            }
            std::uint64_t sum = (pairs & 0xFFFFFFFFu) + (pairs >> 32);
            if (x < first + width)
                sum += sums[x];
            values[c] = int(DivideByReciprocal<kMeanShift>(sum, reciprocal_));
        }
    }

    // The means from the sums of the band's pairs of columns.
    void MeansOfPairs(const std::uint8_t* rows, std::size_t stride, std::int32_t* values)
    {
        PairSums(rows, stride, height_, width_, pairs_.data());
        // Copies the compiler need not read again after each value written.
        const std::uint16_t* pairs = pairs_.data();
        const std::size_t pairsOfCell = std::size_t(cellWidth_ / 2);
        const int cells = cells_;
        const std::uint64_t reciprocal = reciprocal_;
        const std::uint64_t firstLanes = firstFour_;
        const std::uint64_t nextLanes = nextFour_;
        if (firstLanes != 0) {
            // A cell's pairs as two words of four 16-bit lanes, those beyond the cell masked off: its sum (at
            // most 257 x 255) fits a lane, so the lanes add without a carry between them, and a multiplication
            // gathers them in the top lane.
            for (int c = 0; c < cells; ++c) {
                std::uint64_t firstFour, nextFour;
                std::memcpy(&firstFour, pairs + std::size_t(c) * pairsOfCell, sizeof firstFour);
                std::memcpy(&nextFour, pairs + std::size_t(c) * pairsOfCell + 4, sizeof nextFour);
                const std::uint64_t lanes = (firstFour & firstLanes) + (nextFour & nextLanes);
                values[c] = int(DivideByReciprocal<kMeanShift>(SumOfLanes<16>(lanes), reciprocal));
            }
            return;
        }
        for (int c = 0; c < cells; ++c) {
            const std::uint16_t* cell = pairs + std::size_t(c) * pairsOfCell;
            std::uint64_t sum = 0;
            for (std::size_t i = 0; i < pairsOfCell; ++i)
                sum += cell[i];
            values[c] = int(DivideByReciprocal<kMeanShift>(sum, reciprocal));
        }
    }

    void StripStatistics(const std::uint8_t* rows, std::size_t stride, int first, int cells, std::int32_t* values)
    {
        if (countBytes_ == 4)
            Statistics<std::uint32_t>(rows, stride, first, cells, values);
        else
            Statistics<std::uint64_t>(rows, stride, first, cells, values);
    }

    // Whether a cell of up to 16 columns whose columns' ranges start at `lowest` and `highest` is of one grey:
    // the lowest and highest of its columns, as two words of eight each (the buffers hold 16 more), all its
    // first column's lowest, the bytes beyond the cell (those of `inCell` not set) masked off.
    static bool IsOneGrey(const std::uint8_t* lowest, const std::uint8_t* highest, const std::uint64_t (&inCell)[2])
    {
        // Each word read by itself, which the compiler takes straight into a register.
        const auto word = [](const std::uint8_t* at) {
            std::uint64_t bytes;
            std::memcpy(&bytes, at, sizeof bytes);
            return bytes;
        };
        const std::uint64_t level = std::uint64_t(lowest[0]) * 0x0101010101010101u;
        const std::uint64_t differs = (((word(lowest) ^ level) | (word(highest) ^ level)) & inCell[0])
            | (((word(lowest + 8) ^ level) | (word(highest + 8) ^ level)) & inCell[1]);
        return differs == 0;
    }

    // The cells `first` to `first` + `cells` - 1. A cell of one grey is that grey whatever the statistic
    // (every statistic of a histogram of one level is that level). The others count their levels into
    // histograms of the run of levels each holds, those of kLanes cells side by side level by level (see
    // greycell::sse2::kLanes); then each takes its statistic from its own.
    template <typename Count>
    void Statistics(const std::uint8_t* rows, std::size_t stride, int first, int cells, std::int32_t* values)
    {
        const std::size_t width = std::size_t(cellWidth_);
        constexpr int kLanes = greycell::sse2::kLanes;
        Count* counts = reinterpret_cast<Count*>(counts_.data()) + 256 * kLanes;
        int counted = 0;
        // Copies the compiler need not read again after each value written.
        const bool narrow = cellWidth_ <= 16;
        const std::uint64_t inCell[2] = { inCell_[0], inCell_[1] };
        const std::uint8_t* lowest = lowest_.data();
        const std::uint8_t* highest = highest_.data();
        for (int i = 0; i < cells; ++i) {
            // Most cells of a picture of the map's elevations are of one grey, told at once for cells of up to
            // 16 columns; the range of the others is found, which tells the rest of one grey and places
            // the histograms of the others.
            const std::size_t left = std::size_t(first + i) * width;
            if (narrow && IsOneGrey(lowest + left, highest + left, inCell)) {
                values[first + i] = lowest[left];
                continue;
            }
            int low, high;
            greycell::sse2::RangeOfColumns(lowest + left, highest + left, cellWidth_, low, high);
            if (low == high) {
                values[first + i] = low;
                continue;
            }
            counted_[std::size_t(counted++)] = { i, low, high - low + 1, 0, nullptr };
        }
        if (counted == 0)
            return;
        // A group's levels are as many as its widest cell's.
        std::size_t used = 0;
        for (int group = 0; group < counted; group += kLanes) {
            const int lanes = std::min(kLanes, counted - group);
            int span = 0;
            for (int j = 0; j < lanes; ++j)
                span = std::max(span, counted_[std::size_t(group + j)].span);
            for (int j = 0; j < lanes; ++j) {
                CountedCell& cell = counted_[std::size_t(group + j)];
                cell.offset = used + std::size_t(j);
                cell.levelZero = counts + cell.offset - std::ptrdiff_t(cell.lowest) * kLanes;
            }
            used += std::size_t(span) * kLanes;
        }
        std::fill_n(counts, used, Count(0));
        // Four cells are counted side by side, down all the band's rows, so that neighbouring pixels are
        // mostly counted in different histograms and a count rarely waits for the one before it. A
        // histogram less its lowest level lies where its level counts are found by the level itself, kLanes
        // counts apart.
        const std::uint8_t* strip = rows + std::size_t(first) * width;
        const auto histogram = [&](int k) { return static_cast<Count*>(counted_[std::size_t(k)].levelZero); };
        const auto levels = [&](int k) { return strip + std::size_t(counted_[std::size_t(k)].cell) * width; };
        int k = 0;
        for (; k + 4 <= counted; k += 4) {
            Count* h0 = histogram(k);
            Count* h1 = histogram(k + 1);
            Count* h2 = histogram(k + 2);
            Count* h3 = histogram(k + 3);
            const std::uint8_t* l0 = levels(k);
            const std::uint8_t* l1 = levels(k + 1);
            const std::uint8_t* l2 = levels(k + 2);
            const std::uint8_t* l3 = levels(k + 3);
            for (int y = 0; y < height_; ++y, l0 += stride, l1 += stride, l2 += stride, l3 += stride)
                for (std::size_t x = 0; x < width; ++x) {
                    ++h0[std::size_t(l0[x]) * kLanes];
                    ++h1[std::size_t(l1[x]) * kLanes];
                    ++h2[std::size_t(l2[x]) * kLanes];
                    ++h3[std::size_t(l3[x]) * kLanes];
                }
        }
        for (; k < counted; ++k) {
            Count* one = histogram(k);
            const std::uint8_t* oneLevels = levels(k);
            for (int y = 0; y < height_; ++y, oneLevels += stride)
                for (std::size_t x = 0; x < width; ++x)
                    ++one[std::size_t(oneLevels[x]) * kLanes];
        }
        greycell::sse2::StatisticsOfCells(statistic_, pixels_, counts, counted_.data(), counted, values + first);
    }

    GreyStatistic statistic_;
    int width_;
    int cells_;
    int cellWidth_;
    int height_;
    int stripCells_;
    // The mean
    std::vector<std::uint32_t> sums_; // of each column, or
    std::vector<std::uint16_t> pairs_; // of each pair of columns
    bool inPairs_ = false;
    std::uint64_t firstFour_ = 0; // the lanes of a cell's first four pairs and its next four, or none
    std::uint64_t nextFour_ = 0;
    std::uint64_t reciprocal_ = 0;
    std::uint64_t pixels_ = 1;
    // The statistics of histograms: the range of every column of the band, then per cell of a strip
    std::vector<std::uint8_t> lowest_;
    std::vector<std::uint8_t> highest_;
    std::vector<std::int16_t> lowestValue_; // of every column of 15-bit pixels
    std::vector<std::int16_t> highestValue_;
    std::vector<std::uint16_t> withinCell_; // all ones at each column but the first of a cell
    // The cells of a strip of several greys
    struct CountedCell {
        int cell; // in the strip
        int lowest; // level of its histogram
        int span; // levels of its histogram
        std::size_t offset; // where its histogram starts: its group's start plus its place in the group
        void* levelZero; // where its histogram's level 0 would lie
    };
    std::vector<CountedCell> counted_;
    std::uint64_t inCell_[2] = {}; // the bytes of a cell of up to 16 columns in two words of eight
    std::size_t countBytes_ = 0;
    std::vector<std::uint8_t> counts_;
};

// The values of the bands of cells of a row of tiles, `bandCells` to a band and `cellsPerTile` of those to a
// tile, as the elevations of the first `tiles` tiles of the row from `firstTile` on: each tile's written at once.
void SetTileRowElevations(
    MapClass& map, int firstTile, int tiles, int bands, int cellsPerTile, const std::vector<std::int32_t>& values)
{
    const std::size_t bandCells = std::size_t(map.MapXTiles) * std::size_t(cellsPerTile);
    for (int tileColumn = 0; tileColumn < tiles; ++tileColumn) {
        ElevationTileClass& tile = map.MapData.Data[std::size_t(firstTile) + std::size_t(tileColumn)];
        for (int band = 0; band < bands; ++band)
            for (int cell = 0; cell < cellsPerTile; ++cell)
                tile.Elevations[std::size_t(band * kElementsPerTileSide + cell)]
                    = values[std::size_t(band) * bandCells + std::size_t(tileColumn * cellsPerTile + cell)];
    }
}

// The tiles both the map's size and its tile data hold, so that no tile read or set lies outside either.
int HeldTiles(const MapClass& map)
{
    return std::min(map.MapTileCount(), map.MapData.Size());
}

} // namespace

QImage ElevationGreyscalePicture(const MapClass& map)
{
    if (!map.MapData.Exists() || map.MapXTiles < 1 || map.MapYTiles < 1 || map.MapWidthOfElement < 1
        || map.MapHeightOfElement < 1)
        return {};
    const int width = map.MapPixelWidth();
    const int height = map.MapPixelHeight();
    const int heldTiles = HeldTiles(map);
    // Hundreds of megabytes on the largest maps, written whole right after: large pages spare most of the
    // system's page handling.
    QImage picture = NewLargePicture(width, height, QImage::Format_Grayscale8);
    if (picture.isNull())
        return {};
    const bool ve2 = map.IsVE2();
    const int bandHeight = ve2 ? map.GetMapHeightOfTile() : map.MapHeightOfElement;
    const int cellWidth = ve2 ? map.GetMapWidthOfTile() : map.MapWidthOfElement;
    const int bandsPerTileRow = ve2 ? 1 : kElementsPerTileSide;
    const int cellsPerTile = ve2 ? 1 : kElementsPerTileSide;
    std::vector<std::uint8_t> row(std::size_t(width), 0);
    // One band of rows is one row of cells (elements, or VE2 tiles): its first row is made, the others copied.
    for (int tileRow = 0; tileRow < map.MapYTiles; ++tileRow) {
        for (int band = 0; band < bandsPerTileRow; ++band) {
            std::uint8_t* out = row.data();
            for (int tileColumn = 0; tileColumn < map.MapXTiles; ++tileColumn) {
                // A tile the map's size has but its tile data lacks is drawn as elevation 0.
                const int index = tileRow * map.MapXTiles + tileColumn;
                const ElevationTileClass* tile = index < heldTiles ? &map.MapData.Data[std::size_t(index)] : nullptr;
                for (int cell = 0; cell < cellsPerTile; ++cell, out += cellWidth)
                    std::memset(out,
                        tile ? GreyOfElevation(tile->Elevations[std::size_t(band * kElementsPerTileSide + cell)]) : 0,
                        std::size_t(cellWidth));
            }
            const int top = tileRow * map.GetMapHeightOfTile() + band * bandHeight;
            for (int y = top; y < top + bandHeight; ++y)
                std::memcpy(picture.scanLine(y), row.data(), std::size_t(width));
        }
    }
    return picture;
}

GreyStatistic GreyStatisticOfSetting(int setting)
{
    switch (setting) {
    case 0:
        return GreyStatistic::Mean;
    case 2:
        return GreyStatistic::MeanOfTwo;
    case 3:
        return GreyStatistic::MeanOfFour;
    default:
        return GreyStatistic::MostFrequent;
    }
}

GreyscaleImport SetElevationsFromGreyscalePicture(MapClass& map, const QImage& picture, GreyStatistic statistic,
    int progressStep, const std::function<void(int tile)>& progress)
{
    if (picture.isNull() || !map.MapData.Exists() || map.MapXTiles < 1 || map.MapYTiles < 1 || map.MapWidthOfElement < 1
        || map.MapHeightOfElement < 1)
        return GreyscaleImport::NothingToDo;
    const int width = map.MapPixelWidth();
    if (picture.width() < width || picture.height() < map.MapPixelHeight())
        return GreyscaleImport::DoesNotFit;
    progressStep = std::max(progressStep, 1);

    const bool ve2 = map.IsVE2();
    const int bandHeight = ve2 ? map.GetMapHeightOfTile() : map.MapHeightOfElement;
    const int cellWidth = ve2 ? map.GetMapWidthOfTile() : map.MapWidthOfElement;
    const int bandsPerTileRow = ve2 ? 1 : kElementsPerTileSide;
    const int cellsPerTile = ve2 ? 1 : kElementsPerTileSide;
    const bool greyAlready = picture.format() == QImage::Format_Grayscale8;
    std::vector<std::uint8_t> greys(greyAlready ? 0 : std::size_t(width) * std::size_t(bandHeight));
    std::vector<QRgb> scratch;
    BandCells cells(statistic, width, cellWidth, bandHeight);
    const bool fifteenBits = picture.format() == QImage::Format_RGB555 && cells.MeasuresFifteenBits();
    const std::size_t bandCells = std::size_t(map.MapXTiles) * std::size_t(cellsPerTile);
    std::vector<std::int32_t> values(bandCells * std::size_t(bandsPerTileRow));
    // Only the rows of tiles the tile data holds are read, and of the last only its tiles are set.
    const int heldTiles = HeldTiles(map);
    const int tileRows = (heldTiles + map.MapXTiles - 1) / map.MapXTiles;
    // The picture is read one band of cells at a time: its rows as grey levels, then each cell's rectangle.
    for (int tileRow = 0; tileRow < tileRows; ++tileRow) {
        const int firstTile = tileRow * map.MapXTiles;
        const int rowTiles = std::min(map.MapXTiles, heldTiles - firstTile);
        if (progress) {
            // The tiles of this row whose number is a multiple of the step, in order.
            for (int tile = (firstTile + progressStep - 1) / progressStep * progressStep; tile < firstTile + rowTiles;
                 tile += progressStep)
                progress(tile);
        }
        for (int band = 0; band < bandsPerTileRow; ++band) {
            const int top = tileRow * map.GetMapHeightOfTile() + band * bandHeight;
            std::int32_t* bandValues = values.data() + std::size_t(band) * bandCells;
            // An 8-bit grey picture is measured where it lies, a 15-bit one turned into greys where needed,
            // other formats turned into grey rows first.
            if (greyAlready)
                cells.Measure(picture.constScanLine(top), std::size_t(picture.bytesPerLine()), bandValues);
            else if (fifteenBits)
                cells.MeasureFifteenBits(picture, top, greys.data(), bandValues);
            else {
                for (int y = 0; y < bandHeight; ++y)
                    GreyRow(picture, top + y, width, greys.data() + std::size_t(y) * std::size_t(width), scratch);
                cells.Measure(greys.data(), std::size_t(width), bandValues);
            }
        }
        SetTileRowElevations(map, firstTile, rowTiles, bandsPerTileRow, cellsPerTile, values);
    }
    return GreyscaleImport::Done;
}
