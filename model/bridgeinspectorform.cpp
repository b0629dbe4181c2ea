/*
 * Carries bridge entries into inspector columns and back, and prepares the pictures for canvas and
 * clipboard. BridgeColumnFromEntry turns an entry into texts and a display copy, and
 * StoreBridgeColumn reads the edited column back. The flag keepsEntrysOwn links the two, so that a
 * failed display copy does not cost the entry its picture. New pictures start out white, and a
 * null result tells the caller that none could be made.
 */
#include "model/bridgeinspectorform.h"

#include "model/roofinspectorform.h"

#include <QPainter>

#include <algorithm>

namespace {

// A new picture of `size`, white all over; null when it cannot be had.
QImage NewWhite(QSize size, QImage::Format format)
{
    if (size.width() < 1 || size.height() < 1)
        return QImage();
    QImage picture(size, format);
    if (!picture.isNull())
        picture.fill(Qt::white);
    return picture;
}

} // namespace

QImage BridgeDisplayCopyOf(const QImage& picture)
{
    return picture.copy();
}

BridgeInspectorColumn BridgeColumnFromEntry(const BridgeCoordinatesClass& entry, const BridgeDisplayCopy& displayCopy)
{
    BridgeInspectorColumn column;
    column.left = QString::number(entry.Left);
    column.top = QString::number(entry.Top);
    column.width = QString::number(entry.Width);
    column.height = QString::number(entry.Height);
    if (!entry.ImageBridge.isNull()) {
        column.shown = displayCopy(entry.ImageBridge);
        column.keepsEntrysOwn = column.shown.isNull();
        // Taken from the entry's picture and not from the copy, so caption and content height stay
        // right even when the copy failed.
        column.canvasSize = entry.ImageBridge.size();
    }
    return column;
}

void StoreBridgeColumn(const BridgeInspectorColumn& column, BridgeCoordinatesClass& entry)
{
    entry.Left = RoofFormNumber(column.left);
    entry.Top = RoofFormNumber(column.top);
    entry.Width = RoofFormNumber(column.width);
    entry.Height = RoofFormNumber(column.height);
    // The rectangle is already stored at this point. Going on would replace the entry's picture
    // with the null one from the canvas and set its count to 0.
    if (column.keepsEntrysOwn)
        return;
    entry.ImageBridge = column.shown;
    entry.ImageCount = column.shown.isNull() ? 0 : 1;
}

QString BridgeCanvasCaption(const char* which, const BridgeInspectorColumn& column)
{
    return QString::fromLatin1(which)
        + (column.HasPicture()
                ? QStringLiteral("%1x%2").arg(column.canvasSize.width()).arg(column.canvasSize.height())
                : QStringLiteral("none"));
}

int BridgeInspectorContentHeight(int canvasTop, const BridgeInspectorColumn& blown, const BridgeInspectorColumn& repaired)
{
    // With the canvases' top at 100 and pictures 40 and 60 high, the result is 100 + 60 + 5 = 165.
    int tallest = 0;
    for (const BridgeInspectorColumn* column : { &blown, &repaired })
        if (column->HasPicture())
            tallest = std::max(tallest, column->canvasSize.height());
    return canvasTop + tallest + 5;
}

QImage BridgePastePicture(const QImage& picture, bool keepCanvasSize, QSize canvasSize, QImage::Format format)
{
    if (picture.isNull())
        return QImage();
    // For a 400x30 picture on a 300x40 canvas that keeps its size, the result is 300x40: the right
    // 100 columns are lost and the bottom 10 rows stay white.
    QImage pasted = NewWhite(keepCanvasSize ? canvasSize : picture.size(), format);
    if (pasted.isNull())
        return pasted;
    QPainter painter(&pasted);
    painter.drawImage(0, 0, picture);
    return pasted;
}

QImage BridgeClipboardPicture(const QImage& shown, QImage::Format format)
{
    // A null `shown` has size 0x0, so NewWhite returns null and the null picture itself goes back.
    QImage copy = NewWhite(shown.size(), format);
    if (copy.isNull())
        return shown;
    QPainter painter(&copy);
    painter.drawImage(0, 0, shown);
    return copy;
}
