#pragma once

#include "formats/fileresult.h"
#include "formats/pixelcodec.h"

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QSysInfo>

class QIODevice;

// The background (BGM), overview (OVM) and minimap (MMM) files of a map set. All three are a 16-byte
// header and then the pixel rows from the top:
//
//   0  signature  BGM "MAPI" (16-bit) or "MAPS" (24-bit); OVM four zero bytes or "OVMS"; MMM four zero
//                 bytes or "MMMS"
//   4  size       VE2 backgrounds: the 16-bit words 2 and 0; every other file: width x height x bytes
//                 per pixel as one 32-bit number
//   8  width      32-bit, pixels
//  12  height     32-bit, pixels
//  16  pixels     16-bit or 24-bit pixels (formats/pixelcodec.h)
//
// Numbers and pixels are big-endian in VE2 maps (map type 2) and little-endian in every later type.

enum class MapPictureKind { BGM, OVM, MMM };

inline constexpr int kMapPictureHeaderSize = 16;

// "BGM", "OVM" or "MMM": the kind as the messages and file type names write it.
QString MapPictureKindName(MapPictureKind kind);

// The byte order of the map's picture files for a map type.
QSysInfo::Endian MapPictureByteOrder(int mapType);

// The 16 header bytes for a picture of this kind, pixel depth (16 or 24) and size in a map of `mapType`.
QByteArray MapPictureHeaderBytes(MapPictureKind kind, int bitDepth, int mapType, int width, int height);

// Writes the header and the pixels through one atomic save, with the progress window "saving <kind>
// file..." stepping by rows. A failure names the file in "Save <kind>: <kind>-file could not be
// created: <name>  -  last error code=<code> <text>".
FileResult SaveMapPictureFile(const QString& path, const QImage& picture, MapPictureKind kind, int bitDepth,
    int mapType, int progressStepCount = 20);

// "file format may be wrong, header found: " and the bytes read, each byte one character.
QString SignatureWarning(const QByteArray& signature);

// A background file's header. The file itself tells its layout: words 1 or 2 then 0 at offset 4 mark
// a VE2 (big-endian) file, anything else a later, little-endian one. Both readings of the size are
// kept, since the user may overrule the layout that the file claims.
struct BGMHeader {
    QByteArray signature; // as read, at most four bytes
    QString signatureWarning; // empty for "MAPI" and "MAPS" in any letter case
    int depth = 16;
    int foundType = 3; // 2 or 3
    qint32 widthBig = 0;
    qint32 heightBig = 0;
    qint32 widthLittle = 0;
    qint32 heightLittle = 0;

    qint32 Width(int type) const { return type == 2 ? widthBig : widthLittle; }
    qint32 Height(int type) const { return type == 2 ? heightBig : heightLittle; }
};

// Reads the 16 header bytes of a background file from the device's start. Fails with "Load/import BGM:
// empty BGM file: <name>" or "Load/import BGM: unexpected end of file in header of BGM file <name>";
// the value's signature fields are filled as far as they were read, also on failure.
FileResultOf<BGMHeader> ReadBGMHeader(QIODevice& device, const QString& name);

// An overview or minimap file's header. These files do not tell their byte order: the map type does.
struct OverviewHeader {
    QByteArray signature;
    QString signatureWarning;
    int depth = 16;
    qint32 width = 0;
    qint32 height = 0;
};

// Reads the header of an overview (kind OVM) or minimap (kind MMM) file in the byte order of
// `mapType`. Fails with "Load/import OVM: empty file: <name>" or "Load/import OVM: unexpected end of
// file in header <name>" (MMM likewise).
FileResultOf<OverviewHeader> ReadOverviewHeader(
    QIODevice& device, const QString& name, MapPictureKind kind, int mapType);

// Reads the pixels that follow the header (from byte 16) into a new picture of the format for `depth`.
// Before anything is allocated it refuses a width or height below 1 (`memoryMessage`) and a file too
// short for width x height pixels (the pixel reader's message); `memoryMessage` also when the picture
// cannot be had.
FileResultOf<QImage> ReadMapPicturePixels(QIODevice& device, qint32 width, qint32 height, int depth,
    QSysInfo::Endian order, const QString& memoryMessage, CodecProgress progress = {});
