// The floors' own memory and passes, from plain allocations and loops only. A floor takes memory as its action
// takes it: a new picture where the action makes a new picture (QImage's own memory, advised for large pages
// when it is large, as the program makes its large pictures), a mapped block of large pages where the action
// maps one (a reader's pictures carved from one block, the LOS table), and memory from the C library where the
// action's comes from there. The passes over a picture's rows have their bounds read once, before the loop.

#pragma once

#include <QImage>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <utility>

#if defined(__linux__)
#include <sys/mman.h>
#endif

struct FreeBlock {
    void operator()(void* block) const { std::free(block); }
};
using FreshBlock = std::unique_ptr<std::uint8_t[], FreeBlock>;

// `bytes` of memory (at least one) from the C library's aligned_alloc, starting on a page; a block of 4 MB or
// more starts on a 2 MB large page, covers whole large pages and is advised for them (a hint only). As with
// any allocation the program makes from the C library, a block at or above the library's threshold for
// mapping comes fresh from the system, its pages not yet touched, and a smaller one from memory the library
// holds, whose pages may have been touched before: the threshold starts at 128 KB and rises to the size of
// each mapped block given back, up to 32 MB. Null when it cannot be had.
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

// A block of memory mapped fresh from the system, its pages not yet touched (each handed out at its first
// write), starting on a 2 MB large page and advised for them: as the program maps the blocks that a reader's
// many pictures are carved from, and its LOS table. Null when it cannot be had.
class MappedBlock {
public:
    MappedBlock() = default;
    explicit MappedBlock(std::size_t bytes)
    {
#if defined(__linux__)
        constexpr std::size_t kLargePage = std::size_t(2) << 20;
        const std::size_t length = (std::max<std::size_t>(bytes, 1) + kLargePage - 1) / kLargePage * kLargePage;
        void* mapped = mmap(nullptr, length + kLargePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (mapped == MAP_FAILED)
            return;
        const auto begin = reinterpret_cast<std::uintptr_t>(mapped);
        const std::uintptr_t aligned = (begin + kLargePage - 1) & ~(kLargePage - 1);
        if (aligned > begin)
            (void)munmap(mapped, aligned - begin);
        if (const std::size_t after = kLargePage - (aligned - begin); after > 0)
            (void)munmap(reinterpret_cast<void*>(aligned + length), after);
        bytes_ = reinterpret_cast<std::uint8_t*>(aligned);
        length_ = length;
#if defined(MADV_HUGEPAGE)
        (void)madvise(bytes_, length_, MADV_HUGEPAGE);
#endif
#else
        block_ = FreshPageAlignedBlock(bytes);
        bytes_ = block_.get();
#endif
    }
    ~MappedBlock()
    {
#if defined(__linux__)
        if (bytes_)
            (void)munmap(bytes_, length_);
#endif
    }
    MappedBlock(MappedBlock&& other) noexcept { *this = std::move(other); }
    MappedBlock& operator=(MappedBlock&& other) noexcept
    {
        std::swap(bytes_, other.bytes_);
        std::swap(length_, other.length_);
#if !defined(__linux__)
        std::swap(block_, other.block_);
#endif
        return *this;
    }
    explicit operator bool() const { return bytes_ != nullptr; }
    std::uint8_t* get() const { return bytes_; }

private:
    std::uint8_t* bytes_ = nullptr;
    std::size_t length_ = 0;
#if !defined(__linux__)
    FreshBlock block_;
#endif
};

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

// A new picture, its pixels not set, as the program makes a new picture: in QImage's own memory, advised for
// large pages where it is 4 MB or more.
inline QImage FreshPicture(int width, int height, QImage::Format format)
{
    QImage picture(width, height, format);
#if defined(MADV_HUGEPAGE)
    constexpr std::size_t kLarge = std::size_t(4) << 20;
    const auto bytes = std::size_t(picture.sizeInBytes());
    if (!picture.isNull() && bytes >= kLarge) {
        const auto begin = (reinterpret_cast<std::uintptr_t>(picture.bits()) + 4095) & ~std::uintptr_t(4095);
        const auto end = (reinterpret_cast<std::uintptr_t>(picture.bits()) + bytes) & ~std::uintptr_t(4095);
        (void)madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
    }
#endif
    return picture;
}

// A new picture, its pixels not set, over a block mapped fresh for it (see MappedBlock) where it is 4 MB or
// more, else in QImage's own memory: as the program makes the pictures it writes whole right after (the
// map view's screen image).
inline QImage MappedPicture(int width, int height, QImage::Format format)
{
    const qsizetype bytesPerLine = RowBytesOf(width, format);
    const std::size_t bytes = std::size_t(bytesPerLine) * std::size_t(std::max(height, 0));
    if (bytes < (std::size_t(4) << 20))
        return QImage(width, height, format);
    auto* block = new MappedBlock(bytes);
    if (!*block) {
        delete block;
        return {};
    }
    return QImage(
        block->get(), width, height, bytesPerLine, format, [](void* held) { delete static_cast<MappedBlock*>(held); },
        block);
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

// The rows a pass that reads rows side by side takes at once, as the program's reduction of a picture does:
// eight streams of memory in flight keep more of its bandwidth busy than one.
inline constexpr int kRowsSideBySide = 8;

// One pass over `bytes` bytes from byte `from` of each of the picture's rows `top` to `bottom` - 1, the rows
// taken kRowsSideBySide at a time, a 64-bit word of each in turn; the rows left over one at a time.
inline std::uint64_t SumOfRowsSideBySide(
    const QImage& picture, int top, int bottom, std::size_t from, std::size_t bytes)
{
    const std::size_t stride = std::size_t(picture.bytesPerLine());
    const std::size_t words = bytes / 8;
    const std::uint8_t* bits = picture.constBits() + from;
    std::uint64_t sum = 0;
    int y = top;
    for (; y + kRowsSideBySide <= bottom; y += kRowsSideBySide) {
        const std::uint8_t* rows[kRowsSideBySide];
        for (int j = 0; j < kRowsSideBySide; ++j)
            rows[j] = bits + stride * std::size_t(y + j);
        for (std::size_t k = 0; k < words; ++k) {
            for (int j = 0; j < kRowsSideBySide; ++j) {
                std::uint64_t word;
                std::memcpy(&word, rows[j] + 8 * k, 8);
                sum += word;
            }
        }
        for (int j = 0; j < kRowsSideBySide; ++j)
            for (std::size_t i = words * 8; i < bytes; ++i)
                sum += rows[j][i];
    }
    return sum + SumOfRows(picture, y, bottom, from, bytes);
}
