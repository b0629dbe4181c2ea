#pragma once

#include <QImage>
#include <QPoint>
#include <QRgb>

#include <array>
#include <cstdint>

class MapClass;

// The mean colour of the background under one element: the square of `size` pixels whose top-left pixel
// is (left, top), sampled by scan quality:
//  - 1 to 4: every 1st, 2nd, 3rd or 4th pixel in both directions from the top-left pixel (100, 25, 16 or 9
//    pixels of a 10-pixel element; 256, 64, 36 or 16 of a 16-pixel one);
//  - 5: the 2 x 2 pixels at the centre, at offsets size / 2 and size / 2 + 1.
// A quality below 1 counts as 1, one above 5 as 5. Each channel is the integer mean of its samples (the
// remainder dropped). Samples outside the picture count as white; without a picture, or for an element
// of no pixels, the mean is white. Rows are read through scanLine in the picture's own format.
QRgb ElementMeanColor(const QImage& background, int left, int top, int size, int quality);

// The samples of an element of `size` pixels along one direction at scan quality 1 to 5, as ElementMeanColor
// takes them: `count` offsets from the element's first pixel, `first`, `first` + `step`, ... (at most 64). The
// same serve both directions; a count of 0 for an element of no pixels.
struct ElementSampleSpacing {
    int first = 0;
    int step = 1;
    int count = 0;
};
ElementSampleSpacing ElementSampleSpacingOf(int size, int quality);
// How many of the samples of an element whose first pixel is `start` (0 or more) lie before `end`.
int ElementSamplesBefore(std::int64_t start, std::int64_t end, const ElementSampleSpacing& spacing);

// ElementMeanColor for many elements of one picture, size and quality: the sample offsets are worked out
// once. The picture must outlive the sampler and stay unchanged.
class ElementMeanColorSampler {
public:
    ElementMeanColorSampler(const QImage& background, int size, int quality);
    QRgb At(int left, int top) const;

private:
    const QImage& background_;
    int width_ = 0;
    int height_ = 0;
    int perSide_ = 0; // 0: no picture, or an element of no pixels
    std::array<int, 64> offsets_ {};
};

// The same for element `element` of tile `tile` of the map, placed by the map's tile and element sizes.
QRgb ElementMeanColor(const QImage& background, const MapClass& map, int tile, int element, int quality);

// The top-left pixel of element `element` of tile `tile` on the background. The map has tiles across.
QPoint ElementPixelOrigin(const MapClass& map, int tile, int element);
