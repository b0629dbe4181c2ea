#include "formats/picturearena.h"

#include "platform/largepages.h"

#include <atomic>
#include <new>
#include <utility>

namespace {

// Pictures start on cache lines of their own, so that no two pictures share one.
constexpr qint64 kAlignment = 64;

} // namespace

struct PictureArena::Block {
    LargeBlock memory;
    uchar* bytes = nullptr;
    qint64 size = 0; // up to the end of the room asked for
    // The arena and each picture carved from the block.
    std::atomic<qint64> holders { 1 };
};

PictureArena::PictureArena(qint64 capacity)
{
    if (capacity <= 0 || quint64(capacity) > std::size_t(-1) / 2)
        return;
    // The block starts on a large page, so that every page of it can be one: one that started elsewhere
    // would leave its first and last large page's worth to small pages.
    LargeBlock memory = NewUnsetLargeBlock(std::size_t(capacity));
    if (!memory)
        return;
    block_ = new (std::nothrow) Block;
    if (!block_)
        return;
    block_->bytes = memory.get();
    block_->memory = std::move(memory);
    block_->size = capacity;
}

PictureArena::~PictureArena()
{
    if (block_)
        Release(block_);
}

qint64 PictureArena::BytesFor(int width, int height, QImage::Format format)
{
    if (width <= 0 || height <= 0)
        return 0;
    return (PictureBytesPerLine(width, format) * height + kAlignment - 1) / kAlignment * kAlignment;
}

QImage PictureArena::Picture(int width, int height, QImage::Format format)
{
    const qint64 bytes = BytesFor(width, height, format);
    if (!block_ || bytes <= 0 || bytes > block_->size - used_)
        return {};
    uchar* at = block_->bytes + used_;
    ++block_->holders;
    QImage picture(at, width, height, PictureBytesPerLine(width, format), format, &PictureArena::Release, block_);
    if (picture.isNull()) {
        --block_->holders;
        return {};
    }
    used_ += bytes;
    return picture;
}

void PictureArena::Release(void* block)
{
    auto* held = static_cast<Block*>(block);
    if (--held->holders == 0)
        delete held;
}
