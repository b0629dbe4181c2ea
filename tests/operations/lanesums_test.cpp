#include <gtest/gtest.h>

#include "operations/lanesums.h"

#include <cstdint>
#include <initializer_list>
#include <limits>
#include <random>
#include <utility>

namespace {

template <int LaneBits, typename Word> std::uint64_t PlainSum(Word word)
{
    std::uint64_t sum = 0;
    for (int at = 0; at < std::numeric_limits<Word>::digits; at += LaneBits)
        sum += (word >> at) & ((Word(1) << LaneBits) - 1);
    return sum;
}

// A word of the lanes `lanes`, the first the lowest.
template <int LaneBits, typename Word> Word WordOf(std::initializer_list<std::uint64_t> lanes)
{
    Word word = 0;
    int at = 0;
    for (const std::uint64_t lane : lanes) {
        word |= Word(lane) << at;
        at += LaneBits;
    }
    return word;
}

// A million words of four lanes: each lane a random part of what is left of a random sum that fits a lane,
// the first lane then swapped with a random one.
template <int LaneBits, typename Word> void ExpectRandomSumsThatFit(std::mt19937_64& random)
{
    for (int i = 0; i < 1'000'000; ++i) {
        std::uint64_t lanes[4];
        std::uint64_t left = random() % (std::uint64_t(1) << LaneBits);
        for (std::uint64_t& lane : lanes) {
            lane = random() % (left + 1);
            left -= lane;
        }
        std::swap(lanes[0], lanes[random() % 4]);
        const auto word = WordOf<LaneBits, Word>({ lanes[0], lanes[1], lanes[2], lanes[3] });
        ASSERT_EQ(SumOfLanes<LaneBits>(word), PlainSum<LaneBits>(word)) << std::hex << word;
    }
}

// Words whose lanes add up to at most a lane's largest value, as the callers' do: 16-bit lanes of a 64-bit
// word (a cell's pairs of columns, an element's sums of a channel) and the bytes of a 32-bit word (the
// counts of set bits of a tile's mask). The edges lay the whole sum in one lane, spread it evenly, or end
// at the largest sum; the sweeps take random lanes of sums that fit.
TEST(LaneSums, AddsTheLanesAsAPlainSumWhereTheSumFitsALane)
{
    using Lanes = std::initializer_list<std::uint64_t>;
    for (const Lanes lanes : { Lanes { 0, 0, 0, 0 }, Lanes { 0xFFFF, 0, 0, 0 }, Lanes { 0, 0, 0, 0xFFFF },
             Lanes { 0x3FFF, 0x4000, 0x4000, 0x4000 }, Lanes { 0x8000, 0, 0x7FFF, 0 }, Lanes { 1, 2, 3, 4 } }) {
        const auto word = WordOf<16, std::uint64_t>(lanes);
        EXPECT_EQ(SumOfLanes<16>(word), PlainSum<16>(word)) << std::hex << word;
        EXPECT_EQ(SumOfLanes<16>(word, OneInEveryLane<std::uint64_t, 16>()), PlainSum<16>(word)) << std::hex << word;
    }
    for (const Lanes lanes : { Lanes { 0, 0, 0, 0 }, Lanes { 0xFF, 0, 0, 0 }, Lanes { 0, 0, 0, 0xFF },
             Lanes { 0x3F, 0x40, 0x40, 0x40 }, Lanes { 4, 4, 4, 4 } }) {
        const auto word = WordOf<8, std::uint32_t>(lanes);
        EXPECT_EQ(SumOfLanes<8>(word), PlainSum<8>(word)) << std::hex << word;
    }
    std::mt19937_64 random(11);
    ASSERT_NO_FATAL_FAILURE((ExpectRandomSumsThatFit<16, std::uint64_t>(random)));
    ASSERT_NO_FATAL_FAILURE((ExpectRandomSumsThatFit<8, std::uint32_t>(random)));
}

} // namespace
