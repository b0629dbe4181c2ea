#pragma once

#include <QImage>

#include <cstdint>

// One bridge or girder picture of a map: the rectangle it was cut from and its picture. An entry
// with no rectangle has Top and Left -1.
class BridgeCoordinatesClass {
public:
    std::int32_t Top = -1;
    std::int32_t Left = -1;
    std::int32_t Width = 0;
    std::int32_t Height = 0;
    std::int32_t ImageCount = 0; // 1 with a picture, as the writers count it
    QImage ImageBridge; // drawn with its white left out

    void Init() { *this = BridgeCoordinatesClass {}; }
    bool IsDefined() const { return Top >= 0 && Left >= 0; }
    // An independent copy: the same rectangle and count, a picture of its own.
    BridgeCoordinatesClass Duplicate() const
    {
        BridgeCoordinatesClass copy = *this;
        copy.ImageBridge = ImageBridge.copy();
        return copy;
    }
    // No picture worth keeping: none counted, none held, or one of at most 1 x 1 pixel.
    bool IsTooSmall() const
    {
        return ImageCount == 0 || ImageBridge.isNull() || (ImageBridge.width() <= 1 && ImageBridge.height() <= 1);
    }
    // Replaces the picture by a white Width x Height one at `colorDepth` bits with `image` scaled into it.
    // Nothing changes without an image or when that picture cannot be had (a size of 0 or less).
    void SetPicToThisImage(const QImage& image, int colorDepth = 32);
};
