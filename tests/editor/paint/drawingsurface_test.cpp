#include <gtest/gtest.h>

#include "canvaspaint_testfixture.h"
#include "editor/paint/drawingsurface.h"
#include "editor/paint/paintpictures.h"

#include <QFont>
#include <QFontInfo>

#include <algorithm>
#include <cstdint>
#include <vector>

using namespace painttest;

namespace {

constexpr QRgb kInk = 0x123456;

struct Surface {
    QImage image = Filled(40, 30, kWhite);
    DrawingSurface g { image };
    Surface() { g.ForeColor = kInk; }
    // The pixels in ink, as a set of rectangles is easiest to state: count inside and outside.
    int Inked(QRect area = {}) const { return CountColour(image, kInk, area); }
};

} // namespace

TEST(DrawingSurface, FillsLinesAndFramesCoverExactPixels)
{
    {
        Surface s;
        s.g.FillRect(3, 4, 5, 2);
        EXPECT_EQ(s.Inked(QRect(3, 4, 5, 2)), 10);
        EXPECT_EQ(s.Inked(), 10);
    }
    {
        // A 1 x 1 line covers both end points, whichever way it runs.
        Surface s;
        s.g.DrawLine(12, 5, 2, 5);
        s.g.DrawLine(20, 10, 20, 1);
        EXPECT_EQ(s.Inked(QRect(2, 5, 11, 1)), 11);
        EXPECT_EQ(s.Inked(QRect(20, 1, 1, 10)), 10);
        EXPECT_EQ(s.Inked(), 21);
    }
    {
        // A wider pen hangs right of and below its path.
        Surface s;
        s.g.PenWidth = 2;
        s.g.PenHeight = 3;
        s.g.DrawLine(2, 5, 6, 5);
        EXPECT_EQ(s.Inked(QRect(2, 5, 6, 3)), 18);
        EXPECT_EQ(s.Inked(), 18);
    }
    {
        // A frame lies inside its rectangle: bands PenHeight high top and bottom, PenWidth wide at the sides.
        Surface s;
        s.g.PenWidth = 3;
        s.g.PenHeight = 2;
        s.g.DrawRect(5, 5, 12, 10);
        EXPECT_EQ(s.Inked(), 12 * 10 - 6 * 6);
        EXPECT_EQ(s.Inked(QRect(8, 7, 6, 6)), 0);
        EXPECT_EQ(s.image.pixel(5, 5) & 0xFFFFFF, kInk);
        EXPECT_EQ(s.image.pixel(16, 14) & 0xFFFFFF, kInk);
    }
    {
        // A slanted line covers both ends and one pixel per step of its longer side.
        Surface s;
        s.g.DrawLine(1, 1, 11, 6);
        EXPECT_EQ(s.Inked(), 11);
        EXPECT_EQ(s.image.pixel(1, 1) & 0xFFFFFF, kInk);
        EXPECT_EQ(s.image.pixel(11, 6) & 0xFFFFFF, kInk);
    }
}

TEST(DrawingSurface, FarAwayCoordinatesAreClippedWithoutWrapping)
{
    Surface s;
    const DrawingSurface::Coord far = 5'000'000'000LL; // beyond 32 bits
    s.g.FillRect(far, 0, 10, 10);
    s.g.FillRect(-far, -far, 2 * far + 5, far + 3); // reaches in: covers x 0..4, y 0..2
    s.g.DrawLine(-far, 20, far, 20);
    s.g.DrawLine(-far, -far, far, far); // a slanted line crossing the picture, walked only where it shows
    s.g.DrawString(QStringLiteral("12"), far, 10);
    EXPECT_EQ(s.Inked(QRect(0, 0, 5, 3)), 15);
    EXPECT_EQ(s.Inked(QRect(0, 20, 40, 1)), 40);
    EXPECT_EQ(s.image.pixel(25, 25) & 0xFFFFFF, kInk);
}

TEST(DrawingSurface, PicturesCopyTheirRegionAndLeaveWhiteOutWhenAsked)
{
    QImage picture(4, 3, QImage::Format_RGB555);
    picture.fill(0);
    auto* row = reinterpret_cast<std::uint16_t*>(picture.scanLine(1));
    row[0] = 0x7FFF; // white
    row[1] = 0x7C00; // red
    for (bool transparent : { false, true }) {
        Surface s;
        s.g.DrawPictureRegion(picture, 10, 10, 2, 2, 0, 1, transparent);
        EXPECT_EQ(s.image.pixel(10, 10) & 0xFFFFFF, transparent ? kWhite : 0xFFFFFFu) << transparent;
        EXPECT_EQ(s.image.pixel(11, 10) & 0xFFFFFF, 0xFF0000u);
        EXPECT_EQ(s.image.pixel(10, 11) & 0xFFFFFF, 0u);
        EXPECT_EQ(s.image.pixel(12, 10) & 0xFFFFFF, kWhite) << "outside the region";
    }
    {
        // Seen through: the white lets what lies below show.
        Surface s;
        s.g.FillRect(0, 0, 40, 30);
        PictureCache cache;
        DrawingSurface cached(s.image, &cache);
        cached.DrawPicture(picture, 0, 0, true);
        EXPECT_EQ(s.image.pixel(0, 1) & 0xFFFFFF, kInk);
        EXPECT_EQ(s.image.pixel(1, 1) & 0xFFFFFF, 0xFF0000u);
        EXPECT_EQ(cache.Size(), 1);
        cached.DrawPicture(picture, 5, 5, true);
        EXPECT_EQ(cache.Size(), 1) << "converted once";
    }
    {
        // A 2 x 1 picture stretched to 6 x 2: each source pixel covers three columns.
        QImage two(2, 1, QImage::Format_RGB888);
        two.setPixel(0, 0, 0xFF0000FFu);
        two.setPixel(1, 0, 0xFF00FF00u);
        Surface s;
        s.g.DrawPictureScaled(two, 1, 1, 6, 2, false);
        EXPECT_EQ(CountColour(s.image, 0x0000FF, QRect(1, 1, 3, 2)), 6);
        EXPECT_EQ(CountColour(s.image, 0x00FF00, QRect(4, 1, 3, 2)), 6);
    }
}

// The view's face, "Helvetica", is DejaVu Sans whatever else is installed (with Ghostscript's fonts the
// font system itself answers Nimbus Sans), so that its texts look the same on every machine.
TEST(DrawingSurface, HelveticaIsDejaVuSans)
{
    for (bool bold : { false, true }) {
        QFont font(QStringLiteral("Helvetica"));
        font.setPixelSize(10);
        font.setBold(bold);
        font.setStyleHint(QFont::SansSerif);
        EXPECT_EQ(QFontInfo(font).family(), "DejaVu Sans") << bold;
    }
}

TEST(DrawingSurface, TextStartsAtItsBaselinePoint)
{
    Surface s;
    s.g.TextSize = 10;
    s.g.Bold = true;
    s.g.DrawString(QStringLiteral("07"), 10, 20);
    // Ink lies right of the start and above the baseline (digits have no descent).
    QRect inked;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x)
            if ((s.image.pixel(x, y) & 0xFFFFFF) != kWhite)
                inked |= QRect(x, y, 1, 1);
    ASSERT_FALSE(inked.isNull());
    EXPECT_GE(inked.left(), 10);
    EXPECT_LE(inked.left(), 12);
    EXPECT_LE(inked.bottom(), 20);
    EXPECT_GE(inked.top(), 10);
    EXPECT_GT(s.Inked(), 10) << "solid strokes in the fore colour";
}

TEST(DrawingSurface, RowConversionsAndBlendsMatchThePixelRules)
{
    // Rows of 13 pixels: the vector steps of four and eight and the single pixels after them.
    constexpr int kCount = 13;
    auto expectRow = [](const std::uint32_t* row, auto expected, const char* what) {
        for (int i = 0; i < kCount; ++i)
            EXPECT_EQ(row[i], expected(i)) << what << " pixel " << i;
    };
    QImage p555(kCount, 1, QImage::Format_RGB555);
    QImage p888(kCount, 1, QImage::Format_RGB888);
    QImage p32(kCount, 1, QImage::Format_RGB32);
    auto colour = [](int i) { return i % 3 == 1 ? 0xFFFFFFu : QRgb(0x10 * i) << 16 | QRgb(0xFF - 0x11 * i) << 8 | 0x08u; };
    for (int i = 0; i < kCount; ++i) {
        reinterpret_cast<std::uint16_t*>(p555.scanLine(0))[i] = i % 3 == 1 ? 0x7FFF : std::uint16_t(i * 0x0843);
        p888.setPixel(i, 0, 0xFF000000u | colour(i));
        p32.setPixel(i, 0, 0xFF000000u | colour(i));
    }
    auto widen = [](std::uint32_t v) { return (v << 3) | (v >> 2); };
    auto from555 = [&](int i) -> std::uint32_t {
        const std::uint32_t v = i % 3 == 1 ? 0x7FFF : std::uint32_t(i * 0x0843) & 0x7FFF;
        return 0xFF000000u | widen((v >> 10) & 31) << 16 | widen((v >> 5) & 31) << 8 | widen(v & 31);
    };
    std::uint32_t row[kCount];
    for (bool transparent : { false, true }) {
        ConvertPictureRow(p555, 0, 0, kCount, row, transparent);
        expectRow(row, [&](int i) { return transparent && i % 3 == 1 ? 0x00FFFFFFu : from555(i); }, "555");
        for (const QImage* picture : { &p888, &p32 }) {
            ConvertPictureRow(*picture, 0, 0, kCount, row, transparent);
            expectRow(row, [&](int i) { return transparent && i % 3 == 1 ? 0x00FFFFFFu : 0xFF000000u | colour(i); },
                picture == &p888 ? "888" : "32");
        }
    }
    for (const QImage* picture : { &p555, &p888, &p32 }) {
        std::fill(row, row + kCount, 0xFF123456u);
        CopyPictureRowSkippingWhite(*picture, 0, 0, kCount, row);
        expectRow(row, [&](int i) {
            return i % 3 == 1 ? 0xFF123456u : picture == &p555 ? from555(i) : 0xFF000000u | colour(i);
        }, "white left out");
    }

    // A picture over another of one size: the lower one converted, then the upper one's white left out.
    QImage below555(kCount, 1, QImage::Format_RGB555);
    for (int i = 0; i < kCount; ++i)
        reinterpret_cast<std::uint16_t*>(below555.scanLine(0))[i] = std::uint16_t(0x8000 | (0x7FFF - i * 0x0421));
    for (const QImage* below : { &below555, &p888 })
        for (const QImage* above : { &p555, &p888 })
            for (int from : { 0, 2 }) {
                // From the row's start and from inside it.
                std::uint32_t expected[kCount] = {};
                std::fill(row, row + kCount, 0u);
                ConvertPictureRow(*below, 0, from, kCount - from, expected, false);
                CopyPictureRowSkippingWhite(*above, 0, from, kCount - from, expected);
                ConvertPictureRowOver(*below, *above, 0, from, kCount - from, row);
                expectRow(row, [&](int i) { return expected[i]; }, "over");
            }

    // Text: coverage a blends the ink over the pixel as (ink * a + pixel * (255 - a)) / 255, rounded.
    const std::uint8_t coverage[kCount] = { 0, 1, 2, 127, 128, 200, 254, 255, 0, 0, 0, 0, 90 };
    std::uint32_t text[kCount];
    for (int i = 0; i < kCount; ++i)
        text[i] = 0xFF000000u | std::uint32_t(20 * i) << 16 | std::uint32_t(250 - 9 * i) << 8 | std::uint32_t(i);
    std::uint32_t before[kCount];
    std::copy(text, text + kCount, before);
    BlendCoverageRow(coverage, text, kCount, 0xF6E606);
    expectRow(text, [&](int i) {
        const std::uint32_t a = coverage[i];
        auto channel = [&](int shift) {
            return ((((0xF6E606u >> shift) & 0xFF) * a + ((before[i] >> shift) & 0xFF) * (255 - a) + 127) / 255) << shift;
        };
        return 0xFF000000u | channel(16) | channel(8) | channel(0);
    }, "blend");

    // Shadows: where the mask is exactly black the pixel's channels are scaled by factor / 256.
    std::uint32_t mask[kCount], shaded[kCount];
    for (int i = 0; i < kCount; ++i) {
        mask[i] = i % 4 == 2 ? 0xFF010101u : i % 2 == 0 ? 0xFF000000u : 0x00FFFFFFu;
        shaded[i] = before[i];
    }
    DarkenRowUnderMask(mask, shaded, kCount, 77);
    expectRow(shaded, [&](int i) {
        if (mask[i] != 0xFF000000u)
            return before[i];
        auto channel = [&](int shift) { return ((((before[i] >> shift) & 0xFF) * 77) >> 8) << shift; };
        return 0xFF000000u | channel(16) | channel(8) | channel(0);
    }, "shadow");
}

// Every 16-bit word, bit 15 set or not, along rows of many blocks of the conversion and a part of one, read
// from a column inside the row: each mode gives the pixel rules of one pixel.
TEST(DrawingSurface, Rgb555RowsOfEveryWordMatchThePixelRules)
{
    constexpr int kFrom = 3;
    constexpr int kCount = 65536 + 77;
    QImage above(kFrom + kCount, 1, QImage::Format_RGB555);
    QImage below(kFrom + kCount, 1, QImage::Format_RGB555);
    auto* aboveWords = reinterpret_cast<std::uint16_t*>(above.scanLine(0)) + kFrom;
    auto* belowWords = reinterpret_cast<std::uint16_t*>(below.scanLine(0)) + kFrom;
    for (int i = 0; i < kCount; ++i) {
        // every word, and pure white (with bit 15 either way) often enough to fall on every place of a block
        aboveWords[i] = i % 5 == 0 ? std::uint16_t(i % 2 ? 0xFFFF : 0x7FFF) : std::uint16_t(i);
        belowWords[i] = std::uint16_t(i * 7 + 3);
    }
    auto widen = [](std::uint32_t v) { return (v << 3) | (v >> 2); };
    auto rgb = [&](std::uint16_t word) -> std::uint32_t {
        return 0xFF000000u | widen((word >> 10) & 31u) << 16 | widen((word >> 5) & 31u) << 8 | widen(word & 31u);
    };
    auto white = [](std::uint16_t word) { return (word & 0x7FFF) == 0x7FFF; };
    std::vector<std::uint32_t> row(kCount);
    auto expectRow = [&](auto expected, const char* what) {
        int wrong = 0;
        for (int i = 0; i < kCount && wrong < 5; ++i)
            if (row[std::size_t(i)] != expected(i)) {
                ++wrong;
                ADD_FAILURE() << what << " pixel " << i << ": " << std::hex << row[std::size_t(i)] << " for "
                              << expected(i);
            }
    };
    ConvertPictureRow(above, 0, kFrom, kCount, row.data(), false);
    expectRow([&](int i) { return rgb(aboveWords[i]); }, "converted");
    ConvertPictureRow(above, 0, kFrom, kCount, row.data(), true);
    expectRow([&](int i) { return white(aboveWords[i]) ? 0x00FFFFFFu : rgb(aboveWords[i]); }, "see-through");
    std::fill(row.begin(), row.end(), 0xFF123456u);
    CopyPictureRowSkippingWhite(above, 0, kFrom, kCount, row.data());
    expectRow([&](int i) { return white(aboveWords[i]) ? 0xFF123456u : rgb(aboveWords[i]); }, "white left out");
    ConvertPictureRowOver(below, above, 0, kFrom, kCount, row.data());
    expectRow([&](int i) { return rgb(white(aboveWords[i]) ? belowWords[i] : aboveWords[i]); }, "over");
}

TEST(DrawingSurface, ShortcutsGiveThePixelsOfThePlainRules)
{
    // See-through pictures: a dithered one (runs of one pixel, each row taken whole) and one with a single
    // white column (copied run by run), both cut by the surface's left edge. Only what is not white lands.
    for (bool dithered : { true, false }) {
        auto white = [&](int x, int y) { return dithered ? (x + y) % 2 == 0 : x == 11; };
        QImage picture(23, 3, QImage::Format_RGB32);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 23; ++x)
                picture.setPixel(x, y, white(x, y) ? 0xFFFFFFFFu : 0xFF000000u | QRgb(10 * x + y));
        PictureCache cache;
        Surface s;
        DrawingSurface cached(s.image, &cache);
        cached.DrawPicture(picture, -3, 2, true);
        for (int y = 0; y < 3; ++y)
            for (int x = 3; x < 23; ++x)
                EXPECT_EQ(s.image.pixel(x - 3, y + 2) & 0xFFFFFF, white(x, y) ? kWhite : QRgb(10 * x + y))
                    << dithered << " at " << x << "," << y;
        EXPECT_EQ(s.image.pixel(20, 2) & 0xFFFFFF, kWhite) << "right of the picture";
    }

    // A text given as Latin-1 draws what DrawString draws.
    Surface fromString, fromLatin1;
    for (Surface* s : { &fromString, &fromLatin1 }) {
        s->g.TextSize = 10;
        s->g.Bold = true;
    }
    fromString.g.DrawString(QStringLiteral("12x7"), 3, 20);
    fromLatin1.g.DrawLatin1("12x7", 3, 20);
    EXPECT_EQ(fromString.image, fromLatin1.image);
    EXPECT_GT(fromLatin1.Inked(), 10);

    // Full coverage four pixels at a time sets the colour; none leaves the pixel.
    const std::uint8_t coverage[12] = { 255, 255, 255, 255, 255, 255, 255, 255, 0, 0, 255, 0 };
    std::uint32_t row[12];
    std::fill(row, row + 12, 0xFF102030u);
    BlendCoverageRow(coverage, row, 12, 0xABCDEF);
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(row[i], coverage[i] == 255 ? 0xFFABCDEFu : 0xFF102030u) << i;
}
