#pragma once

#include <QImage>

#include <cstddef>
#include <cstdint>
#include <memory>

// Asks the system to back a freshly allocated, not yet written block with large memory pages. A map's
// tile layers and a data file's text run to tens of megabytes, and filling them page by page spends
// more time in the system's page handling than in the writing itself. A hint only: where the system
// has no such pages, or declines, nothing changes.
void AdviseLargePages(void* data, std::size_t bytes);

// Asks the system to hand out now the pages of a block that will be written whole later, so that the
// write that fills it finds them in hand. A hint only: where the system cannot, the pages come at that
// first write as before.
void TakePagesNow(void* data, std::size_t bytes);

// The bytes of one row of a picture `width` pixels wide, as QImage lays out the rows of the pictures it
// makes itself: whole 32-bit words, a pixel of 8 bits or more taking whole bytes (the 15 bits of an RGB555
// pixel take two). 0 for no width or an invalid format.
qint64 PictureBytesPerLine(int width, QImage::Format format);

// A new picture whose pixels, not yet written, are advised for large pages: for the map's background
// and layers, hundreds of megabytes that are written whole right after. Null when its memory cannot
// be had.
QImage NewLargePicture(int width, int height, QImage::Format format);

// A new picture of some megabytes that is written whole right after (the map view's screen image and
// the background it keeps), in memory of its own that starts on a large page: each of its pages then
// comes whole from the system at its first write, instead of a few hundred small ones. Its pixels are
// not set. A picture under a few megabytes is a plain one. Null when its memory cannot be had.
QImage NewPagedPicture(int width, int height, QImage::Format format);

// Fresh memory for a block of hundreds of megabytes that a file's bytes are read into, or that is
// filled once: it starts on a large page's boundary and reads as zeros until written, pages handed
// out as they are first written. A file's bytes lie in the system's cache from the start of a page,
// and a copy into memory that starts elsewhere in its page runs at half the speed.
class LargeBlockFree {
public:
    LargeBlockFree() = default;
    explicit LargeBlockFree(std::size_t mapped)
        : mapped_(mapped)
    {
    }
    void operator()(std::uint8_t* bytes) const;

private:
    std::size_t mapped_ = 0;
};
using LargeBlock = std::unique_ptr<std::uint8_t[], LargeBlockFree>;

// A block of `bytes` bytes (at least one), advised for large pages; null when its memory cannot be had.
LargeBlock NewLargeBlock(std::size_t bytes);
// The same for a block that is written whole before it is read, whose bytes need not read as zeros
// first: where the system hands out no zeroed pages, none are zeroed for it.
LargeBlock NewUnsetLargeBlock(std::size_t bytes);
