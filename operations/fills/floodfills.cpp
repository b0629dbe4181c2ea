#include "operations/fills/floodfills.h"

#include "model/mapclass.h"
#include "operations/fills/elementcolortable.h"
#include "operations/writeprotection.h"
#include "platform/largepages.h"

#include <cstring>
#include <new>
#include <vector>

namespace {

// A fill of one value array of the tiles over the element grid: the terrain or the elevations.
FillOutcome ElementValueFill(MapClass& map, int tile, int element, std::int32_t oldValue, std::int32_t newValue,
    ElementRow::Values values)
{
    if (oldValue == newValue)
        return FillOutcome::Done;
    struct Row {
        ElementRow values;
        std::int32_t oldValue, newValue;
        bool Accepts(int x) const { return values[x] == oldValue; }
        void Take(int from, int to) const
        {
            for (int x = from; x <= to; ++x)
                values[x] = newValue;
        }
    };
    const FillSeed seed = ElementSeed(map, tile, element);
    return RunSpanFill(FillGrid::OfElements(map), seed.x, seed.y,
        [&](int y) { return Row { ElementRow(map, y, values), oldValue, newValue }; });
}

} // namespace

FillOutcome FloodFillTerrain(MapClass& map, int tile, int element, std::int32_t oldValue, std::int32_t newValue)
{
    return ElementValueFill(map, tile, element, oldValue, newValue, &ElevationTileClass::TerrainElements);
}

FillOutcome FloodFillElevation(MapClass& map, int tile, int element, std::int32_t oldValue, std::int32_t newValue)
{
    return ElementValueFill(map, tile, element, oldValue, newValue, &ElevationTileClass::Elevations);
}

FillOutcome FloodFillVE2Elevation(MapClass& map, int tile, std::int32_t oldValue, std::int32_t newValue)
{
    if (oldValue == newValue || map.MapXTiles <= 0 || tile < 0)
        return FillOutcome::Done;
    // Row y of the tile grid, entry 0 of each tile's elevations.
    struct Row {
        ElevationTileClass* tiles;
        std::int32_t oldValue, newValue;
        bool Accepts(int x) const { return tiles[x].Elevations[0] == oldValue; }
        void Take(int from, int to) const
        {
            for (int x = from; x <= to; ++x)
                tiles[x].Elevations[0] = newValue;
        }
    };
    ElevationTileClass* tiles = map.MapData.Data.data();
    const std::size_t xTiles = std::size_t(map.MapXTiles);
    return RunSpanFill(FillGrid::OfTiles(map), tile % map.MapXTiles, tile / map.MapXTiles,
        [&](int y) { return Row { tiles + std::size_t(y) * xTiles, oldValue, newValue }; });
}

bool IsInFloodFillColorDataRange(
    std::int32_t value, std::int32_t newValue, bool obeyProtection, const TerrainElementListClass* table)
{
    if (value == newValue)
        return false;
    return !obeyProtection || !TerrainWriteProtection(table).Protects(value);
}

FillOutcome FloodFillTerrainColorBased(MapClass& map, const QImage& background, const TerrainElementListClass* table,
    int tile, int element, std::int32_t newValue, const ColorFillSettings& settings, ElementColorTable& colours)
{
    const FillGrid grid = FillGrid::OfElements(map);
    const FillSeed seed = ElementSeed(map, tile, element);
    if (!grid.Holds(seed.x, seed.y))
        return FillOutcome::Done;
    if (!colours.Use(background, map, settings.scanQuality))
        return FillOutcome::OutOfMemory;
    const TerrainWriteProtection protection(settings.obeyProtection ? table : nullptr);
    // Whether each element of a row belongs to the area is worked out for the whole row the first time the
    // walk reaches it, in one pass along its colours and terrain; the walk then reads a byte per element,
    // which a take clears. A written element holds the new value, which the data test refuses.
    const LargeBlock accepted = NewLargeBlock(grid.PlaceCount());
    std::vector<bool> measured;
    try {
        measured.assign(std::size_t(grid.height), false);
    }
    catch (const std::bad_alloc&) {
        return FillOutcome::OutOfMemory;
    }
    if (!accepted)
        return FillOutcome::OutOfMemory;
    const ColorFillSettings tolerances = settings;
    const auto measure = [&colours, &protection, &grid, &map, tolerances, newValue](int y, std::uint8_t* row) {
        const int red = qRed(tolerances.oldColor), green = qGreen(tolerances.oldColor),
                  blue = qBlue(tolerances.oldColor);
        const int redTolerance = tolerances.redTolerance, greenTolerance = tolerances.greenTolerance,
                  blueTolerance = tolerances.blueTolerance;
        const QRgb* colour = colours.Row(y);
        const ElevationTileClass* tiles
            = map.MapData.Data.data() + std::size_t(y / kElementsPerTileSide) * std::size_t(map.MapXTiles);
        const std::size_t entry = std::size_t(y % kElementsPerTileSide) * kElementsPerTileSide;
        const int width = grid.WidthOf(y);
        for (int x = 0; x < width; ++x) {
            const QRgb c = colour[x];
            row[x] = (std::abs(qRed(c) - red) <= redTolerance) & (std::abs(qGreen(c) - green) <= greenTolerance)
                & (std::abs(qBlue(c) - blue) <= blueTolerance);
        }
        // Neighbouring elements mostly hold the same terrain: its data test is worked out once for each run.
        std::int32_t last = newValue;
        bool lastPasses = false;
        for (int x = 0; x < width; ++x) {
            if (!row[x])
                continue;
            const std::int32_t value = tiles[x / kElementsPerTileSide]
                                           .TerrainElements[entry + std::size_t(x % kElementsPerTileSide)];
            if (value != last) {
                last = value;
                lastPasses = value != newValue && !protection.Protects(value);
            }
            row[x] = lastPasses;
        }
    };
    // Row y of the terrain: element x is entry `entry` + x % 4 of tile x / 4 of the row's tiles.
    struct Row {
        ElevationTileClass* tiles;
        std::size_t entry;
        std::uint8_t* accepted;
        std::int32_t newValue;
        bool Accepts(int x) const { return accepted[x] != 0; }
        void Take(int from, int to) const
        {
            constexpr int side = kElementsPerTileSide;
            int x = from;
            for (; x <= to && x % side != 0; ++x)
                tiles[x / side].TerrainElements[entry + std::size_t(x % side)] = newValue;
            for (; x + side - 1 <= to; x += side)
                std::fill_n(tiles[x / side].TerrainElements.data() + entry, side, newValue);
            for (; x <= to; ++x)
                tiles[x / side].TerrainElements[entry + std::size_t(x % side)] = newValue;
            std::memset(accepted + from, 0, std::size_t(to - from + 1));
        }
    };
    return RunSpanFill(grid, seed.x, seed.y, [&](int y) {
        std::uint8_t* row = accepted.get() + std::size_t(y) * std::size_t(grid.width);
        if (!measured[std::size_t(y)]) {
            measure(y, row);
            measured[std::size_t(y)] = true;
        }
        return Row { map.MapData.Data.data() + std::size_t(y / kElementsPerTileSide) * std::size_t(map.MapXTiles),
            std::size_t(y % kElementsPerTileSide) * kElementsPerTileSide, row, newValue };
    });
}

FillOutcome FloodFillTerrainColorBased(MapClass& map, const QImage& background, const TerrainElementListClass* table,
    int tile, int element, std::int32_t newValue, const ColorFillSettings& settings)
{
    ElementColorTable colours;
    return FloodFillTerrainColorBased(map, background, table, tile, element, newValue, settings, colours);
}
