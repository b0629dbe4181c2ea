#pragma once

// Masks over the 16 elements of a tile (bit e for element e) for the map-wide terrain passes: which
// elements hold a value, which carry their written mark, and the writes by such a mask.

#include "model/elevationtileclass.h"
#include "operations/lanesums.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace tilemask {

// Bit e: element e holds `value`.
inline std::uint32_t Holding(const ElevationTileClass& tile, std::int32_t value)
{
    std::uint32_t mask = 0;
    for (int e = 0; e < kElementsPerTile; ++e)
        mask |= std::uint32_t(tile.TerrainElements[std::size_t(e)] == value) << e;
    return mask;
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
    return ~Marked(tile) & 0xFFFFu;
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

// Writes `value` into the elements of `mask`, each element picking the value or its own by the mask's bit.
inline void Write(ElevationTileClass& tile, std::int32_t value, std::uint32_t mask)
{
    for (std::size_t e = 0; e < std::size_t(kElementsPerTile); ++e) {
        const std::int32_t select = -std::int32_t((mask >> e) & 1);
        tile.TerrainElements[e] = (value & select) | (tile.TerrainElements[e] & ~select);
    }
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
    return int(SumOfLanes<8>(mask));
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
