#include <gtest/gtest.h>

#include "operations/newmap/templatepreview.h"

#include <QList>

#include <algorithm>
#include <cstdint>
#include <random>

TEST(TemplatePreview, SizeKeepsTheProportions)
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
TEST(TemplatePreview, BoxMeans)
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
TEST(TemplatePreview, EveryFormatMatchesItsConversion)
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
