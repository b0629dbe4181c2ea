// The rate's answers worked out ahead, 64 draws at a time, against the draws one by one; the answers laid on a
// tile's candidates in element order, and the writes by a tile's mask.
#include <gtest/gtest.h>

#include "operations/mapwide/percentdraw.h"
#include "operations/mapwide/tilemasks.h"

#include <cstring>
#include <random>
#include <vector>

namespace {

// The answers of `words` blocks from just after `seed`, draw by draw.
std::vector<std::uint64_t> OneByOne(std::uint64_t seed, std::int32_t percent, int words)
{
    PercentDraw one(seed);
    std::vector<std::uint64_t> answers(std::size_t(words), 0);
    for (int k = 0; k < 64 * words; ++k)
        answers[std::size_t(k / 64)] |= std::uint64_t(one.Next() < percent) << (k % 64);
    return answers;
}

// The state whose draw's output, before its last step (z ^ (z >> 31)), is `z`: each step of the output
// function undone.
std::uint64_t StateBefore(std::uint64_t z)
{
    const auto inverse = [](std::uint64_t odd) {
        std::uint64_t x = odd;
        for (int i = 0; i < 6; ++i)
            x *= 2 - odd * x;
        return x;
    };
    const auto undoShift = [](std::uint64_t y, int shift) {
        std::uint64_t x = y;
        for (int i = 0; i < 64 / shift + 1; ++i)
            x = y ^ (x >> shift);
        return x;
    };
    z = undoShift(z * inverse(0x94D049BB133111EBULL), 27);
    return undoShift(z * inverse(0xBF58476D1CE4E5B9ULL), 30);
}

} // namespace

// The blocks against the draws one by one, over batches of several blocks, at every rate; and at the draws whose
// high half of the output lies just by the threshold, where the output's last step flips it across for odd
// thresholds.
TEST(PercentTakes, BlocksAnswerAsTheDrawsOneByOne)
{
    std::mt19937_64 random(8);
    for (std::int32_t percent = 1; percent < 100; ++percent) {
        const std::uint64_t threshold = PercentTakes::Threshold(percent);
        EXPECT_EQ(threshold, ((std::uint64_t(percent) << 32) + 99) / 100);
        for (int round = 0; round < 4; ++round) {
            const std::uint64_t seed = round == 0 ? ~std::uint64_t(0) - 5 : random();
            const int words = 1 + int(random() % 6);
            std::vector<std::uint64_t> answers(std::size_t(words), 0);
            PercentTakes::Blocks(seed, threshold, answers.data(), words);
            EXPECT_EQ(answers, OneByOne(seed, percent, words)) << "rate " << percent;
        }
        for (std::uint64_t high = threshold - 2; high <= threshold + 1; ++high) {
            const int place = int(random() % 64);
            const std::uint64_t state = StateBefore((high << 32) | (random() & 0xFFFFFFFFU));
            ASSERT_EQ(PercentDraw::Mix(state) >> 32, high ^ (high >> 31));
            const std::uint64_t seed = state - std::uint64_t(place + 1) * PercentDraw::kStep;
            std::uint64_t answers = 0;
            PercentTakes::Blocks(seed, threshold, &answers, 1);
            EXPECT_EQ(answers, OneByOne(seed, percent, 1)[0]) << "rate " << percent << ", high " << high;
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

// A write by a mask puts the value and the mark into the elements of the mask and leaves everything else as it
// was.
TEST(TileMask, WritesAndMarksTheMaskedElementsOnly)
{
    std::mt19937 random(61);
    for (int round = 0; round < 300; ++round) {
        ElevationTileClass start;
        for (std::size_t e = 0; e < std::size_t(kElementsPerTile); ++e) {
            start.TerrainElements[e] = std::int32_t(random());
            start.Elevations[e] = std::int32_t(random());
            start.NewlyWritten[e] = random() % 3 == 0;
        }
        start.TileNumber = std::int32_t(random());
        const std::uint32_t write = round < 2 ? 0xFFFFU * std::uint32_t(round) : random() & 0xFFFFU;
        const auto newValue = std::int32_t(random());

        ElevationTileClass expected = start;
        for (std::size_t e = 0; e < std::size_t(kElementsPerTile); ++e)
            if ((write >> e) & 1U) {
                expected.TerrainElements[e] = newValue;
                expected.NewlyWritten[e] = true;
            }
        ElevationTileClass tile = start;
        tilemask::WriteAndMark(tile, newValue, write);
        EXPECT_EQ(std::memcmp(&tile, &expected, sizeof tile), 0) << "round " << round;
    }
}
