#pragma once

#include "formats/fileresult.h"

#include <QImage>
#include <QRgb>
#include <QSysInfo>

class QIODevice;

// The pixel rows of the map's picture files: 16-bit pixels (bit 15 zero, then five bits each of red,
// green and blue) and 24-bit pixels (red, green, blue as one 24-bit number), each in the stream's
// byte order; W pixels a row, no padding, H rows, the top row first unless the rows run bottom-up.
//
// The codecs know nothing of headers: the caller places the stream at the first pixel byte and
// gives a picture of the final size. They move whole rows between the stream and the picture's
// scan lines. A 16-bit file is best held in Format_RGB555 and a 24-bit one in Format_RGB888, which
// keep the file's pixels exactly and move without conversion; any other format goes through QRgb
// rows.

// How a codec moves the progress bar: with `show`, every rows / stepCount rows (at least every row),
// passing the row from the top, or rows minus the row when the rows run bottom-up. The caller opens
// the progress window before and closes it after.
struct CodecProgress {
    bool show = false;
    int stepCount = 20;
};

// The picture format in which a file of this pixel depth (16 or 24) is kept.
QImage::Format PictureFormatForDepth(int depth);

// A new picture of the given size in the format for `depth`, or a null picture when it cannot be had.
// Unlike a plain QImage it starts white, as every new picture of the program does.
QImage NewWhitePicture(int width, int height, QImage::Format format);

// Readers: fill every pixel of `picture` from the stream and leave the stream just behind the pixels.
// When fewer bytes are left than W x H pixels need, nothing is read, the stream stays where it was,
// the picture keeps its content, and the result carries the reader's message ("ReadRGBsurface16: too
// few pixel datas in file", "ReadRGBSurface: ...", "ReadRGBSurfaceWhiteRespecting16: ..."). A null picture
// (its memory could not be had) with enough bytes behind it fails too, nothing read: ReadRGBsurface16 and
// ReadRGBsurface24 with the warning of NilRGBSurfaceText for "ReadRGBsurface16" or "ReadRGBSurface", which the
// caller shows, ReadRGBSurfaceWhiteRespecting16 with no message.
// A device that gives out part way (it told a size it could not deliver) fails the read with the same
// message. Every pixel read before the failing read is then in the picture as read, the same on every
// run; the pixels of that read may hold what the device gave of it, unconverted, and those after it keep
// their content.
//
// ReadRGBsurface16 gives each channel as its five bits times 8 (0x7FFF reads as 248, 248, 248) in
// pictures of 8-bit channels. ReadRGBSurfaceWhiteRespecting16 reads 0x7FFF as pure white, the colour
// that layers and roof pictures leave transparent.
FileResult ReadRGBsurface16(
    QIODevice& stream, QImage& picture, QSysInfo::Endian order, bool topDown, CodecProgress progress = {});
FileResult ReadRGBSurfaceWhiteRespecting16(
    QIODevice& stream, QImage& picture, QSysInfo::Endian order, bool topDown, CodecProgress progress = {});
FileResult ReadRGBsurface24(
    QIODevice& stream, QImage& picture, QSysInfo::Endian order, bool topDown, CodecProgress progress = {});

// Writers: put W x H pixels at the stream's position. A 16-bit pixel keeps the top five bits of each
// channel. False when the device refused a write (the caller reports it).
bool WriteRGBSurface16(
    QIODevice& stream, const QImage& picture, QSysInfo::Endian order, bool topDown, CodecProgress progress = {});
bool WriteRGBSurface24(
    QIODevice& stream, const QImage& picture, QSysInfo::Endian order, bool topDown, CodecProgress progress = {});

// Reads `count` pixels of row `y` from column `x` on as QRgb, with a 16-bit picture's 0x7FFF as pure
// white, so that a layer read from a file and one drawn by the program agree on what is transparent.
void ReadPixelRowWhiteRespecting(const QImage& picture, int y, int x, int count, QRgb* out);
