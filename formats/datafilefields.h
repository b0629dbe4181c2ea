#pragma once

#include <QByteArrayView>

#include <cstdint>
#include <limits>
#include <utility>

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

// The byte after a field's digits, less '0', when it is the TAB before the next field.
inline constexpr unsigned kTabLessZero = static_cast<unsigned char>('\t') - unsigned('0');

// The rest of a number whose first digit is at `q` and has the value `value`: as ScanPlainDataFileNumber,
// the value negated for a number that has a minus sign before it.
template <bool negative>
[[gnu::always_inline]] inline bool ScanPlainDataFileDigits(
    const char*& q, std::uint32_t value, std::int32_t& field, unsigned& next)
{
    // The digits after the first, `q` stepping over each: the steps are unrolled, so that each stop, with
    // its own branch, leaves `q` one step of its own from where the number began and adds that step
    // alone, without a count of the digits to turn into it (a sixth faster than stepping by the count
    // at the end).
    unsigned c = 0;
    int length = 1;
    ++q;
#pragma GCC unroll 9
    for (; length < 10; ++length) {
        c = static_cast<unsigned char>(*q) - unsigned('0');
        if (c >= 10)
            break;
        value = value * 10 + c;
        ++q;
    }
    if (length > 9)
        return false;
    field = static_cast<std::int32_t>(negative ? 0u - value : value);
    next = c;
    return true;
}

// One number of a plain row at `q`, with no end to test it against: an optional minus and one to nine
// digits, the byte after them stopping the digits. Each byte is loaded once and tested once: `q` is left
// at the byte after the digits and `next` is that byte less '0', which tells whether a TAB follows. False,
// with `field` not written, where no digit comes or more than nine do. A number without a sign, nearly every
// one, takes a way of its own, with no sign to apply.
[[gnu::always_inline]] inline bool ScanPlainDataFileNumber(const char*& q, std::int32_t& field, unsigned& next)
{
    const std::uint32_t first = static_cast<unsigned char>(*q) - unsigned('0');
    if (first < 10) [[likely]]
        return ScanPlainDataFileDigits<false>(q, first, field, next);
    if (first != unsigned('-') - unsigned('0'))
        return false;
    const std::uint32_t afterSign = static_cast<unsigned char>(*++q) - unsigned('0');
    return afterSign < 10 && ScanPlainDataFileDigits<true>(q, afterSign, field, next);
}

// Reads a plain row (see ParsePlainDataFileRow) from `q` in one pass and returns where it stopped: at
// the byte after its last field, or at the TAB after field `count` (the rest of the row is not read);
// null where the row is not plain. Bounded, the row ends at `end`, and a row that stops before it is
// not plain. Unbounded, `end` is not looked at and the row runs to the first byte after a field that
// is no TAB: some CR or LF byte at or after `q` must stop the scans (being neither a digit, a minus nor
// a TAB), so that the loop tests no position against an end, and the caller tells whether the byte it
// stopped at ended the row's line.
template <bool bounded>
inline const char* ScanPlainDataFileRow(const char* q, const char* end, std::int32_t* fields, int count)
{
    const auto within = [&] { return !bounded || q < end; };
    int k = 0;
    if constexpr (!bounded) {
        // The same without the tests against an end.
        for (;;) {
            unsigned c = 0;
            if (!ScanPlainDataFileNumber(q, fields[k], c))
                return nullptr;
            ++k;
            if (c != kTabLessZero)
                break;
            if (k == count)
                return q;
            ++q;
        }
        for (; k < count; ++k)
            fields[k] = 0;
        return q;
    }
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
            return nullptr;
        fields[k++] = static_cast<std::int32_t>((value ^ sign) - sign);
        if (!within() || *q != '\t') {
            if (bounded && q != end)
                return nullptr;
            break;
        }
        if (k == count)
            return q;
        ++q;
    }
    for (; k < count; ++k)
        fields[k] = 0;
    return q;
}

// One field of ScanPlainDataFileRowOf: reads field `k` at `q` and returns whether field k + 1 follows.
// Otherwise `filled` is the count of fields read, or -1 for a row that is not plain.
template <int k, int kCount>
[[gnu::always_inline]] inline bool ScanPlainDataFileField(const char*& q, std::int32_t* fields, int& filled)
{
    unsigned c = 0;
    if (!ScanPlainDataFileNumber(q, fields[k], c)) {
        filled = -1;
        return false;
    }
    if (c != kTabLessZero || k + 1 == kCount) {
        filled = k + 1;
        return false;
    }
    ++q;
    return true;
}

// Fields `k` one after the other, up to the first that no other follows.
template <int kCount, int... k>
[[gnu::always_inline]] inline void ScanPlainDataFileFields(
    const char*& q, std::int32_t* fields, int& filled, std::integer_sequence<int, k...>)
{
    (ScanPlainDataFileField<k, kCount>(q, fields, filled) && ...);
}

// ScanPlainDataFileRow<false> for rows of `kCount` fields, the same fields read and the same stop, with
// the reading of each field written out in place: no count of the fields read is kept and tested. As
// there, some CR or LF byte at or after `q` must stop the reading.
template <int kCount> inline const char* ScanPlainDataFileRowOf(const char* q, std::int32_t* fields)
{
    int filled = kCount;
    ScanPlainDataFileFields<kCount>(q, fields, filled, std::make_integer_sequence<int, kCount> {});
    if (filled < 0)
        return nullptr;
    for (int k = filled; k < kCount; ++k)
        fields[k] = 0;
    return q;
}

// Nearly every row is plain integers of a few digits between single TABs: reads such a row in one pass over its
// bytes and returns true. At the first byte of anything else (a blank, a sign other than a leading minus, a CR or LF
// byte, an empty or a ten-digit field) it returns false, `fields` partly written, and the row is for the full rules.
// (Reading eight bytes at a time, the field ends found with bit tricks, measured slower, also with two rows read
// side by side: some 35 instructions a field against a few a byte; so did a mask of the bytes that are no digit, 64
// at a time, with each field's digits taken eight at a time, and a mask of the TABs, 64 bytes at a time, with each
// field read from the eight bytes at its start, measured three times slower; a table of every pair of bytes, two
// digits or a digit and its TAB a lookup, took a ninth longer, its branch of four ways a pair and its loads from
// 128 KB costing more than the instructions it saved. Nor are the branches what costs: rows whose numbers all have
// the same width, each branch foreseen, read no faster, and rows already in the cache no faster either: the reading
// of the digits themselves is the work.)
inline bool ParsePlainDataFileRow(QByteArrayView line, std::int32_t* fields, int count)
{
    return ScanPlainDataFileRow<true>(line.data(), line.data() + line.size(), fields, count) != nullptr;
}

// The same for a row whose line end follows it in memory: the byte right after `line` must be the CR
// or LF that ended the line. The rows alone read a fifth faster so, as the scans need no test against
// the row's end.
inline bool ParsePlainDataFileRowBeforeLineEnd(QByteArrayView line, std::int32_t* fields, int count)
{
    const char* end = line.data() + line.size();
    const char* stop = ScanPlainDataFileRow<false>(line.data(), end, fields, count);
    return stop == end || (stop && *stop == '\t');
}

// The row's fields as the full rules read them, a plain row read in one pass.
inline bool ParseDataFileRow(QByteArrayView line, std::int32_t* fields, int count)
{
    return ParsePlainDataFileRow(line, fields, count) || ParseDataFileRowByTheRules(line, fields, count);
}
