#include "platform/processor.h"

bool ProcessorHas(InstructionSet set)
{
#if defined(__x86_64__) || defined(__i386__)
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
