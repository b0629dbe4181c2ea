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

// The map's roofs as its roof file: ROOF layout for a VE2 map, else E0 02 F0 01 (16-bit pixels) or RFMS
// (24-bit pixels, blue, green, red). False without a message when the map has no roofs. On success the
// roofs hold their new offsets and the map's RoofPointer is on no roof; on failure both stay as they were.
// A VE2 map is written with 16-bit pixels by either writer: its layout has no other.
bool SaveRoof16File(WindowEditor& editor, const QString& path);
bool SaveRoof24File_BGRsequence(WindowEditor& editor, const QString& path);
// The writer that the map's MapColorDepth asks for: 24-bit pixels at 24, else 16-bit.
bool SaveRoofFileOfColorDepth(WindowEditor& editor, const QString& path);
// The roof file without roofs in the map's layout, for a map whose roofs were all deleted.
bool SaveEmptyRoofFileOfMap(WindowEditor& editor, const QString& path);
