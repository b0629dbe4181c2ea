#pragma once

#include <QImage>

#include <cstdint>

// One sprite of the game's sprite file: its colour picture and its shadow mask (exactly black pixels
// cast the shadow), both drawn with white left out, and its hot spot measured from their top-left
// corner. Either picture may be missing.
class VHSpriteClass {
public:
    std::int32_t OffsetX = 0;
    std::int32_t OffsetY = 0;
    QImage Image;
    QImage Shadow;
};
