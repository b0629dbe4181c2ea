/*
 * Supplies tree library tests with input from two directions. LibraryBytes puts a file together by
 * chained calls that append in call order, so a test can also state wrong counts, sizes or
 * offsets. NewPatch and GivePicture make patches in memory, and WrittenLibrary passes a queue of
 * them through WriteTreeLibrary to get the bytes it writes.
 */
#pragma once

#include "formats/treelibrary.h"
#include "model/appsettings.h"

#include <QBuffer>
#include <QByteArray>
#include <QtEndian>

#include <initializer_list>
#include <memory>

// Builds tree library bytes by hand, field by field, little-endian.
struct LibraryBytes {
    QByteArray bytes;

    LibraryBytes& Short(int value)
    {
        char b[2];
        // The cast keeps the low 16 bits, so 40000 gives the same two bytes as -25536.
        qToLittleEndian<qint16>(qint16(value), b);
        bytes.append(b, 2);
        return *this;
    }
    LibraryBytes& Long(qint64 value)
    {
        char b[4];
        qToLittleEndian<qint32>(qint32(value), b);
        bytes.append(b, 4);
        return *this;
    }
    LibraryBytes& Longs(std::initializer_list<qint64> values)
    {
        for (qint64 value : values)
            Long(value);
        return *this;
    }
    LibraryBytes& Text(const QByteArray& text, int length = 255)
    {
        bytes.append(text.left(length));
        // Pads with zeros to exactly length bytes: a 3-byte name gets 252 of them. A text of 255
        // bytes or more is cut to fit and has no closing zero.
        bytes.append(length - std::min<int>(length, int(text.size())), '\0');
        return *this;
    }
    LibraryBytes& Raw(const QByteArray& raw)
    {
        bytes.append(raw);
        return *this;
    }
    LibraryBytes& Header(int version, int count, const QByteArray& signature = "EERT", int entrySize = -1)
    {
        Raw(signature);
        // A negative entrySize picks the size that goes with the version; zero or more is written
        // as given, even if wrong.
        return Longs({ version, entrySize < 0 ? (version == 1 ? 295 : 307) : entrySize, count });
    }
    // A version 2 index entry.
    LibraryBytes& Entry(const QByteArray& name, int width, int height, int terrainOffset, int picturePresent = 0,
        int pictureWidth = 0, int pictureHeight = 0, int opacity = 0, int depth = 0, int pictureOffset = 0)
    {
        // 255 bytes of name and 13 Longs of 4 bytes make the 307 that Header states for version 2.
        Text(name);
        return Longs({ width, height, 0, 0, 10, 10, terrainOffset, picturePresent, pictureWidth, pictureHeight, opacity,
            depth, pictureOffset });
    }
    // Taken between appends, this is the offset at which the next field will start.
    int Size() const { return int(bytes.size()); }
};

inline AppSettings TreeLibraryTestSettings()
{
    AppSettings settings;
    settings.gInternalColorDepth = 32;
    settings.gDefaultOpacity = 55;
    settings.gTerrainPatchMinSizeLibraryShowingProgress = 700000;
    return settings;
}

inline QByteArray WrittenLibrary(const TerrainPatchClass* queue, const TreeLibrarySettings& library)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // QBuffer writes straight into bytes, so they are complete without closing it.
    buffer.open(QIODevice::WriteOnly);
    WriteTreeLibrary(buffer, queue, library);
    return bytes;
}

inline std::shared_ptr<TerrainPatchClass> NewPatch(const QString& name, int width, int height)
{
    auto patch = std::make_shared<TerrainPatchClass>();
    patch->Name = name;
    patch->Width = width;
    patch->Height = height;
    for (int x = 0; x < width; ++x)
        for (int y = 0; y < height; ++y)
            patch->TerrainElements[size_t(x)][size_t(y)] = x + 10 * y;
    return patch;
}

inline void GivePicture(TerrainPatchClass& patch, int width, int height, QImage::Format format = QImage::Format_RGB32)
{
    // Drawn as RGB32 and converted afterwards, because setPixel takes a palette index, not a
    // colour, on indexed formats.
    QImage picture(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.setPixel(x, y, qRgb((x * 37) & 0xFF, (y * 53) & 0xFF, (x * y) & 0xFF));
    patch.ImageLocal = std::make_shared<GraphicsCutOutClass>();
    patch.ImageLocal->Init(55);
    patch.ImageLocal->ImageCutOut = picture.convertToFormat(format);
    patch.ImageSource = TerrainPatchClass::kImageLibraryMember;
}
