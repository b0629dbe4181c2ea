#pragma once

#include <QString>

class WindowEditor;

// The background of the open map and, with `withCompanions`, the overview and minimap of its set,
// each found under the name derived from the map's files (in any letter case; VE2 maps also in the
// data file's own folder). A missing overview or minimap is computed from the background while
// gPreferedGenerateOVMMMM is on, and marked changed. `mapType` is the type the caller expects; a
// background whose header says otherwise, where one of the two is VE2, is read in the byte order the
// user chooses. A file that cannot be read whole is reported and its picture stays as it was.
//
// This is the open road's own reading of the set's pictures, kept to what opening needs; the bridge
// and roof files of the set are read here once their readers exist (see the marked place).
void LoadBGMFileWithCompanions(WindowEditor& editor, const QString& path, bool withCompanions, int mapType);
