#pragma once

#include "editor/windoweditor_newmap.h"

#include <QString>

class WindowEditor;

// Reading the files of a map set into the editor. Every reader builds what it reads aside and puts it
// in place only when the whole file was read: a damaged file is reported in its reader's words and
// leaves the open map, its pictures and its tables as they were.

// Reads a map data file. As a new map (`asNewMap`): the header sets the new-map settings, the user is
// asked about unsaved changes once the file has proved readable, and the map read replaces the open
// one with the file's meta comments. As an import: the file's terrain (with the header's weather and
// terrain type), elevations or both go into the open map, which keeps its type and size, after the
// type and size questions. After every read the user did not decline, the terrain values of the open
// map are marked used in the table. An empty path (a cancelled chooser) reads nothing silently.
// True when the file was read. `background` is what a new map's background starts as.
bool LoadDataFile(WindowEditor& editor, const QString& path, bool asNewMap, bool readTerrain, bool readElevation,
    const NewMapTable& table, NewMapBackground background = NewMapBackground::White);

// Marks every terrain value of the open map used in the table (adding entries for values it lacks)
// and counts the map's tree elements, refilling the terrain table once; refreshes the name and weather
// controls.
void HighlightUsedTerrains(WindowEditor& editor, const NewMapTable& table);

// Reads a LOS file into a new LOS table of the open map, replacing the old one, and records the path
// as the map's LOS file. No map, an empty path or a file that cannot be read: False, nothing changed,
// no message unless the reader has one.
bool LoadLOSFile(WindowEditor& editor, const QString& path);
