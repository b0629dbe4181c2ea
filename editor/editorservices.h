#pragma once

#include "editor/canvas/canvashost.h"
#include "editor/menus/canvascontextmenu.h"
#include "windows/common/hooklist.h"

#include <QString>

class RoofCoordinatesClass;

#include <array>
#include <functional>
#include <optional>

// The work that the editor window's commands hand to other parts of the program: floating windows, roof, layer,
// clipboard and file operations. The application installs every one (kEditorServicesHooks below lists them);
// tests install what they need, and a command whose function is not installed does nothing beyond what the
// editor itself keeps (flags, check marks, undo state).
struct EditorServices {
    // Floating windows, each shown at its saved place and brought to the front.
    std::function<void()> showTools;
    std::function<void()> showTerrainTable;
    std::function<void()> hideTerrainTable; // when it is visible
    // The terrain table after the editor marked used terrains: refilled first (a map loaded or made) or only
    // re-marked (one value painted or picked); then the row of the selected terrain selected.
    std::function<void(bool refill)> terrainTableUsedMarks;
    std::function<void()> showLayers; // placed at the title bar of its window, showing the selected values
    std::function<void()> showCoordinates; // with a fresh minimap
    std::function<void()> showMapProperties;
    std::function<void()> updateMapProperties; // refreshes its fields while it is visible; shows nothing
    // The change marking's refresh of the properties window, also while it is hidden: code 2 its bridge
    // lines, 7 its roof lines, 10 (meta comments) its meta comment line while it is visible, any other code
    // the whole window.
    std::function<void(int code)> mapPropertiesMarked;
    std::function<void(bool show)> showRoofInspector; // refreshes it; shows it when asked
    std::function<void(bool show)> showBridgeInspector;
    std::function<void()> showLosActions;
    std::function<void()> showDataActions;
    std::function<void()> showBulkActions;
    std::function<void()> showGraphicActions;
    std::function<void()> showBridgeImport; // the window takes this editor and its map as the import target
    std::function<void()> hideFloatingWindows; // the layers palette, elements file editor and inspectors
    // Whether the roof or bridge inspector is shown.
    std::function<bool()> roofInspectorVisible;
    std::function<bool()> bridgeInspectorVisible;
    std::function<bool()> mapPropertiesVisible;
    // Places the layers palette at the title bar of the window with that entry number in gCoordsWindows.
    std::function<void(int window)> layersFollowParentWindow;

    // Roofs: the whole-map operations, each given the map through the editor.
    std::function<QString(const QString& kind)> chooseGraphicsFile; // empty when cancelled
    // Reads a roof file into the map (appending with `add`); true when its roofs were taken over.
    std::function<bool(const QString& path, bool add)> loadRoofFile;
    // One operation on every roof of the map, by name ("ExchangeExtIntPict", "DeleteAllRoofsOutsideMap",
    // "UpdateAllRoofsToBGMGraphics:both" ...); true when it changed a roof.
    std::function<bool(const QString& operation)> roofOperation;
    // The roof check window for this editor, listing the errors the map's counters found.
    std::function<void()> showRoofCheck;

    // Scaling of every picture and roof to a new background size (the "with BGM and Roofs" scale commands);
    // false when nothing could be scaled (the user has been told).
    std::function<bool(int oldWidth, int oldHeight, int newWidth, int newHeight, int depth)> scaleGraphics;

    // The tool palette and the coordinates window, as the canvas input and the edit modes reach them.
    std::function<bool()> toolsVisible;
    std::function<void(int tool)> pressTool; // presses the tool's button and runs its action, as a click would
    std::function<void(int elevation)> showSelectedElevation;
    // Button 1 to 10 of the palette as the canvas's contextual menu offers it; empty for a missing button.
    std::function<std::optional<ToolButtonState>(int index)> toolButton;
    // Vorazo bridge data editing: buttons 5 and 7 to 10 disabled and 6 the brush; else the terrain tools.
    std::function<void(bool vorazoBridge)> setToolsForVorazoBridge;
    // The roof tool buttons for roof editing (button 25 pressed) or bridge picture editing (26 pressed): the
    // icons and help tags of buttons 27 to 30, button 29's tag given; button 28 stays disabled for bridges.
    std::function<void(bool bridge, const QString& defineHelpTag)> setRoofToolButtons;
    // Shows the palette's buttons 2 and 26 for a VE2 map, hides them for the later map types.
    std::function<void(bool ve2)> showVE2Tools;
    std::function<void(const CoordinatesReadout& readout)> showCoordinatesReadout;
    // The colour-based terrain fill's settings dialog, modal; Cancel sets thisFloodFillCancel.
    std::function<void()> floodFillColorAdjust;

    // Commands of the map graphics files and the LOS generation, by item name ("ImportImportBGMFile",
    // "BGMactionsClearBGM", "MenuFileGenerateLOS" ...).
    std::function<void(const QString& itemName)> fileCommand;

    // LOS: a new table for the open map in one of the four ways (0 from the distance limits alone, 1 the
    // original way, 2 by elevation tiles, 3 by deployment tiles) with a distance limit per layer.
    std::function<void(int way, std::array<int, 4> limits)> generateLos;
    // The open map or its LOS table was replaced: the LOS actions window follows.
    std::function<void()> mapOrLosChanged;
    // The selection shown beside the map: the layers palette's status line (only while the palette is shown),
    // the terrain table's used marks and selected row (only when the table exists), the data actions window's
    // focussed terrain field.
    std::function<void(const QString& text)> showLayersSelectedText;
    std::function<void(int terrain)> showSelectedTerrainInTable;
    std::function<void()> refillTerrainTable;
    std::function<void(const QString& terrain)> writeFocussedTerrainField;
};

// Every hook of EditorServices, for the check that the application installs them all.
inline constexpr std::tuple kEditorServicesHooks {
    Hook { "showTools", &EditorServices::showTools },
    Hook { "showTerrainTable", &EditorServices::showTerrainTable },
    Hook { "hideTerrainTable", &EditorServices::hideTerrainTable },
    Hook { "terrainTableUsedMarks", &EditorServices::terrainTableUsedMarks },
    Hook { "showLayers", &EditorServices::showLayers },
    Hook { "showCoordinates", &EditorServices::showCoordinates },
    Hook { "showMapProperties", &EditorServices::showMapProperties },
    Hook { "updateMapProperties", &EditorServices::updateMapProperties },
    Hook { "mapPropertiesMarked", &EditorServices::mapPropertiesMarked },
    Hook { "showRoofInspector", &EditorServices::showRoofInspector },
    Hook { "showBridgeInspector", &EditorServices::showBridgeInspector },
    Hook { "showLosActions", &EditorServices::showLosActions },
    Hook { "showDataActions", &EditorServices::showDataActions },
    Hook { "showBulkActions", &EditorServices::showBulkActions },
    Hook { "showGraphicActions", &EditorServices::showGraphicActions },
    Hook { "showBridgeImport", &EditorServices::showBridgeImport },
    Hook { "hideFloatingWindows", &EditorServices::hideFloatingWindows },
    Hook { "roofInspectorVisible", &EditorServices::roofInspectorVisible },
    Hook { "bridgeInspectorVisible", &EditorServices::bridgeInspectorVisible },
    Hook { "mapPropertiesVisible", &EditorServices::mapPropertiesVisible },
    Hook { "layersFollowParentWindow", &EditorServices::layersFollowParentWindow },
    Hook { "chooseGraphicsFile", &EditorServices::chooseGraphicsFile },
    Hook { "loadRoofFile", &EditorServices::loadRoofFile },
    Hook { "roofOperation", &EditorServices::roofOperation },
    Hook { "showRoofCheck", &EditorServices::showRoofCheck },
    Hook { "scaleGraphics", &EditorServices::scaleGraphics },
    Hook { "toolsVisible", &EditorServices::toolsVisible },
    Hook { "pressTool", &EditorServices::pressTool },
    Hook { "showSelectedElevation", &EditorServices::showSelectedElevation },
    Hook { "toolButton", &EditorServices::toolButton },
    Hook { "setToolsForVorazoBridge", &EditorServices::setToolsForVorazoBridge },
    Hook { "setRoofToolButtons", &EditorServices::setRoofToolButtons },
    Hook { "showVE2Tools", &EditorServices::showVE2Tools },
    Hook { "showCoordinatesReadout", &EditorServices::showCoordinatesReadout },
    Hook { "floodFillColorAdjust", &EditorServices::floodFillColorAdjust },
    Hook { "fileCommand", &EditorServices::fileCommand },
    Hook { "generateLos", &EditorServices::generateLos },
    Hook { "mapOrLosChanged", &EditorServices::mapOrLosChanged },
    Hook { "showLayersSelectedText", &EditorServices::showLayersSelectedText },
    Hook { "showSelectedTerrainInTable", &EditorServices::showSelectedTerrainInTable },
    Hook { "refillTerrainTable", &EditorServices::refillTerrainTable },
    Hook { "writeFocussedTerrainField", &EditorServices::writeFocussedTerrainField },
};
static_assert(
    ListsEveryMember<EditorServices>(kEditorServicesHooks), "a hook of EditorServices is missing from its list");
