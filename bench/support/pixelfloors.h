// The floors of reading and writing files whose pixels are stored in another format than the program's
// 32-bit pictures hold them (16-bit or 24-bit pixels). Such a reader or writer cannot help converting
// every pixel once, so its floor converts them too: the file's bytes read or written once, as the
// floors in besidefloor.h do, and every pixel converted once on the way by the program's row codec.

#pragma once

#include "bench/support/besidefloor.h"

#include <QRgb>

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <memory>

// The floor of reading a file into 32-bit pictures of `pictureBytes` bytes: the file's bytes read once,
// through one buffer of about a megabyte (whole pixels of `bytesPerPixel` bytes) as the readers take a
// file, and the pixels in them converted once by `convert(from, count, to)` into fresh memory for the
// pictures, starting on a page, until it is full. The few bytes that are no pixels (a header, a
// directory) are converted as if they were. False when the file cannot be read.
template <typename Convert>
bool ReadFileConvertingPixels(const QString& path, std::size_t pictureBytes, int bytesPerPixel, Convert&& convert)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    LargeBlock pictures = NewLargeBlock(pictureBytes);
    if (!pictures)
        return false;
    const qint64 piece = (qint64(1) << 20) / bytesPerPixel * bytesPerPixel;
    QByteArray buffer(piece, Qt::Uninitialized);
    auto* to = reinterpret_cast<QRgb*>(pictures.get());
    std::size_t pixelsLeft = pictureBytes / sizeof(QRgb);
    for (qint64 left = file.size(); left > 0;) {
        const qint64 got = file.read(buffer.data(), std::min(piece, left));
        if (got <= 0)
            return false;
        left -= got;
        const std::size_t count = std::min(pixelsLeft, std::size_t(got / bytesPerPixel));
        convert(reinterpret_cast<const uchar*>(buffer.constData()), int(count), to);
        to += count;
        pixelsLeft -= count;
    }
    benchmark::DoNotOptimize(pictures.get());
    return true;
}

// 32-bit pixels lying in memory as the program's large pictures do, one after the other: the pixels
// of the pictures a writer's floor converts.
struct FloorPixels {
    LargeBlock block;
    std::size_t count = 0;

    explicit FloorPixels(std::size_t pixels)
        : block(NewLargeBlock(std::max<std::size_t>(1, pixels * sizeof(QRgb))))
        , count(pixels)
    {
    }
    // Appends `count` pixels of a picture at `at` (from 0); the block holds them all.
    void Put(std::size_t at, const QRgb* pixels, std::size_t pixelCount)
    {
        std::memcpy(data() + at, pixels, pixelCount * sizeof(QRgb));
    }
    QRgb* data() { return reinterpret_cast<QRgb*>(block.get()); }
    const QRgb* data() const { return reinterpret_cast<const QRgb*>(block.get()); }
};

// The floor of saving pictures into a file whose pixels take `bytesPerPixel` bytes each: the file's
// bytes that are no pixels (`head`), then every one of `pixels` converted once by `convert(from, count,
// to)`, all made in pieces of 256 KB that go out through the program's atomic save as
// WriteBytesAtomically's do: each piece ends on a multiple of 256 KB in the file, a pixel that crosses
// its end going on at the start of the next, so that every write but the last starts on a page of the
// file.
template <typename Convert>
bool WriteFileConvertingPixels(
    const QString& path, const FloorBytes& head, const FloorPixels& pixels, int bytesPerPixel, Convert&& convert)
{
    constexpr qsizetype kPiece = qsizetype(1) << 18;
    const qsizetype headBytes = head.size;
    return WriteFileAtomically(path, {}, [&](QIODevice& device) {
        // A piece that starts on a page, as the file's pages in the system's cache do, with room past its
        // end for the part of a pixel that crosses it.
        constexpr std::size_t kRoom = std::size_t(kPiece) + 4096;
        const std::unique_ptr<uchar, decltype(&std::free)> piece(
            static_cast<uchar*>(std::aligned_alloc(4096, kRoom)), &std::free);
        if (!piece)
            return false;
        qsizetype used = 0;
        const auto handOver = [&](qsizetype bytes) {
            return device.write(reinterpret_cast<const char*>(piece.get()), bytes) == bytes;
        };
        const auto handOverFull = [&] {
            if (!handOver(kPiece))
                return false;
            used -= kPiece;
            std::memcpy(piece.get(), piece.get() + kPiece, std::size_t(used));
            return true;
        };
        for (qsizetype at = 0; at < headBytes;) {
            const qsizetype size = std::min(kPiece - used, headBytes - at);
            std::memcpy(piece.get() + used, head.data() + at, std::size_t(size));
            used += size;
            at += size;
            if (used == kPiece && !handOverFull())
                return false;
        }
        for (qsizetype first = 0; first < qsizetype(pixels.count);) {
            const qsizetype reach = (kPiece - used + bytesPerPixel - 1) / bytesPerPixel;
            const qsizetype count = std::min(reach, qsizetype(pixels.count) - first);
            convert(pixels.data() + first, int(count), piece.get() + used);
            used += count * bytesPerPixel;
            first += count;
            if (used >= kPiece && !handOverFull())
                return false;
        }
        return handOver(used);
    }).ok;
}
