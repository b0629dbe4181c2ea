#include "operations/mapwide/terrainfill.h"

#include "model/mapclass.h"
#include "operations/mapwide/percentdraw.h"
#include "operations/mapwide/terraintable.h"

#include <algorithm>

namespace {

int TileCount(const MapClass& map)
{
    return std::max(0, std::min(map.MapTileCount(), map.MapData.Size()));
}

// Writes `newValue` into each element not yet written that `eligible` takes, at the rate, and marks it. Only
// those elements draw, in tile order and within a tile in element order.
template <typename Eligible>
void ReplaceUnmarked(MapClass& map, std::int32_t newValue, std::int32_t percent, PercentDraw& draw, Eligible eligible)
{
    const int tiles = TileCount(map);
    for (int i = 0; i < tiles; ++i) {
        ElevationTileClass& tile = map.MapData.Data[std::size_t(i)];
        for (std::size_t e = 0; e < std::size_t(kElementsPerTile); ++e)
            if (!tile.NewlyWritten[e] && eligible(tile.TerrainElements[e]) && draw.Takes(percent)) {
                tile.TerrainElements[e] = newValue;
                tile.NewlyWritten[e] = true;
            }
    }
}

} // namespace

void MapFillTerrain(
    MapClass& map, const TerrainElementListClass* table, std::int32_t value, std::int32_t percent, PercentDraw& draw)
{
    if (!map.MapData.Exists())
        return;
    const int tiles = TileCount(map);
    // Every element draws at a rate other than 100. At 0 or less none is taken, above 100 all: the draws
    // are passed over and the pass is the one at 100, or none.
    if (percent <= 0 || percent > 100) {
        draw.Skip(std::int64_t(tiles) * kElementsPerTile);
        if (percent <= 0)
            return;
        percent = 100;
    }
    TerrainValueLookup lookup(table);
    for (int i = 0; i < tiles; ++i)
        for (std::int32_t& terrain : map.MapData.Data[std::size_t(i)].TerrainElements) {
            if (!draw.Takes(percent))
                continue;
            const TerrainValueLookup::Answer answer = lookup.Of(terrain);
            if (!answer.hasEntry || answer.overwriteable)
                terrain = value;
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
