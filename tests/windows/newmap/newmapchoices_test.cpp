#include <gtest/gtest.h>

#include "windows/newmap/newmapchoices.h"

#include <QList>

#include <algorithm>
#include <cstdint>
#include <random>

TEST(NewMapChoices, TypeRowsAndTheRowEachTypeOpensWith)
{
    struct Case {
        int row;
        int type;
        int width;
        int height;
        bool slot;
    };
    for (const auto& c : { Case { 0, 2, 0, 0, true }, Case { 1, 3, 0, 0, false }, Case { 2, 3, 40, 40, false },
             Case { 3, 3, 160, 40, false }, Case { 4, 3, 80, 80, false }, Case { 5, 3, 120, 120, false },
             Case { 6, 3, 160, 160, false }, Case { 7, 6, 0, 0, false }, Case { 8, 7, 0, 0, false } }) {
        const NewMapTypeRow row = NewMapRow(c.row, true);
        EXPECT_EQ(row.type, c.type) << c.row;
        EXPECT_EQ(row.presetWidth, c.width) << c.row;
        EXPECT_EQ(row.presetHeight, c.height) << c.row;
        EXPECT_EQ(row.showsSlot, c.slot) << c.row;
    }
    EXPECT_EQ(NewMapRow(8, false).type, 6);
    EXPECT_EQ(NewMapRowForType(2), 0);
    EXPECT_EQ(NewMapRowForType(3), 1);
    EXPECT_EQ(NewMapRowForType(5), 1);
    EXPECT_EQ(NewMapRowForType(6), 7);
    EXPECT_EQ(NewMapRowForType(7), 8);
}

TEST(NewMapChoices, ArrowsStepFromAnyEntry)
{
    struct Case {
        const char* text;
        std::int64_t up;
        std::int64_t down;
    };
    for (const auto& c : { Case { "", 1, 0 }, Case { "1", 2, 0 }, Case { "0", 1, 0 }, Case { "-5", 1, 0 },
             Case { "80", 81, 79 }, Case { "abc", 1, 0 }, Case { "12.9", 13, 11 } }) {
        EXPECT_EQ(ArrowUp(WholeNumberOf(QString::fromLatin1(c.text))), c.up) << c.text;
        EXPECT_EQ(ArrowDown(WholeNumberOf(QString::fromLatin1(c.text))), c.down) << c.text;
    }
    // however long the entry, the number stays within what a product of two sides can hold
    EXPECT_EQ(WholeNumberOf(QStringLiteral("99999999999999999999999")), 1'000'000'000'000);
}

TEST(NewMapChoices, PixelSizeLineFollowsTheType)
{
    EXPECT_EQ(MapSizeInPixelsLine(QStringLiteral("80"), QStringLiteral("80"), 3, true),
        QStringLiteral("map size in pixels = 9600x9600"));
    EXPECT_EQ(MapSizeInPixelsLine(QStringLiteral("80"), QStringLiteral("80"), 7, true),
        QStringLiteral("map size in pixels = 15360x15360"));
    EXPECT_EQ(MapSizeInPixelsLine(QStringLiteral("80"), QStringLiteral("80"), 7, false),
        QStringLiteral("map size in pixels = 9600x9600"));
    EXPECT_EQ(MapSizeInPixelsLine(QString(), QStringLiteral("x"), 3, true), QStringLiteral("map size in pixels = 0x0"));
}

TEST(NewMapChoices, SlotNormalisedOnLeavingAndStoredWithinItsRange)
{
    struct Case {
        const char* typed;
        const char* shown;
        int stored;
    };
    for (const auto& c : { Case { "7", "700", 700 }, Case { "42", "420", 420 }, Case { "0", "0", 100 },
             Case { "-3", "100", 100 }, Case { "1234", "999", 999 }, Case { "250", "250", 250 },
             Case { "50", "500", 500 }, Case { "1000", "999", 999 } }) {
        EXPECT_EQ(NormalisedSlotText(QString::fromLatin1(c.typed)), QString::fromLatin1(c.shown)) << c.typed;
        EXPECT_EQ(StoredVE2Slot(QString::fromLatin1(c.shown)), c.stored) << c.typed;
    }
    // Create reads the field as it stands, whether or not it was left
    EXPECT_EQ(StoredVE2Slot(QStringLiteral("50")), 100);
    EXPECT_EQ(StoredVE2Slot(QStringLiteral("5000")), 999);
}

TEST(NewMapChoices, CreateRefusesTooManyTilesAndEmptyOrNegativeSides)
{
    const QString limit = QStringLiteral("sorry, out of internal bounds, tile limit is 26666 (= 160x160 megatiles)");
    const QString empty = QStringLiteral("empty map cannot be created");
    struct Case {
        std::int64_t width;
        std::int64_t height;
        bool ignoreLimits;
        std::optional<QString> refusal;
    };
    for (const auto& c : { Case { 163, 163, false, std::nullopt }, Case { 164, 163, false, limit },
             Case { 164, 163, true, std::nullopt }, Case { 163, 163, true, std::nullopt }, Case { 0, 40, false, empty },
             Case { 40, 0, true, empty }, Case { -5, 40, false, empty }, Case { -5, -5, false, empty },
             Case { -300, -300, false, empty },
             // a product far past 64 bits is still only too many tiles
             Case { 1'000'000'000'000, 1'000'000'000'000, false, limit },
             Case { 1'000'000'000'000, 1'000'000'000'000, true, std::nullopt } }) {
        EXPECT_EQ(NewMapSizeRefusal(c.width, c.height, c.ignoreLimits), c.refusal) << c.width << "x" << c.height;
    }
}

TEST(NewMapChoices, MultiplesMessages)
{
    const QString words = QStringLiteral("TGA-file's");
    EXPECT_EQ(TemplateMultiplesMessage(words, 1000, 1440, 120),
        QStringLiteral("the selected TGA-file's width is not a multiple of 120 pixels."));
    EXPECT_EQ(TemplateMultiplesMessage(QStringLiteral("graphic-file's"), 1000, 500, 120),
        QStringLiteral("the selected graphic-file's width and height are not multiples of 120 pixels."));
    EXPECT_EQ(TemplateMultiplesMessage(QStringLiteral("BGM-file's"), 1920, 1440, 192),
        QStringLiteral("the selected BGM-file's height is not a multiple of 192 pixels."));
    EXPECT_EQ(TemplateMultiplesMessage(words, 1920, 1440, 120), QString());
    EXPECT_EQ(TemplateTileSide(7), 192);
    EXPECT_EQ(TemplateTileSide(6), 120);
}

TEST(NewMapChoices, PreviewSizeKeepsTheProportions)
{
    EXPECT_EQ(TemplatePreviewSize({ 1000, 500 }), QSize(144, 72));
    EXPECT_EQ(TemplatePreviewSize({ 500, 1000 }), QSize(72, 144));
    EXPECT_EQ(TemplatePreviewSize({ 300, 300 }), QSize(144, 144));
    EXPECT_EQ(TemplatePreviewSize({ 38400, 25600 }), QSize(144, 96));
    EXPECT_EQ(TemplatePreviewSize({ 1450, 10 }).height(), 0); // more than 144 times wider than high
    EXPECT_TRUE(TemplatePreview(QImage(1450, 10, QImage::Format_RGB888), 1, QImage::Format_RGB32).isNull());
}

// The box mean per channel: q 0 takes the pixel at the truncated centre, a larger q averages the box,
// clipped at the picture's edges; the source is read in its own format.
TEST(NewMapChoices, PreviewBoxMeans)
{
    for (QImage::Format format : { QImage::Format_RGB32, QImage::Format_RGB888 }) {
        QImage source(288, 144, format);
        for (int y = 0; y < source.height(); ++y)
            for (int x = 0; x < source.width(); ++x)
                source.setPixel(x, y, qRgb(x % 2 ? 200 : 100, y % 2 ? 40 : 20, 7));
        const QImage sharp = TemplatePreview(source, 0, QImage::Format_RGB32);
        ASSERT_EQ(sharp.size(), QSize(144, 72));
        EXPECT_EQ(sharp.pixel(0, 0), qRgb(100, 20, 7)); // centre (0, 0)
        EXPECT_EQ(sharp.pixel(5, 3), qRgb(100, 20, 7)); // centre (10, 6)

        const QImage mean = TemplatePreview(source, 1, QImage::Format_RGB32);
        EXPECT_EQ(mean.pixel(0, 0), qRgb(150, 30, 7)); // the box (0..1, 0..1), clipped at the corner
        EXPECT_EQ(mean.pixel(5, 3), qRgb(166, 33, 7)); // the box (9..11, 5..7), means truncated
    }
}

namespace {

// The preview worked out the plain way from `rgb`, the whole picture converted to 32 bits at once: each
// box's channels summed and divided.
QImage PlainPreview(const QImage& rgb, int q)
{
    const int width = rgb.width();
    const int height = rgb.height();
    const QSize size = TemplatePreviewSize(rgb.size());
    QImage preview(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            const int cx = int(std::int64_t(x) * width / size.width());
            const int cy = int(std::int64_t(y) * height / size.height());
            std::int64_t r = 0, g = 0, b = 0, n = 0;
            for (int v = std::max(0, cy - q); v <= std::min(height - 1, cy + q); ++v) {
                const auto* row = reinterpret_cast<const QRgb*>(rgb.constScanLine(v));
                for (int u = std::max(0, cx - q); u <= std::min(width - 1, cx + q); ++u) {
                    r += qRed(row[u]);
                    g += qGreen(row[u]);
                    b += qBlue(row[u]);
                    ++n;
                }
            }
            preview.setPixel(x, y, n == 0 ? qRgb(0, 0, 0) : qRgb(int(r / n), int(g / n), int(b / n)));
        }
    }
    return preview;
}

} // namespace

// Every format of picture gives the means of its pixels as a conversion to 32 bits gives them, whether
// the boxes take a few pixels of each row or overlap across all of it.
TEST(NewMapChoices, PreviewOfEveryFormatMatchesItsConversion)
{
    const QImage::Format formats[] = { QImage::Format_RGB555, QImage::Format_RGB16, QImage::Format_RGB444,
        QImage::Format_ARGB4444_Premultiplied, QImage::Format_Grayscale16, QImage::Format_RGB888,
        QImage::Format_BGR888, QImage::Format_ARGB8565_Premultiplied, QImage::Format_Indexed8,
        QImage::Format_Grayscale8, QImage::Format_Alpha8, QImage::Format_ARGB32_Premultiplied,
        QImage::Format_RGBA8888, QImage::Format_A2RGB30_Premultiplied, QImage::Format_RGBA64,
        QImage::Format_Mono, QImage::Format_MonoLSB, QImage::Format_RGB32, QImage::Format_ARGB32 };
    std::mt19937 random(7);
    for (const QImage::Format format : formats) {
        QImage source(600, 200, format);
        if (source.depth() <= 8 && format != QImage::Format_Grayscale8 && format != QImage::Format_Alpha8) {
            QList<QRgb> table;
            for (int i = 0; i < (source.depth() == 1 ? 2 : 200); ++i) // some indices beyond the table
                table.push_back(QRgb(random()));
            source.setColorTable(table);
        }
        auto* words = reinterpret_cast<std::uint32_t*>(source.bits());
        for (qsizetype i = 0; i < source.sizeInBytes() / 4; ++i)
            words[i] = std::uint32_t(random());
        const QImage rgb = source.convertToFormat(QImage::Format_RGB32);
        for (const int q : { 0, 1, 2, 7, -1 }) {
            const QImage preview = TemplatePreview(source, q, QImage::Format_RGB32);
            ASSERT_EQ(preview.size(), QSize(144, 48));
            EXPECT_EQ(preview, PlainPreview(rgb, q)) << "format " << int(format) << ", q " << q;
        }
    }
    // Indexed pixels without a table read as grey.
    QImage grey(700, 100, QImage::Format_Indexed8);
    grey.fill(77);
    EXPECT_EQ(TemplatePreview(grey, 2, QImage::Format_RGB32).pixel(10, 10), qRgb(77, 77, 77));
}
