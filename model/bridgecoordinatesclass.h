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
    std::int32_t ImageCount = 0;
    QImage ImageBridge;

    void Init() { *this = BridgeCoordinatesClass {}; }
    bool IsDefined() const { return Top >= 0 && Left >= 0; }
};
