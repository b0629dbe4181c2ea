#include <gtest/gtest.h>

#include "model/greylevels.h"
#include "operations/elevation/greycellstatistics.h"
#include "operations/elevation/greycellstatistics_sse2.h"

#include <algorithm>
#include <random>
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
}

} // namespace

// This program and the library take the same forms, those the build's switch asks for: SSE2 where the build
// has it, the plain forms with Q7V_PLAIN_FORMS.
TEST(GreyCellStatistics, TheProgramAndTheLibraryTakeTheFormsTheBuildAsksFor)
{
    EXPECT_EQ(greycell::sse2::LibraryTakesSse2Forms(), Q7V_GREY_CELLS_SSE2 != 0);
#if defined(Q7V_PLAIN_FORMS) || !defined(__SSE2__)
    EXPECT_FALSE(greycell::sse2::LibraryTakesSse2Forms());
#else
    EXPECT_TRUE(greycell::sse2::LibraryTakesSse2Forms());
#endif
}

// Runs of levels from 0 (level 0 then decides which levels count) and from higher levels, of few counts (many
// ties among the candidates), of zeros among them, and of counts beyond 16 bits.
TEST(GreyCellStatistics, EqualTheHistogramStatisticsOnRandomRuns)
{
    std::mt19937 random(18105);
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

// A strip's cells, in groups side by side level by level, of counts of cells of up to 255 pixels and of
// larger ones, each get the statistic of its own histogram, however many cells there are (a last group of
// fewer), whatever the spans of a group's cells, from level 0 or higher, of few counts (many ties) or many.
TEST(GreyCellStatistics, StatisticsOfCellsEqualEachCellsOwn)
{
    struct Cell {
        int cell, lowest, span;
        std::size_t offset;
    };
    constexpr int kLanes = greycell::sse2::kLanes;
    std::mt19937 random(255);
    for (int round = 0; round < 3000; ++round) {
        SCOPED_TRACE(round);
        const std::uint64_t pixels = round % 2 == 0 ? 255 : 4000;
        const int count = round % 21;
        const int widest = round % 5 == 0 ? 256 : 20;
        const std::uint32_t largest = round % 4 == 0 ? 3 : round % 4 == 1 ? 12 : std::uint32_t(std::min<std::uint64_t>(pixels, 4000));
        std::vector<Cell> cells;
        std::vector<std::vector<std::uint32_t>> runs;
        for (int c = 0; c < count; ++c) {
            const int span = 1 + int(random() % std::uint32_t(widest));
            const int lowest = round % 3 == 0 ? 0 : int(random() % std::uint32_t(257 - span));
            // Every other cell of the strip, in reverse: the values go where each cell says.
            cells.push_back({ 2 * (count - c), lowest, span, 0 });
            std::vector<std::uint32_t> run(static_cast<std::size_t>(span));
            for (std::uint32_t& level : run)
                level = random() % (largest + 1);
            runs.push_back(run);
        }
        // The levels a group holds beyond a cell's own count 0 for it, as the import leaves them.
        std::vector<std::uint32_t> counts;
        for (int group = 0; group < count; group += kLanes) {
            const int lanes = std::min(kLanes, count - group);
            std::size_t span = 0;
            for (int j = 0; j < lanes; ++j)
                span = std::max(span, runs[std::size_t(group + j)].size());
            const std::size_t start = counts.size();
            counts.resize(start + span * kLanes, 0);
            for (int j = 0; j < lanes; ++j) {
                cells[std::size_t(group + j)].offset = start + std::size_t(j);
                const auto& run = runs[std::size_t(group + j)];
                for (std::size_t p = 0; p < run.size(); ++p)
                    counts[start + p * kLanes + std::size_t(j)] = run[p];
            }
        }
        for (GreyStatistic statistic : { GreyStatistic::MostFrequent, GreyStatistic::MeanOfTwo, GreyStatistic::MeanOfFour }) {
            std::vector<std::int32_t> values(std::size_t(2 * count + 1), -1);
            greycell::sse2::StatisticsOfCells(statistic, pixels, counts.data(), cells.data(), count, values.data());
            for (std::size_t c = 0; c < cells.size(); ++c)
                EXPECT_EQ(values[std::size_t(cells[c].cell)],
                    greycell::StatisticOfCell(statistic, runs[c].data(), cells[c].lowest, cells[c].span))
                    << "statistic " << int(statistic) << ", cell " << c;
        }
    }
}
