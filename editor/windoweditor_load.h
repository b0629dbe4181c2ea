#pragma once

#include "editor/windoweditor_newmap.h"
#include "formats/fileresult.h"
#include "model/losdataclass.h"

#include <QString>

#include <future>

class MapClass;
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

// A LOS file read on a thread of its own while the other files of the set are read. The file is read
// as LoadLOSFile reads it, for the map's size when the read starts; nothing is told or put in place
// until LoadLOSFile takes the result.
struct LOSFileReadAhead {
    QString path;
    std::future<FileResultOf<LosDataClass>> result;
};
LOSFileReadAhead StartLOSFileRead(const MapClass& map, const QString& path);
// LoadLOSFile for a read started ahead: waits for it to end, then tells and puts in place what
// LoadLOSFile would for its path. A read that could not be started is made now.
bool LoadLOSFile(WindowEditor& editor, LOSFileReadAhead ahead);
