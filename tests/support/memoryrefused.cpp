#include "support/memoryrefused.h"

#if !defined(Q7V_UNDER_ASAN)

// The program's malloc, calloc, realloc and mmap are these: each refuses what a MemoryRefused refuses and
// hands every other request to the C library. The process keeps one allocator, so any free takes any block.

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <sys/mman.h>
#include <sys/syscall.h>
#include <unistd.h>

extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* block, std::size_t size);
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
    // Through a pointer the compiler cannot see through, so that the request is made.
    void* (*volatile allocate)(std::size_t) = &std::malloc;
    void* block = allocate(block_);
    std::free(block);
    return block == nullptr;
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

extern "C" void* mmap(void* address, std::size_t length, int protection, int flags, int file, off_t offset) noexcept
{
    if ((flags & MAP_ANONYMOUS) && Refused(length)) {
        errno = ENOMEM;
        return MAP_FAILED;
    }
    return reinterpret_cast<void*>(syscall(SYS_mmap, address, length, protection, flags, file, offset));
}

#endif
