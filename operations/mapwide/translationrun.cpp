#include "operations/mapwide/translationrun.h"

#include "model/mapclass.h"
#include "operations/mapwide/terraintable.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define Q7V_TRANSLATION_GATHER 1
#include <immintrin.h>
#endif

namespace {

// What every old value becomes, the first applying row deciding: a row whose values are equal does
// nothing, and a protected old value keeps itself. Old values from 0 up to the highest translated one
// (terrain numbers are small) index a table in which every value stands for itself unless a row
// translates it; the rare others are kept in a list sorted by old value.
class TranslationLookup {
public:
    TranslationLookup(const TerrainElementListClass* table, std::span<const TerrainTranslation> rows)
    {
        TerrainValueLookup lookup(table);
        const auto applies = [&lookup](std::int32_t oldValue) {
            const TerrainValueLookup::Answer answer = lookup.Of(oldValue);
            return !answer.hasEntry || answer.overwriteable;
        };
        std::int32_t highest = -1;
        for (const TerrainTranslation& row : rows)
            if (row.oldValue != row.newValue && InDirectRange(row.oldValue))
                highest = std::max(highest, row.oldValue);
        direct_.resize(std::size_t(highest + 1));
        for (std::size_t value = 0; value < direct_.size(); ++value)
            direct_[value] = std::int32_t(value);
        std::vector<char> decided(direct_.size(), 0);
        for (const TerrainTranslation& row : rows) {
            if (row.oldValue == row.newValue)
                continue;
            if (!InDirectRange(row.oldValue)) {
                others_.push_back(row); // the first row of each old value is picked below
                continue;
            }
            // a later row with the same old value finds nothing left to replace
            char& seen = decided[std::size_t(row.oldValue)];
            if (seen)
                continue;
            seen = 1;
            if (applies(row.oldValue)) {
                direct_[std::size_t(row.oldValue)] = row.newValue;
                applying_.push_back(row);
            }
        }
        std::stable_sort(others_.begin(), others_.end(),
            [](const TerrainTranslation& a, const TerrainTranslation& b) { return a.oldValue < b.oldValue; });
        const auto sameOld
            = [](const TerrainTranslation& a, const TerrainTranslation& b) { return a.oldValue == b.oldValue; };
        others_.erase(std::unique(others_.begin(), others_.end(), sameOld), others_.end());
        std::erase_if(others_, [&applies](const TerrainTranslation& row) { return !applies(row.oldValue); });
        applying_.insert(applying_.end(), others_.begin(), others_.end());
    }

    bool TranslatesAny() const { return !applying_.empty(); }
    std::span<const std::int32_t> Direct() const { return direct_; }
    bool HasOthers() const { return !others_.empty(); }
    // One row for each old value that changes, its old values all different.
    std::span<const TerrainTranslation> Applying() const { return applying_; }

    std::int32_t Translate(std::int32_t value) const
    {
        if (std::uint32_t(value) < direct_.size())
            return direct_[std::size_t(value)];
        if (others_.empty())
            return value;
        const auto it = std::lower_bound(others_.begin(), others_.end(), value,
            [](const TerrainTranslation& t, std::int32_t v) { return t.oldValue < v; });
        return it != others_.end() && it->oldValue == value ? it->newValue : value;
    }

private:
    // Beyond this the table would grow too large for the few values it serves.
    static constexpr std::int32_t kDirectLimit = 1 << 20;
    static bool InDirectRange(std::int32_t value) { return value >= 0 && value < kDirectLimit; }

    std::vector<std::int32_t> direct_;
    std::vector<TerrainTranslation> others_; // sorted by old value, one row each
    std::vector<TerrainTranslation> applying_;
};

using TileValues = std::array<std::int32_t, kElementsPerTile>;

// For a run with few changing values: a multiplier that sends every changing old value to its own one of
// 32 slots (the top five bits of the 32-bit product), and per slot the old value that lives there and what
// it becomes. A value is translated when the old value of its slot equals it. An empty slot holds the old
// value of another slot, which can never be found in it, so every slot needs no second test.
struct SlotTable {
    static constexpr std::size_t kMostValues = 16;
    static constexpr int kSlotBits = 5;
    static constexpr std::size_t kSlots = std::size_t(1) << kSlotBits;

    std::uint32_t multiplier = 0;
    std::array<std::int32_t, kSlots> oldValues {};
    std::array<std::int32_t, kSlots> newValues {};

    static std::size_t SlotOf(std::int32_t value, std::uint32_t multiplier)
    {
        return std::size_t((std::uint32_t(value) * multiplier) >> (32 - kSlotBits));
    }

    // False when there are too many values or no multiplier from a fixed sequence separates them.
    bool Build(std::span<const TerrainTranslation> applying)
    {
        if (applying.empty() || applying.size() > kMostValues)
            return false;
        std::uint32_t state = 0x9E3779B9u;
        for (int attempt = 0; attempt < 4096; ++attempt) {
            state = state * 1664525u + 1013904223u;
            const std::uint32_t tried = state | 1u;
            std::uint32_t taken = 0;
            bool apart = true;
            for (const TerrainTranslation& row : applying) {
                const std::uint32_t bit = std::uint32_t(1) << SlotOf(row.oldValue, tried);
                if (taken & bit) {
                    apart = false;
                    break;
                }
                taken |= bit;
            }
            if (!apart)
                continue;
            multiplier = tried;
            oldValues.fill(applying.front().oldValue);
            newValues.fill(applying.front().newValue);
            for (const TerrainTranslation& row : applying) {
                oldValues[SlotOf(row.oldValue, tried)] = row.oldValue;
                newValues[SlotOf(row.oldValue, tried)] = row.newValue;
            }
            return true;
        }
        return false;
    }
};

// Translates the tile's values, storing only when one of them changes: most tiles of a run keep theirs,
// and a tile left alone costs no write.
void TranslateTile(TileValues& values, const TranslationLookup& lookup)
{
    const std::span<const std::int32_t> direct = lookup.Direct();
    TileValues translated;
    std::uint32_t changed = 0;
    if (!lookup.HasOthers()) {
        for (std::size_t k = 0; k < values.size(); ++k) {
            const std::int32_t value = values[k];
            const std::int32_t to = std::uint32_t(value) < direct.size() ? direct[std::size_t(value)] : value;
            translated[k] = to;
            changed |= std::uint32_t(to ^ value);
        }
    }
    else {
        for (std::size_t k = 0; k < values.size(); ++k) {
            translated[k] = lookup.Translate(values[k]);
            changed |= std::uint32_t(translated[k] ^ values[k]);
        }
    }
    if (changed)
        values = translated;
}

// Clears the tile's written marks. They are rarely set when a run starts: read as two words, a tile
// without any costs no write.
void ClearMarks(ElevationTileClass& tile)
{
    static_assert(sizeof tile.NewlyWritten == 2 * sizeof(std::uint64_t));
    std::uint64_t words[2];
    std::memcpy(words, tile.NewlyWritten.data(), sizeof words);
    if ((words[0] | words[1]) != 0)
        tile.NewlyWritten.fill(false);
}

void TranslateTiles(std::span<ElevationTileClass> tiles, const TranslationLookup& lookup)
{
    for (ElevationTileClass& tile : tiles) {
        ClearMarks(tile);
        if (lookup.TranslatesAny())
            TranslateTile(tile.TerrainElements, lookup);
    }
}

#if Q7V_TRANSLATION_GATHER
// The same on processors with AVX2: the sixteen table loads of a tile are two gathers, a value outside the
// table's range keeping itself through the gathers' mask. Tiles that hold such a value while some old
// values lie outside the table take the portable form.
__attribute__((target("avx2"))) void TranslateTileWide(TileValues& values, const TranslationLookup& lookup)
{
    const std::span<const std::int32_t> direct = lookup.Direct();
    auto* words = reinterpret_cast<__m256i*>(values.data());
    const __m256i low = _mm256_loadu_si256(words);
    const __m256i high = _mm256_loadu_si256(words + 1);
    // direct.size() is at most 2^20, so a signed comparison tells the range
    const __m256i below = _mm256_set1_epi32(std::int32_t(direct.size()));
    const __m256i minusOne = _mm256_set1_epi32(-1);
    const __m256i lowInRange = _mm256_and_si256(_mm256_cmpgt_epi32(low, minusOne), _mm256_cmpgt_epi32(below, low));
    const __m256i highInRange = _mm256_and_si256(_mm256_cmpgt_epi32(high, minusOne), _mm256_cmpgt_epi32(below, high));
    if (lookup.HasOthers() && _mm256_movemask_epi8(_mm256_and_si256(lowInRange, highInRange)) != -1) {
        TranslateTile(values, lookup);
        return;
    }
    const __m256i lowTo = _mm256_mask_i32gather_epi32(low, direct.data(), low, lowInRange, 4);
    const __m256i highTo = _mm256_mask_i32gather_epi32(high, direct.data(), high, highInRange, 4);
    const __m256i changed = _mm256_or_si256(_mm256_xor_si256(lowTo, low), _mm256_xor_si256(highTo, high));
    if (_mm256_testz_si256(changed, changed))
        return;
    _mm256_storeu_si256(words, lowTo);
    _mm256_storeu_si256(words + 1, highTo);
}

__attribute__((target("avx2"))) void TranslateTilesWide(
    std::span<ElevationTileClass> tiles, const TranslationLookup& lookup)
{
    for (ElevationTileClass& tile : tiles) {
        ClearMarks(tile);
        if (lookup.TranslatesAny())
            TranslateTileWide(tile.TerrainElements, lookup);
    }
}

// The same with AVX-512: a tile's sixteen values are one register, their table loads one gather, and only
// the values that change are stored, through the store's mask.
__attribute__((target("avx512f"))) void TranslateTilesWidest(
    std::span<ElevationTileClass> tiles, const TranslationLookup& lookup)
{
    const std::span<const std::int32_t> direct = lookup.Direct();
    const __m512i below = _mm512_set1_epi32(std::int32_t(direct.size()));
    const bool others = lookup.HasOthers();
    const bool any = lookup.TranslatesAny();
    for (ElevationTileClass& tile : tiles) {
        ClearMarks(tile);
        if (!any)
            continue;
        std::int32_t* values = tile.TerrainElements.data();
        const __m512i from = _mm512_loadu_si512(values);
        // unsigned, so that a negative value counts as out of range too
        const __mmask16 inRange = _mm512_cmplt_epu32_mask(from, below);
        if (others && inRange != 0xFFFF) {
            TranslateTile(tile.TerrainElements, lookup);
            continue;
        }
        const __m512i to = _mm512_mask_i32gather_epi32(from, inRange, from, direct.data(), 4);
        _mm512_mask_storeu_epi32(values, _mm512_cmpneq_epi32_mask(to, from), to);
    }
}

// The sixteen values shifted right (GCC 12's own shift warns of an undefined value it starts from).
__attribute__((target("avx512f"))) inline __m512i ShiftRight(__m512i values, int bits)
{
    using Lanes = std::uint32_t __attribute__((vector_size(64)));
    return __m512i(Lanes(values) >> bits);
}

// The same for few changing values, without a table in memory: a tile's sixteen slots are worked out at
// once and their old values fetched from two registers, and only a tile holding one of them goes further.
__attribute__((target("avx512f"))) void TranslateTilesBySlot(
    std::span<ElevationTileClass> tiles, const SlotTable& few)
{
    const __m512i multiplier = _mm512_set1_epi32(std::int32_t(few.multiplier));
    const __m512i oldLow = _mm512_loadu_si512(few.oldValues.data());
    const __m512i oldHigh = _mm512_loadu_si512(few.oldValues.data() + 16);
    const __m512i newLow = _mm512_loadu_si512(few.newValues.data());
    const __m512i newHigh = _mm512_loadu_si512(few.newValues.data() + 16);
    for (ElevationTileClass& tile : tiles) {
        ClearMarks(tile);
        std::int32_t* values = tile.TerrainElements.data();
        const __m512i from = _mm512_loadu_si512(values);
        const __m512i slot = ShiftRight(_mm512_mullo_epi32(from, multiplier), 32 - SlotTable::kSlotBits);
        const __mmask16 found = _mm512_cmpeq_epi32_mask(_mm512_permutex2var_epi32(oldLow, slot, oldHigh), from);
        if (found == 0)
            continue;
        _mm512_mask_storeu_epi32(values, found, _mm512_permutex2var_epi32(newLow, slot, newHigh));
    }
}
#endif

} // namespace

std::int32_t TranslationCellValue(const QString& text)
{
    qsizetype i = 0;
    while (i < text.size() && text[i] == u' ')
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) {
        negative = text[i] == u'-';
        ++i;
    }
    std::int64_t value = 0;
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
        value = value * 10 + (text[i].unicode() - u'0');
        if (value > std::int64_t(std::numeric_limits<std::int32_t>::max()) + 1)
            value = std::int64_t(std::numeric_limits<std::int32_t>::max()) + 1;
    }
    if (negative)
        value = -value;
    return std::int32_t(std::clamp<std::int64_t>(
        value, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

std::vector<std::int32_t> MapTranslateTerrain(
    MapClass& map, const TerrainElementListClass* table, std::span<const TerrainTranslation> rows, TranslationForm form)
{
    std::vector<std::int32_t> used;
    for (const TerrainTranslation& row : rows)
        if (row.oldValue != row.newValue)
            used.push_back(row.newValue);
    if (!map.MapData.Exists())
        return used;

    const TranslationLookup lookup(table, rows);
    const std::span<ElevationTileClass> tiles(
        map.MapData.Data.data(), std::size_t(std::max(0, std::min(map.MapTileCount(), map.MapData.Size()))));
#if Q7V_TRANSLATION_GATHER
    if (form == TranslationForm::Fastest && __builtin_cpu_supports("avx512f")) {
        if (SlotTable few; few.Build(lookup.Applying()))
            TranslateTilesBySlot(tiles, few);
        else
            TranslateTilesWidest(tiles, lookup);
        return used;
    }
    if ((form == TranslationForm::Fastest || form == TranslationForm::EightWide) && __builtin_cpu_supports("avx2")) {
        TranslateTilesWide(tiles, lookup);
        return used;
    }
#else
    (void)form;
#endif
    TranslateTiles(tiles, lookup);
    return used;
}
