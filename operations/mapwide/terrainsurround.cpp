#include "operations/mapwide/terrainsurround.h"

#include "model/mapclass.h"
#include "operations/mapwide/percentdraw.h"
#include "operations/mapwide/terraintable.h"

#include <algorithm>
#include <vector>

namespace {

// The sources of the pass as a grid of elements, row by row: 1 where an element is a source. The rows
// are read tile by tile, four element rows of a tile row at a time.
struct SourceGrid {
    std::int64_t width = 0;
    std::int64_t height = 0;
    std::vector<std::uint8_t> cells;
    std::vector<std::uint32_t> perRow; // the sources in each row
    std::uint64_t total = 0;
};

template <typename IsSource> SourceGrid FindSources(const MapClass& map, IsSource isSource)
{
    SourceGrid grid;
    grid.width = std::int64_t(map.MapXTiles) * kElementsPerTileSide;
    grid.height = std::int64_t(map.MapYTiles) * kElementsPerTileSide;
    grid.cells.assign(std::size_t(grid.width * grid.height), 0);
    grid.perRow.assign(std::size_t(grid.height), 0);
    for (std::int64_t ty = 0; ty < map.MapYTiles; ++ty) {
        const ElevationTileClass* tiles = map.MapData.Data.data() + ty * map.MapXTiles;
        std::uint8_t* rows = grid.cells.data() + ty * kElementsPerTileSide * grid.width;
        for (std::int64_t tx = 0; tx < map.MapXTiles; ++tx) {
            const ElevationTileClass& tile = tiles[tx];
            for (int e = 0; e < kElementsPerTile; ++e) {
                // Both asked whatever the first answers: no branch per element.
                rows[ElementRowInTile(e) * grid.width + tx * kElementsPerTileSide + ElementColumnInTile(e)]
                    = std::uint8_t(
                        int(!tile.NewlyWritten[std::size_t(e)]) & int(isSource(tile.TerrainElements[std::size_t(e)])));
            }
        }
        for (int r = 0; r < kElementsPerTileSide; ++r) {
            const std::uint8_t* row = rows + r * grid.width;
            std::uint32_t count = 0;
            for (std::int64_t x = 0; x < grid.width; ++x)
                count += row[x];
            grid.perRow[std::size_t(ty * kElementsPerTileSide + r)] = count;
            grid.total += count;
        }
    }
    return grid;
}

// How many sources lie in the square of half-width `reach` around each element of one grid row: the
// sources of each column within the window of rows, kept up to date as the rows are asked in order from
// 0, then summed across the row's window through a running sum.
class SquareCounts {
public:
    SquareCounts(const SourceGrid& grid, std::int64_t reach)
        : grid_(grid)
        , reach_(reach)
        , column_(std::size_t(grid.width), 0)
        , running_(std::size_t(grid.width) + 1, 0)
        , squares_(std::size_t(grid.width), 0)
    {
        for (std::int64_t y = 0; y <= std::min(reach, grid.height - 1); ++y)
            AddRow(y, +1);
    }

    // Whether any source lies within reach of row y; rows must be asked in order from 0.
    bool Advance(std::int64_t y)
    {
        if (y > 0) {
            if (y + reach_ < grid_.height)
                AddRow(y + reach_, +1);
            if (y - reach_ - 1 >= 0)
                AddRow(y - reach_ - 1, -1);
        }
        if (inWindow_ == 0)
            return false;
        for (std::size_t x = 0; x < column_.size(); ++x)
            running_[x + 1] = running_[x] + column_[x];
        const std::int64_t width = grid_.width;
        for (std::int64_t x = 0; x < width; ++x) {
            const std::int64_t first = std::max<std::int64_t>(x - reach_, 0);
            const std::int64_t last = std::min(x + reach_, width - 1);
            squares_[std::size_t(x)] = running_[std::size_t(last) + 1] - running_[std::size_t(first)];
        }
        return true;
    }

    // The sources in the square around each column of the row last advanced to.
    const std::uint32_t* Squares() const { return squares_.data(); }

private:
    void AddRow(std::int64_t y, int sign)
    {
        const std::uint8_t* row = grid_.cells.data() + y * grid_.width;
        const std::uint32_t count = grid_.perRow[std::size_t(y)];
        if (count == 0)
            return;
        std::uint32_t* column = column_.data();
        if (sign > 0) {
            inWindow_ += count;
            for (std::int64_t x = 0; x < grid_.width; ++x)
                column[x] += row[x];
        }
        else {
            inWindow_ -= count;
            for (std::int64_t x = 0; x < grid_.width; ++x)
                column[x] -= row[x];
        }
    }

    const SourceGrid& grid_;
    std::int64_t reach_;
    std::vector<std::uint32_t> column_;
    std::vector<std::uint32_t> running_;
    std::vector<std::uint32_t> squares_;
    std::uint64_t inWindow_ = 0;
};

// The pass shared by both variants: `isSource` and `isTarget` take an element's value at the start. The
// elements are visited row by row across the whole map, as the draws go.
template <typename IsSource, typename IsTarget>
void Surround(MapClass& map, std::int32_t newValue, std::int32_t percent, std::int32_t width, PercentDraw& draw,
    IsSource isSource, IsTarget isTarget)
{
    if (width <= 0 || percent <= 0 || map.MapXTiles <= 0 || map.MapYTiles <= 0
        || map.MapData.Size() < map.MapTileCount())
        return;
    const SourceGrid sources = FindSources(map, isSource);
    if (sources.total == 0)
        return;
    const std::int64_t reach = std::min<std::int64_t>(width, std::max(sources.width, sources.height));

    SquareCounts counts(sources, reach);
    for (std::int64_t y = 0; y < sources.height; ++y) {
        if (!counts.Advance(y))
            continue;
        ElevationTileClass* tiles = map.MapData.Data.data() + (y / kElementsPerTileSide) * map.MapXTiles;
        const int rowInTile = int(y % kElementsPerTileSide) * kElementsPerTileSide;
        const std::uint32_t* squares = counts.Squares();
        for (std::int64_t tx = 0; tx < map.MapXTiles; ++tx)
            for (int column = 0; column < kElementsPerTileSide; ++column) {
                std::uint32_t draws = squares[tx * kElementsPerTileSide + column];
                if (draws == 0)
                    continue;
                ElevationTileClass& tile = tiles[tx];
                const std::size_t element = std::size_t(rowInTile + column);
                std::int32_t& value = tile.TerrainElements[element];
                if (!isTarget(value))
                    continue;
                // One draw per covering source, until one is taken; a draw after that could only write
                // the same value again.
                bool taken = percent >= 100;
                if (percent != 100)
                    for (; draws > 0 && !taken; --draws)
                        taken = draw.Next() < percent;
                if (!taken)
                    continue;
                value = newValue;
                tile.NewlyWritten[element] = true;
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
    TerrainValueLookup lookup(table, category);
    Surround(
        map, newValue, percent, width, draw,
        [&lookup](std::int32_t value) {
            const TerrainValueLookup::Answer answer = lookup.Of(value);
            return answer.hasEntry && answer.inCategory;
        },
        [&lookup](std::int32_t value) {
            const TerrainValueLookup::Answer answer = lookup.Of(value);
            return answer.hasEntry && !answer.inCategory && answer.overwriteable;
        });
}
