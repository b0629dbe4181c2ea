#include <gtest/gtest.h>

#include "operations/newmap/newmapbackground.h"

TEST(NewMapBackground, WhiteOrTheTemplateAtTheTopLeft)
{
    for (QImage::Format format : { QImage::Format_RGB32, QImage::Format_RGB888, QImage::Format_RGB555 }) {
        const QImage white = NewMapBackgroundPicture(40, 30, format);
        ASSERT_EQ(white.size(), QSize(40, 30));
        EXPECT_EQ(white.format(), format);
        EXPECT_EQ(white.pixel(39, 29), qRgb(255, 255, 255));

        // larger than the map across, smaller down; another format than the background's
        QImage picture(50, 10, QImage::Format_RGB888);
        picture.fill(qRgb(255, 0, 0));
        picture.setPixel(39, 9, qRgb(0, 0, 255));
        const QImage drawn = NewMapBackgroundPicture(40, 30, format, picture);
        ASSERT_EQ(drawn.size(), QSize(40, 30));
        EXPECT_EQ(drawn.pixel(0, 0), qRgb(255, 0, 0)) << format;
        EXPECT_EQ(drawn.pixel(39, 9), qRgb(0, 0, 255)) << format;
        EXPECT_EQ(drawn.pixel(39, 10), qRgb(255, 255, 255)) << format;

        // narrower than the map: white beside it
        const QImage narrow = NewMapBackgroundPicture(40, 30, format, picture.copy(0, 0, 20, 10));
        EXPECT_EQ(narrow.pixel(19, 5), qRgb(255, 0, 0));
        EXPECT_EQ(narrow.pixel(20, 5), qRgb(255, 255, 255));
    }
    // a template of the background's size and format is shared, not copied
    QImage same(40, 30, QImage::Format_RGB32);
    same.fill(Qt::green);
    EXPECT_EQ(NewMapBackgroundPicture(40, 30, QImage::Format_RGB32, same).constBits(), same.constBits());
    EXPECT_TRUE(NewMapBackgroundPicture(0, 30, QImage::Format_RGB32).isNull());
}

// A 16-bit template of a 32-bit map, every colour it can hold, in rows wider and narrower than the map:
// the background holds exactly what Qt's conversion gives.
TEST(NewMapBackground, SixteenBitTemplatesWidenAsQtConvertsThem)
{
    QImage every(256, 128, QImage::Format_RGB555);
    for (int y = 0; y < every.height(); ++y) {
        auto* words = reinterpret_cast<quint16*>(every.scanLine(y));
        for (int x = 0; x < every.width(); ++x)
            words[x] = quint16(y * every.width() + x) | (x % 3 == 0 ? 0x8000 : 0);
    }
    for (QImage::Format format : { QImage::Format_RGB32, QImage::Format_ARGB32 }) {
        for (int width : { 256, 203, 300 }) {
            const QImage drawn = NewMapBackgroundPicture(width, 130, format, every);
            const QImage expected = every.convertToFormat(format);
            int wrong = 0;
            for (int y = 0; y < 128; ++y)
                for (int x = 0; x < std::min(width, 256); ++x)
                    wrong += drawn.pixel(x, y) != expected.pixel(x, y);
            EXPECT_EQ(wrong, 0) << format << " " << width;
            EXPECT_EQ(drawn.pixel(width - 1, 129), qRgb(255, 255, 255));
            if (width > 256) {
                EXPECT_EQ(drawn.pixel(256, 5), qRgb(255, 255, 255));
            }
        }
    }
    // of the same format and width, taller than the template: copied whole, white below
    const QImage taller = NewMapBackgroundPicture(256, 140, QImage::Format_RGB555, every);
    EXPECT_EQ(taller.copy(0, 0, 256, 128), every);
    EXPECT_EQ(taller.pixel(3, 139), qRgb(255, 255, 255));
}
