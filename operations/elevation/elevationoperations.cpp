#include "operations/elevation/elevationoperations.h"

#include "model/mapclass.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace {

constexpr std::int32_t kLowest = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kHighest = std::numeric_limits<std::int32_t>::max();

// Runs `change(old)` on every chosen element; a mode that chooses nothing skips the pass. Each mode has a
// loop of its own, and an element keeps its value by a choice, not a branch, so that the compiler can work
// on several elements at once.
template <typename Chooses, typename Change> void ChangeEach(MapClass& map, Chooses chooses, Change change)
{
    for (ElevationTileClass& tile : map.MapData.Data) {
        for (int j = 0; j < kElementsPerTile; ++j) {
            std::int32_t& elevation = tile.Elevations[std::size_t(j)];
            const std::int32_t changed = change(elevation);
            elevation = chooses(elevation, tile.TerrainElements[std::size_t(j)]) ? changed : elevation;
        }
    }
}

template <typename Change> void ChangeChosen(MapClass& map, const ElevationSelection& selection, Change change)
{
    if (!map.MapData.Exists() || !selection.IsValidMode())
        return;
    const std::int32_t low = selection.lowBound;
    const std::int32_t high = selection.highBound;
    switch (selection.selectMode) {
    case 0:
        ChangeEach(
            map, [=](std::int32_t e, std::int32_t) { return (low <= e) & (e <= high); }, change);
        break;
    case 1:
        ChangeEach(
            map, [=](std::int32_t e, std::int32_t) { return (low <= e) | (e <= high); }, change);
        break;
    case 2:
        ChangeEach(
            map, [=](std::int32_t e, std::int32_t) { return (low <= e) != (e <= high); }, change);
        break;
    default:
        ChangeEach(
            map, [=](std::int32_t, std::int32_t terrain) { return terrain == low; }, change);
        break;
    }
}

// x rounded to the nearest whole number, halves away from 0: the number std::round gives, without a call
// into the library. Every double of 2^52 or more is whole already.
double RoundHalfAway(double x)
{
    constexpr double kWhole = 4503599627370496.0; // 2^52
    if (!(std::fabs(x) < kWhole))
        return x;
    const double truncated = double(std::int64_t(x));
    const double rest = x - truncated; // exact: the fraction of a double is a double
    return rest >= 0.5 ? truncated + 1.0 : rest <= -0.5 ? truncated - 1.0 : truncated;
}

} // namespace

std::int32_t SaturatedElevation(std::int64_t value)
{
    return value < kLowest ? kLowest : value > kHighest ? kHighest : std::int32_t(value);
}

std::int32_t SaturatedElevation(double value)
{
    if (std::isnan(value))
        return 0;
    if (value <= double(kLowest))
        return kLowest;
    if (value >= double(kHighest))
        return kHighest;
    return std::int32_t(value);
}

void MapFillElevation(MapClass& map, std::int32_t value, const ElevationSelection& selection)
{
    ChangeChosen(map, selection, [value](std::int32_t) { return value; });
}

void MapAddElevation(MapClass& map, std::int32_t delta, const ElevationSelection& selection)
{
    // e + delta saturated, in 32 bits: e is past the limit exactly when the sum would leave the range.
    if (delta >= 0) {
        const std::int32_t limit = kHighest - delta;
        ChangeChosen(map, selection,
            [=](std::int32_t elevation) { return elevation > limit ? kHighest : std::int32_t(elevation + delta); });
    }
    else {
        const std::int32_t limit = kLowest - delta;
        ChangeChosen(map, selection,
            [=](std::int32_t elevation) { return elevation < limit ? kLowest : std::int32_t(elevation + delta); });
    }
}

void MapMultiplyElevation(MapClass& map, double factor, const ElevationSelection& selection)
{
    // SaturatedElevation(double) by choices alone.
    ChangeChosen(map, selection, [factor](std::int32_t elevation) {
        const double product = double(elevation) * factor;
        const double within = product <= double(kLowest) ? double(kLowest)
            : product >= double(kHighest)                ? double(kHighest)
            : product == product                         ? product
                                                         : 0.0;
        return std::int32_t(within);
    });
}

void MapRecalcRangeElevation(
    MapClass& map, std::int32_t oldLow, std::int32_t oldHigh, std::int32_t newLow, std::int32_t newHigh)
{
    if (!map.MapData.Exists())
        return;
    if (oldLow == oldHigh) {
        const std::int64_t shift = std::int64_t(newLow) - oldLow;
        if (shift == 0)
            return;
        for (ElevationTileClass& tile : map.MapData.Data)
            for (std::int32_t& elevation : tile.Elevations)
                elevation = SaturatedElevation(std::int64_t(elevation) + shift);
        return;
    }
    const double ratio = double(std::int64_t(newHigh) - newLow) / double(std::int64_t(oldHigh) - oldLow);
    for (ElevationTileClass& tile : map.MapData.Data) {
        for (std::int32_t& elevation : tile.Elevations) {
            const double moved = RoundHalfAway(ratio * double(std::int64_t(elevation) - oldLow));
            elevation = SaturatedElevation(double(newLow) + moved);
        }
    }
}

namespace {

// The lowest (or highest) of the elevations the map keeps: entry 0 of VE2 tiles, all 16 of the others.
// The 16 entries keep a running pick each, so that whole tiles are compared at once.
template <typename Pick> std::int32_t PickElevation(const MapClass& map, std::int32_t start, Pick pick)
{
    std::int32_t found = start;
    if (map.IsVE2()) {
        for (const ElevationTileClass& tile : map.MapData.Data)
            found = pick(found, tile.Elevations[0]);
        return found;
    }
    std::array<std::int32_t, kElementsPerTile> each;
    each.fill(start);
    for (const ElevationTileClass& tile : map.MapData.Data)
        for (std::size_t j = 0; j < each.size(); ++j)
            each[j] = pick(each[j], tile.Elevations[j]);
    for (std::int32_t one : each)
        found = pick(found, one);
    return found;
}

} // namespace

std::int32_t GetLowestElevation(const MapClass& map)
{
    if (!map.MapData.Exists())
        return 0;
    return PickElevation(map, kHighest, [](std::int32_t a, std::int32_t b) { return std::min(a, b); });
}

std::int32_t GetHighestElevation(const MapClass& map)
{
    if (!map.MapData.Exists())
        return 0;
    return PickElevation(map, -kHighest, [](std::int32_t a, std::int32_t b) { return std::max(a, b); });
}
