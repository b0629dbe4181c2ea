#include "operations/elevation/greyscaleelevation.h"

#include "model/greylevels.h"
#include "model/mapclass.h"
#include "model/pictureutils_pixels.h"
#include "platform/largepages.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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
        constexpr int kBlock = 16;
        int x = 0;
        for (; x + kBlock <= width; x += kBlock) {
            std::uint16_t block[kBlock];
            std::memcpy(block, pixels + x, sizeof block);
            std::uint8_t greys[kBlock];
            for (int k = 0; k < kBlock; ++k)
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

// The statistics other than the mean of one rectangle of grey rows whose lowest and highest level are
// known, its histogram made and emptied again in the levels it met. Neighbouring pixels count into four
// histograms of their own, added up afterwards: a rectangle of few greys would else make every count wait
// for the one before it.
class RectangleHistogram {
public:
    explicit RectangleHistogram(GreyStatistic statistic)
        : statistic_(statistic)
    {
    }

    int Of(const std::uint8_t* rows, std::size_t stride, int left, int width, int height, int lowest, int highest)
    {
        for (int y = 0; y < height; ++y) {
            const std::uint8_t* row = rows + std::size_t(y) * stride + std::size_t(left);
            int x = 0;
            for (; x + 4 <= width; x += 4) {
                ++parts_[0][row[x]];
                ++parts_[1][row[x + 1]];
                ++parts_[2][row[x + 2]];
                ++parts_[3][row[x + 3]];
            }
            for (; x < width; ++x)
                ++parts_[std::size_t(x & 3)][row[x]];
        }
        for (int level = lowest; level <= highest; ++level) {
            const auto at = std::size_t(level);
            histogram_[at] = parts_[0][at] + parts_[1][at] + parts_[2][at] + parts_[3][at];
            parts_[0][at] = parts_[1][at] = parts_[2][at] = parts_[3][at] = 0;
        }
        const int result = statistic_ == GreyStatistic::MeanOfTwo ? gmGetMediumOfTwoGrey(histogram_, lowest, highest)
            : statistic_ == GreyStatistic::MeanOfFour ? gmGetMediumOfFourGrey(histogram_, lowest, highest)
                                                      : gmGetMedianGrey(histogram_, lowest, highest);
        std::fill(histogram_.begin() + lowest, histogram_.begin() + highest + 1, 0);
        return result;
    }

private:
    GreyStatistic statistic_;
    GreyHistogram histogram_ {};
    std::array<GreyHistogram, 4> parts_ {};
};

// One band of grey rows measured column by column in a single pass down each column: the lowest and
// highest level of every column, or for the mean the sum of every column. A cell (a rectangle of
// neighbouring columns) then reads its own from those. A cell of one grey is that grey whatever the
// statistic (every statistic of a histogram of one level is that level), so only cells of several greys
// count a histogram.
class BandColumns {
public:
    BandColumns(GreyStatistic statistic, int width)
        : statistic_(statistic)
        , histogram_(statistic)
    {
        if (statistic == GreyStatistic::Mean) {
            sums_.resize(std::size_t(width));
        }
        else {
            lowest_.resize(std::size_t(width));
            highest_.resize(std::size_t(width));
        }
    }

    void Measure(const std::uint8_t* rows, std::size_t stride, int height)
    {
        rows_ = rows;
        stride_ = stride;
        height_ = height;
        if (statistic_ == GreyStatistic::Mean)
            MeasureSums();
        else
            MeasureRanges();
    }

    int CellValue(int left, int width) const
    {
        const auto first = std::size_t(left);
        const auto end = first + std::size_t(width);
        if (statistic_ == GreyStatistic::Mean) {
            std::uint64_t sum = 0;
            for (std::size_t x = first; x < end; ++x)
                sum += sums_[x];
            const std::uint64_t pixels = std::uint64_t(width) * std::uint64_t(height_);
            // The 32-bit division where both fit, the usual case, is the quicker one.
            if ((sum | pixels) <= 0xFFFFFFFFu)
                return int(std::uint32_t(sum) / std::uint32_t(pixels));
            return int(sum / pixels);
        }
        if (IsOneGrey(first, end))
            return lowest_[first];
        std::uint8_t lowest = 255;
        std::uint8_t highest = 0;
        for (std::size_t x = first; x < end; ++x) {
            lowest = std::min(lowest, lowest_[x]);
            highest = std::max(highest, highest_[x]);
        }
        if (lowest == highest)
            return lowest;
        return histogram_.Of(rows_, stride_, left, width, height_, lowest, highest);
    }

private:
    // Whether every column from `first` to `end` - 1 has one lowest and highest grey, the same for all: eight
    // columns to a word, the last word ending at `end` (it may overlap the one before).
    bool IsOneGrey(std::size_t first, std::size_t end) const
    {
        constexpr std::size_t kWord = 8;
        if (end - first < kWord) {
            for (std::size_t x = first; x < end; ++x)
                if (lowest_[x] != lowest_[first] || highest_[x] != lowest_[first])
                    return false;
            return true;
        }
        const std::uint64_t level = std::uint64_t(lowest_[first]) * 0x0101010101010101u;
        const auto differs = [&](std::size_t x) {
            std::uint64_t low, high;
            std::memcpy(&low, lowest_.data() + x, kWord);
            std::memcpy(&high, highest_.data() + x, kWord);
            return ((low ^ level) | (high ^ level)) != 0;
        };
        for (std::size_t x = first; x + kWord < end; x += kWord)
            if (differs(x))
                return false;
        return !differs(end - kWord);
    }

    void MeasureRanges()
    {
        const int width = int(lowest_.size());
        int x = 0;
#if defined(__SSE2__)
        for (; x + 16 <= width; x += 16) {
            const std::uint8_t* column = rows_ + x;
            __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(column));
            __m128i high = low;
            for (int y = 1; y < height_; ++y) {
                const __m128i level = _mm_loadu_si128(reinterpret_cast<const __m128i*>(column + std::size_t(y) * stride_));
                low = _mm_min_epu8(low, level);
                high = _mm_max_epu8(high, level);
            }
            _mm_storeu_si128(reinterpret_cast<__m128i*>(lowest_.data() + x), low);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(highest_.data() + x), high);
        }
#endif
        for (; x < width; ++x) {
            std::uint8_t low = 255;
            std::uint8_t high = 0;
            for (int y = 0; y < height_; ++y) {
                low = std::min(low, rows_[std::size_t(y) * stride_ + std::size_t(x)]);
                high = std::max(high, rows_[std::size_t(y) * stride_ + std::size_t(x)]);
            }
            lowest_[std::size_t(x)] = low;
            highest_[std::size_t(x)] = high;
        }
    }

    void MeasureSums()
    {
        const int width = int(sums_.size());
        int x = 0;
#if defined(__SSE2__)
        // Sixteen columns at a time, in 16-bit lanes for up to 257 rows (257 x 255 fits), then added into
        // 32-bit lanes.
        const __m128i zero = _mm_setzero_si128();
        for (; x + 16 <= width; x += 16) {
            const std::uint8_t* column = rows_ + x;
            __m128i total[4] = { zero, zero, zero, zero };
            for (int top = 0; top < height_; top += 257) {
                __m128i low = zero;
                __m128i high = zero;
                for (int y = top; y < std::min(height_, top + 257); ++y) {
                    const __m128i level
                        = _mm_loadu_si128(reinterpret_cast<const __m128i*>(column + std::size_t(y) * stride_));
                    low = _mm_add_epi16(low, _mm_unpacklo_epi8(level, zero));
                    high = _mm_add_epi16(high, _mm_unpackhi_epi8(level, zero));
                }
                total[0] = _mm_add_epi32(total[0], _mm_unpacklo_epi16(low, zero));
                total[1] = _mm_add_epi32(total[1], _mm_unpackhi_epi16(low, zero));
                total[2] = _mm_add_epi32(total[2], _mm_unpacklo_epi16(high, zero));
                total[3] = _mm_add_epi32(total[3], _mm_unpackhi_epi16(high, zero));
            }
            for (int part = 0; part < 4; ++part)
                _mm_storeu_si128(reinterpret_cast<__m128i*>(sums_.data() + x + 4 * part), total[part]);
        }
#endif
        for (; x < width; ++x) {
            std::uint32_t sum = 0;
            for (int y = 0; y < height_; ++y)
                sum += rows_[std::size_t(y) * stride_ + std::size_t(x)];
            sums_[std::size_t(x)] = sum;
        }
    }

    GreyStatistic statistic_;
    mutable RectangleHistogram histogram_;
    std::vector<std::uint8_t> lowest_;
    std::vector<std::uint8_t> highest_;
    std::vector<std::uint32_t> sums_;
    const std::uint8_t* rows_ = nullptr;
    std::size_t stride_ = 0;
    int height_ = 0;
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
    BandColumns columns(statistic, width);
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
            columns.Measure(rows, stride, bandHeight);
            for (int tileColumn = 0; tileColumn < map.MapXTiles; ++tileColumn) {
                ElevationTileClass& tile = map.MapData.Data[std::size_t(firstTile) + std::size_t(tileColumn)];
                for (int cell = 0; cell < cellsPerTile; ++cell)
                    tile.Elevations[std::size_t(band * kElementsPerTileSide + cell)]
                        = columns.CellValue((tileColumn * cellsPerTile + cell) * cellWidth, cellWidth);
            }
        }
    }
    return GreyscaleImport::Done;
}
