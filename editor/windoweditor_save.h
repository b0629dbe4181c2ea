#pragma once

#include <QString>

class WindowEditor;

// Writing the parts of the open map, each to the file named by its path. Every file is written whole
// through a temporary file and replaced in one step, so a failed write leaves the old file as it was.
// True only when the file was written; a failure is reported in the writer's words (a missing map,
// picture or path fails silently). None of them records a path or clears a change flag: that is the
// caller's, and only after True.

// The map data file with the open map's meta comments. Negative values are warned of, then written.
bool SaveDataFile(WindowEditor& editor, const QString& path);

// The editor's LOS table as the map's LOS file. `elementsFileLoaded` picks the wording of the message
// for a missing table.
bool SaveLOSFile(WindowEditor& editor, const QString& path, bool elementsFileLoaded);

// The map's two bridge pictures as its bridge file. Only VE2 maps have one: for any other map (or none)
// the user is told that there is nothing to save. The map is not changed.
bool SaveBridgFile(WindowEditor& editor, const QString& path);
