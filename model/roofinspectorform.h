#pragma once

#include "model/roofcoordinatesclass.h"

#include <QImage>
#include <QSize>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>

// The roof inspector's form as plain values: the texts of its edit fields and what its two picture canvases
// show. The window copies its controls into one, lets the functions below work on it and writes back what they
// changed; so the form's rules hold without a window.

// The number a field's text stands for: the decimal number at its start after blanks and tabs (a sign allowed,
// a fraction cut off), 0 when the text starts with no number; values beyond the 32-bit range are held at its
// ends.
std::int32_t RoofFormNumber(const QString& text);

// An offset as the inspector shows it: upper-case hexadecimal digits of its 32 bits, then "hex" ("1F40hex",
// "FFFFFFFFhex" for -1).
QString RoofFormHexOffset(std::int32_t offset);

// One picture canvas of the form.
struct RoofFormPicture {
    QImage shown; // what the canvas shows, null for none
    // The roof has a picture that the canvas could not show (no copy of it could be made): storing the form
    // leaves the roof's own picture as it is rather than taking "none" from the canvas.
    bool keepsRoofsOwn = false;
    // The size the canvas takes; none keeps the size it has.
    std::optional<QSize> canvasSize;
};

struct RoofInspectorForm {
    static constexpr int kRows = 12;

    QString left, top, width, height, visibleWidth;
    std::array<QString, kRows> vx, vy;
    QString vertexCount, imageCount;
    RoofFormPicture exterior, interior;
};

// Makes the copy of a roof picture that a canvas shows; null when none can be had.
using RoofDisplayCopy = std::function<QImage(const QImage&)>;
// The copy of the same size and format that the inspector shows by default.
QImage RoofDisplayCopyOf(const QImage& picture);

// The form that shows `roof`: every field in decimal, all twelve vertex rows whatever the vertex count, display
// copies of its pictures; for a roof of two or more images without an interior picture the placeholder itself
// (so it is known by identity), for fewer no interior picture at size 0 x 0.
RoofInspectorForm RoofFormFromRoof(const RoofCoordinatesClass& roof, const QImage& placeholder,
    const RoofDisplayCopy& displayCopy = RoofDisplayCopyOf);
// The empty form: every field empty, no pictures, the canvases keeping their sizes.
RoofInspectorForm EmptyRoofForm();

// Which count fields storing rewrote with the value stored.
struct RoofFormStored {
    bool vertexCountRewritten = false;
    bool imageCountRewritten = false;
};

// Stores the form into `roof`: rectangle, visible width and the twelve vertex rows by RoofFormNumber; the
// vertex count held within 0 to 12 and the image count at 0 or more, their fields rewritten when held; the
// exterior picture as shown (none for none), the interior one only for an image count above 1 (the placeholder,
// known by identity, counting as none). A canvas that keeps the roof's own picture leaves it. Vertex slot 12
// and the offsets are not touched.
RoofFormStored StoreFormIntoRoof(RoofInspectorForm& form, RoofCoordinatesClass& roof, const QImage& placeholder);

// The integrity badge of a roof.
enum class RoofBadge { None, OutsideMap, Vozar2Error, VerticesOutside, VisibleWidthTooLarge };
// `mapPixels` is the open map's size in pixels, none without a map (the roof then counts as inside).
RoofBadge RoofIntegrityBadge(const RoofCoordinatesClass* roof, std::optional<QSize> mapPixels);
QString RoofBadgeText(RoofBadge badge);

// "Adjust vertices to this exterior graphic's size" on the form: the working copy's width and height take the
// exterior picture's size when there is one, the width and height fields are rewritten from the working copy,
// the first VertexCount rows are confined to the closed rectangle left ... left + width by top ... top + height
// as the fields give it (a vertex left of or above it takes the left or top field's text as it is), and the
// visible width is held to the width.
void AdjustFormVerticesToGraphics(
    RoofInspectorForm& form, RoofCoordinatesClass& workingCopy, std::optional<QSize> exteriorPicture);

// Where the interior canvas stands and how wide the window becomes, from the exterior canvas's left and width.
struct RoofCanvasPlacement {
    int interiorLeft = 0;
    int windowWidth = 0;
};
constexpr int kRoofInteriorCanvasHome = 285;
constexpr int kRoofInspectorMinimumWidth = 570;
RoofCanvasPlacement PlaceRoofInteriorCanvas(int exteriorLeft, int exteriorWidth, int interiorWidth);

// The picture a paste or drop puts on a canvas: of the working copy's rectangle with `keepRoofSize`, else of
// the pasted picture's own size, with the pasted picture unscaled at its top-left corner and white elsewhere;
// null when it cannot be had (a size of 0 or less, no memory).
QImage RoofPastePicture(
    const QImage& picture, bool keepRoofSize, const RoofCoordinatesClass& workingCopy, QImage::Format format);

// Where the inspector's arrows go in a roof list of `roofCount` roofs. `highlighted` is the list index of the
// editor's highlighted roof: -1 for a roof not in the list, none for no highlighted roof.
struct RoofStep {
    enum Kind { Nothing, Beep, Go } kind = Nothing;
    int index = -1;
};
RoofStep RoofStepUp(int roofCount, std::optional<int> highlighted);
RoofStep RoofStepDown(int roofCount, std::optional<int> highlighted, bool hasWorkingCopy);
