#include "operations/fills/elementmeancolor.h"
#include "operations/fills/floodfills.h"

#include "fillfixtures.h"

#include <gtest/gtest.h>

#include <random>

using namespace filltest;

namespace {

QImage Picture(int width, int height, QRgb colour, QImage::Format format = QImage::Format_RGB888)
{
    QImage picture(width, height, format);
    picture.fill(QColor(colour));
    return picture;
}

// The colour fill as its rules say, one element at a time: the elements joined to the seed through edge
// neighbours whose mean colour passes the colour test and whose terrain passes the data test.
std::vector<std::string> ReferenceColourFill(MapClass map, const QImage& background,
    const TerrainElementListClass& table, int x0, int y0, std::int32_t newValue, const ColorFillSettings& settings)
{
    PlainFill(map, x0, y0, newValue, [&](int x, int y) {
        const MapElementPosition place = map.ElementPosition(x, y);
        return IsInFloodFillColorRange(
                   ElementMeanColor(background, map, place.tile, place.element, settings.scanQuality), settings)
            && IsInFloodFillColorDataRange(Terrain(map, x, y), newValue, settings.obeyProtection, &table);
    });
    return PictureOf(map);
}

} // namespace

TEST(ElementMeanColor, SamplesEveryQthPixelFromTheTopLeftOrTheFourCentrePixels)
{
    // White everywhere but the element's top-left pixel, which every quality from 1 to 4 samples: the red
    // mean 255 (n - 1) / n tells the number of samples n.
    struct Case {
        int size, quality, samples;
    };
    for (const Case& c : { Case { 10, 1, 100 }, { 10, 2, 25 }, { 10, 3, 16 }, { 10, 4, 9 }, { 16, 1, 256 },
             { 16, 2, 64 }, { 16, 3, 36 }, { 16, 4, 16 } }) {
        for (QImage::Format format : { QImage::Format_RGB888, QImage::Format_RGB32 }) {
            // Pixels the quality does not sample are black: they must not count.
            QImage picture = Picture(40, 40, qRgb(0, 0, 0), format);
            for (int y = 0; y < c.size; y += c.quality)
                for (int x = 0; x < c.size; x += c.quality)
                    picture.setPixel(8 + x, 4 + y, qRgb(255, 255, 255));
            picture.setPixel(8, 4, qRgb(0, 0, 0));
            const QRgb mean = ElementMeanColor(picture, 8, 4, c.size, c.quality);
            EXPECT_EQ(qRed(mean), 255 * (c.samples - 1) / c.samples) << c.size << " q" << c.quality;
        }
    }
    // Quality 5: the pixels at offsets 5 and 6 of a 10-pixel element, 8 and 9 of a 16-pixel one.
    for (int size : { 10, 16 }) {
        QImage picture = Picture(40, 40, qRgb(0, 0, 0));
        const int centre = size / 2;
        for (int dy : { 0, 1 })
            for (int dx : { 0, 1 })
                picture.setPixel(centre + dx, centre + dy, qRgb(200, 100, 50));
        EXPECT_EQ(ElementMeanColor(picture, 0, 0, size, 5), qRgb(200, 100, 50)) << size;
    }
}

TEST(ElementMeanColor, AUniformElementIsExactAtEveryQualityAndOutsideSamplesAreWhite)
{
    for (QImage::Format format : { QImage::Format_RGB555, QImage::Format_RGB888, QImage::Format_ARGB32 })
        for (int size : { 10, 16 })
            for (int quality = 1; quality <= 5; ++quality) {
                const QImage picture = Picture(32, 32, qRgb(96, 160, 40), format);
                EXPECT_EQ(ElementMeanColor(picture, 3, 5, size, quality), qRgb(96, 160, 40))
                    << format << " " << size << " q" << quality;
            }
    // Half of a black element hangs over the right edge: half of its samples are white.
    const QImage black = Picture(15, 10, qRgb(0, 0, 0));
    EXPECT_EQ(ElementMeanColor(black, 10, 0, 10, 1), qRgb(127, 127, 127));
    EXPECT_EQ(ElementMeanColor(black, -10, -10, 10, 1), qRgb(255, 255, 255));
    EXPECT_EQ(ElementMeanColor(QImage(), 0, 0, 10, 1), qRgb(255, 255, 255));
    // 5-bit channels read as the value times 8, as everywhere in the program.
    EXPECT_EQ(ElementMeanColor(Picture(10, 10, qRgb(255, 255, 255), QImage::Format_RGB555), 0, 0, 10, 2),
        qRgb(248, 248, 248));
}

TEST(ColorFillTests, ToleranceBoundsAreInclusivePerChannelAndTheDataTestRespectsProtection)
{
    ColorFillSettings settings;
    settings.oldColor = qRgb(100, 100, 100);
    struct Case {
        int tolerance;
        QRgb colour;
        bool passes;
    };
    const Case cases[] = {
        { 0, qRgb(100, 100, 100), true },
        { 0, qRgb(101, 100, 100), false },
        { 0, qRgb(100, 100, 99), false },
        { 20, qRgb(120, 80, 100), true }, // exactly the tolerance
        { 20, qRgb(121, 100, 100), false }, // one more, green and blue equal
        { 20, qRgb(100, 79, 100), false },
        { 20, qRgb(100, 100, 121), false },
        { 255, qRgb(0, 255, 0), true },
        { 255, qRgb(255, 0, 255), true },
    };
    for (const Case& c : cases) {
        settings.redTolerance = settings.greenTolerance = settings.blueTolerance = c.tolerance;
        EXPECT_EQ(IsInFloodFillColorRange(c.colour, settings), c.passes)
            << c.tolerance << " " << std::hex << c.colour;
    }
    const TerrainElementListClass table = Table();
    EXPECT_FALSE(IsInFloodFillColorDataRange(3, 3, false, &table)) << "holds the new value";
    EXPECT_FALSE(IsInFloodFillColorDataRange(5, 3, true, &table)) << "protected, protection obeyed";
    EXPECT_TRUE(IsInFloodFillColorDataRange(5, 3, false, &table));
    EXPECT_TRUE(IsInFloodFillColorDataRange(77, 3, true, &table)) << "a value the table lacks";
    EXPECT_TRUE(IsInFloodFillColorDataRange(5, 3, true, nullptr)) << "no table";
}

TEST(ColorFill, FillsTheConnectedAreaOfSimilarColourThatMayBeWritten)
{
    // 8 x 8 elements of 10 pixels; the background's left half is green, its right half red, and one green
    // element stands apart in the red half.
    MapClass map = MapOf({ "00000000", "00000000", "0P030000", "00000000", "00000000", "00000000", "00000000",
        "00000000" });
    QImage background = Picture(80, 80, qRgb(200, 0, 0), QImage::Format_RGB555);
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 40; ++x)
            background.setPixel(x, y, qRgb(0, 200, 0));
    for (int y = 40; y < 50; ++y)
        for (int x = 50; x < 60; ++x)
            background.setPixel(x, y, qRgb(0, 200, 0));
    background.setPixel(25, 25, qRgb(0, 180, 0)); // a shade inside element (2, 2) at quality 1 only
    const TerrainElementListClass table = Table();
    ColorFillSettings settings;
    settings.oldColor = ElementMeanColor(background, map, 0, 0, 1);
    settings.redTolerance = settings.greenTolerance = settings.blueTolerance = 10;
    settings.scanQuality = 1;

    struct Case {
        const char* what;
        bool obey;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        { "protection obeyed: the protected element and the element holding the new value are walls", true,
            { "99990000", "99990000", "9P990000", "99990000", "99990000", "99990000", "99990000", "99990000" } },
        { "protection off", false,
            { "99990000", "99990000", "99990000", "99990000", "99990000", "99990000", "99990000", "99990000" } },
    };
    for (const Case& c : cases) {
        MapClass filled = map;
        settings.obeyProtection = c.obey;
        FloodFillTerrainColorBased(filled, background, &table, 0, 0, 9, settings);
        EXPECT_EQ(PictureOf(filled), c.expected) << c.what;
    }
    // The element holding the new value already stops the fill whatever its colour.
    MapClass walled = MapOf({ "00900000", "00900000", "00900000", "00900000", "00900000", "00900000", "00900000",
        "00900000" });
    settings.obeyProtection = false;
    FloodFillTerrainColorBased(walled, background, &table, 0, 0, 9, settings);
    EXPECT_EQ(PictureOf(walled)[0], "99900000");
    // Tolerances 0: the element with the darker pixel differs at quality 1; 255: every colour is in range.
    settings.redTolerance = settings.greenTolerance = settings.blueTolerance = 0;
    MapClass exact = map;
    FloodFillTerrainColorBased(exact, background, &table, 0, 0, 9, settings);
    EXPECT_EQ(PictureOf(exact)[2], "99090000");
    settings.redTolerance = settings.greenTolerance = settings.blueTolerance = 255;
    MapClass all = map;
    FloodFillTerrainColorBased(all, background, &table, 0, 0, 9, settings);
    EXPECT_EQ(PictureOf(all), std::vector<std::string>(8, "99999999"));
    // Without a background every element is white: the fill covers the connected writable area.
    settings.redTolerance = settings.greenTolerance = settings.blueTolerance = 0;
    settings.oldColor = qRgb(255, 255, 255);
    settings.obeyProtection = true;
    MapClass blank = map;
    FloodFillTerrainColorBased(blank, QImage(), &table, 0, 0, 9, settings);
    EXPECT_EQ(PictureOf(blank)[2], "9P999999");
}

TEST(ColorFill, MatchesTheElementByElementFormOnRandomMaps)
{
    // Rows of up to 64 elements, tiles of one terrain throughout beside mixed ones, patches of colour a few
    // pixels to a few elements across, and tolerances from none to all.
    const TerrainElementListClass table = Table();
    std::mt19937 random(2812);
    const char values[] = { '0', '0', '1', 'P', 'U', 'M' };
    const QRgb palette[] = { qRgb(200, 16, 16), qRgb(16, 200, 16), qRgb(192, 24, 8), qRgb(40, 40, 200) };
    const int tolerances[] = { -1, 0, 8, 30, 255 };
    for (int round = 0; round < 150; ++round) {
        const int width = 4 * int(1 + random() % 16), height = 4 * int(1 + random() % 4);
        std::vector<std::string> picture(std::size_t(height), std::string(std::size_t(width), '0'));
        for (int ty = 0; ty < height; ty += 4)
            for (int tx = 0; tx < width; tx += 4) {
                const bool uniform = random() % 2 == 0;
                const char tileValue = values[random() % 6];
                for (int y = ty; y < ty + 4; ++y)
                    for (int x = tx; x < tx + 4; ++x)
                        picture[std::size_t(y)][std::size_t(x)] = uniform ? tileValue : values[random() % 6];
            }
        MapClass map = MapOf(picture);
        const int patch = 1 + int(random() % 24);
        QImage background(10 * width, 10 * height, round % 2 ? QImage::Format_RGB555 : QImage::Format_RGB888);
        for (int y = 0; y < background.height(); ++y)
            for (int x = 0; x < background.width(); ++x)
                background.setPixel(x, y, palette[(x / patch * 7 + y / patch * 3) % 4]);
        ColorFillSettings settings;
        settings.scanQuality = 1 + int(random() % 5);
        settings.obeyProtection = random() % 2 == 0;
        settings.redTolerance = tolerances[random() % 5];
        settings.greenTolerance = tolerances[random() % 5];
        settings.blueTolerance = tolerances[random() % 5];
        const int x = int(random() % unsigned(width)), y = int(random() % unsigned(height));
        const MapElementPosition seed = map.ElementPosition(x, y);
        settings.oldColor = ElementMeanColor(background, map, seed.tile, seed.element, settings.scanQuality);
        const std::int32_t newValue = random() % 2 ? 9 : 1;
        const std::vector<std::string> expected
            = ReferenceColourFill(map, background, table, x, y, newValue, settings);
        EXPECT_EQ(FloodFillTerrainColorBased(map, background, &table, seed.tile, seed.element, newValue, settings),
            FillOutcome::Done);
        ASSERT_EQ(PictureOf(map), expected) << "round " << round;
    }
}
