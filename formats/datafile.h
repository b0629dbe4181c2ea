#pragma once

#include "formats/fileresult.h"
#include "model/mapclass.h"
#include "model/mapgeometry.h"
#include "model/metacommentlist.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <functional>
#include <memory>

// The map data file: a text file of a header, a column header line carrying the meta comments, a
// "&" line, one TAB-separated row per tile (tile index, 16 terrain numbers, one elevation for VE2
// maps or 16 for every other type), a "#" line and, for VE2 maps, the Vorazo bridge rows.
//
// Readers never touch the open map or the meta comments before they have succeeded: a new map is
// built aside, from the file read a piece at a time (the rows of each piece read while they are fresh
// in memory), and handed back; an import reads the whole file into memory first and writes into the
// open map only once every question has been answered and the file has proved readable; the meta
// comments read come back in the result for the caller to put in place.

// What a new map from a data file is filled with and how large it may be.
struct DataFileReadSettings {
    MapInitSettings mapInit;
    // A "16" file becomes a map of type 7 at 8 pixels per metre; otherwise a type 3 map at scale 5.
    bool allowNewFeatures2012 = true;
};

// A data file read as a new map. The new-map settings are filled as soon as the header has been
// read, so a caller that keeps them (as the application's new-map settings) may take them even from
// a failed read; the map is there only when the read succeeded.
struct DataFileNewMap {
    std::unique_ptr<MapClass> map;
    MetaCommentList metaComments;
    int newCreateType = 0; // the type the map was set up with (7 for a "16" file with 2012 features)
    int newCreateWidth = 0;
    int newCreateHeight = 0;
    QString newCreateName; // the file's name
    int newCreateVE2Slot = -1; // a VE2 file named "...123": 123; -1 leaves the setting alone
    QString windowTitle; // "Editing <name> (<width / 3>x<height / 3>)"
};

// Called once the file has opened and its header has proved readable, right before the new map is
// built and its rows are read: the moment to ask whether the open map's unsaved changes may be
// dropped. False refuses the new map. A file that then fails to be read to its end gives no map.
using ConfirmNewMap = std::function<bool()>;

// Reads a map data file as a new map. An empty path fails without a message (a cancelled chooser).
// The progress of the tile rows is reported through Dialogs().
FileResultOf<DataFileNewMap> ReadDataFileAsNewMap(
    const QString& path, const DataFileReadSettings& settings, const ConfirmNewMap& confirm = {});
// The same for the file's bytes already in memory; `path` names the file in messages and the map.
// `pieceSize` above 0 hands the bytes to the reader in pieces of that size, as a file is read (0: as
// one piece); what is read is the same for every piece size.
FileResultOf<DataFileNewMap> ReadDataFileAsNewMap(QByteArrayView bytes, const QString& path,
    const DataFileReadSettings& settings, const ConfirmNewMap& confirm = {}, qsizetype pieceSize = 0);

// What an import copies from each row of the file into the open map.
struct DataFileImportFlags {
    bool readTerrain = true; // also takes over the weather and terrain type of the header
    bool readElevation = true;
};

struct DataFileImport {
    MetaCommentList metaComments;
    // The user declined the type or size question: no message, and the caller leaves the terrain
    // table's marks alone.
    bool declined = false;
};

// Imports the terrain numbers, elevations or both of a data file into `map`, whose type and size stay
// as they are: each file tile keeps its column and row, so the part of the file that fits lands in
// the map's upper-left corner. Asks through Dialogs().AskUser when the file's type or size differs.
FileResultOf<DataFileImport> ImportDataFile(const QString& path, MapClass& map, DataFileImportFlags flags);
FileResultOf<DataFileImport> ImportDataFile(
    QByteArrayView bytes, const QString& path, MapClass& map, DataFileImportFlags flags, qsizetype pieceSize = 0);

// The file's text for `map`: CR line ends for VE2 maps, CR LF for the others; the header form of the
// map's scale; `version` ends the data end line "#<TAB>// made with Tolp's Q7V <version>". CR, LF and
// TAB inside the map name become blanks, as they do inside the meta comments.
QByteArray DataFileBytes(const MapClass& map, const MetaCommentList& metaComments, const QString& version);

// Writes the data file of `map` through a temporary file. No path or no tile data: failure without a
// message and nothing written. A file that cannot be written is reported as
// "Save DATA-file: DATA/TXT-file could not be created: <name>  -  last error code=<code> <text>".
// Negative values are written as they are; warning of them is the caller's. The bytes are those of
// DataFileBytes, made a piece at a time and each piece written before the next is made.
FileResult SaveDataFile(
    const QString& path, const MapClass& map, const MetaCommentList& metaComments, const QString& version);
