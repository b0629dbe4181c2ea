#include "operations/fills/floodfills.h"

#include "model/mapclass.h"
#include "operations/fills/elementmeancolor.h"
#include "operations/writeprotection.h"

#include <cstdlib>

namespace {

// A fill of one value array of the tiles: the terrain or the elevations.
template <typename Values>
FillOutcome ValueFill(MapClass& map, const FillGrid& grid, int tile, int element, std::int32_t oldValue,
    std::int32_t newValue, Values&& values)
{
    if (oldValue == newValue || !grid.Holds(tile, element))
        return FillOutcome::Done;
    ElevationTileClass* tiles = map.MapData.Data.data();
    auto value = [&](FillPlace place) -> std::int32_t& {
        return values(tiles[std::size_t(TileOf(place))])[std::size_t(ElementOf(place))];
    };
    return RunFloodFill(
        grid, PlaceOf(tile, element), [&](FillPlace place) { return value(place) == oldValue; },
        [&](FillPlace place) { value(place) = newValue; });
}

} // namespace

FillOutcome FloodFillTerrain(MapClass& map, int tile, int element, std::int32_t oldValue, std::int32_t newValue)
{
    return ValueFill(map, FillGrid::OfElements(map), tile, element, oldValue, newValue,
        [](ElevationTileClass& t) -> auto& { return t.TerrainElements; });
}

FillOutcome FloodFillElevation(MapClass& map, int tile, int element, std::int32_t oldValue, std::int32_t newValue)
{
    return ValueFill(map, FillGrid::OfElements(map), tile, element, oldValue, newValue,
        [](ElevationTileClass& t) -> auto& { return t.Elevations; });
}

FillOutcome FloodFillVE2Elevation(MapClass& map, int tile, std::int32_t oldValue, std::int32_t newValue)
{
    return ValueFill(map, FillGrid::OfTiles(map), tile, 0, oldValue, newValue,
        [](ElevationTileClass& t) -> auto& { return t.Elevations; });
}

bool IsInFloodFillColorDataRange(
    std::int32_t value, std::int32_t newValue, bool obeyProtection, const TerrainElementListClass* table)
{
    if (value == newValue)
        return false;
    return !obeyProtection || !TerrainWriteProtection(table).Protects(value);
}

bool IsInFloodFillColorRange(QRgb colour, const ColorFillSettings& settings)
{
    return std::abs(qRed(colour) - qRed(settings.oldColor)) <= settings.redTolerance
        && std::abs(qGreen(colour) - qGreen(settings.oldColor)) <= settings.greenTolerance
        && std::abs(qBlue(colour) - qBlue(settings.oldColor)) <= settings.blueTolerance;
}

FillOutcome FloodFillTerrainColorBased(MapClass& map, const QImage& background, const TerrainElementListClass* table,
    int tile, int element, std::int32_t newValue, const ColorFillSettings& settings)
{
    const FillGrid grid = FillGrid::OfElements(map);
    if (!grid.Holds(tile, element))
        return FillOutcome::Done;
    ElevationTileClass* tiles = map.MapData.Data.data();
    const TerrainWriteProtection protection(settings.obeyProtection ? table : nullptr);
    auto terrain = [&](FillPlace place) -> std::int32_t& {
        return tiles[std::size_t(TileOf(place))].TerrainElements[std::size_t(ElementOf(place))];
    };
    // The walk asks about each element once, so its mean colour is measured once per fill.
    auto accept = [&](FillPlace place) {
        const std::int32_t value = terrain(place);
        if (value == newValue || protection.Protects(value))
            return false;
        return IsInFloodFillColorRange(
            ElementMeanColor(background, map, TileOf(place), ElementOf(place), settings.scanQuality), settings);
    };
    return RunFloodFill(grid, PlaceOf(tile, element), accept, [&](FillPlace place) { terrain(place) = newValue; });
}
