#include "operations/fills/floodfills.h"

#include "model/mapclass.h"
#include "operations/fills/elementcolortable.h"
#include "operations/writeprotection.h"
#include "platform/largepages.h"

#include <algorithm>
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
    // The colour test: a channel lies within its tolerance when its level less the lowest level accepted is
    // below the number of levels accepted, counted without sign (a negative tolerance accepts none). Tested
    // for blocks of elements, which the compiler tests at once.
    struct Near {
        std::uint32_t lowest, levels;
        Near(int old, int tolerance)
            : lowest(std::uint32_t(old - std::clamp(tolerance, 0, 255)))
            , levels(tolerance < 0 ? 0 : 2 * std::uint32_t(std::min(tolerance, 255)) + 1)
        {
        }
        std::uint8_t Holds(std::uint32_t level) const { return level - lowest < levels; }
    };
    const Near red(qRed(settings.oldColor), settings.redTolerance);
    const Near green(qGreen(settings.oldColor), settings.greenTolerance);
    const Near blue(qBlue(settings.oldColor), settings.blueTolerance);
    const auto near = [red, green, blue](QRgb c) {
        return std::uint8_t(red.Holds(c >> 16 & 0xFF) & green.Holds(c >> 8 & 0xFF) & blue.Holds(c & 0xFF));
    };
    // A block's colours and answers are held in arrays of their own, so that the compiler knows they do not
    // overlap.
    constexpr int kTestBlock = 16;
    const auto colourTest = [&near](const QRgb* colour, int width, std::uint8_t* row) {
        int x = 0;
        for (; x + kTestBlock <= width; x += kTestBlock) {
            QRgb block[kTestBlock];
            std::uint8_t answers[kTestBlock];
            std::memcpy(block, colour + x, sizeof block);
            for (int k = 0; k < kTestBlock; ++k)
                answers[k] = near(block[k]);
            std::memcpy(row + x, answers, sizeof answers);
        }
        for (; x < width; ++x)
            row[x] = near(colour[x]);
    };
    const auto measure = [&](int tileRow) {
        const int top = tileRow * kElementsPerTileSide;
        const int rows = std::min(kElementsPerTileSide, grid.height - top);
        const int width = grid.WidthOf(top);
        std::uint8_t* first = accepted.get() + std::size_t(top) * stride;
        for (int r = 0; r < rows; ++r)
            colourTest(colours.Row(top + r), width, first + std::size_t(r) * stride);
        // Neighbouring elements mostly hold the same terrain: its data test is worked out once for each run,
        // and a tile of one terrain throughout takes it for all its elements at once.
        const ElevationTileClass* tiles = map.MapData.Data.data() + std::size_t(tileRow) * std::size_t(map.MapXTiles);
        std::int32_t last = newValue;
        bool lastPasses = false;
        const auto passes = [&](std::int32_t value) {
            if (value != last) {
                last = value;
                lastPasses = value != newValue && !protection.Protects(value);
            }
            return lastPasses;
        };
        for (int t = 0; t < width / kElementsPerTileSide; ++t) {
            const std::array<std::int32_t, kElementsPerTile>& terrain = tiles[t].TerrainElements;
            std::int32_t differences = 0;
            for (const std::int32_t value : terrain)
                differences |= value ^ terrain[0];
            std::uint8_t* tileFirst = first + std::size_t(t) * kElementsPerTileSide;
            if (differences == 0) {
                if (!passes(terrain[0]))
                    for (int r = 0; r < rows; ++r)
                        std::memset(tileFirst + std::size_t(r) * stride, 0, kElementsPerTileSide);
                continue;
            }
            for (int r = 0; r < rows; ++r) {
                std::uint8_t* row = tileFirst + std::size_t(r) * stride;
                for (int c = 0; c < kElementsPerTileSide; ++c)
                    if (row[c])
                        row[c] = passes(terrain[std::size_t(r * kElementsPerTileSide + c)]);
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
        int RunEnd(int from, int last) const { return MarkedRowLooks { accepted }.RunEnd(from, last); }
        int GapEnd(int from, int last) const { return MarkedRowLooks { accepted }.GapEnd(from, last); }
        int RunStart(int place) const { return MarkedRowLooks { accepted }.RunStart(place); }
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
