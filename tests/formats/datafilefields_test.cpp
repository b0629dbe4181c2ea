#include <gtest/gtest.h>

#include "formats/datafilefields.h"

#include <random>
#include <string>
#include <vector>

// The quick one-pass reading of plain rows and the full rules must agree on every row.
TEST(DataFileFields, RowsReadTheSameByBothWays)
{
    struct Case {
        const char* row;
        bool firstIsNumber;
        std::vector<std::int32_t> fields;
    };
    const Case cases[] = {
        { "12\t-3\t0", true, { 12, -3, 0, 0 } },
        { "1\t2\t3\t4\t5\t6", true, { 1, 2, 3, 4 } },
        { "7\t\t9", true, { 7, 0, 9, 0 } },
        { "7\t", true, { 7, 0, 0, 0 } },
        { "", false, { 0, 0, 0, 0 } },
        { "\t5", false, { 0, 5, 0, 0 } },
        { "-", false, { 0, 0, 0, 0 } },
        { "--5\t1", false, { 0, 1, 0, 0 } },
        { "5-\t1", true, { 5, 1, 0, 0 } },
        { "+5\t 6\t7 \t8x", true, { 5, 6, 7, 8 } },
        { "x5\t1", false, { 0, 1, 0, 0 } },
        { "2.9\t-2.9\t.5", true, { 2, -2, 0, 0 } },
        { "123456789\t-123456789", true, { 123456789, -123456789, 0, 0 } },
        { "2147483647\t-2147483648\t2147483648\t-99999999999999999999", true,
            { 2147483647, -2147483647 - 1, 2147483647, -2147483647 - 1 } },
        { "0000000000000042\t-0", true, { 42, 0, 0, 0 } },
        { "12345678\t-87654321\t9\t-1", true, { 12345678, -87654321, 9, -1 } },
        { "1\t2\r3\t4\t5", true, { 1, 2, 4, 5 } },
        { "1\t2\t3\t4\tnot read", true, { 1, 2, 3, 4 } },
    };
    for (const Case& c : cases) {
        std::int32_t quick[4];
        std::int32_t rules[4];
        EXPECT_EQ(ParseDataFileRow(c.row, quick, 4), c.firstIsNumber) << c.row;
        EXPECT_EQ(ParseDataFileRowByTheRules(c.row, rules, 4), c.firstIsNumber) << c.row;
        EXPECT_EQ(std::vector<std::int32_t>(quick, quick + 4), c.fields) << c.row;
        EXPECT_EQ(std::vector<std::int32_t>(rules, rules + 4), c.fields) << c.row;
    }
}

TEST(DataFileFields, HeaderValueIsTheFirstWord)
{
    struct Case {
        const char* line;
        std::int32_t value;
    };
    for (auto [line, value] : { Case { "40 X Max", 40 }, { "40\t// Width, counted in Tiles", 40 }, { "  \t 7", 7 },
             { "", 0 }, { "Max 40", 0 }, { "-3", -3 }, { "12abc 5", 12 } })
        EXPECT_EQ(DataFileHeaderNumber(line), value) << line;
}

// Whole rows as the tile rows have them, with fields of every width in every place of the row.
TEST(DataFileFields, LongRowsReadTheSameByBothWays)
{
    constexpr int kFields = 33;
    const char* const values[]
        = { "0", "7", "-3", "42", "-17", "999", "1200", "-2048", "65535", "12345678", "-12345678", "123456789" };
    constexpr int kValueCount = int(sizeof(values) / sizeof(values[0]));
    for (int shift = 0; shift < kValueCount * 5; ++shift) {
        std::string row;
        for (int k = 0; k < kFields + 2; ++k) {
            if (k > 0)
                row += '\t';
            row += values[(k * 7 + shift) % kValueCount];
        }
        for (int count : { kFields, 18 }) {
            std::int32_t quick[kFields];
            std::int32_t rules[kFields];
            EXPECT_TRUE(ParseDataFileRow(row, quick, count)) << row;
            ParseDataFileRowByTheRules(row, rules, count);
            EXPECT_EQ(std::vector<std::int32_t>(quick, quick + count), std::vector<std::int32_t>(rules, rules + count))
                << row;
        }
        // Cut short, the missing fields read as 0.
        const std::string shortRow = row.substr(0, row.size() / 2);
        std::int32_t quick[kFields];
        std::int32_t rules[kFields];
        ParseDataFileRow(shortRow, quick, kFields);
        ParseDataFileRowByTheRules(shortRow, rules, kFields);
        EXPECT_EQ(std::vector<std::int32_t>(quick, quick + kFields), std::vector<std::int32_t>(rules, rules + kFields))
            << shortRow;
    }
}

// Random rows, mostly plain and of every field width and sign, the rest with the bytes that make a row
// not plain: the one-pass reading takes only rows it reads as the rules do (also where the row's line
// end follows it), and the row reading as a whole gives what the rules give.
TEST(DataFileFields, RandomRowsReadAsTheRulesReadThem)
{
    std::mt19937 random(46);
    const std::string plainBytes = "0123456789012345678901234567890123456789\t\t\t-";
    const std::string otherBytes = "+ .x#\r\n\t\t-";
    int plainRows = 0;
    for (int round = 0; round < 20000; ++round) {
        std::string row;
        const bool plain = round % 3 != 0;
        const int length = int(random() % 48);
        for (int i = 0; i < length; ++i) {
            const std::string& bytes = plain || random() % 4 != 0 ? plainBytes : otherBytes;
            row += bytes[random() % bytes.size()];
        }
        const int count = 1 + int(random() % 20);
        std::int32_t quick[20];
        std::int32_t whole[20];
        std::int32_t rules[20];
        const bool rulesFirst = ParseDataFileRowByTheRules(row, rules, count);
        const std::vector<std::int32_t> expected(rules, rules + count);
        if (ParsePlainDataFileRow(row, quick, count)) {
            ++plainRows;
            EXPECT_TRUE(rulesFirst) << row;
            EXPECT_EQ(std::vector<std::int32_t>(quick, quick + count), expected) << row;
        }
        EXPECT_EQ(ParseDataFileRow(row, whole, count), rulesFirst) << row;
        EXPECT_EQ(std::vector<std::int32_t>(whole, whole + count), expected) << row;
        // Followed by its line end, the row is read as it is without one.
        const std::string withLineEnd = row + (round % 2 ? '\r' : '\n');
        std::int32_t beforeLineEnd[20];
        const bool plainBeforeLineEnd = ParsePlainDataFileRowBeforeLineEnd(
            QByteArrayView(withLineEnd).first(qsizetype(row.size())), beforeLineEnd, count);
        EXPECT_EQ(plainBeforeLineEnd, ParsePlainDataFileRow(row, quick, count)) << row;
        if (plainBeforeLineEnd) {
            EXPECT_EQ(std::vector<std::int32_t>(beforeLineEnd, beforeLineEnd + count), expected) << row;
        }
    }
    // Enough of them were plain to test the one-pass reading itself.
    EXPECT_GT(plainRows, 2000);
}

// The tile rows' reading with its fields written out stops where the reading by a count stops and reads
// the same fields: random rows of about as many fields as wanted, mostly plain, each with its line end.
template <int kCount> void ExpectRowsOfReadAsByACount(std::mt19937& random)
{
    const char* const values[] = { "0", "7", "-3", "42", "-17", "999", "1200", "-2048", "123456789", "-123456789",
        "1234567890", "", "-", "--1", "+5", " 6", "1x", "#", "2.5" };
    constexpr int kValueCount = int(sizeof(values) / sizeof(values[0]));
    int plainRows = 0;
    for (int round = 0; round < 5000; ++round) {
        std::string row;
        const int fieldCount = kCount - 3 + int(random() % 7);
        for (int k = 0; k < fieldCount; ++k) {
            if (k > 0)
                row += '\t';
            // One row in four may hold any of the values, the others only those of a plain row.
            row += values[random() % (round % 4 == 0 ? kValueCount : 10)];
        }
        row += round % 2 ? "\r\n" : "\n";
        std::int32_t written[kCount];
        std::int32_t byCount[kCount];
        const char* stop = ScanPlainDataFileRowOf<kCount>(row.data(), written);
        ASSERT_EQ(stop, ScanPlainDataFileRow<false>(row.data(), nullptr, byCount, kCount)) << row;
        if (!stop)
            continue;
        ++plainRows;
        EXPECT_EQ(
            std::vector<std::int32_t>(written, written + kCount), std::vector<std::int32_t>(byCount, byCount + kCount))
            << row;
    }
    EXPECT_GT(plainRows, 1000);
}

TEST(DataFileFields, TileRowsReadAsByACount)
{
    std::mt19937 random(33);
    ExpectRowsOfReadAsByACount<18>(random);
    ExpectRowsOfReadAsByACount<33>(random);
}
