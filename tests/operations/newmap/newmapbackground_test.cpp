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
