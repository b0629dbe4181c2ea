#include "operations/mapwide/translationrun.h"

#include "model/mapclass.h"
#include "operations/mapwide/terraintable.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>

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
    MapClass& map, const TerrainElementListClass* table, std::span<const TerrainTranslation> rows)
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
    TranslateTiles(tiles, lookup);
    return used;
}
