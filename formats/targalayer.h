#pragma once

#include "formats/fileresult.h"
#include "formats/pixelcodec.h"

#include <QImage>
#include <QString>

#include <optional>

class QIODevice;

// The header of a TARGA file as the layer imports read it: they take uncompressed true-colour files
// of 15 or 16 bits per pixel and name every other kind in their refusal.
struct TargaLayerHeader {
    int imageType = 0;
    int depth = 0; // bits per pixel
    int width = 0;
    int height = 0;
    bool topDown = false; // descriptor bit 5: the first stored row is the top row
    qint64 pixelOffset = 18; // behind the image ID and the colour map

    bool IsSixteenBit() const { return imageType == 2 && (depth == 15 || depth == 16); }
};

// The 18-byte header of the device's file, read from its start; none when the file is shorter.
// A colour map of entries of 9 to 16 bits counts as 2 bytes an entry; other sizes round up to whole
// bytes over the whole map.
std::optional<TargaLayerHeader> ReadTargaLayerHeader(QIODevice& device);

// "image is not 16-bit encoded: file <name> is a <depth>-bit <type text>. Operation stopped."
QString TargaNotSixteenBitText(const TargaLayerHeader& header, const QString& name);

// The pixels of a 15-bit or 16-bit file as a Format_RGB555 picture, rows in the order the header
// gives. Refused before a picture is made: a width or height of 0 and a failed allocation with
// `memoryMessage`, too few pixel bytes behind the offset with the pixel reader's message.
FileResultOf<QImage> ReadTargaLayerPixels(
    QIODevice& device, const TargaLayerHeader& header, const QString& memoryMessage, CodecProgress progress = {});
