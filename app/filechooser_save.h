#pragma once

#include "app/filechooser.h"

#include <QString>

struct AppSettings;

// The save dialogs of the program. Each takes a path: a path that can be written (an existing file
// that may be replaced, or a new name in a folder that can be written to) comes back at once without
// a dialog; any other path, and an empty one, shows the dialog. The VE2 forms of the data file and
// map picture choosers follow gNewCreateType, the type of the map last loaded or created. Each
// returns the path to write, empty when cancelled; what the dialog returns is not tested.

// Whether a file can be written at `path`: an existing regular file that may be replaced, or
// a name not taken yet in an existing folder that can be written to.
bool IsWriteablePath(const QString& path);

SaveFileRequest DataFileSaveRequest(const AppSettings& settings);
// `kind` is "BGM", "OVM", "MMM", "RFM", "BRDG" or "combined layers BGM", placed verbatim in the texts.
SaveFileRequest MapPictureSaveRequest(const AppSettings& settings, const QString& kind);
SaveFileRequest LOSFileSaveRequest();
// `what` names the picture in the prompt ("shadow", "trunks", "BGM" ...).
SaveFileRequest TargaFileSaveRequest(const QString& what);
SaveFileRequest TerrainElementsFileSaveRequest();

QString SaveDataFile(const AppSettings& settings, const QString& path);
QString SaveBGMFile(const AppSettings& settings, const QString& path, const QString& kind);
QString SaveLOSFile(const QString& path);
QString SaveTargaFile(const QString& path, const QString& what);
QString SaveTerrainElementsFile(const QString& path);
