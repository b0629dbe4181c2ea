#include "operations/mapwide/terrainsurround.h"

#include "model/mapclass.h"
#include "operations/mapwide/percentdraw.h"
#include "operations/mapwide/surroundroles.h"
#include "operations/mapwide/terraintable.h"
#include "operations/mapwide/tilemasks.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstring>
#include <vector>

namespace {

using namespace surroundroles;

#if defined(TERRAIN_SURROUND_X86)
bool HasWide()
{
    return __builtin_cpu_supports("avx2") != 0;
}
#endif

// `bits` |= `bits` moved `shift` places toward bit 0.
void OrShiftedDown(std::uint64_t* bits, std::size_t count, std::int64_t shift)
{
    const auto wordShift = std::size_t(shift / 64);
    const auto bitShift = unsigned(shift % 64);
    for (std::size_t w = 0; w + wordShift < count; ++w) {
        std::uint64_t moved = bits[w + wordShift] >> bitShift;
        if (bitShift != 0 && w + wordShift + 1 < count)
            moved |= bits[w + wordShift + 1] << (64 - bitShift);
        bits[w] |= moved;
    }
}

#if defined(TERRAIN_SURROUND_X86)
// The same, four words at a time; the four words after `count` are read too and must be 0.
__attribute__((target("avx2"))) void OrShiftedDownWide(std::uint64_t* bits, std::size_t count, std::int64_t shift)
{
    const auto wordShift = std::size_t(shift / 64);
    const __m128i down = _mm_cvtsi64_si128(shift % 64);
    // 64 (for a whole number of words) moves every bit out.
    const __m128i up = _mm_cvtsi64_si128(64 - shift % 64);
    for (std::size_t w = 0; w + wordShift < count; w += 4) {
        const __m256i here = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(bits + w + wordShift));
        const __m256i next = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(bits + w + wordShift + 1));
        const __m256i moved = _mm256_or_si256(_mm256_srl_epi64(here, down), _mm256_sll_epi64(next, up));
        auto* at = reinterpret_cast<__m256i*>(bits + w);
        _mm256_storeu_si256(at, _mm256_or_si256(_mm256_loadu_si256(at), moved));
    }
}
#endif

// The words SpreadAlong() works in for a row of `width` bits.
std::size_t SpreadWords(std::int64_t width, std::int64_t reach)
{
    return std::size_t((width + 2 * reach + 63) / 64) + 1;
}

// The room SpreadAlong() needs: four more words, read four at a time.
std::size_t SpreadRoom(std::int64_t width, std::int64_t reach)
{
    return SpreadWords(width, reach) + 4;
}

// `to` = every bit of `from` (a row of `width` bits in `words` words) spread `reach` places both ways, through
// `padded` (SpreadRoom() words), a copy with `reach` empty places on each side: each place the union of the
// `span` places from it on, the span doubling each round, then the union of two spans covering 2 x reach + 1.
// `Wide` where the processor has AVX2.
template <bool Wide>
void SpreadAlong(const std::uint64_t* from, std::uint64_t* to, std::size_t words, std::int64_t width, std::int64_t reach,
    std::uint64_t* padded)
{
    bool any = false;
    for (std::size_t w = 0; w < words; ++w)
        any |= from[w] != 0;
    if (!any) {
        std::fill(to, to + words, 0);
        return;
    }
    const std::size_t count = SpreadWords(width, reach);
    std::fill(padded, padded + SpreadRoom(width, reach), 0);
    const auto wordShift = std::size_t(reach / 64);
    const auto bitShift = unsigned(reach % 64);
    for (std::size_t w = 0; w < words; ++w) {
        padded[w + wordShift] |= from[w] << bitShift;
        if (bitShift != 0)
            padded[w + wordShift + 1] |= from[w] >> (64 - bitShift);
    }
    const auto orShiftedDown = [padded, count](std::int64_t shift) {
#if defined(TERRAIN_SURROUND_X86)
        if constexpr (Wide) {
            OrShiftedDownWide(padded, count, shift);
            return;
        }
#endif
        OrShiftedDown(padded, count, shift);
    };
    std::int64_t span = 1;
    for (; 2 * span <= 2 * reach + 1; span *= 2)
        orShiftedDown(span);
    orShiftedDown(2 * reach - span + 1);
    std::copy(padded, padded + words, to);
    if (width % 64 != 0)
        to[words - 1] &= (std::uint64_t(1) << (width % 64)) - 1;
}

// The working memory of the passes on one thread, kept from one pass to the next while it stays small: on some
// systems the first touch of fresh memory costs more than the pass itself.
struct Scratch {
    std::vector<std::uint64_t> bits;
    std::vector<std::uint16_t> targets;

    static Scratch& OfThread()
    {
        thread_local Scratch scratch;
        return scratch;
    }
};

// Lets go of the scratch memory at the end of a pass where it grew beyond what the largest maps ask.
class ScratchLimit {
public:
    explicit ScratchLimit(Scratch& scratch)
        : scratch_(scratch)
    {
    }
    ~ScratchLimit()
    {
        if (scratch_.bits.capacity() > (std::size_t(1) << 19))
            std::vector<std::uint64_t>().swap(scratch_.bits);
        if (scratch_.targets.capacity() > (std::size_t(1) << 20))
            std::vector<std::uint16_t>().swap(scratch_.targets);
    }
    ScratchLimit(const ScratchLimit&) = delete;
    ScratchLimit& operator=(const ScratchLimit&) = delete;

private:
    Scratch& scratch_;
};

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

// The rate below 100 comes in two builds: a plain one, and one for processors with eight-lane integer vectors,
// bit deposits and counts (`kWide`). The pieces of the second carry its target so that they inline into it.
#if defined(TERRAIN_SURROUND_X86)
#define TERRAIN_SURROUND_WIDE __attribute__((target("avx2,bmi,bmi2,popcnt")))
#endif

// The bits of `bits`, from bit 0 up, put in the places of the set bits of `mask`, from the lowest up.
inline std::uint64_t Deposit(std::uint64_t bits, std::uint64_t mask)
{
    std::uint64_t out = 0;
    for (; mask != 0; mask &= mask - 1, bits >>= 1)
        out |= (mask & (~mask + 1)) & (~(bits & 1U) + 1);
    return out;
}

// The bits of `bits` in the places of the set bits of `mask`, brought together from bit 0 up.
inline std::uint64_t Extract(std::uint64_t bits, std::uint64_t mask)
{
    std::uint64_t out = 0;
    for (int at = 0; mask != 0; mask &= mask - 1, ++at)
        out |= std::uint64_t((bits & mask & (~mask + 1)) != 0) << at;
    return out;
}

#if defined(TERRAIN_SURROUND_X86)
TERRAIN_SURROUND_WIDE inline std::uint64_t DepositWide(std::uint64_t bits, std::uint64_t mask)
{
    return _pdep_u64(bits, mask);
}

TERRAIN_SURROUND_WIDE inline std::uint64_t ExtractWide(std::uint64_t bits, std::uint64_t mask)
{
    return _pext_u64(bits, mask);
}
#endif

template <bool kWide> std::uint64_t DepositBy(std::uint64_t bits, std::uint64_t mask)
{
#if defined(TERRAIN_SURROUND_X86)
    if constexpr (kWide)
        return DepositWide(bits, mask);
#endif
    return Deposit(bits, mask);
}

template <bool kWide> std::uint64_t ExtractBy(std::uint64_t bits, std::uint64_t mask)
{
#if defined(TERRAIN_SURROUND_X86)
    if constexpr (kWide)
        return ExtractWide(bits, mask);
#endif
    return Extract(bits, mask);
}

// Each element of the first `count` (a multiple of 8) given the sum of the counts before it and itself, in
// `sums` from its second entry on.
inline void RunningSums(const std::uint32_t* counts, std::uint32_t* sums, std::size_t count)
{
    std::uint32_t sum = 0;
    for (std::size_t x = 0; x < count; ++x) {
        sum += counts[x];
        sums[x + 1] = sum;
    }
}

#if defined(TERRAIN_SURROUND_X86)
TERRAIN_SURROUND_WIDE inline void RunningSumsWide(const std::uint32_t* counts, std::uint32_t* sums, std::size_t count)
{
    const __m256i last = _mm256_set1_epi32(7);
    __m256i before = _mm256_setzero_si256();
    for (std::size_t x = 0; x < count; x += 8) {
        __m256i sum = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(counts + x));
        sum = _mm256_add_epi32(sum, _mm256_slli_si256(sum, 4));
        sum = _mm256_add_epi32(sum, _mm256_slli_si256(sum, 8));
        // The upper four lanes also take the total of the lower four.
        sum = _mm256_add_epi32(sum, _mm256_shuffle_epi32(_mm256_permute2x128_si256(sum, sum, 0x08), 0xFF));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(sums + x + 1), _mm256_add_epi32(sum, before));
        before = _mm256_add_epi32(before, _mm256_permutevar8x32_epi32(sum, last));
    }
}

// One 0 or 1 lane for each of the 8 bits of `byte`.
TERRAIN_SURROUND_WIDE inline __m256i BitLanes(std::uint64_t byte)
{
    return _mm256_cvtepu8_epi32(_mm_cvtsi64_si128(std::int64_t(tilemask::kMarkBytes[byte & 0xFFU])));
}

// Adds 1 to the count of each column whose bit is set in `entering` and takes 1 from each set in `leaving`
// (`words` words each, either may be none).
TERRAIN_SURROUND_WIDE inline void MoveColumnsWide(
    std::uint32_t* columns, const std::uint64_t* entering, const std::uint64_t* leaving, std::size_t words)
{
    for (std::size_t w = 0; w < words; ++w) {
        const std::uint64_t in = entering ? entering[w] : 0;
        const std::uint64_t out = leaving ? leaving[w] : 0;
        if ((in | out) == 0)
            continue;
        for (int b = 0; b < 8; ++b) {
            auto* at = reinterpret_cast<__m256i*>(columns + 64 * w + 8 * std::size_t(b));
            _mm256_storeu_si256(at,
                _mm256_sub_epi32(_mm256_add_epi32(_mm256_loadu_si256(at), BitLanes(in >> (8 * b))), BitLanes(out >> (8 * b))));
        }
    }
}
#endif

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
        for (std::int64_t tx = first; tx < end; ++tx) {
            if (next) {
                // Its values and its marks, which lie in another cache line.
                __builtin_prefetch(next + tx);
                __builtin_prefetch(reinterpret_cast<const char*>(next + tx) + offsetof(ElevationTileClass, NewlyWritten));
            }
            const Roles roles = finder.Of(tiles[tx]);
            targets[tx] = std::uint16_t(roles.targets);
            sources[tx - first] = std::uint16_t(roles.sources & tilemask::Unmarked(tiles[tx]));
        }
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

// The build of ClassifyTiles() that inlines `Finder`'s own.
template <typename Finder> ClassifyRow ClassifierOf()
{
#if defined(TERRAIN_SURROUND_X86)
    if constexpr (Finder::kWide)
        return &ClassifyWide<Finder>;
#endif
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

    // Classifies every tile row up to the one holding grid row y, or the last where y lies beyond it.
    void Through(std::int64_t y)
    {
        const std::int64_t last = std::min(y / kElementsPerTileSide, tileRows_ - 1);
        for (; classified_ <= last; ++classified_) {
            const ElevationTileClass* tiles = map_.MapData.Data.data() + classified_ * tilesAcross_;
            classify_(finder_, tiles, classified_ + 1 < tileRows_ ? tiles + tilesAcross_ : nullptr, tilesAcross_,
                bits_.data() + std::size_t(classified_ * kElementsPerTileSide) % sourceRows_ * words_, words_,
                targets_.data() + std::size_t(classified_) % targetRows_ * std::size_t(tilesAcross_));
        }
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
    std::int64_t classified_ = 0; // the tile rows classified
};

#if defined(TERRAIN_SURROUND_X86)
#define TERRAIN_SURROUND_WIDEST __attribute__((target("avx2,avx512f,avx512bw,avx512vl")))

bool HasWidest()
{
    static const bool widest = __builtin_cpu_supports("avx512f") != 0 && __builtin_cpu_supports("avx512bw") != 0
        && __builtin_cpu_supports("avx512vl") != 0;
    return widest;
}

// MoveColumnsWide() for 16-bit counts, 32 columns a step straight from the bits.
TERRAIN_SURROUND_WIDEST void MoveColumnsNarrow(
    std::uint16_t* columns, const std::uint64_t* entering, const std::uint64_t* leaving, std::size_t words)
{
    const __m512i one = _mm512_set1_epi16(1);
    for (std::size_t w = 0; w < words; ++w) {
        const std::uint64_t in = entering ? entering[w] : 0;
        const std::uint64_t out = leaving ? leaving[w] : 0;
        if ((in | out) == 0)
            continue;
        for (unsigned h = 0; h < 2; ++h) {
            auto* at = reinterpret_cast<__m512i*>(columns + 64 * w + 32 * h);
            __m512i count = _mm512_loadu_si512(at);
            count = _mm512_mask_add_epi16(count, __mmask32(in >> (32 * h)), count, one);
            count = _mm512_mask_sub_epi16(count, __mmask32(out >> (32 * h)), count, one);
            _mm512_storeu_si512(at, count);
        }
    }
}

// The sums of the 16-bit `columns` over each window of `span` from each of the first `count` (a multiple of 32),
// into `squares`, through running sums of the first `padded` (a multiple of 32) in `running` (from its second
// entry on). The sums run modulo 2^16, which leaves every window's exact where no window holds 2^16 or more.
TERRAIN_SURROUND_WIDEST void WindowSumsNarrow(const std::uint16_t* columns, std::uint16_t* running,
    std::uint32_t* squares, std::size_t padded, std::size_t span, std::size_t count)
{
    // Within each 128-bit lane first; then each lane takes the last sum of the lane before, and then the last of
    // the lane two before (which holds the two before that by then).
    const __m512i lanes = _mm512_set_epi16(23, 23, 23, 23, 23, 23, 23, 23, 15, 15, 15, 15, 15, 15, 15, 15, 7, 7, 7,
        7, 7, 7, 7, 7, 0, 0, 0, 0, 0, 0, 0, 0);
    const __m512i twoLanes = _mm512_set_epi16(15, 15, 15, 15, 15, 15, 15, 15, 7, 7, 7, 7, 7, 7, 7, 7, 0, 0, 0, 0,
        0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    const __m512i last = _mm512_set1_epi16(31);
    __m512i before = _mm512_setzero_si512();
    running[0] = 0;
    for (std::size_t x = 0; x < padded; x += 32) {
        __m512i sum = _mm512_loadu_si512(columns + x);
        sum = _mm512_add_epi16(sum, _mm512_bslli_epi128(sum, 2));
        sum = _mm512_add_epi16(sum, _mm512_bslli_epi128(sum, 4));
        sum = _mm512_add_epi16(sum, _mm512_bslli_epi128(sum, 8));
        sum = _mm512_add_epi16(sum, _mm512_maskz_permutexvar_epi16(0xFFFFFF00U, lanes, sum));
        sum = _mm512_add_epi16(sum, _mm512_maskz_permutexvar_epi16(0xFFFF0000U, twoLanes, sum));
        _mm512_storeu_si512(running + x + 1, _mm512_add_epi16(sum, before));
        before = _mm512_add_epi16(before, _mm512_permutexvar_epi16(last, sum));
    }
    for (std::size_t x = 0; x < count; x += 16) {
        const __m256i window = _mm256_sub_epi16(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(running + x + span)),
            _mm256_loadu_si256(reinterpret_cast<const __m256i*>(running + x)));
        _mm512_storeu_si512(squares + x, _mm512_maskz_cvtepu16_epi32(0xFFFF, window));
    }
}
#endif

// How many sources lie in the square of half-width `reach` around each element of one grid row: the
// sources of each column within the window of rows, kept up to date as the rows are asked in order from
// 0, then summed across the row's window through running sums.
template <bool kWide> class SquareCounts {
public:
    // Room after the row's end, so that the columns and the squares can be read 64 at a time.
    static constexpr std::size_t kSpare = 16;

    SquareCounts(CoverBits& sources, std::int64_t width, std::int64_t height, std::int64_t reach)
        : sources_(sources)
        , width_(width)
        , height_(height)
        , reach_(reach)
        , across_(std::min(reach, width - 1))
        , whole_(sources.Words() * 64)
        , columns_(whole_ + std::size_t(2 * across_) + kSpare, 0)
        , running_(whole_ + std::size_t(2 * across_) + kSpare + 1, 0)
        , squares_(whole_ + kSpare, 0)
    {
#if defined(TERRAIN_SURROUND_X86)
        // Where no square holds 2^16 sources, the columns are counted in 16 bits, 32 to a step, on processors
        // with 512-bit vectors.
        const std::int64_t most = (2 * across_ + 1) * (2 * std::min(reach, height - 1) + 1);
        narrow_ = kWide && most < 65536 && HasWidest();
        if (narrow_) {
            columns16_.assign(whole_ + std::size_t(2 * across_) + 64, 0);
            running16_.assign(whole_ + std::size_t(2 * across_) + 64, 0);
        }
#endif
        sources_.Through(std::min(reach, height_ - 1));
        for (std::int64_t y = 0; y <= std::min(reach, height_ - 1); ++y)
            AddRow(sources_.SourceRow(y), 1U, false);
    }

    // Whether any source lies within reach of row y; rows must be asked in order from 0. Where few sources
    // enter or leave the window, only the squares around them change; else the row is summed afresh.
    bool Advance(std::int64_t y)
    {
        sources_.Through(std::min(y + reach_, height_ - 1));
        const std::uint64_t* entering = nullptr;
        const std::uint64_t* leaving = nullptr;
        if (y > 0) {
            if (y + reach_ < height_)
                entering = sources_.SourceRow(y + reach_);
            if (y - reach_ - 1 >= 0)
                leaving = sources_.SourceRow(y - reach_ - 1);
        }
        const std::int64_t in = Count(entering);
        const std::int64_t out = Count(leaving);
        const bool byRanges = !stale_ && (in + out) * (2 * reach_ + 1) <= width_ / 2;
        if (in + out > 0 && !byRanges)
            stale_ = true;
#if defined(TERRAIN_SURROUND_X86)
        if constexpr (kWide) {
            if (!byRanges && in + out > kFewChanges) {
                if (narrow_)
                    MoveColumnsNarrow(columns16_.data() + across_, entering, leaving, sources_.Words());
                else
                    MoveColumnsWide(columns_.data() + across_, entering, leaving, sources_.Words());
                inWindow_ += in - out;
                entering = leaving = nullptr;
            }
        }
#endif
        if (entering)
            AddRow(entering, 1U, byRanges);
        if (leaving)
            AddRow(leaving, ~0U, byRanges);
        if (inWindow_ == 0)
            return false;
        if (stale_) {
            Resum();
            stale_ = false;
        }
        return true;
    }

    // The sources in the square around each column of the row last advanced to, 0 beyond the row's end up to
    // a whole number of 64.
    const std::uint32_t* Squares() const { return squares_.data(); }

private:
    // Up to this many sources entering and leaving are added one by one.
    static constexpr std::int64_t kFewChanges = 16;

    std::int64_t Count(const std::uint64_t* row) const
    {
        std::int64_t count = 0;
        if (row)
            for (std::size_t w = 0; w < sources_.Words(); ++w)
                count += std::popcount(row[w]);
        return count;
    }

    // Adds `step` (1 or -1) for each source of `row` to its column and, `toSquares`, to the squares around it.
    void AddRow(const std::uint64_t* row, std::uint32_t step, bool toSquares)
    {
        for (std::size_t w = 0; w < sources_.Words(); ++w)
            for (std::uint64_t bits = row[w]; bits != 0; bits &= bits - 1) {
                const auto x = std::int64_t(w * 64) + std::countr_zero(bits);
                if (narrow_)
                    columns16_[std::size_t(x + across_)] += std::uint16_t(step);
                else
                    columns_[std::size_t(x + across_)] += step;
                inWindow_ += step == 1U ? 1 : -1;
                if (!toSquares)
                    continue;
                const std::int64_t last = std::min(x + reach_, width_ - 1);
                for (std::int64_t at = std::max<std::int64_t>(x - reach_, 0); at <= last; ++at)
                    squares_[std::size_t(at)] += step;
            }
    }

    // The columns lie `across_` places on, with as many empty ones on either side (a square reaching further
    // across covers the whole row anyway), so that every square is the difference of two running sums.
    void Resum()
    {
        const std::size_t padded = (std::size_t(width_ + 2 * across_) + 7) / 8 * 8;
        const std::size_t span = std::size_t(2 * across_ + 1);
        const std::size_t count = (std::size_t(width_) + 7) / 8 * 8;
#if defined(TERRAIN_SURROUND_X86)
        if (narrow_)
            WindowSumsNarrow(columns16_.data(), running16_.data(), squares_.data(),
                (std::size_t(width_ + 2 * across_) + 31) / 32 * 32, span, (std::size_t(width_) + 31) / 32 * 32);
        else if constexpr (kWide)
            ResumWide(padded, span, count);
        else
#endif
        {
            RunningSums(columns_.data(), running_.data(), padded);
            for (std::size_t x = 0; x < count; ++x)
                squares_[x] = running_[x + span] - running_[x];
        }
        std::fill(squares_.begin() + std::ptrdiff_t(width_), squares_.begin() + std::ptrdiff_t(whole_), 0);
    }

#if defined(TERRAIN_SURROUND_X86)
    TERRAIN_SURROUND_WIDE void ResumWide(std::size_t padded, std::size_t span, std::size_t count)
    {
        RunningSumsWide(columns_.data(), running_.data(), padded);
        for (std::size_t x = 0; x < count; x += 8) {
            const __m256i to = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(running_.data() + x + span));
            const __m256i from = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(running_.data() + x));
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(squares_.data() + x), _mm256_sub_epi32(to, from));
        }
    }
#endif

    CoverBits& sources_;
    std::int64_t width_;
    std::int64_t height_;
    std::int64_t reach_;
    std::int64_t across_;
    std::size_t whole_; // the row's places rounded up to a whole number of 64
    std::vector<std::uint32_t> columns_;
    std::vector<std::uint32_t> running_;
    std::vector<std::uint32_t> squares_;
    std::int64_t inWindow_ = 0;
    bool stale_ = true; // the squares are yet to be summed from the columns
    // The columns in 16 bits instead, where they are counted so.
    bool narrow_ = false;
    std::vector<std::uint16_t> columns16_;
    std::vector<std::uint16_t> running16_;
};

// 64 elements of one grid row (16 tiles) as the draws see them.
struct RowWord {
    std::uint64_t live = 0; // the targets with a covering source, one bit per element
    std::uint64_t ones = 0; // those covered by exactly one
    // No more than the covering sources of any live element.
    std::uint32_t fewest = 0;
};

inline RowWord WordOf(const std::uint32_t* squares, std::uint64_t targets)
{
    RowWord word;
    std::uint32_t fewest = ~0U;
    for (int e = 0; e < 64; ++e) {
        const std::uint32_t draws = squares[e];
        const std::uint64_t live = ((targets >> e) & 1U) != 0 && draws != 0 ? 1U : 0U;
        word.live |= live << e;
        word.ones |= (live != 0 && draws == 1 ? std::uint64_t(1) : 0U) << e;
        fewest = live != 0 ? std::min(fewest, draws) : fewest;
    }
    word.fewest = fewest;
    return word;
}

#if defined(TERRAIN_SURROUND_X86)
// The counts as bytes, 32 elements at a time, each at most 255 (as many as a window of answers and more read
// the same); the fewest is taken over every element with a covering source, targets or not.
TERRAIN_SURROUND_WIDE inline RowWord WordOfWide(const std::uint32_t* squares, std::uint64_t targets)
{
    const auto* at = reinterpret_cast<const __m256i*>(squares);
    // Packing within each half leaves the bytes of 4 elements in this order of 32-bit lanes.
    const __m256i order = _mm256_setr_epi32(0, 4, 1, 5, 2, 6, 3, 7);
    const __m256i zero = _mm256_setzero_si256();
    const __m256i one = _mm256_set1_epi8(1);
    std::uint64_t zeros = 0;
    std::uint64_t ones = 0;
    __m256i least = _mm256_set1_epi8(-1);
    for (int h = 0; h < 2; ++h) {
        // Signed saturation first: a count beyond 32767 stays positive on its way to 255.
        const __m256i low = _mm256_packs_epi32(_mm256_loadu_si256(at + 4 * h), _mm256_loadu_si256(at + 4 * h + 1));
        const __m256i high = _mm256_packs_epi32(_mm256_loadu_si256(at + 4 * h + 2), _mm256_loadu_si256(at + 4 * h + 3));
        const __m256i draws = _mm256_permutevar8x32_epi32(_mm256_packus_epi16(low, high), order);
        const __m256i none = _mm256_cmpeq_epi8(draws, zero);
        zeros |= std::uint64_t(std::uint32_t(_mm256_movemask_epi8(none))) << (32 * h);
        ones |= std::uint64_t(std::uint32_t(_mm256_movemask_epi8(_mm256_cmpeq_epi8(draws, one)))) << (32 * h);
        least = _mm256_min_epu8(least, _mm256_or_si256(draws, none));
    }
    __m128i fewest = _mm_min_epu8(_mm256_castsi256_si128(least), _mm256_extracti128_si256(least, 1));
    fewest = _mm_min_epu8(fewest, _mm_srli_epi16(fewest, 8));
    fewest = _mm_minpos_epu16(_mm_and_si128(fewest, _mm_set1_epi16(0xFF)));
    RowWord word;
    word.live = targets & ~zeros;
    word.ones = word.live & ones;
    word.fewest = std::uint32_t(_mm_cvtsi128_si32(fewest)) & 0xFFU;
    return word;
}
#endif

// The draws of a rate below 100, read 64 at a time as bits: one per covering source, until one is taken (a
// draw after that could only write the same value again). The draws are taken from the generator when the
// run ends. An element covered by d sources whose next draws first answer yes at the f-th (from 0) is taken
// when f < d, and uses f + 1 draws if so, else d.
template <bool kWide> class PercentRun {
public:
    PercentRun(PercentDraw& draw, std::int32_t percent)
        : takes_(draw, percent)
    {
    }

    // The elements of a row word taken, one bit each, in the order of their bits; `draws` the covering sources
    // of each element.
    std::uint64_t TakeWord(const RowWord& word, const std::uint32_t* draws)
    {
        if (word.ones == word.live) {
            // One draw each: the answers themselves.
            const int count = std::popcount(word.live);
            const std::uint64_t taken = DepositBy<kWide>(takes_.Peek(count), word.live);
            takes_.Use(count);
            return taken;
        }
        if (word.ones == 0 && word.fewest >= kFewestForRuns)
            return TakeRuns(word.live, word.fewest, draws);
        return TakeMixed(word.live, word.ones, draws);
    }

private:
    // Below this many covering sources the elements are taken one by one: a run of noes as long is too likely.
    static constexpr std::uint32_t kFewestForRuns = 4;

    // A bit for each place of `bits` that starts a run of `length` (1 to 63) set bits.
    static std::uint64_t RunStarts(std::uint64_t bits, std::uint32_t length)
    {
        std::uint32_t covered = 1;
        for (; 2 * covered <= length; covered *= 2)
            bits &= bits >> covered;
        return bits & (bits >> (length - covered));
    }

    // The elements of `live`, each covered by at least `fewest` sources. Up to the first run of `fewest` noes
    // among the answers, every element is taken at its next yes: as many elements as there are yeses before
    // that run go at once. The one that meets the run goes alone.
    std::uint64_t TakeRuns(std::uint64_t live, std::uint32_t fewest, const std::uint32_t* draws)
    {
        std::uint64_t taken = 0;
        while (live != 0) {
            const std::uint64_t window = takes_.Peek(64);
            // A run of 64 noes or more: the window is all noes and holds no yes before it anyway.
            const std::uint64_t runs = fewest < 64 ? RunStarts(~window, fewest) : 0;
            const std::uint64_t yeses = runs != 0 ? window & ((runs & (~runs + 1)) - 1) : window;
            if (yeses == 0) {
                const int element = std::countr_zero(live);
                taken |= std::uint64_t(TakeOne(draws[element])) << element;
                live &= live - 1;
                continue;
            }
            const int count = std::popcount(live);
            const int yesCount = std::popcount(yeses);
            if (yesCount >= count) {
                const std::uint64_t last = DepositBy<kWide>(std::uint64_t(1) << (count - 1), yeses);
                takes_.Use(std::countr_zero(last) + 1);
                return taken | live;
            }
            const std::uint64_t first = DepositBy<kWide>((std::uint64_t(1) << yesCount) - 1, live);
            taken |= first;
            live ^= first;
            takes_.Use(64 - std::countl_zero(yeses));
        }
        return taken;
    }

    // The elements of `live`, some covered more than once, window by window of answers. Only the elements covered
    // more than once go one by one, each from its first answer to its first yes or past its draws; each element
    // covered once takes one answer as it stands. An element's first answer is then the answers those before it
    // used, and whether it is taken its last answer. When the next element's draws go beyond the window, the
    // elements so far take their answers together and a new window starts.
    std::uint64_t TakeMixed(std::uint64_t live, std::uint64_t ones, const std::uint32_t* draws)
    {
        const std::uint64_t several = live & ~ones;
        std::uint64_t taken = 0;
        std::uint64_t window = takes_.Peek(64);
        // The elements covered once not yet given their answers, and those covered more than once done with.
        std::uint64_t waiting = ones;
        std::uint64_t severalDone = 0;
        // The first and last answers of the elements covered more than once in this window, a bit each.
        std::uint64_t firsts = 0;
        std::uint64_t lasts = 0;
        std::uint32_t usedBySeveral = 0;
        // Hands the window's first `used` answers out: to the elements covered more than once gone through (those
        // of `upTo`), and the rest in order to `handed`, covered once.
        const auto handOut = [&](std::uint64_t handed, std::uint64_t upTo, std::uint32_t used) {
            // Every answer from an element's first to its last, each span the difference of its ends (one past
            // the last wrapping to 0 at the window's end).
            const std::uint64_t singles = LowBits(used) & ~((lasts << 1) - firsts);
            const std::uint64_t severalHere = several & upTo & ~severalDone;
            taken |= DepositBy<kWide>(ExtractBy<kWide>(window, singles), handed)
                | DepositBy<kWide>(ExtractBy<kWide>(window, lasts), severalHere);
            takes_.Use(int(used));
            window = takes_.Peek(64);
            waiting &= ~handed;
            severalDone |= severalHere;
            firsts = lasts = 0;
            usedBySeveral = 0;
        };
        // Hands out the answers of the elements before those of `upTo` that are still waiting, in two windows where
        // the elements covered once among them do not all fit in this one.
        const auto handOutUpTo = [&](std::uint64_t upTo) {
            auto at = usedBySeveral + std::uint32_t(std::popcount(waiting & upTo));
            if (at > 64) {
                handOut(DepositBy<kWide>(LowBits(64 - usedBySeveral), waiting & upTo), upTo, 64);
                at = std::uint32_t(std::popcount(waiting & upTo));
            }
            handOut(waiting & upTo, upTo, at);
        };
        for (std::uint64_t rest = several; rest != 0; rest &= rest - 1) {
            const int element = std::countr_zero(rest);
            const std::uint64_t below = (std::uint64_t(1) << element) - 1;
            const std::uint32_t most = draws[element];
            auto at = usedBySeveral + std::uint32_t(std::popcount(waiting & below));
            if (at + most > 64) [[unlikely]] {
                handOutUpTo(below);
                at = 0;
                if (most > 64) {
                    taken |= std::uint64_t(TakeOne(most)) << element;
                    severalDone |= std::uint64_t(1) << element;
                    window = takes_.Peek(64);
                    continue;
                }
            }
            // Below 63 here. 64 where no yes is left.
            const auto first = std::uint32_t(std::countr_zero(window >> at));
            const std::uint32_t used = std::min(first + 1, most);
            firsts |= std::uint64_t(1) << at;
            lasts |= std::uint64_t(1) << (at + used - 1);
            usedBySeveral += used;
        }
        handOutUpTo(~std::uint64_t(0));
        return taken;
    }

    static std::uint64_t LowBits(std::uint32_t count)
    {
        return count >= 64 ? ~std::uint64_t(0) : (std::uint64_t(1) << count) - 1;
    }

    // Whether one of at most `draws` draws is taken, one or more.
    bool TakeOne(std::uint32_t draws)
    {
        std::uint64_t window = takes_.Peek(64);
        while (draws > 64) {
            if (window != 0) {
                takes_.Use(std::countr_zero(window) + 1);
                return true;
            }
            takes_.Use(64);
            draws -= 64;
            window = takes_.Peek(64);
        }
        const auto first = std::uint32_t(std::countr_zero(window));
        const bool taken = first < draws;
        takes_.Use(int(taken ? first + 1 : draws));
        return taken;
    }

    PercentTakes takes_;
};

// Below rate 100 the elements are visited row by row across the whole map, as the draws go, 64 at a time (a
// row of 16 tiles): `cover` the sources and the targets of each tile as the pass started, classified as the rows
// come near. What a tile row's 4 grid rows take is gathered first and written tile by tile after them, so that
// each tile is met once.
template <bool kWide>
[[gnu::always_inline]] inline void DrawRows(MapClass& map, CoverBits& cover,
    std::int64_t reach, std::int32_t newValue, std::int32_t percent, PercentDraw& draw)
{
    const std::int64_t tilesAcross = map.MapXTiles;
    const std::int64_t across = tilesAcross * kElementsPerTileSide;
    const std::int64_t down = std::int64_t(map.MapYTiles) * kElementsPerTileSide;
    const std::size_t words = cover.Words();
    SquareCounts<kWide> counts(cover, across, down, reach);
    PercentRun<kWide> run(draw, percent);
    // Each tile's elements taken in the tile row, 16 tiles to a word of the grid row.
    std::vector<std::uint16_t> taken(16 * words, 0);
    bool anyTaken = false;
    for (std::int64_t y = 0; y < down; ++y) {
        const int rowInTile = int(y % kElementsPerTileSide) * kElementsPerTileSide;
        // Each tile's 4 bits of the row, 16 bits apart.
        const std::uint64_t rowBits = std::uint64_t(0x000F000F000F000FULL) << rowInTile;
        if (counts.Advance(y)) {
            const std::uint16_t* tileTargets = cover.Targets(y / kElementsPerTileSide);
            const std::uint32_t* squares = counts.Squares();
            for (std::size_t w = 0; w < words; ++w) {
                const auto firstTile = std::int64_t(16 * w);
                std::uint64_t rowTargets = 0;
                if (firstTile + 16 <= tilesAcross) {
                    for (int q = 0; q < 4; ++q) {
                        std::uint64_t four;
                        std::memcpy(&four, tileTargets + firstTile + 4 * q, sizeof(four));
                        rowTargets |= ExtractBy<kWide>(four, rowBits) << (16 * q);
                    }
                } else {
                    for (std::int64_t t = firstTile; t < tilesAcross; ++t)
                        rowTargets |= std::uint64_t((tileTargets[t] >> rowInTile) & 0xFU) << (4 * (t - firstTile));
                }
                if (rowTargets == 0)
                    continue;
                const std::uint32_t* wordSquares = squares + 64 * w;
                RowWord word;
#if defined(TERRAIN_SURROUND_X86)
                if constexpr (kWide)
                    word = WordOfWide(wordSquares, rowTargets);
                else
#endif
                    word = WordOf(wordSquares, rowTargets);
                if (word.live == 0)
                    continue;
                const std::uint64_t wordTaken = run.TakeWord(word, wordSquares);
                if (wordTaken == 0)
                    continue;
                anyTaken = true;
                for (int q = 0; q < 4; ++q) {
                    const std::uint64_t bits = DepositBy<kWide>(wordTaken >> (16 * q), rowBits);
                    std::uint64_t four;
                    std::memcpy(&four, taken.data() + 16 * w + 4 * std::size_t(q), sizeof(four));
                    four |= bits;
                    std::memcpy(taken.data() + 16 * w + 4 * std::size_t(q), &four, sizeof(four));
                }
            }
        }
        if (rowInTile != kElementsPerTile - kElementsPerTileSide || !anyTaken)
            continue;
        ElevationTileClass* tiles = map.MapData.Data.data() + (y / kElementsPerTileSide) * tilesAcross;
        for (std::int64_t tx = 0; tx < tilesAcross; ++tx) {
            const std::uint32_t write = taken[std::size_t(tx)];
            if (write == 0)
                continue;
#if defined(TERRAIN_SURROUND_X86)
            if constexpr (kWide) {
                WriteTileWide(tiles[tx], write, newValue);
                continue;
            }
#endif
            WriteTile(tiles[tx], write, newValue);
        }
        std::fill(taken.begin(), taken.end(), 0);
        anyTaken = false;
    }
}

__attribute__((flatten)) void DrawRowsPlain(MapClass& map, CoverBits& cover,
    std::int64_t reach, std::int32_t newValue, std::int32_t percent, PercentDraw& draw)
{
    DrawRows<false>(map, cover, reach, newValue, percent, draw);
}

#if defined(TERRAIN_SURROUND_X86)
TERRAIN_SURROUND_WIDE __attribute__((flatten)) void DrawRowsWide(MapClass& map,
    CoverBits& cover, std::int64_t reach, std::int32_t newValue, std::int32_t percent, PercentDraw& draw)
{
    DrawRows<true>(map, cover, reach, newValue, percent, draw);
}
#endif

// The elements below rate 100, by the quickest build the processor allows (unless the pass asks for the portable
// one); `cover` as DrawRows takes it.
void DrawBelowFull(MapClass& map, CoverBits& cover, std::int64_t reach,
    std::int32_t newValue, std::int32_t percent, PercentDraw& draw, TerrainPassForm form)
{
#if defined(TERRAIN_SURROUND_X86)
    static const bool wide = __builtin_cpu_supports("avx2") != 0 && __builtin_cpu_supports("bmi") != 0
        && __builtin_cpu_supports("bmi2") != 0 && __builtin_cpu_supports("popcnt") != 0;
    if (wide && form == TerrainPassForm::Fastest) {
        DrawRowsWide(map, cover, reach, newValue, percent, draw);
        return;
    }
#endif
    DrawRowsPlain(map, cover, reach, newValue, percent, draw);
}


// The pass at rate 100 and above, where every target within a source's square is written with no draw. The
// map is read once, a tile row at a time: each row's tiles are classified, their sources spread along their
// element rows and added to a window of rows, and each tile row is written as soon as every source row within
// reach below it has come in, while its tiles are still in the cache. Down the rows the window is cut into
// blocks of 2 x reach + 1 rows; a row's square meets at most two of them, so its cover is the union of the rows
// from it to the end of its block (kept per block, made when the block is complete) and of the rows from the
// next block's start to the newest (one running union).
// How far ahead of the tile it classifies the pass asks for the tiles, in tiles, to be written.
constexpr std::uintptr_t kReadAhead = 32;
// The least reach down from which the pass also writes each tile as it classifies it, as far as the rows above
// already cover it: with the next rows the squares' upper parts soon cover the whole tile row, and the second
// visit a few tile rows later finds nothing left to write.
constexpr std::int64_t kEarlyReach = 4;
template <typename Finder>
[[gnu::always_inline]] inline void SurroundEvery(MapClass& map, Finder& finder, std::int32_t newValue, std::int32_t width)
{
    const std::int64_t tilesAcross = map.MapXTiles;
    const std::int64_t tileRows = map.MapYTiles;
    const std::int64_t across = tilesAcross * kElementsPerTileSide;
    const std::int64_t down = tileRows * kElementsPerTileSide;
    // A square wider than the map reaches as far as one as wide as the map.
    const std::int64_t reachAlong = std::min<std::int64_t>(width, across - 1);
    const std::int64_t reachDown = std::min<std::int64_t>(width, down - 1);
    const auto words = std::size_t((across + 63) / 64);
    const std::int64_t block = 2 * reachDown + 1;
    // The rows of two blocks, a slot each, or of all the rows where they are fewer: row `in` (counted from
    // `reachDown` rows above the map) in slot in % ringRows.
    const auto ringRows = std::size_t(std::min(2 * block, down + 2 * reachDown));
    // Tile row t is classified when its first element row comes in and written when its last one's square is
    // complete, (reachDown + 3) / 4 tile rows later.
    const std::int64_t targetRows = std::min<std::int64_t>(tileRows, (reachDown + 3) / kElementsPerTileSide + 1);

    Scratch& scratch = Scratch::OfThread();
    const ScratchLimit limit(scratch);
    const std::size_t side = kElementsPerTileSide;
    scratch.bits.resize((ringRows + 3 * side + 1) * words + SpreadRoom(across, reachAlong));
    std::uint64_t* const ring = scratch.bits.data();
    // The sources of the tile row last classified, an element row each; the covers of the tile row being made;
    // the union of the newest block's rows so far; the room SpreadAlong() works in.
    std::uint64_t* const sourceRows = ring + ringRows * words;
    std::uint64_t* const coverRows = sourceRows + side * words;
    std::uint64_t* const aboveRows = coverRows + side * words;
    std::uint64_t* const running = aboveRows + side * words;
    std::uint64_t* const padded = running + words;
    // Each tile row's targets, rounded up to whole words of 16 tiles.
    const std::size_t targetsAcross = words * 16;
    scratch.targets.resize(std::size_t(targetRows) * targetsAcross);
    // Writes the targets of 16 tiles from `tiles` on that `rows` (four element rows) cover, and takes them
    // from `targets`.
    const auto writeCovered = [words, newValue](ElevationTileClass* tiles, const std::uint64_t* rows, std::uint16_t* targets) {
        alignas(16) std::uint16_t writes[16];
        TilesOfRows(rows, words, writes);
        std::uint32_t any = 0;
        for (std::size_t i = 0; i < 16; ++i) {
            writes[i] &= targets[i];
            targets[i] &= std::uint16_t(~writes[i]);
            any |= std::uint32_t(writes[i] != 0) << i;
        }
        for (; any != 0; any &= any - 1) {
            const auto i = std::size_t(std::countr_zero(any));
#if defined(TERRAIN_SURROUND_X86)
            if constexpr (Finder::kWide) {
                WriteTileWide(tiles[i], writes[i], newValue);
                continue;
            }
#endif
            WriteTile(tiles[i], writes[i], newValue);
        }
    };

    for (std::int64_t in = 0; in < down + 2 * reachDown; ++in) {
        const std::int64_t y = in - reachDown;
        std::uint64_t* const slot = ring + std::size_t(in) % ringRows * words;
        if (y >= 0 && y < down) {
            if (y % kElementsPerTileSide == 0) {
                const std::int64_t ty = y / kElementsPerTileSide;
                ElevationTileClass* tiles = map.MapData.Data.data() + ty * tilesAcross;
                std::uint16_t* rowTargets = scratch.targets.data() + std::size_t(ty % targetRows) * targetsAcross;
                // Each element row r's square holds the rows counted here from in - reachDown + r on; those up
                // to in - 1 have come in, and the union of them written now, while the tiles are at hand, is
                // written no later (a row of the ring is its own spread, or once its block is complete the union
                // of it and the rows after it to the block's end, none beyond in - 1).
                const bool early = reachDown >= kEarlyReach;
                if (early) {
                    std::fill(aboveRows, aboveRows + side * words, 0);
                    for (std::int64_t row = in - 1; row >= in - reachDown; --row) {
                        const std::uint64_t* from = ring + std::size_t(row) % ringRows * words;
                        const auto r = std::size_t(std::min<std::int64_t>(row - (in - reachDown), side - 1));
                        std::uint64_t* to = aboveRows + r * words;
                        const std::uint64_t* below = r + 1 < side ? to + words : to;
                        for (std::size_t w = 0; w < words; ++w)
                            to[w] = below[w] | from[w];
                    }
                }
                // 16 tiles to a word; the targets beyond the row's end are none.
                for (std::size_t w = 0; w < words; ++w) {
                    alignas(16) std::uint16_t sources[16] = {};
                    alignas(16) std::uint16_t targets[16] = {};
                    const auto first = std::int64_t(w) * 16;
                    const std::int64_t end = std::min<std::int64_t>(tilesAcross, first + 16);
                    for (std::int64_t tx = first; tx < end; ++tx) {
                        // (on the next tile row near the end; past the map, a hint that reads nothing)
                        const std::uintptr_t ahead
                            = reinterpret_cast<std::uintptr_t>(tiles + tx) + kReadAhead * sizeof(ElevationTileClass);
                        __builtin_prefetch(reinterpret_cast<const void*>(ahead), 1);
                        __builtin_prefetch(reinterpret_cast<const void*>(ahead + 63), 1);
                        __builtin_prefetch(reinterpret_cast<const void*>(ahead + offsetof(ElevationTileClass, NewlyWritten) + 15), 1);
                        const Roles roles = finder.Of(tiles[tx]);
                        targets[tx - first] = std::uint16_t(roles.targets);
                        sources[tx - first] = std::uint16_t(roles.sources & tilemask::Unmarked(tiles[tx]));
                    }
                    RowsOfTiles(sources, sourceRows + w, words);
                    if (early)
                        writeCovered(tiles + first, aboveRows + w, targets);
                    std::copy(targets, targets + 16, rowTargets + first);
                }
            }
            SpreadAlong<Finder::kWide>(sourceRows + std::size_t(y % kElementsPerTileSide) * words, slot, words, across, reachAlong, padded);
        } else {
            std::fill(slot, slot + words, 0);
        }

        if (in % block == 0)
            std::copy(slot, slot + words, running);
        else
            for (std::size_t w = 0; w < words; ++w)
                running[w] |= slot[w];
        if (in % block == block - 1)
            // The block is complete: each of its rows becomes the union of the rows from it to the block's end.
            for (std::int64_t row = in - 1; row > in - block; --row) {
                std::uint64_t* to = ring + std::size_t(row) % ringRows * words;
                const std::uint64_t* next = ring + std::size_t(row + 1) % ringRows * words;
                for (std::size_t w = 0; w < words; ++w)
                    to[w] |= next[w];
            }

        // Element row `done`'s square spans the rows from `done` to `in` as counted here, complete now.
        const std::int64_t done = in - 2 * reachDown;
        if (done < 0)
            continue;
        const std::uint64_t* toBlockEnd = ring + std::size_t(done) % ringRows * words;
        std::uint64_t* cover = coverRows + std::size_t(done % kElementsPerTileSide) * words;
        if (done % block == 0)
            std::copy(toBlockEnd, toBlockEnd + words, cover);
        else
            for (std::size_t w = 0; w < words; ++w)
                cover[w] = toBlockEnd[w] | running[w];
        if (done % kElementsPerTileSide != kElementsPerTileSide - 1)
            continue;

        const std::int64_t ty = done / kElementsPerTileSide;
        ElevationTileClass* tiles = map.MapData.Data.data() + ty * tilesAcross;
        std::uint16_t* rowTargets = scratch.targets.data() + std::size_t(ty % targetRows) * targetsAcross;
        for (std::size_t w = 0; w < words; ++w)
            writeCovered(tiles + w * 16, coverRows + w, rowTargets + w * 16);
    }
}

// The pass shared by both variants; `finder.Of(tile)` gives the roles the elements' values at the start give
// them. The tiles are read for their roles once, a tile row at a time, and written soon after while still in the
// cache.
template <typename Finder>
[[gnu::always_inline]] inline void Surround(MapClass& map, Finder& finder, std::int32_t newValue, std::int32_t percent, std::int32_t width,
    PercentDraw& draw, TerrainPassForm form)
{
    const std::int64_t tilesAcross = map.MapXTiles;
    const std::int64_t tileRows = map.MapYTiles;
    const std::int64_t across = tilesAcross * kElementsPerTileSide;
    const std::int64_t down = tileRows * kElementsPerTileSide;
    const std::int64_t reach = std::min<std::int64_t>(width, std::max(across, down));

    if (percent >= 100) {
        SurroundEvery(map, finder, newValue, width);
        return;
    }

    Scratch& scratch = Scratch::OfThread();
    const ScratchLimit limit(scratch);
    CoverBits cover(map, reach, scratch.bits, scratch.targets, ClassifierOf<Finder>(), &finder);
    DrawBelowFull(map, cover, reach, newValue, percent, draw, form);
}

#if defined(TERRAIN_SURROUND_X86)
// The pass with the roles through the table, built for processors with eight-lane gathers.
__attribute__((target("avx2"))) void SurroundThroughTable(MapClass& map, const RoleTable& table, bool byValue,
    std::int32_t sourceValue, std::int32_t newValue, std::int32_t percent, std::int32_t width, PercentDraw& draw,
    TerrainPassForm form)
{
    RolesFromTable finder(table, byValue, sourceValue);
    Surround(map, finder, newValue, percent, width, draw, form);
}

// The pass with the roles through the bits of a table of at most 255 values.
__attribute__((target("avx2"))) void SurroundThroughBits(MapClass& map, const RoleTable& table, bool byValue,
    std::int32_t sourceValue, std::int32_t newValue, std::int32_t percent, std::int32_t width, PercentDraw& draw,
    TerrainPassForm form)
{
    const RoleBits bits(table);
    RolesFromBits finder(bits, byValue, sourceValue);
    Surround(map, finder, newValue, percent, width, draw, form);
}
#endif

bool Checked(const MapClass& map, std::int32_t percent, std::int32_t width)
{
    return width > 0 && percent > 0 && map.MapXTiles > 0 && map.MapYTiles > 0
        && map.MapData.Size() >= map.MapTileCount();
}

// Runs the pass with the quickest way of finding roles the table and the processor allow. `role(value)` is
// the answer for one value; `byValue` and `sourceValue` as RolesThroughTable takes them.
template <typename Role>
void SurroundWith(MapClass& map, const TerrainElementListClass* table, Role role, bool byValue,
    std::int32_t sourceValue, std::int32_t newValue, std::int32_t percent, std::int32_t width, PercentDraw& draw,
    TerrainPassForm form)
{
    RoleTable roles;
    if (!MakeRoleTable(table, roles, role)) {
        RolesByValue<Role> finder(role);
        Surround(map, finder, newValue, percent, width, draw, form);
        return;
    }
#if defined(TERRAIN_SURROUND_X86)
    if (HasWide() && roles.count <= RoleBits::kMostValues) {
        SurroundThroughBits(map, roles, byValue, sourceValue, newValue, percent, width, draw, form);
        return;
    }
    if (HasWide()) {
        SurroundThroughTable(map, roles, byValue, sourceValue, newValue, percent, width, draw, form);
        return;
    }
#endif
    const auto fromTable = [&roles, byValue, sourceValue](std::int32_t value) {
        if (byValue)
            return value == sourceValue ? kSource : roles.Of(value);
        return roles.Of(value);
    };
    RolesByValue<decltype(fromTable)> finder(fromTable);
    Surround(map, finder, newValue, percent, width, draw, form);
}

} // namespace

void MapSurroundTerrain(MapClass& map, const TerrainElementListClass* table, std::int32_t newValue,
    std::int32_t sourceValue, std::int32_t percent, std::int32_t width, PercentDraw& draw,
    TerrainPassForm form)
{
    if (!map.MapData.Exists() || !Checked(map, percent, width))
        return;
    TerrainValueLookup lookup(table);
    const auto role = [&lookup, sourceValue](std::int32_t value) {
        if (value == sourceValue)
            return kSource;
        const TerrainValueLookup::Answer answer = lookup.Of(value);
        return answer.hasEntry && answer.overwriteable ? kTarget : 0U;
    };
    SurroundWith(map, table, role, true, sourceValue, newValue, percent, width, draw, form);
}

void MapSurroundTerrainByCategory(MapClass& map, const TerrainElementListClass* table, std::int32_t newValue,
    QByteArrayView category, std::int32_t percent, std::int32_t width, PercentDraw& draw,
    TerrainPassForm form)
{
    if (!map.MapData.Exists() || !table || table->ListAllCount() <= 0 || !Checked(map, percent, width))
        return;
    TerrainValueLookup lookup(table, category);
    const auto role = [&lookup](std::int32_t value) {
        const TerrainValueLookup::Answer answer = lookup.Of(value);
        if (!answer.hasEntry)
            return 0U;
        return answer.inCategory ? kSource : answer.overwriteable ? kTarget : 0U;
    };
    SurroundWith(map, table, role, false, 0, newValue, percent, width, draw, form);
}
