#pragma once

#include "editor/paint/drawingsurface.h"
#include "editor/paint/paintpatterns.h"
#include "editor/paint/paintpictures.h"
#include "model/mapdataclass.h"

#include <QString>

#include <cstdint>

class MapClass;
class TerrainElementListClass;
class WindowEditorState;
struct AppSettings;

// A tile layer as the drawing reads it: the map's terrain (MapData) or its Vorazo bridge data, where
// most tiles have no entry.
class TileSource {
public:
    TileSource(const MapDataClass& data)
        : dense_(&data)
    {
    }
    TileSource(const MapBridgeDataClass& data)
        : sparse_(&data)
    {
    }
    // Tile numbers 0 to Size() - 1 are the layer's.
    int Size() const { return dense_ ? dense_->Size() : sparse_->Size(); }
    const ElevationTileClass* Find(int tile) const
    {
        if (dense_)
            return dense_->Contains(tile) ? &dense_->Data[std::size_t(tile)] : nullptr;
        return sparse_->Contains(tile) ? sparse_->Find(tile) : nullptr;
    }

private:
    const MapDataClass* dense_ = nullptr;
    const MapBridgeDataClass* sparse_ = nullptr;
};

// The drawing of single tiles, elements and mega-tiles of the map view: terrain elements with their
// false colours, marks, outlines and borders; elevation numbers with their contour lines and frames;
// LOS marks; Vorazo bridge tiles and darkness. The map view draws through it, and so do the tools that
// show an edit at once. Positions are map pixels less the scroll offset, which the drawing takes from
// the editor's state unless told otherwise (a screenshot draws at offset 0). A null surface draws
// nothing.
class TileDrawing {
public:
    using Coord = DrawingSurface::Coord;

    // `patterns` are the editor's patterns at the map's scale (PaintPatterns); they are read here once.
    TileDrawing(const WindowEditorState& state, const AppSettings& settings, const TerrainElementListClass* table,
        const PaintPatterns& patterns);

    void SetOffset(Coord xOffset, Coord yOffset)
    {
        xOffset_ = xOffset;
        yOffset_ = yOffset;
    }
    Coord XOffset() const { return xOffset_; }
    Coord YOffset() const { return yOffset_; }

    // The map pixel of the tile's left and top edge; 0 without a map. A tile number is not checked
    // against the map: a number past the last tile lies below the map.
    Coord GetTileLeft(int tile) const;
    Coord GetTileTop(int tile) const;
    // The element size in pixels: the map's, else 16 (2012 features on) or 10.
    int ElementWidth() const;
    int ElementHeight() const;

    // The 16 elements of one tile: false colour, the mark of the selected terrain, then its lower and
    // right edge (a line where one side holds the selected terrain, else a border picture while the
    // editor shows borders).
    void DrawTerrain(DrawingSurface* g, const TileSource& data, int tile, int selectedTerrain) const;
    // Whether DrawTerrain fills every element of the tile with its false colour, hiding all below it.
    bool TerrainFillsTile(const TileSource& data, int tile) const;
    // One element just painted: false colour, mark 1 at its corner and a line on each side whose
    // neighbour holds another value. `value` is the caller's and does not change the drawing.
    void DrawSingleTerrainElement(DrawingSurface* g, const TileSource& data, int tile, int element, int value) const;
    // One element's elevation (maps with 16 elevations per tile).
    void DrawSingleElevationElement(DrawingSurface* g, int tile, int element, int value, bool highlight, bool fill,
        bool top, bool bottom, bool left, bool right) const;
    // One VE2 tile's elevation.
    void DrawElevation(DrawingSurface* g, int tile, int value, bool highlight, bool fill, bool top, bool bottom,
        bool left, bool right) const;
    // One mega-tile of the LOS view: darkness when not visible, a frame in the surface's colour when
    // highlighted.
    void DrawLOS(DrawingSurface* g, int megaTile, bool visible, bool highlighted) const;
    void DrawDarkness(DrawingSurface* g, int tile) const;
    void DrawBridgeTile(DrawingSurface* g, int tile, bool highlight) const;

    // An elevation as the view writes it: at least two digits ("07", "150", "-05").
    static QString FormatElevation(int value);

private:
    // The false colour of a terrain value, or false when the element stays unfilled.
    bool FillColour(std::int32_t value, QRgb& colour) const;

    const WindowEditorState& state_;
    const AppSettings& settings_;
    const MapClass* map_;
    const TerrainElementListClass* table_;
    std::array<PreparedPicture, 5> prepared_; // the patterns in the surface's prepared form
    Coord xOffset_ = 0;
    Coord yOffset_ = 0;
};
