// The rate's answers worked out ahead, 64 draws at a time by every form the processor has, against the
// draws one by one; and the answers laid on a tile's candidates in element order.
#include <gtest/gtest.h>

#include "operations/mapwide/percentdraw.h"
#include "operations/mapwide/tilemasks.h"

#include <random>

TEST(PercentTakes, EveryFormAnswersAsTheDrawsOneByOne)
{
    std::mt19937_64 random(8);
    for (std::int32_t percent : { 1, 2, 33, 50, 67, 98, 99 }) {
        const std::uint64_t threshold = ((std::uint64_t(percent) << 32) + 99) / 100;
        for (int round = 0; round < 40; ++round) {
            const std::uint64_t seed = round == 0 ? ~std::uint64_t(0) - 5 : random();
            PercentDraw one(seed);
            std::uint64_t expected = 0;
            for (int k = 0; k < 64; ++k)
                expected |= std::uint64_t(one.Next() < percent) << k;
            for (int form = 0; form < PercentTakes::kBlockForms; ++form) {
                std::uint64_t answers = 0;
                if (PercentTakes::BlockBy(form, seed, threshold, answers)) {
                    EXPECT_EQ(answers, expected) << "form " << form << ", rate " << percent;
                }
            }
        }
    }
}

TEST(PercentTakes, StreamLeavesTheGeneratorWhereTheDrawsLeaveIt)
{
    std::mt19937 random(4);
    for (std::int32_t percent : { 50, 7, 0, -3, 100, 101, 250 }) {
        PercentDraw plain(77), streamed(77);
        {
            PercentTakes takes(streamed, percent);
            for (int round = 0; round < 300; ++round) {
                const int count = int(random() % 65);
                std::uint64_t expected = 0;
                for (int k = 0; k < count; ++k)
                    expected |= std::uint64_t(plain.Takes(percent == 100 ? 101 : percent)) << k;
                if (round % 3 == 0) {
                    EXPECT_EQ(takes.Peek(count), expected) << "a look uses nothing up";
                }
                EXPECT_EQ(takes.Next(count), expected) << percent << ' ' << round;
            }
        }
        EXPECT_EQ(streamed.Draws(), plain.Draws());
        EXPECT_EQ(streamed.Next(), plain.Next());
    }
}

TEST(TileMask, LaysAnswersOnTheCandidatesInOrder)
{
    std::mt19937 random(6);
    for (int round = 0; round < 2000; ++round) {
        const std::uint32_t mask = random() & 0xFFFF;
        const std::uint64_t answers = random();
        std::uint32_t expected = 0;
        int next = 0;
        for (int e = 0; e < 16; ++e)
            if ((mask >> e) & 1)
                expected |= std::uint32_t((answers >> next++) & 1) << e;
        EXPECT_EQ(tilemask::Lay(answers, mask), expected) << mask << ' ' << answers;
        EXPECT_EQ(tilemask::Count(mask), next) << mask;
    }
    ElevationTileClass tile;
    for (int e = 0; e < 16; ++e)
        tile.NewlyWritten[std::size_t(e)] = e % 3 == 0;
    EXPECT_EQ(tilemask::Marked(tile), 0b1001001001001001u);
    tilemask::WriteAndMark(tile, 4, 0b0110000000000110u);
    EXPECT_EQ(tilemask::Marked(tile), 0b1111001001001111u);
    EXPECT_EQ(tilemask::Holding(tile, 4), 0b0110000000000110u);
}
