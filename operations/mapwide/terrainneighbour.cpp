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
    if (!map.MapData.Exists() || map.MapXTiles <= 0 || map.MapYTiles <= 0
        || map.MapData.Size() < map.MapTileCount())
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
    const int elementsAcross = tilesAcross * kElementsPerTileSide;
    const int elementsDown = tilesDown * kElementsPerTileSide;
    std::vector<ElevationTileClass>& tiles = map.MapData.Data;

    // Elements holding the neighbour value, unwritten, per tile: a tile whose block of 3 x 3 tiles holds
    // none has no element that can qualify, and is passed over whole. The counts only fall as the pass
    // writes.
    std::vector<int> candidates(std::size_t(map.MapTileCount()), 0);
    for (std::size_t t = 0; t < candidates.size(); ++t)
        for (int e = 0; e < kElementsPerTile; ++e)
            if (tiles[t].TerrainElements[std::size_t(e)] == neighbourValue && !tiles[t].NewlyWritten[std::size_t(e)])
                ++candidates[t];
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
                const int c = tx * kElementsPerTileSide + ElementColumnInTile(e);
                const int r = ty * kElementsPerTileSide + ElementRowInTile(e);
                bool qualifies = false;
                for (const Offset& offset : selected) {
                    const int nc = c + offset.dx;
                    const int nr = r + offset.dy;
                    if (nc < 0 || nr < 0 || nc >= elementsAcross || nr >= elementsDown)
                        continue;
                    const MapElementPosition at = ElementPositionOnMap(nc, nr, tilesAcross);
                    const ElevationTileClass& other = tiles[std::size_t(at.tile)];
                    if (other.TerrainElements[std::size_t(at.element)] == neighbourValue
                        && !other.NewlyWritten[std::size_t(at.element)]) {
                        qualifies = true;
                        break;
                    }
                }
                if (!qualifies || !draw.Takes(percent))
                    continue;
                if (tile.TerrainElements[std::size_t(e)] == neighbourValue)
                    --candidates[std::size_t(t)];
                tile.TerrainElements[std::size_t(e)] = newValue;
                tile.NewlyWritten[std::size_t(e)] = true;
            }
        }
    }
}
