/*
 * Condenses a terrain table into one byte of answer bits per class number; the constructor fills
 * that array through the same per-value look-up that serves when no array is built.
 */
#include "operations/mapwide/terraintable.h"

#include "model/terrainelementattributes.h"

#include <algorithm>

TerrainValueLookup::TerrainValueLookup(const TerrainElementListClass* table, QByteArrayView category)
    : table_(table)
    , category_(category.toByteArray())
{
    if (!table_ || table_->ListAllCount() <= 0)
        return;
    // Only class numbers of entries in use can have an entry: the array spans them.
    std::int64_t low = table_->At(0).ClassNumber;
    // Held in 64 bits so that the difference of two far-apart 32-bit numbers cannot overflow.
    std::int64_t high = low;
    for (int place = 1; place < table_->ListAllCount(); ++place) {
        low = std::min<std::int64_t>(low, table_->At(place).ClassNumber);
        high = std::max<std::int64_t>(high, table_->At(place).ClassNumber);
    }
    // Leaves `dense_` empty, which sends `Of` to `Look` instead.
    if (high - low >= kMostDenseValues)
        return;
    first_ = low;
    // Numbers 3 and 7 give five bytes; the gaps 4 to 6 stay 0, meaning no entry.
    dense_.assign(std::size_t(high - low + 1), 0);
    for (int place = 0; place < table_->ListAllCount(); ++place) {
        const std::int32_t value = table_->At(place).ClassNumber;
        // Asked by value, not taken from `place`, so entries sharing a number store the same
        // answer.
        const Answer answer = Look(value);
        dense_[std::size_t(value - low)] = std::uint8_t((answer.hasEntry ? kHasEntry : 0)
            | (answer.overwriteable ? kOverwriteable : 0) | (answer.inCategory ? kInCategory : 0));
    }
}

TerrainValueLookup::Answer TerrainValueLookup::Look(std::int32_t value) const
{
    Answer answer;
    if (!table_)
        return answer;
    const int place = table_->GetClassNumber(value);
    if (place < 0 || place >= table_->ListAllCount())
        return answer;
    const TerrainElementClass& entry = table_->At(place);
    answer.hasEntry = true;
    answer.overwriteable = entry.Overwriteable;
    answer.inCategory = SameTerrainCategory(entry.Category, category_);
    return answer;
}

bool SameTerrainCategory(QByteArrayView a, QByteArrayView b)
{
    return EqualsAsciiCaseless(a, b);
}
