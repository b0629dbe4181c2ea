// The floors of reading and writing files whose pixels are stored in another format than the program's
// 32-bit pictures hold them (16-bit or 24-bit pixels). Such a reader or writer cannot help taking every
// pixel once, so its floor does too: the file's bytes read or written once in plain pieces, and one plain
// pass over the pixels on the way, widening each to 32 bits or narrowing it to the file's bytes.

#pragma once

#include "bench/support/besidefloor.h"

#include <QRgb>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

// The pixels a piece of the floors holds: 256 KB of the file's bytes, whole pixels.
inline std::size_t FloorPiecePixels(int bytesPerPixel)
{
    return std::size_t(kFloorPiece) / std::size_t(bytesPerPixel);
}

// The memory of a piece of 16-bit words, starting on a page as the file's pages in the system's cache do.
struct FloorPiece {
    LargeBlock block;
    explicit FloorPiece(std::size_t words)
        : block(NewLargeBlock(words * sizeof(std::uint16_t)))
    {
    }
    std::uint16_t* data() const { return reinterpret_cast<std::uint16_t*>(block.get()); }
};

// The file's pixels of a piece (16-bit 555 words or 24-bit, low byte first) widened to 32 bits.
inline void WidenPixels(const std::uint16_t* piece, std::size_t count, int bytesPerPixel, QRgb* to)
{
    if (bytesPerPixel == 2) {
        for (std::size_t i = 0; i < count; ++i) {
            const QRgb word = piece[i];
            to[i] = 0xFF000000u | (word & 0x7C00) << 9 | (word & 0x3E0) << 6 | (word & 0x1F) << 3;
        }
        return;
    }
    // A pixel's three bytes taken with the next one's first, which the opaque top byte then covers: the
    // piece has room past its last pixel.
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(piece);
    for (std::size_t i = 0; i < count; ++i) {
        QRgb pixel;
        std::memcpy(&pixel, bytes + 3 * i, 4);
        to[i] = 0xFF000000u | pixel;
    }
}

// 32-bit pixels narrowed to the file's (16-bit 555 words or 24-bit, low byte first) in a piece.
inline void NarrowPixels(const QRgb* from, std::size_t count, int bytesPerPixel, std::uint16_t* piece)
{
    if (bytesPerPixel == 2) {
        for (std::size_t i = 0; i < count; ++i) {
            const QRgb pixel = from[i];
            piece[i] = std::uint16_t((pixel >> 9 & 0x7C00) | (pixel >> 6 & 0x3E0) | (pixel >> 3 & 0x1F));
        }
        return;
    }
    // A pixel's four bytes put down, the top one to be covered by the next pixel: the piece has room past
    // its last pixel.
    auto* bytes = reinterpret_cast<std::uint8_t*>(piece);
    for (std::size_t i = 0; i < count; ++i)
        std::memcpy(bytes + 3 * i, from + i, 4);
}

// The floor of reading a file into 32-bit pictures of `pictureBytes` bytes: the file read once in pieces
// of whole pixels of `bytesPerPixel` bytes, and each pixel widened once into fresh memory for the pictures
// until it is full. The few bytes that are no pixels (a header, a directory) are taken as if they were.
// False when the file cannot be read.
inline bool ReadFileWideningPixels(const QString& path, std::size_t pictureBytes, int bytesPerPixel)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    LargeBlock pictures = NewLargeBlock(pictureBytes);
    if (!pictures)
        return false;
    const std::size_t piecePixels = FloorPiecePixels(bytesPerPixel);
    const FloorPiece piece(piecePixels * std::size_t(bytesPerPixel) / 2 + 2);
    const qint64 pieceBytes = qint64(piecePixels) * bytesPerPixel;
    auto* to = reinterpret_cast<QRgb*>(pictures.get());
    std::size_t pixelsLeft = pictureBytes / sizeof(QRgb);
    for (qint64 left = file.size(); left > 0;) {
        const qint64 got = file.read(reinterpret_cast<char*>(piece.data()), std::min(pieceBytes, left));
        if (got <= 0)
            return false;
        left -= got;
        const std::size_t count = std::min(pixelsLeft, std::size_t(got) / std::size_t(bytesPerPixel));
        WidenPixels(piece.data(), count, bytesPerPixel, to);
        to += count;
        pixelsLeft -= count;
    }
    benchmark::DoNotOptimize(pictures.get());
    return true;
}

// 32-bit pixels lying in memory as the program's large pictures do, one after the other: the pixels
// of the pictures a writer's floor narrows.
struct FloorPixels {
    LargeBlock block;
    std::size_t count = 0;

    explicit FloorPixels(std::size_t pixels)
        : block(NewLargeBlock(std::max<std::size_t>(1, pixels * sizeof(QRgb))))
        , count(pixels)
    {
    }
    // Puts `pixelCount` pixels of a picture at `at` (from 0); the block holds them all.
    void Put(std::size_t at, const QRgb* pixels, std::size_t pixelCount)
    {
        std::memcpy(data() + at, pixels, pixelCount * sizeof(QRgb));
    }
    QRgb* data() { return reinterpret_cast<QRgb*>(block.get()); }
    const QRgb* data() const { return reinterpret_cast<const QRgb*>(block.get()); }
};

// The floor of saving pictures into a file whose pixels take `bytesPerPixel` bytes each: through a
// QSaveFile, the file's bytes that are no pixels (`head`), then every one of `pixels` narrowed once into a
// piece of memory, written a piece at a time.
inline bool WriteFileNarrowingPixels(
    const QString& path, const FloorBytes& head, const FloorPixels& pixels, int bytesPerPixel)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(head.data(), head.size) != head.size)
        return false;
    const std::size_t piecePixels = FloorPiecePixels(bytesPerPixel);
    const FloorPiece piece(piecePixels * std::size_t(bytesPerPixel) / 2 + 2);
    for (std::size_t first = 0; first < pixels.count; first += piecePixels) {
        const std::size_t count = std::min(piecePixels, pixels.count - first);
        NarrowPixels(pixels.data() + first, count, bytesPerPixel, piece.data());
        const auto bytes = qint64(count) * bytesPerPixel;
        if (file.write(reinterpret_cast<const char*>(piece.data()), bytes) != bytes)
            return false;
    }
    return file.commit();
}
