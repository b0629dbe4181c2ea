#include "elevationtileclass.h"

#include <algorithm>
#include <cstdint>

int ElevationTileClass::LOSblockingHeight(int element, std::span<const TerrainElementClass> regularElements) const
{
    const std::int32_t terrain = TerrainElements[element];
    const std::int32_t elevation = Elevations[element];
    if (terrain < 0 || std::size_t(terrain) >= regularElements.size())
        return elevation;
    const TerrainElementClass& kind = regularElements[std::size_t(terrain)];
    // Elevations, levels and heights come from files: add in 64 bits and keep the sum in range.
    const std::int64_t height = std::int64_t(elevation) + 10 * std::int64_t(kind.Level) + 2 * std::int64_t(kind.Height);
    return static_cast<int>(std::clamp<std::int64_t>(height, INT32_MIN, INT32_MAX));
}
