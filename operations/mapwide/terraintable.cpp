#include "operations/mapwide/terraintable.h"

#include "model/elevationtileclass.h"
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
    std::int64_t high = low;
    for (int place = 1; place < table_->ListAllCount(); ++place) {
        low = std::min<std::int64_t>(low, table_->At(place).ClassNumber);
        high = std::max<std::int64_t>(high, table_->At(place).ClassNumber);
    }
    if (high - low >= kMostDenseValues)
        return;
    first_ = low;
    dense_.assign(std::size_t(high - low + 1), 0);
    for (int place = 0; place < table_->ListAllCount(); ++place) {
        const std::int32_t value = table_->At(place).ClassNumber;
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

void TerrainValueFilter::Build(const TerrainElementListClass* table)
{
    outside_ = passes_[0];
    const std::vector<std::uint8_t>& dense = lookup_.Dense();
    if (dense.empty()) {
        // Without entries every value has the answer of a value without entry; a table whose class
        // numbers spread too far is asked value by value.
        if (!table || table->ListAllCount() <= 0) {
            nonePass_ = !outside_;
            allPass_ = outside_;
        }
        return;
    }
    bool any = outside_, all = outside_;
    for (std::uint8_t bits : dense) {
        any = any || passes_[bits];
        all = all && passes_[bits];
    }
    nonePass_ = !any;
    allPass_ = all;
    first_ = std::int32_t(lookup_.First());
    count_ = std::uint32_t(dense.size());
    accept_.assign(dense.size(), 0);
    for (std::size_t i = 0; i < dense.size(); ++i)
        accept_[i] = passes_[dense[i]] ? 1 : 0;
}

std::uint32_t TerrainValueFilter::TileMask(const std::int32_t* values)
{
    std::uint32_t mask = 0;
    if (accept_.empty()) {
        for (int e = 0; e < kElementsPerTile; ++e) {
            const TerrainValueLookup::Answer answer = lookup_.Of(values[e]);
            const int bits = (answer.hasEntry ? 1 : 0) | (answer.overwriteable ? 2 : 0) | (answer.inCategory ? 4 : 0);
            mask |= std::uint32_t(passes_[bits]) << e;
        }
        return mask;
    }
    for (int e = 0; e < kElementsPerTile; ++e) {
        const std::uint64_t index = std::uint64_t(std::int64_t(values[e]) - first_);
        const bool pass = index < count_ ? accept_[std::size_t(index)] != 0 : outside_;
        mask |= std::uint32_t(pass) << e;
    }
    return mask;
}
