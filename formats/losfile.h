#pragma once

#include "formats/fileresult.h"
#include "model/losdataclass.h"

#include <QByteArray>
#include <QString>

class MapClass;
class QIODevice;

// What the LOS file needs of the open map: its size in tiles and whether it holds tile data.
struct LosFileMap {
    int xTiles = 0;
    int yTiles = 0;
    bool hasTileData = true;
};

// The open map as the LOS file sees it.
LosFileMap LosFileMapOf(const MapClass& map);

// The text that ends every LOS file, before the version; the game does not read past the bits.
inline constexpr char kLosTrailerText[] = "//created by Tolp's Q7V ";

// Reads the LOS file at `path` into a new table shaped by the map's size; the caller puts it in
// place of the old one only when ok is set. No map (nullptr), a map without tile data, an empty
// path, a missing, unreadable file or a folder fail without a message. The file's length is not
// checked: rows past its end stay false (with a warning on success) and whatever follows the last
// row is ignored, so that a file written for another map size still loads. On success the caller
// also records the path in the map's MapLosFileName.
FileResultOf<LosDataClass> ReadLosFile(const QString& path, const LosFileMap* map);

// The same from an open device; `path` only names the file in messages.
FileResultOf<LosDataClass> ReadLosFile(QIODevice& device, int mapXTiles, int mapYTiles, const QString& path);

// Writes `table` as the LOS file of the map at `path`, replacing the file only when all of it was
// written. The row length comes from the map's current size, not from the table: flags the table
// lacks (it was made for a smaller map) are written as 0. `elementsFileLoaded` picks the wording of
// the missing-table message; `version` is the program's version text for the trailer.
FileResult WriteLosFile(const QString& path, const LosFileMap* map, const LosDataClass* table, bool elementsFileLoaded,
    const QByteArray& version);

// The bits and the trailer of the LOS file for a map of the given size, into an open device.
// False when the device refused a write. The map must have at most MaxMegaTiles mega-tiles.
bool WriteLosContent(
    QIODevice& device, const LosDataClass& table, int mapXTiles, int mapYTiles, const QByteArray& version);
