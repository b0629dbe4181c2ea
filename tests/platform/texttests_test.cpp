/*
 * Checks the functions that tell whether a text is a decimal or hex number, the one that reads hex
 * texts, and the comparison that sorts table cells by value. A hex marker may stand before the
 * digits, as 0x or &H, or after them, as H or HEX, in either letter case.
 */
#include <gtest/gtest.h>

#include "platform/texttests.h"

#include <QString>
#include <QStringList>

#include <algorithm>

namespace {

QString Text(const char* text)
{
    return QString::fromLatin1(text);
}

} // namespace

TEST(TextTests, HexCoded)
{
    for (const char* text : { "0x1F", "&h1f", "1Fh", "1Fhex", "AHEX", "FH", "0XFF" })
        EXPECT_TRUE(gmIsHexCoded(Text(text))) << text;
    // A marker needs digits beside it, digits need a marker, and two markers at once are refused.
    for (const char* text : { "0x", "&H", "H", "HEX", "hex", "1F", "0X1H", "", "1G h", "12 H" })
        EXPECT_FALSE(gmIsHexCoded(Text(text))) << text;
}

TEST(TextTests, NumericalAndHexNumerical)
{
    for (const char* text : { "0", "007", "123456" })
        EXPECT_TRUE(gmIsNumerical(Text(text))) << text;
    // The byte B2 becomes a superscript two, which Unicode counts as a number but not as a decimal
    // digit.
    for (const char* text : { "", "-5", "+5", "1.5", " 12", "1e3", "\xB2" })
        EXPECT_FALSE(gmIsNumerical(Text(text))) << text;
    for (const char* text : { "ff", "09AF" })
        EXPECT_TRUE(gmIsHexNumerical(Text(text))) << text;
    for (const char* text : { "", "FG", "0x1F", " 1" })
        EXPECT_FALSE(gmIsHexNumerical(Text(text))) << text;
}

TEST(TextTests, HexToIntCutsTheFirstMatchingMarker)
{
    // Cutting one marker leaves 1F, which is 31. Bare digits are read as well, although
    // gmIsHexCoded refuses them.
    for (const char* text :
        { "0x1F", "1FH", "1F&XH", "1FXH", "1FHEX", "&H1F", "XH1F", "HX1F", "HEX1F", "H1F", "1F", "1fhex", "&h1f" })
        EXPECT_EQ(HexToInt(Text(text)), 31) << text;
    struct Case {
        const char* text;
        int value;
    };
    // Eight digits fill all 32 bits, so FFFFFFFF comes out as -1. Reading stops at the first
    // character that is no hex digit, and no digits at all give 0.
    for (auto [text, value] : { Case { "", 0 }, { "0x", 0 }, { "H", 0 }, { "HEX", 0 }, { "FFFFFFFF", -1 },
             { "7FFFFFFF", 0x7FFFFFFF }, { "1FZZ", 31 }, { "ZZ", 0 } })
        EXPECT_EQ(HexToInt(Text(text)), value) << text;
}

TEST(TextTests, NumericCellsSortByValue)
{
    const auto compare = [](const char* a, const char* b) { return gmCompareNumericCells(Text(a), Text(b)); };
    EXPECT_EQ(compare("&H10", "15"), 1);
    EXPECT_EQ(compare("15", "&H10"), -1);
    EXPECT_EQ(compare("10", "0x0A"), -1); // equal values never sort after
    EXPECT_EQ(compare("99999999999999999999999", "1"), 1);
    // One cell that is not a number leaves the pair without an answer, whichever side it is on.
    EXPECT_FALSE(compare("10", "word").has_value());
    EXPECT_FALSE(compare("word", "10").has_value());

    QStringList column { Text("10"), Text("0x0A"), Text("9"), Text("&HFF") };
    // The arguments are swapped: a goes first when b compares as greater. Equal cells give -1 in
    // both directions, so testing compare(a, b) for -1 would put each before the other, which a
    // sort must not be told. This way 10 and 0x0A keep their order.
    std::stable_sort(column.begin(), column.end(),
        [](const QString& a, const QString& b) { return gmCompareNumericCells(b, a) == 1; });
    EXPECT_EQ(column, (QStringList { Text("9"), Text("10"), Text("0x0A"), Text("&HFF") }));
}
