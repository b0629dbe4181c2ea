#include "elevationtileclass.h"

int ElevationTileClass::LOSblockingHeight(int element, std::span<const TerrainElementClass> regularElements) const
{
    const std::int32_t terrain = TerrainElements[element];
    const std::int32_t elevation = Elevations[element];
    if (terrain < 0 || std::size_t(terrain) >= regularElements.size())
        return elevation;
    const TerrainElementClass& kind = regularElements[std::size_t(terrain)];
    return elevation + 10 * kind.Level + 2 * kind.Height;
}
