#pragma once

#include "model/mapgeometry.h"

#include <QLine>
#include <QRgb>
#include <QString>
#include <Qt>

#include <optional>
#include <span>

class GraphicsCutOutClass;
class TerrainElementListClass;
class TerrainPatchClass;

// What the pointer readout writes into the lines of the coordinates window. A line left empty keeps its
// text (and its visibility) as it was.
struct CoordinatesReadout {
    std::optional<QString> pixel;
    std::optional<QString> deploy;
    std::optional<QString> tile;
    std::optional<bool> cutOutVisible;
    std::optional<QString> cutOut;
    std::optional<bool> terrainVisible;
    std::optional<QString> terrain;
};

// Everything the canvas controller reaches outside the editor's state: the window, its canvas, the
// palettes, the change marks and the operations of other parts of the program. The editor window installs
// the real one; tests install a fake that records the calls.
class CanvasHost {
public:
    virtual ~CanvasHost() = default;

    // ---- feedback
    virtual void Beep() = 0;
    // A message with one "OK" button; it may be modal and take the mouse from the canvas.
    virtual void Message(const QString& text) = 0;

    // ---- the canvas
    // The editor window, then the canvas, take the keyboard focus.
    virtual void TakeFocus() = 0;
    virtual void SetModeEditCursor() = 0;
    // Recomposes the whole view from the map (after taking the scroll offsets from the bars when asked).
    virtual void Repaint(bool scroll) = 0;
    // Draws single terrain elements of the map's terrain (or of its Vorazo bridge data) into the canvas's
    // screen image and has the canvas show them.
    virtual void DrawTerrainElements(bool bridgeData, std::span<const MapElementPosition> elements) = 0;
    // Draws a typed elevation over the element (on VE2 maps over the whole tile), highlighted, on black when
    // `fill`, into the screen image.
    virtual void DrawTypedElevation(int tile, int element, int value, bool fill) = 0;
    // Draws the roof cut-out into the screen image.
    virtual void DrawCutOut() = 0;
    // The line from the last polygon vertex to the pointer, shown over the screen image until the next
    // repaint or the next line; canvas pixels.
    virtual void ShowPointerLine(QLine line) = 0;

    // ---- the map's change marks and the windows that follow the selection
    virtual void MarkChanged(int code) = 0;
    virtual void SetSelectedTerrain(int value) = 0;
    virtual void HighlightActualTerrainInWindowTerrain(int value) = 0;
    virtual void ShowSelectedValuesInWindowLayers() = 0;
    // The coordinates window's lines; nothing while that window is not there.
    virtual void ShowCoordinates(const CoordinatesReadout& readout) = 0;
    // The terrain element table, or null while none is loaded.
    virtual const TerrainElementListClass* TerrainTable() = 0;

    // ---- the tool palette and the edit mode setters
    virtual bool PaletteVisible() = 0;
    // Presses the palette's button of the tool and runs its action, as a click on it would.
    virtual void PressPaletteTool(int tool) = 0;
    virtual void ShowSelectedElevation(int elevation) = 0;
    virtual void SetTerrainEditMode(int tool) = 0;
    virtual void SetVorazoBridgeEditMode(int tool) = 0;
    virtual void SetElevationEditMode(int tool) = 0;
    virtual void SetLosEditMode(int tool) = 0;
    virtual void SetRoofEditMode(int tool) = 0;

    // ---- scrolling and roofs
    virtual bool MouseWheelAction(int deltaX, int deltaY, Qt::KeyboardModifiers modifiers) = 0;
    virtual void JumpToRoof(int index, bool highlight) = 0;
    virtual void EraseRoofOrBridgeGraphics(bool all) = 0;

    // ---- fills, which take their values from the editor's state; false when a fill could not have its
    // working memory and left the map as it was
    virtual bool FloodFillTerrain_linear(int tile, int element) = 0;
    virtual QRgb GetTerrainTileMediumColor(int tile, int element) = 0;
    // The settings dialog of the colour-based fill, modal; Cancel and its close box set thisFloodFillCancel.
    virtual void AskFloodFillColorSettings() = 0;
    virtual bool FloodFillTerrain_ColorBased_linear(int tile, int element) = 0;
    virtual bool FloodFillTerrain_Bordering_linear(int tile, int element) = 0;
    virtual bool FloodFillElevation_linear(int tile, int element) = 0;
    virtual bool FloodFillVE2Elevation_linear(int tile) = 0;

    // ---- tree patches
    // The patch chosen for the tree patch tool, or null.
    virtual const TerrainPatchClass* ActualTreePatch() = 0;
    // Makes the layers for tree placing when they are missing and stamps the image into them, keeping the
    // overwritten parts for undo. False when there are no layers to stamp into.
    virtual bool PlaceTreeImage(const GraphicsCutOutClass& image) = 0;
};
