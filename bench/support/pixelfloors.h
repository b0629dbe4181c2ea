// The floors of reading and writing files whose pixels are stored in another format than the program's
// 32-bit pictures hold them (16-bit or 24-bit pixels). Such a reader or writer cannot help taking every
// pixel once, so its floor does too: the file's bytes read once a window at a time or written once a piece
// at a time, and one plain pass over the pixels on the way, widening each to 32 bits or narrowing it to the
// file's bytes; its memory taken as the reader or writer takes its own.

#pragma once

#include "bench/support/besidefloor.h"

#include <QImage>
#include <QRgb>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

// Memory of `bytes` bytes (at least one) starting on a page, taken from the C library's operator new as the
// program takes the window its readers read a file through and the piece its writers make a file in.
struct FreeAlignedBytes {
    void operator()(std::uint8_t* bytes) const { ::operator delete[](bytes, std::align_val_t(4096)); }
};
using AlignedBytes = std::unique_ptr<std::uint8_t[], FreeAlignedBytes>;

inline AlignedBytes NewAlignedBytes(std::size_t bytes)
{
    const std::size_t size = std::max<std::size_t>(bytes, 1);
    return AlignedBytes(static_cast<std::uint8_t*>(::operator new[](size, std::align_val_t(4096))));
}

// The file's pixels (16-bit 555 words or 24-bit, low byte first) widened to 32 bits.
inline void WidenPixels(const std::uint8_t* bytes, std::size_t count, int bytesPerPixel, QRgb* __restrict to)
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
    // Four pixels at a time from their twelve bytes, taken as three 32-bit words: GCC vectorises that, where
    // a pixel's three bytes taken one pixel at a time stay scalar.
    const std::size_t groups = count / 4;
    for (std::size_t g = 0; g < groups; ++g) {
        std::uint32_t words[3];
        std::memcpy(words, bytes + 12 * g, 12);
        to[4 * g] = 0xFF000000u | words[0];
        to[4 * g + 1] = 0xFF000000u | words[0] >> 24 | words[1] << 8;
        to[4 * g + 2] = 0xFF000000u | words[1] >> 16 | words[2] << 16;
        to[4 * g + 3] = 0xFF000000u | words[2] >> 8;
    }
    for (std::size_t i = groups * 4; i < count; ++i) {
        const std::uint8_t* pixel = bytes + 3 * i;
        to[i] = 0xFF000000u | QRgb(pixel[2]) << 16 | QRgb(pixel[1]) << 8 | pixel[0];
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

// The bytes the program's readers read a file in at a time: a window of 1 MB.
inline constexpr qint64 kFloorWindow = qint64(1) << 20;

// The floor of reading a file into 32-bit pictures of `pictureBytes` bytes that a reader carves from one block
// of its own: the file read once, a window (kFloorWindow) at a time, into memory taken for the read as the
// reader takes its window, and each pixel of `bytesPerPixel` bytes widened once into a block mapped fresh for
// the pictures (see MappedBlock) until it is full. The few bytes that are no pixels (a header, a directory)
// are taken as if they were. A pixel cut by a window's end is put together from its two windows. False when
// the file cannot be read.
inline bool ReadFileWideningPixels(const QString& path, std::size_t pictureBytes, int bytesPerPixel)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const MappedBlock pictures(pictureBytes);
    const AlignedBytes window = NewAlignedBytes(std::size_t(kFloorWindow));
    if (!pictures)
        return false;
    const auto pixelBytes = std::size_t(bytesPerPixel);
    auto* to = reinterpret_cast<QRgb*>(pictures.get());
    std::size_t pixelsLeft = pictureBytes / sizeof(QRgb);
    std::uint8_t cut[8] = {};
    std::size_t carried = 0;
    for (qint64 left = file.size(); left > 0;) {
        const qint64 got = file.read(reinterpret_cast<char*>(window.get()), std::min(kFloorWindow, left));
        if (got <= 0)
            return false;
        left -= got;
        std::size_t at = 0;
        if (carried > 0 && pixelsLeft > 0 && std::size_t(got) >= pixelBytes - carried) {
            at = pixelBytes - carried;
            std::memcpy(cut + carried, window.get(), at);
            WidenPixels(cut, 1, bytesPerPixel, to);
            ++to;
            --pixelsLeft;
        }
        const std::size_t bytes = std::size_t(got) - at;
        const std::size_t count = std::min(pixelsLeft, bytes / pixelBytes);
        WidenPixels(window.get() + at, count, bytesPerPixel, to);
        to += count;
        pixelsLeft -= count;
        carried = bytes % pixelBytes;
        std::memcpy(cut, window.get() + at + bytes - carried, carried);
    }
    benchmark::DoNotOptimize(pictures.get());
    return true;
}

// The floor of saving 32-bit pictures into a file whose pixels take `bytesPerPixel` bytes each: through a
// QSaveFile, the file's bytes that are no pixels (`head`) and then every pixel of the pictures, in their
// order, narrowed once from where the pictures hold them. The bytes are made in a piece of kFloorPiece bytes,
// taken for the save as the program's writers take theirs, that goes out whenever it is full; what was made
// past its end starts the next.
inline bool WriteFileNarrowingPixels(
    const QString& path, const FloorBytes& head, const std::vector<const QImage*>& pictures, int bytesPerPixel)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const auto full = std::size_t(kFloorPiece);
    // Room past the piece's end for a run of pixels that crosses it.
    const AlignedBytes piece = NewAlignedBytes(full + (std::size_t(1) << 17));
    std::uint8_t* const bytes = piece.get();
    std::size_t used = 0;
    bool written = true;
    const auto handOver = [&] {
        written = written && file.write(reinterpret_cast<const char*>(bytes), kFloorPiece) == kFloorPiece;
        used -= full;
        std::memmove(bytes, bytes + full, used);
    };
    for (qsizetype at = 0; at < head.size;) {
        const std::size_t count = std::min(full - used, std::size_t(head.size - at));
        std::memcpy(bytes + used, head.data() + at, count);
        used += count;
        at += qsizetype(count);
        if (used == full)
            handOver();
    }
    const auto pixelBytes = std::size_t(bytesPerPixel);
    // `count` pixels from `from`, as many at a time as reach the piece's end.
    const auto narrow = [&](const QRgb* from, std::size_t count) {
        for (std::size_t first = 0; first < count;) {
            const std::size_t n = std::min(count - first, (full - used + pixelBytes - 1) / pixelBytes);
            NarrowPixels(from + first, n, bytesPerPixel, bytes + used);
            used += n * pixelBytes;
            first += n;
            if (used >= full)
                handOver();
        }
    };
    for (const QImage* picture : pictures) {
        const auto width = std::size_t(picture->width());
        const int height = picture->height();
        const auto stride = std::size_t(picture->bytesPerLine());
        const std::uint8_t* rows = picture->constBits();
        if (stride == width * sizeof(QRgb)) {
            narrow(reinterpret_cast<const QRgb*>(rows), width * std::size_t(height));
            continue;
        }
        for (int y = 0; y < height; ++y)
            narrow(reinterpret_cast<const QRgb*>(rows + stride * std::size_t(y)), width);
    }
    const auto rest = qint64(used);
    return written && file.write(reinterpret_cast<const char*>(bytes), rest) == rest && file.commit();
}
