#include <gtest/gtest.h>

#include "platform/largepages.h"

#include <cstdint>

TEST(LargePages, PagedPictureIsAnOrdinaryPicture)
{
    // A screen-sized picture in memory of its own, and a small one, which is a plain picture: both are
    // written and read as any other, and a copy that is written leaves the first as it was.
    for (const auto& [width, height] : { std::pair { 1920, 1080 }, std::pair { 30, 20 } }) {
        for (QImage::Format format : { QImage::Format_RGB32, QImage::Format_RGB888 }) {
            QImage picture = NewPagedPicture(width, height, format);
            ASSERT_FALSE(picture.isNull()) << width;
            EXPECT_EQ(picture.size(), QSize(width, height));
            EXPECT_EQ(picture.format(), format);
            EXPECT_EQ(picture.bytesPerLine(), QImage(width, height, format).bytesPerLine()) << width;
            picture.fill(Qt::blue);
            picture.setPixel(width - 1, height - 1, 0xFF102030u);
            QImage copy = picture;
            copy.setPixel(0, 0, 0xFF000000u);
            EXPECT_EQ(picture.pixel(0, 0), 0xFF0000FFu);
            EXPECT_EQ(picture.pixel(width - 1, height - 1), 0xFF102030u);
            EXPECT_EQ(copy.pixel(0, 0), 0xFF000000u);
        }
    }
#if defined(__linux__)
    // The large one starts on a large page.
    const QImage screen = NewPagedPicture(1920, 1080, QImage::Format_RGB32);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(screen.constBits()) % (std::uintptr_t(2) << 20), 0u);
#endif
    EXPECT_TRUE(NewPagedPicture(0, 10, QImage::Format_RGB32).isNull());
    EXPECT_TRUE(NewPagedPicture(10, 10, QImage::Format_Invalid).isNull());
}

TEST(LargePages, PicturesOfOwnMemoryTakeQImagesRowLayout)
{
    // Every format, pixels of fewer bits than their bytes (RGB555, RGB444, RGB666) and of less than a byte
    // among them, at widths that end a row inside a word.
    for (int f = QImage::Format_Mono; f < QImage::NImageFormats; ++f) {
        const auto format = QImage::Format(f);
        for (int width : { 1, 3, 1920, 2501 })
            EXPECT_EQ(PictureBytesPerLine(width, format), QImage(width, 1, format).bytesPerLine())
                << "format " << f << ", width " << width;
    }
    EXPECT_EQ(PictureBytesPerLine(0, QImage::Format_RGB32), 0);
    EXPECT_EQ(PictureBytesPerLine(10, QImage::Format_Invalid), 0);
    for (QImage::Format format : { QImage::Format_RGB555, QImage::Format_RGB666, QImage::Format_Mono }) {
        const QImage screen = NewPagedPicture(2501, 1600, format);
        ASSERT_FALSE(screen.isNull()) << format;
        EXPECT_EQ(screen.bytesPerLine(), QImage(2501, 1, format).bytesPerLine()) << format;
    }
}
