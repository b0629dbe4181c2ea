#pragma once

#include "model/mapclass.h"

#include <cstdlib>

// The points of a straight line between two elements of the map, both ends included, the start first;
// consecutive points touch by an edge or a corner. The line runs in map element coordinates (x across
// the whole map, y down it). It is Bresenham's walk: the longer axis leads (x when both are equal), and a
// decision value of exactly 0 takes the diagonal step, so a line and the same line drawn the other way
// may visit different elements.
//
// Nothing is visited unless the map has tile data and both ends are elements of its tiles.
template <typename Visit>
void ForEachLinePoint(const MapClass& map, int tile0, int element0, int tile1, int element1, Visit&& visit)
{
    const int columns = map.MapXTiles;
    const int maxTile = map.MapMaxTile();
    auto onMap = [&](int tile, int element) {
        return tile >= 0 && tile <= maxTile && element >= 0 && element < kElementsPerTile;
    };
    if (!map.MapData.Exists() || columns <= 0 || !onMap(tile0, element0) || !onMap(tile1, element1))
        return;
    int x = kElementsPerTileSide * (tile0 % columns) + ElementColumnInTile(element0);
    int y = kElementsPerTileSide * (tile0 / columns) + ElementRowInTile(element0);
    const int x1 = kElementsPerTileSide * (tile1 % columns) + ElementColumnInTile(element1);
    const int y1 = kElementsPerTileSide * (tile1 / columns) + ElementRowInTile(element1);
    const int dx = std::abs(x1 - x), dy = std::abs(y1 - y);
    const int moveX = x1 < x ? -1 : 1;
    const int moveY = y1 < y ? -1 : 1;
    const bool xLeads = dy <= dx;
    const int points = (xLeads ? dx : dy) + 1;
    int d = xLeads ? 2 * dy - dx : 2 * dx - dy;
    const int straight = xLeads ? 2 * dy : 2 * dx;
    const int diagonal = xLeads ? 2 * (dy - dx) : 2 * (dx - dy);
    for (int i = 0; i < points; ++i) {
        const MapElementPosition point = ElementPositionOnMap(x, y, columns);
        visit(point.tile, point.element);
        if (d < 0) {
            d += straight;
            if (xLeads)
                x += moveX;
            else
                y += moveY;
        }
        else {
            d += diagonal;
            x += moveX;
            y += moveY;
        }
    }
}
