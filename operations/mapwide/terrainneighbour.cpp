#include "operations/mapwide/terrainneighbour.h"

#include "model/mapclass.h"
#include "operations/mapwide/percentdraw.h"
#include "operations/mapwide/terraintable.h"

#include <algorithm>
#include <vector>

namespace {

struct Offset {
    int dx, dy;
};
constexpr Offset kCorners[] = { { -1, -1 }, { 1, -1 }, { -1, 1 }, { 1, 1 } };
constexpr Offset kEdges[] = { { 0, -1 }, { -1, 0 }, { 1, 0 }, { 0, 1 } };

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

    std::vector<Offset> selected;
    if (diagonal)
        selected.insert(selected.end(), std::begin(kCorners), std::end(kCorners));
    if (orthogonal)
        selected.insert(selected.end(), std::begin(kEdges), std::end(kEdges));

    const int tilesAcross = map.MapXTiles;
    const int tilesDown = map.MapYTiles;
    const std::int64_t elementsAcross = std::int64_t(tilesAcross) * kElementsPerTileSide;
    const std::int64_t elementsDown = std::int64_t(tilesDown) * kElementsPerTileSide;
    std::vector<ElevationTileClass>& tiles = map.MapData.Data;

    // The elements that count as the neighbour (holding its value, unwritten) as a grid with a border of one
    // empty element all round, so that every neighbour of an element is one step in the grid away. A written
    // element leaves it. The counts per tile let a tile whose block of 3 x 3 tiles holds none be passed over.
    const std::int64_t stride = elementsAcross + 2;
    std::vector<std::uint8_t> neighbours(std::size_t(stride * (elementsDown + 2)), 0);
    std::vector<int> candidates(std::size_t(map.MapTileCount()), 0);
    auto gridAt = [stride](int tx, int ty, int e) {
        return std::size_t((std::int64_t(ty) * kElementsPerTileSide + ElementRowInTile(e) + 1) * stride
            + std::int64_t(tx) * kElementsPerTileSide + ElementColumnInTile(e) + 1);
    };
    for (int ty = 0; ty < tilesDown; ++ty)
        for (int tx = 0; tx < tilesAcross; ++tx) {
            const std::size_t t = std::size_t(tx) + std::size_t(ty) * std::size_t(tilesAcross);
            for (int e = 0; e < kElementsPerTile; ++e) {
                const bool counts = tiles[t].TerrainElements[std::size_t(e)] == neighbourValue
                    && !tiles[t].NewlyWritten[std::size_t(e)];
                neighbours[gridAt(tx, ty, e)] = counts ? 1 : 0;
                candidates[t] += counts ? 1 : 0;
            }
        }
    std::vector<std::int64_t> steps;
    for (const Offset& offset : selected)
        steps.push_back(std::int64_t(offset.dy) * stride + offset.dx);
    auto candidatesAround = [&](int tx, int ty) {
        int count = 0;
        for (int y = std::max(ty - 1, 0); y <= std::min(ty + 1, tilesDown - 1); ++y)
            for (int x = std::max(tx - 1, 0); x <= std::min(tx + 1, tilesAcross - 1); ++x)
                count += candidates[std::size_t(x + y * tilesAcross)];
        return count;
    };

    for (int ty = 0; ty < tilesDown; ++ty) {
        for (int tx = 0; tx < tilesAcross; ++tx) {
            if (candidatesAround(tx, ty) == 0)
                continue;
            const int t = tx + ty * tilesAcross;
            ElevationTileClass& tile = tiles[std::size_t(t)];
            for (int e = 0; e < kElementsPerTile; ++e) {
                if (tile.NewlyWritten[std::size_t(e)])
                    continue;
                const std::size_t at = gridAt(tx, ty, e);
                // All chosen neighbours are looked at: fewer branches than stopping at the first.
                std::uint8_t qualifies = 0;
                for (std::int64_t step : steps)
                    qualifies |= neighbours[std::size_t(std::int64_t(at) + step)];
                if (qualifies == 0 || !draw.Takes(percent))
                    continue;
                if (neighbours[at] != 0) {
                    neighbours[at] = 0;
                    --candidates[std::size_t(t)];
                }
                tile.TerrainElements[std::size_t(e)] = newValue;
                tile.NewlyWritten[std::size_t(e)] = true;
            }
        }
    }
}
