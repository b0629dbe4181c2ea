// The background the colour-sampling benchmarks share: a green field with a little regular noise, as
// RGB888 at scale 8 and RGB555 below it, so that mean colours differ from element to element. Its pixels
// lie in large pages, as those of a background the program reads or makes.

#pragma once

#include "platform/largepages.h"

#include <QImage>

inline QImage NoisyBackground(int width, int height, bool deep)
{
    QImage picture = NewLargePicture(width, height, deep ? QImage::Format_RGB888 : QImage::Format_RGB555);
    for (int y = 0; y < height; ++y) {
        uchar* line = picture.scanLine(y);
        for (int x = 0; x < width; ++x) {
            const int noise = (x * 7 + y * 13) % 16;
            if (deep) {
                line[3 * x] = uchar(90 + noise);
                line[3 * x + 1] = uchar(120 + noise);
                line[3 * x + 2] = uchar(60 + noise);
            }
            else {
                reinterpret_cast<quint16*>(line)[x] = quint16((11 << 10) | ((15 + noise / 4) << 5) | 7);
            }
        }
    }
    return picture;
}
