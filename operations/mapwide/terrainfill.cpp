#include "operations/mapwide/terrainfill.h"

#include "model/mapclass.h"
#include "operations/mapwide/percentdraw.h"
#include "operations/mapwide/terraintable.h"
#include "operations/mapwide/tilemasks.h"

#include <algorithm>
#include <bit>
#include <cstring>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define Q7V_TERRAIN_PASS_WIDE 1
#include <immintrin.h>
#endif

namespace {

int TileCount(const MapClass& map)
{
    return std::max(0, std::min(map.MapTileCount(), map.MapData.Size()));
}

// Writes `newValue` into each element not yet written of the mask `eligible` gives for a tile, at the rate,
// and marks it. The draws fall to the eligible elements in order: a tile's run of answers is laid on them.
template <typename Eligible>
void ReplaceUnmarked(MapClass& map, std::int32_t newValue, std::int32_t percent, PercentDraw& draw, Eligible eligible)
{
    const int tiles = TileCount(map);
    if (percent == 100) {
        for (int i = 0; i < tiles; ++i) {
            ElevationTileClass& tile = map.MapData.Data[std::size_t(i)];
            const std::uint32_t write = eligible(tile) & ~tilemask::Marked(tile);
            if (write != 0)
                tilemask::WriteAndMark(tile, newValue, write);
        }
        return;
    }
    PercentTakes takes(draw, percent);
    for (int i = 0; i < tiles; ++i) {
        ElevationTileClass& tile = map.MapData.Data[std::size_t(i)];
        const std::uint32_t candidates = eligible(tile) & ~tilemask::Marked(tile);
        if (candidates == 0)
            continue;
        const std::uint32_t write = tilemask::Lay(takes.Next(tilemask::Count(candidates)), candidates);
        if (write != 0)
            tilemask::WriteAndMark(tile, newValue, write);
    }
}


// How the wide pass tells a tile's eligible elements: by the filter's 256 bits, by gathering from its byte
// table, by equality with one value, or all of them.
enum class Eligibility { Bits, Gather, Equal, Every };

Eligibility ByFilter(const TerrainValueFilter::Flat& flat)
{
    return flat.words ? Eligibility::Bits : Eligibility::Gather;
}

#if Q7V_TERRAIN_PASS_WIDE
#define Q7V_WIDEST __attribute__((target("avx512f,avx512bw,avx512vl,avx512dq,bmi2,popcnt")))

bool WidestSupported()
{
    static const bool supported = __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw")
        && __builtin_cpu_supports("avx512vl") && __builtin_cpu_supports("avx512dq") && __builtin_cpu_supports("bmi2")
        && __builtin_cpu_supports("popcnt");
    return supported;
}

// The answers of a pass's draws (1 where a draw is below the rate), worked out a stretch of 4096 ahead of
// need as bits in order, so that the answers from any draw of the stretch on are one unaligned read. A rate
// of 0 or less answers 0, above 100 1, without working anything out. The generator is moved on by the draws
// used when the pass ends, as the draws one by one would leave it.
class DrawStretch {
public:
    static constexpr int kStretch = 4096;

    DrawStretch(PercentDraw& draw, std::int32_t percent)
        : draw_(draw)
        , percent_(percent)
    {
        if (percent > 0 && percent < 100)
            threshold_ = PercentTakes::Threshold(percent);
    }
    ~DrawStretch() { draw_.Skip(used_); }
    DrawStretch(const DrawStretch&) = delete;
    DrawStretch& operator=(const DrawStretch&) = delete;

    // Works out the stretch from the first draw not used on; Bytes() then holds its answers, draw k of the
    // stretch in bit k % 8 of byte k / 8, and 8 bytes to spare after them.
    void Next()
    {
        const std::uint64_t state = draw_.State() + std::uint64_t(used_) * PercentDraw::kStep;
        for (int w = 0; w < kStretch / 64; ++w)
            words_[w] = percent_ <= 0 ? 0
                : percent_ >= 100     ? ~std::uint64_t(0)
                                      : PercentTakes::Block(state + std::uint64_t(64 * w) * PercentDraw::kStep, threshold_);
    }
    const unsigned char* Bytes() const { return reinterpret_cast<const unsigned char*>(words_); }
    // The answers of the 16 draws or more from draw `offset` of the stretch on (at most kStretch - 16), the
    // first in bit 0; the bits above the 16th may be any.
    static std::uint64_t At(const unsigned char* bytes, int offset)
    {
        std::uint64_t bits;
        std::memcpy(&bits, bytes + (offset >> 3), sizeof bits);
        return bits >> (offset & 7);
    }
    void Use(int count) { used_ += count; }

private:
    PercentDraw& draw_;
    std::int32_t percent_;
    std::uint64_t threshold_ = 0;
    std::int64_t used_ = 0;
    std::uint64_t words_[kStretch / 64 + 1] = {};
};

// How far ahead of the tile it writes the fill asks for the tiles, in tiles: without the hint the stores
// wait on every line in turn.
constexpr std::uintptr_t kWriteAhead = 32;

// One pass over the tiles, a tile's 16 elements at once: the eligible elements (less the marked ones with
// `marks`) are written and, with `marks`, marked. With `drawn` the draws decide: one per element for the
// fill, one per candidate in order for the replacements, the answers laid on the candidates' bits. The
// tiles go a stretch of draws at a time, nothing called within one.
template <Eligibility kind, bool marks, bool drawn>
Q7V_WIDEST void PassWide(ElevationTileClass* tiles, int count, std::int32_t newValue,
    const TerrainValueFilter::Flat& flat, std::int32_t oldValue, DrawStretch* draws, std::uint64_t fillState,
    std::uint64_t fillThreshold)
{
    const __m512i first = _mm512_set1_epi32(flat.first);
    const __m512i limit = _mm512_set1_epi32(kind == Eligibility::Bits ? 256 : std::int32_t(flat.count));
    // the intrinsics' forms with a zero mask: the plain ones start from an undefined register GCC warns of
    __m512i table = _mm512_setzero_si512();
    if constexpr (kind == Eligibility::Bits)
        table = _mm512_maskz_loadu_epi32(0x00FF, flat.words);
    const std::uint8_t* accept = flat.accept;
    const __m512i low = _mm512_set1_epi32(31);
    const __m512i one = _mm512_set1_epi32(1);
    const __m512i accepted = _mm512_set1_epi32(0x80);
    const std::uint32_t outside = flat.outside ? 0xFFFFu : 0u;
    const __m512i wanted = _mm512_set1_epi32(oldValue);
    const __m512i written = _mm512_set1_epi32(newValue);
    const __m128i markBytes = _mm_set1_epi8(1);
    // The fill's draws, one per element, are worked out here a tile's 16 at a time: the generator's
    // states of the tile's elements in two registers.
    constexpr bool stretched = drawn && marks;
    constexpr bool inline16 = drawn && !marks;
    PercentLanes8 lowStates {}, highStates {};
    const PercentLanes8 tileStep = PercentLanes8 {} + std::uint64_t(kElementsPerTile) * PercentDraw::kStep;
    const __m512i threshold = _mm512_set1_epi64(std::int64_t(fillThreshold));
    if constexpr (inline16) {
        lowStates = fillState + PercentLanes8 { 1, 2, 3, 4, 5, 6, 7, 8 } * PercentDraw::kStep;
        highStates = fillState + PercentLanes8 { 9, 10, 11, 12, 13, 14, 15, 16 } * PercentDraw::kStep;
    }
    int i = 0;
    while (i < count) {
        const unsigned char* answers = nullptr;
        if constexpr (stretched) {
            draws->Next();
            answers = draws->Bytes();
        }
        int offset = 0;
        for (; i < count && (!stretched || offset <= DrawStretch::kStretch - kElementsPerTile); ++i) {
            ElevationTileClass& tile = tiles[i];
            if constexpr (!marks) {
                // the terrain a few tiles on (past the map, a hint that reads nothing)
                const std::uintptr_t ahead = reinterpret_cast<std::uintptr_t>(&tile) + kWriteAhead * sizeof(ElevationTileClass);
                __builtin_prefetch(reinterpret_cast<const void*>(ahead), 1);
                __builtin_prefetch(reinterpret_cast<const void*>(ahead + sizeof tile.TerrainElements - 1), 1);
            }
            const __m512i values = _mm512_loadu_si512(tile.TerrainElements.data());
            std::uint32_t pass;
            if constexpr (kind == Eligibility::Every) {
                pass = 0xFFFFu;
            }
            else if constexpr (kind == Eligibility::Equal) {
                pass = _mm512_cmpeq_epi32_mask(values, wanted);
            }
            else {
                // Counted in 32 bits the index of a value outside the table is never below its count, nor
                // below 256 where the bits from the count on answer as outside.
                const __m512i index = _mm512_sub_epi32(values, first);
                const __mmask16 inside = _mm512_cmplt_epu32_mask(index, limit);
                __mmask16 hit;
                if constexpr (kind == Eligibility::Bits) {
                    const __m512i word
                        = _mm512_maskz_permutexvar_epi32(0xFFFF, _mm512_maskz_srli_epi32(0xFFFF, index, 5), table);
                    const __m512i bit = _mm512_maskz_sllv_epi32(0xFFFF, one, _mm512_and_si512(index, low));
                    hit = _mm512_mask_test_epi32_mask(inside, word, bit);
                }
                else {
                    const __m512i got = _mm512_mask_i32gather_epi32(_mm512_setzero_si512(), inside, index, accept, 1);
                    hit = _mm512_mask_test_epi32_mask(inside, got, accepted);
                }
                pass = std::uint32_t(hit) | (outside & ~std::uint32_t(inside));
            }
            if constexpr (marks) {
                const __m128i marked = _mm_loadu_si128(reinterpret_cast<const __m128i*>(tile.NewlyWritten.data()));
                pass &= ~std::uint32_t(_mm_test_epi8_mask(marked, marked));
            }
            if constexpr (drawn && marks) {
                const std::uint64_t taken = DrawStretch::At(answers, offset);
                offset += int(_mm_popcnt_u32(pass));
                pass = std::uint32_t(_pdep_u64(taken, pass));
            }
            else if constexpr (drawn) {
                pass &= std::uint32_t(PercentBelow8(lowStates, threshold))
                    | (std::uint32_t(PercentBelow8(highStates, threshold)) << 8);
                lowStates += tileStep;
                highStates += tileStep;
            }
            if constexpr (marks) {
                _mm512_mask_storeu_epi32(tile.TerrainElements.data(), __mmask16(pass), written);
                _mm_mask_storeu_epi8(tile.NewlyWritten.data(), __mmask16(pass), markBytes);
            }
            else {
                _mm512_storeu_si512(tile.TerrainElements.data(), _mm512_mask_mov_epi32(values, __mmask16(pass), written));
            }
        }
        if constexpr (stretched)
            draws->Use(offset);
    }
}

template <Eligibility kind, bool marks>
void PassWideAt(MapClass& map, std::int32_t newValue, const TerrainValueFilter::Flat& flat, std::int32_t oldValue,
    std::int32_t percent, PercentDraw& draw)
{
    ElevationTileClass* tiles = map.MapData.Data.data();
    const int count = TileCount(map);
    if (percent == 100) {
        PassWide<kind, marks, false>(tiles, count, newValue, flat, oldValue, nullptr, 0, 0);
        return;
    }
    if constexpr (!marks) {
        // the fill, whose rate lies between 0 and 100 here: a tile takes 16 draws
        PassWide<kind, marks, true>(
            tiles, count, newValue, flat, oldValue, nullptr, draw.State(), PercentTakes::Threshold(percent));
        draw.Skip(std::int64_t(count) * kElementsPerTile);
        return;
    }
    DrawStretch draws(draw, percent);
    PassWide<kind, marks, true>(tiles, count, newValue, flat, oldValue, &draws, 0, 0);
}

// Runs the wide pass where the processor has it; false when it does not.
template <bool marks>
bool RunWide(MapClass& map, Eligibility kind, std::int32_t newValue, const TerrainValueFilter::Flat& flat,
    std::int32_t oldValue, std::int32_t percent, PercentDraw& draw)
{
    if (!WidestSupported())
        return false;
    switch (kind) {
    case Eligibility::Bits:
        PassWideAt<Eligibility::Bits, marks>(map, newValue, flat, oldValue, percent, draw);
        break;
    case Eligibility::Gather:
        PassWideAt<Eligibility::Gather, marks>(map, newValue, flat, oldValue, percent, draw);
        break;
    case Eligibility::Equal:
        PassWideAt<Eligibility::Equal, marks>(map, newValue, flat, oldValue, percent, draw);
        break;
    case Eligibility::Every:
        PassWideAt<Eligibility::Every, marks>(map, newValue, flat, oldValue, percent, draw);
        break;
    }
    return true;
}
#else
template <bool marks>
bool RunWide(MapClass&, Eligibility, std::int32_t, const TerrainValueFilter::Flat&, std::int32_t, std::int32_t, PercentDraw&)
{
    return false;
}
#endif

} // namespace

void MapFillTerrain(MapClass& map, const TerrainElementListClass* table, std::int32_t value, std::int32_t percent,
    PercentDraw& draw, TerrainPassForm form)
{
    if (!map.MapData.Exists())
        return;
    const int tiles = TileCount(map);
    // Every element draws at a rate other than 100. At 0 or less none is taken, above 100 all: the draws
    // are passed over and the pass is the one at 100, or none.
    if (percent != 100 && (percent <= 0 || percent > 100)) {
        draw.Skip(std::int64_t(tiles) * kElementsPerTile);
        if (percent <= 0)
            return;
        percent = 100;
    }
    TerrainValueFilter writable(
        table, {}, [](TerrainValueLookup::Answer answer) { return !answer.hasEntry || answer.overwriteable; });
    if (writable.NonePass()) {
        if (percent != 100)
            draw.Skip(std::int64_t(tiles) * kElementsPerTile);
        return;
    }
    if (form == TerrainPassForm::Fastest && (writable.AllPass() || writable.HasFlat())) {
        const TerrainValueFilter::Flat flat = writable.FlatTables();
        if (RunWide<false>(map, writable.AllPass() ? Eligibility::Every : ByFilter(flat), value, flat, 0, percent, draw))
            return;
    }
    PercentTakes takes(draw, percent);
    for (int i = 0; i < tiles; ++i) {
        ElevationTileClass& tile = map.MapData.Data[std::size_t(i)];
        std::uint32_t write = writable.AllPass() ? 0xFFFFu : writable.TileMask(tile.TerrainElements.data());
        if (percent != 100)
            write &= std::uint32_t(takes.Next(kElementsPerTile));
        tilemask::Write(tile, value, write);
    }
}

void MapReplaceTerrain(MapClass& map, const TerrainElementListClass* table, std::int32_t newValue,
    std::int32_t oldValue, std::int32_t percent, PercentDraw& draw, TerrainPassForm form)
{
    if (!map.MapData.Exists())
        return;
    TerrainValueLookup lookup(table);
    const TerrainValueLookup::Answer old = lookup.Of(oldValue);
    if (old.hasEntry && !old.overwriteable)
        return;
    if (form == TerrainPassForm::Fastest && RunWide<true>(map, Eligibility::Equal, newValue, {}, oldValue, percent, draw))
        return;
    ReplaceUnmarked(map, newValue, percent, draw,
        [oldValue](const ElevationTileClass& tile) { return tilemask::Holding(tile, oldValue); });
}

void MapReplaceTerrainByCategory(MapClass& map, const TerrainElementListClass* table, std::int32_t newValue,
    QByteArrayView category, std::int32_t percent, PercentDraw& draw, TerrainPassForm form)
{
    if (!map.MapData.Exists() || !table || table->ListAllCount() <= 0)
        return;
    TerrainValueFilter members(table, category, [](TerrainValueLookup::Answer answer) {
        return answer.hasEntry && answer.inCategory && answer.overwriteable;
    });
    if (members.NonePass())
        return;
    if (form == TerrainPassForm::Fastest && members.HasFlat()) {
        const TerrainValueFilter::Flat flat = members.FlatTables();
        if (RunWide<true>(map, ByFilter(flat), newValue, flat, 0, percent, draw))
            return;
    }
    ReplaceUnmarked(map, newValue, percent, draw,
        [&members](const ElevationTileClass& tile) { return members.TileMask(tile.TerrainElements.data()); });
}
