#include <gtest/gtest.h>

#include "formats/picturearena.h"

#include <memory>
#include <vector>

namespace {

struct Shape {
    int width;
    int height;
    QImage::Format format;
};

// Pictures of every depth the program keeps, with widths whose rows fill no 32-bit word evenly.
const std::vector<Shape> kShapes = {
    { 7, 3, QImage::Format_RGB555 },
    { 40, 3, QImage::Format_RGB555 }, // 15 bits of colour in 16-bit pixels
    { 5, 4, QImage::Format_RGB888 },
    { 33, 2, QImage::Format_RGB32 },
    { 1, 1, QImage::Format_RGB888 },
};

qint64 RoomFor(const std::vector<Shape>& shapes)
{
    qint64 room = 0;
    for (const Shape& shape : shapes)
        room += PictureArena::BytesFor(shape.width, shape.height, shape.format);
    return room;
}

} // namespace

TEST(PictureArena, PicturesAreLaidOutAsQImagesOwnAndNeverOverlap)
{
    PictureArena arena(RoomFor(kShapes));
    std::vector<QImage> pictures;
    for (const Shape& shape : kShapes) {
        QImage picture = arena.Picture(shape.width, shape.height, shape.format);
        ASSERT_FALSE(picture.isNull());
        const QImage own(shape.width, shape.height, shape.format);
        EXPECT_EQ(picture.size(), own.size());
        EXPECT_EQ(picture.format(), own.format());
        EXPECT_EQ(picture.bytesPerLine(), own.bytesPerLine());
        pictures.push_back(picture);
    }
    // Each filled after the one before it: a picture reaching into the next one's bytes shows.
    for (std::size_t i = 0; i < pictures.size(); ++i)
        pictures[i].fill(QColor::fromRgb(qRgb(8 * int(i), 0, 255 - 8 * int(i))));
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        QImage expected(pictures[i].size(), pictures[i].format());
        expected.fill(QColor::fromRgb(qRgb(8 * int(i), 0, 255 - 8 * int(i))));
        EXPECT_EQ(pictures[i], expected) << "picture " << i;
    }
    // The room is used up exactly.
    EXPECT_TRUE(arena.Picture(1, 1, QImage::Format_RGB555).isNull());
}

TEST(PictureArena, APictureOutlivesTheArenaAndTheOtherPicturesAndCopiesMoveOutOnWriting)
{
    QImage kept;
    QImage copy;
    {
        auto arena = std::make_unique<PictureArena>(2 * PictureArena::BytesFor(33, 2, QImage::Format_RGB32));
        QImage first = arena->Picture(33, 2, QImage::Format_RGB32);
        kept = arena->Picture(33, 2, QImage::Format_RGB32);
        ASSERT_FALSE(first.isNull());
        ASSERT_FALSE(kept.isNull());
        first.fill(Qt::red);
        kept.fill(Qt::green);
        copy = kept;
        arena.reset();
    }
    // The arena and its first picture are gone; the block stays for the two holders of the other one.
    copy.setPixel(0, 0, qRgb(0, 0, 255));
    EXPECT_EQ(kept.pixel(0, 0), qRgb(0, 255, 0));
    EXPECT_EQ(copy.pixel(0, 0), qRgb(0, 0, 255));
    kept.setPixel(1, 1, qRgb(1, 2, 3));
    EXPECT_EQ(kept.pixel(1, 1), qRgb(1, 2, 3));
    EXPECT_EQ(kept.pixel(32, 1), qRgb(0, 255, 0));
}

TEST(PictureArena, AnArenaWithoutRoomGivesNoPictures)
{
    for (const qint64 capacity : { qint64(0), qint64(-1), PictureArena::BytesFor(4, 4, QImage::Format_RGB32) - 1 }) {
        PictureArena arena(capacity);
        EXPECT_TRUE(arena.Picture(4, 4, QImage::Format_RGB32).isNull()) << capacity;
    }
    PictureArena arena(RoomFor(kShapes));
    EXPECT_TRUE(arena.Picture(0, 4, QImage::Format_RGB32).isNull());
    EXPECT_TRUE(arena.Picture(4, -1, QImage::Format_RGB32).isNull());
}
