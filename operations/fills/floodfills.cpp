#include "operations/fills/floodfills.h"

#include "model/mapclass.h"
#include "operations/fills/elementcolortable.h"
#include "operations/writeprotection.h"
#include "platform/largepages.h"

#include <array>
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
    // Whether each element belongs to the area is worked out for a whole row of tiles (four element rows) the
    // first time the walk reaches one of its rows: the colour test along each row's colours, then the data
    // test along the tiles, in the order their terrain lies. The walk then reads a byte per element, which a
    // take clears. A written element holds the new value, which the data test refuses.
    const LargeBlock accepted = NewLargeBlock(grid.PlaceCount());
    std::vector<bool> measured;
    try {
        measured.assign(std::size_t((grid.height + kElementsPerTileSide - 1) / kElementsPerTileSide), false);
    }
    catch (const std::bad_alloc&) {
        return FillOutcome::OutOfMemory;
    }
    if (!accepted)
        return FillOutcome::OutOfMemory;
    const std::size_t stride = std::size_t(grid.width);
    // The colour test as a table per channel: whether each level lies within the channel's tolerance.
    struct Near {
        std::array<std::uint8_t, 256> red, green, blue;
    };
    Near near;
    for (int level = 0; level < 256; ++level) {
        near.red[std::size_t(level)] = std::abs(level - qRed(settings.oldColor)) <= settings.redTolerance;
        near.green[std::size_t(level)] = std::abs(level - qGreen(settings.oldColor)) <= settings.greenTolerance;
        near.blue[std::size_t(level)] = std::abs(level - qBlue(settings.oldColor)) <= settings.blueTolerance;
    }
    const auto colourTest = [table = &near](const QRgb* colour, int width, std::uint8_t* row) {
        const std::uint8_t* red = table->red.data();
        const std::uint8_t* green = table->green.data();
        const std::uint8_t* blue = table->blue.data();
        for (int x = 0; x < width; ++x) {
            const QRgb c = colour[x];
            row[x] = red[c >> 16 & 0xFF] & green[c >> 8 & 0xFF] & blue[c & 0xFF];
        }
    };
    const auto measure = [&](int tileRow) {
        const int top = tileRow * kElementsPerTileSide;
        const int rows = std::min(kElementsPerTileSide, grid.height - top);
        const int width = grid.WidthOf(top);
        std::uint8_t* first = accepted.get() + std::size_t(top) * stride;
        for (int r = 0; r < rows; ++r)
            colourTest(colours.Row(top + r), width, first + std::size_t(r) * stride);
        // Neighbouring elements mostly hold the same terrain: its data test is worked out once for each run.
        const ElevationTileClass* tiles = map.MapData.Data.data() + std::size_t(tileRow) * std::size_t(map.MapXTiles);
        std::int32_t last = newValue;
        bool lastPasses = false;
        for (int t = 0; t < width / kElementsPerTileSide; ++t)
            for (int r = 0; r < rows; ++r) {
                std::uint8_t* row = first + std::size_t(r) * stride + std::size_t(t) * kElementsPerTileSide;
                for (int c = 0; c < kElementsPerTileSide; ++c) {
                    if (!row[c])
                        continue;
                    const std::int32_t value
                        = tiles[t].TerrainElements[std::size_t(r * kElementsPerTileSide + c)];
                    if (value != last) {
                        last = value;
                        lastPasses = value != newValue && !protection.Protects(value);
                    }
                    row[c] = lastPasses;
                }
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
        const int tileRow = y / kElementsPerTileSide;
        if (!measured[std::size_t(tileRow)]) {
            measure(tileRow);
            measured[std::size_t(tileRow)] = true;
        }
        return Row { map.MapData.Data.data() + std::size_t(tileRow) * std::size_t(map.MapXTiles),
            std::size_t(y % kElementsPerTileSide) * kElementsPerTileSide, accepted.get() + std::size_t(y) * stride,
            newValue };
    });
}

FillOutcome FloodFillTerrainColorBased(MapClass& map, const QImage& background, const TerrainElementListClass* table,
    int tile, int element, std::int32_t newValue, const ColorFillSettings& settings)
{
    ElementColorTable colours;
    return FloodFillTerrainColorBased(map, background, table, tile, element, newValue, settings, colours);
}
