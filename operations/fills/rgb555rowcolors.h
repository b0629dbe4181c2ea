#pragma once

#include "operations/fills/elementmeancolor.h"
#include "operations/lanesums.h"

#include <QImage>
#include <QRgb>

#include <cstdint>
#include <vector>

// ElementRowColors' measuring of the element rows of the 16-bit scale's pictures at scan qualities 1 and 2, in a
// form of its own: the sums of the 10 rows of quality 1 held in registers, two channels of a pixel added as one,
// and the three channels of a column of quality 2 in one word. With the plain form in its place, the first colour
// fill of the largest map at those qualities passes 100 ms. Its results are those of the plain form.
class Rgb555RowColors {
public:
    // Whether it measures rows of elements `elementWidth` wide sampled at `spacing`, of whose sample rows
    // `insideRows` lie on a picture of `format`.
    static bool Measures(QImage::Format format, int elementWidth, const ElementSampleSpacing& spacing, int insideRows);

    // Readies it for `background`, elements `elementWidth` wide sampled at `spacing`, `insideColumns` of whose
    // sample columns lie on the picture, per element column. Throws std::bad_alloc when its memory cannot be had.
    void Use(const QImage& background, int elementWidth, const ElementSampleSpacing& spacing,
        const std::vector<int>& insideColumns);

    // The colours of the `columns` elements of the element row whose sample rows on `picture` are `rows`, as
    // ElementMeanColor measures each; the row is one it Measures. Takes no memory.
    void Measure(const QImage& picture, const int* rows, int insideRows, const ElementSampleSpacing& spacing,
        int elementWidth, int columns, const int* insideColumns, QRgb* colours);

    void Drop();

private:
    int wholeColumns_ = 0; // the first element columns, all of whose sample columns lie on the picture
    std::vector<std::uint16_t> sums_; // per picture column and channel, the samples of the row's sample rows
    std::vector<std::uint32_t> packed_; // the same sampled every second column, an even column's three in a word
    std::vector<QRgb> packedMeans_; // of those, the means of every total of a channel
    std::uint64_t spread_ = OneInEveryLane<std::uint64_t, 16>(); // for adding the lanes of a word up
};
