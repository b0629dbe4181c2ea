#pragma once

#include <QImage>
#include <QRect>

#include <array>
#include <cstdint>

// Grey statistics of a picture, for the import of elevations from a greyscale picture. A pixel's grey
// level is (red + green + blue) / 3, rounded down. A null picture, an empty one or an empty area
// gives 0 from every statistic.

using GreyHistogram = std::array<std::int64_t, 256>;

// The count of every grey level over `area` of the picture (the whole picture when `area` is null);
// the area is clipped to the picture.
GreyHistogram GreyHistogramOf(const QImage& picture, const QRect& area = QRect());

// Each statistic of a histogram may be told the lowest and highest level that it counts; the levels
// outside must count 0 (a scan of a small area then looks at the levels it met, not at all 256).

// The truncated mean grey level.
int gmGetMediumGrey(const QImage& picture, const QRect& area = QRect());
int gmGetMediumGrey(const GreyHistogram& histogram, int lowest = 0, int highest = 255);

// The most frequent grey level; the lowest of equally frequent ones.
int gmGetMedianGrey(const QImage& picture, const QRect& area = QRect());
int gmGetMedianGrey(const GreyHistogram& histogram, int lowest = 0, int highest = 255);

// The mean of the two (four) most frequent levels as found by an ascending pass over the levels, in
// which a level must count more than the one it displaces. A displaced first candidate of level 0 is
// dropped rather than kept as a runner-up, so a picture mostly of level 0 still gives 0 but a few
// pixels of level 0 never pull the result down.
int gmGetMediumOfTwoGrey(const QImage& picture, const QRect& area = QRect());
int gmGetMediumOfTwoGrey(const GreyHistogram& histogram, int lowest = 0, int highest = 255);
int gmGetMediumOfFourGrey(const QImage& picture, const QRect& area = QRect());
int gmGetMediumOfFourGrey(const GreyHistogram& histogram, int lowest = 0, int highest = 255);
