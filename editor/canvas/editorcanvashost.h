#pragma once

#include "editor/canvas/canvashost.h"

#include <memory>

class WindowEditor;

// The canvas controller's host in the running editor: the editor window, its canvas and screen image,
// and the services the other windows install. The tool palette and the coordinates window answer
// through the editor's services; while they are not installed the palette counts as hidden and the
// readout goes nowhere.
class EditorCanvasHost : public CanvasHost {
public:
    explicit EditorCanvasHost(WindowEditor& editor);
    ~EditorCanvasHost() override;

    void Beep() override;
    void Message(const QString& text) override;
    void TakeFocus() override;
    void SetModeEditCursor() override;
    void Repaint(bool scroll) override;
    void DrawTerrainElements(bool bridgeData, std::span<const MapElementPosition> elements) override;
    void DrawTypedElevation(int tile, int element, int value, bool fill) override;
    void DrawCutOut() override;
    void ShowPointerLine(QLine line) override;
    void MarkChanged(int code) override;
    void SetSelectedTerrain(int value) override;
    void HighlightActualTerrainInWindowTerrain(int value) override;
    void ShowSelectedValuesInWindowLayers() override;
    void ShowCoordinates(const CoordinatesReadout& readout) override;
    const TerrainElementListClass* TerrainTable() override;
    bool PaletteVisible() override;
    void PressPaletteTool(int tool) override;
    void ShowSelectedElevation(int elevation) override;
    void SetTerrainEditMode(int tool) override;
    void SetVorazoBridgeEditMode(int tool) override;
    void SetElevationEditMode(int tool) override;
    void SetLosEditMode(int tool) override;
    void SetRoofEditMode(int tool) override;
    bool MouseWheelAction(int deltaX, int deltaY, Qt::KeyboardModifiers modifiers) override;
    void JumpToRoof(int index, bool highlight) override;
    void EraseRoofOrBridgeGraphics(bool all) override;
    bool FloodFillTerrain_linear(int tile, int element) override;
    QRgb GetTerrainTileMediumColor(int tile, int element) override;
    void AskFloodFillColorSettings() override;
    bool FloodFillTerrain_ColorBased_linear(int tile, int element) override;
    bool FloodFillTerrain_Bordering_linear(int tile, int element) override;
    bool FloodFillElevation_linear(int tile, int element) override;
    bool FloodFillVE2Elevation_linear(int tile) override;
    const TerrainPatchClass* ActualTreePatch() override;
    bool PlaceTreeImage(const GraphicsCutOutClass& image) override;

private:
    WindowEditor& editor_;
};
