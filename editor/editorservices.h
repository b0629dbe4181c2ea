#pragma once

#include "editor/canvas/canvashost.h"
#include "editor/editorhook.h"
#include "editor/menus/canvascontextmenu.h"
#include "windows/common/hooklist.h"

#include <QString>

class RoofCoordinatesClass;

#include <array>
#include <functional>
#include <optional>

// The work that the editor window's commands hand to other parts of the program: floating windows, roof, layer,
// clipboard and file operations. The application installs every one (kEditorServicesHooks below lists them);
// tests install what they need. A command that reaches a hook not installed stops a test program or a debug
// build naming it (see EditorHook).
struct EditorServices {
    // Floating windows, each shown at its saved place and brought to the front.
    EditorHook<void()> showTools { "showTools" };
    EditorHook<void()> showTerrainTable { "showTerrainTable" };
    EditorHook<void()> hideTerrainTable { "hideTerrainTable" }; // when it is visible
    // The terrain table after the editor marked used terrains: refilled first (a map loaded or made) or only
    // re-marked (one value painted or picked); then the row of the selected terrain selected.
    EditorHook<void(bool refill)> terrainTableUsedMarks { "terrainTableUsedMarks" };
    // Placed at the title bar of its window, showing the selected values.
    EditorHook<void()> showLayers { "showLayers" };
    EditorHook<void()> showCoordinates { "showCoordinates" }; // with a fresh minimap
    EditorHook<void()> showMapProperties { "showMapProperties" };
    // Refreshes its fields while it is visible; shows nothing.
    EditorHook<void()> updateMapProperties { "updateMapProperties" };
    // The change marking's refresh of the properties window, also while it is hidden: code 2 its bridge
    // lines, 7 its roof lines, 10 (meta comments) its meta comment line while it is visible, any other code
    // the whole window.
    EditorHook<void(int code)> mapPropertiesMarked { "mapPropertiesMarked" };
    EditorHook<void(bool show)> showRoofInspector { "showRoofInspector" }; // refreshes it; shows it when asked
    EditorHook<void(bool show)> showBridgeInspector { "showBridgeInspector" };
    EditorHook<void()> showLosActions { "showLosActions" };
    EditorHook<void()> showDataActions { "showDataActions" };
    EditorHook<void()> showBulkActions { "showBulkActions" };
    EditorHook<void()> showGraphicActions { "showGraphicActions" };
    // The window takes this editor and its map as the import target.
    EditorHook<void()> showBridgeImport { "showBridgeImport" };
    // Hides the layers palette, the elements file editor and the inspectors.
    EditorHook<void()> hideFloatingWindows { "hideFloatingWindows" };
    // Whether the roof or bridge inspector is shown.
    EditorHook<bool()> roofInspectorVisible { "roofInspectorVisible" };
    EditorHook<bool()> bridgeInspectorVisible { "bridgeInspectorVisible" };
    EditorHook<bool()> mapPropertiesVisible { "mapPropertiesVisible" };
    // Places the layers palette at the title bar of the window with that entry number in gCoordsWindows.
    EditorHook<void(int window)> layersFollowParentWindow { "layersFollowParentWindow" };

    // Roofs: the whole-map operations, each given the map through the editor.
    EditorHook<QString(const QString& kind)> chooseGraphicsFile { "chooseGraphicsFile" }; // empty when cancelled
    // Reads a roof file into the map (appending with `add`); true when its roofs were taken over.
    EditorHook<bool(const QString& path, bool add)> loadRoofFile { "loadRoofFile" };
    // One operation on every roof of the map, by name ("ExchangeExtIntPict", "DeleteAllRoofsOutsideMap",
    // "UpdateAllRoofsToBGMGraphics:both" ...); true when it changed a roof.
    EditorHook<bool(const QString& operation)> roofOperation { "roofOperation" };
    // The roof check window for this editor, listing the errors the map's counters found.
    EditorHook<void()> showRoofCheck { "showRoofCheck" };

    // Scaling of every picture and roof to a new background size (the "with BGM and Roofs" scale commands);
    // false when nothing could be scaled (the user has been told).
    EditorHook<bool(int oldWidth, int oldHeight, int newWidth, int newHeight, int depth)> scaleGraphics {
        "scaleGraphics"
    };

    // The tool palette and the coordinates window, as the canvas input and the edit modes reach them.
    EditorHook<bool()> toolsVisible { "toolsVisible" };
    // Presses the tool's button and runs its action, as a click would.
    EditorHook<void(int tool)> pressTool { "pressTool" };
    EditorHook<void(int elevation)> showSelectedElevation { "showSelectedElevation" };
    // Button 1 to 10 of the palette as the canvas's contextual menu offers it; empty for a missing button.
    EditorHook<std::optional<ToolButtonState>(int index)> toolButton { "toolButton" };
    // Vorazo bridge data editing: buttons 5 and 7 to 10 disabled and 6 the brush; else the terrain tools.
    EditorHook<void(bool vorazoBridge)> setToolsForVorazoBridge { "setToolsForVorazoBridge" };
    // The roof tool buttons for roof editing (button 25 pressed) or bridge picture editing (26 pressed): the
    // icons and help tags of buttons 27 to 30, button 29's tag given; button 28 stays disabled for bridges.
    EditorHook<void(bool bridge, const QString& defineHelpTag)> setRoofToolButtons { "setRoofToolButtons" };
    // Shows the palette's buttons 2 and 26 for a VE2 map, hides them for the later map types.
    EditorHook<void(bool ve2)> showVE2Tools { "showVE2Tools" };
    EditorHook<void(const CoordinatesReadout& readout)> showCoordinatesReadout { "showCoordinatesReadout" };
    // The colour-based terrain fill's settings dialog, modal; Cancel sets thisFloodFillCancel.
    EditorHook<void()> floodFillColorAdjust { "floodFillColorAdjust" };

    // Commands of the map graphics files and the LOS generation, by item name ("ImportImportBGMFile",
    // "BGMactionsClearBGM", "MenuFileGenerateLOS" ...).
    EditorHook<void(const QString& itemName)> fileCommand { "fileCommand" };

    // LOS: a new table for the open map in one of the four ways (0 from the distance limits alone, 1 the
    // original way, 2 by elevation tiles, 3 by deployment tiles) with a distance limit per layer.
    EditorHook<void(int way, std::array<int, 4> limits)> generateLos { "generateLos" };
    // The open map or its LOS table was replaced: the LOS actions window follows.
    EditorHook<void()> mapOrLosChanged { "mapOrLosChanged" };
    // The selection shown beside the map: the layers palette's status line (only while the palette is shown),
    // the terrain table's used marks and selected row (only when the table exists), the data actions window's
    // focussed terrain field.
    EditorHook<void(const QString& text)> showLayersSelectedText { "showLayersSelectedText" };
    EditorHook<void(int terrain)> showSelectedTerrainInTable { "showSelectedTerrainInTable" };
    EditorHook<void()> refillTerrainTable { "refillTerrainTable" };
    EditorHook<void(const QString& terrain)> writeFocussedTerrainField { "writeFocussedTerrainField" };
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
