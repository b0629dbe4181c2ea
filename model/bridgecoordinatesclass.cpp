/*
 * Redraws a given image at the entry's own size before it replaces the entry's picture.
 */
#include "model/bridgecoordinatesclass.h"

#include "model/appsettings.h"

#include <QPainter>

void BridgeCoordinatesClass::SetPicToThisImage(const QImage& image, int colorDepth)
{
    if (image.isNull() || Width <= 0 || Height <= 0)
        return;
    QImage picture(Width, Height, InternalImageFormat(colorDepth));
    if (picture.isNull())
        return;
    // New QImage pixels are uninitialised and would show through transparent parts.
    picture.fill(Qt::white);
    {
        // The painter must end before its picture is moved.
        QPainter painter(&picture);
        painter.drawImage(QRect(0, 0, Width, Height), image);
    }
    ImageBridge = std::move(picture);
}
