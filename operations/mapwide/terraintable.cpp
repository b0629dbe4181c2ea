#include "operations/mapwide/terraintable.h"

#include "model/terrainelementattributes.h"

TerrainValueLookup::TerrainValueLookup(const TerrainElementListClass* table, QByteArrayView category)
    : table_(table)
    , category_(category.toByteArray())
{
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
