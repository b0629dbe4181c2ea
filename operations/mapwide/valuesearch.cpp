/*
 * Scans the map's tiles in index order for a terrain or elevation value; both searches share one
 * loop and differ only in the test they pass it.
 */
#include "operations/mapwide/valuesearch.h"

#include "model/mapclass.h"

#include <algorithm>

namespace {

template <typename Holds> int FindTile(const MapClass& map, int startTile, Holds holds)
{
    // The smaller bound keeps the index inside the stored tiles; with none stored it is at most
    // -1, so the loop is skipped and -1 returned.
    const int last = std::min(map.MapMaxTile(), map.MapData.Size() - 1);
    const int first = startTile >= 1 && startTile <= last ? startTile : 0;
    for (int t = first; t <= last; ++t)
        if (holds(map.MapData.Data[std::size_t(t)]))
            return t;
    return -1;
}

} // namespace

int FindTileWithTerrain(const MapClass& map, std::int32_t value, int startTile)
{
    return FindTile(
        map, startTile, [value](const ElevationTileClass& tile) { return tile.ContainsThisTerrainValue(value); });
}

int FindTileWithElevation(const MapClass& map, std::int32_t value, int startTile)
{
    const int count = map.IsVE2() ? 1 : kElementsPerTile;
    return FindTile(map, startTile,
        [value, count](const ElevationTileClass& tile) { return tile.ContainsThisElevationValue(value, count); });
}
