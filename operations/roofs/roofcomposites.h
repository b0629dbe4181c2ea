#pragma once

#include "model/roofcoordinatesclass.h"

#include <QImage>

// The roof composites: every roof's exterior or interior picture laid over a picture of the background's
// size, depth and format. `overWhite` chooses the base: plain white, or a copy of the background. The roofs
// are laid in list order, each within Height rows and the smallest of Width, VisibleWidth and its picture's
// width columns, from (Left, Top) on, cut at the picture's edges; a pure white roof pixel is see-through,
// every other colour replaces the base pixel. Null when the background is null or the picture cannot be
// had; the background is never changed.
QImage ComposeRoofsOverBackground(const QImage& background, const RoofListClass& roofs, bool interior, bool overWhite);

// RescaledPicture(ComposeRoofsOverBackground(background, roofs, interior, false), oldSize, newSize, format),
// without the composite at the old size: each row of the background is read with the roofs that cross it
// laid over it. Null when it cannot be had.
QImage RescaledRoofComposite(const QImage& background, const RoofListClass& roofs, bool interior, QSize oldSize,
    QSize newSize, QImage::Format format);
