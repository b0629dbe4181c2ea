#include "operations/elevation/elevationoperations.h"

#include "model/mapclass.h"

#include <cmath>
#include <limits>

namespace {

constexpr std::int32_t kLowest = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kHighest = std::numeric_limits<std::int32_t>::max();

// Runs `change(old)` on every chosen element; a mode that chooses nothing skips the pass.
template <typename Change> void ChangeChosen(MapClass& map, const ElevationSelection& selection, Change change)
{
    if (!map.MapData.Exists() || !selection.IsValidMode())
        return;
    for (ElevationTileClass& tile : map.MapData.Data) {
        for (int j = 0; j < kElementsPerTile; ++j) {
            std::int32_t& elevation = tile.Elevations[std::size_t(j)];
            if (selection.Chooses(elevation, tile.TerrainElements[std::size_t(j)]))
                elevation = change(elevation);
        }
    }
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
    ChangeChosen(map, selection,
        [delta](std::int32_t elevation) { return SaturatedElevation(std::int64_t(elevation) + delta); });
}

void MapMultiplyElevation(MapClass& map, double factor, const ElevationSelection& selection)
{
    ChangeChosen(
        map, selection, [factor](std::int32_t elevation) { return SaturatedElevation(double(elevation) * factor); });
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
            const double moved = std::round(ratio * double(std::int64_t(elevation) - oldLow));
            elevation = SaturatedElevation(double(newLow) + moved);
        }
    }
}

std::int32_t GetLowestElevation(const MapClass& map)
{
    if (!map.MapData.Exists())
        return 0;
    const int entries = map.IsVE2() ? 1 : kElementsPerTile;
    std::int32_t lowest = kHighest;
    for (const ElevationTileClass& tile : map.MapData.Data)
        for (int j = 0; j < entries; ++j)
            lowest = std::min(lowest, tile.Elevations[std::size_t(j)]);
    return lowest;
}

std::int32_t GetHighestElevation(const MapClass& map)
{
    if (!map.MapData.Exists())
        return 0;
    const int entries = map.IsVE2() ? 1 : kElementsPerTile;
    std::int32_t highest = -kHighest;
    for (const ElevationTileClass& tile : map.MapData.Data)
        for (int j = 0; j < entries; ++j)
            highest = std::max(highest, tile.Elevations[std::size_t(j)]);
    return highest;
}
