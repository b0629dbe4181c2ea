/*
 * Checks the conversion between Mac Roman bytes and strings in both directions, and a comparison
 * that ignores the case of ASCII letters only.
 */
#include <gtest/gtest.h>

#include "platform/macroman.h"

TEST(MacRoman, EveryByteSurvivesTheRoundTrip)
{
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(static_cast<char>(b));
    EXPECT_EQ(StringToMacRoman(MacRomanToString(all)), all);
}

TEST(MacRoman, KnownCharacters)
{
    EXPECT_EQ(MacRomanToString(QByteArray("\x8A\xA7\xDB")), QString::fromUtf8("äß€"));
    // The check mark has no Mac Roman byte and becomes a question mark, so this direction can lose
    // text.
    EXPECT_EQ(StringToMacRoman(QString::fromUtf8("Müller ✓")), QByteArray("M\x9Fller ?"));
}

TEST(MacRoman, CaseFoldsAsciiOnly)
{
    EXPECT_TRUE(EqualsIgnoringAsciiCase("Map101.TXT", "map101.txt"));
    EXPECT_FALSE(EqualsIgnoringAsciiCase("\x80", "\x8A")); // Ä and ä stay apart
    EXPECT_FALSE(EqualsIgnoringAsciiCase("abc", "abcd"));
}
