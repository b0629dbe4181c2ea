#pragma once

// A process out of memory, as on a machine whose memory is used up: while a MemoryRefused lives, every
// request of `block` bytes or more is refused as the system refuses it, from any thread and whatever ran
// before: malloc, calloc, realloc and the aligned requests (and so operator new, aligned or not, and every
// picture's pixels) answer null, and a fresh mapping of anonymous pages (the program's large blocks) fails. Smaller requests (a message text, a
// list entry) are served as ever. The refusal lives in memoryrefused.cpp, which every test program links.
// The sanitizers bring allocators of their own: there it is left out, and so are the tests that need it.

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define Q7V_UNDER_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define Q7V_UNDER_ASAN 1
#endif

#if !defined(Q7V_UNDER_ASAN)

#include <cstddef>

void BeginRefusingMemory(std::size_t block);
void EndRefusingMemory();

class MemoryRefused {
public:
    explicit MemoryRefused(std::size_t block = 64 * 1024)
        : block_(block)
    {
        BeginRefusingMemory(block);
    }
    ~MemoryRefused() { EndRefusingMemory(); }
    MemoryRefused(const MemoryRefused&) = delete;
    MemoryRefused& operator=(const MemoryRefused&) = delete;

    // Whether a request of the block's size is refused now, made in every way a caller makes one.
    bool Refusing() const;

private:
    std::size_t block_;
};

#endif
