#pragma once

#include "platform/textlines.h"

#include <QByteArrayView>

#include <bit>
#include <cstdint>
#include <cstring>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

// Nearly every row is plain integers of a few digits between single TABs: read those in one pass
// over the bytes, and hand any row with something else in it to the full rules. (Reading eight bytes
// at a time measured slower: each field's length then holds up the next load.)
inline bool ParseDataFileRow(QByteArrayView line, std::int32_t* fields, int count)
{
    const char* q = line.data();
    const char* end = q + line.size();
    int k = 0;
    std::uint32_t value = 0;
    int digits = 0;
    bool negative = false;
    for (; q < end; ++q) {
        const unsigned digit = static_cast<unsigned char>(*q - '0');
        if (digit < 10) {
            value = value * 10 + digit;
            ++digits;
        }
        else if (*q == '\t') {
            if (digits == 0 || digits > 9)
                return ParseDataFileRowByTheRules(line, fields, count);
            fields[k] = negative ? -static_cast<std::int32_t>(value) : static_cast<std::int32_t>(value);
            if (++k == count)
                return true;
            value = 0;
            digits = 0;
            negative = false;
        }
        else if (*q == '-' && digits == 0 && !negative) {
            negative = true;
        }
        else {
            return ParseDataFileRowByTheRules(line, fields, count);
        }
    }
    if (digits == 0 || digits > 9)
        return ParseDataFileRowByTheRules(line, fields, count);
    fields[k++] = negative ? -static_cast<std::int32_t>(value) : static_cast<std::int32_t>(value);
    for (; k < count; ++k)
        fields[k] = 0;
    return true;
}

// Reading tile rows straight out of the file's bytes, line end and all. Nearly every row of a data
// file is plain: decimal numbers of up to eight digits, each with an optional leading minus, between
// single TABs, and the line end of the file's mode. Such a row is read without cutting it out as a
// line first: the TABs and line ends of 64 bytes at a time are found at once, so where each field
// starts and stops is known before any of them is converted. Fields of up to four bytes (the terrain
// numbers and elevations, minus included) are then converted four at a time; longer ones one by one.
// Every other row, and the last bytes of a file, go the long way (line by line, by the rules above),
// which reads plain rows to the same values.
namespace plainrows {

#if defined(__SSE2__)
struct BlockMasks {
    std::uint64_t tab = 0;
    std::uint64_t lineEnd = 0;
    std::uint64_t minus = 0;
    std::uint64_t other = 0; // neither a digit nor any of the above
};

inline BlockMasks Classify(const char* block)
{
    BlockMasks m;
    std::uint64_t digit = 0;
    for (int i = 0; i < 4; ++i) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block + 16 * i));
        const auto bits = [&](__m128i is) {
            return std::uint64_t(std::uint32_t(_mm_movemask_epi8(is)) & 0xFFFFu) << (16 * i);
        };
        m.tab |= bits(_mm_cmpeq_epi8(v, _mm_set1_epi8('\t')));
        m.lineEnd |= bits(_mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8('\r')), _mm_cmpeq_epi8(v, _mm_set1_epi8('\n'))));
        m.minus |= bits(_mm_cmpeq_epi8(v, _mm_set1_epi8('-')));
        digit |= bits(_mm_and_si128(
            _mm_cmpgt_epi8(v, _mm_set1_epi8('0' - 1)), _mm_cmplt_epi8(v, _mm_set1_epi8('9' + 1))));
    }
    m.other = ~(m.tab | m.lineEnd | m.minus | digit);
    return m;
}

// The number between `start` and `stop`: an optional minus, then one to eight digits (the caller has
// made sure nothing else is there). Eight bytes are loaded from `start` whatever the length.
inline bool Number(const char* start, const char* stop, std::int32_t& value)
{
    const bool negative = *start == '-';
    start += negative;
    const auto digits = static_cast<std::size_t>(stop - start);
    if (digits - 1 >= 8)
        return false;
    std::uint64_t w;
    std::memcpy(&w, start, 8);
    // The digits move to the top of the word, so the bytes below read as leading zeros.
    w = (w << (8 * (8 - digits))) & 0x0F0F0F0F0F0F0F0Full;
    w = (w * 2561) >> 8;
    w = ((w & 0x00FF00FF00FF00FFull) * 6553601) >> 16;
    w = ((w & 0x0000FFFF0000FFFFull) * 42949672960001ull) >> 32;
    const auto magnitude = static_cast<std::int32_t>(w);
    value = negative ? -magnitude : magnitude;
    return true;
}
#endif

} // namespace plainrows

// Reads the row at `p` (the bytes end at `end`) into the first `count` fields, as ParseDataFileRow
// would read the line, when it is plain and ends in the line end of `lineEnd` mode. Returns the bytes
// the row and its line end take up, or 0 when the row must be read line by line.
inline qsizetype ReadPlainDataFileRow(const char* p, const char* end, int lineEnd, std::int32_t* fields, int count)
{
#if defined(__SSE2__) && defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    constexpr int kLongestBlocks = 8;
    std::uint64_t tabs[kLongestBlocks];
    std::uint64_t startCarry = 1; // the first field starts the row
    std::uint64_t minusCarry = 0;
    qsizetype length = -1;
    int blocks = 0;
    while (length < 0) {
        if (blocks == kLongestBlocks)
            return 0;
        const char* block = p + 64 * blocks;
        // Room for the whole block and for the eight bytes loaded at a field start.
        if (end - block < 64 + 8)
            return 0;
        const plainrows::BlockMasks m = plainrows::Classify(block);
        std::uint64_t inRow = ~std::uint64_t(0);
        if (m.lineEnd != 0) {
            const int at = std::countr_zero(m.lineEnd);
            inRow = at == 0 ? 0 : ~std::uint64_t(0) >> (64 - at);
            length = 64 * blocks + at;
        }
        // A minus only starts a field, and a field is more than a minus.
        const std::uint64_t starts = (m.tab << 1) | startCarry;
        const std::uint64_t stops = m.tab | m.lineEnd;
        if (((m.other | (m.minus & ~starts) | (m.minus & (stops >> 1))) & inRow) != 0 || (minusCarry & stops & 1))
            return 0;
        startCarry = m.tab >> 63;
        minusCarry = m.minus >> 63;
        tabs[blocks++] = m.tab & inRow;
    }
    if (length == 0)
        return 0;
    // The line end must be the one a line-by-line read ends the row at, with nothing dropped.
    qsizetype used = length + 1;
    if (lineEnd == kLineEndCR) {
        if (p[length] != '\r')
            return 0;
    }
    else if (lineEnd == kLineEndLF || lineEnd == kLineEndCRLF) {
        if (p[length] == '\r') {
            if (p[length + 1] != '\n')
                return 0;
            ++used;
        }
    }
    else {
        return 0;
    }

    // First the fields as they stand: those of up to four bytes as their bytes, placed at the top of
    // a word so that the bytes below read as leading zeros; longer ones converted at once.
    constexpr int kLanes = 36;
    if (count < 1 || count > kLanes)
        return 0;
    alignas(16) std::uint32_t raw[kLanes];
    std::int32_t longValue[kLanes];
    std::uint64_t longFields = 0;
    int k = 0;
    const char* start = p;
    const auto take = [&](const char* stop) {
        const auto bytes = static_cast<std::size_t>(stop - start);
        if (bytes - 1 < 4) {
            std::uint32_t w;
            std::memcpy(&w, start, 4);
            raw[k] = w << (8 * (4 - bytes));
        }
        else {
            if (!plainrows::Number(start, stop, longValue[k]))
                return false;
            raw[k] = 0;
            longFields |= std::uint64_t(1) << k;
        }
        ++k;
        start = stop + 1;
        return true;
    };
    for (int b = 0; b < blocks && k < count; ++b)
        for (std::uint64_t t = tabs[b]; t != 0 && k < count; t &= t - 1)
            if (!take(p + 64 * b + std::countr_zero(t)))
                return 0;
    if (k < count && !take(p + length))
        return 0;
    for (int j = k; j < kLanes; ++j)
        raw[j] = 0; // missing fields read as 0

    // Then four fields at a time: digit pairs, then pairs of pairs; a lane with a minus is negated.
    const __m128i lowDigits = _mm_set1_epi32(0x000F000F);
    const __m128i ten = _mm_set1_epi16(10);
    const __m128i hundredAndOne = _mm_set1_epi32(0x00010064);
    const __m128i minus = _mm_set1_epi8('-');
    const __m128i zero = _mm_setzero_si128();
    alignas(16) std::int32_t value[kLanes];
    for (int j = 0; j < kLanes; j += 4) {
        __m128i w = _mm_load_si128(reinterpret_cast<const __m128i*>(raw + j));
        const __m128i isMinus = _mm_cmpeq_epi8(w, minus);
        const __m128i negative = _mm_xor_si128(_mm_cmpeq_epi32(isMinus, zero), _mm_set1_epi32(-1));
        w = _mm_andnot_si128(isMinus, w);
        const __m128i first = _mm_and_si128(w, lowDigits);
        const __m128i second = _mm_and_si128(_mm_srli_epi16(w, 8), lowDigits);
        const __m128i pairs = _mm_add_epi16(_mm_mullo_epi16(first, ten), second);
        const __m128i number = _mm_madd_epi16(pairs, hundredAndOne);
        _mm_store_si128(reinterpret_cast<__m128i*>(value + j),
            _mm_sub_epi32(_mm_xor_si128(number, negative), negative));
    }
    for (std::uint64_t l = longFields; l != 0; l &= l - 1) {
        const int j = std::countr_zero(l);
        value[j] = longValue[j];
    }
    std::memcpy(fields, value, sizeof(std::int32_t) * static_cast<std::size_t>(count));
    return used;
#else
    (void)p;
    (void)end;
    (void)lineEnd;
    (void)fields;
    (void)count;
    return 0;
#endif
}
