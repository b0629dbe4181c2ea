#pragma once

#include "operations/fills/rgb555rowcolors.h"

#include <QImage>
#include <QRgb>

#include <cstdint>
#include <vector>

// The mean background colours of the elements of one element row at a time, each as ElementMeanColor
// measures it, in one pass along the picture rows that hold the row's samples: the colour fill keeps them in
// an ElementColorTable, auto-coding turns them into terrain values.
class ElementRowColors {
public:
    // Readies the measuring of rows of `columns` elements of `elementWidth` x `elementHeight` pixels on
    // `background` at scan quality `quality` (1 to 5). Throws std::bad_alloc when its memory cannot be had.
    void Use(const QImage& background, int elementWidth, int elementHeight, int columns, int quality);

    // Writes the colours of element row `y`, element columns 0 to `columns` - 1, to `colours`. It reads the
    // picture given to the last Use, which must be alive and unchanged. Takes no memory: it throws nothing.
    void Measure(int y, QRgb* colours);

    // Forgets the picture and gives the memory back.
    void Drop();

private:
    const QImage* picture_ = nullptr;
    int elementWidth_ = 0;
    int elementHeight_ = 0;
    int columns_ = 0;
    int quality_ = 1;
    std::vector<int> insideColumns_; // per element column, how many of its sample columns lie on the picture
    std::vector<std::uint16_t> sums_; // per picture column and channel, the samples of the row's sample rows
    std::vector<uchar> zeros_; // a row of zeros, in place of the missing rows of a group of sample rows
    std::vector<int> totals_; // per element column and channel, of elements of few sample columns
    Rgb555RowColors rgb555_;
};
