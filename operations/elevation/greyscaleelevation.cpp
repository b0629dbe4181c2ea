#include "operations/elevation/greyscaleelevation.h"

#include "model/greylevels.h"
#include "model/mapclass.h"
#include "model/pictureutils_pixels.h"

#include <algorithm>
#include <array>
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
        // A 15-bit pixel's grey, each channel read as its 5-bit value times 8.
        static const std::vector<std::uint8_t> grey555 = [] {
            std::vector<std::uint8_t> table(32768);
            for (unsigned value = 0; value < 32768; ++value)
                table[value] = std::uint8_t((((value >> 10) & 31) + ((value >> 5) & 31) + (value & 31)) * 8 / 3);
            return table;
        }();
        const auto* pixels = reinterpret_cast<const quint16*>(line);
        for (int x = 0; x < width; ++x)
            out[x] = grey555[pixels[x] & 0x7FFF];
        return;
    }
    case QImage::Format_RGB888:
        for (int x = 0; x < width; ++x, line += 3)
            out[x] = std::uint8_t((unsigned(line[0]) + line[1] + line[2]) / 3);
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

// The statistic of one rectangle of grey rows, its histogram made and emptied again in the levels it met.
// Neighbouring pixels count into four histograms of their own, added up afterwards: a rectangle of one grey
// would else make every count wait for the one before it. The mean needs no histogram, nor does a
// rectangle of one grey.
class RectangleStatistic {
public:
    explicit RectangleStatistic(GreyStatistic statistic)
        : statistic_(statistic)
    {
    }

    int Of(const std::uint8_t* rows, std::size_t stride, int left, int width, int height)
    {
        const std::int64_t pixels = std::int64_t(width) * height;
        if (pixels <= 0)
            return 0;
        std::uint8_t lowest = 255;
        std::uint8_t highest = 0;
        std::int64_t sum = 0;
        for (int y = 0; y < height; ++y) {
            const std::uint8_t* row = rows + std::size_t(y) * stride + std::size_t(left);
            std::uint32_t rowSum = 0;
            for (int x = 0; x < width; ++x)
                rowSum += row[x];
            sum += rowSum;
            if (statistic_ == GreyStatistic::Mean)
                continue;
            for (int x = 0; x < width; ++x) {
                lowest = std::min(lowest, row[x]);
                highest = std::max(highest, row[x]);
            }
        }
        if (statistic_ == GreyStatistic::Mean)
            return int(sum / pixels);
        if (lowest == highest) {
            // One grey alone (a picture as the export made it): its count is the rectangle's size.
            histogram_[lowest] = pixels;
        }
        else {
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
        }
        int result = 0;
        switch (statistic_) {
        case GreyStatistic::Mean:
            break;
        case GreyStatistic::MostFrequent:
            result = gmGetMedianGrey(histogram_, lowest, highest);
            break;
        case GreyStatistic::MeanOfTwo:
            result = gmGetMediumOfTwoGrey(histogram_, lowest, highest);
            break;
        case GreyStatistic::MeanOfFour:
            result = gmGetMediumOfFourGrey(histogram_, lowest, highest);
            break;
        }
        std::fill(histogram_.begin() + lowest, histogram_.begin() + highest + 1, 0);
        return result;
    }

private:
    GreyStatistic statistic_;
    GreyHistogram histogram_ {};
    std::array<GreyHistogram, 4> parts_ {};
};

} // namespace

QImage ElevationGreyscalePicture(const MapClass& map)
{
    if (!map.MapData.Exists() || map.MapXTiles < 1 || map.MapYTiles < 1 || map.MapWidthOfElement < 1
        || map.MapHeightOfElement < 1)
        return {};
    const int width = map.MapPixelWidth();
    const int height = map.MapPixelHeight();
    QImage picture(width, height, QImage::Format_Grayscale8);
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
    RectangleStatistic measure(statistic);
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
            for (int tileColumn = 0; tileColumn < map.MapXTiles; ++tileColumn) {
                ElevationTileClass& tile = map.MapData.Data[std::size_t(firstTile) + std::size_t(tileColumn)];
                for (int cell = 0; cell < cellsPerTile; ++cell)
                    tile.Elevations[std::size_t(band * kElementsPerTileSide + cell)] = measure.Of(
                        rows, stride, (tileColumn * cellsPerTile + cell) * cellWidth, cellWidth, bandHeight);
            }
        }
    }
    return GreyscaleImport::Done;
}
