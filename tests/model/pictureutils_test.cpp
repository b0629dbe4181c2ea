/*
 * Checks the pixel helpers for pictures: colour tests, conversion between 32-bit colours and
 * stored 16-bit or 24-bit rows, pattern fills, and darkening a picture by a shadow picture. Row
 * converters are compared with single-pixel results for many lengths, with a guard value just past
 * the row to show a write too far. Fills are compared as sets of black pixels on a small white
 * picture. The opacity tests also follow the progress window through ScriptedDialogs, which is set
 * up before the first drawing call.
 */
#include <gtest/gtest.h>

#include "model/pictureutils.h"
#include "model/pictureutils_opacity.h"
#include "model/pictureutils_pixels.h"
#include "platform/userdialogs.h"

#include <QPainter>

#include <set>
#include <utility>
#include <vector>

namespace {

using Pixels = std::set<std::pair<int, int>>;

// The pixels of a picture, white at first, that a fill turned black.
template <typename Fill> Pixels FilledPixels(Fill fill, QImage::Format format = QImage::Format_RGB888, int size = 6)
{
    // Just exact black is collected, so a pixel written in a slightly different colour counts as
    // missing. The default picture is 6 x 6, so coordinates in the expected sets run from 0 to 5.
    QImage picture(size, size, format);
    picture.fill(Qt::white);
    fill(picture);
    Pixels set;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            if (picture.pixel(x, y) == qRgb(0, 0, 0))
                set.insert({ x, y });
        }
    }
    return set;
}

QRgb Pixel(const QImage& picture, int x, int y)
{
    QRgb rgb;
    ReadPixelRow(picture, y, x, 1, &rgb);
    return rgb;
}

QImage Filled(int width, int height, QRgb colour, QImage::Format format = QImage::Format_RGB888)
{
    QImage picture(width, height, format);
    // A QRgb picks the QImage::fill overload that writes a raw pixel value. That equals the colour
    // for RGB888, the default here, but would not for a 16-bit format.
    picture.fill(colour);
    return picture;
}

} // namespace

TEST(PictureUtils, BlackAndNotWhiteWithinTolerances)
{
    struct Case {
        QRgb colour;
        int tolerance;
        bool black, notWhite;
    };
    // Black means that no channel exceeds the tolerance, and not white that some channel lies
    // below 255 minus the tolerance. With 10, a channel of 10 is still black and 11 is not; 245 is
    // still white and 244 is not. The two are no opposites: (1, 0, 0) at tolerance 0 is neither
    // black nor white.
    for (auto [colour, tolerance, black, notWhite] :
        { Case { qRgb(0, 0, 0), 0, true, true }, { qRgb(1, 0, 0), 0, false, true },
            { qRgb(255, 255, 255), 0, false, false }, { qRgb(255, 255, 254), 0, false, true },
            { qRgb(10, 10, 10), 10, true, true }, { qRgb(11, 0, 0), 10, false, true },
            { qRgb(245, 245, 245), 10, false, false }, { qRgb(244, 255, 255), 10, false, true } }) {
        EXPECT_EQ(gmRecognizeAsBlack(colour, tolerance), black) << std::hex << colour;
        EXPECT_EQ(gmRecognizeAsNotWhite(colour, tolerance), notWhite) << std::hex << colour;
    }
}

TEST(PictureUtils, FifteenBitColoursAndProgressSteps)
{
    // Five bits a channel are multiplied by 8, so 31 becomes 248 and not 255. Bit 15 and the bits
    // above it are ignored, which makes 32768 black.
    EXPECT_EQ(gmInt16ToRGB(32767), qRgb(248, 248, 248));
    EXPECT_EQ(gmInt16ToRGB(31), qRgb(0, 0, 248));
    EXPECT_EQ(gmInt16ToRGB(32768), qRgb(0, 0, 0));
    EXPECT_EQ(gmInt16ToRGB(0x7C00 | 0x10000), qRgb(248, 0, 0));

    struct Case {
        int rows, stepCount, width;
    };
    // The width is rows divided by steps, 1000 / 20 = 50, but at least 1. 19 / 20 would give 0,
    // and a step count of 0 or less must not reach the division.
    for (auto [rows, stepCount, width] :
        { Case { 1000, 20, 50 }, { 19, 20, 1 }, { 0, 20, 1 }, { 1000, 0, 1 }, { 1000, -3, 1 } })
        EXPECT_EQ(gmCalculateProgressBarStepWidthForImages(rows, stepCount), width) << rows << "/" << stepCount;
}

TEST(PictureUtils, PixelRowsOfEveryFormat)
{
    // The last two colours have channels that are multiples of 8, so they survive the five bits of
    // RGB555 unchanged.
    const std::vector<QRgb> colours { qRgb(0, 0, 0), qRgb(255, 255, 255), qRgb(8, 128, 248), qRgb(200, 16, 96) };
    for (QImage::Format format : { QImage::Format_RGB555, QImage::Format_RGB888, QImage::Format_RGB32,
             QImage::Format_ARGB32_Premultiplied, QImage::Format_RGB16 }) {
        QImage picture(6, 2, format);
        picture.fill(Qt::black);
        WritePixelRow(picture, 1, 2, 4, colours.data());
        std::vector<QRgb> back(4);
        ReadPixelRow(picture, 1, 2, 4, back.data());
        if (format == QImage::Format_RGB555) {
            // 5 bits a channel, read back as the value times 8: white comes back as 248.
            EXPECT_EQ(back[1], qRgb(248, 248, 248));
            EXPECT_EQ(back[2], colours[2]);
        }
        else if (format != QImage::Format_RGB16) {
            EXPECT_EQ(back, colours) << format;
        }
        // Column 1 lies just before the written columns 2 to 5 and must stay black. For RGB16 this
        // is the one thing checked after the round trip.
        EXPECT_EQ(Pixel(picture, 1, 1), qRgb(0, 0, 0)) << format;
    }
}

// Stored rows of 16-bit words decode and encode as one word at a time does, in both byte orders, for
// every length up to 37, writing nothing past the row: bit 15 ignored, and 0x7FFF alone white where white
// counts.
TEST(PictureUtils, FileRowsMatchSinglePixels)
{
    std::vector<quint16> words;
    // The hand-picked words include white with bit 15 clear and set, 0x7FFF and 0xFFFF, and the
    // word one below each. The lengths up to 37 cover each remainder that blocks of 2, 4, 8, 16 or
    // 32 pixels can leave.
    for (quint16 word : { 0x7FFF, 0xFFFF, 0x0000, 0x8000, 0x7C00, 0x03E0, 0x001F, 0x1234, 0xFFFE, 0x7FFE, 0xABCD })
        words.push_back(word);
    for (int i = 0; words.size() < 37; ++i)
        words.push_back(quint16(i * 2731 + 17));
    for (const bool bigEndian : { false, true })
        for (const bool whiteRespecting : { false, true })
            for (int count = 0; count <= int(words.size()); ++count) {
                std::vector<uchar> stored;
                for (quint16 word : words) {
                    stored.push_back(uchar(bigEndian ? word >> 8 : word));
                    stored.push_back(uchar(bigEndian ? word : word >> 8));
                }
                // One place more than there are words gives out[count] a guard value to check even
                // at the full length of 37.
                std::vector<QRgb> out(words.size() + 1, 0x12345678u);
                Rgb555WordsToRgb(stored.data(), count, out.data(), bigEndian, whiteRespecting);
                for (int x = 0; x < count; ++x) {
                    // 0xFFFF is not taken for white although its lower 15 bits are set: the whole
                    // word is compared, so it decodes to 248 a channel.
                    const QRgb expected = whiteRespecting && words[size_t(x)] == 0x7FFF ? qRgb(255, 255, 255)
                                                                                        : Rgb555ToRgb(words[size_t(x)]);
                    ASSERT_EQ(out[size_t(x)], expected) << bigEndian << whiteRespecting << " " << count << " " << x;
                }
                EXPECT_EQ(out[size_t(count)], 0x12345678u) << count;
            }

    std::vector<QRgb> colours;
    for (int i = 0; i < 37; ++i)
        colours.push_back(QRgb(0x9E3779B9u * unsigned(i + 1)));
    for (bool bigEndian : { false, true })
        for (int count = 0; count <= int(colours.size()); ++count) {
            std::vector<uchar> stored(2 * colours.size() + 2, 0xAB);
            RgbToRgb555Words(colours.data(), count, stored.data(), bigEndian);
            for (int x = 0; x < count; ++x) {
                const quint16 word = RgbToRgb555(colours[size_t(x)]);
                // The bool serves as an offset: the low byte sits at 2 * x in little endian and at
                // 2 * x + 1 in big endian, the high byte at the other place.
                ASSERT_EQ(stored[size_t(2 * x + bigEndian)], uchar(word)) << bigEndian << " " << count << " " << x;
                ASSERT_EQ(stored[size_t(2 * x + !bigEndian)], uchar(word >> 8)) << bigEndian << " " << count << " " << x;
            }
            EXPECT_EQ(stored[size_t(2 * count)], 0xAB) << count;
        }
    for (int count = 0; count <= int(colours.size()); ++count) {
        std::vector<uchar> stored(3 * colours.size() + 2, 0xAB);
        RgbToBgrBytes(colours.data(), count, stored.data());
        for (int x = 0; x < count; ++x) {
            const QRgb colour = colours[size_t(x)];
            ASSERT_EQ(stored[size_t(3 * x)], qBlue(colour)) << count << " " << x;
            ASSERT_EQ(stored[size_t(3 * x + 1)], qGreen(colour)) << count << " " << x;
            ASSERT_EQ(stored[size_t(3 * x + 2)], qRed(colour)) << count << " " << x;
        }
        EXPECT_EQ(stored[size_t(3 * count)], 0xAB) << count;
    }
}

// Every 16-bit word, in one row, in both byte orders: decoded as one word at a time does, widened as Qt
// converts a 16-bit picture, and every colour of five bits a channel (with any low bits) encoded back to it.
TEST(PictureUtils, EverySixteenBitWordConverts)
{
    QImage every(256, 256, QImage::Format_RGB555);
    auto* words = reinterpret_cast<quint16*>(every.bits());
    // QImage pads a row to a multiple of 4 bytes. 256 words make 512 bytes and need no padding, so
    // the whole picture can be used as one run of 65536 words.
    ASSERT_EQ(every.bytesPerLine(), 512);
    for (int word = 0; word < 65536; ++word)
        words[word] = quint16(word);
    const QImage qt = every.convertToFormat(QImage::Format_RGB32);
    std::vector<QRgb> out(65536);
    // This conversion follows Qt, where the top value 31 widens to 255, and not Rgb555ToRgb, which
    // gives 248. That is why Qt's own result is the reference.
    Rgb555RowToRgb32AsQt(words, 65536, out.data());
    for (int word = 0; word < 65536; ++word)
        ASSERT_EQ(out[size_t(word)], reinterpret_cast<const QRgb*>(qt.constBits())[word]) << word;

    for (const bool bigEndian : { false, true }) {
        std::vector<uchar> stored(2 * 65536);
        for (int word = 0; word < 65536; ++word) {
            stored[size_t(2 * word + bigEndian)] = uchar(word);
            stored[size_t(2 * word + !bigEndian)] = uchar(word >> 8);
        }
        for (const bool whiteRespecting : { false, true }) {
            Rgb555WordsToRgb(stored.data(), 65536, out.data(), bigEndian, whiteRespecting);
            for (int word = 0; word < 65536; ++word) {
                const QRgb expected
                    = whiteRespecting && word == 0x7FFF ? qRgb(255, 255, 255) : Rgb555ToRgb(quint16(word));
                ASSERT_EQ(out[size_t(word)], expected) << bigEndian << whiteRespecting << " " << word;
            }
        }
        // each channel's low three bits and the alpha byte vary with the word, and are dropped
        std::vector<QRgb> colours(65536);
        // Rgb555ToRgb leaves the low three bits of a channel at 0, so the XOR under the mask
        // 0xFF070707 touches those bits and alpha alone and cannot disturb the five bits that must
        // come back.
        for (int word = 0; word < 65536; ++word)
            colours[size_t(word)] = Rgb555ToRgb(quint16(word & 0x7FFF)) ^ QRgb((word * 0x9E3779B9u) & 0xFF070707u);
        std::vector<uchar> encoded(2 * 65536);
        RgbToRgb555Words(colours.data(), 65536, encoded.data(), bigEndian);
        for (int word = 0; word < 65536; ++word) {
            const int back = bigEndian ? encoded[size_t(2 * word)] << 8 | encoded[size_t(2 * word + 1)]
                                       : encoded[size_t(2 * word + 1)] << 8 | encoded[size_t(2 * word)];
            ASSERT_EQ(back, word & 0x7FFF) << bigEndian << " " << word;
        }
    }
}

// Stored rows of 24-bit pixels decode as one pixel at a time does, for every length up to 17, reading
// no byte past the row (each row is exactly as long as its pixels).
TEST(PictureUtils, TwentyFourBitRowsMatchSinglePixels)
{
    for (int count = 0; count <= 17; ++count) {
        // The vector has no spare bytes, so a memory checker can notice a read past the row, such
        // as loading 4 bytes for the last 3-byte pixel.
        std::vector<uchar> stored(size_t(3 * count));
        for (size_t i = 0; i < stored.size(); ++i)
            stored[i] = uchar(i * 0x9E + 0x37);
        std::vector<QRgb> out(size_t(count) + 1, 0x12345678u);
        Bgr24ToRgb(stored.data(), count, out.data());
        for (int x = 0; x < count; ++x) {
            const uchar* pixel = stored.data() + 3 * x;
            ASSERT_EQ(out[size_t(x)], qRgb(pixel[2], pixel[1], pixel[0])) << count << " " << x;
        }
        EXPECT_EQ(out[size_t(count)], 0x12345678u) << count;
    }
}

TEST(PictureUtils, PatternFillsFollowTheRowsParity)
{
    const QRgb black = qRgb(0, 0, 0);
    struct Case {
        const char* what;
        int pattern; // 0 massiv, 1 normal, 2 light
        QRect rect;
        Pixels pixels;
    };
    // Normal sets every second pixel of a row: even rows start at the rectangle's left edge, odd
    // rows one further right, and the parity is that of the picture row. Light does the same but
    // takes every second row from the top, so from row 1 with height 3 it draws rows 1 and 3, both
    // odd, at column 1. From x = -1 with width 3, normal hits -1 and 1 in row 0 and 0 in row 1,
    // and clipping drops the -1.
    const Case cases[] = {
        { "normal 3x2", 1, { 0, 0, 3, 2 }, { { 0, 0 }, { 2, 0 }, { 1, 1 } } },
        { "normal on an odd row", 1, { 0, 1, 3, 1 }, { { 1, 1 } } },
        { "normal from an odd column", 1, { 1, 0, 3, 2 }, { { 1, 0 }, { 3, 0 }, { 2, 1 } } },
        { "light 4x4", 2, { 0, 0, 4, 4 }, { { 0, 0 }, { 2, 0 }, { 0, 2 }, { 2, 2 } } },
        { "light from an odd row", 2, { 0, 1, 3, 3 }, { { 1, 1 }, { 1, 3 } } },
        { "massiv 2x2", 0, { 1, 1, 2, 2 }, { { 1, 1 }, { 2, 1 }, { 1, 2 }, { 2, 2 } } },
        { "zero width", 1, { 0, 0, 0, 3 }, {} },
        { "negative height", 0, { 0, 0, 3, -1 }, {} },
        // Clipped at the picture's edges without shifting the pattern.
        { "normal from x = -1", 1, { -1, 0, 3, 2 }, { { 1, 0 }, { 0, 1 } } },
        { "normal past the right edge", 1, { 4, 4, 5, 5 }, { { 4, 4 }, { 5, 5 } } },
        { "massiv entirely outside", 0, { 10, 10, 2, 2 }, {} },
        { "normal from far left", 1, { -3, 0, 7, 2 }, { { 1, 0 }, { 3, 0 }, { 0, 1 }, { 2, 1 } } },
    };
    for (const Case& c : cases) {
        const auto fill = [&](QImage& picture) {
            const QRect& r = c.rect;
            if (c.pattern == 0)
                gmFillPatternMassiv(picture, black, r.x(), r.y(), r.width(), r.height());
            else if (c.pattern == 1)
                gmFillPatternNormal(picture, black, r.x(), r.y(), r.width(), r.height());
            else
                gmFillPatternLight(picture, black, r.x(), r.y(), r.width(), r.height());
        };
        EXPECT_EQ(FilledPixels(fill), c.pixels) << c.what;
        EXPECT_EQ(FilledPixels(fill, QImage::Format_RGB555), c.pixels) << c.what << " (16-bit)";
    }

    // Rectangles reaching far beyond the picture: the pattern keeps its place and nothing overflows.
    EXPECT_EQ(
        FilledPixels([](QImage& picture) { gmFillPatternMassiv(picture, qRgb(0, 0, 0), INT32_MAX - 1, 0, 10, 1); }),
        Pixels {});
    // The rows run from INT32_MIN + 10, an even number, up to 8, so they cover the picture and
    // light takes the even ones. Of columns 0 and 1, an even row uses 0.
    EXPECT_EQ(FilledPixels(
                  [](QImage& picture) { gmFillPatternLight(picture, qRgb(0, 0, 0), 0, INT32_MIN + 10, 2, INT32_MAX); }),
        (Pixels { { 0, 0 }, { 0, 2 }, { 0, 4 } }));
}

TEST(PictureUtils, CheckerboardOnAPainterUsesRowCoordinates)
{
    const auto fillG = [](int left, int top, int width, int height, QPoint origin = {}) {
        return FilledPixels([=](QImage& picture) {
            // The painter lives inside the lambda, so painting has ended before FilledPixels reads
            // the picture.
            QPainter painter(&picture);
            painter.setPen(Qt::black);
            painter.translate(origin);
            gmFillPatternNormalG(painter, left, top, width, height);
        });
    };
    EXPECT_EQ(fillG(0, 0, 3, 2), (Pixels { { 0, 0 }, { 2, 0 }, { 1, 1 } }));
    // In a rectangle one pixel wide the odd rows stay empty, since they would start at column 3.
    EXPECT_EQ(fillG(2, 0, 1, 4), (Pixels { { 2, 0 }, { 2, 2 } }));
    EXPECT_EQ(fillG(0, 0, 0, 4), Pixels {});
    // Row -1 of the painter is odd: it starts one to the right.
    EXPECT_EQ(fillG(0, -1, 2, 1, QPoint(0, 1)), (Pixels { { 1, 0 } }));
}

TEST(PictureUtils, OpacityDarkensByTheShadowsValue)
{
    ScriptedDialogs dialogs;
    const QImage image = Filled(4, 3, qRgb(200, 100, 50));
    struct Case {
        QRgb shadow;
        QRgb result;
    };
    // The factor is the shadow's brightest channel divided by 255. 51 / 255 is 0.2, so (200, 100,
    // 50) becomes (40, 20, 10), and (51, 0, 20) gives the same because its largest channel is also
    // 51. For that reason (255, 255, 254) leaves the colour as it is.
    for (auto [shadow, result] : { Case { qRgb(255, 255, 255), qRgb(200, 100, 50) }, { qRgb(0, 0, 0), qRgb(0, 0, 0) },
             { qRgb(51, 51, 51), qRgb(40, 20, 10) }, { qRgb(51, 0, 20), qRgb(40, 20, 10) },
             { qRgb(255, 255, 254), qRgb(200, 100, 50) } }) {
        QImage target = Filled(4, 3, qRgb(1, 2, 3));
        gmDrawPictureWithOpacity(target, image, Filled(4, 3, shadow), 0, 0, 4, 3, 0, 0);
        for (int y = 0; y < 3; ++y) {
            for (int x = 0; x < 4; ++x)
                ASSERT_EQ(Pixel(target, x, y), result) << std::hex << shadow << " at " << x << "," << y;
        }
    }
    EXPECT_EQ(dialogs.progressTexts.back(), QStringLiteral("pasting shadow over image..."));
    EXPECT_EQ(dialogs.progressSteps, 3);
    EXPECT_FALSE(dialogs.progressOpen);

    // A mid grey halves the value (within rounding) and keeps the hue.
    QImage target = Filled(1, 1, 0);
    // 128 / 255 is about 0.502, which gives 100.4, 50.2 and 25.1 before rounding.
    gmDrawPictureWithOpacity(
        target, Filled(1, 1, qRgb(200, 100, 50)), Filled(1, 1, qRgb(128, 128, 128)), 0, 0, 1, 1, 0, 0);
    EXPECT_EQ(Pixel(target, 0, 0), qRgb(100, 50, 25));
}

TEST(PictureUtils, OpacityClipsTheTargetAndBothSources)
{
    ScriptedDialogs dialogs;
    QImage image(6, 4, QImage::Format_RGB888);
    // Each pixel stores its own position, red as 10 * x and green as 10 * y, so a target pixel
    // tells which source pixel it came from.
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 6; ++x)
            image.setPixel(x, y, qRgb(10 * x, 10 * y, 0));
    }
    const QRgb untouched = qRgb(7, 7, 7);

    // A rectangle that starts left of and above the target reads the source further right and down.
    QImage target = Filled(6, 4, untouched);
    gmDrawPictureWithOpacity(target, image, Filled(6, 4, qRgb(255, 255, 255)), -2, -1, 8, 5, 0, 0);
    // Target (0, 0) lies 2 columns and 1 row into the rectangle and so shows source (2, 1), stored
    // as (20, 10, 0). Target (3, 2) shows (5, 3), the last source pixel.
    EXPECT_EQ(Pixel(target, 0, 0), qRgb(20, 10, 0));
    EXPECT_EQ(Pixel(target, 3, 2), qRgb(50, 30, 0));
    EXPECT_EQ(Pixel(target, 4, 0), untouched); // its source lies beyond the image's right edge

    // A shadow smaller than the rectangle: only where both sources have pixels is anything drawn.
    target = Filled(6, 4, untouched);
    gmDrawPictureWithOpacity(target, image, Filled(3, 2, qRgb(255, 255, 255)), 0, 0, 6, 4, 0, 0);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 6; ++x) {
            const QRgb expected = x < 3 && y < 2 ? qRgb(10 * x, 10 * y, 0) : untouched;
            EXPECT_EQ(Pixel(target, x, y), expected) << x << "," << y;
        }
    }

    // A source position outside both sources draws nothing, but the progress window still closes.
    target = Filled(6, 4, untouched);
    dialogs.progressTexts.clear();
    gmDrawPictureWithOpacity(target, image, image, 0, 0, 6, 4, 100, -100);
    EXPECT_EQ(target, Filled(6, 4, untouched));
    EXPECT_EQ(dialogs.progressTexts.size(), 1u);
    EXPECT_FALSE(dialogs.progressOpen);

    // Positions whose distance does not fit 32 bits draw nothing.
    target = Filled(6, 4, untouched);
    // In the first call the source position minus the target position is 4294967294, and in the
    // second the right edge, INT32_MAX - 1 + 10, passes the 32-bit range. A wrapped result could
    // land inside the picture, so the target is compared as a whole.
    gmDrawPictureWithOpacity(target, image, image, INT32_MIN + 1, 0, INT32_MAX, 4, INT32_MAX, 0);
    gmDrawPictureWithOpacity(target, image, image, INT32_MAX - 1, 0, 10, 4, 0, 0);
    EXPECT_EQ(target, Filled(6, 4, untouched));

    // A missing picture does nothing, not even the progress window.
    dialogs.progressTexts.clear();
    gmDrawPictureWithOpacity(target, QImage(), image, 0, 0, 6, 4, 0, 0);
    EXPECT_TRUE(dialogs.progressTexts.empty());
}
