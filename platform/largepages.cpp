/*
 * Provides large memory blocks and pictures, on Linux with advice to back them by huge pages.
 * NewPagedPicture sizes its buffer with PictureBytesPerLine, takes it from NewUnsetLargeBlock and
 * ties its life to the QImage; NewLargePicture leaves the allocation to QImage. Block lengths are
 * rounded up to whole large pages, and LargeBlockFree must release a block the way its branch
 * allocated it.
 */
#include "platform/largepages.h"

#include <cstdint>
#include <cstring>
#include <limits>
#include <new>

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif

void AdviseLargePages(void* data, std::size_t bytes)
{
#if defined(MADV_HUGEPAGE)
    // Small blocks gain nothing; the advice covers whole pages inside the block only.
    constexpr std::size_t kWorthAdvising = std::size_t(4) << 20;
    if (!data || bytes < kWorthAdvising)
        return;
    const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const auto begin = (reinterpret_cast<std::uintptr_t>(data) + page - 1) & ~(page - 1);
    const auto end = (reinterpret_cast<std::uintptr_t>(data) + bytes) & ~(page - 1);
    // The result is ignored because the memory works the same without the advice.
    if (end > begin)
        (void)madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
#else
    (void)data;
    (void)bytes;
#endif
}

void TakePagesNow(void* data, std::size_t bytes)
{
#if defined(MADV_POPULATE_WRITE)
    const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    // The start is rounded up and the end down, so edge pages shared with other data are left out.
    // With 4096-byte pages, 10000 bytes at address 5000 give 8192 to 12288.
    const auto begin = (reinterpret_cast<std::uintptr_t>(data) + page - 1) & ~(page - 1);
    const auto end = (reinterpret_cast<std::uintptr_t>(data) + bytes) & ~(page - 1);
    if (data && end > begin)
        (void)madvise(reinterpret_cast<void*>(begin), end - begin, MADV_POPULATE_WRITE);
#else
    (void)data;
    (void)bytes;
#endif
}

qint64 PictureBytesPerLine(int width, QImage::Format format)
{
    if (width <= 0 || format == QImage::Format_Invalid)
        return 0;
    const int bits = QImage::toPixelFormat(format).bitsPerPixel();
    // Depths from 8 bits up count in whole bytes, so 15 bits become 16; a 1-bit depth stays 1.
    const qint64 depth = bits >= 8 ? (bits + 7) / 8 * 8 : bits;
    // Lines are padded to 4 bytes: 5 pixels of 24 bits are 120 bits, and 151 / 32 * 4 gives 16
    // bytes.
    return (qint64(width) * depth + 31) / 32 * 4;
}

QImage NewLargePicture(int width, int height, QImage::Format format)
{
    QImage picture(width, height, format);
    if (!picture.isNull())
        AdviseLargePages(picture.bits(), static_cast<std::size_t>(picture.sizeInBytes()));
    return picture;
}

namespace {

// The large page of the systems that have one; a block that starts on it starts on every smaller page.
constexpr std::size_t kLargePage = std::size_t(2) << 20;

} // namespace

#if defined(__linux__)

// Anonymous pages are zero until written and cost nothing before; the mapping is trimmed to start on a
// large page.
LargeBlock NewLargeBlock(std::size_t bytes)
{
    // The limit keeps the rounding and the extra large page below from wrapping around.
    if (bytes == 0 || bytes > std::size_t(-1) - 2 * kLargePage)
        return nullptr;
    const std::size_t length = (bytes + kLargePage - 1) / kLargePage * kLargePage;
    // One large page more than needed, so that an aligned start with the full length behind it
    // always fits.
    void* mapped = mmap(nullptr, length + kLargePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED)
        return nullptr;
    const auto begin = reinterpret_cast<std::uintptr_t>(mapped);
    const std::uintptr_t aligned = (begin + kLargePage - 1) & ~(kLargePage - 1);
    if (aligned > begin)
        (void)munmap(mapped, aligned - begin);
    // If a 4 MB block is mapped at 3 MB, it starts at 4 MB: 1 MB is cut off in front and 1 MB
    // behind.
    if (const std::size_t after = kLargePage - (aligned - begin); after > 0)
        (void)munmap(reinterpret_cast<void*>(aligned + length), after);
    auto* block = reinterpret_cast<std::uint8_t*>(aligned);
    AdviseLargePages(block, length);
    // The deleter carries the rounded length, since munmap has to be told the size.
    return LargeBlock(block, LargeBlockFree(length));
}

void LargeBlockFree::operator()(std::uint8_t* bytes) const
{
    if (bytes)
        (void)munmap(bytes, mapped_);
}

LargeBlock NewUnsetLargeBlock(std::size_t bytes)
{
    // Fresh anonymous pages need no clearing, so leaving them unset would save nothing here.
    return NewLargeBlock(bytes);
}

#else

LargeBlock NewUnsetLargeBlock(std::size_t bytes)
{
    if (bytes == 0 || bytes > std::size_t(-1) - kLargePage)
        return nullptr;
    const std::size_t length = (bytes + kLargePage - 1) / kLargePage * kLargePage;
    void* block = ::operator new(length, std::align_val_t(kLargePage), std::nothrow);
    if (!block)
        return nullptr;
    return LargeBlock(static_cast<std::uint8_t*>(block), LargeBlockFree(length));
}

LargeBlock NewLargeBlock(std::size_t bytes)
{
    LargeBlock block = NewUnsetLargeBlock(bytes);
    // Clears the rounded length, so the padding behind the requested bytes is zero too.
    if (block)
        std::memset(block.get(), 0, (bytes + kLargePage - 1) / kLargePage * kLargePage);
    return block;
}

void LargeBlockFree::operator()(std::uint8_t* bytes) const
{
    // The delete has to name the same alignment as the new.
    if (bytes)
        ::operator delete(bytes, std::align_val_t(kLargePage));
}

#endif

namespace {

// Qt calls this once the last QImage sharing the buffer is gone.
void FreePagedPicture(void* block)
{
    delete static_cast<LargeBlock*>(block);
}

} // namespace

QImage NewPagedPicture(int width, int height, QImage::Format format)
{
    const std::int64_t bytesPerLine = PictureBytesPerLine(width, format);
    if (bytesPerLine <= 0 || height <= 0 || bytesPerLine > std::numeric_limits<int>::max() / 2)
        return {};
    // A smaller picture gains nothing, and would hold a whole large page.
    constexpr std::int64_t kWorthPaging = std::int64_t(4) << 20;
    if (bytesPerLine * height < kWorthPaging)
        return QImage(width, height, format);
    // The owner itself lives on the heap because QImage's cleanup function receives a single
    // pointer.
    auto* block = new (std::nothrow) LargeBlock(NewUnsetLargeBlock(std::size_t(bytesPerLine) * std::size_t(height)));
    if (!block || !*block) {
        delete block;
        return {};
    }
    QImage picture(block->get(), width, height, qsizetype(bytesPerLine), format, FreePagedPicture, block);
    // A null picture has not taken over the buffer, so it is freed here; otherwise the picture
    // owns it.
    if (picture.isNull())
        delete block;
    return picture;
}
