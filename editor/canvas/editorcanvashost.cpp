/*
 * Carries out the canvas controller's requests in the running editor. Most calls pass straight to
 * the editor window or to a service another window installs; the drawing calls share
 * DrawIntoScreenImage, which paints into the stored screen image and then asks the canvas to show
 * it. Nothing is kept here but the reference to the editor, so the editor has to outlive this
 * object. Results that do not fit a return value, such as a cancelled dialog, travel through the
 * editor's state.
 */
#include "editor/canvas/editorcanvashost.h"

#include "editor/canvas/canvas1.h"
#include "editor/paint/canvaspaint_editor.h"
#include "editor/paint/drawcutout.h"
#include "editor/paint/drawtiles.h"
#include "editor/windoweditor.h"
#include "model/appsettings.h"
#include "model/terrainpatchclass.h"
#include "platform/userdialogs.h"
#include "windows/common/cursorsandclicks.h"

#include <QApplication>

namespace {

// Draws into the editor's screen image with the drawing of the map view, then has the canvas show it.
template <typename Draw> void DrawIntoScreenImage(WindowEditor& editor, Draw&& draw)
{
    WindowEditorState& state = editor.state;
    const MapClass* map = state.thisWindowMap.get();
    // Without a map or a screen image there is nothing to draw into, and the callback is not run
    // at all.
    if (!map || state.thisCanvas1Contents.isNull())
        return;
    const CanvasPaintSources& sources = ApplicationCanvasPaintSources();
    const CanvasPaint::Input input { state, editor.Settings(), sources, {} };
    // Built anew for each call from the current state and settings, with the fill patterns fetched
    // for the map's element width.
    const TileDrawing tiles(state, editor.Settings(), sources.terrainTable,
        EditorCanvasPaint(editor).PatternsFor(input, map->MapWidthOfElement));
    DrawingSurface surface(state.thisCanvas1Contents);
    draw(tiles, surface, *map);
    // The image is finished before the canvas hears of it. update() merely schedules a paint
    // event, so several calls in a row can end in one repaint.
    if (Canvas1* canvas = editor.Canvas())
        canvas->update();
}

} // namespace

EditorCanvasHost::EditorCanvasHost(WindowEditor& editor)
    : editor_(editor)
{
}

EditorCanvasHost::~EditorCanvasHost() = default;

void EditorCanvasHost::Beep()
{
    QApplication::beep();
}

void EditorCanvasHost::Message(const QString& text)
{
    TellUser(text);
}

void EditorCanvasHost::TakeFocus()
{
    if (Canvas1* canvas = editor_.Canvas())
        canvas->setFocus(Qt::OtherFocusReason);
}

void EditorCanvasHost::SetModeEditCursor()
{
    editor_.SetModeEditCursor();
}

void EditorCanvasHost::Repaint(bool scroll)
{
    editor_.AdjustControlsOnThisWindow(true, scroll, false);
}

void EditorCanvasHost::DrawTerrainElements(bool bridgeData, std::span<const MapElementPosition> elements)
{
    // Spares the setup of the drawing and the canvas update when a tool wrote nothing, for example
    // when the write rule refused every element.
    if (elements.empty())
        return;
    DrawIntoScreenImage(editor_, [&](const TileDrawing& tiles, DrawingSurface& surface, const MapClass& map) {
        // The elements are read from the map while drawing, so callers must have stored the new
        // values first; the positions alone say nothing about the terrain.
        const TileSource source = bridgeData ? TileSource(map.MapBridgeData) : TileSource(map.MapData);
        const int selected = editor_.state.thisSelectedTerrain;
        for (const MapElementPosition& place : elements)
            tiles.DrawSingleTerrainElement(&surface, source, place.tile, place.element, selected);
    });
}

void EditorCanvasHost::DrawTypedElevation(int tile, int element, int value, bool fill)
{
    DrawIntoScreenImage(editor_, [&](const TileDrawing& tiles, DrawingSurface& surface, const MapClass& map) {
        // On VE2 maps an elevation belongs to the whole tile, so `element` is ignored there.
        if (map.MapType == kMapTypeVE2)
            tiles.DrawElevation(&surface, tile, value, true, fill, false, false, false, false);
        else
            tiles.DrawSingleElevationElement(&surface, tile, element, value, true, fill, false, false, false, false);
    });
}

void EditorCanvasHost::DrawCutOut()
{
    // The polygon picture is prepared before the drawing starts, because the drawing below sees
    // the state through a const reference.
    PrepareCutOutPolygonPicture(editor_.state, editor_.Settings(), gmIsShiftClick());
    DrawIntoScreenImage(editor_, [&](const TileDrawing&, DrawingSurface& surface, const MapClass&) {
        const WindowEditorState& state = editor_.state;
        CanvasDrawRoofCutOut(
            &surface, state, editor_.Settings(), state.thisXOffset, state.thisYOffset, gmIsShiftClick());
    });
}

void EditorCanvasHost::ShowPointerLine(QLine line)
{
    if (Canvas1* canvas = editor_.Canvas()) {
        // Colour and width are read at each call, so changed settings show with the next line.
        const AppSettings& settings = editor_.Settings();
        canvas->SetPointerLine(line, QColor::fromRgb(settings.gColorCutOut), settings.gPenSizeCutOutNewLine);
    }
}

void EditorCanvasHost::MarkChanged(int code)
{
    editor_.MarkChanged(code);
}

void EditorCanvasHost::SetSelectedTerrain(int value)
{
    editor_.SetSelectedTerrain(value);
}

void EditorCanvasHost::HighlightActualTerrainInWindowTerrain(int value)
{
    editor_.HighlightActualTerrainInWindowTerrain(value);
}

void EditorCanvasHost::ShowSelectedValuesInWindowLayers()
{
    editor_.ShowSelectedValuesInWindowLayers();
}

void EditorCanvasHost::ShowCoordinates(const CoordinatesReadout& readout)
{
    // Called without a test, so the service has to be callable even while there is no coordinates
    // window.
    editor_.services.showCoordinatesReadout(readout);
}

const TerrainElementListClass* EditorCanvasHost::TerrainTable()
{
    // This is the table DrawIntoScreenImage hands to the tile drawing, so the pen and line tools
    // write with the same table the screen is drawn with.
    return ApplicationCanvasPaintSources().terrainTable;
}

bool EditorCanvasHost::PaletteVisible()
{
    return editor_.services.toolsVisible();
}

void EditorCanvasHost::PressPaletteTool(int tool)
{
    editor_.services.pressTool(tool);
}

void EditorCanvasHost::ShowSelectedElevation(int elevation)
{
    editor_.services.showSelectedElevation(elevation);
}

void EditorCanvasHost::SetTerrainEditMode(int tool)
{
    editor_.SetTerrainEditMode(tool);
}

void EditorCanvasHost::SetVorazoBridgeEditMode(int tool)
{
    editor_.SetVorazoBridgeEditMode(tool);
}

void EditorCanvasHost::SetElevationEditMode(int tool)
{
    editor_.SetElevationEditMode(tool);
}

void EditorCanvasHost::SetLosEditMode(int tool)
{
    editor_.SetLosEditMode(tool);
}

void EditorCanvasHost::SetRoofEditMode(int tool)
{
    editor_.SetRoofEditMode(tool);
}

bool EditorCanvasHost::MouseWheelAction(int deltaX, int deltaY, Qt::KeyboardModifiers modifiers)
{
    return editor_.MouseWheelAction(deltaX, deltaY, modifiers);
}

void EditorCanvasHost::JumpToRoof(int index, bool highlight)
{
    editor_.JumpToRoof(index, highlight);
}

void EditorCanvasHost::EraseRoofOrBridgeGraphics(bool all)
{
    editor_.EraseRoofOrBridgeGraphics(all);
}

bool EditorCanvasHost::FloodFillTerrain_linear(int tile, int element)
{
    // The position is just the start of the fill. The old and new terrain come from the state, so
    // the caller has to set them first, as TerrainFill does.
    return editor_.FloodFillTerrain_linear(tile, element);
}

QRgb EditorCanvasHost::GetTerrainTileMediumColor(int tile, int element)
{
    // TerrainFill stores the result as the old colour before it opens the settings dialog.
    return editor_.GetTerrainTileMediumColor(tile, element);
}

void EditorCanvasHost::AskFloodFillColorSettings()
{
    // Must not return before the dialog is closed: TerrainFill reads thisFloodFillCancel right
    // after this call.
    editor_.services.floodFillColorAdjust();
}

bool EditorCanvasHost::FloodFillTerrain_ColorBased_linear(int tile, int element)
{
    return editor_.FloodFillTerrain_ColorBased_linear(tile, element);
}

bool EditorCanvasHost::FloodFillTerrain_Bordering_linear(int tile, int element)
{
    return editor_.FloodFillTerrain_Bordering_linear(tile, element);
}

bool EditorCanvasHost::FloodFillElevation_linear(int tile, int element)
{
    return editor_.FloodFillElevation_linear(tile, element);
}

bool EditorCanvasHost::FloodFillVE2Elevation_linear(int tile)
{
    // Takes no element, for the same reason as DrawTypedElevation: on VE2 maps the tile has one
    // elevation.
    return editor_.FloodFillVE2Elevation_linear(tile);
}

const TerrainPatchClass* EditorCanvasHost::ActualTreePatch()
{
    // A borrowed pointer, null when no patch is chosen. The settings keep the owner, so the chosen
    // patch must not be replaced while a caller still uses it.
    return editor_.Settings().gTerrainPatchActual.get();
}

bool EditorCanvasHost::PlaceTreeImage(const GraphicsCutOutClass& image)
{
    // Creating the layers reports no result here, so the three layers are tested afterwards. If
    // one is still missing nothing is stamped, and the false return keeps TreePatch from setting
    // the change marks 8 and 9.
    editor_.CreateLayersForTreePlacing();
    const auto& layers = editor_.state.thisWindowLayer;
    if (layers[1].isNull() || layers[2].isNull() || layers[3].isNull())
        return false;
    editor_.OverwriteLayersWithPatch(image, true);
    return true;
}
