#pragma once

#include <cstdint>

class MapClass;

// The first tile from `startTile` to the last that holds `value` in one of its terrain elements, or -1.
// A start outside 1 to the last tile (0, negative, past the end) scans from tile 0. One call never wraps.
int FindTileWithTerrain(const MapClass& map, std::int32_t value, int startTile);
// The same for an elevation: the first elevation of each tile on VE2 maps, all 16 on the others.
int FindTileWithElevation(const MapClass& map, std::int32_t value, int startTile);
