#include "operations/mapwide/terrainfill.h"

#include "model/mapclass.h"
#include "operations/mapwide/percentdraw.h"
#include "operations/mapwide/terraintable.h"
#include "operations/mapwide/tilemasks.h"

#include <algorithm>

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

} // namespace

void MapFillTerrain(
    MapClass& map, const TerrainElementListClass* table, std::int32_t value, std::int32_t percent, PercentDraw& draw)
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
    std::int32_t oldValue, std::int32_t percent, PercentDraw& draw)
{
    if (!map.MapData.Exists())
        return;
    TerrainValueLookup lookup(table);
    const TerrainValueLookup::Answer old = lookup.Of(oldValue);
    if (old.hasEntry && !old.overwriteable)
        return;
    ReplaceUnmarked(map, newValue, percent, draw,
        [oldValue](const ElevationTileClass& tile) { return tilemask::Holding(tile, oldValue); });
}

void MapReplaceTerrainByCategory(MapClass& map, const TerrainElementListClass* table, std::int32_t newValue,
    QByteArrayView category, std::int32_t percent, PercentDraw& draw)
{
    if (!map.MapData.Exists() || !table || table->ListAllCount() <= 0)
        return;
    TerrainValueFilter members(table, category, [](TerrainValueLookup::Answer answer) {
        return answer.hasEntry && answer.inCategory && answer.overwriteable;
    });
    if (members.NonePass())
        return;
    ReplaceUnmarked(map, newValue, percent, draw,
        [&members](const ElevationTileClass& tile) { return members.TileMask(tile.TerrainElements.data()); });
}
