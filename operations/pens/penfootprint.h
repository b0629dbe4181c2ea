#pragma once

#include "model/mapclass.h"

#include <algorithm>
#include <vector>

// The places a pen covers around the place under the mouse, in the order the pens visit them.
//
// Element pen of size p (terrain pencil, elevation pencil, relative tools on maps with 16 elevations):
//  - 1: the element itself;
//  - 2: the element, then its left neighbour, then its upper neighbour (no diagonal one), each across a
//    tile edge but never across the map's edge;
//  - 3 or more: the square of side 2 (p - 2) + 1 elements centred on it, row by row from the top, each
//    row from the left, cut at the map's edges; the element under the pen comes in its turn in the middle.
//  - 0 or less: nothing.
// Tile pen (the elevation tools of VE2 maps, which keep one elevation per tile): the same rule on tiles.
//
// Nothing is visited unless the map has tile data and the tile under the pen is one of its tiles (and,
// for the element pen, the element is 0 to 15). Places whose tile has no record are skipped.

// Calls visit(tile, element) for every element under the pen.
template <typename Visit> void ForEachPenElement(const MapClass& map, int tile, int element, int penSize, Visit&& visit)
{
    const int columns = map.MapXTiles;
    const int tiles = map.MapData.Size();
    if (!map.MapData.Exists() || tile < 0 || tile > map.MapMaxTile() || tile >= tiles || element < 0
        || element >= kElementsPerTile || columns <= 0)
        return;
    if (penSize == 1) {
        visit(tile, element);
        return;
    }
    if (penSize == 2) {
        visit(tile, element);
        if (ElementColumnInTile(element) > 0)
            visit(tile, element - 1);
        else if (tile % columns > 0)
            visit(tile - 1, element + 3);
        if (element >= kElementsPerTileSide)
            visit(tile, element - kElementsPerTileSide);
        else if (tile >= columns)
            visit(tile - columns, element + 12);
        return;
    }
    const int reach = penSize - 2;
    if (reach < 0)
        return;
    const int centreX = kElementsPerTileSide * (tile % columns) + ElementColumnInTile(element);
    const int centreY = kElementsPerTileSide * (tile / columns) + ElementRowInTile(element);
    // The square cut to the map before the walk: the same places in the same order as testing each.
    const int left = std::max(centreX - reach, 0);
    const int right = std::min(centreX + reach, kElementsPerTileSide * columns - 1);
    const int top = std::max(centreY - reach, 0);
    const int bottom = std::min(centreY + reach, kElementsPerTileSide * map.MapYTiles - 1);
    for (int y = top; y <= bottom; ++y) {
        const int rowTile = (y / kElementsPerTileSide) * columns;
        const int rowElement = kElementsPerTileSide * (y % kElementsPerTileSide);
        for (int x = left; x <= right; ++x) {
            const int t = rowTile + x / kElementsPerTileSide;
            if (t < tiles)
                visit(t, rowElement + x % kElementsPerTileSide);
        }
    }
}

// Calls visit(tile) for every tile under the tile pen.
template <typename Visit> void ForEachPenTile(const MapClass& map, int tile, int penSize, Visit&& visit)
{
    const int columns = map.MapXTiles;
    const int tiles = map.MapData.Size();
    if (!map.MapData.Exists() || tile < 0 || tile > map.MapMaxTile() || tile >= tiles || columns <= 0)
        return;
    if (penSize == 1) {
        visit(tile);
        return;
    }
    if (penSize == 2) {
        visit(tile);
        if (tile % columns > 0)
            visit(tile - 1);
        if (tile >= columns)
            visit(tile - columns);
        return;
    }
    const int reach = penSize - 2;
    if (reach < 0)
        return;
    const int column = tile % columns, row = tile / columns;
    const int left = std::max(column - reach, 0);
    const int right = std::min(column + reach, columns - 1);
    const int top = std::max(row - reach, 0);
    const int bottom = std::min(row + reach, map.MapYTiles - 1);
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x) {
            const int t = y * columns + x;
            if (t < tiles)
                visit(t);
        }
}

// The same places as lists, for callers that want them at once.
inline std::vector<MapElementPosition> PenElementFootprint(const MapClass& map, int tile, int element, int penSize)
{
    std::vector<MapElementPosition> places;
    ForEachPenElement(map, tile, element, penSize, [&](int t, int e) { places.push_back({ t, e }); });
    return places;
}

inline std::vector<int> PenTileFootprint(const MapClass& map, int tile, int penSize)
{
    std::vector<int> places;
    ForEachPenTile(map, tile, penSize, [&](int t) { places.push_back(t); });
    return places;
}
