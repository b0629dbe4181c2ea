#pragma once

#include "operations/mapgraphics.h"
#include "windows/common/hooklist.h"

#include <QString>

#include <functional>

class WindowEditor;

// The file choosers that the graphics commands ask; the application supplies them (each returns an
// empty path when the user cancels).
struct GraphicsFileChoosers {
    std::function<QString(const QString& kind)> graphicsFile; // "Select a <kind> file": "BGM", "MMM", "Bridg"
    std::function<QString()> pictureFile; // "Select Graphics-File"
};

inline constexpr std::tuple kGraphicsFileChoosersHooks {
    Hook { "graphicsFile", &GraphicsFileChoosers::graphicsFile },
    Hook { "pictureFile", &GraphicsFileChoosers::pictureFile },
};
static_assert(ListsEveryMember<GraphicsFileChoosers>(kGraphicsFileChoosersHooks),
    "a hook of GraphicsFileChoosers is missing from its list");

// The view rectangle of the coordinates window (thisMiniMapXOffset ... thisMiniMapRectHeight) computed
// afresh from the minimap, the map's pixel size, the scroll position and the canvas, and the coordinates
// window, when it exists, given a copy of the minimap and fitted to it. A map without a minimap leaves the
// window a white picture, not the picture of the map before. Nothing without a map.
void CreateNewMinimapOnCoordinatesWindow(WindowEditor& editor);

// The view rectangle computed afresh after a scroll or a change of the canvas's size, and the coordinates
// window's minimap repainted to show it. Nothing without a map or a minimap picture.
void UpdateMiniMapOutline(WindowEditor& editor);

// Brings the viewer of a new picture up to date while it is shown: 6 the overview window (title, layout,
// scroll ranges), 5 the minimap window.
void RepaintOverviewViewer(int code);
// Both viewers, while shown, for a map put in place or closed: each shows that map's picture, or none.
void RepaintOverviewViewers();

// The map graphics operations over the editor's own pictures, their follow-up steps bound to the
// editor: change marks, control adjustment, layer menu and palette, bridge inspector, interior layer.
MapGraphics EditorGraphics(WindowEditor& editor);

// Runs one of the editor's graphics menu commands by its item name: ImportImportBGMFile,
// ImportImportMMMFile, ImportImportBridgFile, the eight AddAdd... items, BGMactionsClearBGM,
// BGMactionsClearShadow, BGMactionsClearTrunk, BGMactionsAdjustSize and GenerateExteriorFromBGM.
// False for any other name.
bool RunGraphicsCommand(WindowEditor& editor, const QString& itemName, const GraphicsFileChoosers& choosers);

// Makes the editor's fileCommand service run the graphics commands, handing every other item name
// to the service that was installed before.
void InstallGraphicsCommands(WindowEditor& editor, GraphicsFileChoosers choosers);
