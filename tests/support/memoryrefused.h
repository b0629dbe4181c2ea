#pragma once

// A process out of memory, as on a machine whose memory is used up: while a MemoryRefused lives, the system
// gives the process no further data pages, and the allocator's free blocks of `block` bytes and more are held,
// so that every request of that size fails as the allocator itself refuses it. Smaller requests (a message
// text, a list entry) still find room among the small free blocks. The sanitizers' allocators keep their own
// reserves and are not refused this way: tests that need it are left out of those builds.

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define Q7V_UNDER_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define Q7V_UNDER_ASAN 1
#endif

#if !defined(Q7V_UNDER_ASAN)

#include <cstdlib>
#include <fstream>
#include <string>
#include <sys/resource.h>

class MemoryRefused {
public:
    explicit MemoryRefused(std::size_t block = 64 * 1024)
    {
        getrlimit(RLIMIT_DATA, &old_);
        rlimit held = old_;
        held.rlim_cur = rlim_t(DataKiB()) * 1024;
        limited_ = held.rlim_cur > 0 && setrlimit(RLIMIT_DATA, &held) == 0;
        if (!limited_)
            return;
        // Each held block keeps the address of the one held before it, so holding them asks for nothing more.
        while (void* next = std::malloc(block)) {
            *static_cast<void**>(next) = held_;
            held_ = next;
        }
    }
    ~MemoryRefused()
    {
        while (held_) {
            void* before = *static_cast<void**>(held_);
            std::free(held_);
            held_ = before;
        }
        if (limited_)
            setrlimit(RLIMIT_DATA, &old_);
    }
    MemoryRefused(const MemoryRefused&) = delete;
    MemoryRefused& operator=(const MemoryRefused&) = delete;

    // False when the system would not limit the process: the test cannot refuse it memory.
    bool Refusing() const { return limited_; }

private:
    // The process's private data now, in KiB, as the system counts it against the limit.
    static long DataKiB()
    {
        std::ifstream status("/proc/self/status");
        for (std::string line; std::getline(status, line);) {
            if (line.rfind("VmData:", 0) == 0)
                return std::stol(line.substr(7));
        }
        return 0;
    }

    rlimit old_ {};
    bool limited_ = false;
    void* held_ = nullptr;
};

#endif
