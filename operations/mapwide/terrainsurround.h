#pragma once

#include <QByteArrayView>

#include <cstdint>

class MapClass;
class PercentDraw;
class TerrainElementListClass;

// A border of `newValue`, `width` elements deep in every direction (a square, diagonals included), around
// every source element, stopping at the map's edges. A source is an element not yet written in this pass
// that holds `sourceValue` (the value variant) or whose value has an entry of `category` (the category
// variant). A target is a position whose value has an Overwriteable entry and is no source value: in the
// value variant it differs from `sourceValue`, in the category variant its entry lies outside `category`.
// A value without a table entry is never written. Each written element gets its mark.
//
// At rate 100 or above every target within a source's square is written with no draw; at a rate of 0 or below
// nothing is, with no draw. Between them the targets are met row by row across the whole map, and each draws
// once for every source whose square covers it until one draw is below `percent`. The cost does not grow with
// the width: the sources in each square are counted through running sums, not visited square by square.
// Widths reach at most across the map.
void MapSurroundTerrain(MapClass& map, const TerrainElementListClass* table, std::int32_t newValue,
    std::int32_t sourceValue, std::int32_t percent, std::int32_t width, PercentDraw& draw);
// Nothing without a table holding entries.
void MapSurroundTerrainByCategory(MapClass& map, const TerrainElementListClass* table, std::int32_t newValue,
    QByteArrayView category, std::int32_t percent, std::int32_t width, PercentDraw& draw);
