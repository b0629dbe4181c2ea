#pragma once

#include <QImage>

// A new map's background of width x height pixels in `format`: white, or with the template picture at its
// top left corner, unscaled, and white wherever the template does not reach. A template of exactly that
// size and format is shared, not copied. Null when the picture's memory cannot be had.
QImage NewMapBackgroundPicture(int width, int height, QImage::Format format, const QImage& templatePicture = {});
