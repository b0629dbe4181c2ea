/*
 * Checks small text helpers: the words of a line, the file name in a path, colours as hex digits
 * and the number at the start of a text. Related functions are held against each other, the word
 * walk against the numbered word and colour reading against colour writing. Where a helper takes
 * both bytes and a string, the two forms share their cases.
 */
#include <gtest/gtest.h>

#include "platform/textutils.h"

#include <cstring>

TEST(TextUtils, WortPicksTheNthWordBetweenBlanksAndTabs)
{
    struct Case {
        const char* line;
        int n;
        const char* word;
    };
    // Words count from 1; zero, a negative number or one past the last word gives an empty word.
    // Line end characters do not separate words, so they stay on the last one, as in "b\r".
    for (auto [line, n, word] : { Case { "  a\tb  c", 1, "a" }, { "  a\tb  c", 2, "b" }, { "  a\tb  c", 3, "c" },
             { "  a\tb  c", 4, "" }, { "  a\tb  c", 0, "" }, { "  a\tb  c", -1, "" }, { "a b\r", 2, "b\r" },
             { "a b\r\n", 2, "b\r\n" }, { "", 1, "" }, { " \t ", 1, "" }, { "41\t// Version", 2, "//" } })
        EXPECT_EQ(gmWort(line, n), QByteArray(word)) << line << " n=" << n;
}

TEST(TextUtils, NextWordWalksTheWordsWortCounts)
{
    // The lines have three words at most and the walk takes five steps, so it also runs past the
    // last word. There it must give empty words and leave the position at the end of the text,
    // behind trailing blanks too.
    for (const char* line : { "  a\tb  c", "a b\r\n", "", " \t ", "41\t// Version ", "x" }) {
        qsizetype position = 0;
        for (int n = 1; n <= 5; ++n)
            EXPECT_EQ(gmNextWordView(line, position), gmWortView(line, n)) << line << " n=" << n;
        EXPECT_EQ(position, qsizetype(std::strlen(line)));
    }
}

TEST(TextUtils, FileNameIsTheTextAfterTheLastSlash)
{
    struct Case {
        const char* path;
        const char* name;
    };
    for (auto [path, name] : { Case { "/home/maps/Map123.txt", "Map123.txt" }, { "Map123.txt", "Map123.txt" },
             { "/home/maps/", "" }, { "", "" } })
        EXPECT_EQ(gmGetFileNameFromPath(QString::fromUtf8(path)), QString::fromUtf8(name)) << path;
}

TEST(TextUtils, ColourToHexWritesTwoUpperCaseDigitsPerChannel)
{
    EXPECT_EQ(gmColorToHexString(QColor(255, 8, 160)), QByteArray("FF08A0"));
    // Values below 16 need their leading zero, or the digits after them would shift into the wrong
    // channel.
    EXPECT_EQ(gmColorToHexString(QColor(0, 15, 16)), QByteArray("000F10"));
    EXPECT_EQ(gmColorToHexString(Qt::black), QByteArray("000000"));
}

TEST(TextUtils, HexToColourReadsPairByPair)
{
    struct Case {
        const char* text;
        int red, green, blue;
    };
    // Characters are taken two by two, with no allowance for a leading #: "#FF0000" splits into
    // #F, F0 and 00, giving 0, 240, 0. A pair that starts with no hex digit counts as 0, a single
    // last digit counts by itself, and a channel the text does not reach stays 255. "@:`g/G" holds
    // the direct neighbours of the digit and letter ranges. The literal with C6 is split so that
    // the A after it is not read into the escape.
    for (auto [text, red, green, blue] :
        { Case { "ff08a0", 255, 8, 160 }, { "12345", 18, 52, 5 }, { "FF0000trailing", 255, 0, 0 },
            { "", 255, 255, 255 }, { "FF", 255, 255, 255 }, { "#FF0000", 0, 240, 0 }, { "G1zz0A", 0, 0, 10 },
            { "@:`g/G", 0, 0, 0 }, { "\xC6" "A\x7F" "1", 0, 0, 255 } }) {
        EXPECT_EQ(gmHexStringToColor(QByteArrayView(text)), QColor(red, green, blue)) << text;
        EXPECT_EQ(gmHexStringToColor(QString::fromLatin1(text)), QColor(red, green, blue)) << text;
    }
}

TEST(TextUtils, HexColourRoundTrip)
{
    for (const QColor& colour : { QColor(0, 0, 0), QColor(1, 2, 3), QColor(255, 255, 255), QColor(171, 205, 239) })
        EXPECT_EQ(gmHexStringToColor(QByteArrayView(gmColorToHexString(colour))), colour);
}

TEST(TextUtils, LeadingIntegerIsTheNumberTheTextBeginsWithStoppedAtThe32BitRange)
{
    struct Case {
        const char* text;
        int value;
    };
    // Digits are read up to the first other character, so 12.9px gives 12, and a leading blank
    // already ends the reading with 0. Values beyond the range stop at its ends and do not wrap.
    // The lowest one is written as a subtraction because 2147483648 does not fit an int before the
    // minus applies.
    for (auto [text, value] : { Case { "42", 42 }, { "-42", -42 }, { "12.9px", 12 }, { "-0.5", 0 }, { "7abc", 7 },
             { "abc", 0 }, { "", 0 }, { "-", 0 }, { " 5", 0 }, { ".5", 0 }, { "2147483647", 2147483647 },
             { "2147483648", 2147483647 }, { "99999999999999999999", 2147483647 },
             { "-2147483648", -2147483647 - 1 }, { "-2147483649", -2147483647 - 1 } }) {
        EXPECT_EQ(gmLeadingInteger(QByteArrayView(text)), value) << text;
        EXPECT_EQ(gmLeadingInteger(QString::fromLatin1(text)), value) << text;
    }
    EXPECT_DOUBLE_EQ(gmLeadingNumber(QByteArrayView("1.25;x")), 1.25);
}
