#include "operations/fills/elementcolortable.h"

#include "fillfixtures.h"
#include "operations/fills/elementmeancolor.h"
#include "operations/fills/floodfills.h"

#include <QPainter>

#include <gtest/gtest.h>

#include <functional>

using namespace filltest;

namespace {

MapClass BlankMap(int xTiles, int yTiles, int scale)
{
    MapClass map = MapOf(std::vector<std::string>(std::size_t(4 * yTiles), std::string(std::size_t(4 * xTiles), '0')));
    map.SetScale(scale);
    return map;
}

} // namespace

TEST(ElementColorTable, HoldsEachElementsMeanColourAsMeasuredAlone)
{
    // Pictures as large as the map, smaller (the elements beyond read white, some in part) and larger, in
    // every format the program keeps a background in and one it does not.
    struct Case {
        QImage::Format format;
        int scale, width, height;
    };
    const Case cases[] = {
        { QImage::Format_RGB555, 5, 120, 80 },
        { QImage::Format_RGB555, 5, 97, 53 },
        { QImage::Format_RGB555, 5, 96, 56 }, // the last centre samples half on the picture
        { QImage::Format_RGB888, 8, 192, 128 },
        { QImage::Format_RGB888, 8, 150, 131 },
        { QImage::Format_RGB32, 5, 130, 90 },
        { QImage::Format_ARGB32, 8, 185, 100 },
        { QImage::Format_RGB16, 5, 113, 77 },
        // Every other element size, whose samples span from one to four groups of four columns.
        { QImage::Format_RGB555, 1, 24, 16 },
        { QImage::Format_RGB555, 2, 47, 33 },
        { QImage::Format_RGB555, 3, 72, 48 },
        { QImage::Format_RGB555, 4, 90, 61 },
        { QImage::Format_RGB555, 6, 144, 96 },
        { QImage::Format_RGB555, 7, 160, 110 },
        { QImage::Format_RGB555, 8, 192, 128 },
        { QImage::Format_RGB888, 1, 23, 17 },
        { QImage::Format_RGB888, 3, 72, 48 },
        { QImage::Format_RGB888, 5, 118, 79 },
        { QImage::Format_RGB888, 6, 144, 96 },
        { QImage::Format_RGB32, 7, 168, 100 },
    };
    unsigned seed = 1;
    for (const Case& c : cases) {
        const MapClass map = BlankMap(3, 2, c.scale);
        const QImage picture = NoisyPicture(c.width, c.height, c.format, seed++);
        for (int quality = 0; quality <= 6; ++quality) {
            ElementColorTable table;
            ASSERT_TRUE(table.Use(picture, map, quality));
            ASSERT_EQ(table.Columns(), 12);
            ASSERT_EQ(table.Rows(), 8);
            for (int y = 0; y < table.Rows(); ++y) {
                const QRgb* row = table.Row(y);
                for (int x = 0; x < table.Columns(); ++x) {
                    const MapElementPosition place = map.ElementPosition(x, y);
                    ASSERT_EQ(row[x], ElementMeanColor(picture, map, place.tile, place.element, quality))
                        << "format " << c.format << ", " << c.width << " x " << c.height << ", quality " << quality
                        << ", element " << x << ", " << y;
                }
            }
        }
    }
    // Without a picture every element is white.
    const MapClass map = BlankMap(2, 2, 5);
    ElementColorTable table;
    const QImage none; // alive while the table reads it
    ASSERT_TRUE(table.Use(none, map, 1));
    EXPECT_EQ(table.Row(7)[7], qRgb(255, 255, 255));
}

TEST(ElementColorTable, TheNextFillSeesEveryChangeOfTheBackground)
{
    // A green background over 2 x 2 tiles; each change turns element (2, 1) red, so that a fill of exact
    // colour from element (0, 0) passes it by.
    MapClass map = BlankMap(2, 2, 5);
    ColorFillSettings settings;
    settings.oldColor = qRgb(0, 255, 0); // kept through a 16-bit round trip
    settings.scanQuality = 1;
    const auto red = qRgb(200, 0, 0);
    struct Change {
        const char* what;
        std::function<void(QImage&)> change;
        bool all = false; // turns the whole picture red: nothing is filled
    };
    const Change changes[] = {
        { "setPixel", [&](QImage& p) { p.setPixel(25, 15, red); } },
        { "scanLine", [&](QImage& p) { reinterpret_cast<QRgb*>(p.scanLine(14))[22] = red; } },
        { "bits", [&](QImage& p) { reinterpret_cast<QRgb*>(p.bits() + 12 * p.bytesPerLine())[29] = red; } },
        { "a painter",
            [&](QImage& p) {
                QPainter painter(&p);
                painter.fillRect(20, 10, 10, 10, QColor(red));
            } },
        { "fill", [&](QImage& p) { p.fill(red); }, true },
        { "a new picture",
            [&](QImage& p) {
                QImage other = p.copy();
                other.setPixel(21, 11, red);
                p = other;
            } },
        { "a conversion in place", [&](QImage& p) {
             p.setPixel(21, 11, red);
             p.convertTo(QImage::Format_RGB555);
             p.convertTo(QImage::Format_RGB32);
         } },
    };
    for (const Change& c : changes) {
        QImage background(80, 80, QImage::Format_RGB32);
        background.fill(settings.oldColor);
        const QImage kept = background; // a copy sharing the pixels, as the undo data may hold
        ElementColorTable colours;
        map = BlankMap(2, 2, 5);
        FloodFillTerrainColorBased(map, background, nullptr, 0, 0, 9, settings, colours);
        EXPECT_EQ(PictureOf(map), std::vector<std::string>(8, "99999999")) << c.what;
        c.change(background);
        map = BlankMap(2, 2, 5);
        FloodFillTerrainColorBased(map, background, nullptr, 0, 0, 9, settings, colours);
        EXPECT_EQ(Terrain(map, 2, 1), 0) << c.what;
        EXPECT_EQ(Terrain(map, 0, 1), c.all ? 0 : 9) << c.what;
        // The copy keeps its pixels and its colours.
        map = BlankMap(2, 2, 5);
        FloodFillTerrainColorBased(map, kept, nullptr, 0, 0, 9, settings, colours);
        EXPECT_EQ(Terrain(map, 2, 1), 9) << c.what;
    }
    // Another quality, another map size or scale measures anew.
    QImage background(80, 80, QImage::Format_RGB32);
    background.fill(settings.oldColor);
    background.setPixel(21, 11, red); // sampled at quality 1, not at 2
    ElementColorTable colours;
    map = BlankMap(2, 2, 5);
    FloodFillTerrainColorBased(map, background, nullptr, 0, 0, 9, settings, colours);
    EXPECT_EQ(Terrain(map, 2, 1), 0);
    settings.scanQuality = 2;
    map = BlankMap(2, 2, 5);
    FloodFillTerrainColorBased(map, background, nullptr, 0, 0, 9, settings, colours);
    EXPECT_EQ(Terrain(map, 2, 1), 9);
    settings.scanQuality = 1;
    map = BlankMap(2, 2, 8); // elements of 16 pixels: (1, 0) holds the red pixel
    FloodFillTerrainColorBased(map, background, nullptr, 0, 0, 9, settings, colours);
    EXPECT_EQ(Terrain(map, 0, 1), 9);
    EXPECT_EQ(Terrain(map, 1, 0), 0);
}
