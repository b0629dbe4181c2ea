#pragma once

// The processor the program runs on: the instruction sets beyond the build's own that a loop may have a second
// form for.

// The instruction sets that some loops have a form of their own for.
enum class InstructionSet { Ssse3, Avx2 };

// Whether the processor running the program has the set; false where the build is not for x86.
bool ProcessorHas(InstructionSet set);
