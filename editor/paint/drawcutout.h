#pragma once

#include "editor/paint/drawingsurface.h"

#include <QImage>
#include <QRgb>

class WindowEditorState;
struct AppSettings;

// The cut-out being drawn in the roof modes, over everything else of the map view, in gColorCutOut:
// in mode 527 the rectangle marked on every second pixel of each row, from its left column on (the
// column X1 and the row Y1 left out); in mode 528 the closed polygon's picture (while Shift is not held),
// else a cross at each vertex and the lines between them. Other modes draw nothing. Positions are map
// pixels less the given scroll offset. The drawing only sets pixels, it never erases.
void CanvasDrawRoofCutOut(DrawingSurface* g, const WindowEditorState& state, const AppSettings& settings,
    DrawingSurface::Coord xOffset, DrawingSurface::Coord yOffset, bool shiftDown);

// Every second pixel of each row of the rectangle in g's fore colour, the pattern anchored at the
// rectangle's left column; the other pixels stay. Nothing for a width or height of 0 or less.
void FillPatternNormal(DrawingSurface* g, DrawingSurface::Coord x, DrawingSurface::Coord y,
    DrawingSurface::Coord width, DrawingSurface::Coord height);

// The picture of a closed polygon of 3 or more vertices: the size of its bounding box, white, the polygon
// (its vertices less the box's top-left corner) filled in `colour` (RGB(240, 240, 240) in place of a colour
// whose three components are all above 240, which would vanish in the see-through white), then every
// second pixel of each row white again. Null for fewer vertices, or when it cannot be had.
QImage CutOutPolygonPicture(const WindowEditorState& state, QRgb colour, int colorDepth);

// What the drawing of a closed polygon keeps in the state, done before a paint: the bounds set from the
// vertices (PrepareCutOutPolygonBounds) and, when none is kept, the picture built and kept. The picture
// keeps the colour it was built with until the polygon changes. Nothing while the polygon is open or Shift
// is held.
void PrepareCutOutPolygonPicture(WindowEditorState& state, const AppSettings& settings, bool shiftDown);
