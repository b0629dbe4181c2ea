/*
 * Reduces a picture to a table of 256 grey counts and derives a representative level from that
 * table in four ways. The overloads that take a picture build the table for the area and pass it
 * on with the full level range, so the real work is in the overloads that take a table. Those that
 * rank by frequency start from the count of level 0 even when the range begins higher, so levels
 * outside the range must count 0. No state is kept between calls.
 */
#include "model/greylevels.h"

#include "model/pictureutils_pixels.h"

#include <algorithm>
#include <vector>

namespace {

// Levels outside 0 to 255 have no counter.
void ClampLevels(int& lowest, int& highest)
{
    // A range that lies wholly outside, such as 300 to 400, becomes 300 to 255, and the loops over
    // it make no pass.
    lowest = std::max(lowest, 0);
    highest = std::min(highest, 255);
}

} // namespace

GreyHistogram GreyHistogramOf(const QImage& picture, const QRect& area)
{
    GreyHistogram histogram {};
    // An area beside the picture intersects to nothing and gives a table of zeros.
    const QRect clipped = (area.isNull() ? picture.rect() : area) & picture.rect();
    if (picture.isNull() || clipped.isEmpty())
        return histogram;
    std::vector<QRgb> row(size_t(clipped.width()));
    for (int y = clipped.top(); y <= clipped.bottom(); ++y) {
        ReadPixelRow(picture, y, clipped.left(), clipped.width(), row.data());
        // The sum is at most 765, so the index never exceeds 255; pure red gives 255 / 3 = 85.
        for (QRgb rgb : row)
            ++histogram[size_t((qRed(rgb) + qGreen(rgb) + qBlue(rgb)) / 3)];
    }
    return histogram;
}

int gmGetMediumGrey(const GreyHistogram& histogram, int lowest, int highest)
{
    ClampLevels(lowest, highest);
    // 64 bits: a sum of 32 bits overflows beyond 8,421,504 pixels of white.
    std::int64_t sum = 0;
    std::int64_t pixels = 0;
    for (int level = lowest; level <= highest; ++level) {
        sum += level * histogram[size_t(level)];
        pixels += histogram[size_t(level)];
    }
    // Three pixels of level 10 and one of level 21 give 51 / 4, cut to 12.
    return pixels == 0 ? 0 : int(sum / pixels);
}

// The statistics keep the count of every candidate beside it: the histogram does not change, and a count
// read again from the candidate's level would make each step wait for the one before it.

int gmGetMedianGrey(const GreyHistogram& histogram, int lowest, int highest)
{
    ClampLevels(lowest, highest);
    int candidate = 0;
    std::int64_t most = histogram[0];
    for (int level = lowest; level <= highest; ++level) {
        const std::int64_t count = histogram[size_t(level)];
        // Strictly more, so the lower of two equally frequent levels stays.
        if (count > most) {
            candidate = level;
            most = count;
        }
    }
    return candidate;
}

int gmGetMediumOfTwoGrey(const GreyHistogram& histogram, int lowest, int highest)
{
    ClampLevels(lowest, highest);
    int first = 0;
    int second = 0;
    // Both places start with the count of level 0, so a runner-up must also be more frequent than
    // level 0. With counts of 1, 5, 8 and 6 at levels 0, 10, 20 and 30, level 20 pushes 10 into
    // second place, 30 then replaces 10, and the result is 25.
    std::int64_t firstCount = histogram[0];
    std::int64_t secondCount = histogram[0];
    bool hasSecond = false;
    for (int level = lowest; level <= highest; ++level) {
        const std::int64_t count = histogram[size_t(level)];
        if (count > firstCount) {
            if (first > 0) {
                second = first;
                secondCount = firstCount;
                hasSecond = true;
            }
            first = level;
            firstCount = count;
        }
        else if (count > secondCount) {
            second = level;
            secondCount = count;
            hasSecond = true;
        }
    }
    // Without a runner-up, second is still its initial 0 and averaging would halve the result.
    return hasSecond ? (first + second) / 2 : first;
}

int gmGetMediumOfFourGrey(const GreyHistogram& histogram, int lowest, int highest)
{
    ClampLevels(lowest, highest);
    int candidate[4] = { 0, 0, 0, 0 };
    std::int64_t counts[4] = { histogram[0], histogram[0], histogram[0], histogram[0] };
    // The marks tell a real level from an initial 0. The first place is marked from the start, so
    // the final division always has a divisor of at least 1.
    bool marked[4] = { true, false, false, false };
    // Moves the candidates from place `from` on down by one place, each only when it holds a level.
    const auto moveDownFrom = [&](int from) {
        // From the bottom up, so that each candidate is copied on before the one above overwrites
        // it; the fourth place drops out.
        for (int place = 2; place >= from; --place) {
            if (marked[place]) {
                candidate[place + 1] = candidate[place];
                counts[place + 1] = counts[place];
                marked[place + 1] = true;
            }
        }
    };
    const auto take = [&](int place, int level, std::int64_t count) {
        candidate[place] = level;
        counts[place] = count;
        marked[place] = true;
    };
    // The places stay in falling order of count. Counts of 1, 5, 8, 6 and 2 at levels 0, 10, 20,
    // 30 and 40 end as 20, 30, 10, 40, with a mean of 25.
    for (int level = lowest; level <= highest; ++level) {
        const std::int64_t count = histogram[size_t(level)];
        if (count > counts[0]) {
            if (candidate[0] > 0)
                moveDownFrom(0);
            take(0, level, count);
        }
        else if (count > counts[1]) {
            moveDownFrom(1);
            take(1, level, count);
        }
        else if (count > counts[2]) {
            moveDownFrom(2);
            take(2, level, count);
        }
        else if (count > counts[3]) {
            take(3, level, count);
        }
    }
    int sum = 0;
    int places = 0;
    // Places are marked without gaps, so the first unmarked one ends the list.
    while (places < 4 && marked[places])
        sum += candidate[places++];
    return sum / places;
}

int gmGetMediumGrey(const QImage& picture, const QRect& area)
{
    return gmGetMediumGrey(GreyHistogramOf(picture, area));
}

int gmGetMedianGrey(const QImage& picture, const QRect& area)
{
    return gmGetMedianGrey(GreyHistogramOf(picture, area));
}

int gmGetMediumOfTwoGrey(const QImage& picture, const QRect& area)
{
    return gmGetMediumOfTwoGrey(GreyHistogramOf(picture, area));
}

int gmGetMediumOfFourGrey(const QImage& picture, const QRect& area)
{
    return gmGetMediumOfFourGrey(GreyHistogramOf(picture, area));
}
