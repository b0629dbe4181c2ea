#pragma once

#include "model/bridgecoordinatesclass.h"
#include "model/roofcoordinatesclass.h"

#include <QImage>
#include <QPoint>

#include <span>

// Cutting roof, bridge and girder pictures out of the map's pictures.

// A width x height picture in `format` holding the pixels of `source` from (left, top) on, copied row by
// row; what lies outside `source` stays white. Null for a null source, a size of 0 or less, or when the
// memory cannot be had.
QImage CutPicture(const QImage& source, int left, int top, int width, int height, QImage::Format format);

// The cut-out as the roof definition reads it: the rectangle from (x0, y0) to (x1, y1), both corners
// included, drawn from (left, top), and for a polygon its vertices in map pixels.
struct RoofCutOut {
    int x0 = -1;
    int y0 = -1;
    int x1 = -1;
    int y1 = -1;
    int left = 0;
    int top = 0;
    std::span<const int> polygonX;
    std::span<const int> polygonY;

    // 0 <= x0 < x1 and 0 <= y0 < y1.
    bool IsRectangle() const { return 0 <= x0 && x0 < x1 && 0 <= y0 && y0 < y1; }
};

// Fills a new roof from the cut-out: its rectangle, a rectangle's four corners or the polygon's vertices
// as its outline, VisibleWidth = Width, ImageCount 2, and its pictures cut from `background` and
// `interiorBack` (none without an interior background) in the format of `colorDepth`; a polygon roof's
// pictures are white outside the polygon. A picture that cannot be had is left out.
void FillRoofFromCutOut(RoofCoordinatesClass& roof, const RoofCutOut& cutOut, bool polygon, const QImage& background,
    const QImage& interiorBack, int colorDepth);

// Gives a bridge or girder entry the cut-out's rectangle and a plain copy of the background under it.
void FillBridgeFromCutOut(
    BridgeCoordinatesClass& entry, const RoofCutOut& cutOut, const QImage& background, int colorDepth);

// Cuts the roof's pictures anew at its rectangle, which stays as it is: the exterior picture from
// `background`, and for a roof with ImageCount 2 the interior picture from `interiorBack`; a null pointer
// leaves that picture alone. A picture of the rectangle's size stays, with its format, and only the pixels
// that the source covers are repainted; any other is replaced by a new white one at `colorDepth` (none when
// it cannot be had). On maps of type 3 and above both are then made white outside the roof's polygon.
void RecutRoofPictures(RoofCoordinatesClass& roof, const QImage* background, const QImage* interiorBack, int mapType,
    int colorDepth);

// The exterior side of RecutRoofPictures from a part of the picture to cut from: `part` holds that
// picture's pixels from `origin` on, and all of those in the roof's rectangle that the whole picture
// covers (none when the rectangle lies outside it, `part` then null). The roof gets the picture it would
// get from the whole.
// The part is taken: a roof whose picture is just that part keeps it without a copy.
void RecutRoofExterior(RoofCoordinatesClass& roof, QImage part, QPoint origin, int mapType, int colorDepth);
