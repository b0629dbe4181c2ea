/*
 * Checks four grey statistics taken from a histogram of 256 levels or straight from a picture.
 * Fixed cases pin the results by hand, picture cases cover pixel formats and clipped areas, and a
 * random test compares three of the statistics with plain reference versions kept here. In those
 * versions level 0 doubles as the mark of a place not yet filled, which explains most of the
 * unusual results.
 */
#include <gtest/gtest.h>

#include "model/greylevels.h"

#include <QPainter>

#include <initializer_list>
#include <random>
#include <utility>

namespace {

GreyHistogram Histogram(std::initializer_list<std::pair<int, std::int64_t>> counts)
{
    GreyHistogram histogram {};
    for (auto [level, count] : counts)
        histogram[size_t(level)] = count;
    return histogram;
}

} // namespace

// The "median" here is the most frequent level, the lowest one on a tie. The last two columns
// average the two or four most frequent levels, or fewer when fewer were found. All divisions
// truncate: 50x10 and 100x30 give 3500 / 40 = 87.
TEST(GreyLevels, StatisticsOfHistograms)
{
    struct Case {
        const char* what;
        GreyHistogram histogram;
        int mean, median, two, four;
    };
    const Case cases[] = {
        { "empty", Histogram({}), 0, 0, 0, 0 },
        { "uniform 77", Histogram({ { 77, 12 } }), 77, 77, 77, 77 },
        { "50x10 100x30", Histogram({ { 50, 10 }, { 100, 30 } }), 87, 100, 75, 75 },
        { "0x30 100x10", Histogram({ { 0, 30 }, { 100, 10 } }), 25, 0, 0, 0 },
        { "0x10 100x30: displaced level 0 dropped", Histogram({ { 0, 10 }, { 100, 30 } }), 75, 100, 100, 100 },
        { "20 40 60 x5", Histogram({ { 20, 5 }, { 40, 5 }, { 60, 5 } }), 40, 20, 30, 40 },
        { "10x40 20x30 30x20 40x10", Histogram({ { 10, 40 }, { 20, 30 }, { 30, 20 }, { 40, 10 } }), 20, 10, 15, 25 },
        { "rising 10 20 30 40 50", Histogram({ { 10, 1 }, { 20, 2 }, { 30, 3 }, { 40, 4 }, { 50, 5 } }), 36, 50, 45,
            35 },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(gmGetMediumGrey(c.histogram), c.mean) << c.what;
        EXPECT_EQ(gmGetMedianGrey(c.histogram), c.median) << c.what;
        EXPECT_EQ(gmGetMediumOfTwoGrey(c.histogram), c.two) << c.what;
        EXPECT_EQ(gmGetMediumOfFourGrey(c.histogram), c.four) << c.what;
    }
}

TEST(GreyLevels, MeanHoldsBeyondThirtyTwoBitSums)
{
    // 9,000,000 white pixels sum to more than 2^31.
    EXPECT_EQ(gmGetMediumGrey(Histogram({ { 255, 9'000'000 } })), 255);
    // Two equal halves give 255 / 2 = 127.5, cut to 127.
    EXPECT_EQ(gmGetMediumGrey(Histogram({ { 255, 9'000'000 }, { 0, 9'000'000 } })), 127);
}

TEST(GreyLevels, PicturesAndAreas)
{
    EXPECT_EQ(gmGetMediumGrey(QImage()), 0);
    EXPECT_EQ(gmGetMedianGrey(QImage()), 0);
    EXPECT_EQ(gmGetMediumOfFourGrey(QImage(0, 0, QImage::Format_RGB888)), 0);

    QImage single(1, 1, QImage::Format_RGB888);
    // The three channels weigh the same: (10 + 20 + 31) / 3 = 20 after truncation.
    single.fill(QColor(10, 20, 31));
    EXPECT_EQ(gmGetMediumGrey(single), 20);

    // Greys are truncated per pixel before the mean: (1,1,2) is 1 and (2,2,2) is 2, mean 1.
    QImage two(2, 1, QImage::Format_RGB32);
    two.setPixel(0, 0, qRgb(1, 1, 2));
    two.setPixel(1, 0, qRgb(2, 2, 2));
    EXPECT_EQ(gmGetMediumGrey(two), 1);

    // Left half 40, right half 200 (multiples of 8, exact in 16 bits); an area picks one half, and one reaching outside
    // is clipped.
    for (QImage::Format format : { QImage::Format_RGB888, QImage::Format_RGB32, QImage::Format_RGB555 }) {
        QImage picture(8, 4, format);
        picture.fill(QColor(40, 40, 40));
        // The temporary painter is destroyed at the end of this statement, so painting has ended
        // before the picture is read.
        QPainter(&picture).fillRect(4, 0, 4, 4, QColor(200, 200, 200));
        EXPECT_EQ(gmGetMedianGrey(picture, QRect(0, 0, 4, 4)), 40) << format;
        EXPECT_EQ(gmGetMedianGrey(picture, QRect(4, 0, 10, 10)), 200) << format;
        EXPECT_EQ(gmGetMediumGrey(picture), 120) << format;
        // An area wholly outside the picture holds no pixels and gives 0, like a null picture.
        EXPECT_EQ(gmGetMediumGrey(picture, QRect(20, 20, 4, 4)), 0) << format;
    }
}

namespace {

// The statistics as first written, reading each candidate's count from the histogram at every step.
int LiteralMedian(const GreyHistogram& histogram, int lowest, int highest)
{
    // Starting at level 0 also covers an empty histogram, where no count beats it and 0 is
    // returned.
    int candidate = 0;
    for (int level = lowest; level <= highest; ++level) {
        // The strict comparison keeps the lower level on a tie: 20, 40 and 60 with five each give
        // 20.
        if (histogram[size_t(level)] > histogram[size_t(candidate)])
            candidate = level;
    }
    return candidate;
}

// Keeps the best level and a runner-up in one pass. With counts rising over 10 to 50 each new
// level pushes the former best into second place, ending with 50 and 40, mean 45.
int LiteralMeanOfTwo(const GreyHistogram& histogram, int lowest, int highest)
{
    const auto count = [&histogram](int level) { return histogram[size_t(level)]; };
    int first = 0;
    int second = 0;
    bool hasSecond = false;
    for (int level = lowest; level <= highest; ++level) {
        if (count(level) > count(first)) {
            // A best level of 0 is dropped instead of becoming second, so 0x10 with 100x30 gives
            // 100 and not 50.
            if (first > 0) {
                second = first;
                hasSecond = true;
            }
            first = level;
        }
        else if (count(level) > count(second)) {
            second = level;
            hasSecond = true;
        }
    }
    return hasSecond ? (first + second) / 2 : first;
}

// Keeps up to four levels ordered by count and averages the places that were filled. Levels 20, 40
// and 60 with equal counts fill three places: 120 / 3 = 40.
int LiteralMeanOfFour(const GreyHistogram& histogram, int lowest, int highest)
{
    const auto count = [&histogram](int level) { return histogram[size_t(level)]; };
    int candidate[4] = { 0, 0, 0, 0 };
    // Place 0 is marked from the start, so the divisor at the end is at least 1.
    bool marked[4] = { true, false, false, false };
    // Moves the candidates from place `from` on down by one place, each only when it holds a level.
    const auto moveDownFrom = [&](int from) {
        // Runs from the last place upwards so that each level is read before its place is
        // overwritten; the other direction would spread one level over all lower places.
        for (int place = 2; place >= from; --place) {
            if (marked[place]) {
                candidate[place + 1] = candidate[place];
                marked[place + 1] = true;
            }
        }
    };
    for (int level = lowest; level <= highest; ++level) {
        if (count(level) > count(candidate[0])) {
            if (candidate[0] > 0)
                moveDownFrom(0);
            candidate[0] = level;
        }
        else if (count(level) > count(candidate[1])) {
            moveDownFrom(1);
            candidate[1] = level;
            marked[1] = true;
        }
        else if (count(level) > count(candidate[2])) {
            moveDownFrom(2);
            candidate[2] = level;
            marked[2] = true;
        }
        else if (count(level) > count(candidate[3])) {
            candidate[3] = level;
            marked[3] = true;
        }
    }
    int sum = 0;
    int places = 0;
    while (places < 4 && marked[places])
        sum += candidate[places++];
    return sum / places;
}

} // namespace

// The statistics equal their literal form on random histograms: few levels (ties, several peaks), level 0
// present or not, and parts of the range.
TEST(GreyLevels, StatisticsEqualTheLiteralFormOnRandomHistograms)
{
    // The fixed seed gives the same histograms on every run, so a failing round can be repeated.
    std::mt19937 random(1301);
    for (int round = 0; round < 20000; ++round) {
        GreyHistogram histogram {};
        const int levels = 1 + int(random() % 12);
        const int first = random() % 3 == 0 ? 0 : int(random() % 240);
        // A spread of at most 16 levels makes draws fall on the same level and counts tie often.
        const int spread = 1 + int(random() % 16);
        for (int i = 0; i < levels; ++i)
            histogram[std::size_t(std::min(255, first + int(random() % unsigned(spread))))] += 1 + random() % 5;
        int lowest = 0;
        int highest = 255;
        if (round % 2) {
            // A scan that names the levels it met: nothing counts outside.
            while (histogram[std::size_t(lowest)] == 0)
                ++lowest;
            // Both loops end because at least one level was counted above.
            while (histogram[std::size_t(highest)] == 0)
                --highest;
        }
        // Adds the round number to a failure message; the ASSERTs stop at the first difference.
        SCOPED_TRACE(round);
        ASSERT_EQ(gmGetMedianGrey(histogram, lowest, highest), LiteralMedian(histogram, lowest, highest));
        ASSERT_EQ(gmGetMediumOfTwoGrey(histogram, lowest, highest), LiteralMeanOfTwo(histogram, lowest, highest));
        ASSERT_EQ(gmGetMediumOfFourGrey(histogram, lowest, highest), LiteralMeanOfFour(histogram, lowest, highest));
    }
}
