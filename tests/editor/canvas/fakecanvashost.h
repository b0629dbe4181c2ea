/*
 * Lets tests drive a CanvasController without a window. ControllerFixture turns tile and element
 * numbers or raw pixels into mouse events for the controller, which works on the fixture's state
 * and map and calls back into FakeCanvasHost. The fake logs these calls and gives answers the test
 * has set beforehand; in a few cases it also writes to the shared WindowEditorState. A test
 * therefore sets the state and the host's answers first, performs its gestures, and then reads the
 * state, the map and the log. Clear separates the log of one gesture from that of the next.
 */
#pragma once

// A canvas host that records what the controller asks of it, and a small map to click on.

#include "editor/canvas/canvascontroller.h"
#include "editor/canvas/canvashost.h"
#include "editor/windoweditorstate.h"
#include "model/appsettings.h"
#include "model/mapclass.h"
#include "model/terrainelementlist.h"
#include "model/terrainpatchclass.h"

#include <QDir>
#include <QStringList>

#include <memory>
#include <vector>

namespace canvastest {

class FakeCanvasHost : public CanvasHost {
public:
    // Entries are plain text, so tests compare exact strings, and bool arguments appear as 0 or 1.
    // MarkChanged, ShowPointerLine and ShowCoordinates are recorded only in their own lists below
    // and leave no entry here.
    QStringList calls; // every call, by name with its arguments
    int beeps = 0;
    QStringList messages;
    // Counts repaints with and without scrolling alike; only the text in calls tells them apart.
    int repaints = 0;
    std::vector<MapElementPosition> drawn; // elements drawn, all calls together
    std::vector<int> marks; // MarkChanged codes in order
    std::vector<CoordinatesReadout> readouts;
    std::vector<QLine> pointerLines;
    bool paletteVisible = false;
    // Borrowed from the test, which has to keep the object alive; null is the answer until a test
    // sets one.
    const TerrainElementListClass* table = nullptr;
    // Borrowed in the same way; null stands for no patch chosen.
    const TerrainPatchClass* treePatch = nullptr;
    bool cancelColorDialog = false;
    bool fillsFail = false; // the fills report that they could not have their memory
    // Also used to store a picked terrain value and to log the values of a terrain fill. Each use
    // checks for null, so the fake works without a state, but those effects are then absent.
    WindowEditorState* state = nullptr; // for the colour dialog's Cancel

    void Beep() override
    {
        ++beeps;
        calls << QStringLiteral("Beep");
    }
    void Message(const QString& text) override
    {
        messages << text;
        calls << QStringLiteral("Message");
    }
    void TakeFocus() override { calls << QStringLiteral("TakeFocus"); }
    void SetModeEditCursor() override { calls << QStringLiteral("SetModeEditCursor"); }
    void Repaint(bool scroll) override
    {
        ++repaints;
        calls << (scroll ? QStringLiteral("Repaint(scroll)") : QStringLiteral("Repaint"));
    }
    void DrawTerrainElements(bool bridgeData, std::span<const MapElementPosition> elements) override
    {
        // The span only refers to the caller's elements, so they are copied here to be readable
        // after the call. Duplicates are kept, which lets a test notice an element drawn twice.
        drawn.insert(drawn.end(), elements.begin(), elements.end());
        calls << QStringLiteral("DrawTerrainElements(%1,%2)").arg(bridgeData).arg(elements.size());
    }
    void DrawTypedElevation(int tile, int element, int value, bool fill) override
    {
        calls << QStringLiteral("DrawTypedElevation(%1,%2,%3,%4)").arg(tile).arg(element).arg(value).arg(fill);
    }
    void DrawCutOut() override { calls << QStringLiteral("DrawCutOut"); }
    void ShowPointerLine(QLine line) override { pointerLines.push_back(line); }
    void MarkChanged(int code) override { marks.push_back(code); }
    void SetSelectedTerrain(int value) override
    {
        calls << QStringLiteral("SetSelectedTerrain(%1)").arg(value);
        // The picked value has to reach the state, because a later drag over the same value is
        // expected to do nothing and tests read the selection from there.
        if (state)
            state->thisSelectedTerrain = value;
    }
    void HighlightActualTerrainInWindowTerrain(int value) override
    {
        calls << QStringLiteral("HighlightActual(%1)").arg(value);
    }
    void ShowSelectedValuesInWindowLayers() override { calls << QStringLiteral("ShowSelectedValues"); }
    void ShowCoordinates(const CoordinatesReadout& readout) override { readouts.push_back(readout); }
    const TerrainElementListClass* TerrainTable() override { return table; }
    bool PaletteVisible() override { return paletteVisible; }
    void PressPaletteTool(int tool) override { calls << QStringLiteral("PressPaletteTool(%1)").arg(tool); }
    void ShowSelectedElevation(int elevation) override
    {
        calls << QStringLiteral("ShowSelectedElevation(%1)").arg(elevation);
    }
    void SetTerrainEditMode(int tool) override { calls << QStringLiteral("SetTerrainEditMode(%1)").arg(tool); }
    void SetVorazoBridgeEditMode(int tool) override
    {
        calls << QStringLiteral("SetVorazoBridgeEditMode(%1)").arg(tool);
    }
    void SetElevationEditMode(int tool) override { calls << QStringLiteral("SetElevationEditMode(%1)").arg(tool); }
    void SetLosEditMode(int tool) override { calls << QStringLiteral("SetLosEditMode(%1)").arg(tool); }
    void SetRoofEditMode(int tool) override { calls << QStringLiteral("SetRoofEditMode(%1)").arg(tool); }
    bool MouseWheelAction(int deltaX, int deltaY, Qt::KeyboardModifiers modifiers) override
    {
        calls << QStringLiteral("MouseWheelAction(%1,%2,%3)").arg(deltaX).arg(deltaY).arg(int(modifiers));
        return true;
    }
    void JumpToRoof(int index, bool highlight) override
    {
        calls << QStringLiteral("JumpToRoof(%1,%2)").arg(index).arg(highlight);
    }
    void EraseRoofOrBridgeGraphics(bool all) override
    {
        calls << QStringLiteral("EraseRoofOrBridgeGraphics(%1)").arg(all);
    }
    bool FloodFillTerrain_linear(int tile, int element) override
    {
        calls << QStringLiteral("FloodFillTerrain_linear(%1,%2)").arg(tile).arg(element);
        // Logged at the moment of the call, so a test can see that the controller had set both
        // values before it started the fill. The entry follows directly after the call's own.
        if (state)
            calls << QStringLiteral("  old=%1 new=%2")
                         .arg(state->thisFloodFillOldValue)
                         .arg(state->thisFloodFillNewValue);
        // False stands for a fill that could not have its memory. The call is logged either way,
        // so a test can tell a failed fill from one never started.
        return !fillsFail;
    }
    // The same colour for every tile, so that a test can compare the stored old colour with a
    // known value.
    QRgb GetTerrainTileMediumColor(int, int) override { return 0x123456; }
    void AskFloodFillColorSettings() override
    {
        calls << QStringLiteral("AskFloodFillColorSettings");
        // Cancel reaches the controller through the state, since this call returns nothing. The
        // flag is never set back here, so a test that goes on after a cancel has to clear it.
        if (state && cancelColorDialog)
            state->thisFloodFillCancel = true;
    }
    bool FloodFillTerrain_ColorBased_linear(int tile, int element) override
    {
        calls << QStringLiteral("FloodFillTerrain_ColorBased_linear(%1,%2)").arg(tile).arg(element);
        return !fillsFail;
    }
    bool FloodFillTerrain_Bordering_linear(int tile, int element) override
    {
        calls << QStringLiteral("FloodFillTerrain_Bordering_linear(%1,%2)").arg(tile).arg(element);
        return !fillsFail;
    }
    bool FloodFillElevation_linear(int tile, int element) override
    {
        calls << QStringLiteral("FloodFillElevation_linear(%1,%2)").arg(tile).arg(element);
        return !fillsFail;
    }
    bool FloodFillVE2Elevation_linear(int tile) override
    {
        calls << QStringLiteral("FloodFillVE2Elevation_linear(%1)").arg(tile);
        return !fillsFail;
    }
    const TerrainPatchClass* ActualTreePatch() override { return treePatch; }
    bool PlaceTreeImage(const GraphicsCutOutClass& image) override
    {
        // Only the position is logged, which is enough to show where the controller put the
        // picture's top left corner.
        calls << QStringLiteral("PlaceTreeImage(%1,%2)").arg(image.Left).arg(image.Top);
        return true;
    }

    // Matches a whole entry: "Repaint" does not find "Repaint(scroll)", and a call with arguments
    // has to be given with them.
    bool Called(const QString& call) const { return calls.contains(call); }
    // The calls but the focus, which every press and drag step takes.
    QStringList Actions() const
    {
        QStringList actions = calls;
        actions.removeAll(QStringLiteral("TakeFocus"));
        return actions;
    }
    int Count(const QString& call) const { return int(calls.count(call)); }
    // Forgets what was recorded but keeps what the test has set: table, patch, palette, the cancel
    // and failure switches and the state pointer stay in force for the next gesture.
    void Clear()
    {
        calls.clear();
        beeps = 0;
        messages.clear();
        repaints = 0;
        drawn.clear();
        marks.clear();
        readouts.clear();
        pointerLines.clear();
    }
};

// An editor state with a map of `xTiles` x `yTiles` tiles at scale 5 (10-pixel elements, 40-pixel tiles,
// 120-pixel deployment tiles), every terrain value `terrain` and every elevation 0, seen from offset 0.
struct ControllerFixture {
    AppSettings settings;
    WindowEditorState state;
    FakeCanvasHost host;
    // Declared last because it is built from the three members above, and members are initialised
    // in the order of their declaration. It therefore exists before the constructor body has
    // opened the state or made a map.
    CanvasController controller { state, settings, host };

    explicit ControllerFixture(int xTiles = 6, int yTiles = 6, int mapType = kMapTypeVH3, int terrain = 1)
    {
        // The defaults have to be filled in before Open, which receives these settings. The map
        // comes last, so it is the one NewMap builds that the tests work on.
        settings.SetDefaults(QDir::tempPath() + QStringLiteral("/"), QStringLiteral("test"));
        state.Open(settings);
        host.state = &state;
        NewMap(xTiles, yTiles, mapType, terrain);
    }

    // Replaces the map in the state, so references and pointers taken from the former one, such as
    // those from Terrain or GetRoof, must not be used afterwards.
    void NewMap(int xTiles, int yTiles, int mapType, int terrain = 1)
    {
        auto map = std::make_unique<MapClass>();
        MapInitSettings init;
        init.defaultTerrainElement = terrain;
        init.defaultElevation = 0;
        (void)map->MapInit(mapType, xTiles, yTiles, init);
        // The pixel sizes in At are fixed numbers that hold for this scale only; another value
        // here would send Press and Drag to the wrong elements.
        map->SetScale(5);
        state.thisWindowMap = std::move(map);
    }

    MapClass& Map() { return *state.thisWindowMap; }
    // Returns a reference, so a test can also write through it. Such a write goes past the
    // controller: it takes no snapshot, draws nothing and marks nothing. The indices are not
    // checked here.
    int& Terrain(int tile, int element)
    {
        return Map().MapData.Data[std::size_t(tile)].TerrainElements[std::size_t(element)];
    }
    int& Elevation(int tile, int element)
    {
        return Map().MapData.Data[std::size_t(tile)].Elevations[std::size_t(element)];
    }

    // The canvas point at the centre of an element, at offset 0.
    QPoint At(int tile, int element) const
    {
        const MapClass& map = *state.thisWindowMap;
        // Tile 7, element 5 on a map 6 tiles wide gives 40 + 10 + 5 = 55 for both x and y. The
        // added 5 is half an element. The offsets are subtracted, so the point still meets the
        // same element when the view has been scrolled.
        const int x = (tile % map.MapXTiles) * 40 + (element % 4) * 10 + 5 - state.thisXOffset;
        const int y = (tile / map.MapXTiles) * 40 + (element / 4) * 10 + 5 - state.thisYOffset;
        return { x, y };
    }
    void Press(int tile, int element, Qt::KeyboardModifiers modifiers = {})
    {
        controller.Canvas1_MouseDown(At(tile, element), modifiers);
    }
    // One step of a drag, straight to the given element with no points in between. It does not
    // press first, so a test calls Press before it. The canvas size passed along, 2000 by 2000, is
    // larger than the maps of these tests, of which the largest measures 800 by 800 pixels.
    void Drag(int tile, int element, Qt::KeyboardModifiers modifiers = {})
    {
        controller.Canvas1_MouseDrag(At(tile, element), QSize(2000, 2000), modifiers);
    }
    void Release() { controller.Canvas1_MouseUp(); }
    // Takes the canvas point as it is, without allowing for the offsets, for tools that work to
    // the pixel and not by element.
    void PressPixel(int x, int y, Qt::KeyboardModifiers modifiers = {})
    {
        controller.Canvas1_MouseDown(QPoint(x, y), modifiers);
    }
    void DragPixel(int x, int y, Qt::KeyboardModifiers modifiers = {})
    {
        controller.Canvas1_MouseDrag(QPoint(x, y), QSize(2000, 2000), modifiers);
    }

    // Every terrain value and elevation of the map, for comparing whole maps.
    std::vector<int> Snapshot()
    {
        // One flat list in tile order, each tile giving its terrain values and then its
        // elevations. Code that looks up a single element in it relies on this order. Roofs and
        // other map data are not included, so equal snapshots say nothing about them.
        std::vector<int> values;
        for (const ElevationTileClass& tile : Map().MapData.Data) {
            values.insert(values.end(), tile.TerrainElements.begin(), tile.TerrainElements.end());
            values.insert(values.end(), tile.Elevations.begin(), tile.Elevations.end());
        }
        return values;
    }
};

} // namespace canvastest
