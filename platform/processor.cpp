#include "platform/processor.h"

#include <algorithm>
#include <thread>

#if defined(__linux__)
#include <sched.h>
#endif

bool ProcessorHas(InstructionSet set)
{
#if (defined(__x86_64__) || defined(__i386__)) && !defined(Q7V_PLAIN_FORMS)
    __builtin_cpu_init();
    switch (set) {
    case InstructionSet::Ssse3:
        return __builtin_cpu_supports("ssse3") != 0;
    case InstructionSet::Avx2:
        return __builtin_cpu_supports("avx2") != 0;
    }
#endif
    (void)set;
    return false;
}

int UsableProcessors()
{
#if defined(__linux__)
    // The mask of the calling thread, which a thread takes from the one that starts it. A system that numbers
    // more processors than the mask holds (1024) refuses it: then all the machine's.
    cpu_set_t mask;
    CPU_ZERO(&mask);
    if (sched_getaffinity(0, sizeof mask, &mask) == 0)
        return std::max(1, CPU_COUNT(&mask));
#endif
    return int(std::max(1u, std::thread::hardware_concurrency()));
}
