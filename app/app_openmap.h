#pragma once

#include "editor/windoweditor_newmap.h"

#include <QString>

class App;
class MenuBar1;
class WindowEditor;
struct AppSettings;

// Opening a map set into the editor window (App::OpenMap is defined with it): the data file as a new
// map, then the background with its companions and, when the preferences ask for it, the LOS file.
// A companion that is not found under its derived name (in any letter case) is asked for.

// The terrain element table of the application and the settings it is marked with.
NewMapTable NewMapTableOf(App& app);

// Opens the map set of the data file at `dataFile`. `chosen` says the file came from the data file
// chooser: only then does a map new to the recent-map list go to its front.
void OpenMapSet(WindowEditor& editor, const NewMapTable& table, const QString& dataFile, bool chosen);

// Puts a map at the front of the recent-map list unless its path is in the list already; a full list
// (gRecentOpenedActualMax entries, or 96) of at least two entries loses its last. True when the list
// changed.
bool AddToRecentMaps(AppSettings& settings, const QString& dataFile);

// File > Import > the map data file (terrain and elevations, terrain only, elevations only) into the
// open map, and the LOS file. A cancelled chooser changes nothing.
void ImportDataFileCommand(WindowEditor& editor, const NewMapTable& table, bool readTerrain, bool readElevation);
void ImportLOSFileCommand(WindowEditor& editor);

// Binds File > Save, Save as, the data file and LOS file imports and exports on `menus` by item name.
// File > Open and Open recent reach App::OpenMap through the application's own handlers.
void BindMapFileCommands(MenuBar1& menus, App& app);
