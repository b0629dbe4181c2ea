#pragma once

#include "model/elevationtileclass.h"
#include "model/losdataclass.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

class MapClass;
class TerrainElementListClass;

// The Level and Height of one regular entry of the terrain element table.
struct LosTerrainKind {
    std::int32_t Level = 0;
    std::int32_t Height = 0;
};

// What a LOS calculation reads of the open map and the terrain element table. A calculation takes it
// once, when it starts: everything it needs later it derives from it before the first pair is judged.
struct LosMapInput {
    int xTiles = 0;
    int yTiles = 0;
    bool ve2 = false; // one elevation per tile, in entry 0
    // x + y × xTiles; empty while the map has no tile data. Not owned: it must outlive the start of
    // the calculation, not the calculation.
    std::span<const ElevationTileClass> tiles;
    // The regular entries by place: a terrain number t counts when 0 ≤ t < kinds.size(), and then
    // its entry is kinds[t], taken by place, not searched for by class number.
    std::vector<LosTerrainKind> kinds;

    bool HasTileData() const
    {
        return xTiles > 0 && yTiles > 0 && tiles.size() >= std::size_t(xTiles) * std::size_t(yTiles);
    }
    const LosTerrainKind* Kind(std::int32_t terrain) const
    {
        return terrain >= 0 && std::size_t(terrain) < kinds.size() ? &kinds[std::size_t(terrain)] : nullptr;
    }
    const ElevationTileClass& Tile(int x, int y) const
    {
        return tiles[std::size_t(x) + std::size_t(y) * std::size_t(xTiles)];
    }
};

// The map and the regular part of the table as a calculation reads them.
LosMapInput LosMapInputOf(const MapClass& map, const TerrainElementListClass& table);

// Map and elements file values come from files and may be anything. Every value the calculations
// derive from them and hold (an element's obstacle height, the values of a tile) is worked out exactly
// and then held within ±kLosValueLimit, so that no later sum, difference or product can overflow.
// Far beyond any real map, the results are the exact integer results.
inline constexpr std::int64_t kLosValueLimit = (std::int64_t(1) << 30) - 1;
inline std::int32_t LosHeld(std::int64_t value)
{
    return static_cast<std::int32_t>(value < -kLosValueLimit ? -kLosValueLimit
            : value > kLosValueLimit                         ? kLosValueLimit
                                                             : value);
}

// The height at which an element blocks a sight line in the original way: its elevation (a VE2 map's
// tile elevation) plus 10 × Level + 2 × Height of its terrain element when the number counts.
std::int32_t LosObstacleHeight(const LosMapInput& map, int elementX, int elementY);

// The deployment-tile way's base values of `tile` (by its LOSTileNumber): the mean elevation of its
// 3 × 3 map tiles, 10 × the highest Level among its 144 elements (never below 0) and half their mean
// Height, an element that does not count adding 0. Nothing changes without tile data.
void RecalculateLOSTileTolpLike(LOSTileClass& tile, const LosMapInput& map);

// The original way's values of `tile`: the ground elevation of its centre map tile and 10 × the highest
// Level on that map tile (never below 0).
void RecalculateLOSTileOriginalWay(LOSTileClass& tile, const LosMapInput& map);

// The elevation-tile way's values of map tile `tileIndex` (x + y × xTiles): the single-tile form of
// the base values.
void RecalculateElevationTileAverage(LOSElevationTileClass& record, int tileIndex, const LosMapInput& map);
