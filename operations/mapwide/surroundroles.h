#pragma once

// The roles the terrain surround gives the elements of a tile (source, target or neither), found through the
// terrain lookup value by value, through a byte table of the class numbers in use, or through a bit table of
// at most 255 values, the last two eight elements at a time where the processor allows.

#include "model/mapclass.h"
#include "operations/mapwide/terraintable.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define TERRAIN_SURROUND_X86 1
#include <immintrin.h>
#endif

namespace terrainsurround {

// What an element's value makes it: a source (until its mark is asked), a target, or neither.
constexpr std::uint32_t kSource = 1;
constexpr std::uint32_t kTarget = 2;

// The roles of one tile's elements, one bit per element.
struct Roles {
    std::uint32_t sources = 0; // by value alone: the marks are asked apart
    std::uint32_t targets = 0;
};

// Whether all of a tile's elements hold its first value.
inline bool OneValue(const ElevationTileClass& tile)
{
#if defined(TERRAIN_SURROUND_X86)
    const __m128i first = _mm_set1_epi32(tile.TerrainElements[0]);
    __m128i same = _mm_set1_epi32(-1);
    for (int q = 0; q < 4; ++q)
        same = _mm_and_si128(same,
            _mm_cmpeq_epi32(first, _mm_loadu_si128(reinterpret_cast<const __m128i*>(tile.TerrainElements.data() + 4 * q))));
    return _mm_movemask_epi8(same) == 0xFFFF;
#else
    for (std::int32_t value : tile.TerrainElements)
        if (value != tile.TerrainElements[0])
            return false;
    return true;
#endif
}

// The roles of a tile's elements through `roleOf(value)`, element by element (once for a tile of one value).
template <typename RoleOf> class RolesByValue {
public:
    // Built for any processor.
    static constexpr bool kWide = false;

    explicit RolesByValue(RoleOf roleOf)
        : roleOf_(roleOf)
    {
    }

    Roles Of(const ElevationTileClass& tile)
    {
        Roles roles;
        if (OneValue(tile)) {
            const std::uint32_t role = roleOf_(tile.TerrainElements[0]);
            roles.sources = (role & kSource) != 0 ? 0xFFFFU : 0U;
            roles.targets = (role & kTarget) != 0 ? 0xFFFFU : 0U;
            return roles;
        }
        for (int e = 0; e < kElementsPerTile; ++e) {
            const std::uint32_t role = roleOf_(tile.TerrainElements[std::size_t(e)]);
            roles.sources |= (role & kSource) << e;
            roles.targets |= ((role >> 1) & 1U) << e;
        }
        return roles;
    }

private:
    RoleOf roleOf_;
};

// The roles of the values from `low` on, a byte each, made once per operation from the terrain lookup; the
// values beyond have no entry.
struct RoleTable {
    std::int64_t low = 0;
    std::size_t count = 0;
    // `count` roles, then three more bytes so that four can be read from the last.
    std::vector<std::uint8_t> roles;

    std::uint32_t Of(std::int32_t value) const
    {
        const std::uint64_t index = std::uint64_t(std::int64_t(value) - low);
        return index < count ? roles[std::size_t(index)] : 0U;
    }
};

// The table for every class number the terrain table uses, or none (false) where they spread too far.
template <typename Role> bool MakeRoleTable(const TerrainElementListClass* table, RoleTable& made, Role role)
{
    if (!table || table->ListAllCount() <= 0)
        return true;
    std::int64_t low = table->At(0).ClassNumber;
    std::int64_t high = low;
    for (int place = 1; place < table->ListAllCount(); ++place) {
        low = std::min<std::int64_t>(low, table->At(place).ClassNumber);
        high = std::max<std::int64_t>(high, table->At(place).ClassNumber);
    }
    if (high - low >= (std::int64_t(1) << 20))
        return false;
    made.low = low;
    made.count = std::size_t(high - low + 1);
    made.roles.assign(made.count + 3, 0);
    for (std::int64_t value = low; value <= high; ++value)
        made.roles[std::size_t(value - low)] = std::uint8_t(role(std::int32_t(value)));
    return true;
}

#if defined(TERRAIN_SURROUND_X86)
// The roles of a tile's elements through the table, eight at a time; `byValue` tells the value variant, whose
// sources are the elements holding `sourceValue` (the table's own sources are then not asked).
[[gnu::always_inline]] inline __attribute__((target("avx2"))) Roles RolesThroughTable(
    const ElevationTileClass& tile, const RoleTable& table, bool byValue, std::int32_t sourceValue)
{
    const __m256i low = _mm256_set1_epi32(std::int32_t(table.low));
    const __m256i flip = _mm256_set1_epi32(std::int32_t(0x80000000U));
    const __m256i size = _mm256_set1_epi32(std::int32_t(std::uint32_t(table.count) ^ 0x80000000U));
    const __m256i sourceBit = _mm256_set1_epi32(std::int32_t(kSource));
    const __m256i targetBit = _mm256_set1_epi32(std::int32_t(kTarget));
    const auto* base = reinterpret_cast<const int*>(table.roles.data());
    Roles roles;
    for (int h = 0; h < 2; ++h) {
        const __m256i values = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(tile.TerrainElements.data() + 8 * h));
        const __m256i index = _mm256_sub_epi32(values, low);
        // index < count, unsigned.
        const __m256i inTable = _mm256_cmpgt_epi32(size, _mm256_xor_si256(index, flip));
        const __m256i role = _mm256_mask_i32gather_epi32(_mm256_setzero_si256(), base, index, inTable, 1);
        const __m256i isSource = byValue ? _mm256_cmpeq_epi32(values, _mm256_set1_epi32(sourceValue))
                                         : _mm256_cmpeq_epi32(_mm256_and_si256(role, sourceBit), sourceBit);
        const __m256i isTarget = _mm256_cmpeq_epi32(_mm256_and_si256(role, targetBit), targetBit);
        roles.sources |= std::uint32_t(_mm256_movemask_ps(_mm256_castsi256_ps(isSource))) << (8 * h);
        roles.targets |= std::uint32_t(_mm256_movemask_ps(_mm256_castsi256_ps(isTarget))) << (8 * h);
    }
    return roles;
}

class RolesFromTable {
public:
    // Built for processors with AVX2 only.
    static constexpr bool kWide = true;

    RolesFromTable(const RoleTable& table, bool byValue, std::int32_t sourceValue)
        : table_(table)
        , byValue_(byValue)
        , sourceValue_(sourceValue)
    {
    }
    __attribute__((target("avx2"))) Roles Of(const ElevationTileClass& tile) const
    {
        return RolesThroughTable(tile, table_, byValue_, sourceValue_);
    }

private:
    const RoleTable& table_;
    bool byValue_;
    std::int32_t sourceValue_;
};

// The roles of the first 255 values from a table's lowest on, a bit each in two 256-bit words, looked up
// eight elements at a time by a lane permute where a gather would be slower. Index 255 holds no role and
// stands for every value outside.
struct RoleBits {
    std::int32_t low = 0;
    std::array<std::uint32_t, 8> sources {};
    std::array<std::uint32_t, 8> targets {};
    // The same roles a byte each, for lookups of 64 values at a time by byte permutes.
    alignas(64) std::array<std::uint8_t, 256> bytes {};

    static constexpr std::size_t kMostValues = 255;

    explicit RoleBits(const RoleTable& table)
        : low(std::int32_t(table.low))
    {
        for (std::size_t index = 0; index < table.count; ++index) {
            sources[index / 32] |= std::uint32_t(table.roles[index] & kSource) << (index % 32);
            targets[index / 32] |= std::uint32_t((table.roles[index] & kTarget) != 0) << (index % 32);
            bytes[index] = std::uint8_t(table.roles[index] & (kSource | kTarget));
        }
    }
};

class RolesFromBits {
public:
    static constexpr bool kWide = true;

    RolesFromBits(const RoleBits& bits, bool byValue, std::int32_t sourceValue)
        : bits_(bits)
        , byValue_(byValue)
        , sourceValue_(sourceValue)
    {
    }

    __attribute__((target("avx2"))) Roles Of(const ElevationTileClass& tile) const
    {
        const __m256i low = _mm256_set1_epi32(bits_.low);
        const __m256i last = _mm256_set1_epi32(std::int32_t(RoleBits::kMostValues));
        const __m256i sourceBits = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(bits_.sources.data()));
        const __m256i targetBits = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(bits_.targets.data()));
        Roles roles;
        for (int h = 0; h < 2; ++h) {
            const __m256i values = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(tile.TerrainElements.data() + 8 * h));
            // The place from the lowest, unsigned, and 255 for every place beyond.
            const __m256i index = _mm256_min_epu32(_mm256_sub_epi32(values, low), last);
            const __m256i word = _mm256_srli_epi32(index, 5);
            // Moves the place's bit to the top, where the movemask reads it.
            const __m256i toTop = _mm256_andnot_si256(index, _mm256_set1_epi32(31));
            const __m256i isTarget = _mm256_sllv_epi32(_mm256_permutevar8x32_epi32(targetBits, word), toTop);
            const __m256i isSource = byValue_ ? _mm256_cmpeq_epi32(values, _mm256_set1_epi32(sourceValue_))
                                              : _mm256_sllv_epi32(_mm256_permutevar8x32_epi32(sourceBits, word), toTop);
            roles.sources |= std::uint32_t(_mm256_movemask_ps(_mm256_castsi256_ps(isSource))) << (8 * h);
            roles.targets |= std::uint32_t(_mm256_movemask_ps(_mm256_castsi256_ps(isTarget))) << (8 * h);
        }
        return roles;
    }

    const RoleBits& Bits() const { return bits_; }
    bool ByValue() const { return byValue_; }
    std::int32_t SourceValue() const { return sourceValue_; }

private:
    const RoleBits& bits_;
    bool byValue_;
    std::int32_t sourceValue_;
};
#endif

} // namespace terrainsurround
