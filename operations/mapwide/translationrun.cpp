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
                translatesAny_ = true;
            }
        }
        std::stable_sort(others_.begin(), others_.end(),
            [](const TerrainTranslation& a, const TerrainTranslation& b) { return a.oldValue < b.oldValue; });
        const auto sameOld
            = [](const TerrainTranslation& a, const TerrainTranslation& b) { return a.oldValue == b.oldValue; };
        others_.erase(std::unique(others_.begin(), others_.end(), sameOld), others_.end());
        std::erase_if(others_, [&applies](const TerrainTranslation& row) { return !applies(row.oldValue); });
        translatesAny_ = translatesAny_ || !others_.empty();
    }

    bool TranslatesAny() const { return translatesAny_; }
    std::span<const std::int32_t> Direct() const { return direct_; }
    bool HasOthers() const { return !others_.empty(); }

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
    bool translatesAny_ = false;
};

using TileValues = std::array<std::int32_t, kElementsPerTile>;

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
