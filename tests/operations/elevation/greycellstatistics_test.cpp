#include <gtest/gtest.h>

#include "model/greylevels.h"
#include "operations/elevation/greycellstatistics.h"
#include "operations/elevation/greycellstatistics_sse2.h"

#include <random>
#include <type_traits>
#include <vector>

namespace {

// The three statistics of a run of counts, by the histogram forms of the whole histogram and by the cell
// forms, for counts of the three sizes the import takes.
template <typename Count> void ExpectTheHistogramStatistics(const std::vector<std::int64_t>& run, int lowest)
{
    GreyHistogram histogram {};
    std::vector<Count> counts(run.size());
    for (std::size_t i = 0; i < run.size(); ++i) {
        histogram[std::size_t(lowest) + i] = run[i];
        counts[i] = Count(run[i]);
    }
    const int span = int(run.size());
    const int highest = lowest + span - 1;
    EXPECT_EQ(greycell::MostFrequentGrey(counts.data(), lowest, span), gmGetMedianGrey(histogram, lowest, highest));
    EXPECT_EQ(greycell::MeanOfMostFrequentGreys<2>(counts.data(), lowest, span),
        gmGetMediumOfTwoGrey(histogram, lowest, highest));
    EXPECT_EQ(greycell::MeanOfMostFrequentGreys<4>(counts.data(), lowest, span),
        gmGetMediumOfFourGrey(histogram, lowest, highest));
    if constexpr (std::is_same_v<Count, std::uint8_t>) {
        EXPECT_EQ(greycell::sse2::MostFrequentGrey(counts.data(), lowest, span), gmGetMedianGrey(histogram, lowest, highest));
        EXPECT_EQ(greycell::sse2::MeanOfMostFrequentGreys<2>(counts.data(), lowest, span),
            gmGetMediumOfTwoGrey(histogram, lowest, highest));
        EXPECT_EQ(greycell::sse2::MeanOfMostFrequentGreys<4>(counts.data(), lowest, span),
            gmGetMediumOfFourGrey(histogram, lowest, highest));
    }
}

// Runs of byte counts taken side by side give what each gives alone by the plain forms.
template <int Runs> void ExpectTheSameSideBySide(const std::vector<std::uint8_t> (&counts)[Runs], const int (&lowest)[Runs])
{
    greycell::sse2::ByteRun runs[Runs];
    for (int r = 0; r < Runs; ++r)
        runs[r] = { counts[r].data(), lowest[r], int(counts[r].size()) };
    int mostFrequent[Runs], two[Runs], four[Runs];
    greycell::sse2::MostFrequentGreys(runs, mostFrequent);
    greycell::sse2::MeansOfMostFrequentGreys<2>(runs, two);
    greycell::sse2::MeansOfMostFrequentGreys<4>(runs, four);
    for (int r = 0; r < Runs; ++r) {
        EXPECT_EQ(mostFrequent[r], greycell::MostFrequentGrey(runs[r].counts, runs[r].lowest, runs[r].span)) << r;
        EXPECT_EQ(two[r], greycell::MeanOfMostFrequentGreys<2>(runs[r].counts, runs[r].lowest, runs[r].span)) << r;
        EXPECT_EQ(four[r], greycell::MeanOfMostFrequentGreys<4>(runs[r].counts, runs[r].lowest, runs[r].span)) << r;
    }
}

} // namespace

// Runs of levels from 0 (level 0 then decides which levels count) and from higher levels, of few counts (many
// ties among the candidates), of zeros among them, and of counts beyond 16 bits.
TEST(GreyCellStatistics, EqualTheHistogramStatisticsOnRandomRuns)
{
    std::mt19937 random(18105);
    // The byte runs of this round and the three before, for two and four side by side.
    std::vector<std::uint8_t> latest[4] = { { 1 }, { 1 }, { 1 }, { 1 } };
    int latestLowest[4] = {};
    for (int round = 0; round < 4000; ++round) {
        SCOPED_TRACE(round);
        const int span = 2 + int(random() % (round % 10 == 0 ? 255 : 20));
        const int lowest = round % 3 == 0 ? 0 : int(random() % std::uint32_t(257 - span));
        const int largest = round % 4 == 0 ? 3 : round % 4 == 1 ? 12 : 400;
        std::vector<std::int64_t> run(static_cast<std::size_t>(span));
        for (std::int64_t& count : run)
            count = std::int64_t(random() % std::uint32_t(largest + 1));
        ExpectTheHistogramStatistics<std::uint16_t>(run, lowest);
        ExpectTheHistogramStatistics<std::uint32_t>(run, lowest);
        // Counts of a byte, those of cells of up to 255 pixels: the large ones brought down to 0 to 255.
        std::vector<std::int64_t> bytes = run;
        for (std::int64_t& count : bytes)
            count = largest == 400 ? count * 255 / 400 : count;
        ExpectTheHistogramStatistics<std::uint8_t>(bytes, lowest);
        for (int r = 3; r > 0; --r) {
            latest[r] = latest[r - 1];
            latestLowest[r] = latestLowest[r - 1];
        }
        latest[0].assign(bytes.begin(), bytes.end());
        latestLowest[0] = lowest;
        ExpectTheSameSideBySide<2>({ latest[0], latest[1] }, { latestLowest[0], latestLowest[1] });
        ExpectTheSameSideBySide(latest, latestLowest);
        for (std::int64_t& count : run)
            count *= 70000;
        ExpectTheHistogramStatistics<std::uint32_t>(run, lowest);
        ExpectTheHistogramStatistics<std::uint64_t>(run, lowest);
    }
    // The cases of the statistics' own description, and a run whose level 0 outnumbers every other.
    ExpectTheHistogramStatistics<std::uint16_t>({ 10, 0, 30 }, 49);
    ExpectTheHistogramStatistics<std::uint16_t>({ 30, 10 }, 0);
    ExpectTheHistogramStatistics<std::uint16_t>({ 10, 30 }, 0);
    ExpectTheHistogramStatistics<std::uint16_t>({ 5, 0, 5, 0, 5 }, 20);
    ExpectTheHistogramStatistics<std::uint16_t>({ 40, 0, 30, 0, 20, 0, 10 }, 10);
    ExpectTheHistogramStatistics<std::uint16_t>({ 9, 3, 3, 3, 3, 3 }, 0);
    // A run of no count: no level counts more than level 0.
    ExpectTheHistogramStatistics<std::uint8_t>({ 0, 0, 0, 0, 0, 0, 0, 0, 0 }, 30);
}
