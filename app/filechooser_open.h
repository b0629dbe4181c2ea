#pragma once

#include "app/filechooser.h"

#include <QString>

struct AppSettings;

// The open dialogs of the program, each with its own title, prompt, action caption and filter. The
// filters of the data file, elements file and graphics file choosers follow the preferred game
// version (gPreferedVHversion 2 is VE2). Each returns the chosen path, empty when cancelled, and
// tests nothing about the file.

OpenFileRequest DataFileRequest(const AppSettings& settings);
OpenFileRequest TerrainElementsFileRequest(const AppSettings& settings);
OpenFileRequest LOSFileRequest();
OpenFileRequest PictureFileRequest();
OpenFileRequest TargaFileRequest();
// `kind` is "BGM", "OVM", "MMM", "Bridg" or "RFM"; another kind gets no filter (every file).
OpenFileRequest GraphicsFileRequest(const AppSettings& settings, const QString& kind);

QString GetDataFile(const AppSettings& settings);
QString GetTerrainElementsFile(const AppSettings& settings);
QString GetLOSFile();
QString GetPictureFile();
QString GetTargaFile();
QString GetGraphicsFile(const AppSettings& settings, const QString& kind);
