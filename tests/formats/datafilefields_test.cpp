#include <gtest/gtest.h>

#include "formats/datafilefields.h"

#include <algorithm>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

// Each field is its number, the rest of the field ignored; fields past `count` are not read and
// missing ones are 0.
TEST(DataFileFields, RowsReadByTheRules)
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
        std::int32_t fields[4];
        EXPECT_EQ(ParseDataFileRow(c.row, fields, 4), c.firstIsNumber) << c.row;
        EXPECT_EQ(std::vector<std::int32_t>(fields, fields + 4), c.fields) << c.row;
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
TEST(DataFileFields, LongRowsReadTheirValues)
{
    constexpr int kFields = 33;
    const std::int32_t values[] = { 0, 7, -3, 42, -17, 999, 1200, -2048, 65535, 12345678, -12345678, 123456789 };
    constexpr int kValueCount = int(sizeof(values) / sizeof(values[0]));
    for (int shift = 0; shift < kValueCount * 5; ++shift) {
        std::string row;
        std::vector<std::int32_t> expected;
        for (int k = 0; k < kFields + 2; ++k) {
            if (k > 0)
                row += '\t';
            expected.push_back(values[(k * 7 + shift) % kValueCount]);
            row += std::to_string(expected.back());
        }
        for (int count : { kFields, 18 }) {
            std::int32_t fields[kFields];
            EXPECT_TRUE(ParseDataFileRow(row, fields, count)) << row;
            EXPECT_EQ(std::vector<std::int32_t>(fields, fields + count),
                std::vector<std::int32_t>(expected.begin(), expected.begin() + count))
                << row;
        }
        // Cut short, the last field read is what is left of it and the missing fields read as 0.
        const std::string shortRow = row.substr(0, row.size() / 2);
        const std::size_t lastTab = shortRow.rfind('\t');
        const int whole = int(std::count(shortRow.begin(), shortRow.end(), '\t'));
        std::vector<std::int32_t> cut(expected.begin(), expected.begin() + whole);
        cut.push_back(std::int32_t(std::strtol(shortRow.c_str() + lastTab + 1, nullptr, 10)));
        cut.resize(kFields, 0);
        std::int32_t fields[kFields];
        ParseDataFileRow(shortRow, fields, kFields);
        EXPECT_EQ(std::vector<std::int32_t>(fields, fields + kFields), cut) << shortRow;
    }
}

// Random rows, mostly plain and of every field width and sign, the rest with the bytes that make a row
// not plain: a row that the one-pass reading reads to its end, or to the TAB after the fields wanted, it
// reads as the rules do.
TEST(DataFileFields, PlainRowsReadInOnePassAsTheRulesReadThem)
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
        std::int32_t rules[20];
        const bool firstIsNumber = ParseDataFileRow(row, rules, count);
        const char* end = row.data() + row.size();
        const char* stop = ScanPlainDataFileRow(row.data(), end, quick, count);
        ASSERT_TRUE(!stop || (stop >= row.data() && stop <= end)) << row;
        // Stopped elsewhere than at the row's end or at the TAB after the fields wanted, the row is not plain.
        if (!stop || (stop != end && *stop != '\t'))
            continue;
        ++plainRows;
        EXPECT_TRUE(firstIsNumber) << row;
        EXPECT_EQ(std::vector<std::int32_t>(quick, quick + count), std::vector<std::int32_t>(rules, rules + count))
            << row;
    }
    // Enough of them were plain to test the one-pass reading itself.
    EXPECT_GT(plainRows, 2000);
    // Rows as the tile rows have them are read in one pass, whatever the width of their numbers: to their
    // end, or to the TAB after the fields wanted.
    const std::string six = "1\t-2\t34\t-567\t123456789\t-123456789";
    const std::string seven = "0\t-0\t7\t8\t9\t10\t11";
    std::int32_t fields[6];
    EXPECT_EQ(ScanPlainDataFileRow(six.data(), six.data() + six.size(), fields, 6), six.data() + six.size());
    EXPECT_EQ(std::vector<std::int32_t>(fields, fields + 6),
        std::vector<std::int32_t>({ 1, -2, 34, -567, 123456789, -123456789 }));
    EXPECT_EQ(
        ScanPlainDataFileRow(seven.data(), seven.data() + seven.size(), fields, 6), seven.data() + seven.rfind('\t'));
}
