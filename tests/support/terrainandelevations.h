#pragma once

// For tests that look for a change of the map's data, or its absence: the terrain element numbers and the
// elevations of every tile, in one list to compare.

#include "model/mapclass.h"

#include <cstdint>
#include <vector>

inline std::vector<std::int32_t> TerrainAndElevations(const MapClass& map)
{
    std::vector<std::int32_t> values;
    for (const ElevationTileClass& tile : map.MapData.Data) {
        values.insert(values.end(), tile.TerrainElements.begin(), tile.TerrainElements.end());
        values.insert(values.end(), tile.Elevations.begin(), tile.Elevations.end());
    }
    return values;
}
