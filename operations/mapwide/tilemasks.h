#pragma once

// Masks over the 16 elements of a tile (bit e for element e) for the map-wide terrain passes: which
// elements hold a value, which carry their written mark, and the writes by such a mask.

#include "model/elevationtileclass.h"

#include <array>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define TILEMASK_MASKED_STORES 1
#include <immintrin.h>
#endif

namespace tilemask {

// Bit e: element e holds `value`.
inline std::uint32_t Holding(const ElevationTileClass& tile, std::int32_t value)
{
#if defined(__SSE2__)
    const __m128i wanted = _mm_set1_epi32(value);
    const auto* values = reinterpret_cast<const __m128i*>(tile.TerrainElements.data());
    const __m128i a = _mm_cmpeq_epi32(_mm_loadu_si128(values), wanted);
    const __m128i b = _mm_cmpeq_epi32(_mm_loadu_si128(values + 1), wanted);
    const __m128i c = _mm_cmpeq_epi32(_mm_loadu_si128(values + 2), wanted);
    const __m128i d = _mm_cmpeq_epi32(_mm_loadu_si128(values + 3), wanted);
    // The 16 answers narrowed to a byte each, in order.
    return std::uint32_t(_mm_movemask_epi8(_mm_packs_epi16(_mm_packs_epi32(a, b), _mm_packs_epi32(c, d))));
#else
    std::uint32_t mask = 0;
    for (int e = 0; e < kElementsPerTile; ++e)
        mask |= std::uint32_t(tile.TerrainElements[std::size_t(e)] == value) << e;
    return mask;
#endif
}

// Bit e: element e carries its written mark. The 16 marks are read as two words of 0/1 bytes, and a
// multiplication gathers the low bit of each byte into the top byte, byte i into bit i.
inline std::uint32_t Marked(const ElevationTileClass& tile)
{
    static_assert(sizeof tile.NewlyWritten == 2 * sizeof(std::uint64_t));
    std::uint64_t words[2];
    std::memcpy(words, tile.NewlyWritten.data(), sizeof words);
    constexpr std::uint64_t gather = 0x0102040810204080ULL;
    return std::uint32_t((words[0] * gather) >> 56) | (std::uint32_t((words[1] * gather) >> 56) << 8);
}

// Bit e: element e carries no written mark.
inline std::uint32_t Unmarked(const ElevationTileClass& tile)
{
#if defined(__SSE2__)
    static_assert(sizeof tile.NewlyWritten == 16);
    const __m128i marks = _mm_loadu_si128(reinterpret_cast<const __m128i*>(tile.NewlyWritten.data()));
    return std::uint32_t(_mm_movemask_epi8(_mm_cmpeq_epi8(marks, _mm_setzero_si128())));
#else
    return ~Marked(tile) & 0xFFFFu;
#endif
}

// The 8 marks of the bits of a byte, as 8 bytes of 0 or 1.
inline constexpr std::array<std::uint64_t, 256> kMarkBytes = [] {
    std::array<std::uint64_t, 256> bytes {};
    for (unsigned bits = 0; bits < 256; ++bits)
        for (unsigned k = 0; k < 8; ++k)
            if (bits & (1u << k))
                bytes[bits] |= std::uint64_t(1) << (8 * k);
    return bytes;
}();

// Writes `value` into the elements of `mask`: four at a time, each picking the value or its own by the
// mask's bit.
inline void Write(ElevationTileClass& tile, std::int32_t value, std::uint32_t mask)
{
#if defined(__SSE2__)
    const __m128i bits = _mm_set_epi32(8, 4, 2, 1);
    const __m128i wanted = _mm_set1_epi32(value);
    for (int quarter = 0; quarter < 4; ++quarter) {
        auto* four = reinterpret_cast<__m128i*>(tile.TerrainElements.data() + 4 * quarter);
        const __m128i own = _mm_and_si128(_mm_set1_epi32(std::int32_t(mask >> (4 * quarter))), bits);
        const __m128i select = _mm_cmpeq_epi32(own, bits);
        _mm_storeu_si128(four, _mm_or_si128(_mm_and_si128(select, wanted), _mm_andnot_si128(select, _mm_loadu_si128(four))));
    }
#else
    for (std::size_t e = 0; e < std::size_t(kElementsPerTile); ++e) {
        const std::int32_t select = -std::int32_t((mask >> e) & 1);
        tile.TerrainElements[e] = (value & select) | (tile.TerrainElements[e] & ~select);
    }
#endif
}

// Writes `value` into the elements of `mask` and sets their written marks.
inline void WriteAndMark(ElevationTileClass& tile, std::int32_t value, std::uint32_t mask)
{
    Write(tile, value, mask);
    std::uint64_t words[2];
    std::memcpy(words, tile.NewlyWritten.data(), sizeof words);
    words[0] |= kMarkBytes[mask & 0xFF];
    words[1] |= kMarkBytes[(mask >> 8) & 0xFF];
    std::memcpy(tile.NewlyWritten.data(), words, sizeof words);
}

#if TILEMASK_MASKED_STORES
// WriteAndMark() by two masked stores, for processors with 512-bit vectors and byte masks: the other elements
// and marks are left as they are without being read.
__attribute__((target("avx512f,avx512bw,avx512vl"))) inline void WriteAndMarkMasked(
    ElevationTileClass& tile, std::int32_t value, std::uint32_t mask)
{
    _mm512_mask_storeu_epi32(tile.TerrainElements.data(), __mmask16(mask), _mm512_set1_epi32(value));
    _mm_mask_storeu_epi8(tile.NewlyWritten.data(), __mmask16(mask), _mm_set1_epi8(1));
}
#endif

// For each of the 16 four-bit masks and each four-bit run of answers: the answers laid on the mask's bits
// in order, the first answer on its lowest bit.
inline constexpr std::array<std::array<std::uint8_t, 16>, 16> kLaid = [] {
    std::array<std::array<std::uint8_t, 16>, 16> laid {};
    for (unsigned mask = 0; mask < 16; ++mask)
        for (unsigned answers = 0; answers < 16; ++answers) {
            unsigned next = 0, out = 0;
            for (unsigned k = 0; k < 4; ++k)
                if (mask & (1u << k))
                    out |= ((answers >> next++) & 1u) << k;
            laid[mask][answers] = std::uint8_t(out);
        }
    return laid;
}();

// The number of set bits of a tile's mask, without the processor's count instruction (which the build
// does not assume: a call in its place costs more than this).
inline int Count(std::uint32_t mask)
{
    mask = mask - ((mask >> 1) & 0x55555555u);
    mask = (mask & 0x33333333u) + ((mask >> 2) & 0x33333333u);
    mask = (mask + (mask >> 4)) & 0x0F0F0F0Fu;
    return int((mask * 0x01010101u) >> 24);
}

// Lays the answers, the first in bit 0, on the set bits of the 16-bit `mask` in order: the k-th set bit of
// the mask takes answer k.
inline std::uint32_t Lay(std::uint64_t answers, std::uint32_t mask)
{
    std::uint32_t out = 0;
    for (int nibble = 0; nibble < 4; ++nibble) {
        const std::uint32_t part = (mask >> (4 * nibble)) & 15;
        out |= std::uint32_t(kLaid[part][answers & 15]) << (4 * nibble);
        answers >>= (0x4332322132212110ULL >> (4 * part)) & 15; // the number of bits of `part`
    }
    return out;
}

} // namespace tilemask
