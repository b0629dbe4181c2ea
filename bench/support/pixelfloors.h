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

// The piece of a floor's file bytes: 256 KB (kFloorPiece) that start on a 256 KB boundary of the file, in
// memory that starts on a page, as the program's readers and writers hand them to the system, which copies
// such pieces between its cache and a process fastest. A pixel cut by a piece's end has its first bytes
// carried to just before the next piece, into the page left free ahead of it; there is room for a
// four-byte pixel past the piece's end.
struct FloorPiece {
    static constexpr std::size_t kLead = 4096;
    // At one place in every process, so that where its bytes meet the pictures' in the processor's caches
    // is the same in every run.
    alignas(1 << 16) static inline std::uint8_t bytes[kLead + std::size_t(kFloorPiece) + 4096];
    static std::uint8_t* data() { return bytes + kLead; }
};

// The file's pixels (16-bit 555 words or 24-bit, low byte first) widened to 32 bits.
inline void WidenPixels(const std::uint8_t* bytes, std::size_t count, int bytesPerPixel, QRgb* to)
{
    if (bytesPerPixel == 2) {
        for (std::size_t i = 0; i < count; ++i) {
            std::uint16_t stored;
            std::memcpy(&stored, bytes + 2 * i, 2);
            const QRgb word = stored;
            to[i] = 0xFF000000u | (word & 0x7C00) << 9 | (word & 0x3E0) << 6 | (word & 0x1F) << 3;
        }
        return;
    }
    // A pixel's three bytes taken with the next one's first, which the opaque top byte then covers: the
    // piece has room past its last pixel.
    for (std::size_t i = 0; i < count; ++i) {
        QRgb pixel;
        std::memcpy(&pixel, bytes + 3 * i, 4);
        to[i] = 0xFF000000u | pixel;
    }
}

// 32-bit pixels narrowed to the file's (16-bit 555 words or 24-bit, low byte first).
inline void NarrowPixels(const QRgb* from, std::size_t count, int bytesPerPixel, std::uint8_t* bytes)
{
    if (bytesPerPixel == 2) {
        for (std::size_t i = 0; i < count; ++i) {
            const QRgb pixel = from[i];
            const auto word = std::uint16_t((pixel >> 9 & 0x7C00) | (pixel >> 6 & 0x3E0) | (pixel >> 3 & 0x1F));
            std::memcpy(bytes + 2 * i, &word, 2);
        }
        return;
    }
    // A pixel's four bytes put down, the top one to be covered by the next pixel: the piece has room past
    // its last pixel.
    for (std::size_t i = 0; i < count; ++i)
        std::memcpy(bytes + 3 * i, from + i, 4);
}

// The floor of reading a file into 32-bit pictures of `pictureBytes` bytes: the file read once in pieces
// (see FloorPiece), and each pixel of `bytesPerPixel` bytes widened once into memory for the pictures
// until it is full. The few bytes that are no pixels (a header, a directory) are taken as if they were.
// The pictures' memory is held from one call to the next, its pages had at the first (a case's untimed
// round): how long the system takes to hand out hundreds of megabytes of fresh pages swings with how
// scattered its free memory is, by more than the pass itself takes. False when the file cannot be read.
inline bool ReadFileWideningPixels(const QString& path, std::size_t pictureBytes, int bytesPerPixel)
{
    static FreshBlock pictures;
    static std::size_t held = 0;
    if (held < pictureBytes) {
        pictures = HeldPageAlignedBlock(pictureBytes);
        held = pictures ? pictureBytes : 0;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const FloorPiece piece;
    if (!pictures)
        return false;
    const auto pixelBytes = std::size_t(bytesPerPixel);
    auto* to = reinterpret_cast<QRgb*>(pictures.get());
    std::size_t pixelsLeft = pictureBytes / sizeof(QRgb);
    std::size_t carried = 0;
    for (qint64 left = file.size(); left > 0;) {
        const qint64 got = file.read(reinterpret_cast<char*>(piece.data()), std::min(kFloorPiece, left));
        if (got <= 0)
            return false;
        left -= got;
        const std::uint8_t* from = piece.data() - carried;
        const std::size_t bytes = carried + std::size_t(got);
        const std::size_t count = std::min(pixelsLeft, bytes / pixelBytes);
        WidenPixels(from, count, bytesPerPixel, to);
        to += count;
        pixelsLeft -= count;
        carried = bytes % pixelBytes;
        std::memmove(piece.data() - carried, from + bytes - carried, carried);
    }
    benchmark::DoNotOptimize(pictures.get());
    return true;
}

// 32-bit pixels lying in memory as the program's large pictures do, one after the other: the pixels
// of the pictures a writer's floor narrows.
struct FloorPixels {
    FreshBlock block;
    std::size_t count = 0;

    explicit FloorPixels(std::size_t pixels)
        : block(FreshPageAlignedBlock(pixels * sizeof(QRgb)))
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
// QSaveFile, in pieces (see FloorPiece), the file's bytes that are no pixels (`head`) and then every one
// of `pixels` narrowed once.
inline bool WriteFileNarrowingPixels(
    const QString& path, const FloorBytes& head, const FloorPixels& pixels, int bytesPerPixel)
{
    QSaveFile file(path);
    const FloorPiece piece;
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const auto full = std::size_t(kFloorPiece);
    std::size_t used = 0;
    bool written = true;
    // A full piece goes out, and what was made past its end starts the next.
    const auto handOver = [&] {
        written = written && file.write(reinterpret_cast<const char*>(piece.data()), kFloorPiece) == kFloorPiece;
        used -= full;
        std::memmove(piece.data(), piece.data() + full, used);
    };
    for (qsizetype at = 0; at < head.size;) {
        const std::size_t count = std::min(full - used, std::size_t(head.size - at));
        std::memcpy(piece.data() + used, head.data() + at, count);
        used += count;
        at += qsizetype(count);
        if (used == full)
            handOver();
    }
    const auto pixelBytes = std::size_t(bytesPerPixel);
    for (std::size_t first = 0; first < pixels.count;) {
        const std::size_t count = std::min(pixels.count - first, (full - used + pixelBytes - 1) / pixelBytes);
        NarrowPixels(pixels.data() + first, count, bytesPerPixel, piece.data() + used);
        used += count * pixelBytes;
        first += count;
        if (used >= full)
            handOver();
    }
    const auto rest = qint64(used);
    return written && file.write(reinterpret_cast<const char*>(piece.data()), rest) == rest && file.commit();
}
