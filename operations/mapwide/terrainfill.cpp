#include "operations/mapwide/terrainfill.h"

#include "model/mapclass.h"
#include "operations/mapwide/percentdraw.h"
#include "operations/mapwide/terraintable.h"

#include <algorithm>

namespace {

int TileCount(const MapClass& map)
{
    return std::min(map.MapTileCount(), map.MapData.Size());
}

// Writes `newValue` into each element not yet written whose value `eligible` accepts, at the rate.
template <typename Eligible>
void ReplaceUnmarked(MapClass& map, std::int32_t newValue, std::int32_t percent, PercentDraw& draw, Eligible eligible)
{
    const int tiles = TileCount(map);
    for (int i = 0; i < tiles; ++i) {
        ElevationTileClass& tile = map.MapData.Data[std::size_t(i)];
        for (std::size_t e = 0; e < std::size_t(kElementsPerTile); ++e) {
            std::int32_t& terrain = tile.TerrainElements[e];
            if (tile.NewlyWritten[e] || !eligible(terrain))
                continue;
            // Whether a candidate is taken is hard to foretell at a rate: a mask, not a branch, picks the
            // value and the mark.
            const bool write = draw.Takes(percent);
            const std::int32_t mask = -std::int32_t(write);
            terrain = (newValue & mask) | (terrain & ~mask);
            tile.NewlyWritten[e] = write;
        }
    }
}

} // namespace

void MapFillTerrain(
    MapClass& map, const TerrainElementListClass* table, std::int32_t value, std::int32_t percent, PercentDraw& draw)
{
    if (!map.MapData.Exists())
        return;
    TerrainValueLookup lookup(table);
    const int tiles = TileCount(map);
    for (int i = 0; i < tiles; ++i) {
        ElevationTileClass& tile = map.MapData.Data[std::size_t(i)];
        for (std::int32_t& terrain : tile.TerrainElements) {
            // Below or above 100 every element draws before anything about it is looked at.
            const bool drawn = percent == 100 || draw.Next() < percent;
            const TerrainValueLookup::Answer answer = lookup.Of(terrain);
            // Whether an element is written is hard to foretell at a rate: a mask, not a branch, picks the value.
            const std::int32_t write = -std::int32_t(int(drawn) & int(!answer.hasEntry | answer.overwriteable));
            terrain = (value & write) | (terrain & ~write);
        }
    }
}

void MapReplaceTerrain(MapClass& map, const TerrainElementListClass* table, std::int32_t newValue,
    std::int32_t oldValue, std::int32_t percent, PercentDraw& draw)
{
    if (!map.MapData.Exists())
        return;
    TerrainValueLookup lookup(table);
    const TerrainValueLookup::Answer old = lookup.Of(oldValue);
    if (old.hasEntry && !old.overwriteable)
        return;
    ReplaceUnmarked(map, newValue, percent, draw, [oldValue](std::int32_t value) { return value == oldValue; });
}

void MapReplaceTerrainByCategory(MapClass& map, const TerrainElementListClass* table, std::int32_t newValue,
    QByteArrayView category, std::int32_t percent, PercentDraw& draw)
{
    if (!map.MapData.Exists() || !table || table->ListAllCount() <= 0)
        return;
    TerrainValueLookup lookup(table, category);
    ReplaceUnmarked(map, newValue, percent, draw, [&lookup](std::int32_t value) {
        const TerrainValueLookup::Answer answer = lookup.Of(value);
        return answer.hasEntry && answer.inCategory && answer.overwriteable;
    });
}
