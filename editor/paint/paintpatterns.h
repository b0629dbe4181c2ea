#pragma once

#include <QImage>

#include <array>

struct AppSettings;

// The five fill patterns of the map view, white see-through: 0 the mark of the selected terrain, 1 the
// mark of a freshly painted element, 2 the darkness, 3 and 4 the borders of horizontal and vertical
// element edges.
using PaintPatterns = std::array<QImage, 5>;

// The patterns at a map's scale (the editor's thisWindowPattern): pattern 2 one tile square (4 elements),
// the others one element square, each tiled from its source pattern starting at the top-left corner.
// Formats RGB32, white where the source is white or see-through.
PaintPatterns AdjustPatternToScale(const PaintPatterns& sources, int elementSize);

// The application's patterns (gPattern) when it has them, else the program's own pattern pictures
// coloured as the settings' colour theme says.
PaintPatterns ApplicationPatterns(const AppSettings& settings);
