#include "platform/largepages.h"

#include <cstdint>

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
    if (end > begin)
        (void)madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
#else
    (void)data;
    (void)bytes;
#endif
}

QImage NewLargePicture(int width, int height, QImage::Format format)
{
    QImage picture(width, height, format);
    if (!picture.isNull())
        AdviseLargePages(picture.bits(), static_cast<std::size_t>(picture.sizeInBytes()));
    return picture;
}
