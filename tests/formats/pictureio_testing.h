#pragma once

// Small pictures and byte helpers shared by the tests of the map's picture files.

#include "model/pictureutils_pixels.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QtEndian>

#include <vector>

namespace picturetesting {

inline QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline bool WriteAll(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

inline QRgb Pixel(const QImage& picture, int x, int y)
{
    QRgb rgb;
    ReadPixelRow(picture, y, x, 1, &rgb);
    return rgb;
}

// Every pixel differs from its neighbours; channels are multiples of 8, so 16-bit files keep them.
inline QImage Pattern(int width, int height, QImage::Format format)
{
    QImage picture(width, height, format);
    std::vector<QRgb> row(static_cast<size_t>(width));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            row[size_t(x)] = qRgb((x * 8 + y * 40) & 0xF8, (y * 24 + 8) & 0xF8, (x * 56 + y * 8 + 16) & 0xF8);
        WritePixelRow(picture, y, 0, width, row.data());
    }
    return picture;
}

// Runs and single pixels both, so that rows pack into runs and literal stretches. With few colours
// (37) the picture fits a colour table; else its channels are multiples of 8, which 16-bit files keep.
inline QImage RunsAndSingles(int width, int height, bool fewColours, QImage::Format format = QImage::Format_RGB888)
{
    QImage picture(width, height, format);
    std::vector<QRgb> row(static_cast<size_t>(width));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (fewColours) {
                const int k = ((x / 4) * 7 + y * 3 + (x % 4 == 3 ? 5 : 0)) % 37;
                row[size_t(x)] = qRgb((k * 53) & 0xFF, (k * 97 + 40) & 0xFF, (k * 31 + 200) & 0xFF);
            }
            else if (x % 8 < 3) {
                row[size_t(x)] = qRgb(0x40, 0x80 + 8 * y, 0xC0);
            }
            else {
                row[size_t(x)] = qRgb((x * 8 + y * 40) & 0xF8, (y * 24 + x) & 0xF8, (x * 56 + y * 8 + 16) & 0xF8);
            }
        }
        WritePixelRow(picture, y, 0, width, row.data());
    }
    return picture;
}

// Pixel by pixel, as QRgb: the same picture whatever formats hold it.
inline bool SamePixels(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return false;
    std::vector<QRgb> ra(static_cast<size_t>(a.width()));
    std::vector<QRgb> rb(ra.size());
    for (int y = 0; y < a.height(); ++y) {
        ReadPixelRow(a, y, 0, a.width(), ra.data());
        ReadPixelRow(b, y, 0, b.width(), rb.data());
        if (ra != rb)
            return false;
    }
    return true;
}

// The pixels of `picture` as a 16- or 24-bit stream holds them, built pixel by pixel: red, green and blue
// (blue first in a little-endian stream), or the RGB555 word with bit 15 clear in the stream's byte
// order; rows from the top, or from the bottom.
inline QByteArray PlainSurfaceBytes(const QImage& picture, int depth, QSysInfo::Endian order, bool topDown)
{
    const bool big = order == QSysInfo::BigEndian;
    QByteArray bytes;
    for (int i = 0; i < picture.height(); ++i) {
        const int y = topDown ? i : picture.height() - 1 - i;
        const auto* words = reinterpret_cast<const quint16*>(picture.constScanLine(y));
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb colour = picture.pixel(x, y);
            if (depth == 24) {
                const char red = char(qRed(colour)), blue = char(qBlue(colour));
                bytes.append(big ? red : blue).append(char(qGreen(colour))).append(big ? blue : red);
                continue;
            }
            const quint16 word = picture.format() == QImage::Format_RGB555
                ? quint16(words[x] & 0x7FFF)
                : quint16((qRed(colour) >> 3) << 10 | (qGreen(colour) >> 3) << 5 | qBlue(colour) >> 3);
            const char high = char(word >> 8), low = char(word & 0xFF);
            bytes.append(big ? high : low).append(big ? low : high);
        }
    }
    return bytes;
}

inline QByteArray BigEndian32(qint32 value)
{
    QByteArray bytes(4, '\0');
    qToBigEndian<qint32>(value, bytes.data());
    return bytes;
}

inline QByteArray LittleEndian32(qint32 value)
{
    QByteArray bytes(4, '\0');
    qToLittleEndian<qint32>(value, bytes.data());
    return bytes;
}

inline QByteArray BigEndian16(qint16 value)
{
    QByteArray bytes(2, '\0');
    qToBigEndian<qint16>(value, bytes.data());
    return bytes;
}

} // namespace picturetesting
