#pragma once

#include "model/mapclass.h"
#include "operations/fills/spanfill.h"

#include <cstdint>

class TerrainElementListClass;

// The bordering fill: the area of elements joined to the clicked one through edge neighbours that hold its
// terrain keeps that terrain, and the elements around it, as far as the pen reaches, take the border
// terrain where their own terrain may be overwritten.
//
// The border is laid as if a brush were put down at every neighbour of every element of the area: the
// hand-over names the neighbours of one element and the side each is widened to, the reach names the
// elements one brush stroke covers, and the range test keeps the brush off the area. These primitives are
// kept as they are, element by element; the fill computes the same border from the area at once.

// The terrain value that marks the area; the range test treats it as part of the area wherever it stands.
inline constexpr std::int32_t kBorderingAreaMarker = -32001;

// The range test: true for a value outside the area, neither the area's terrain nor the area marker.
constexpr bool IsInFloodFillBorderingDataRange(std::int32_t value, std::int32_t areaValue)
{
    return value != areaValue && value != kBorderingAreaMarker;
}

namespace bordering_detail {
// Calls visit(tile, element) when element column x, row y lies on the map.
template <typename Visit> void VisitOnMap(const MapClass& map, int x, int y, Visit&& visit)
{
    if (x < 0 || y < 0 || x >= kElementsPerTileSide * map.MapXTiles || y >= kElementsPerTileSide * map.MapYTiles)
        return;
    const MapElementPosition place = map.ElementPosition(x, y);
    if (map.MapData.Contains(place.tile))
        visit(place.tile, place.element);
}
inline int MapColumn(const MapClass& map, int tile, int element)
{
    return kElementsPerTileSide * (tile % map.MapXTiles) + ElementColumnInTile(element);
}
inline int MapRow(const MapClass& map, int tile, int element)
{
    return kElementsPerTileSide * (tile / map.MapXTiles) + ElementRowInTile(element);
}
} // namespace bordering_detail

// The hand-over around element (tile, element): handOver(tile, element, extended) for each neighbour on the
// map, in this order. Pen sizes above 2: above, left (extended), right, below (not extended). Otherwise the
// eight surrounding elements: the row above and the left one (extended), then the right one and the row
// below (not extended), each row from the left.
template <typename HandOver>
void ForEachBorderingNeighbour(const MapClass& map, int tile, int element, int penSize, HandOver&& handOver)
{
    if (map.MapXTiles <= 0 || !map.MapData.Contains(tile) || element < 0 || element >= kElementsPerTile)
        return;
    const int x = bordering_detail::MapColumn(map, tile, element);
    const int y = bordering_detail::MapRow(map, tile, element);
    struct Step {
        int dx, dy;
        bool extended;
    };
    static constexpr Step kFour[] = { { 0, -1, true }, { -1, 0, true }, { 1, 0, false }, { 0, 1, false } };
    static constexpr Step kEight[] = { { -1, -1, true }, { 0, -1, true }, { 1, -1, true }, { -1, 0, true },
        { 1, 0, false }, { -1, 1, false }, { 0, 1, false }, { 1, 1, false } };
    auto run = [&](const auto& steps) {
        for (const Step& step : steps) {
            const bool extended = step.extended;
            bordering_detail::VisitOnMap(
                map, x + step.dx, y + step.dy, [&](int t, int e) { handOver(t, e, extended); });
        }
    };
    if (penSize > 2)
        run(kFour);
    else
        run(kEight);
}

// The reach of one brush stroke at element (tile, element): visit(tile, element) in order. Pen size 1: the
// element. 2: the element, then its left and upper neighbours when `extended`, else its right and lower
// ones. 3 and more: the square of side 2 (p - 2) + 1 centred on it, row by row from the top, each row from
// the left; places beyond the map's edges, the first and last element columns included, are passed over.
// 0 or less: nothing.
template <typename Visit>
void ForEachBorderingReach(const MapClass& map, int tile, int element, int penSize, bool extended, Visit&& visit)
{
    if (map.MapXTiles <= 0 || !map.MapData.Contains(tile) || tile > map.MapMaxTile() || penSize <= 0)
        return;
    const int x = bordering_detail::MapColumn(map, tile, element);
    const int y = bordering_detail::MapRow(map, tile, element);
    if (penSize == 1) {
        bordering_detail::VisitOnMap(map, x, y, visit);
        return;
    }
    if (penSize == 2) {
        bordering_detail::VisitOnMap(map, x, y, visit);
        const int side = extended ? -1 : 1;
        bordering_detail::VisitOnMap(map, x + side, y, visit);
        bordering_detail::VisitOnMap(map, x, y + side, visit);
        return;
    }
    const int half = penSize - 2;
    for (int row = y - half; row <= y + half; ++row)
        for (int column = x - half; column <= x + half; ++column)
            bordering_detail::VisitOnMap(map, column, row, visit);
}

// One brush stroke as the fill's element-by-element form lays it: every element of the reach that passes
// the range test against `areaValue` and whose terrain is not protected by `table` takes `borderValue`.
// Returns the number of elements written.
int SetTerrainBordering(MapClass& map, const TerrainElementListClass* table, int tile, int element, int penSize,
    bool extended, std::int32_t areaValue, std::int32_t borderValue);

// The bordering fill from (tile, element), whose terrain is the area's. The area is kept in the fill's mask,
// so no element of the map is marked and no pass gives the area its terrain back: the area keeps its value
// throughout. The border is every element within the pen's reach of the area (the reach of every stroke
// the hand-over would make), outside the area, not holding the area's terrain or the marker, whose terrain
// `table` does not protect; each is written once. Equal area and border values end at once.
FillOutcome FloodFillBordering(MapClass& map, const TerrainElementListClass* table, int tile, int element,
    std::int32_t borderValue, int penSize);
