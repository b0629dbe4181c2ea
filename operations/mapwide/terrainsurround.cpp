#include "operations/mapwide/terrainsurround.h"

#include "model/mapclass.h"
#include "operations/mapwide/percentdraw.h"
#include "operations/mapwide/terraintable.h"

#include <algorithm>
#include <vector>

namespace {

// The element grid of the map, row by row, and the way from a grid position to its tile and element.
struct ElementGrid {
    explicit ElementGrid(const MapClass& map)
        : tilesAcross(map.MapXTiles)
        , width(std::int64_t(map.MapXTiles) * kElementsPerTileSide)
        , height(std::int64_t(map.MapYTiles) * kElementsPerTileSide)
    {
    }
    int tilesAcross;
    std::int64_t width;
    std::int64_t height;
};

// How many sources lie in the square of half-width `reach` around each element of one grid row, given the
// count of sources across each column's row window.
class SquareCounts {
public:
    SquareCounts(const ElementGrid& grid, const std::vector<std::uint8_t>& sources, std::int64_t reach)
        : grid_(grid)
        , reach_(reach)
        , across_(std::size_t(grid.width * grid.height))
        , column_(std::size_t(grid.width), 0)
    {
        // Sources within reach along each row, from that row's running sum.
        std::vector<std::int64_t> running(std::size_t(grid.width) + 1);
        for (std::int64_t y = 0; y < grid.height; ++y) {
            const std::uint8_t* row = sources.data() + y * grid.width;
            for (std::int64_t x = 0; x < grid.width; ++x)
                running[std::size_t(x) + 1] = running[std::size_t(x)] + row[x];
            std::uint32_t* counts = across_.data() + y * grid.width;
            for (std::int64_t x = 0; x < grid.width; ++x) {
                const std::int64_t first = std::max<std::int64_t>(x - reach, 0);
                const std::int64_t last = std::min(x + reach, grid.width - 1);
                counts[x] = std::uint32_t(running[std::size_t(last) + 1] - running[std::size_t(first)]);
            }
        }
        // The window of rows for row 0: rows 0 to reach.
        for (std::int64_t y = 0; y <= std::min(reach, grid.height - 1); ++y)
            AddRow(y, +1);
    }

    // The counts of row y; rows must be asked in order from 0.
    const std::vector<std::int64_t>& Row(std::int64_t y)
    {
        if (y > 0) {
            if (y + reach_ < grid_.height)
                AddRow(y + reach_, +1);
            if (y - reach_ - 1 >= 0)
                AddRow(y - reach_ - 1, -1);
        }
        return column_;
    }

private:
    void AddRow(std::int64_t y, int sign)
    {
        const std::uint32_t* counts = across_.data() + y * grid_.width;
        for (std::int64_t x = 0; x < grid_.width; ++x)
            column_[std::size_t(x)] += sign * std::int64_t(counts[x]);
    }

    const ElementGrid& grid_;
    std::int64_t reach_;
    std::vector<std::uint32_t> across_;
    std::vector<std::int64_t> column_;
};

// The pass shared by both variants: `isSource` and `isTarget` take an element's value at the start.
template <typename IsSource, typename IsTarget>
void Surround(MapClass& map, std::int32_t newValue, std::int32_t percent, std::int32_t width, PercentDraw& draw,
    IsSource isSource, IsTarget isTarget)
{
    if (width <= 0 || percent <= 0 || map.MapXTiles <= 0 || map.MapYTiles <= 0
        || map.MapData.Size() < map.MapTileCount())
        return;
    const ElementGrid grid(map);
    const std::int64_t reach = std::min<std::int64_t>(width, std::max(grid.width, grid.height));

    std::vector<std::uint8_t> sources(std::size_t(grid.width * grid.height));
    bool anySource = false;
    for (std::int64_t y = 0; y < grid.height; ++y) {
        std::uint8_t* row = sources.data() + y * grid.width;
        for (std::int64_t x = 0; x < grid.width; ++x) {
            const MapElementPosition at = map.ElementPosition(int(x), int(y));
            const ElevationTileClass& tile = map.MapData.Data[std::size_t(at.tile)];
            const bool source = !tile.NewlyWritten[std::size_t(at.element)]
                && isSource(tile.TerrainElements[std::size_t(at.element)]);
            row[x] = source ? 1 : 0;
            anySource = anySource || source;
        }
    }
    if (!anySource)
        return;

    SquareCounts squares(grid, sources, reach);
    for (std::int64_t y = 0; y < grid.height; ++y) {
        const std::vector<std::int64_t>& covering = squares.Row(y);
        for (std::int64_t x = 0; x < grid.width; ++x) {
            std::int64_t draws = covering[std::size_t(x)];
            if (draws == 0)
                continue;
            const MapElementPosition at = map.ElementPosition(int(x), int(y));
            ElevationTileClass& tile = map.MapData.Data[std::size_t(at.tile)];
            std::int32_t& value = tile.TerrainElements[std::size_t(at.element)];
            if (!isTarget(value))
                continue;
            // One draw per covering source, until one is taken; a draw after that could only write the
            // same value again.
            bool taken = percent >= 100;
            if (percent != 100)
                for (; draws > 0 && !taken; --draws)
                    taken = draw.Next() < percent;
            if (!taken)
                continue;
            value = newValue;
            tile.NewlyWritten[std::size_t(at.element)] = true;
        }
    }
}

} // namespace

void MapSurroundTerrain(MapClass& map, const TerrainElementListClass* table, std::int32_t newValue,
    std::int32_t sourceValue, std::int32_t percent, std::int32_t width, PercentDraw& draw)
{
    if (!map.MapData.Exists())
        return;
    TerrainValueLookup lookup(table);
    Surround(
        map, newValue, percent, width, draw, [sourceValue](std::int32_t value) { return value == sourceValue; },
        [&lookup, sourceValue](std::int32_t value) {
            if (value == sourceValue)
                return false;
            const TerrainValueLookup::Answer answer = lookup.Of(value);
            return answer.hasEntry && answer.overwriteable;
        });
}

void MapSurroundTerrainByCategory(MapClass& map, const TerrainElementListClass* table, std::int32_t newValue,
    QByteArrayView category, std::int32_t percent, std::int32_t width, PercentDraw& draw)
{
    if (!map.MapData.Exists() || !table || table->ListAllCount() <= 0)
        return;
    TerrainValueLookup sourceLookup(table, category);
    TerrainValueLookup targetLookup(table, category);
    Surround(
        map, newValue, percent, width, draw,
        [&sourceLookup](std::int32_t value) {
            const TerrainValueLookup::Answer answer = sourceLookup.Of(value);
            return answer.hasEntry && answer.inCategory;
        },
        [&targetLookup](std::int32_t value) {
            const TerrainValueLookup::Answer answer = targetLookup.Of(value);
            return answer.hasEntry && !answer.inCategory && answer.overwriteable;
        });
}
