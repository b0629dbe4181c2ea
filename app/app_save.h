#pragma once

#include "app/filechooser.h"

class WindowEditor;

// Saving the open map set: every part whose change flag is set, in the order data file, background,
// shadow layer, trunk layer, overview, minimap, roof file, bridge file (VE2 maps), LOS file. Each part
// gets its file from its save chooser, which asks only when the part's name does not lead to a file
// that can be written; a part's flag is cleared and its path stored only when its file was written.
// When the data file is not written, no other part is. The window keeps its modified mark while any
// flag is still set. With no map open nothing happens.
//
// `saveAs` asks for the data file in every case and names every other part after it.
// `elementsFileLoaded` only words the message of a missing LOS table.
// Returns false when nothing was written because the user cancelled or the data file failed.
bool SaveItAll(WindowEditor& editor, bool saveAs, bool elementsFileLoaded);

// File > Save as: every part the map has is flagged, then saved under new names. A Save As that writes
// nothing (cancelled, or the data file failed) gives back the flags and the modified mark of before.
void SaveAsCommand(WindowEditor& editor, bool elementsFileLoaded);

// File > Export > the map data file and the LOS file: a copy under a name the user gives; the map's
// own file names, flags and modified mark stay as they were. The same for the bridge file of a VE2 map.
void ExportBridgFileCommand(WindowEditor& editor);
void ExportDataFileCommand(WindowEditor& editor);
void ExportLOSFileCommand(WindowEditor& editor, bool elementsFileLoaded);

// File > Export > "Export Roof file...": the map's roofs written by the writer of its colour depth under
// a name the user gives; the map's roof file name and change flag stay as they were.
void ExportRoofFileCommand(WindowEditor& editor);

// File > Export > "Create empty VH5/VHM/Kro Roof file...": asks for a name and writes the roof file
// without roofs for a map of `mapType` (below 1 counts as 3; 2 gives the VE2 form). A failed write is told.
SaveFileRequest EmptyRoofFileSaveRequest(int mapType);
void CreateEmptyRoofFile(int mapType);
