/*
 * Turns the open map and the terrain table into the heights and per-tile values that the sight
 * line calculations compare. LosMapInputOf gathers the input, and the other functions read only
 * that. The three tile functions run the same sums over nine tiles, the centre tile or one given
 * tile, and divide where a mean is wanted. Each result is worked out in 64 bits and held to the
 * common limit before it is stored in 32.
 */
#include "operations/los/losinput.h"

#include "model/mapclass.h"
#include "model/terrainelementlist.h"

#include <algorithm>

namespace {

// Sums of one area's elevations, levels and heights, in 64 bits.
struct AreaSums {
    std::int64_t elevation = 0;
    std::int32_t highestLevel = 0; // starts at 0, so a building value is never negative
    std::int64_t height = 0;

    void AddTile(const ElevationTileClass& tile, const LosMapInput& map)
    {
        if (map.ve2) {
            // Added once per tile, so the callers divide a VE2 sum by tiles (9 or 1) and other
            // sums by elements (144 or 16).
            elevation += tile.Elevations[0];
        }
        else {
            for (std::int32_t value : tile.Elevations)
                elevation += value;
        }
        for (std::int32_t terrain : tile.TerrainElements) {
            // A number without a regular entry adds nothing, yet its element still counts in the
            // divisor of the mean.
            if (const LosTerrainKind* kind = map.Kind(terrain)) {
                highestLevel = std::max(highestLevel, kind->Level);
                height += kind->Height;
            }
        }
    }
};

} // namespace

LosMapInput LosMapInputOf(const MapClass& map, const TerrainElementListClass& table)
{
    LosMapInput input;
    input.xTiles = map.MapXTiles;
    input.yTiles = map.MapYTiles;
    input.ve2 = map.IsVE2();
    input.tiles = map.MapData.Data;
    input.kinds.reserve(static_cast<std::size_t>(table.ListRegularCount()));
    for (int place = 0; place < table.ListRegularCount(); ++place)
        input.kinds.push_back({ table.At(place).Level, table.At(place).Height });
    return input;
}

std::int32_t LosObstacleHeight(const LosMapInput& map, int elementX, int elementY)
{
    const ElevationTileClass& tile = map.Tile(elementX / kElementsPerTileSide, elementY / kElementsPerTileSide);
    // Element (6, 9), with 4 elements to a side, lies in tile (1, 2) at entry 2 + 4 · 1 = 6.
    const int element = elementX % kElementsPerTileSide + kElementsPerTileSide * (elementY % kElementsPerTileSide);
    std::int64_t height = map.ve2 ? tile.Elevations[0] : tile.Elevations[std::size_t(element)];
    if (const LosTerrainKind* kind = map.Kind(tile.TerrainElements[std::size_t(element)]))
        height += 10 * std::int64_t(kind->Level) + 2 * std::int64_t(kind->Height);
    return LosHeld(height);
}

void RecalculateLOSTileTolpLike(LOSTileClass& tile, const LosMapInput& map)
{
    if (!map.HasTileData())
        return;
    const int megaTilesX = LosDataClass::MegaTilesAlong(map.xTiles);
    if (megaTilesX <= 0)
        return;
    // With 10 deployment tiles to a row, number 23 is column 3 of row 2 and covers map tiles 9 to
    // 11 across and 6 to 8 down.
    const int column = tile.LOSTileNumber % megaTilesX;
    const int row = tile.LOSTileNumber / megaTilesX;
    AreaSums sums;
    for (int dy = 0; dy < 3; ++dy)
        for (int dx = 0; dx < 3; ++dx)
            sums.AddTile(map.Tile(3 * column + dx, 3 * row + dy), map);
    tile.BaseElevation = LosHeld(sums.elevation / (map.ve2 ? 9 : 144));
    tile.BaseBuildings = LosHeld(10 * std::int64_t(sums.highestLevel));
    // Integer division drops the fraction: a sum of 1000 gives 6, then 3.
    tile.BaseHeight = LosHeld(sums.height / 144 / 2);
}

void RecalculateLOSTileOriginalWay(LOSTileClass& tile, const LosMapInput& map)
{
    if (!map.HasTileData())
        return;
    const int megaTilesX = LosDataClass::MegaTilesAlong(map.xTiles);
    if (megaTilesX <= 0)
        return;
    const int column = tile.LOSTileNumber % megaTilesX;
    const int row = tile.LOSTileNumber / megaTilesX;
    AreaSums sums;
    // For column 3 of row 2 this is map tile (10, 7).
    sums.AddTile(map.Tile(3 * column + 1, 3 * row + 1), map);
    tile.OriginalBaseElevation = LosHeld(map.ve2 ? sums.elevation : sums.elevation / 16);
    tile.OriginalBaseBuildings = LosHeld(10 * std::int64_t(sums.highestLevel));
}

void RecalculateElevationTileAverage(LOSElevationTileClass& record, int tileIndex, const LosMapInput& map)
{
    if (!map.HasTileData())
        return;
    AreaSums sums;
    sums.AddTile(map.tiles[std::size_t(tileIndex)], map);
    record.BaseElevation = LosHeld(map.ve2 ? sums.elevation : sums.elevation / 16);
    record.BaseBuildings = LosHeld(10 * std::int64_t(sums.highestLevel));
    record.BaseHeight = LosHeld(sums.height / 16 / 2);
}
