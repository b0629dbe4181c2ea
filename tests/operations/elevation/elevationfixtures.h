#pragma once

// Small maps for the elevation operation tests, made in code.

#include "model/mapclass.h"

#include <cstdint>
#include <random>

namespace elevationtest {

// A map of width x height tiles at scale 5, every elevation and terrain value `fill`.
inline MapClass MapOfTiles(int width, int height, int mapType = kMapTypeVH3, std::int32_t fill = 0)
{
    MapClass map;
    MapInitSettings init;
    init.ignoreMapSizeLimits = true;
    (void)map.MapInit(mapType, width, height, init);
    map.SetScale(5);
    for (ElevationTileClass& tile : map.MapData.Data) {
        tile.Elevations.fill(fill);
        tile.TerrainElements.fill(fill);
    }
    return map;
}

inline std::int32_t& ElevationAt(MapClass& map, int x, int y)
{
    const MapElementPosition at = map.ElementPosition(x, y);
    return map.MapData.Data[std::size_t(at.tile)].Elevations[std::size_t(at.element)];
}

inline std::int32_t& TerrainAt(MapClass& map, int x, int y)
{
    const MapElementPosition at = map.ElementPosition(x, y);
    return map.MapData.Data[std::size_t(at.tile)].TerrainElements[std::size_t(at.element)];
}

inline bool& MarkAt(MapClass& map, int x, int y)
{
    const MapElementPosition at = map.ElementPosition(x, y);
    return map.MapData.Data[std::size_t(at.tile)].NewlyWritten[std::size_t(at.element)];
}

// Every elevation and terrain value drawn from 0 to `values` - 1.
inline void Randomize(MapClass& map, std::mt19937& random, int values)
{
    std::uniform_int_distribution<int> value(0, values - 1);
    for (ElevationTileClass& tile : map.MapData.Data) {
        for (auto& e : tile.Elevations)
            e = value(random);
        for (auto& t : tile.TerrainElements)
            t = value(random);
    }
}

} // namespace elevationtest
