#include "support/memoryrefused.h"

#if !defined(Q7V_UNDER_ASAN)

// The program's malloc, calloc, realloc, its aligned requests (aligned_alloc, posix_memalign, memalign,
// valloc, pvalloc: the aligned operator new takes one of them) and mmap are these: each refuses what a
// MemoryRefused refuses and hands every other request to the C library. The process keeps one allocator,
// so any free takes any block.

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <malloc.h>
#include <new>
#include <sys/mman.h>
#include <sys/syscall.h>
#include <unistd.h>

extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* block, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);
void* __libc_valloc(std::size_t size);
void* __libc_pvalloc(std::size_t size);
}

namespace {

// The smallest request refused; 0 while none is.
std::atomic<std::size_t> gRefusedFrom { 0 };

bool Refused(std::size_t bytes)
{
    const std::size_t from = gRefusedFrom.load(std::memory_order_relaxed);
    return from != 0 && bytes >= from;
}

} // namespace

void BeginRefusingMemory(std::size_t block)
{
    gRefusedFrom.store(block > 0 ? block : 1);
}

void EndRefusingMemory()
{
    gRefusedFrom.store(0);
}

bool MemoryRefused::Refusing() const
{
    // Each way through a pointer the compiler cannot see through, so that the request is made.
    void* (*volatile allocate)(std::size_t) = &std::malloc;
    void* (*volatile allocateAligned)(std::size_t, std::size_t) = &aligned_alloc;
    int (*volatile allocateAtAlignment)(void**, std::size_t, std::size_t) = &posix_memalign;
    void* (*volatile map)(void*, std::size_t, int, int, int, off_t) = &mmap;
    const std::size_t pageMultiple = (block_ + 4095) / 4096 * 4096;
    void* plain = allocate(block_);
    void* aligned = allocateAligned(4096, pageMultiple);
    void* atAlignment = nullptr;
    const int atAlignmentError = allocateAtAlignment(&atAlignment, 64, block_);
    void* newed = ::operator new(block_, std::align_val_t(4096), std::nothrow);
    void* mapped = map(nullptr, block_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    const bool refusedEveryWay = plain == nullptr && aligned == nullptr && atAlignmentError == ENOMEM
        && atAlignment == nullptr && newed == nullptr && mapped == MAP_FAILED;
    std::free(plain);
    std::free(aligned);
    std::free(atAlignment);
    ::operator delete(newed, std::align_val_t(4096), std::nothrow);
    if (mapped != MAP_FAILED)
        munmap(mapped, block_);
    return refusedEveryWay;
}

extern "C" void* malloc(std::size_t size) noexcept
{
    if (Refused(size)) {
        errno = ENOMEM;
        return nullptr;
    }
    return __libc_malloc(size);
}

extern "C" void* calloc(std::size_t count, std::size_t size) noexcept
{
    std::size_t bytes = 0;
    if (!__builtin_mul_overflow(count, size, &bytes) && Refused(bytes)) {
        errno = ENOMEM;
        return nullptr;
    }
    return __libc_calloc(count, size);
}

extern "C" void* realloc(void* block, std::size_t size) noexcept
{
    // Refused, the block stays as it was.
    if (Refused(size)) {
        errno = ENOMEM;
        return nullptr;
    }
    return __libc_realloc(block, size);
}

extern "C" void* aligned_alloc(std::size_t alignment, std::size_t size) noexcept
{
    if (Refused(size)) {
        errno = ENOMEM;
        return nullptr;
    }
    return __libc_memalign(alignment, size);
}

extern "C" void* memalign(std::size_t alignment, std::size_t size) noexcept
{
    if (Refused(size)) {
        errno = ENOMEM;
        return nullptr;
    }
    return __libc_memalign(alignment, size);
}

extern "C" int posix_memalign(void** block, std::size_t alignment, std::size_t size) noexcept
{
    // As the C library answers: an alignment that is no power of two of at least a pointer's size is wrong.
    if (alignment < sizeof(void*) || (alignment & (alignment - 1)) != 0)
        return EINVAL;
    if (Refused(size))
        return ENOMEM;
    void* served = __libc_memalign(alignment, size);
    if (served == nullptr)
        return ENOMEM;
    *block = served;
    return 0;
}

extern "C" void* valloc(std::size_t size) noexcept
{
    if (Refused(size)) {
        errno = ENOMEM;
        return nullptr;
    }
    return __libc_valloc(size);
}

extern "C" void* pvalloc(std::size_t size) noexcept
{
    if (Refused(size)) {
        errno = ENOMEM;
        return nullptr;
    }
    return __libc_pvalloc(size);
}

extern "C" void* mmap(void* address, std::size_t length, int protection, int flags, int file, off_t offset) noexcept
{
    if ((flags & MAP_ANONYMOUS) && Refused(length)) {
        errno = ENOMEM;
        return MAP_FAILED;
    }
    return reinterpret_cast<void*>(syscall(SYS_mmap, address, length, protection, flags, file, offset));
}

#endif
