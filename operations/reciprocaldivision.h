#pragma once

#include <cstdint>

// A division by a count that stays the same for many divisions, as a multiplication by the count's
// reciprocal rounded up and a shift, which costs a fraction of a division.
//
// With m = 2^Shift / d + 1 (rounded down, then up by 1), n * m >> Shift is n / d for every n with
// n * d < 2^Shift: m is (2^Shift + e) / d for an e of 1 to d, so n * m / 2^Shift exceeds n / d by
// n * e / (d * 2^Shift), less than 1 / d, which never reaches the next whole quotient. The product fits
// 64 bits while the quotient stays below 2^(64 - Shift).

template <int Shift> constexpr std::uint64_t RoundedUpReciprocal(std::uint64_t divisor)
{
    static_assert(Shift > 0 && Shift < 64);
    return (std::uint64_t(1) << Shift) / divisor + 1;
}

// n / d, `reciprocal` being RoundedUpReciprocal<Shift>(d), or a multiple k of it for (n * k) / d.
template <int Shift> constexpr std::uint64_t DivideByReciprocal(std::uint64_t n, std::uint64_t reciprocal)
{
    return n * reciprocal >> Shift;
}
