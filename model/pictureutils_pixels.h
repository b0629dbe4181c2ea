#pragma once

#include <QImage>
#include <QRgb>

// Whole-row pixel access for the program's pictures, in place of per-pixel calls. Rows are read into
// and written from arrays of opaque QRgb values.
//
// 16-bit pictures (Format_RGB555) hold 5 bits per channel; they read as the 5-bit value times 8, as
// the game's 16-bit readers do (31 reads as 248), and a written channel keeps its upper 5 bits. The
// 24-bit and 32-bit formats are read and written directly; any other format goes through Qt's
// conversion of the row (formats of fewer than 8 bits per pixel are read, never written).

// Reads `count` pixels of row `y` from column `x` on; the span must lie inside the picture.
void ReadPixelRow(const QImage& picture, int y, int x, int count, QRgb* out);

// Writes `count` pixels of row `y` from column `x` on; the span must lie inside the picture.
void WritePixelRow(QImage& picture, int y, int x, int count, const QRgb* in);

inline QRgb Rgb555ToRgb(quint16 value)
{
    return qRgb((value >> 7) & 0xF8, (value >> 2) & 0xF8, (value & 0x1F) << 3);
}

inline quint16 RgbToRgb555(QRgb rgb)
{
    return quint16((qRed(rgb) & 0xF8) << 7 | (qGreen(rgb) & 0xF8) << 2 | qBlue(rgb) >> 3);
}

// `count` stored 16-bit pixels from `words` (in the byte order `bigEndian` names) as Rgb555ToRgb gives
// them, bit 15 left out; with `whiteRespecting` the word 0x7FFF (bit 15 clear) reads as pure white, the
// colour that layers and roof pictures leave transparent.
void Rgb555WordsToRgb(const uchar* words, int count, QRgb* out, bool bigEndian, bool whiteRespecting);

// `count` stored 24-bit pixels from `bytes` (blue, green, red: a 24-bit number stored little-endian) as
// opaque colours.
void Bgr24ToRgb(const uchar* bytes, int count, QRgb* out);

// `count` pixels of a Format_RGB555 row as Format_RGB32 colours exactly as QImage::convertToFormat makes
// them (each channel's five bits widened with its top three repeated below them: 31 gives 255), without a
// picture in between: for rows of pictures of a billion pixels.
void Rgb555RowToRgb32AsQt(const quint16* words, int count, QRgb* out);

// `count` colours as the 16-bit words RgbToRgb555 gives, stored from `words` in the byte order `bigEndian`
// names (little-endian by default).
void RgbToRgb555Words(const QRgb* colours, int count, uchar* words, bool bigEndian = false);

// `count` colours as blue, green and red bytes from `bytes`, the rows of 24-bit pictures in files.
void RgbToBgrBytes(const QRgb* colours, int count, uchar* bytes);
