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
inline bool ParseDataFileRow(QByteArrayView line, std::int32_t* fields, int count)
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

// A row of plain numbers, as nearly every row is: fields of an optional minus and one to nine digits,
// single TABs between them. Reads such a row at `q` in one pass and returns where the reading stopped: at
// the byte after the last field, or at the TAB after field `count` (the fields past the last read as 0).
// Null at anything else, `fields` then partly written: such a row is for the rules. Kept out of line: inlined
// into the reader's row loop, GCC runs out of registers there and keeps the reading place in memory.
[[gnu::noinline]] inline const char* ScanPlainDataFileRow(
    const char* q, const char* end, std::int32_t* fields, int count)
{
    int k = 0;
    for (;;) {
        // Kept a branch: computed, the sign would hold up finding where the next field starts.
        bool negative = false;
        if (q < end && *q == '-') [[unlikely]] {
            negative = true;
            ++q;
        }
        std::uint32_t value = 0;
        int length = 0;
        for (; length < 10 && q < end; ++length, ++q) {
            const unsigned digit = static_cast<unsigned char>(*q) - unsigned('0');
            if (digit >= 10)
                break;
            value = value * 10 + digit;
        }
        if (length == 0 || length == 10)
            return nullptr;
        fields[k++] = static_cast<std::int32_t>(negative ? 0u - value : value);
        if (q == end || *q != '\t' || k == count)
            break;
        ++q;
    }
    for (; k < count; ++k)
        fields[k] = 0;
    return q;
}
