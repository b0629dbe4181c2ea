#pragma once

#include <QString>

#include <cstdint>
#include <optional>

// The rules of the "Graphic actions" window without widgets: keeping the new width, height and percentage
// in step with the map's pixel size W × H, and the call that "Scale" makes. Fields are read by the plain
// reading; results are plain decimal digits within 32 bits.

struct ScalingFields {
    QString width;
    QString height;
    QString factor;

    bool operator==(const ScalingFields&) const = default;
};

// The width leads: a width above 0 sets the height by the map's proportions, else a height above 0 sets the
// width; then the factor follows the width. Rounded to the nearest, halves away from zero.
ScalingFields CheckScalingFactor(const ScalingFields& fields, std::int64_t mapWidth, std::int64_t mapHeight);
// The percentage typed: width and height become the whole part of W × f and H × f divided by 100 in whole
// numbers. Nothing for an empty factor field.
std::optional<ScalingFields> ApplyScalingFactor(
    const ScalingFields& fields, std::int64_t mapWidth, std::int64_t mapHeight);

struct ScaleParts {
    bool bgm = true;
    bool shadows = true;
    bool trunks = true;
    bool roofs = true;
    bool bridges = false;
};
// 1 background, 2 the added interior picture (with the background and the shadows), 4 shadows, 8 trunks,
// 16 roofs, 32 bridges.
int LayerMask(const ScaleParts& parts);
// "24 bit" asks for 32-bit pictures, as the editor's own change of scale does.
int ScalingColourDepth(bool twentyFourBit);

struct ScaleCall {
    std::int32_t newWidth = 0;
    std::int32_t newHeight = 0;
    int depth = 16;
    int mask = 0;

    bool operator==(const ScaleCall&) const = default;
};
ScaleCall GatherScale(const ScalingFields& fields, bool twentyFourBit, const ScaleParts& parts);
