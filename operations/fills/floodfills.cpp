#include "operations/fills/floodfills.h"

#include "model/mapclass.h"
#include "operations/fills/elementcolortable.h"
#include "operations/writeprotection.h"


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
    // A written element holds the new value, which the data test refuses.
    struct Row {
        ElementRow terrain;
        const QRgb* colours;
        std::int32_t newValue;
        const TerrainWriteProtection& protection;
        const ColorFillSettings& settings;
        bool Accepts(int x) const
        {
            const std::int32_t value = terrain[x];
            return value != newValue && !protection.Protects(value) && IsInFloodFillColorRange(colours[x], settings);
        }
        void Take(int from, int to) const
        {
            for (int x = from; x <= to; ++x)
                terrain[x] = newValue;
        }
    };
    return RunSpanFill(grid, seed.x, seed.y, [&](int y) {
        return Row { ElementRow(map, y, &ElevationTileClass::TerrainElements), colours.Row(y), newValue, protection,
            settings };
    });
}

FillOutcome FloodFillTerrainColorBased(MapClass& map, const QImage& background, const TerrainElementListClass* table,
    int tile, int element, std::int32_t newValue, const ColorFillSettings& settings)
{
    ElementColorTable colours;
    return FloodFillTerrainColorBased(map, background, table, tile, element, newValue, settings, colours);
}
