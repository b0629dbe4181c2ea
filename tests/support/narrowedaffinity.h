#pragma once

// The calling thread's affinity mask narrowed to some of the processors it may run on, for the time of a test,
// as a container or `taskset` narrows the program's; the mask it had is set again at the end.

#include <sched.h>
#include <vector>

class NarrowedAffinity {
public:
    // The processors of the calling thread's mask, in order.
    static std::vector<int> Allowed()
    {
        cpu_set_t mask;
        CPU_ZERO(&mask);
        std::vector<int> allowed;
        if (sched_getaffinity(0, sizeof mask, &mask) == 0)
            for (int processor = 0; processor < CPU_SETSIZE; ++processor)
                if (CPU_ISSET(processor, &mask))
                    allowed.push_back(processor);
        return allowed;
    }

    explicit NarrowedAffinity(const std::vector<int>& processors)
    {
        CPU_ZERO(&before_);
        if (sched_getaffinity(0, sizeof before_, &before_) != 0)
            return;
        cpu_set_t narrowed;
        CPU_ZERO(&narrowed);
        for (const int processor : processors)
            CPU_SET(processor, &narrowed);
        narrowed_ = sched_setaffinity(0, sizeof narrowed, &narrowed) == 0;
    }

    ~NarrowedAffinity()
    {
        if (narrowed_)
            sched_setaffinity(0, sizeof before_, &before_);
    }

    NarrowedAffinity(const NarrowedAffinity&) = delete;
    NarrowedAffinity& operator=(const NarrowedAffinity&) = delete;

    // Whether the system took the narrowed mask.
    bool Narrowed() const { return narrowed_; }

private:
    cpu_set_t before_;
    bool narrowed_ = false;
};
