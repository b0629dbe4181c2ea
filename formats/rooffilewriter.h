#pragma once

#include "formats/fileresult.h"
#include "formats/rooffile.h"
#include "model/roofcoordinatesclass.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <vector>

// Writing the roof file of rooffile.h. One writer serves the three layouts; the layout fixes the byte
// order, the directory entry and the pixel size (2 bytes in the ROOF and E0 02 F0 01 layouts, 3 in RFMS).
//
// Every picture block takes exactly Width x Height pixels in the pixel area, as the offsets count: the
// picture is cut to its top-left Width x Height part, or padded with black on the right and at the bottom,
// and a missing exterior picture is all black. A roof of width or height 0 or less has empty blocks. The
// interior block is written for a roof of two pictures only when it has an interior picture; one without
// is written as a roof of one picture, and so reads back without an interior picture.

inline constexpr const char* kRoofFileErrorPrefix = "Save ROOF-file: ROOF-file could not be created: ";
inline constexpr const char* kEmptyRoofFileErrorPrefix = "Save empty ROOF-file: ROOF-file could not be created: ";

// The layout a map's roofs are written in: ROOF for VE2 maps (map type 2), whatever their colour depth,
// since the ROOF layout has 16-bit pixels only; otherwise E0 02 F0 01 below colour depth 24 and RFMS at 24.
RoofFileLayout RoofFileLayoutFor(int mapType, int colorDepth);
int RoofFileBytesPerPixel(RoofFileLayout layout);

// Where the pictures of each roof lie in the file (ExteriorOffset, InteriorOffset as the roof stores them),
// worked out in 64 bits before anything is written.
struct RoofFileOffsets {
    std::int32_t exterior = 0;
    std::int32_t interior = -1;
};

// The offsets of `roofs` in `layout`, or an empty list with `refusal` set when the file cannot hold them:
// a ROOF-layout edge outside -32768 to 32767, or a row length, offset or the pixel area past the Int32
// range. The refusal names the roof (counting from 0).
std::vector<RoofFileOffsets> RoofFileLayoutOffsets(
    const RoofListClass& roofs, RoofFileLayout layout, QString* refusal = nullptr);

// Writes `roofs` as the roof file at `path` in `layout` through one atomic save, with the progress window
// ("saving roof file..." for the ROOF layout, "saving RFM file..." otherwise) moving twice per roof. Only
// after the file is in place do the roofs take their new offsets; on any failure the old file, and the
// roofs' offsets, stay as they were. No roofs: a failure without a message, and no file.
FileResult SaveRoofFile(const QString& path, RoofListClass& roofs, RoofFileLayout layout);

// The 32-byte roof file without roofs for a map of `mapType` ("ROOF" for type 2, E0 02 F0 01 otherwise).
QByteArray EmptyRoofFileBytes(int mapType);
FileResult SaveEmptyRoofFile(const QString& path, int mapType);
