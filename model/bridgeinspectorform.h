#pragma once

#include "model/bridgecoordinatesclass.h"

#include <QImage>
#include <QSize>
#include <QString>

#include <functional>

// One column of the bridge inspector (the blown or the repaired bridge) as plain values: the texts of its four
// edit fields and what its canvas shows. The window copies its controls into one, lets the functions below work
// on it and shows what they return; so the column's rules hold without a window. Numbers are read by the roof
// inspector's rule (RoofFormNumber).
struct BridgeInspectorColumn {
    QString left, top, width, height;
    QImage shown; // the canvas's picture, null for none
    // The entry has a picture that the canvas could not show (no copy of it could be made): storing the column
    // leaves the entry's own picture as it is rather than taking "none" from the canvas.
    bool keepsEntrysOwn = false;
    QSize canvasSize { 0, 0 }; // 0 x 0 without a picture

    bool HasPicture() const { return !shown.isNull() || keepsEntrysOwn; }
};

// Makes the copy of an entry's picture that a canvas shows; null when none can be had.
using BridgeDisplayCopy = std::function<QImage(const QImage&)>;
// A copy of the same size and format.
QImage BridgeDisplayCopyOf(const QImage& picture);

// The column that shows `entry`: its rectangle in decimal and a display copy of its picture at the picture's
// size.
BridgeInspectorColumn BridgeColumnFromEntry(
    const BridgeCoordinatesClass& entry, const BridgeDisplayCopy& displayCopy = BridgeDisplayCopyOf);

// Stores the column into `entry`: Left, Top, Width and Height as typed, with no test of range or sense (a
// negative Left or Top leaves the entry undefined); the canvas's picture itself, shared, with ImageCount 1, or
// none with ImageCount 0. A column that keeps the entry's own picture leaves picture and count alone.
void StoreBridgeColumn(const BridgeInspectorColumn& column, BridgeCoordinatesClass& entry);

// The text under a canvas: "blown bridge image: 300x40", "blown bridge image: none".
QString BridgeCanvasCaption(const char* which, const BridgeInspectorColumn& column);

// The height of the window's content after a fill: 5 pixels below the taller of the two pictures, which start at
// the canvases' top; the canvases' top + 5 with none.
int BridgeInspectorContentHeight(int canvasTop, const BridgeInspectorColumn& blown, const BridgeInspectorColumn& repaired);

// The picture a paste or drop puts on a canvas: at the canvas's current size with `keepCanvasSize`, else at the
// pasted picture's own size; the pasted picture unscaled at its top-left corner, cut off at the right and bottom,
// white where it does not reach. Null when it cannot be had (an empty canvas asked to keep its size of 0 x 0,
// no memory): the paste then changes nothing.
QImage BridgePastePicture(const QImage& picture, bool keepCanvasSize, QSize canvasSize, QImage::Format format);

// The picture Edit > Copy puts on the clipboard: `shown` drawn into a picture of its size in `format`, or
// `shown` itself when no such picture can be had.
QImage BridgeClipboardPicture(const QImage& shown, QImage::Format format);
