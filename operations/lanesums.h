#pragma once

#include <cstdint>
#include <limits>

// The sum of the lanes of `LaneBits` bits of a word, by one multiplication by a 1 in every lane: the top
// lane of the product adds up every lane of the word, each lane times the 1 that lifts it there. It is the
// sum exactly when the sum fits one lane: every lower lane of the product then holds a part of the sum, too
// small to carry into the top lane, and the products that would land above it fall off the word.

template <typename Word, int LaneBits> constexpr Word OneInEveryLane()
{
    static_assert(std::numeric_limits<Word>::digits % LaneBits == 0);
    Word ones = 0;
    for (int at = 0; at < std::numeric_limits<Word>::digits; at += LaneBits)
        ones |= Word(1) << at;
    return ones;
}

// `ones` is OneInEveryLane, which a caller can hand over from memory: GCC turns a multiplication by the
// constant into shifts and adds, where a loop may be better served by the one multiplication.
template <int LaneBits, typename Word>
constexpr Word SumOfLanes(Word word, Word ones = OneInEveryLane<Word, LaneBits>())
{
    return Word(word * ones) >> (std::numeric_limits<Word>::digits - LaneBits);
}
