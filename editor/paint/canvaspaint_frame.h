#pragma once

// The values one paint of the map view shares between its layers; used by canvaspaint*.cpp only.

#include "editor/paint/canvaspaint.h"
#include "editor/paint/drawtiles.h"
#include "editor/paint/paintbasecache.h"

class MapClass;

// A rectangle of tiles (or mega-tiles) in view: columns firstColumn..lastColumn of rows
// firstRow..lastRow, perRow to a row. Always inside the map.
struct TileRange {
    int perRow = 0;
    int rows = 0;
    int firstColumn = 0;
    int lastColumn = -1;
    int firstRow = 0;
    int lastRow = -1;

    bool Empty() const { return lastColumn < firstColumn || lastRow < firstRow; }
    // Rows top to bottom, within a row left to right.
    template <typename Visit> void ForEach(Visit&& visit) const
    {
        for (int row = firstRow; row <= lastRow; ++row)
            for (int column = firstColumn; column <= lastColumn; ++column)
                visit(column + row * perRow);
    }
};

// The tiles (unit: the tile size) or mega-tiles (the mega-tile size) that a drawing area of width x
// height at the scroll offset shows, clipped to the map.
TileRange VisibleTileRange(
    const MapClass& map, DrawingSurface::Coord xOffset, DrawingSurface::Coord yOffset, int width, int height, int unit);

struct PaintFrame {
    using Coord = DrawingSurface::Coord;

    DrawingSurface& g;
    const CanvasPaint::Input& input;
    const WindowEditorState& state;
    const AppSettings& settings;
    const MapClass& map;
    const TileDrawing& tiles;
    PictureCache& pictures;
    Coord xOffset;
    Coord yOffset;
    int width; // the drawing area
    int height;
    int canvasWidth; // the canvas control, for the lines that run its length
    int canvasHeight;
    bool clearFirst; // the area holds nothing yet: white unless a picture covers it
    PaintBaseCache* baseCache = nullptr; // the background layers of the last paint, when they are kept

    int elementWidth = 10;
    int elementHeight = 10;
    int elementSize = 10;
    int tileSize = 40;
    int megaTileSize = 120;
    bool spriteImage = false;
    bool spriteShadow = false;
    double shadowFactor = 1.0;
    bool closingGrid = false;

    TileRange Visible(int unit) const { return VisibleTileRange(map, xOffset, yOffset, width, height, unit); }
    // Whether a rectangle in map pixels reaches the drawing area; touching its edge counts.
    bool RectVisible(Coord left, Coord top, Coord width, Coord height) const;
};

// The layers, in the order the view draws them.
void PaintBackgroundLayers(PaintFrame& frame);
void PaintBridgeAndGirderLayers(PaintFrame& frame);
void PaintRoofPictureLayer(PaintFrame& frame);
void PaintTreeSpriteOverlay(PaintFrame& frame);
void PaintRoofOutlineLayer(PaintFrame& frame);
void PaintTerrainOverlay(PaintFrame& frame);
void PaintBridgeDataOverlay(PaintFrame& frame);
void PaintLosOverlay(PaintFrame& frame);
void PaintElevationOverlay(PaintFrame& frame);
void PaintClosingGrid(PaintFrame& frame);
void PaintDarknessAndBridgeTiles(PaintFrame& frame);
