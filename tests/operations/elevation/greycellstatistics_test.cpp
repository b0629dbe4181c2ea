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

// The range of a cell of 1 to 20 columns, read 16 columns at a time, is the plain loop's, whatever lies beyond
// the cell.
TEST(GreyCellStatistics, RangeOfColumnsEqualsThePlainForm)
{
    std::mt19937 random(16);
    std::uint8_t lowest[36], highest[36];
    for (int round = 0; round < 2000; ++round) {
        for (int i = 0; i < 36; ++i) {
            lowest[i] = std::uint8_t(random());
            highest[i] = std::uint8_t(random());
        }
        const int columns = 1 + round % 20;
        int low = -1, high = -1, plainLow = -2, plainHigh = -2;
        greycell::sse2::RangeOfColumns(lowest, highest, columns, low, high);
        greycell::RangeOfColumns(lowest, highest, columns, plainLow, plainHigh);
        EXPECT_EQ(low, plainLow) << columns << " columns";
        EXPECT_EQ(high, plainHigh) << columns << " columns";
    }
}

// A strip's cells, of counts that fit a byte (cells of up to 255 pixels) and of larger ones, each get the
// statistic of its own histogram, however many cells there are.
TEST(GreyCellStatistics, StatisticsOfCellsEqualEachCellsOwn)
{
    struct Cell {
        int cell, lowest, span;
        std::size_t offset;
    };
    std::mt19937 random(255);
    std::vector<std::uint8_t> bytes;
    for (int round = 0; round < 300; ++round) {
        const std::uint64_t pixels = round % 2 == 0 ? 255 : 4000;
        const int count = round % 11;
        std::vector<Cell> cells;
        std::vector<std::uint32_t> counts;
        for (int c = 0; c < count; ++c) {
            const int span = 1 + int(random() % 40);
            const int lowest = round % 3 == 0 ? 0 : int(random() % std::uint32_t(257 - span));
            // Every other cell of the strip, in reverse: the values go where each cell says.
            cells.push_back({ 2 * (count - c), lowest, span, counts.size() });
            for (int i = 0; i < span; ++i)
                counts.push_back(std::uint32_t(random() % (pixels / 40 + 1)));
        }
        for (GreyStatistic statistic : { GreyStatistic::MostFrequent, GreyStatistic::MeanOfTwo, GreyStatistic::MeanOfFour }) {
            std::vector<std::int32_t> values(std::size_t(2 * count + 1), -1);
            greycell::sse2::StatisticsOfCells(
                statistic, pixels, counts.data(), counts.size(), cells.data(), count, bytes, values.data());
            for (const Cell& cell : cells)
                EXPECT_EQ(values[std::size_t(cell.cell)],
                    greycell::StatisticOfCell(statistic, counts.data() + cell.offset, cell.lowest, cell.span))
                    << "round " << round << ", statistic " << int(statistic);
        }
    }
}
