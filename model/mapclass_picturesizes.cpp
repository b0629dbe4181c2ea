/*
 * Computes the stored pixel sizes of the BGM, MMM and OVM pictures from the map's tiles, element
 * size and type. The BGM matches the map pixel for pixel. The other two are the map divided by one
 * whole factor for both sides, unless a fixed size applies. Their sizes are not refreshed here
 * when the scale or tile count changes, so the calculation must then be called again.
 */
#include "mapclass.h"

#include <algorithm>
#include <cstdint>

namespace {

// A limit of 0 or less can only come from a damaged preferences file; it counts as its default.
std::int64_t Limit(int value, int fallback)
{
    return value > 0 ? value : fallback;
}

std::int64_t CeilDiv(std::int64_t a, std::int64_t b)
{
    // Rounding the factor up keeps the reduced side within its limit: 4840 pixels with a limit of
    // 160 give 31, hence 156 pixels, where a factor of 30 would give 161. Needs a of 0 or more and
    // b above 0, which Limit ensures for b.
    return (a + b - 1) / b;
}

std::int32_t Clamp32(std::int64_t value)
{
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, 0, INT32_MAX));
}

// The size a map of w x h pixels takes when reduced by f; nothing when there is no factor.
void Reduce(std::int64_t w, std::int64_t h, std::int64_t f, std::int32_t& width, std::int32_t& height)
{
    // An empty map has a factor of 0, so this test also prevents a division by zero.
    width = f > 0 ? Clamp32(w / f) : 0;
    height = f > 0 ? Clamp32(h / f) : 0;
}

const MapPictureLimits kDefaults;

} // namespace

void MapClass::MapBGMSizeCalculation()
{
    MapBGMWidth = MapPixelWidth();
    MapBGMHeight = MapPixelHeight();
}

void MapClass::MapMMMSizeCalculation(const MapPictureLimits& limits)
{
    // Widened to 64 bits so that the products below cannot overflow before Clamp32 limits them.
    const std::int64_t x = MapXTiles;
    const std::int64_t y = MapYTiles;
    if (limits.MMMWidthPixelsPerMegaTile >= 1) {
        // Multiplies before dividing, so tiles beyond the last whole mega-tile still count: 8
        // pixels per mega-tile and 121 tiles give 322.
        MapMMMWidth = Clamp32(limits.MMMWidthPixelsPerMegaTile * x / kTilesPerMegaTileSide);
        MapMMMHeight = Clamp32(limits.MMMWidthPixelsPerMegaTile * y / kTilesPerMegaTileSide);
        return;
    }
    const std::int64_t w = std::int64_t(GetMapWidthOfTile()) * x;
    const std::int64_t h = std::int64_t(GetMapHeightOfTile()) * y;
    const std::int64_t vh3 = Limit(limits.MaxWidthMMMVH3, kDefaults.MaxWidthMMMVH3);

    // The order of the tests matters: a 480 x 480 map also meets the 360 and 240 conditions, so
    // the larger sizes come first. In the last case the factor grows with the width: 240 x 120
    // tiles at 40 pixels per tile and a limit of 160 give 60 * 2 = 120, a picture of 80 x 40.
    std::int64_t f;
    if (MapType == kMapTypeVE2) {
        const std::int64_t ve2 = Limit(limits.MaxWidthMMMVH2, kDefaults.MaxWidthMMMVH2);
        f = y <= x ? CeilDiv(w, ve2) : CeilDiv(h, ve2);
    }
    else if (y > x)
        f = CeilDiv(h, vh3);
    else if (x >= 480 && y <= 120)
        f = CeilDiv(w, Limit(limits.MaxWidthMMMBig, kDefaults.MaxWidthMMMBig));
    else if (x >= 480 && y >= 480)
        f = CeilDiv(w, Limit(limits.MaxWidthMMM4x4, kDefaults.MaxWidthMMM4x4));
    else if (x >= 360 && y >= 360)
        f = CeilDiv(w, Limit(limits.MaxWidthMMM3x3, kDefaults.MaxWidthMMM3x3));
    else if (x >= 240 && y >= 240)
        f = CeilDiv(w, Limit(limits.MaxWidthMMM2x2, kDefaults.MaxWidthMMM2x2));
    else if (x < 120)
        f = CeilDiv(w, vh3);
    else
        f = CeilDiv(w, vh3) * (x / 120);
    Reduce(w, h, f, MapMMMWidth, MapMMMHeight);
}

void MapClass::MapOVMSizeCalculation(const MapPictureLimits& limits)
{
    const std::int64_t x = MapXTiles;
    const std::int64_t y = MapYTiles;

    // The standard sizes of the later games have fixed overviews, whatever the scale.
    if (MapType >= kMapTypeVH3) {
        const std::int32_t big = Clamp32(Limit(limits.MaxWidthOVMBig, kDefaults.MaxWidthOVMBig));
        const std::int32_t vhm = Clamp32(Limit(limits.MaxWidthOVMVHM, kDefaults.MaxWidthOVMVHM));
        struct Fixed {
            std::int64_t x, y;
            std::int32_t width, height;
        };
        const std::int32_t side2 = Clamp32(Limit(limits.MaxWidthOVM2x2, kDefaults.MaxWidthOVM2x2));
        const std::int32_t side3 = Clamp32(Limit(limits.MaxWidthOVM3x3, kDefaults.MaxWidthOVM3x3));
        const std::int32_t side4 = Clamp32(Limit(limits.MaxWidthOVM4x4, kDefaults.MaxWidthOVM4x4));
        // Only exact sizes match; 240 x 120, for example, goes on to the computed factor below.
        for (const Fixed& fixed : { Fixed { 480, 120, big, vhm }, Fixed { 120, 120, vhm, vhm },
                 Fixed { 240, 240, side2, side2 }, Fixed { 360, 360, side3, side3 }, Fixed { 480, 480, side4, side4 } })
            if (x == fixed.x && y == fixed.y) {
                MapOVMWidth = fixed.width;
                MapOVMHeight = fixed.height;
                return;
            }
    }

    const std::int64_t w = std::int64_t(GetMapWidthOfTile()) * x;
    const std::int64_t h = std::int64_t(GetMapHeightOfTile()) * y;
    const std::int64_t vh3 = Limit(limits.MaxWidthOVMVH3, kDefaults.MaxWidthOVMVH3);

    // With the default limits, 240 x 120 tiles at 40 pixels per tile give 14 * 2 = 28, a picture
    // of 342 x 171.
    std::int64_t f;
    if (MapType == kMapTypeVE2) {
        const std::int64_t ve2 = Limit(limits.MaxWidthOVMVH2, kDefaults.MaxWidthOVMVH2);
        f = y <= x ? CeilDiv(w, ve2) : CeilDiv(h, ve2);
    }
    else if (y > x)
        f = CeilDiv(h, vh3);
    else if (x >= 480)
        f = CeilDiv(w, Limit(limits.MaxWidthOVMBig, kDefaults.MaxWidthOVMBig));
    else if (x < 120)
        f = CeilDiv(w, vh3);
    else
        f = CeilDiv(w, Limit(limits.MaxWidthOVMVHM, kDefaults.MaxWidthOVMVHM)) * (x / 120);
    Reduce(w, h, f, MapOVMWidth, MapOVMHeight);
}
