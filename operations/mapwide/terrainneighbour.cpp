#include "operations/mapwide/terrainneighbour.h"

#include "model/mapclass.h"
#include "operations/mapwide/percentdraw.h"
#include "operations/mapwide/terraintable.h"

#include <cstddef>
#include <vector>

namespace {

// The pass over the map's tiles in order, element by element, beside a grid of the map's elements that says
// which ones count as the neighbour: holding its value and not yet written. An element the pass writes leaves
// the grid at once, so the elements after it no longer see it. A border of elements that never count stands
// around the grid, so that the neighbours of an element on the map's side need no test.
void ReplaceByNeighbour(MapClass& map, std::int32_t newValue, std::int32_t neighbourValue, std::int32_t percent,
    bool diagonal, bool orthogonal, PercentDraw& draw)
{
    const int tilesAcross = map.MapXTiles;
    const int tilesDown = map.MapYTiles;
    ElevationTileClass* const tiles = map.MapData.Data.data();
    const std::ptrdiff_t stride = std::ptrdiff_t(kElementsPerTileSide) * tilesAcross + 2;
    std::vector<std::uint8_t> counting(std::size_t(stride) * std::size_t(kElementsPerTileSide * tilesDown + 2), 0);
    // The grid place of element e of tile (tx, ty).
    const auto place = [stride](int tx, int ty, int e) {
        const int row = kElementsPerTileSide * ty + e / kElementsPerTileSide + 1;
        const int column = kElementsPerTileSide * tx + e % kElementsPerTileSide + 1;
        return stride * row + column;
    };

    for (int ty = 0; ty < tilesDown; ++ty)
        for (int tx = 0; tx < tilesAcross; ++tx) {
            const ElevationTileClass& tile = tiles[std::size_t(ty) * std::size_t(tilesAcross) + std::size_t(tx)];
            for (int e = 0; e < kElementsPerTile; ++e)
                counting[std::size_t(place(tx, ty, e))]
                    = tile.TerrainElements[std::size_t(e)] == neighbourValue && !tile.NewlyWritten[std::size_t(e)];
        }

    const int edges = orthogonal ? 1 : 0, corners = diagonal ? 1 : 0;
    for (int ty = 0; ty < tilesDown; ++ty)
        for (int tx = 0; tx < tilesAcross; ++tx) {
            ElevationTileClass& tile = tiles[std::size_t(ty) * std::size_t(tilesAcross) + std::size_t(tx)];
            for (int e = 0; e < kElementsPerTile; ++e) {
                if (tile.NewlyWritten[std::size_t(e)])
                    continue;
                std::uint8_t* const at = counting.data() + place(tx, ty, e);
                const int byEdge = at[-stride] | at[-1] | at[1] | at[stride];
                const int byCorner = at[-stride - 1] | at[-stride + 1] | at[stride - 1] | at[stride + 1];
                if (((edges & byEdge) | (corners & byCorner)) == 0 || !draw.Takes(percent))
                    continue;
                tile.TerrainElements[std::size_t(e)] = newValue;
                tile.NewlyWritten[std::size_t(e)] = true;
                *at = 0;
            }
        }
}

} // namespace

void MapReplaceTerrainByNeighbour(MapClass& map, const TerrainElementListClass* table, std::int32_t newValue,
    std::int32_t neighbourValue, std::int32_t percent, bool diagonal, bool orthogonal, PercentDraw& draw)
{
    if (!map.MapData.Exists() || map.MapXTiles <= 0 || map.MapYTiles <= 0 || map.MapData.Size() < map.MapTileCount())
        return;
    TerrainValueLookup lookup(table);
    const TerrainValueLookup::Answer neighbour = lookup.Of(neighbourValue);
    if ((neighbour.hasEntry && !neighbour.overwriteable) || (!diagonal && !orthogonal))
        return;
    ReplaceByNeighbour(map, newValue, neighbourValue, percent, diagonal, orthogonal, draw);
}
