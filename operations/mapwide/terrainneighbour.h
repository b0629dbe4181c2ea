#pragma once

#include <cstdint>

class MapClass;
class PercentDraw;
class TerrainElementListClass;

// Writes `newValue` into every element not yet written in this pass that has `neighbourValue` in a
// selected neighbour position not yet written either: the four corner positions with `diagonal`, the four
// edge positions with `orthogonal` (across tile edges, never around the map's sides). Nothing when
// `neighbourValue` has a protected entry; the written elements' own values are not asked about. One draw
// per qualifying element at a rate other than 100. Sets the mark of each element it writes.
//
// The pass writes in place in tile order, element by element: an element written earlier in the pass no
// longer counts as a neighbour for the elements after it. The order is part of the result.
void MapReplaceTerrainByNeighbour(MapClass& map, const TerrainElementListClass* table, std::int32_t newValue,
    std::int32_t neighbourValue, std::int32_t percent, bool diagonal, bool orthogonal, PercentDraw& draw);
