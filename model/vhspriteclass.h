#pragma once

#include <QImage>

#include <cstdint>

// One sprite of the game's sprite file: its colour picture and its shadow mask (exactly black pixels
// cast the shadow), both drawn with white left out, and its hot spot measured from their top-left
// corner. Either picture may be missing; a record with neither is an empty place of the sprite list.
class VHSpriteClass {
public:
    std::int32_t OffsetX = 0;
    std::int32_t OffsetY = 0;
    QImage Image;
    QImage Shadow;

    // Sets all four fields, a null picture standing for none.
    void SetSprite(std::int32_t offsetX, std::int32_t offsetY, QImage image, QImage shadow)
    {
        OffsetX = offsetX;
        OffsetY = offsetY;
        Image = std::move(image);
        Shadow = std::move(shadow);
    }
    // Whether the sprite has a picture or a shadow mask; the hot spot plays no part.
    bool IsDefined() const { return !Image.isNull() || !Shadow.isNull(); }
};
