#include "operations/fills/floodfills.h"

#include "model/mapclass.h"
#include "operations/fills/elementcolortable.h"
#include "operations/writeprotection.h"

#include <algorithm>
#include <memory>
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
        void Take(int from, int to) const { values.Fill(from, to, newValue); }
    };
    const FillSeed seed = ElementSeed(map, tile, element);
    return RunSpanFill(FillGrid::OfElements(map), seed.x, seed.y,
        [&](int y) { return Row { ElementRow(map, y, values), oldValue, newValue }; });
}

// answers[x] = whether colours[x] passes the colour test, x below `width`. The settings come as a copy of
// their own, so that the compiler knows the answers written leave them alone and tests many colours at once.
void TestColours(const QRgb* colours, int width, const ColorFillSettings settings, std::uint8_t* answers)
{
    for (int x = 0; x < width; ++x)
        answers[x] = IsInFloodFillColorRange(colours[x], settings);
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
    // Whether each element belongs to the area is worked out for a whole row the first time the walk
    // reaches it: the colour test along the row's colours, then the data test along its terrain. The walk
    // then reads a byte per element, which a take clears. A written element holds the new value, which the
    // data test refuses. A row is written whole before it is read, so its bytes are not set first, and
    // the memory, a few megabytes, comes again from the heap fill after fill rather than as fresh pages.
    std::unique_ptr<std::uint8_t[]> accepted;
    std::vector<bool> measured;
    try {
        accepted = std::make_unique_for_overwrite<std::uint8_t[]>(grid.PlaceCount());
        measured.assign(std::size_t(grid.height), false);
    }
    catch (const std::bad_alloc&) {
        return FillOutcome::OutOfMemory;
    }
    // Neighbouring elements mostly hold the same terrain: its data test is worked out once for each run.
    // The last answer is held in locals, which the answers written cannot change.
    const auto measure = [&](int y, std::uint8_t* row) {
        const int width = grid.WidthOf(y);
        TestColours(colours.Row(y), width, settings, row);
        const ElementRow terrain(map, y, &ElevationTileClass::TerrainElements);
        std::int32_t last = newValue;
        bool lastPasses = false;
        for (int t = 0; t < width / kElementsPerTileSide; ++t) {
            const std::int32_t* values = terrain.OfTile(t);
            std::uint8_t* answers = row + t * kElementsPerTileSide;
            for (int c = 0; c < kElementsPerTileSide; ++c) {
                if (values[c] != last) {
                    last = values[c];
                    lastPasses = last != newValue && !protection.Protects(last);
                }
                answers[c] &= std::uint8_t(lastPasses);
            }
        }
    };
    struct Row {
        ElementRow terrain;
        std::uint8_t* accepted;
        std::int32_t newValue;
        bool Accepts(int x) const { return accepted[x] != 0; }
        const std::uint8_t* Marks() const { return accepted; }
        void Take(int from, int to) const
        {
            terrain.Fill(from, to, newValue);
            std::fill(accepted + from, accepted + to + 1, std::uint8_t(0));
        }
    };
    return RunSpanFill(grid, seed.x, seed.y, [&](int y) {
        std::uint8_t* row = accepted.get() + std::size_t(y) * std::size_t(grid.width);
        if (!measured[std::size_t(y)]) {
            measure(y, row);
            measured[std::size_t(y)] = true;
        }
        return Row { ElementRow(map, y, &ElevationTileClass::TerrainElements), row, newValue };
    });
}

FillOutcome FloodFillTerrainColorBased(MapClass& map, const QImage& background, const TerrainElementListClass* table,
    int tile, int element, std::int32_t newValue, const ColorFillSettings& settings)
{
    ElementColorTable colours;
    return FloodFillTerrainColorBased(map, background, table, tile, element, newValue, settings, colours);
}
