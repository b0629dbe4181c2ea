#pragma once

#include "editor/canvas/canvashost.h"

#include <QString>

class MapClass;
class TerrainElementListClass;
class WindowEditorState;

// The coordinates window's lines for the pointer at canvas point (x, y): the map pixel, the deployment
// tile, the tile number and, when a cut-out is being made, its corner and size; the terrain and height
// under the pointer while it lies on the map's picture, else that line is hidden.
CoordinatesReadout PointerReadout(
    const MapClass& map, const TerrainElementListClass* table, const WindowEditorState& state, int x, int y);

// "(x0=.. y0=.. w=.. h=..)": the first corner as stored and the size between the corners.
QString CutOutReadoutText(int x0, int y0, int x1, int y1);

// The terrain line: the name of the regular table entry with that class number, else "Terrain #" and
// the number, or the words for a negative value; then the height.
QString TerrainReadoutText(const TerrainElementListClass* table, int value, int height);
