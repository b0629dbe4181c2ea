#pragma once

#include <cstdint>

// The rule by which the map-wide elevation operations choose elements: mode 0 ("AND"), 1 ("OR") and 2
// ("XOR") combine the tests lowBound <= elevation and elevation <= highBound; mode 10 chooses the
// elements whose terrain value equals lowBound. Any other mode chooses nothing. Both bounds count as
// inside; a bound the user left open arrives as -2147483647 or 2147483647 and is an ordinary number here.
struct ElevationSelection {
    std::int32_t lowBound = -2147483647;
    std::int32_t highBound = 2147483647;
    int selectMode = 0;

    static constexpr int kTerrainValueMode = 10;

    bool IsValidMode() const { return selectMode == 0 || selectMode == 1 || selectMode == 2 || selectMode == 10; }

    bool Chooses(std::int32_t elevation, std::int32_t terrain) const
    {
        const bool above = lowBound <= elevation;
        const bool below = elevation <= highBound;
        switch (selectMode) {
        case 0:
            return above && below;
        case 1:
            return above || below;
        case 2:
            return above != below;
        case kTerrainValueMode:
            return terrain == lowBound;
        default:
            return false;
        }
    }
};
