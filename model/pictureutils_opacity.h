#pragma once

#include <QImage>

// Lays a shadow picture over an image into `target`: the target pixel at (column, row) of the
// rectangle (left, top, width, height) takes the image pixel at (sourceLeft + column - left,
// sourceTop + row - top); where the shadow pixel there is not pure white, the image pixel's value
// (largest channel, in the HSV sense) is multiplied by the shadow's, keeping its hue and saturation.
// The rectangle is clipped to the target and to where both the image and the shadow have pixels;
// target pixels outside stay as they were. Shows the progress window ("pasting shadow over image...",
// `height` steps) unless a picture is null, in which case nothing happens.
void gmDrawPictureWithOpacity(QImage& target, const QImage& image, const QImage& shadow, int left, int top, int width,
    int height, int sourceLeft, int sourceTop);
