#include "operations/fills/elementrowcolors.h"

#include "fillfixtures.h"
#include "operations/fills/elementmeancolor.h"

#include <gtest/gtest.h>

#include <vector>

using namespace filltest;

namespace {

// Measures every element row of `picture`, elements `size` pixels a side and `columns` of them a row, and
// compares each element's colour with that of the element measured alone.
void ExpectEveryRowAsEachAlone(const QImage& picture, int size, int columns, int quality)
{
    const int rows = (picture.height() + size - 1) / size;
    ElementRowColors measure;
    measure.Use(picture, size, size, columns, quality);
    const ElementMeanColorSampler alone(picture, size, quality);
    std::vector<QRgb> colours(static_cast<std::size_t>(columns));
    for (int y = 0; y < rows; ++y) {
        measure.Measure(y, colours.data());
        for (int x = 0; x < columns; ++x)
            ASSERT_EQ(colours[std::size_t(x)], alone.At(x * size, y * size))
                << "quality " << quality << ", element " << x << ", " << y;
    }
}

} // namespace

// Elements larger than any scale's, with more sample rows and columns than those: up to 64 a side, and
// the last ones partly off the picture.
TEST(ElementRowColors, MeasuresLargeElementsAsEachAlone)
{
    struct Case {
        QImage::Format format;
        int size, width, height;
    };
    const Case cases[] = {
        { QImage::Format_RGB555, 40, 150, 100 },
        { QImage::Format_RGB555, 70, 200, 150 },
        { QImage::Format_RGB888, 40, 150, 100 },
        { QImage::Format_RGB888, 70, 200, 150 },
        { QImage::Format_RGB32, 40, 150, 100 },
    };
    unsigned seed = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "format " << c.format << ", size " << c.size);
        const QImage picture = NoisyPicture(c.width, c.height, c.format, seed++);
        const int columns = (c.width + c.size - 1) / c.size;
        for (int quality = 1; quality <= 5; ++quality)
            ASSERT_NO_FATAL_FAILURE(ExpectEveryRowAsEachAlone(picture, c.size, columns, quality));
    }
}

// 16-bit pictures, white and noise, whose elements' totals of a channel fill 10 bits (33 samples of 31, 1023)
// and the first ones beyond (34), and the 10 rows of every pixel of quality 1; the last elements partly off the
// picture, whose width is odd.
TEST(ElementRowColors, MeasuresFullTotalsOf16BitPicturesAsEachAlone)
{
    struct Case {
        int size, width, height, quality;
    };
    const Case cases[] = {
        { 10, 45, 25, 2 }, // 5 sample columns of 5 rows, then 5 of 3
        { 8, 45, 25, 2 }, // 4 of 4, then 4 of 1
        { 22, 71, 27, 2 }, // 11 of 11, then 11 of 3
        { 34, 81, 37, 2 }, // 17 of 17, then 17 of 2: 34
        { 11, 45, 25, 2 }, // odd elements, whose every column is summed
        { 10, 45, 25, 1 }, // every column a sample
    };
    unsigned seed = 1;
    for (const Case& c : cases) {
        QImage white(c.width, c.height, QImage::Format_RGB555);
        white.fill(Qt::white);
        SCOPED_TRACE(testing::Message() << "size " << c.size);
        const int columns = (c.width + c.size - 1) / c.size;
        for (const QImage& picture : { white, NoisyPicture(c.width, c.height, QImage::Format_RGB555, seed++) })
            ASSERT_NO_FATAL_FAILURE(ExpectEveryRowAsEachAlone(picture, c.size, columns, c.quality));
    }
}

// Long rows of 16-bit pictures: widths a multiple of the blocks of columns added at once and not, the last
// element partly off the picture, a row of fewer elements than the picture holds and one of more, and a last
// element row partly off the picture.
TEST(ElementRowColors, MeasuresLongRowsOf16BitPicturesAsEachAlone)
{
    struct Case {
        int width, height, columns;
    };
    const Case cases[] = {
        { 480, 20, 48 }, // every element on the picture
        { 505, 25, 51 }, // the last element partly off the picture
        { 505, 20, 20 }, // fewer elements than the picture holds
        { 330, 15, 40 }, // elements off the picture
    };
    unsigned seed = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << ", " << c.columns << " columns");
        const QImage picture = NoisyPicture(c.width, c.height, QImage::Format_RGB555, seed++);
        for (int quality = 1; quality <= 5; ++quality)
            ASSERT_NO_FATAL_FAILURE(ExpectEveryRowAsEachAlone(picture, 10, c.columns, quality));
    }
}
