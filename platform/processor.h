#pragma once

// The processor the program runs on: the instruction sets beyond the build's own that a loop may have a second
// form for, and how many processors the program's threads may take.

// The instruction sets that some loops have a form of their own for.
enum class InstructionSet { Ssse3, Avx2 };

// Whether the processor running the program has the set; false where the build is not for x86, and in a build
// that takes the plain forms (Q7V_PLAIN_FORMS).
bool ProcessorHas(InstructionSet set);

// The processors the program may run on: those of its affinity mask (a container or `taskset` narrows it to
// some of the machine's), at least 1; all the machine's where the mask cannot be read.
int UsableProcessors();
