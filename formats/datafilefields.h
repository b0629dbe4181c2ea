#pragma once

#include <QByteArrayView>

#include <cstdint>
#include <limits>

// Numbers in the map data file as the reader takes them: leading blanks skipped, an optional sign,
// decimal digits and a fraction that is cut off; what follows the number is ignored. A value beyond
// 32 bits is held at the nearest end of the range.
struct DataFileNumber {
    bool isNumber = false; // at least one digit was found
    std::int32_t value = 0;
};

inline DataFileNumber ParseDataFileNumber(const char*& p, const char* end)
{
    while (p < end && *p == ' ')
        ++p;
    bool negative = false;
    if (p < end && (*p == '-' || *p == '+')) {
        negative = *p == '-';
        ++p;
    }
    constexpr std::int64_t kCap = std::int64_t(std::numeric_limits<std::int32_t>::max()) + 1;
    std::int64_t magnitude = 0;
    bool digits = false;
    while (p < end && static_cast<unsigned char>(*p - '0') < 10) {
        if (magnitude < kCap)
            magnitude = magnitude * 10 + (*p - '0');
        digits = true;
        ++p;
    }
    if (p < end && *p == '.') {
        ++p;
        while (p < end && static_cast<unsigned char>(*p - '0') < 10) {
            digits = true;
            ++p;
        }
    }
    if (negative)
        magnitude = -magnitude;
    if (magnitude > std::numeric_limits<std::int32_t>::max())
        magnitude = std::numeric_limits<std::int32_t>::max();
    if (magnitude < std::numeric_limits<std::int32_t>::min())
        magnitude = std::numeric_limits<std::int32_t>::min();
    return { digits, static_cast<std::int32_t>(magnitude) };
}

inline DataFileNumber ParseDataFileNumber(QByteArrayView text)
{
    const char* p = text.data();
    return ParseDataFileNumber(p, p + text.size());
}

// A header value: the first word of its line (words are separated by blanks and TABs) as a number;
// 0 when there is none.
inline std::int32_t DataFileHeaderNumber(QByteArrayView line)
{
    const char* p = line.data();
    const char* end = p + line.size();
    while (p < end && (*p == ' ' || *p == '\t'))
        ++p;
    const char* wordEnd = p;
    while (wordEnd < end && *wordEnd != ' ' && *wordEnd != '\t')
        ++wordEnd;
    return ParseDataFileNumber(p, wordEnd).value;
}

// The first `count` TAB-separated fields of a row as numbers; missing fields and fields that are not
// numbers read as 0. Returns whether the first field is a number.
inline bool ParseDataFileRowByTheRules(QByteArrayView line, std::int32_t* fields, int count)
{
    const char* p = line.data();
    const char* end = p + line.size();
    bool firstIsNumber = false;
    int k = 0;
    for (; k < count; ++k) {
        const DataFileNumber number = ParseDataFileNumber(p, end);
        fields[k] = number.value;
        if (k == 0)
            firstIsNumber = number.isNumber;
        // What is left of the field after the number is ignored.
        while (p < end && *p != '\t')
            ++p;
        if (p >= end) {
            ++k;
            break;
        }
        ++p;
    }
    for (; k < count; ++k)
        fields[k] = 0;
    return firstIsNumber;
}

namespace datafile_detail {

// The one-pass reading of a plain row (see ParsePlainDataFileRow). With `endIsLineEnd` the byte right
// after the row is readable and is the CR or LF that ends its line: being neither a digit, a minus nor
// a TAB, it stops the scans by itself, and the loop tests no position against the row's end.
template <bool endIsLineEnd> inline bool ParsePlainRow(QByteArrayView line, std::int32_t* fields, int count)
{
    const char* q = line.data();
    const char* end = q + line.size();
    const auto within = [&] { return endIsLineEnd || q < end; };
    int k = 0;
    for (;;) {
        // A minus sign turns the digits' value into its negative: (value ^ ~0) + 1.
        std::uint32_t sign = 0;
        if (within() && *q == '-') {
            sign = ~std::uint32_t(0);
            ++q;
        }
        const char* first = q;
        std::uint32_t value = 0;
        unsigned digit = 0;
        while (within() && (digit = static_cast<unsigned char>(*q - '0')) < 10) {
            value = value * 10 + digit;
            ++q;
        }
        if (q == first || q - first > 9)
            return false;
        fields[k++] = static_cast<std::int32_t>((value ^ sign) - sign);
        if (!within() || *q != '\t') {
            if (q != end)
                return false;
            break;
        }
        if (k == count)
            return true;
        ++q;
    }
    for (; k < count; ++k)
        fields[k] = 0;
    return true;
}

} // namespace datafile_detail

// Nearly every row is plain integers of a few digits between single TABs: reads such a row in one
// pass over its bytes and returns true. At the first byte of anything else (a blank, a sign other than
// a leading minus, a CR or LF byte, an empty or a ten-digit field) it returns false, `fields` partly
// written, and the row is for the full rules. (Reading eight bytes at a time, the field ends found
// with bit tricks, measured slower, also with two rows read side by side: some 35 instructions a
// field against a few a byte.)
inline bool ParsePlainDataFileRow(QByteArrayView line, std::int32_t* fields, int count)
{
    return datafile_detail::ParsePlainRow<false>(line, fields, count);
}

// The same for a row whose line end follows it in memory: the byte right after `line` must be the CR
// or LF that ended the line. A fifth faster, since the scans need no test against the row's end.
inline bool ParsePlainDataFileRowBeforeLineEnd(QByteArrayView line, std::int32_t* fields, int count)
{
    return datafile_detail::ParsePlainRow<true>(line, fields, count);
}

// The row's fields as the full rules read them, a plain row read in one pass.
inline bool ParseDataFileRow(QByteArrayView line, std::int32_t* fields, int count)
{
    return ParsePlainDataFileRow(line, fields, count) || ParseDataFileRowByTheRules(line, fields, count);
}
