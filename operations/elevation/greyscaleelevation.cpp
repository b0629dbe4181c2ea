#include "operations/elevation/greyscaleelevation.h"

#include "model/mapclass.h"
#include "model/pictureutils_pixels.h"
#include "operations/elevation/greycellstatistics.h"
#include "platform/largepages.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

std::uint8_t GreyOfElevation(std::int32_t elevation)
{
    return std::uint8_t(std::clamp(elevation, 0, 255));
}

// The grey levels of the first `width` pixels of row y.
void GreyRow(const QImage& picture, int y, int width, std::uint8_t* out, std::vector<QRgb>& scratch)
{
    const uchar* line = picture.constScanLine(y);
    switch (picture.format()) {
    case QImage::Format_Grayscale8:
        std::memcpy(out, line, std::size_t(width));
        return;
    case QImage::Format_RGB555: {
        // A 15-bit pixel's grey, each channel read as its 5-bit value times 8: worked out in 16 bits, which
        // hold the sum of the three (at most 744), sixteen pixels at a time so that the compiler does them
        // side by side.
        const auto* pixels = reinterpret_cast<const quint16*>(line);
        const auto grey = [](std::uint16_t v) {
            const auto sum = std::uint16_t(((v >> 10) & 31) + ((v >> 5) & 31) + (v & 31));
            return std::uint8_t(std::uint16_t(sum * 8) / 3);
        };
        constexpr int kColumnBlock = 16;
        int x = 0;
        for (; x + kColumnBlock <= width; x += kColumnBlock) {
            std::uint16_t block[kColumnBlock];
            std::memcpy(block, pixels + x, sizeof block);
            std::uint8_t greys[kColumnBlock];
            for (int k = 0; k < kColumnBlock; ++k)
                greys[k] = grey(block[k]);
            std::memcpy(out + x, greys, sizeof greys);
        }
        for (; x < width; ++x)
            out[x] = grey(pixels[x]);
        return;
    }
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

// Plain loops over the rows of a band, four rows or one at a time, into arrays that overlap none of them:
// the compiler does a block of 16 columns side by side. Four rows at a time keep four streams of reading
// going and take each column's sum, or range, from the first cache a quarter as often.
constexpr std::size_t kColumnBlock = 16;

void AddFourRows(std::uint16_t* __restrict sums, const std::uint8_t* a, const std::uint8_t* b, const std::uint8_t* c,
    const std::uint8_t* d, std::size_t columns)
{
    std::size_t x = 0;
    for (; x + kColumnBlock <= columns; x += kColumnBlock)
        for (std::size_t k = 0; k < kColumnBlock; ++k)
            sums[x + k] = std::uint16_t(sums[x + k] + a[x + k] + b[x + k] + c[x + k] + d[x + k]);
    for (; x < columns; ++x)
        sums[x] = std::uint16_t(sums[x] + a[x] + b[x] + c[x] + d[x]);
}

void AddRow(std::uint16_t* __restrict sums, const std::uint8_t* row, std::size_t columns)
{
    std::size_t x = 0;
    for (; x + kColumnBlock <= columns; x += kColumnBlock)
        for (std::size_t k = 0; k < kColumnBlock; ++k)
            sums[x + k] = std::uint16_t(sums[x + k] + row[x + k]);
    for (; x < columns; ++x)
        sums[x] = std::uint16_t(sums[x] + row[x]);
}

// By value, as the compiler turns them into byte-wise minimum and maximum (std::min's reference it does not).
std::uint8_t Lower(std::uint8_t a, std::uint8_t b)
{
    return a < b ? a : b;
}

std::uint8_t Higher(std::uint8_t a, std::uint8_t b)
{
    return a < b ? b : a;
}

void WidenRangeByFourRows(std::uint8_t* __restrict lowest, std::uint8_t* __restrict highest, const std::uint8_t* a,
    const std::uint8_t* b, const std::uint8_t* c, const std::uint8_t* d, std::size_t columns)
{
    std::size_t x = 0;
    for (; x + kColumnBlock <= columns; x += kColumnBlock)
        for (std::size_t i = x; i < x + kColumnBlock; ++i) {
            lowest[i] = Lower(Lower(lowest[i], a[i]), Lower(Lower(b[i], c[i]), d[i]));
            highest[i] = Higher(Higher(highest[i], a[i]), Higher(Higher(b[i], c[i]), d[i]));
        }
    for (; x < columns; ++x) {
        lowest[x] = Lower(Lower(lowest[x], a[x]), Lower(Lower(b[x], c[x]), d[x]));
        highest[x] = Higher(Higher(highest[x], a[x]), Higher(Higher(b[x], c[x]), d[x]));
    }
}

void WidenRangeByRow(std::uint8_t* __restrict lowest, std::uint8_t* __restrict highest, const std::uint8_t* row,
    std::size_t columns)
{
    std::size_t x = 0;
    for (; x + kColumnBlock <= columns; x += kColumnBlock)
        for (std::size_t i = x; i < x + kColumnBlock; ++i) {
            lowest[i] = Lower(lowest[i], row[i]);
            highest[i] = Higher(highest[i], row[i]);
        }
    for (; x < columns; ++x) {
        lowest[x] = Lower(lowest[x], row[x]);
        highest[x] = Higher(highest[x], row[x]);
    }
}

// Asks for the rows of the next band, `bytes` of them from `next`, a part at each of `parts` calls, while
// the cells of this band are worked out from what its pass left and no picture row is read: the next pass
// then finds its rows in the cache, as a plain pass over the picture finds them on the way.
class NextRows {
public:
    NextRows(const std::uint8_t* next, std::size_t bytes, int parts)
        : next_(next)
        , bytes_(next ? bytes : 0)
        , parts_(std::size_t(std::max(parts, 1)))
    {
    }

    void Ask(int part)
    {
        constexpr std::size_t kLine = 64;
        const std::size_t from = bytes_ * std::size_t(part) / parts_ / kLine * kLine;
        const std::size_t to = bytes_ * (std::size_t(part) + 1) / parts_;
        for (std::size_t at = from; at < to; at += kLine)
            __builtin_prefetch(next_ + at);
    }

private:
    const std::uint8_t* next_;
    std::size_t bytes_;
    std::size_t parts_;
};

// The values of the cells of one band of grey rows, a cell being `cellWidth` neighbouring columns of all
// the band's rows. The rows are read one after the other, four at a time, each once from end to end.
class BandCells {
public:
    BandCells(GreyStatistic statistic, int width, int cellWidth, int height)
        : statistic_(statistic)
        , cells_(width / cellWidth)
        , cellWidth_(cellWidth)
        , height_(height)
    {
        const std::size_t columns = std::size_t(width);
        const std::uint64_t pixels = std::uint64_t(cellWidth) * std::uint64_t(height);
        if (statistic == GreyStatistic::Mean) {
            columnSums_.resize(columns);
            if (height > kRowsIn16Bits)
                wideSums_.resize(columns);
            // sum * reciprocal >> 56 is sum / pixels for every sum of up to pixels x 255 while pixels x pixels
            // x 255 stays below 2^56, so for cells of up to 16 million pixels.
            if (pixels < (std::uint64_t(1) << 24))
                reciprocal_ = (std::uint64_t(1) << 56) / pixels + 1;
            pixels_ = pixels;
        }
        else {
            lowest_.resize(columns);
            highest_.resize(columns);
            cellLowest_.resize(std::size_t(cells_));
            cellSpan_.resize(std::size_t(cells_));
            cellOffset_.resize(std::size_t(cells_));
            cellBase_.resize(std::size_t(cells_));
            countBytes_ = pixels <= 0xFFFF ? 2 : pixels <= 0xFFFFFFFFu ? 4 : 8;
            counts_.resize(std::size_t(cells_) * 256 * countBytes_);
        }
    }

    // Writes the value of every cell of the band whose first row is `rows` into `values`, cell by cell.
    void Measure(const std::uint8_t* rows, std::size_t stride, std::int32_t* values, NextRows next)
    {
        if (statistic_ == GreyStatistic::Mean)
            Means(rows, stride, values, next);
        else if (countBytes_ == 2)
            Statistics<std::uint16_t>(rows, stride, values, next);
        else if (countBytes_ == 4)
            Statistics<std::uint32_t>(rows, stride, values, next);
        else
            Statistics<std::uint64_t>(rows, stride, values, next);
    }

private:
    static constexpr int kRowsIn16Bits = 257; // 257 x 255 fits 16 bits

    // The sum of every column in 16 bits, added into 32 bits every 257 rows of a taller band; then each
    // cell's mean.
    void Means(const std::uint8_t* rows, std::size_t stride, std::int32_t* values, NextRows& next)
    {
        const std::size_t columns = columnSums_.size();
        std::uint16_t* sums = columnSums_.data();
        const bool wide = height_ > kRowsIn16Bits;
        if (wide)
            std::fill(wideSums_.begin(), wideSums_.end(), 0u);
        const auto rowAt = [&](int y) { return rows + std::size_t(y) * stride; };
        for (int top = 0; top < height_; top += kRowsIn16Bits) {
            const int bottom = std::min(height_, top + kRowsIn16Bits);
            std::fill_n(sums, columns, std::uint16_t(0));
            int y = top;
            for (; y + 4 <= bottom; y += 4)
                AddFourRows(sums, rowAt(y), rowAt(y + 1), rowAt(y + 2), rowAt(y + 3), columns);
            for (; y < bottom; ++y)
                AddRow(sums, rowAt(y), columns);
            if (wide)
                for (std::size_t x = 0; x < columns; ++x)
                    wideSums_[x] += sums[x];
        }
        for (int c = 0; c < cells_; ++c) {
            next.Ask(c);
            const std::size_t first = std::size_t(c) * std::size_t(cellWidth_);
            const std::size_t end = first + std::size_t(cellWidth_);
            std::uint64_t sum = 0;
            if (wide)
                for (std::size_t x = first; x < end; ++x)
                    sum += wideSums_[x];
            else
                for (std::size_t x = first; x < end; ++x)
                    sum += sums[x];
            values[c] = reciprocal_ != 0 ? int(sum * reciprocal_ >> 56) : int(sum / pixels_);
        }
    }

    // Whether every column from `first` to `end` - 1 has `level` as its lowest and highest grey: eight
    // columns to a word, the last word ending at `end` (it may overlap the one before).
    bool IsOneGrey(std::size_t first, std::size_t end, std::uint8_t level) const
    {
        constexpr std::size_t kWord = 8;
        if (end - first < kWord) {
            for (std::size_t x = first; x < end; ++x)
                if (lowest_[x] != level || highest_[x] != level)
                    return false;
            return true;
        }
        const std::uint64_t levels = std::uint64_t(level) * 0x0101010101010101u;
        const auto differs = [&](std::size_t x) {
            std::uint64_t low, high;
            std::memcpy(&low, lowest_.data() + x, kWord);
            std::memcpy(&high, highest_.data() + x, kWord);
            return ((low ^ levels) | (high ^ levels)) != 0;
        };
        for (std::size_t x = first; x + kWord < end; x += kWord)
            if (differs(x))
                return false;
        return !differs(end - kWord);
    }

    // The lowest and highest level of every column; a cell of one grey is that grey whatever the statistic
    // (every statistic of a histogram of one level is that level). The others count their levels into
    // histograms of the run of levels each holds, laid one after the other, in one more pass over the
    // band's rows; then each takes its statistic from its own.
    template <typename Count> void Statistics(const std::uint8_t* rows, std::size_t stride, std::int32_t* values, NextRows& next)
    {
        const std::size_t columns = lowest_.size();
        std::uint8_t* lowest = lowest_.data();
        std::uint8_t* highest = highest_.data();
        std::memcpy(lowest, rows, columns);
        std::memcpy(highest, rows, columns);
        const auto rowAt = [&](int y) { return rows + std::size_t(y) * stride; };
        int y = 1;
        for (; y + 4 <= height_; y += 4)
            WidenRangeByFourRows(lowest, highest, rowAt(y), rowAt(y + 1), rowAt(y + 2), rowAt(y + 3), columns);
        for (; y < height_; ++y)
            WidenRangeByRow(lowest, highest, rowAt(y), columns);

        // Each cell of several greys gets its histogram's place, and its columns where their counts start.
        Count* counts = reinterpret_cast<Count*>(counts_.data());
        std::size_t used = 0;
        for (int c = 0; c < cells_; ++c) {
            const std::size_t first = std::size_t(c) * std::size_t(cellWidth_);
            const std::size_t end = first + std::size_t(cellWidth_);
            if (IsOneGrey(first, end, lowest[first])) {
                cellSpan_[std::size_t(c)] = 0;
                values[c] = lowest[first];
                continue;
            }
            std::uint8_t low = 255;
            std::uint8_t high = 0;
            for (std::size_t x = first; x < end; ++x) {
                low = Lower(low, lowest[x]);
                high = Higher(high, highest[x]);
            }
            cellLowest_[std::size_t(c)] = low;
            cellSpan_[std::size_t(c)] = high - low + 1;
            cellOffset_[std::size_t(c)] = used;
            cellBase_[std::size_t(c)] = std::ptrdiff_t(used) - low;
            used += std::size_t(high - low + 1);
        }
        if (used == 0) {
            for (int c = 0; c < cells_; ++c)
                next.Ask(c);
            return;
        }
        std::fill_n(counts, used, Count(0));
        const std::size_t width = std::size_t(cellWidth_);
        for (y = 0; y < height_; ++y) {
            const std::uint8_t* row = rowAt(y);
            for (int c = 0; c < cells_; ++c) {
                if (cellSpan_[std::size_t(c)] == 0)
                    continue;
                // Indexed by level: the cell's histogram less its lowest level.
                Count* histogram = counts + cellBase_[std::size_t(c)];
                const std::uint8_t* levels = row + std::size_t(c) * width;
                for (std::size_t x = 0; x < width; ++x)
                    ++histogram[levels[x]];
            }
        }
        for (int c = 0; c < cells_; ++c) {
            next.Ask(c);
            const int span = cellSpan_[std::size_t(c)];
            if (span == 0)
                continue;
            const Count* histogram = counts + cellOffset_[std::size_t(c)];
            const int low = cellLowest_[std::size_t(c)];
            values[c] = statistic_ == GreyStatistic::MeanOfTwo
                ? greycell::MeanOfMostFrequentGreys<2>(histogram, low, span)
                : statistic_ == GreyStatistic::MeanOfFour ? greycell::MeanOfMostFrequentGreys<4>(histogram, low, span)
                                                          : greycell::MostFrequentGrey(histogram, low, span);
        }
    }

    GreyStatistic statistic_;
    int cells_;
    int cellWidth_;
    int height_;
    // The mean
    std::vector<std::uint16_t> columnSums_;
    std::vector<std::uint32_t> wideSums_;
    std::uint64_t reciprocal_ = 0;
    std::uint64_t pixels_ = 1;
    // The statistics of histograms
    std::vector<std::uint8_t> lowest_;
    std::vector<std::uint8_t> highest_;
    std::vector<int> cellLowest_;
    std::vector<int> cellSpan_; // the levels of its histogram, 0 for a cell of one grey
    std::vector<std::size_t> cellOffset_; // where its histogram starts
    std::vector<std::ptrdiff_t> cellBase_; // the same less its lowest level
    std::size_t countBytes_ = 0;
    std::vector<std::uint8_t> counts_;
};

} // namespace

QImage ElevationGreyscalePicture(const MapClass& map)
{
    if (!map.MapData.Exists() || map.MapXTiles < 1 || map.MapYTiles < 1 || map.MapWidthOfElement < 1
        || map.MapHeightOfElement < 1)
        return {};
    const int width = map.MapPixelWidth();
    const int height = map.MapPixelHeight();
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
                const ElevationTileClass& tile
                    = map.MapData.Data[std::size_t(tileRow) * std::size_t(map.MapXTiles) + std::size_t(tileColumn)];
                for (int cell = 0; cell < cellsPerTile; ++cell, out += cellWidth)
                    std::memset(out, GreyOfElevation(tile.Elevations[std::size_t(band * kElementsPerTileSide + cell)]),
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
    std::vector<std::int32_t> values(std::size_t(map.MapXTiles) * std::size_t(cellsPerTile));
    // The picture is read one band of cells at a time: its rows as grey levels, then each cell's rectangle.
    for (int tileRow = 0; tileRow < map.MapYTiles; ++tileRow) {
        const int firstTile = tileRow * map.MapXTiles;
        if (progress) {
            // The tiles of this row whose number is a multiple of the step, in order.
            for (int tile = (firstTile + progressStep - 1) / progressStep * progressStep;
                 tile < firstTile + map.MapXTiles; tile += progressStep)
                progress(tile);
        }
        for (int band = 0; band < bandsPerTileRow; ++band) {
            const int top = tileRow * map.GetMapHeightOfTile() + band * bandHeight;
            // An 8-bit grey picture is measured where it lies; other formats are turned into grey rows first.
            const std::uint8_t* rows = greys.data();
            std::size_t stride = std::size_t(width);
            if (greyAlready) {
                rows = picture.constScanLine(top);
                stride = std::size_t(picture.bytesPerLine());
            }
            else {
                for (int y = 0; y < bandHeight; ++y)
                    GreyRow(picture, top + y, width, greys.data() + std::size_t(y) * std::size_t(width), scratch);
            }
            // The next band's rows as this band's cells ask for them: the picture's own for 8-bit grey, the
            // 16-bit and 32-bit rows that the grey rows are made of for the others.
            const int nextTop = top + bandHeight;
            const bool last = nextTop + bandHeight > map.MapPixelHeight();
            const std::size_t pictureStride = std::size_t(picture.bytesPerLine());
            NextRows next(last ? nullptr : picture.constScanLine(nextTop), pictureStride * std::size_t(bandHeight),
                int(values.size()));
            cells.Measure(rows, stride, values.data(), next);
            for (int tileColumn = 0; tileColumn < map.MapXTiles; ++tileColumn) {
                ElevationTileClass& tile = map.MapData.Data[std::size_t(firstTile) + std::size_t(tileColumn)];
                for (int cell = 0; cell < cellsPerTile; ++cell)
                    tile.Elevations[std::size_t(band * kElementsPerTileSide + cell)]
                        = values[std::size_t(tileColumn * cellsPerTile + cell)];
            }
        }
    }
    return GreyscaleImport::Done;
}
