#pragma once

#include "editor/paint/drawingsurface.h"

class WindowEditorState;
struct AppSettings;

// The cut-out being drawn in the roof modes, over everything else of the map view, in gColorCutOut:
// in mode 527 the rectangle filled with a pattern of single pixels; in mode 528 the closed polygon
// filled with that pattern (while Shift is not held), else a cross at each vertex and the lines
// between them. Other modes draw nothing. Positions are map pixels less the given scroll offset.
void CanvasDrawRoofCutOut(DrawingSurface* g, const WindowEditorState& state, const AppSettings& settings,
    DrawingSurface::Coord xOffset, DrawingSurface::Coord yOffset, bool shiftDown);
