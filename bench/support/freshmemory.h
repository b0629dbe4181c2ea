// The floors' own memory and passes: what an action writes into new memory, a floor writes into fresh,
// page-aligned memory advised for large pages (as the program's large pictures are), and the passes over a
// picture's rows have their bounds read once, before the loop.

#pragma once

#include "platform/largepages.h"

#include <QImage>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

struct FreeBlock {
    void operator()(void* block) const { std::free(block); }
};
using FreshBlock = std::unique_ptr<std::uint8_t[], FreeBlock>;

// `bytes` of fresh memory starting on a page, its pages not yet touched. Null when it cannot be had.
inline FreshBlock FreshPageAlignedBlock(std::size_t bytes)
{
    constexpr std::size_t kPage = 4096;
    const std::size_t rounded = (bytes + kPage - 1) / kPage * kPage;
    auto* block = static_cast<std::uint8_t*>(std::aligned_alloc(kPage, rounded == 0 ? kPage : rounded));
    AdviseLargePages(block, rounded);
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

// A fresh picture over page-aligned memory advised for large pages, with QImage's row layout.
inline QImage FreshPicture(int width, int height, QImage::Format format)
{
    const qsizetype bytesPerLine = PictureBytesPerLine(width, format);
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

// One pass over the first `bytes` bytes of each of the picture's rows `top` to `bottom` - 1, eight at a time.
inline std::uint64_t SumOfRows(const QImage& picture, int top, int bottom, std::size_t bytes)
{
    const std::size_t stride = std::size_t(picture.bytesPerLine());
    const std::size_t words = bytes / 8;
    const std::uint8_t* bits = picture.constBits();
    std::uint64_t sum = 0;
    for (int y = top; y < bottom; ++y) {
        const std::uint8_t* row = bits + stride * std::size_t(y);
        sum += SumOfWords(row, words);
        for (std::size_t i = words * 8; i < bytes; ++i)
            sum += row[i];
    }
    return sum;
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
