#include "operations/mapwide/translationrun.h"

#include "model/mapclass.h"
#include "operations/mapwide/terraintable.h"

#include <algorithm>
#include <array>
#include <limits>
#include <unordered_set>

namespace {

// What each old value becomes: the first applying row decides. A protected old value keeps itself, and
// is left out of the lookup altogether.
struct Translation {
    std::int32_t oldValue;
    std::int32_t newValue;
};

std::vector<Translation> FirstTranslations(const TerrainElementListClass* table, std::span<const TerrainTranslation> rows)
{
    TerrainValueLookup lookup(table);
    std::unordered_set<std::int32_t> seen;
    std::vector<Translation> result;
    for (const TerrainTranslation& row : rows) {
        if (row.oldValue == row.newValue)
            continue;
        // a later row with the same old value finds nothing left to replace
        if (!seen.insert(row.oldValue).second)
            continue;
        const TerrainValueLookup::Answer answer = lookup.Of(row.oldValue);
        if (!answer.hasEntry || answer.overwriteable)
            result.push_back({ row.oldValue, row.newValue });
    }
    return result;
}

// The old values as an array indexed from the smallest, when their span is small (terrain numbers are);
// else a sorted list searched by halves.
class TranslationLookup {
public:
    explicit TranslationLookup(std::vector<Translation> translations)
        : sorted_(std::move(translations))
    {
        std::sort(sorted_.begin(), sorted_.end(),
            [](const Translation& a, const Translation& b) { return a.oldValue < b.oldValue; });
        if (sorted_.empty())
            return;
        const std::int64_t span = std::int64_t(sorted_.back().oldValue) - sorted_.front().oldValue + 1;
        if (span <= kDenseLimit) {
            // every value of the span maps to itself unless a row translates it: one load, no test
            minimum_ = sorted_.front().oldValue;
            dense_.resize(std::size_t(span));
            for (std::int64_t i = 0; i < span; ++i)
                dense_[std::size_t(i)] = std::int32_t(minimum_ + i);
            for (const Translation& t : sorted_)
                dense_[std::size_t(std::int64_t(t.oldValue) - minimum_)] = t.newValue;
        }
    }

    bool Empty() const { return sorted_.empty(); }
    bool Dense() const { return !dense_.empty(); }

    // Writes the translation of each value into it, where there is one.
    void ApplyToTile(std::array<std::int32_t, kElementsPerTile>& values) const
    {
        if (dense_.empty()) {
            for (std::int32_t& value : values)
                Apply(value);
            return;
        }
        const std::int32_t* table = dense_.data();
        const std::uint64_t size = dense_.size();
        const std::int64_t minimum = minimum_;
        for (std::int32_t& value : values) {
            const std::uint64_t at = std::uint64_t(std::int64_t(value) - minimum);
            value = at < size ? table[at] : value;
        }
    }

    void Apply(std::int32_t& value) const
    {
        if (!dense_.empty()) {
            const std::uint64_t at = std::uint64_t(std::int64_t(value) - minimum_);
            value = at < dense_.size() ? dense_[at] : value;
            return;
        }
        const auto it = std::lower_bound(sorted_.begin(), sorted_.end(), value,
            [](const Translation& t, std::int32_t v) { return t.oldValue < v; });
        if (it != sorted_.end() && it->oldValue == value)
            value = it->newValue;
    }

private:
    static constexpr std::int64_t kDenseLimit = 1 << 20;
    std::vector<Translation> sorted_;
    std::int64_t minimum_ = 0;
    std::vector<std::int32_t> dense_;
};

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

    const TranslationLookup lookup(FirstTranslations(table, rows));
    const int tiles = std::min(map.MapTileCount(), map.MapData.Size());
    for (int i = 0; i < tiles; ++i) {
        ElevationTileClass& tile = map.MapData.Data[std::size_t(i)];
        tile.NewlyWritten.fill(false);
        if (lookup.Empty())
            continue;
        lookup.ApplyToTile(tile.TerrainElements);
    }
    return used;
}
