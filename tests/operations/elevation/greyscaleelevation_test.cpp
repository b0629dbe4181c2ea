#include <gtest/gtest.h>

#include "model/greylevels.h"
#include "operations/elevation/greyscaleelevation.h"
#include "tests/operations/elevation/elevationfixtures.h"

#include <QPainter>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <random>
#include <vector>

using namespace elevationtest;

namespace {

// A map of 2 x 2 tiles at scale 5 (elements of 10 pixels) whose element e of tile t has the elevation
// (t x 16 + e) x 4 - 5: the first two lie below 0, the others differ.
MapClass NumberedMap(int mapType = kMapTypeVH3)
{
    MapClass map = MapOfTiles(2, 2, mapType);
    for (int t = 0; t < 4; ++t)
        for (int e = 0; e < 16; ++e)
            map.MapData.Data[std::size_t(t)].Elevations[std::size_t(e)] = (t * 16 + e) * 4 - 5;
    return map;
}

// One 10 x 10 element (a map of one tile, scale 5) read from a picture whose element 0 has `counts` pixels of
// each grey, row by row.
int ElementValue(std::vector<std::pair<int, int>> counts, GreyStatistic statistic)
{
    MapClass map = MapOfTiles(1, 1);
    QImage picture(40, 40, QImage::Format_RGB888);
    picture.fill(Qt::white);
    int pixel = 0;
    for (auto [grey, count] : counts)
        for (int i = 0; i < count; ++i, ++pixel)
            picture.setPixel(pixel % 10, pixel / 10, qRgb(grey, grey, grey));
    EXPECT_EQ(SetElevationsFromGreyscalePicture(map, picture, statistic), GreyscaleImport::Done);
    return map.MapData.Data[0].Elevations[0];
}

} // namespace

TEST(GreyscaleElevation, ExportDrawsEachElementInItsGrey)
{
    MapClass map = NumberedMap();
    const QImage picture = ElevationGreyscalePicture(map);
    ASSERT_EQ(picture.size(), QSize(80, 80));
    EXPECT_EQ(picture.format(), QImage::Format_Grayscale8);
    EXPECT_EQ(qGray(picture.pixel(0, 0)), 0) << "-5 clamped";
    EXPECT_EQ(qGray(picture.pixel(9, 9)), 0);
    EXPECT_EQ(qGray(picture.pixel(10, 0)), 0) << "-1 clamped";
    EXPECT_EQ(qGray(picture.pixel(20, 0)), 3);
    EXPECT_EQ(qGray(picture.pixel(75, 75)), 247) << "tile 3, element 15";
    EXPECT_EQ(qGray(picture.pixel(40 + 15, 20 + 5)), (1 * 16 + 9) * 4 - 5) << "tile 1, element 9";

    // 100 x 80 tiles: a 4000 x 3200 picture; element 5 of tile 101 is the square at (50, 50).
    MapClass large = MapOfTiles(100, 80);
    large.MapData.Data[101].Elevations[5] = 77;
    const QImage big = ElevationGreyscalePicture(large);
    EXPECT_EQ(big.size(), QSize(4000, 3200));
    EXPECT_EQ(qGray(big.pixel(50, 50)), 77);
    EXPECT_EQ(qGray(big.pixel(59, 59)), 77);
    EXPECT_EQ(qGray(big.pixel(49, 50)), 0);
    EXPECT_EQ(qGray(big.pixel(60, 59)), 0);

    EXPECT_TRUE(ElevationGreyscalePicture(MapClass()).isNull());
}

TEST(GreyscaleElevation, ExportThenImportKeepsEveryElevationFromZeroTo255)
{
    for (int statistic = 0; statistic < 4; ++statistic) {
        MapClass map = MapOfTiles(4, 4);
        int value = 0;
        for (ElevationTileClass& tile : map.MapData.Data)
            for (auto& e : tile.Elevations)
                e = value++;
        const MapClass before = map;
        const QImage picture = ElevationGreyscalePicture(map);
        for (ElevationTileClass& tile : map.MapData.Data)
            tile.Elevations.fill(-1);
        for (QImage::Format format : { QImage::Format_Grayscale8, QImage::Format_RGB888, QImage::Format_RGB32 }) {
            EXPECT_EQ(SetElevationsFromGreyscalePicture(
                          map, picture.convertToFormat(format), GreyStatisticOfSetting(statistic)),
                GreyscaleImport::Done);
            for (std::size_t t = 0; t < map.MapData.Data.size(); ++t)
                ASSERT_EQ(map.MapData.Data[t].Elevations, before.MapData.Data[t].Elevations)
                    << "statistic " << statistic << " format " << format;
        }
    }
}

TEST(GreyscaleElevation, VE2MapsUseOneGreyPerTileAndEntryZeroAlone)
{
    MapClass map = NumberedMap(kMapTypeVE2);
    const QImage picture = ElevationGreyscalePicture(map);
    EXPECT_EQ(qGray(picture.pixel(0, 0)), 0);
    EXPECT_EQ(qGray(picture.pixel(39, 39)), 0) << "the whole tile in the grey of entry 0";
    EXPECT_EQ(qGray(picture.pixel(40, 0)), 16 * 4 - 5);
    EXPECT_EQ(qGray(picture.pixel(79, 79)), 3 * 16 * 4 - 5);

    QImage white(80, 80, QImage::Format_RGB888);
    white.fill(Qt::white);
    const MapClass before = map;
    ASSERT_EQ(SetElevationsFromGreyscalePicture(map, white, GreyStatistic::MostFrequent), GreyscaleImport::Done);
    for (std::size_t t = 0; t < 4; ++t) {
        EXPECT_EQ(map.MapData.Data[t].Elevations[0], 255);
        for (std::size_t e = 1; e < 16; ++e)
            EXPECT_EQ(map.MapData.Data[t].Elevations[e], before.MapData.Data[t].Elevations[e]);
        EXPECT_EQ(map.MapData.Data[t].TerrainElements, before.MapData.Data[t].TerrainElements);
    }
}

TEST(GreyscaleElevation, PictureSizes)
{
    MapClass map = NumberedMap();
    const MapClass before = map;
    for (QSize small : { QSize(79, 80), QSize(80, 79) }) {
        QImage picture(small, QImage::Format_RGB888);
        picture.fill(Qt::white);
        EXPECT_EQ(SetElevationsFromGreyscalePicture(map, picture, GreyStatistic::Mean), GreyscaleImport::DoesNotFit);
        EXPECT_EQ(map.MapData.Data[3].Elevations, before.MapData.Data[3].Elevations);
    }
    // One pixel wider and higher: the extra column and row (black) are never read.
    QImage larger(81, 81, QImage::Format_RGB888);
    larger.fill(Qt::white);
    QPainter painter(&larger);
    painter.fillRect(80, 0, 1, 81, Qt::black);
    painter.fillRect(0, 80, 81, 1, Qt::black);
    painter.end();
    EXPECT_EQ(SetElevationsFromGreyscalePicture(map, larger, GreyStatistic::Mean), GreyscaleImport::Done);
    EXPECT_EQ(map.MapData.Data[3].Elevations[15], 255);
    EXPECT_EQ(SetElevationsFromGreyscalePicture(map, QImage(), GreyStatistic::Mean), GreyscaleImport::NothingToDo);
    MapClass none;
    EXPECT_EQ(SetElevationsFromGreyscalePicture(none, larger, GreyStatistic::Mean), GreyscaleImport::NothingToDo);
}

TEST(GreyscaleElevation, StatisticsOfOneElement)
{
    struct Case {
        const char* what;
        std::vector<std::pair<int, int>> counts;
        int mean, mostFrequent, two, four;
    };
    const Case cases[] = {
        { "60 x 100, 40 x 20", { { 100, 60 }, { 20, 40 } }, 68, 100, 60, 60 },
        { "50 black, 50 white: level 0 is never a runner-up", { { 0, 50 }, { 255, 50 } }, 127, 0, 0, 0 },
        { "40 black, 60 x 100", { { 0, 40 }, { 100, 60 } }, 60, 100, 100, 100 },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ElementValue(c.counts, GreyStatistic::Mean), c.mean) << c.what;
        EXPECT_EQ(ElementValue(c.counts, GreyStatistic::MostFrequent), c.mostFrequent) << c.what;
        EXPECT_EQ(ElementValue(c.counts, GreyStatistic::MeanOfTwo), c.two) << c.what;
        EXPECT_EQ(ElementValue(c.counts, GreyStatistic::MeanOfFour), c.four) << c.what;
    }
    // A coloured pixel counts by its channel mean: pure red is 85.
    MapClass map = MapOfTiles(1, 1);
    QImage red(40, 40, QImage::Format_RGB32);
    red.fill(QColor(255, 0, 0));
    SetElevationsFromGreyscalePicture(map, red, GreyStatistic::Mean);
    EXPECT_EQ(map.MapData.Data[0].Elevations[7], 85);
    // 16-bit channels read as the 5-bit value times 8: 31 is 248, not 255.
    QImage sixteen(40, 40, QImage::Format_RGB555);
    sixteen.fill(QColor(255, 255, 255));
    SetElevationsFromGreyscalePicture(map, sixteen, GreyStatistic::Mean);
    EXPECT_EQ(map.MapData.Data[0].Elevations[7], 248);
    EXPECT_EQ(GreyStatisticOfSetting(7), GreyStatistic::MostFrequent);
    EXPECT_EQ(GreyStatisticOfSetting(-1), GreyStatistic::MostFrequent);
}

TEST(GreyscaleElevation, ProgressAtEveryStepTile)
{
    MapClass map = MapOfTiles(100, 80);
    QImage picture(4000, 3200, QImage::Format_Grayscale8);
    picture.fill(0);
    std::vector<int> tiles;
    // MapMaxTile 7999 over 20 steps: every 399th tile.
    SetElevationsFromGreyscalePicture(
        map, picture, GreyStatistic::MostFrequent, 7999 / 20, [&tiles](int tile) { tiles.push_back(tile); });
    ASSERT_EQ(tiles.size(), 21u);
    for (std::size_t i = 0; i < tiles.size(); ++i)
        EXPECT_EQ(tiles[i], int(i) * 399);
    EXPECT_EQ(tiles.back(), 7980);

    MapClass few = MapOfTiles(3, 2);
    QImage small(120, 80, QImage::Format_Grayscale8);
    small.fill(0);
    tiles.clear();
    SetElevationsFromGreyscalePicture(
        few, small, GreyStatistic::Mean, 1, [&tiles](int tile) { tiles.push_back(tile); });
    EXPECT_EQ(tiles, (std::vector<int> { 0, 1, 2, 3, 4, 5 }));
}

// A map whose tile data holds fewer tiles than its size (3 of 2 x 2) is read and set only where it holds
// tiles, as the map with all its tiles is; the tile it lacks is exported as elevation 0.
TEST(GreyscaleElevation, AMapHoldingFewerTilesThanItsSizeIsSetOnlyWhereItHoldsTiles)
{
    const MapClass whole = NumberedMap();
    QImage picture = ElevationGreyscalePicture(whole);
    std::mt19937 random(58);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.scanLine(y)[x] = uchar(picture.scanLine(y)[x] + random() % 3);
    MapClass held = whole;
    // Tile data of exactly three tiles, so that a tile set past them lies outside its memory.
    held.MapData.Data = std::vector<ElevationTileClass>(whole.MapData.Data.begin(), whole.MapData.Data.begin() + 3);

    for (GreyStatistic statistic :
        { GreyStatistic::Mean, GreyStatistic::MostFrequent, GreyStatistic::MeanOfTwo, GreyStatistic::MeanOfFour }) {
        for (QImage::Format format : { QImage::Format_Grayscale8, QImage::Format_RGB555, QImage::Format_RGB32 }) {
            SCOPED_TRACE(testing::Message() << "statistic " << int(statistic) << " format " << format);
            const QImage read = picture.convertToFormat(format);
            MapClass all = whole;
            ASSERT_EQ(SetElevationsFromGreyscalePicture(all, read, statistic), GreyscaleImport::Done);
            MapClass three = held;
            std::vector<int> tiles;
            ASSERT_EQ(SetElevationsFromGreyscalePicture(
                          three, read, statistic, 1, [&tiles](int tile) { tiles.push_back(tile); }),
                GreyscaleImport::Done);
            ASSERT_EQ(three.MapData.Data.size(), 3u);
            for (std::size_t t = 0; t < 3; ++t)
                EXPECT_EQ(three.MapData.Data[t].Elevations, all.MapData.Data[t].Elevations) << "tile " << t;
            EXPECT_EQ(tiles, (std::vector<int> { 0, 1, 2 }));
        }
    }

    const QImage exported = ElevationGreyscalePicture(held);
    const QImage wholeExported = ElevationGreyscalePicture(whole);
    ASSERT_EQ(exported.size(), wholeExported.size());
    for (int y = 0; y < exported.height(); ++y)
        for (int x = 0; x < exported.width(); ++x)
            ASSERT_EQ(qGray(exported.pixel(x, y)), x >= 40 && y >= 40 ? 0 : qGray(wholeExported.pixel(x, y)))
                << x << ", " << y;
}

// Each element gets the statistic of its own 10 x 10 pixels, as a histogram counted pixel by pixel gives it,
// on noisy pictures of few greys (ties and several peaks) and of all greys.
TEST(GreyscaleElevation, ImportEqualsTheStatisticOfEachElementsPixels)
{
    std::mt19937 random(105);
    for (int levels : { 3, 7, 256 }) {
        QImage picture(80, 80, QImage::Format_Grayscale8);
        for (int y = 0; y < 80; ++y)
            for (int x = 0; x < 80; ++x)
                picture.scanLine(y)[x] = uchar(levels == 256 ? random() % 256 : (random() % levels) * 40);
        for (GreyStatistic statistic :
            { GreyStatistic::Mean, GreyStatistic::MostFrequent, GreyStatistic::MeanOfTwo, GreyStatistic::MeanOfFour }) {
            MapClass map = MapOfTiles(2, 2);
            ASSERT_EQ(SetElevationsFromGreyscalePicture(map, picture, statistic), GreyscaleImport::Done);
            for (int ey = 0; ey < 8; ++ey)
                for (int ex = 0; ex < 8; ++ex) {
                    GreyHistogram histogram {};
                    std::int64_t sum = 0;
                    for (int y = ey * 10; y < ey * 10 + 10; ++y)
                        for (int x = ex * 10; x < ex * 10 + 10; ++x) {
                            ++histogram[picture.constScanLine(y)[x]];
                            sum += picture.constScanLine(y)[x];
                        }
                    const int expected = statistic == GreyStatistic::Mean ? int(sum / 100)
                        : statistic == GreyStatistic::MostFrequent        ? gmGetMedianGrey(histogram)
                        : statistic == GreyStatistic::MeanOfTwo           ? gmGetMediumOfTwoGrey(histogram)
                                                                          : gmGetMediumOfFourGrey(histogram);
                    EXPECT_EQ(ElevationAt(map, ex, ey), expected) << levels << " greys, statistic " << int(statistic);
                }
        }
    }
}

namespace {

// A pixel's grey as the import reads it, straight from the picture's bytes.
int GreyOfPixel(const QImage& picture, int x, int y)
{
    if (picture.format() == QImage::Format_Grayscale8)
        return picture.constScanLine(y)[x];
    if (picture.format() == QImage::Format_RGB555) {
        const unsigned value = reinterpret_cast<const quint16*>(picture.constScanLine(y))[x];
        return int((((value >> 10) & 31) + ((value >> 5) & 31) + (value & 31)) * 8 / 3);
    }
    const QRgb rgb = picture.pixel(x, y);
    return (qRed(rgb) + qGreen(rgb) + qBlue(rgb)) / 3;
}

// A picture whose cells (cellWidth x cellHeight) are each of one random colour or, one in three, of random
// pixels; the colours come from `colours` random ones (few: ties and several peaks), raw 16-bit values
// for RGB555 (the unused top bit set at random), neighbouring levels for 8-bit grey. For RGB555, a
// negative `colours` takes that many values of two greys, the channels of each in every order. With
// `stripes`, the cells of random pixels are of random columns instead, each of one colour.
QImage CellPicture(QSize size, QImage::Format format, int cellWidth, int cellHeight, int colours, std::mt19937& random,
    bool stripes = false)
{
    QImage picture(size, format);
    std::vector<QRgb> palette(static_cast<std::size_t>(std::abs(colours)));
    // Greys from a run of `colours` neighbouring levels: cells of levels one apart.
    const QRgb firstGrey = random() % QRgb(257 - std::min(colours, 256));
    for (std::size_t i = 0; i < palette.size(); ++i) {
        if (colours < 0) {
            std::array<QRgb, 3> channels = i % 2 ? std::array<QRgb, 3> { 1, 2, 3 } : std::array<QRgb, 3> { 30, 0, 5 };
            std::shuffle(channels.begin(), channels.end(), random);
            palette[i] = (random() % 2) << 15 | channels[0] << 10 | channels[1] << 5 | channels[2];
        }
        else
            palette[i] = format == QImage::Format_Grayscale8 ? firstGrey + QRgb(i) : QRgb(random());
    }
    const auto draw = [&](int x, int y, QRgb colour) {
        if (format == QImage::Format_Grayscale8)
            picture.scanLine(y)[x] = uchar(colour);
        else if (format == QImage::Format_RGB555)
            reinterpret_cast<quint16*>(picture.scanLine(y))[x] = quint16(colour);
        else
            picture.setPixel(x, y, colour | 0xFF000000u);
    };
    for (int top = 0; top < size.height(); top += cellHeight)
        for (int left = 0; left < size.width(); left += cellWidth) {
            const bool noisy = random() % 3 == 0;
            const QRgb one = palette[random() % palette.size()];
            std::vector<QRgb> columns(static_cast<std::size_t>(cellWidth));
            for (QRgb& column : columns)
                column = palette[random() % palette.size()];
            for (int y = top; y < std::min(top + cellHeight, size.height()); ++y)
                for (int x = left; x < std::min(left + cellWidth, size.width()); ++x)
                    draw(x, y,
                        !noisy     ? one
                            : stripes ? columns[static_cast<std::size_t>(x - left)]
                                      : palette[random() % palette.size()]);
        }
    return picture;
}

} // namespace

// Each cell gets the statistic of its own pixels as a histogram counted pixel by pixel gives it, in every
// format the import reads itself, for cells from 2 pixels to VE2 tiles taller than 257 rows, widths that
// are no multiple of 16, rows of over a thousand pixels, and pictures larger than the map.
TEST(GreyscaleElevation, ImportEqualsAHistogramOfEachCellInEveryFormatAndSize)
{
    struct Case {
        int mapType, xTiles, yTiles, scale;
        QImage::Format format;
        int colours;
        bool stripes = false;
    };
    const Case cases[] = {
        { kMapTypeVH3, 3, 2, 1, QImage::Format_Grayscale8, 3 },
        { kMapTypeVH3, 3, 2, 5, QImage::Format_Grayscale8, 256 },
        { kMapTypeVH3, 3, 2, 3, QImage::Format_RGB555, 4 },
        { kMapTypeVH3, 3, 2, 5, QImage::Format_RGB555, 1000 },
        // Cells of one grey but several values, and cells wider than 16 columns.
        { kMapTypeVH3, 3, 2, 5, QImage::Format_RGB555, -6 },
        { kMapTypeVE2, 3, 2, 5, QImage::Format_RGB555, -6 },
        { kMapTypeVE2, 3, 2, 5, QImage::Format_RGB555, 3 },
        { kMapTypeVH3, 3, 2, 5, QImage::Format_RGB555, 3, true },
        { kMapTypeVH3, 3, 2, 5, QImage::Format_RGB555, -6, true },
        { kMapTypeVH3, 3, 2, 5, QImage::Format_RGB888, 5 },
        { kMapTypeVH3, 3, 2, 2, QImage::Format_RGB32, 5 },
        { kMapTypeVH3, 3, 2, 5, QImage::Format_ARGB32_Premultiplied, 5 },
        { kMapTypeVE2, 3, 2, 5, QImage::Format_Grayscale8, 6 },
        { kMapTypeVE2, 2, 1, 40, QImage::Format_Grayscale8, 256 },
        // Rows wider than the import counts at a time: cells of both parts and of the part's border.
        { kMapTypeVH3, 30, 2, 5, QImage::Format_Grayscale8, 7 },
        { kMapTypeVH3, 130, 1, 1, QImage::Format_RGB555, 3 },
    };
    std::mt19937 random(1805);
    for (const Case& c : cases) {
        MapClass map = MapOfTiles(c.xTiles, c.yTiles, c.mapType);
        map.SetScale(c.scale);
        const bool ve2 = c.mapType == kMapTypeVE2;
        const int cellWidth = ve2 ? map.GetMapWidthOfTile() : map.MapWidthOfElement;
        const int cellHeight = ve2 ? map.GetMapHeightOfTile() : map.MapHeightOfElement;
        const QImage picture = CellPicture(QSize(map.MapPixelWidth() + 7, map.MapPixelHeight() + 3), c.format,
            cellWidth, cellHeight, c.colours, random, c.stripes);
        for (GreyStatistic statistic :
            { GreyStatistic::Mean, GreyStatistic::MostFrequent, GreyStatistic::MeanOfTwo, GreyStatistic::MeanOfFour }) {
            SCOPED_TRACE(testing::Message() << "scale " << c.scale << " format " << c.format << " VE2 " << ve2
                                            << " statistic " << int(statistic));
            ASSERT_EQ(SetElevationsFromGreyscalePicture(map, picture, statistic), GreyscaleImport::Done);
            for (int top = 0; top < map.MapPixelHeight(); top += cellHeight)
                for (int left = 0; left < map.MapPixelWidth(); left += cellWidth) {
                    GreyHistogram histogram {};
                    std::int64_t sum = 0;
                    for (int y = top; y < top + cellHeight; ++y)
                        for (int x = left; x < left + cellWidth; ++x) {
                            ++histogram[std::size_t(GreyOfPixel(picture, x, y))];
                            sum += GreyOfPixel(picture, x, y);
                        }
                    const int expected = statistic == GreyStatistic::Mean
                        ? int(sum / (cellWidth * cellHeight))
                        : statistic == GreyStatistic::MostFrequent ? gmGetMedianGrey(histogram)
                        : statistic == GreyStatistic::MeanOfTwo    ? gmGetMediumOfTwoGrey(histogram)
                                                                   : gmGetMediumOfFourGrey(histogram);
                    const int elementX = left / map.MapWidthOfElement;
                    const int elementY = top / map.MapHeightOfElement;
                    ASSERT_EQ(ElevationAt(map, elementX, elementY), expected) << "cell at " << left << ", " << top;
                }
        }
    }

    // White cells whose sums reach or pass 16 bits: columns of 320 rows, pairs of columns of 128 rows, cells
    // of 16 x 16 pixels.
    for (const auto& [mapType, scale] : { std::pair { kMapTypeVE2, 40 }, { kMapTypeVE2, 16 }, { kMapTypeVH3, 8 } }) {
        MapClass white = MapOfTiles(2, 1, mapType);
        white.SetScale(scale);
        QImage picture(white.MapPixelWidth(), white.MapPixelHeight(), QImage::Format_Grayscale8);
        picture.fill(255);
        ASSERT_EQ(SetElevationsFromGreyscalePicture(white, picture, GreyStatistic::Mean), GreyscaleImport::Done);
        // The last cell of the band (a VE2 tile has one).
        EXPECT_EQ(white.MapData.Data[1].Elevations[mapType == kMapTypeVE2 ? 0 : 15], 255) << "scale " << scale;
    }
}
