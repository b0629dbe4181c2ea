#pragma once

#include "formats/fileresult.h"
#include "model/roofcoordinatesclass.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

class QIODevice;

// The roof file of a map set (".rfm"; VE2 "Roof"): a 16-byte header, one directory entry per roof, then the
// pictures. Three layouts, told apart by the first four bytes:
//
//   "ROOF" (any letter case)  big-endian, 16-byte rectangle entries, 16-bit pixels; picture offsets count
//                             from the end of the directory; an interior offset of -1 means no interior
//   E0 02 F0 01               little-endian, 132-byte polygon entries, 16-bit pixels (0x7FFF is white)
//   "RFMS"                    little-endian, 132-byte polygon entries, 24-bit pixels (blue, green, red)
//
//   header    0 signature, 4 Int32 entry count N, 8 and 12 Int32 reserved
//   rectangle entry: Int16 left, right (left + width), top, bottom (top + height); Int32 exterior and
//             interior picture offsets
//   polygon entry: Int32 image count, Int32 vertex count, 12 x (Int32 x, Int32 y) vertex slots, Int32 row
//             length in bytes, Int32 left, top, right (left + visible width), bottom (top + height); Int32
//             exterior and interior picture offsets from the start of the file
//
// Any other signature is read as "ROOF" after a warning.
enum class RoofFileLayout { Roof, Polygon16, Polygon24 };

struct RoofFileContents {
    RoofListClass roofs; // in file order, each with its pictures as far as the file gives them
    // The messages met on the way, in order; reading went on after each.
    QStringList messages;
    RoofFileLayout layout = RoofFileLayout::Roof;
    bool PolygonLayout() const { return layout != RoofFileLayout::Roof; }
};

struct RoofFileReadOptions {
    int colorDepth = 32; // of the roof pictures made: 16, 24 or 32
    // Called with each roof's place in the file (0 for the first) and the file's roof count as the roof's
    // pictures are read.
    std::function<void(int roof, int count)> progress;
};

// Reads a whole roof file, named `name` in the messages, into a new roof list. Refused, so that the map
// keeps its roofs: a file cut short in its header ("Load/import/add ROOF: unexpected end of file in header
// <name>") or right after it ("unexpected end of file after header."), an entry count below 0 or larger than
// the file has room for, a picture that cannot be had in memory or is larger than the whole file ("roof file
// graphics #n cannot be allocated in RAM.", for the interior pictures of the polygon layouts with
// "Load/import/add ROOF: " before it). The messages met before the refusal stay in the value. Pictures are
// filled only where the file holds their bytes: a picture lying partly past the end of the file, or before
// its start, is kept white with the pixel reader's message. A roof of no width or height gets no pictures.
FileResultOf<RoofFileContents> ReadRoofFile(
    const QByteArray& bytes, const QString& name, const RoofFileReadOptions& options = {});
// The same from a device, from its position on: a file is read a window of bytes at a time, never
// held whole in memory.
FileResultOf<RoofFileContents> ReadRoofFile(
    QIODevice& device, const QString& name, const RoofFileReadOptions& options = {});
