#pragma once

#include <QString>

class WindowEditor;

// Reads a roof file into the editor's map: with `add` its roofs follow the map's own, else they replace
// them. The map changes only when the whole file was read; then its roof file name becomes the file's
// path and, for the layouts with polygons when the preferences ask for it, the roofs are checked (the
// check window opens on errors, else the title gains the okay note). Every message met is shown, in
// order. True when the roofs were taken over; the caller marks them changed.
bool LoadRoofFileIntoEditor(WindowEditor& editor, const QString& path, bool add);

// Opens the roof check window on the editor's map, with the counters as the last check left them.
void ShowRoofCheckWindow(WindowEditor& editor);

// Installs the roof file reading, the roof check window and the inspectors into the editor's services.
void InstallRoofServices(WindowEditor& editor);
// Closes the inspectors and takes back what InstallRoofServices gave them, before the editor goes.
void RemoveRoofServices();

// The bridge inspector's view of the editor: its map, undo, change marking and refill, and the main menu bar.
void InstallBridgeInspectorServices(WindowEditor& editor);
