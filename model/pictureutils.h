#pragma once

#include <QImage>
#include <QRgb>

class QPainter;

// Small pixel helpers shared by the picture readers, writers and the layer patching. The tolerances
// and the step count are the user's settings, passed in by the caller.

// Every channel at most `blackTolerance` (0 to 255).
bool gmRecognizeAsBlack(QRgb colour, int blackTolerance);

// At least one channel below 255 - `whiteTolerance`.
bool gmRecognizeAsNotWhite(QRgb colour, int whiteTolerance);

// A 15-bit colour (red in bits 10-14, green 5-9, blue 0-4) as channels of 8 bits whose low three bits
// are 0; bit 15 and above are ignored.
QRgb gmInt16ToRGB(int value);

// After how many rows a loop over `rows` rows moves the progress bar: rows / stepCount, at least 1.
int gmCalculateProgressBarStepWidthForImages(int rows, int stepCount);

// Pattern fills of the rectangle (x, y, width, height) of a picture in `colour`. The checkerboard
// follows the rows' own numbers in the picture: on an even row it starts at x, on an odd row at x + 1.
// The light pattern fills only the rows y, y + 2, ..., each in that checkerboard. The rectangle is
// clipped to the picture without moving the pattern.
void gmFillPatternMassiv(QImage& picture, QRgb colour, int x, int y, int width, int height);
void gmFillPatternNormal(QImage& picture, QRgb colour, int x, int y, int width, int height);
void gmFillPatternLight(QImage& picture, QRgb colour, int x, int y, int width, int height);

// The checkerboard of gmFillPatternNormal in the painter's pen colour, in the painter's own
// coordinates (odd rows, negative ones included, start one to the right), so that what lies below
// shows through every other pixel.
void gmFillPatternNormalG(QPainter& painter, int left, int top, int width, int height);
