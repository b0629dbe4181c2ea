/*
 * Checks the numbered picture and cursor resources: which numbers are filled, what a gap gives
 * back, and that a picture's number leads to one stored image.
 */
#include <gtest/gtest.h>

#include "resources/cursors.h"
#include "resources/pictures.h"

TEST(Pictures, EveryPictureIsThereOnceAndKept)
{
    int count = 0;
    for (int number = 160; number <= 310; ++number) {
        const QString name = Pictures::NameOf(number);
        if (name.isEmpty()) {
            // A number without a name gives a null image, so a gap can be asked for without
            // failing.
            EXPECT_TRUE(Pictures::ByNumber(number).isNull()) << number;
            continue;
        }
        ++count;
        const QImage& picture = Pictures::ByNumber(number);
        EXPECT_FALSE(picture.isNull()) << name.toStdString();
        // Compares addresses, not pixels: a second lookup must return the same stored object, not
        // a reloaded copy.
        EXPECT_EQ(&Pictures::ByNumber(number), &picture) << name.toStdString();
    }
    // 160 to 310 spans 151 numbers, so 31 are gaps; adding or removing a picture there changes
    // this total.
    EXPECT_EQ(count, 120);
    for (int number : { 175, 197, 205, 228, 244, 261, 301, 302 })
        EXPECT_TRUE(Pictures::NameOf(number).isEmpty()) << number;
    EXPECT_EQ(&Pictures::imageIconSmall(), &Pictures::ByNumber(169));
}

TEST(Pictures, WhiteIsSeeThroughOnlyInTransparentPictures)
{
    // the pattern keeps white as its colour, so recolouring "all but white" leaves it alone
    const QImage& pattern = Pictures::patternDottedHoriz();
    EXPECT_EQ(pattern.size(), QSize(16, 1));
    EXPECT_EQ(pattern.pixel(0, 0), 0xFF000000u);
    // Alpha is 0 here, yet the colour bits still read FFFFFF.
    EXPECT_EQ(pattern.pixel(1, 0), 0x00FFFFFFu);
    EXPECT_FALSE(Pictures::IsTransparent(191));
    EXPECT_TRUE(Pictures::IsTransparent(306));
    EXPECT_FALSE(Pictures::imageQ7VSplash().hasAlphaChannel());
    EXPECT_EQ(Pictures::imageQ7VSplash().size(), QSize(420, 350));
    EXPECT_EQ(Pictures::imagePencilT().size(), QSize(28, 20));
}

TEST(Cursors, EveryToolNumberHasACursorOfItsOwn)
{
    for (int number = 128; number <= 162; ++number)
        EXPECT_TRUE(Cursors::Exists(number)) << number;
    EXPECT_TRUE(Cursors::Exists(190));
    EXPECT_FALSE(Cursors::Exists(189));
    EXPECT_EQ(Cursors::cursor150().shape(), Qt::BitmapCursor); // number 190
    EXPECT_EQ(Cursors::ByNumber(149).shape(), Qt::BitmapCursor);
    // A number without a cursor falls back to the cross shape.
    EXPECT_EQ(Cursors::cursor148().shape(), Qt::CrossCursor); // number 188 holds no cursor
}
