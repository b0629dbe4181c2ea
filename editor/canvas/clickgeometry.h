#pragma once

class MapClass;

// Where a canvas point lies on the map, worked out once for each press or drag step: the sizes of the
// map's units in pixels, the tile under the pointer and that tile's edges in canvas pixels (negative
// when the tile is partly scrolled out). A size of 0 gives quotients of 0.
struct ClickGeometry {
    int megaTileWidth = 0;
    int megaTileHeight = 0;
    int tileWidth = 0;
    int tileHeight = 0;
    int elementWidth = 0;
    int elementHeight = 0;
    int pointerTile = -1;
    int tileLeft = 0;
    int tileTop = 0;
    // The map pixel under the pointer, and whether it lies on the map's picture. Beside a map smaller
    // than the canvas the tile number would run on into the next row; such a point is off the map.
    int mapX = 0;
    int mapY = 0;
    bool onMap = false;

    // The element of pointerTile under canvas point (x, y), 0 to 15.
    int ElementAt(int x, int y) const;
};

// Integer division and remainder that give 0 and the dividend for a divisor of 0.
inline int DivOrZero(int a, int b)
{
    return b == 0 ? 0 : a / b;
}
inline int ModOrSelf(int a, int b)
{
    return b == 0 ? a : a % b;
}

ClickGeometry ComputeClickGeometry(const MapClass& map, int xOffset, int yOffset, int x, int y);
