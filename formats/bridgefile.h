#pragma once

#include "formats/fileresult.h"
#include "model/bridgecoordinatesclass.h"

#include <QString>

#include <array>
#include <span>

class QIODevice;

// The bridge file of a VE2 map ("Bridg###"): the blown-bridge and repaired-bridge views of the map's
// one bridge, each a rectangle of the background with its 16-bit picture. Always big-endian:
//
//   0   "BRDG"
//   4   Int32 N, the number of entries (1 or 2)
//   8   Int32, Int32 reserved (0)
//   16  N entries of 16 bytes: Int16 left, right (exclusive), top, bottom (exclusive); Int32 offset
//       of the entry's picture in the picture area; Int32 view (1 blown, 2 repaired)
//   16 + 16 N  the picture area: each entry's picture, rows from the top, 16-bit pixels
//
// A view's rectangle goes to the slot its view number names; the picture at entry i's offset is read
// with the size of slot i (the writer puts entry i in slot i, so both agree).
struct BridgeFileContents {
    QString signatureWarning; // "file format may be wrong, header found: " and the bytes, or empty
    qint32 entryCount = 0;
    int bridgeCount = 0; // the map's BridgeCount after reading: 1
    std::array<BridgeCoordinatesClass, 2> bridges; // both reset, then filled from the file
};

// Reads a whole bridge file. Refused with a message, so that the map's bridges stay as they were: a
// file cut short in or right after its header ("Load/import Brdg: unexpected end of file in header
// <name>", or "unexpected end of file after header." for a header without entries), a count other
// than 1 or 2, a rectangle of negative width or height, a picture whose offset lies outside the file
// or whose pixels the file does not hold, a picture that cannot be had in memory. Entry fields that
// the end of the file cuts off read as -1 (offset 0). A view without pixels (the writer's form of an
// undefined view) gets no picture.
FileResultOf<BridgeFileContents> ReadBridgFile(QIODevice& device, const QString& name);

// The message of a bridge file that cannot be written: the file's name, the error code and its text.
inline constexpr const char* kBridgFileErrorPrefix = "Save Bridg-file: Bridg-file could not be created: ";

// The bridge file's header and entries for `bridges` (the blown bridge, then the repaired one when
// present), as SaveBridgFile writes them ahead of the pictures. Each entry's picture takes exactly Width x
// Height pixels, so that the offsets hold: a picture of another size is cut or padded with black, a missing
// one is black, a negative size counts 0. Empty, with `refusal` set, when a rectangle does not fit the
// file's 16-bit fields or the pixels do not fit its 32-bit offsets.
QByteArray BridgFileBytes(std::span<const BridgeCoordinatesClass> bridges, QString* refusal = nullptr);

// Writes the bridge file at `path` through one atomic save, with the progress window "saving bridge
// file..." stepping once per entry. A failure leaves any old file as it was and names the file in
// kBridgFileErrorPrefix's message; a rectangle the file cannot hold is refused before anything is written.
FileResult SaveBridgFile(const QString& path, std::span<const BridgeCoordinatesClass> bridges);
