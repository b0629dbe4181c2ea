#include <gtest/gtest.h>

#include "operations/reciprocaldivision.h"

#include <cstdint>
#include <random>

namespace {

// n / d against the reciprocal's for every quotient q up to `quotients` at its edges, q x d - 1 (the
// largest remainder, where the rounded-up reciprocal errs first) and q x d, and at the end of the range.
template <int Shift> void ExpectQuotientEdges(std::uint64_t d, std::uint64_t quotients)
{
    const std::uint64_t reciprocal = RoundedUpReciprocal<Shift>(d);
    const auto expect = [&](std::uint64_t n) {
        ASSERT_EQ(DivideByReciprocal<Shift>(n, reciprocal), n / d) << n << " / " << d << ", shift " << Shift;
    };
    for (std::uint64_t q = 0; q <= quotients; ++q) {
        if (q > 0)
            expect(q * d - 1);
        expect(q * d);
    }
    expect(quotients * d + d - 1);
}

// The ranges the callers divide: sums of up to 4 x 255 by 1 to 4 at shift 16 (the grey cells' means of the
// most frequent greys), totals of up to 255 per sample of elements of up to 64 x 64 samples at shift 40 (an
// element's mean colour), and sums of up to 255 per pixel of cells of fewer than 2^24 pixels at shift 56 (the
// greyscale import's mean).
TEST(ReciprocalDivision, DividesAsPlainDivisionOverTheRangesItServes)
{
    for (std::uint64_t d = 1; d <= 4; ++d)
        for (std::uint64_t n = 0; n <= 4 * 255; ++n)
            ASSERT_EQ(DivideByReciprocal<16>(n, RoundedUpReciprocal<16>(d)), n / d) << n << " / " << d;
    for (std::uint64_t d = 1; d <= 64 * 64; ++d)
        ASSERT_NO_FATAL_FAILURE(ExpectQuotientEdges<40>(d, 255));
    for (std::uint64_t d = 1; d <= 4096; ++d)
        ASSERT_NO_FATAL_FAILURE(ExpectQuotientEdges<56>(d, 255));
    for (const std::uint64_t d : { 4097u, 65535u, 65536u, 65537u, (1u << 23) + 1, (1u << 24) - 2, (1u << 24) - 1 })
        ASSERT_NO_FATAL_FAILURE(ExpectQuotientEdges<56>(d, 255));
    std::mt19937_64 random(7);
    for (int i = 0; i < 1'000'000; ++i) {
        const std::uint64_t d = random() % ((1u << 24) - 1) + 1;
        const std::uint64_t n = random() % (255 * d + 1);
        ASSERT_EQ(DivideByReciprocal<56>(n, RoundedUpReciprocal<56>(d)), n / d) << n << " / " << d;
    }
}

// A multiple of the reciprocal divides the multiple of n: an element's mean of 5-bit channels worth 8 a step.
TEST(ReciprocalDivision, AMultipleOfTheReciprocalDividesTheMultiple)
{
    for (std::uint64_t d = 1; d <= 64 * 64; ++d) {
        const std::uint64_t reciprocal = 8 * RoundedUpReciprocal<40>(d);
        for (const std::uint64_t n : { std::uint64_t(0), d - 1, d, 31 * d - 1, 31 * d })
            ASSERT_EQ(DivideByReciprocal<40>(n, reciprocal), 8 * n / d) << n << " / " << d;
    }
}

} // namespace
