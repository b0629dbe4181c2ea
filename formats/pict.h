#pragma once

#include "formats/fileresult.h"

#include <QByteArray>
#include <QImage>
#include <QString>

class QIODevice;

// QuickDraw pictures (PICT, version 2), the Mac's own picture files, which Qt's image plugins do not
// read. Read: direct pixels of 16 bits (5 bits a channel, rows packed word-wise) and of 32 bits (rows
// unpacked, without the pad byte, or packed by component planes), and indexed pixels of 1, 2, 4 or 8
// bits through their colour table (or a bitmap's black and white), in one or more pixel map
// operations placed into the picture's frame. Rows stored otherwise than the format says, as
// ImageMagick writes some, are read as well. Written: 16-bit pictures (Format_RGB555) with 16-bit
// pixels, every other format with 32-bit pixels, in pixel maps whose rows every reader takes alike.

// Whether the bytes at the start of a file look like a version 2 picture (with or without the
// 512-byte file header that precedes a picture on disk).
bool LooksLikePict(const QByteArray& start);

// Reads a picture file. The result is Format_RGB555 when the (first) pixels are 16-bit, else
// Format_RGB888. Failures carry "Load PICT: <what> in file <name>".
FileResultOf<QImage> ReadPictFile(QIODevice& device, const QString& name);

// Writes the picture with its 512-byte file header. False when the device refused a write or the
// picture is empty or larger than a picture can describe (32,767 pixels a side).
bool WritePict(QIODevice& device, const QImage& picture);
inline constexpr int kPictLargestSide = 32767;
