// The floors' own memory and passes, from plain allocations and loops only: what an action writes into new
// memory, a floor writes into fresh memory that starts on a page, a block of megabytes on a large page and
// advised for large pages, as the system backs the program's large pictures and tables; and the passes over
// a picture's rows have their bounds read once, before the loop.

#pragma once

#include <QImage>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

#if defined(__linux__)
#include <sys/mman.h>
#endif

struct FreeBlock {
    void operator()(void* block) const { std::free(block); }
};
using FreshBlock = std::unique_ptr<std::uint8_t[], FreeBlock>;

// `bytes` of fresh memory (at least one) starting on a page, its pages not yet touched; a block of 4 MB or
// more starts on a 2 MB large page, covers whole large pages and is advised for them (a hint only). Null
// when it cannot be had.
inline FreshBlock FreshPageAlignedBlock(std::size_t bytes)
{
    constexpr std::size_t kLarge = std::size_t(4) << 20;
    const std::size_t start = bytes >= kLarge ? std::size_t(2) << 20 : 4096;
    const std::size_t rounded = std::max(start, (bytes + start - 1) / start * start);
    auto* block = static_cast<std::uint8_t*>(std::aligned_alloc(start, rounded));
#if defined(MADV_HUGEPAGE)
    if (block && bytes >= kLarge)
        (void)madvise(block, rounded, MADV_HUGEPAGE);
#endif
    return FreshBlock(block);
}

// `bytes` of memory starting on a page, advised for large pages and written once, as the map's tile arrays
// are: the floor of a copy between arrays the program holds.
inline FreshBlock HeldPageAlignedBlock(std::size_t bytes)
{
    FreshBlock block = FreshPageAlignedBlock(bytes);
    if (block)
        std::memset(block.get(), 0, bytes);
    return block;
}

// The bytes of a row of a picture `width` pixels wide as QImage lays out the rows it makes: whole 32-bit
// words, a pixel of 8 bits or more taking whole bytes (the 15 bits of an RGB555 pixel take two).
inline qsizetype RowBytesOf(int width, QImage::Format format)
{
    const int bits = QImage::toPixelFormat(format).bitsPerPixel();
    const qsizetype depth = bits >= 8 ? (bits + 7) / 8 * 8 : bits;
    return (qsizetype(width) * depth + 31) / 32 * 4;
}

// A fresh picture over fresh memory (see FreshPageAlignedBlock), with QImage's row layout.
inline QImage FreshPicture(int width, int height, QImage::Format format)
{
    const qsizetype bytesPerLine = RowBytesOf(width, format);
    const std::size_t bytes = std::size_t(bytesPerLine) * std::size_t(height);
    FreshBlock block = FreshPageAlignedBlock(bytes);
    if (!block)
        return {};
    std::uint8_t* bits = block.release();
    return QImage(bits, width, height, bytesPerLine, format, [](void* data) { std::free(data); }, bits);
}

// The sum of `words` 64-bit words from `bytes`.
inline std::uint64_t SumOfWords(const std::uint8_t* bytes, std::size_t words)
{
    std::uint64_t sum = 0;
    for (std::size_t k = 0; k < words; ++k) {
        std::uint64_t word;
        std::memcpy(&word, bytes + 8 * k, 8);
        sum += word;
    }
    return sum;
}

// One pass over `bytes` bytes from byte `from` of each of the picture's rows `top` to `bottom` - 1, eight at
// a time.
inline std::uint64_t SumOfRows(const QImage& picture, int top, int bottom, std::size_t from, std::size_t bytes)
{
    const std::size_t stride = std::size_t(picture.bytesPerLine());
    const std::size_t words = bytes / 8;
    const std::uint8_t* bits = picture.constBits() + from;
    std::uint64_t sum = 0;
    for (int y = top; y < bottom; ++y) {
        const std::uint8_t* row = bits + stride * std::size_t(y);
        sum += SumOfWords(row, words);
        for (std::size_t i = words * 8; i < bytes; ++i)
            sum += row[i];
    }
    return sum;
}

// One pass over the first `bytes` bytes of each of the picture's rows `top` to `bottom` - 1.
inline std::uint64_t SumOfRows(const QImage& picture, int top, int bottom, std::size_t bytes)
{
    return SumOfRows(picture, top, bottom, 0, bytes);
}

// One pass over every byte of the picture's rows `top` to `bottom` - 1.
inline std::uint64_t SumOfRows(const QImage& picture, int top, int bottom)
{
    return SumOfRows(picture, top, bottom, std::size_t(picture.bytesPerLine()));
}

// One pass over every byte of the picture's rows.
inline std::uint64_t SumOfRows(const QImage& picture)
{
    return SumOfRows(picture, 0, picture.height());
}
