#include <gtest/gtest.h>

#include "formats/datafilefields.h"
#include "platform/textlines.h"

#include <cstring>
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

// Whole rows as the tile rows have them, with fields of every width crossing every place in the
// blocks the TABs are looked for in.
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

namespace {

// What the line-by-line way makes of the first line of `bytes`: its fields and where the next starts.
struct LineRead {
    std::vector<std::int32_t> fields;
    qsizetype next = 0;
};

LineRead ReadFirstLine(const std::string& bytes, int lineEnd, int count)
{
    TextLineReader lines(QByteArrayView(bytes.data(), qsizetype(bytes.size())), lineEnd);
    LineRead read;
    read.fields.resize(size_t(count));
    ParseDataFileRow(lines.ReadLine(), read.fields.data(), count);
    read.next = lines.Position();
    return read;
}

constexpr bool kQuickRowsBuiltIn =
#if defined(__SSE2__) && defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    true;
#else
    false;
#endif

} // namespace

// Rows read straight from the file's bytes: plain rows are taken at once, with their line end; every
// other row is left to the line-by-line way, which then reads it as it always has.
TEST(DataFileFields, PlainRowsAreReadStraightFromTheBytes)
{
    struct Case {
        const char* row; // line end included
        int lineEnd;
        bool plain;
    };
    const Case cases[] = {
        { "12\t-3\t0\r\n", kLineEndCRLF, true },
        { "1\t2\t3\t4\t5\t6\n", kLineEndLF, true },
        { "1\t2\r\n", kLineEndLF, true },
        { "1\t2\n", kLineEndCRLF, true },
        { "41\t-7\r", kLineEndCR, true },
        { "12345678\t-87654321\t9\r\n", kLineEndCRLF, true },
        { "0\t1\t2\t3\tmore\r\n", kLineEndCRLF, false },
        { "7\t\t9\r\n", kLineEndCRLF, false },
        { "7\t\r\n", kLineEndCRLF, false },
        { "\r\n", kLineEndCRLF, false },
        { "-\t1\r\n", kLineEndCRLF, false },
        { "1\t-\t2\r\n", kLineEndCRLF, false },
        { "1\t-\r\n", kLineEndCRLF, false },
        { "--5\t1\r\n", kLineEndCRLF, false },
        { "5-\t1\r\n", kLineEndCRLF, false },
        { "123456789\t1\r\n", kLineEndCRLF, false },
        { "1\t2\r3\t4\r\n", kLineEndCRLF, false },
        { "1\t2\n3\t4\r", kLineEndCR, false },
        { "1\t2\n", kLineEndCR, false },
        { "\n1\t2\r", kLineEndCR, false },
        { "#\t// made with\r\n", kLineEndCRLF, false },
        { "1\t2\r\n", kLineEndNone, false },
    };
    // The row is followed by more rows, as in a file: a row is read straight only with room behind it.
    const std::string more(200, '1');
    for (const Case& c : cases) {
        const std::string bytes = std::string(c.row) + more;
        std::int32_t fields[4];
        const qsizetype used = ReadPlainDataFileRow(bytes.data(), bytes.data() + bytes.size(), c.lineEnd, fields, 4);
        EXPECT_EQ(used > 0, c.plain && kQuickRowsBuiltIn) << c.row;
        if (used > 0) {
            const LineRead expected = ReadFirstLine(bytes, c.lineEnd, 4);
            EXPECT_EQ(used, expected.next) << c.row;
            EXPECT_EQ(std::vector<std::int32_t>(fields, fields + 4), expected.fields) << c.row;
        }
        // At the end of the bytes the row always goes the long way.
        EXPECT_EQ(ReadPlainDataFileRow(c.row, c.row + std::strlen(c.row), c.lineEnd, fields, 4), 0) << c.row;
    }
}

// Long rows whose fields, minus signs and line end fall on every place in the 64-byte blocks.
TEST(DataFileFields, LongPlainRowsReadAsLineByLine)
{
    constexpr int kFields = 33;
    const char* const values[] = { "0", "7", "-3", "42", "-17", "999", "1200", "-2048", "65535", "12345678",
        "-12345678", "123456789" };
    constexpr int kValueCount = int(sizeof(values) / sizeof(values[0]));
    int plainRows = 0;
    for (int shift = 0; shift < kValueCount * 5; ++shift) {
        std::string row;
        for (int k = 0; k < kFields + shift % 3; ++k) {
            if (k > 0)
                row += '\t';
            // Nine digits go the long way; keep them to the end of some rows.
            row += values[(k * 7 + shift) % (k < kFields ? kValueCount - 1 : kValueCount)];
        }
        const std::string bytes = row + "\r\n" + std::string(100, '5');
        for (int count : { kFields, 18 }) {
            std::int32_t fields[kFields];
            const qsizetype used
                = ReadPlainDataFileRow(bytes.data(), bytes.data() + bytes.size(), kLineEndCRLF, fields, count);
            const LineRead expected = ReadFirstLine(bytes, kLineEndCRLF, count);
            if (used > 0) {
                ++plainRows;
                EXPECT_EQ(used, expected.next) << row;
                EXPECT_EQ(std::vector<std::int32_t>(fields, fields + count), expected.fields) << row;
            }
        }
    }
    EXPECT_EQ(plainRows > 0, kQuickRowsBuiltIn);

    // A lone minus at the end of one block of 64 bytes, its field ending in the next.
    const std::string before = "11" + std::string(30 * 2, '\0') + "\t";
    std::string filled = before;
    for (size_t i = 2; i < 62; i += 2) {
        filled[i] = '\t';
        filled[i + 1] = '1';
    }
    ASSERT_EQ(filled.size(), 63u);
    for (const char* rest : { "-\t5\r\n", "-\r\n", "-5\r\n" }) {
        const std::string bytes = filled + rest + std::string(100, '5');
        std::int32_t fields[kFields];
        const qsizetype used
            = ReadPlainDataFileRow(bytes.data(), bytes.data() + bytes.size(), kLineEndCRLF, fields, kFields);
        const LineRead expected = ReadFirstLine(bytes, kLineEndCRLF, kFields);
        EXPECT_EQ(used > 0, kQuickRowsBuiltIn && std::string(rest) == "-5\r\n") << rest;
        if (used > 0) {
            EXPECT_EQ(used, expected.next) << rest;
            EXPECT_EQ(std::vector<std::int32_t>(fields, fields + kFields), expected.fields) << rest;
        }
    }
}
