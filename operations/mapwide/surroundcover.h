#pragma once

// The terrain surround's sources and targets, classified a tile row at a time as the passes come near them, and
// the writes into a tile: shared by the pass at rate 100 and the draws below it.

#include "model/mapclass.h"
#include "operations/mapwide/percentdraw.h"
#include "operations/mapwide/surroundroles.h"
#include "operations/mapwide/terrainfill.h"
#include "operations/mapwide/tilemasks.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <vector>

namespace terrainsurround {

// Writes `newValue` and the mark into the elements of `write` (one bit per element).
inline void WriteTile(ElevationTileClass& tile, std::uint32_t write, std::int32_t newValue)
{
#if defined(TERRAIN_SURROUND_X86)
    const __m128i bits = _mm_setr_epi8(1, 2, 4, 8, 16, 32, 64, char(128), 1, 2, 4, 8, 16, 32, 64, char(128));
    const __m128i both = _mm_unpacklo_epi64(_mm_set1_epi8(char(write & 0xFF)), _mm_set1_epi8(char(write >> 8)));
    // A lane of all ones for each element written.
    const __m128i writeBytes = _mm_cmpeq_epi8(_mm_and_si128(both, bits), bits);
    const __m128i value = _mm_set1_epi32(newValue);
    const __m128i halves[2] = { _mm_unpacklo_epi8(writeBytes, writeBytes), _mm_unpackhi_epi8(writeBytes, writeBytes) };
    for (int q = 0; q < 4; ++q) {
        const __m128i writes
            = q % 2 == 0 ? _mm_unpacklo_epi16(halves[q / 2], halves[q / 2]) : _mm_unpackhi_epi16(halves[q / 2], halves[q / 2]);
        __m128i* at = reinterpret_cast<__m128i*>(tile.TerrainElements.data() + 4 * q);
        _mm_storeu_si128(at, _mm_or_si128(_mm_and_si128(writes, value), _mm_andnot_si128(writes, _mm_loadu_si128(at))));
    }
    __m128i* marks = reinterpret_cast<__m128i*>(tile.NewlyWritten.data());
    _mm_storeu_si128(marks, _mm_or_si128(_mm_loadu_si128(marks), _mm_and_si128(writeBytes, _mm_set1_epi8(1))));
#else
    for (int e = 0; e < kElementsPerTile; ++e) {
        if (((write >> e) & 1U) == 0)
            continue;
        tile.TerrainElements[std::size_t(e)] = newValue;
        tile.NewlyWritten[std::size_t(e)] = true;
    }
#endif
}

#if defined(TERRAIN_SURROUND_X86)
// The same, eight elements at a time.
inline __attribute__((target("avx2"))) void WriteTileWide(
    ElevationTileClass& tile, std::uint32_t write, std::int32_t newValue)
{
    const __m256i value = _mm256_set1_epi32(newValue);
    const __m256i all = _mm256_set1_epi32(std::int32_t(write));
    for (int h = 0; h < 2; ++h) {
        const __m256i bits = h == 0 ? _mm256_setr_epi32(1, 2, 4, 8, 16, 32, 64, 128)
                                    : _mm256_setr_epi32(256, 512, 1024, 2048, 4096, 8192, 16384, 32768);
        const __m256i writes = _mm256_cmpeq_epi32(_mm256_and_si256(all, bits), bits);
        auto* at = reinterpret_cast<__m256i*>(tile.TerrainElements.data() + 8 * h);
        _mm256_storeu_si256(at, _mm256_blendv_epi8(_mm256_loadu_si256(at), value, writes));
    }
    const __m128i bits = _mm_setr_epi8(1, 2, 4, 8, 16, 32, 64, char(128), 1, 2, 4, 8, 16, 32, 64, char(128));
    const __m128i both = _mm_unpacklo_epi64(_mm_set1_epi8(char(write & 0xFF)), _mm_set1_epi8(char(write >> 8)));
    const __m128i writeBytes = _mm_cmpeq_epi8(_mm_and_si128(both, bits), bits);
    __m128i* marks = reinterpret_cast<__m128i*>(tile.NewlyWritten.data());
    _mm_storeu_si128(marks, _mm_or_si128(_mm_loadu_si128(marks), _mm_and_si128(writeBytes, _mm_set1_epi8(1))));
}

// Processors with 512-bit vectors, byte masks and byte permutes: the tile writes by masked stores and the
// classification by byte lookups.
#define TERRAIN_SURROUND_BYTES __attribute__((target("avx2,avx512f,avx512bw,avx512vl,avx512vbmi")))

inline bool HasByteLookups()
{
    static const bool bytes = __builtin_cpu_supports("avx512f") != 0 && __builtin_cpu_supports("avx512bw") != 0
        && __builtin_cpu_supports("avx512vl") != 0 && __builtin_cpu_supports("avx512vbmi") != 0;
    return bytes;
}
#endif

// 16 tiles side by side as four element rows of 64 bits (row r of tile i in bits 4i to 4i + 3) and as the
// tiles' masks (bit 4r + c for row r, column c), one made from the other.
inline void RowsOfTiles(const std::uint16_t* masks, std::uint64_t* rows, std::size_t stride)
{
#if defined(TERRAIN_SURROUND_X86)
    const __m128i first = _mm_loadu_si128(reinterpret_cast<const __m128i*>(masks));
    const __m128i second = _mm_loadu_si128(reinterpret_cast<const __m128i*>(masks + 8));
    const __m128i lowByte = _mm_set1_epi16(0xFF);
    const __m128i lowNibble = _mm_set1_epi16(0x0F);
    const __m128i highNibble = _mm_set1_epi16(0xF0);
    // A byte per tile holding two of its rows; two tiles to a 16-bit lane, the even one low. Each lane
    // gives the two tiles' first row as one byte and their second as another.
    const __m128i pairs[2] = { _mm_packus_epi16(_mm_and_si128(first, lowByte), _mm_and_si128(second, lowByte)),
        _mm_packus_epi16(_mm_srli_epi16(first, 8), _mm_srli_epi16(second, 8)) };
    for (std::size_t p = 0; p < 2; ++p) {
        const __m128i upper = _mm_srli_epi16(pairs[p], 4);
        const __m128i one = _mm_or_si128(_mm_and_si128(pairs[p], lowNibble), _mm_and_si128(upper, highNibble));
        const __m128i other = _mm_or_si128(_mm_and_si128(upper, lowNibble), _mm_and_si128(_mm_srli_epi16(pairs[p], 8), highNibble));
        const __m128i both = _mm_packus_epi16(one, other);
        rows[2 * p * stride] = std::uint64_t(_mm_cvtsi128_si64(both));
        rows[(2 * p + 1) * stride] = std::uint64_t(_mm_cvtsi128_si64(_mm_unpackhi_epi64(both, both)));
    }
#else
    for (std::size_t r = 0; r < kElementsPerTileSide; ++r) {
        std::uint64_t row = 0;
        for (unsigned i = 0; i < 16; ++i)
            row |= std::uint64_t((masks[i] >> (4 * r)) & 0xFU) << (4 * i);
        rows[r * stride] = row;
    }
#endif
}

// The tiles' masks of four element rows, 16 tiles wide.
inline void TilesOfRows(const std::uint64_t* rows, std::size_t stride, std::uint16_t* masks)
{
#if defined(TERRAIN_SURROUND_X86)
    const __m128i lowNibble = _mm_set1_epi8(0x0F);
    const __m128i highNibble = _mm_set1_epi8(char(0xF0));
    __m128i bytes[2];
    for (std::size_t p = 0; p < 2; ++p) {
        const __m128i one = _mm_cvtsi64_si128(std::int64_t(rows[2 * p * stride]));
        const __m128i other = _mm_cvtsi64_si128(std::int64_t(rows[(2 * p + 1) * stride]));
        // The even tiles' byte from the low nibbles, the odd ones' from the high.
        const __m128i even = _mm_or_si128(_mm_and_si128(one, lowNibble), _mm_slli_epi16(_mm_and_si128(other, lowNibble), 4));
        const __m128i odd = _mm_or_si128(_mm_and_si128(_mm_srli_epi16(one, 4), lowNibble), _mm_and_si128(other, highNibble));
        bytes[p] = _mm_unpacklo_epi8(even, odd);
    }
    _mm_storeu_si128(reinterpret_cast<__m128i*>(masks), _mm_unpacklo_epi8(bytes[0], bytes[1]));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(masks + 8), _mm_unpackhi_epi8(bytes[0], bytes[1]));
#else
    for (unsigned i = 0; i < 16; ++i) {
        std::uint32_t mask = 0;
        for (std::size_t r = 0; r < kElementsPerTileSide; ++r)
            mask |= std::uint32_t((rows[r * stride] >> (4 * i)) & 0xFU) << (4 * r);
        masks[i] = std::uint16_t(mask);
    }
#endif
}

// Tile tx's roles: its targets, and its unmarked sources into `sources`. The same tile of the row after, `next`
// (none after the last), is asked for on the way: its values and its marks, which lie in another cache line.
template <typename Finder>
[[gnu::always_inline]] inline void ClassifyTile(Finder& finder, const ElevationTileClass* tiles,
    const ElevationTileClass* next, std::int64_t tx, std::uint16_t* targets, std::uint16_t& sources)
{
    if (next) {
        __builtin_prefetch(next + tx);
        __builtin_prefetch(reinterpret_cast<const char*>(next + tx) + offsetof(ElevationTileClass, NewlyWritten));
    }
    const Roles roles = finder.Of(tiles[tx]);
    targets[tx] = std::uint16_t(roles.targets);
    sources = std::uint16_t(roles.sources & tilemask::Unmarked(tiles[tx]));
}

// The roles of one tile row's tiles: their targets, and their unmarked sources as four grid rows of bits
// (`words` words each, `words` apart), 16 tiles to a word; the bits beyond the row's end are 0. The tiles of the
// row after, `next` (none after the last), are fetched on the way, so that they are in the cache when asked.
template <typename Finder>
[[gnu::always_inline]] inline void ClassifyTiles(Finder& finder, const ElevationTileClass* tiles,
    const ElevationTileClass* next, std::int64_t count, std::uint64_t* rows, std::size_t words, std::uint16_t* targets)
{
    for (std::size_t w = 0; w < words; ++w) {
        alignas(16) std::uint16_t sources[16] = {};
        const auto first = std::int64_t(w) * 16;
        const std::int64_t end = std::min<std::int64_t>(count, first + 16);
        for (std::int64_t tx = first; tx < end; ++tx)
            ClassifyTile(finder, tiles, next, tx, targets, sources[tx - first]);
        RowsOfTiles(sources, rows + w, words);
    }
}

using ClassifyRow = void (*)(void* finder, const ElevationTileClass* tiles, const ElevationTileClass* next,
    std::int64_t count, std::uint64_t* rows, std::size_t words, std::uint16_t* targets);

template <typename Finder>
void ClassifyPlain(void* finder, const ElevationTileClass* tiles, const ElevationTileClass* next, std::int64_t count,
    std::uint64_t* rows, std::size_t words, std::uint16_t* targets)
{
    ClassifyTiles(*static_cast<Finder*>(finder), tiles, next, count, rows, words, targets);
}

#if defined(TERRAIN_SURROUND_X86)
template <typename Finder>
__attribute__((target("avx2"))) void ClassifyWide(void* finder, const ElevationTileClass* tiles,
    const ElevationTileClass* next, std::int64_t count, std::uint64_t* rows, std::size_t words, std::uint16_t* targets)
{
    ClassifyTiles(*static_cast<Finder*>(finder), tiles, next, count, rows, words, targets);
}
#endif

#if defined(TERRAIN_SURROUND_X86)
// Packing four tiles' values to bytes leaves, in each 128-bit lane r, row r of the four tiles one after the
// other; this puts each tile's 16 back together, the first tile's lowest.
inline constexpr std::array<std::uint8_t, 64> kPackedToTiles = [] {
    std::array<std::uint8_t, 64> order {};
    for (unsigned tile = 0; tile < 4; ++tile)
        for (unsigned row = 0; row < 4; ++row)
            for (unsigned column = 0; column < 4; ++column)
                order[16 * tile + 4 * row + column] = std::uint8_t(16 * row + 4 * tile + column);
    return order;
}();

// ClassifyTiles() through the roles of a bit table (`finder` a RolesFromBits), four tiles at a time: their 64
// values, less the table's lowest and narrowed to bytes with 255 for every place beyond, find their roles in the
// table's bytes by two byte permutes of 128 entries each. `kByValue` as the finder tells.
template <bool kByValue>
TERRAIN_SURROUND_BYTES void ClassifyThroughBytes(void* finder, const ElevationTileClass* tiles,
    const ElevationTileClass* next, std::int64_t count, std::uint64_t* rows, std::size_t words, std::uint16_t* targets)
{
    const RolesFromBits& roles = *static_cast<const RolesFromBits*>(finder);
    const RoleBits& bits = roles.Bits();
    const __m512i low = _mm512_set1_epi32(bits.low);
    const __m512i last = _mm512_set1_epi32(std::int32_t(RoleBits::kMostValues));
    const auto* table = reinterpret_cast<const __m512i*>(bits.bytes.data());
    const __m512i table0 = _mm512_load_si512(table);
    const __m512i table1 = _mm512_load_si512(table + 1);
    const __m512i table2 = _mm512_load_si512(table + 2);
    const __m512i table3 = _mm512_load_si512(table + 3);
    const __m512i toTiles = _mm512_loadu_si512(kPackedToTiles.data());
    const __m512i sourceValue = _mm512_set1_epi32(roles.SourceValue());
    const __m512i sourceBytes = _mm512_set1_epi8(char(kSource));
    const __m512i targetBytes = _mm512_set1_epi8(char(kTarget));
    for (std::size_t w = 0; w < words; ++w) {
        alignas(16) std::uint16_t sources[16] = {};
        const auto first = std::int64_t(w) * 16;
        const std::int64_t end = std::min<std::int64_t>(count, first + 16);
        std::int64_t tx = first;
        for (; tx + 4 <= end; tx += 4) {
            __m512i index[4];
            __m512i marks = _mm512_setzero_si512();
            std::uint64_t valueSources = 0;
            for (std::int64_t k = 0; k < 4; ++k) {
                const ElevationTileClass& tile = tiles[tx + k];
                if (next) {
                    __builtin_prefetch(next + tx + k);
                    __builtin_prefetch(reinterpret_cast<const char*>(next + tx + k) + offsetof(ElevationTileClass, NewlyWritten));
                }
                const __m512i values = _mm512_loadu_si512(tile.TerrainElements.data());
                // The place from the lowest, unsigned, and 255 for every place beyond. (Here and below the forms
                // with a mask of all ones: GCC's plain ones start from an undefined vector and warn.)
                index[k] = _mm512_maskz_min_epu32(0xFFFF, _mm512_sub_epi32(values, low), last);
                if constexpr (kByValue)
                    valueSources |= std::uint64_t(_mm512_cmpeq_epi32_mask(values, sourceValue)) << (16 * k);
                marks = _mm512_mask_broadcast_i32x4(marks, __mmask16(0xFU << (4 * k)),
                    _mm_loadu_si128(reinterpret_cast<const __m128i*>(tile.NewlyWritten.data())));
            }
            const __m512i packed = _mm512_packus_epi16(
                _mm512_packus_epi32(index[0], index[1]), _mm512_packus_epi32(index[2], index[3]));
            const __m512i places = _mm512_maskz_permutexvar_epi8(~__mmask64(0), toTiles, packed);
            const __m512i lower = _mm512_permutex2var_epi8(table0, places, table1);
            const __m512i upper = _mm512_permutex2var_epi8(table2, places, table3);
            const __m512i role = _mm512_mask_blend_epi8(_mm512_movepi8_mask(places), lower, upper);
            const std::uint64_t unmarked = _mm512_testn_epi8_mask(marks, marks);
            const std::uint64_t isTarget = _mm512_test_epi8_mask(role, targetBytes);
            std::uint64_t isSource = kByValue ? valueSources : std::uint64_t(_mm512_test_epi8_mask(role, sourceBytes));
            isSource &= unmarked;
            std::memcpy(targets + tx, &isTarget, sizeof isTarget);
            std::memcpy(sources + (tx - first), &isSource, sizeof isSource);
        }
        for (; tx < end; ++tx)
            ClassifyTile(roles, tiles, next, tx, targets, sources[tx - first]);
        RowsOfTiles(sources, rows + w, words);
    }
}
#endif

// The build of ClassifyTiles() that inlines `Finder`'s own, or the byte lookups where the finder and the
// processor allow them.
template <typename Finder> ClassifyRow ClassifierOf(const Finder& finder)
{
#if defined(TERRAIN_SURROUND_X86)
    if constexpr (std::is_same_v<Finder, RolesFromBits>)
        if (HasByteLookups())
            return finder.ByValue() ? &ClassifyThroughBytes<true> : &ClassifyThroughBytes<false>;
    if constexpr (Finder::kWide)
        return &ClassifyWide<Finder>;
#endif
    (void)finder;
    return &ClassifyPlain<Finder>;
}

// The sources as the pass starts, one bit per element, `words` 64-bit words a grid row, and each tile's targets,
// classified a tile row at a time as the rows asked come near, so that the map is read once and each tile row is
// still in the cache when it is written. Only the rows within reach of the row being drawn are kept, in rings.
class CoverBits {
public:
    // Their memory kept in `bits` and `targets`, which are reused; `classify` runs with `finder`.
    CoverBits(MapClass& map, std::int64_t reach, std::vector<std::uint64_t>& bits, std::vector<std::uint16_t>& targets,
        ClassifyRow classify, void* finder)
        : map_(map)
        , tilesAcross_(map.MapXTiles)
        , tileRows_(map.MapYTiles)
        , words_(std::size_t((tilesAcross_ * kElementsPerTileSide + 63) / 64))
        // A row is asked while the rows down to `reach` + 1 above it and up to the end of the tile row `reach`
        // below it are kept: 2 x reach + 5 rows, a whole number of tile rows.
        , sourceRows_(std::size_t(
              std::min<std::int64_t>((2 * reach + 5 + 3) / kElementsPerTileSide, tileRows_) * kElementsPerTileSide))
        // The tile row of the row drawn and those up to `reach` rows below its end.
        , targetRows_(std::size_t(std::min<std::int64_t>((reach + 3) / kElementsPerTileSide + 2, tileRows_)))
        , bits_(bits)
        , targets_(targets)
        , classify_(classify)
        , finder_(finder)
    {
        bits_.resize(sourceRows_ * words_);
        targets_.resize(targetRows_ * std::size_t(tilesAcross_));
    }

    std::size_t Words() const { return words_; }

    // Classifies every tile row up to the one holding grid row y, or the last where y lies beyond it. A row whose
    // tiles Ahead() has not asked for in full asks for the next row's as it goes.
    void Through(std::int64_t y)
    {
        const std::int64_t last = std::min(y / kElementsPerTileSide, tileRows_ - 1);
        for (; classified_ <= last; ++classified_) {
            const ElevationTileClass* tiles = map_.MapData.Data.data() + classified_ * tilesAcross_;
            const bool asked = aheadRow_ == classified_ && ahead_ >= aheadEnd_;
            classify_(finder_, tiles, !asked && classified_ + 1 < tileRows_ ? tiles + tilesAcross_ : nullptr,
                tilesAcross_, bits_.data() + std::size_t(classified_ * kElementsPerTileSide) % sourceRows_ * words_,
                words_, targets_.data() + std::size_t(classified_) % targetRows_ * std::size_t(tilesAcross_));
        }
        if (classified_ < tileRows_ && aheadRow_ != classified_) {
            aheadRow_ = classified_;
            ahead_ = reinterpret_cast<std::uintptr_t>(map_.MapData.Data.data() + classified_ * tilesAcross_)
                & ~std::uintptr_t(kLine - 1);
            aheadEnd_ = reinterpret_cast<std::uintptr_t>(map_.MapData.Data.data() + (classified_ + 1) * tilesAcross_);
        }
    }

    // Asks for a few more cache lines of the next tile row to be classified, so that the memory brings them in
    // while the draws work instead of holding up the classification. Called for each word of 64 elements of a
    // grid row drawn, it has the whole row asked for within the four grid rows before it is classified.
    void Ahead()
    {
        for (int line = 0; line < kAheadLines && ahead_ < aheadEnd_; ++line, ahead_ += kLine)
            __builtin_prefetch(reinterpret_cast<const void*>(ahead_));
    }

    // Grid row y's sources, classified and no further than 2 x reach + 4 rows above the last classified.
    const std::uint64_t* SourceRow(std::int64_t y) const { return bits_.data() + std::size_t(y) % sourceRows_ * words_; }

    // Tile row ty's targets, classified and no further than reach + 3 grid rows above the last classified.
    const std::uint16_t* Targets(std::int64_t ty) const
    {
        return targets_.data() + std::size_t(ty) % targetRows_ * std::size_t(tilesAcross_);
    }

private:
    MapClass& map_;
    std::int64_t tilesAcross_;
    std::int64_t tileRows_;
    std::size_t words_;
    std::size_t sourceRows_;
    std::size_t targetRows_;
    std::vector<std::uint64_t>& bits_;
    std::vector<std::uint16_t>& targets_;
    ClassifyRow classify_;
    void* finder_;
    static constexpr std::uintptr_t kLine = 64;
    // A word's 16 tiles over four grid rows: four tiles' lines a call, and a third more.
    static constexpr int kAheadLines
        = int((kElementsPerTileSide * sizeof(ElevationTileClass) * 4 / 3 + kLine - 1) / kLine);

    std::int64_t classified_ = 0; // the tile rows classified
    // The tile row Ahead() asks for, the next line it asks for and the row's end.
    std::int64_t aheadRow_ = -1;
    std::uintptr_t ahead_ = 0;
    std::uintptr_t aheadEnd_ = 0;
};

// The elements below rate 100, by the quickest build the processor allows (unless the pass asks for the portable
// one); `cover` as DrawRows takes it.
void DrawBelowFull(MapClass& map, CoverBits& cover, std::int64_t reach,
    std::int32_t newValue, std::int32_t percent, PercentDraw& draw, TerrainPassForm form);

} // namespace terrainsurround
