/*
 * Checks the plain functions behind the choices for a new map: what each list row stands for, how
 * typed numbers are read and stepped, how slots and sizes are bounded, and how the messages are
 * worded. They take their values as arguments, so tables of inputs and results are enough and no
 * widget or settings object is needed. A typed side goes through WholeNumberOf before an arrow
 * steps it, and a slot is normalised for display first and bounded for storing afterwards.
 */
#include <gtest/gtest.h>

#include "windows/newmap/newmapchoices.h"

#include <cstdint>

TEST(NewMapChoices, TypeRowsAndTheRowEachTypeOpensWith)
{
    struct Case {
        int row;
        int type;
        int width;
        int height;
        bool slot;
    };
    // Rows 1 to 6 share type 3 and differ in their preset size; a width and height of 0 mean that
    // the row has no preset.
    for (const auto& c : { Case { 0, 2, 0, 0, true }, Case { 1, 3, 0, 0, false }, Case { 2, 3, 40, 40, false },
             Case { 3, 3, 160, 40, false }, Case { 4, 3, 80, 80, false }, Case { 5, 3, 120, 120, false },
             Case { 6, 3, 160, 160, false }, Case { 7, 6, 0, 0, false }, Case { 8, 7, 0, 0, false } }) {
        const NewMapTypeRow row = NewMapRow(c.row, true);
        EXPECT_EQ(row.type, c.type) << c.row;
        EXPECT_EQ(row.presetWidth, c.width) << c.row;
        EXPECT_EQ(row.presetHeight, c.height) << c.row;
        EXPECT_EQ(row.showsSlot, c.slot) << c.row;
    }
    // With the flag off, row 8 gives type 6, the same as row 7.
    EXPECT_EQ(NewMapRow(8, false).type, 6);
    EXPECT_EQ(NewMapRowForType(2), 0);
    EXPECT_EQ(NewMapRowForType(3), 1);
    // Type 5 belongs to no row and falls back to row 1. Type 3 opens there too, on its row without
    // a preset.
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
    // Empty, non-numeric and negative entries step as if from 0, and stepping down stops at 0. A
    // fraction is cut first, so 12.9 counts as 12 and gives 13 and 11.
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
    // Type 7 counts 192 pixels a side, so 80 gives 15360, but only with the flag on. With it off
    // the side is 120 and 80 gives 9600, as for type 3.
    EXPECT_EQ(MapSizeInPixelsLine(QStringLiteral("80"), QStringLiteral("80"), 7, true),
        QStringLiteral("map size in pixels = 15360x15360"));
    EXPECT_EQ(MapSizeInPixelsLine(QStringLiteral("80"), QStringLiteral("80"), 7, false),
        QStringLiteral("map size in pixels = 9600x9600"));
    // An empty or non-numeric side counts as 0 and still gives a complete line.
    EXPECT_EQ(MapSizeInPixelsLine(QString(), QStringLiteral("x"), 3, true), QStringLiteral("map size in pixels = 0x0"));
}

TEST(NewMapChoices, SlotNormalisedOnLeavingAndStoredWithinItsRange)
{
    struct Case {
        const char* typed;
        const char* shown;
        int stored;
    };
    // One digit is multiplied by 100 and two digits by 10, so 7 becomes 700 and 42 becomes 420. A
    // larger number is cut to 999 and a negative one becomes 100. Zero is shown unchanged, and
    // storing lifts it to 100.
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
    // 163 x 163 = 26569 is within 26666, 164 x 163 = 26732 is not. Ignoring the limits lifts just
    // this upper bound, so an empty side is refused all the same. Two negative sides have a
    // positive product, 90000 for -300 each, so the product alone cannot decide.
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
    // 1000 leaves 40 over when divided by 120, while 1440 is 12 x 120, so only the width is named.
    EXPECT_EQ(TemplateMultiplesMessage(words, 1000, 1440, 120),
        QStringLiteral("the selected TGA-file's width is not a multiple of 120 pixels."));
    EXPECT_EQ(TemplateMultiplesMessage(QStringLiteral("graphic-file's"), 1000, 500, 120),
        QStringLiteral("the selected graphic-file's width and height are not multiples of 120 pixels."));
    // 1920 is 10 x 192, but 1440 is 7.5 x 192.
    EXPECT_EQ(TemplateMultiplesMessage(QStringLiteral("BGM-file's"), 1920, 1440, 192),
        QStringLiteral("the selected BGM-file's height is not a multiple of 192 pixels."));
    // An empty string means that both sides fit.
    EXPECT_EQ(TemplateMultiplesMessage(words, 1920, 1440, 120), QString());
    EXPECT_EQ(TemplateTileSide(7), 192);
    EXPECT_EQ(TemplateTileSide(6), 120);
}
