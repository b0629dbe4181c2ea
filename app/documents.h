#pragma once

#include <QString>

// The map data file that a document handed over by the system stands for: a background, overview,
// minimap or roof file (".BGM", ".OVM", ".MMM", ".RFM" in any letter case) stands for the data file of
// the same name with "TXT" as its ending; a ".LOS" file stands for none (the user picks the data
// file); any other path is a data file itself. On a file system that tells letter cases apart, the
// ending "TXT" is tried first and then "txt"; when neither file exists the "TXT" name is kept.
QString DataFileForDocument(const QString& path);
