#include <gtest/gtest.h>

#include "model/mapclass.h"
#include "operations/overview/overviewpictures.h"
#include "support/narrowedaffinity.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <random>

namespace {

QImage Filled(int width, int height, QRgb colour, QImage::Format format = QImage::Format_RGB32)
{
    QImage picture(width, height, format);
    picture.fill(colour);
    return picture;
}

// A picture of random opaque colours in `format`; `withWhite`, a fifth of its pixels white.
QImage RandomPicture(std::mt19937& random, int width, int height, QImage::Format format, bool withWhite = false)
{
    QImage picture(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.setPixel(x, y, withWhite && random() % 5 == 0 ? qRgb(255, 255, 255) : QRgb(random() | 0xFF000000u));
    return picture.convertToFormat(format);
}

// Rows and columns that the drawing reached (not white).
int CoveredRows(const QImage& picture, int column)
{
    int rows = 0;
    for (int y = 0; y < picture.height(); ++y)
        rows += (picture.pixel(column, y) & 0xFFFFFFu) != 0xFFFFFFu;
    return rows;
}

int CoveredColumns(const QImage& picture, int row)
{
    int columns = 0;
    for (int x = 0; x < picture.width(); ++x)
        columns += (picture.pixel(x, row) & 0xFFFFFFu) != 0xFFFFFFu;
    return columns;
}

} // namespace

TEST(NewWhitePicture, StartsWhiteAndRefusesSizesBelowOne)
{
    for (QImage::Format format : { QImage::Format_RGB32, QImage::Format_RGB888, QImage::Format_RGB555 }) {
        const QImage picture = NewWhitePicture(5, 3, format);
        ASSERT_FALSE(picture.isNull());
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 5; ++x)
                EXPECT_EQ(picture.pixel(x, y) & 0xFFFFFFu, 0xFFFFFFu);
    }
    EXPECT_TRUE(NewWhitePicture(0, 3, QImage::Format_RGB32).isNull());
    EXPECT_TRUE(NewWhitePicture(3, -1, QImage::Format_RGB32).isNull());
    EXPECT_TRUE(NewWhitePicture(std::int64_t(1) << 33, 1, QImage::Format_RGB32).isNull());
}

TEST(ScaledDrawing, CentresTheSourceByOneFactor)
{
    // Wider than tall: the widths' factor 0.05 makes 200 x 80, rows 10 to 89 covered, white bands above and below.
    const QImage wide = ScaledDrawing(Filled(4000, 1600, qRgb(10, 20, 30)), QSize(200, 100), QImage::Format_RGB32);
    ASSERT_EQ(wide.size(), QSize(200, 100));
    EXPECT_EQ(CoveredRows(wide, 100), 80);
    EXPECT_EQ(wide.pixel(100, 9) & 0xFFFFFFu, 0xFFFFFFu);
    EXPECT_EQ(wide.pixel(100, 10) & 0xFFFFFFu, 0x0A141Eu);
    EXPECT_EQ(wide.pixel(100, 89) & 0xFFFFFFu, 0x0A141Eu);
    EXPECT_EQ(wide.pixel(100, 90) & 0xFFFFFFu, 0xFFFFFFu);
    EXPECT_EQ(CoveredColumns(wide, 50), 200);

    // Taller than wide: the heights' factor 0.125 makes 125 x 200, about 12 columns cut off at each side.
    QImage tall = Filled(1000, 1600, qRgb(0, 0, 0));
    {
        QPainter painter(&tall);
        painter.fillRect(0, 0, 100, 1600, Qt::red); // the first 12.5 scaled columns, all cut off
    }
    const QImage cropped = ScaledDrawing(tall, QSize(100, 200), QImage::Format_RGB32);
    EXPECT_EQ(CoveredColumns(cropped, 100), 100);
    EXPECT_EQ(CoveredRows(cropped, 50), 200);
    EXPECT_EQ(qRed(cropped.pixel(0, 100)), 0) << "the red columns lie outside";

    // Square: the heights' rule.
    const QImage square = ScaledDrawing(Filled(400, 100, qRgb(1, 2, 3)), QSize(50, 50), QImage::Format_RGB32);
    EXPECT_EQ(CoveredColumns(square, 25), 50);
    EXPECT_EQ(CoveredRows(square, 25), 50);
}

TEST(ScaledDrawing, ReadsEachFormatInPlaceAndMeansTheCells)
{
    // Two source columns per cell, black and white alternating: the mean is mid grey in every format.
    for (QImage::Format format : { QImage::Format_RGB32, QImage::Format_RGB888, QImage::Format_RGB555,
             QImage::Format_RGB16, QImage::Format_Indexed8 }) {
        QImage source(8, 8, QImage::Format_RGB32);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                source.setPixel(x, y, x % 2 ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
        const QImage reduced = ScaledDrawing(source.convertToFormat(format), QSize(4, 4), QImage::Format_RGB888);
        ASSERT_EQ(reduced.format(), QImage::Format_RGB888);
        EXPECT_NEAR(qRed(reduced.pixel(1, 1)), 128, 1) << format;
    }
    // Enlarging takes the nearest pixel.
    QImage two(2, 1, QImage::Format_RGB32);
    two.setPixel(0, 0, qRgb(255, 0, 0));
    two.setPixel(1, 0, qRgb(0, 0, 255));
    const QImage large = ScaledDrawing(two, QSize(8, 4), QImage::Format_RGB32);
    EXPECT_EQ(large.pixel(3, 2) & 0xFFFFFFu, 0xFF0000u);
    EXPECT_EQ(large.pixel(4, 2) & 0xFFFFFFu, 0x0000FFu);
    EXPECT_TRUE(ScaledDrawing(QImage(), QSize(8, 4), QImage::Format_RGB32).isNull());
}

namespace {

// Source pixel (x, y) with 5- and 6-bit channels widened as the readers widen them (c << 3 | c >> 2).
QRgb SourcePixel(const QImage& source, int x, int y)
{
    if (source.format() != QImage::Format_RGB555 && source.format() != QImage::Format_RGB16)
        return source.pixel(x, y);
    const quint16 v = reinterpret_cast<const quint16*>(source.constScanLine(y))[x];
    const auto wide5 = [](int c) { return (c << 3) | (c >> 2); };
    if (source.format() == QImage::Format_RGB555)
        return qRgb(wide5(v >> 10 & 31), wide5(v >> 5 & 31), wide5(v & 31));
    return qRgb(wide5(v >> 11 & 31), (v >> 5 & 63) << 2 | (v >> 5 & 63) >> 4, wide5(v & 31));
}

// The box mean pixel by pixel, as the definition reads.
QImage PlainBoxMean(const QImage& source, QSize size, QSize basis, int q)
{
    QImage mean(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            const qint64 sx = qint64(x) * basis.width() / size.width();
            const qint64 sy = qint64(y) * basis.height() / size.height();
            quint64 r = 0, g = 0, b = 0, n = 0;
            for (qint64 v = std::max<qint64>(0, sy - q); v <= std::min<qint64>(sy + q, source.height() - 1); ++v) {
                for (qint64 u = std::max<qint64>(0, sx - q); u <= std::min<qint64>(sx + q, source.width() - 1); ++u) {
                    const QRgb c = SourcePixel(source, int(u), int(v));
                    r += qRed(c), g += qGreen(c), b += qBlue(c), ++n;
                }
            }
            mean.setPixel(x, y, n == 0 ? qRgb(0, 0, 0) : qRgb(int(r / n), int(g / n), int(b / n)));
        }
    }
    return mean;
}

} // namespace

// Every pixel as the plain definition gives it, for each source format the readers take (one converted a row
// at a time among them), boxes that overlap, are clipped or fall past the source, boxes of more than 8,192
// pixels in one row, and boxes of more rows than a 16-bit sum of bright pixels holds.
TEST(BoxMean, EveryPixelIsTheMeanOfItsBox)
{
    std::mt19937 random(45);
    struct Case {
        QSize source, size, basis;
        int q;
        bool bright = false; // channels near 255, so that a sum too long for its bits would show
    };
    const Case cases[] = {
        { { 37, 23 }, { 9, 6 }, { 37, 23 }, 0 },
        { { 37, 23 }, { 9, 6 }, { 37, 23 }, 1 },
        { { 37, 23 }, { 9, 6 }, { 37, 23 }, 5 },
        { { 37, 23 }, { 9, 6 }, { 60, 40 }, 2 }, // the map wider than its background
        { { 37, 23 }, { 40, 30 }, { 37, 23 }, 3 }, // more overview pixels than background ones
        { { 150, 100 }, { 3, 2 }, { 150, 100 }, 60 }, // boxes of more than 8,192 pixels
        { { 9000, 2 }, { 2, 1 }, { 9000, 2 }, 5000, true },
        { { 4, 700 }, { 1, 2 }, { 4, 700 }, 300, true }, // boxes of up to 601 rows
    };
    for (QImage::Format format : { QImage::Format_RGB555, QImage::Format_RGB16, QImage::Format_RGB888,
             QImage::Format_RGB32, QImage::Format_ARGB32, QImage::Format_RGB444 }) {
        for (const Case& c : cases) {
            QImage source(c.source, QImage::Format_RGB32);
            for (int y = 0; y < source.height(); ++y)
                for (int x = 0; x < source.width(); ++x)
                    source.setPixel(x, y, c.bright ? ~(random() & 0x0F0F0Fu) : random() | 0xFF000000u);
            source.convertTo(format);
            const QImage mean = BoxMean(source, c.size, c.basis, c.q, QImage::Format_RGB32);
            EXPECT_EQ(mean, PlainBoxMean(source, c.size, c.basis, c.q))
                << format << " " << c.source.width() << " q " << c.q << " basis " << c.basis.width();
        }
    }
}

TEST(BoxMean, AveragesTheClippedBoxWithTruncation)
{
    // A background ten times the overview: pixel (x, y) is the mean of the 3 x 3 pixels around (10x, 10y).
    QImage background(100, 50, QImage::Format_RGB888);
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 100; ++x)
            background.setPixel(x, y, qRgb(x, y, (x + y) % 256));
    std::vector<int> progressRows;
    const QImage overview = BoxMean(background, QSize(10, 5), QSize(100, 50), 1, QImage::Format_RGB32,
        [&progressRows](int row) { progressRows.push_back(row); });
    EXPECT_EQ(overview.pixel(3, 2) & 0xFFFFFFu, qRgb(30, 20, 50) & 0xFFFFFFu);
    // The top left box is clipped to the 2 x 2 pixels (0..1, 0..1): red (0+1+0+1) div 4 = 0.
    EXPECT_EQ(qRed(overview.pixel(0, 0)), 0);
    EXPECT_EQ(qBlue(overview.pixel(0, 0)), 1); // (0 + 1 + 1 + 2) div 4
    EXPECT_EQ(progressRows, std::vector<int> { 0 });

    // Red 255, 255, 255 and 254 in the box: 1019 div 4 = 254.
    QImage four(2, 2, QImage::Format_RGB32);
    four.fill(qRgb(255, 0, 0));
    four.setPixel(1, 1, qRgb(254, 0, 0));
    EXPECT_EQ(qRed(BoxMean(four, QSize(1, 1), QSize(1, 1), 1, QImage::Format_RGB32).pixel(0, 0)), 254);

    // A background smaller than the map's pixel size: boxes past its edge hold no pixel and are black.
    const QImage small
        = BoxMean(Filled(20, 20, qRgb(200, 200, 200)), QSize(10, 10), QSize(100, 100), 1, QImage::Format_RGB32);
    EXPECT_EQ(small.pixel(1, 1) & 0xFFFFFFu, qRgb(200, 200, 200) & 0xFFFFFFu);
    EXPECT_EQ(small.pixel(5, 5) & 0xFFFFFFu, 0u);

    // An overview 100 rows high moves the progress at rows 0, 30, 60 and 90.
    progressRows.clear();
    BoxMean(Filled(10, 100, qRgb(1, 1, 1)), QSize(10, 100), QSize(10, 100), 1, QImage::Format_RGB32,
        [&progressRows](int row) { progressRows.push_back(row); });
    EXPECT_EQ(progressRows, (std::vector<int> { 0, 30, 60, 90 }));
}

TEST(PasteOverUndamagedGirder, DrawsOnlyTheDefinedUndamagedPictures)
{
    MapClass map;
    ASSERT_TRUE(map.MapInit(kMapTypeVH3, 1, 1, MapInitSettings {}));
    map.GirderCount = 1;
    map.Girder[0] = BridgeCoordinatesClass { 0, 0, 4, 4, 1, Filled(4, 4, qRgb(255, 0, 0)) }; // blown: never drawn
    map.Girder[1] = BridgeCoordinatesClass { 2, 3, 4, 2, 1, Filled(2, 1, qRgb(0, 0, 255)) }; // stretched to 4 x 2
    map.Girder[1].ImageBridge.setPixel(0, 0, qRgb(255, 255, 255)); // white is left out
    QImage picture = Filled(10, 10, qRgb(0, 255, 0));
    EXPECT_TRUE(PasteOverUndamagedGirder(picture, map));
    EXPECT_EQ(picture.pixel(0, 0) & 0xFFFFFFu, 0x00FF00u);
    EXPECT_EQ(picture.pixel(3, 2) & 0xFFFFFFu, 0x00FF00u) << "the white half";
    EXPECT_EQ(picture.pixel(5, 3) & 0xFFFFFFu, 0x0000FFu);
    EXPECT_EQ(picture.pixel(7, 3) & 0xFFFFFFu, 0x00FF00u);

    // An undefined entry or one without a picture adds nothing; no girders leave the picture alone.
    map.Girder[1].Left = -1;
    EXPECT_FALSE(HasDrawableGirders(map));
    map.Girder[1].Left = 3;
    map.Girder[1].ImageBridge = QImage();
    EXPECT_FALSE(HasDrawableGirders(map));
    map.GirderCount = 0;
    QImage untouched = Filled(10, 10, qRgb(0, 255, 0));
    EXPECT_FALSE(PasteOverUndamagedGirder(untouched, map));
}

TEST(PasteOverUndamagedGirder, WritesWhatPixelAndSetPixelWouldInEveryFormat)
{
    // The girders pasted pixel by pixel through QImage::pixel and setPixel, each column worked out alone,
    // beside the paste, on pictures of every kind of format: stretched and shrunk girders, runs of one
    // colour, white left out, girders cut by the picture's edges and a picture placed at an origin.
    std::mt19937 random(7);
    const auto reference = [](QImage& picture, const MapClass& map, QPoint origin) {
        for (int k = 0; k < map.GirderCount; ++k) {
            const BridgeCoordinatesClass& girder = map.Girder[std::size_t(2 * k + 1)];
            const QImage& image = girder.ImageBridge;
            for (int y = std::max(girder.Top, origin.y()); y < girder.Top + girder.Height; ++y)
                for (int x = std::max(girder.Left, origin.x()); x < girder.Left + girder.Width; ++x) {
                    if (x - origin.x() >= picture.width() || y - origin.y() >= picture.height())
                        continue;
                    const QRgb pixel = image.pixel(int((x - girder.Left) * image.width() / girder.Width),
                        int((y - girder.Top) * image.height() / girder.Height));
                    if ((pixel & 0xFFFFFFu) != 0xFFFFFFu)
                        picture.setPixel(x - origin.x(), y - origin.y(), pixel);
                }
        }
    };
    for (const QImage::Format format :
        { QImage::Format_RGB555, QImage::Format_RGB888, QImage::Format_RGB32, QImage::Format_ARGB32,
            QImage::Format_RGB16, QImage::Format_RGB444, QImage::Format_ARGB32_Premultiplied }) {
        SCOPED_TRACE(int(format));
        MapClass map;
        ASSERT_TRUE(map.MapInit(kMapTypeVH3, 1, 1, MapInitSettings {}));
        map.GirderCount = 4;
        map.Girder.resize(8);
        map.Girder[1]
            = BridgeCoordinatesClass { 10, 20, 37, 23, 1, RandomPicture(random, 11, 5, QImage::Format_RGB32, true) };
        map.Girder[3]
            = BridgeCoordinatesClass { 50, 60, 40, 50, 1, RandomPicture(random, 90, 70, QImage::Format_ARGB32, true) };
        map.Girder[5]
            = BridgeCoordinatesClass { 30, 4, 20, 20, 1, RandomPicture(random, 3, 3, QImage::Format_RGB888, true) };
        map.Girder[7]
            = BridgeCoordinatesClass { 0, 0, 9, 130, 1, RandomPicture(random, 2, 90, QImage::Format_RGB555, true) };
        for (const QPoint origin : { QPoint(0, 0), QPoint(7, 15) }) {
            const QImage picture = RandomPicture(random, 83, 101, format, true);
            QImage pasted = picture; // shared until the first write
            QImage expected = picture.copy();
            const QImage original = picture.copy();
            ASSERT_TRUE(PasteOverUndamagedGirder(pasted, map, origin));
            reference(expected, map, origin);
            EXPECT_EQ(pasted, expected);
            EXPECT_EQ(picture, original) << "the picture shared with the pasted one";
        }
    }
}

TEST(ExpandedPicture, MovesTheOldPictureByTheMarginsOverWhite)
{
    QImage picture(4, 3, QImage::Format_RGB888);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x)
            picture.setPixel(x, y, qRgb(x, y, 7));
    const QImage grown = ExpandedPicture(picture, 2, 1, 1, 0);
    ASSERT_EQ(grown.size(), QSize(7, 4));
    EXPECT_EQ(grown.format(), QImage::Format_RGB888);
    EXPECT_EQ(grown.pixel(0, 0) & 0xFFFFFFu, 0xFFFFFFu);
    EXPECT_EQ(grown.pixel(2, 1) & 0xFFFFFFu, qRgb(0, 0, 7) & 0xFFFFFFu);
    EXPECT_EQ(grown.pixel(6, 3) & 0xFFFFFFu, 0xFFFFFFu);
    const QImage cut = ExpandedPicture(picture, -1, -1, 0, 0);
    ASSERT_EQ(cut.size(), QSize(3, 2));
    EXPECT_EQ(cut.pixel(0, 0) & 0xFFFFFFu, qRgb(1, 1, 7) & 0xFFFFFFu);
    EXPECT_TRUE(ExpandedPicture(picture, -4, 0, 0, 0).isNull());
}

TEST(RescaledPicture, MapsTheOldRectangleOntoTheNewPicture)
{
    QImage picture = Filled(10, 10, qRgb(0, 0, 0));
    picture.setPixel(9, 9, qRgb(255, 0, 0)); // outside the rectangle scaled
    const QImage larger = RescaledPicture(picture, QSize(5, 5), QSize(8, 8), QImage::Format_RGB32);
    ASSERT_EQ(larger.size(), QSize(8, 8));
    EXPECT_EQ(larger.pixel(7, 7) & 0xFFFFFFu, 0u);
    const QImage smaller = RescaledPicture(picture, QSize(10, 10), QSize(5, 5), QImage::Format_RGB555);
    EXPECT_EQ(smaller.format(), QImage::Format_RGB555);
    EXPECT_GT(qRed(smaller.pixel(4, 4)), 0);
    EXPECT_TRUE(RescaledPicture(picture, QSize(0, 5), QSize(5, 5), QImage::Format_RGB32).isNull());
}

namespace {

// RescaledPicture as its description reads, pixel by pixel through QImage: a new pixel takes the old pixel
// whose area holds its centre (white outside the old rectangle or the picture), or, reducing, the rounded
// mean of the old pixels whose centres fall in it.
QImage LiteralRescale(const QImage& picture, QSize oldSize, QSize newSize, QImage::Format format)
{
    QImage rescaled(newSize, format);
    rescaled.fill(Qt::white);
    const double sx = double(newSize.width()) / oldSize.width();
    const double sy = double(newSize.height()) / oldSize.height();
    const int readWidth = std::min(oldSize.width(), picture.width());
    const int readHeight = std::min(oldSize.height(), picture.height());
    if (sx < 1.0 && sy < 1.0) {
        std::vector<std::uint64_t> sums(std::size_t(newSize.width()) * std::size_t(newSize.height()) * 4, 0);
        for (int v = 0; v < oldSize.height(); ++v)
            for (int u = 0; u < oldSize.width(); ++u) {
                const double x = std::floor((u + 0.5) * sx);
                const double y = std::floor((v + 0.5) * sy);
                if (x < 0 || y < 0 || x >= newSize.width() || y >= newSize.height())
                    continue;
                std::uint64_t* s = &sums[(std::size_t(y) * std::size_t(newSize.width()) + std::size_t(x)) * 4];
                const QRgb c = picture.pixel(u, v);
                s[0] += std::uint64_t(qRed(c));
                s[1] += std::uint64_t(qGreen(c));
                s[2] += std::uint64_t(qBlue(c));
                ++s[3];
            }
        for (int y = 0; y < newSize.height(); ++y)
            for (int x = 0; x < newSize.width(); ++x) {
                const std::uint64_t* s = &sums[(std::size_t(y) * std::size_t(newSize.width()) + std::size_t(x)) * 4];
                if (s[3] != 0)
                    rescaled.setPixel(x, y,
                        qRgb(int((s[0] + s[3] / 2) / s[3]), int((s[1] + s[3] / 2) / s[3]),
                            int((s[2] + s[3] / 2) / s[3])));
            }
        return rescaled;
    }
    for (int y = 0; y < newSize.height(); ++y) {
        const double v = std::floor((y + 0.5) / sy);
        for (int x = 0; x < newSize.width(); ++x) {
            const double u = std::floor((x + 0.5) / sx);
            if (u >= 0 && v >= 0 && u < readWidth && v < readHeight)
                rescaled.setPixel(x, y, picture.pixel(int(u), int(v)) | 0xFF000000u);
        }
    }
    return rescaled;
}

} // namespace

TEST(RescaledPicture, AgreesWithThePixelByPixelFormInEveryFormat)
{
    // Every pair of the formats read in place and written directly, and a format read through a conversion;
    // enlarging, reducing, one side each way, an old rectangle larger than the picture, new pixels of three or
    // four old rows, and new pixels that each take 261, 262 or 700 old rows, more than a 16-bit sum of 8-bit
    // channels holds.
    std::mt19937 random(36);
    const QImage::Format formats[] = { QImage::Format_RGB555, QImage::Format_RGB888, QImage::Format_RGB32,
        QImage::Format_RGB16, QImage::Format_ARGB32, QImage::Format_RGB444 };
    struct Case {
        QSize picture, from, to;
    };
    const Case cases[] = { { { 25, 16 }, { 25, 16 }, { 40, 26 } }, { { 40, 26 }, { 40, 26 }, { 25, 16 } },
        { { 30, 20 }, { 30, 20 }, { 17, 33 } }, { { 20, 12 }, { 24, 15 }, { 39, 24 } },
        { { 7, 5 }, { 7, 5 }, { 7, 5 } }, { { 5, 700 }, { 5, 700 }, { 2, 1 } }, { { 31, 57 }, { 31, 57 }, { 9, 16 } },
        { { 9, 523 }, { 9, 523 }, { 3, 2 } } };
    for (const QImage::Format from : formats)
        for (const QImage::Format to : formats) {
            if (to == QImage::Format_ARGB32)
                continue;
            for (const Case& c : cases) {
                SCOPED_TRACE(
                    testing::Message() << from << " -> " << to << ", " << c.to.width() << " x " << c.to.height());
                const QImage picture = RandomPicture(random, c.picture.width(), c.picture.height(), from);
                const QImage literal = LiteralRescale(picture, c.from, c.to, to);
                EXPECT_EQ(RescaledPicture(picture, c.from, c.to, to), literal);
                // In two steps, the room holding whatever was there: every pixel is set.
                QImage room = RescaledPictureSpace(c.to, to);
                room.fill(qRgb(1, 2, 3));
                FillRescaledPicture(room, picture, c.from);
                EXPECT_EQ(room, literal);
            }
        }
}

TEST(RescaledParts, EachPartIsTheWholePicturesPart)
{
    std::mt19937 random(37);
    const QImage picture = RandomPicture(random, 50, 40, QImage::Format_RGB555);
    struct Rect {
        std::int64_t left, top, width, height;
    };
    // inside, over each edge, the whole and more, outside, empty, and far out in 64 bits
    const Rect rects[] = { { 10, 12, 17, 9 }, { -5, -3, 20, 10 }, { 70, 50, 30, 30 }, { -10, -10, 200, 200 },
        { 200, 10, 5, 5 }, { 10, 10, 0, 5 }, { -(std::int64_t(1) << 40), 0, std::int64_t(1) << 41, 3 } };
    for (const QSize to : { QSize(80, 64), QSize(31, 25), QSize(90, 20) }) {
        const QImage whole = RescaledPicture(picture, picture.size(), to, QImage::Format_RGB32);
        const RescaledParts parts(picture, picture.size(), to, QImage::Format_RGB32);
        for (const Rect& r : rects) {
            const QRect cut
                = QRect(QPoint(0, 0), to)
                      .intersected(QRect(int(std::clamp<std::int64_t>(r.left, -1000, 1000)),
                          int(std::clamp<std::int64_t>(r.top, -1000, 1000)), int(std::min<std::int64_t>(r.width, 3000)),
                          int(std::min<std::int64_t>(r.height, 3000))));
            const QImage part = parts.Part(r.left, r.top, r.width, r.height);
            if (cut.isEmpty())
                EXPECT_TRUE(part.isNull()) << r.left << ", " << r.top;
            else
                EXPECT_EQ(part, whole.copy(cut)) << r.left << ", " << r.top;
        }
    }
    EXPECT_TRUE(RescaledParts(QImage(), QSize(5, 5), QSize(8, 8), QImage::Format_RGB32).Part(0, 0, 8, 8).isNull());
}

TEST(RescaledPicture, ACellOfMoreColumnsThanA32BitSumHoldsKeepsItsMean)
{
    // One cell of 66,000 columns of 257 white rows: its columns' sums of 256 rows, 66,000 x 65,280, pass 2^32.
    QImage picture(66000, 257, QImage::Format_RGB888);
    ASSERT_FALSE(picture.isNull());
    picture.fill(Qt::white);
    const QImage reduced = RescaledPicture(picture, picture.size(), QSize(1, 1), QImage::Format_RGB32);
    EXPECT_EQ(reduced.pixel(0, 0), qRgb(255, 255, 255));
}

TEST(RescaledPicture, ALargePictureMadeInBandsMatchesOneMadeInParts)
{
    // Large enough for the work to be shared among threads: the same pixels as parts made one band at a time.
    std::mt19937 random(38);
    const QImage picture = RandomPicture(random, 1900, 1800, QImage::Format_RGB555);
    const QSize to(3040, 2880);
    const QImage whole = RescaledPicture(picture, picture.size(), to, QImage::Format_RGB32);
    const RescaledParts parts(picture, picture.size(), to, QImage::Format_RGB32);
    for (int top = 0; top < to.height(); top += 720)
        ASSERT_EQ(parts.Part(0, top, to.width(), 720), whole.copy(0, top, to.width(), 720)) << top;
}

TEST(PictureThreadsFor, TakesNoMoreThreadsThanTheProgramMayUseProcessors)
{
    // A thread for each 4 Mi pixels, at most 8, and no more than the processors the program may run on: a
    // picture that wants 16 gets 1 or 2 under a mask of that many.
    constexpr std::int64_t kMiB = std::int64_t(1) << 20;
    EXPECT_EQ(PictureThreadsFor(0), 1);
    EXPECT_EQ(PictureThreadsFor(8 * kMiB - 1), 1);
    const std::vector<int> allowed = NarrowedAffinity::Allowed();
    ASSERT_FALSE(allowed.empty());
    EXPECT_EQ(PictureThreadsFor(64 * kMiB), std::min(int(allowed.size()), 8));
    for (const std::size_t count : { std::size_t(1), std::size_t(2) }) {
        if (allowed.size() < count)
            continue;
        const NarrowedAffinity narrowed({ allowed.begin(), allowed.begin() + std::ptrdiff_t(count) });
        ASSERT_TRUE(narrowed.Narrowed());
        EXPECT_EQ(PictureThreadsFor(64 * kMiB), int(count));
        EXPECT_EQ(PictureThreadsFor(12 * kMiB), std::min(int(count), 3));
    }
}

TEST(SourcePicture, GirdersDrawnAsReadMatchACopyWithTheGirdersPasted)
{
    // Random backgrounds in each kind of format the readers know, girders stretched, cut by the picture's
    // right and bottom edges, with white in them, beside a blown and an undefined entry.
    std::mt19937 random(25);
    for (const QImage::Format format : { QImage::Format_RGB555, QImage::Format_RGB888, QImage::Format_RGB32,
             QImage::Format_RGB16, QImage::Format_RGB444 }) {
        SCOPED_TRACE(int(format));
        const QImage background = RandomPicture(random, 173, 121, format, true);
        MapClass map;
        ASSERT_TRUE(map.MapInit(kMapTypeVH3, 1, 1, MapInitSettings {}));
        map.GirderCount = 4;
        map.Girder.resize(8);
        map.Girder[0]
            = BridgeCoordinatesClass { 5, 5, 60, 60, 1, RandomPicture(random, 7, 7, QImage::Format_RGB32, true) };
        map.Girder[1]
            = BridgeCoordinatesClass { 10, 20, 37, 23, 1, RandomPicture(random, 11, 5, QImage::Format_RGB32, true) };
        map.Girder[3]
            = BridgeCoordinatesClass { 100, 150, 40, 50, 1, RandomPicture(random, 40, 50, QImage::Format_RGB32, true) };
        map.Girder[5]
            = BridgeCoordinatesClass { 30, -4, 20, 20, 1, RandomPicture(random, 3, 3, QImage::Format_RGB32, true) };
        map.Girder[7]
            = BridgeCoordinatesClass { 0, 0, 9, 130, 1, RandomPicture(random, 2, 90, QImage::Format_RGB888, true) };
        QImage pasted = background.copy();
        ASSERT_TRUE(PasteOverUndamagedGirder(pasted, map));
        const SourcePicture overlaid { background, &map };

        for (const QSize size : { QSize(40, 30), QSize(30, 40), QSize(300, 200) })
            EXPECT_EQ(
                ScaledDrawing(overlaid, size, QImage::Format_RGB32), ScaledDrawing(pasted, size, QImage::Format_RGB32));
        for (int q = 1; q <= 3; ++q)
            EXPECT_EQ(BoxMean(overlaid, QSize(50, 35), background.size(), q, QImage::Format_RGB888),
                BoxMean(pasted, QSize(50, 35), background.size(), q, QImage::Format_RGB888));
    }
}

TEST(ExpandedPicture, AgreesWithAPainterDrawingOverWhiteForEveryMargin)
{
    // Each side grown, cut, or both at once, in the formats of whole bytes and in one drawn by QPainter.
    std::mt19937 random(46);
    struct Margins {
        int left, top, right, bottom;
    };
    for (const QImage::Format format : { QImage::Format_RGB555, QImage::Format_RGB888, QImage::Format_RGB32 })
        for (const Margins m : { Margins { 3, 2, 1, 4 }, Margins { -2, -3, -1, -2 }, Margins { -3, 2, 4, -1 },
                 Margins { 5, -4, -6, 3 }, Margins { 0, 0, 0, 0 } }) {
            SCOPED_TRACE(
                testing::Message() << format << ": " << m.left << ", " << m.top << ", " << m.right << ", " << m.bottom);
            const QImage picture = RandomPicture(random, 9, 7, format);
            QImage drawn(9 + m.left + m.right, 7 + m.top + m.bottom, format);
            drawn.fill(Qt::white);
            QPainter painter(&drawn);
            painter.drawImage(QPoint(m.left, m.top), picture);
            painter.end();
            EXPECT_EQ(ExpandedPicture(picture, m.left, m.top, m.right, m.bottom), drawn);
        }
}
