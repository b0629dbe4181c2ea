#pragma once

#include "model/mapclass.h"

#include <algorithm>
#include <cstdint>
#include <new>
#include <vector>

// How a fill ended. A fill that cannot have its working memory ends before its first write, so the map is
// as it was.
enum class FillOutcome { Done, OutOfMemory };

// The grid a fill walks, row by row from the top: `height` rows of `width` places, but for the rows from
// `shortFrom` on, which hold `shortWidth` (the last row of tiles, when the tile data holds fewer tiles than
// the map's size asks for). The element grid has a place per element, element x of row y lying in tile
// column x / 4 and tile row y / 4; the tile grid, which the per-tile fill of VE2 maps walks, a place per tile.
struct FillGrid {
    int width = 0;
    int height = 0;
    int shortFrom = 0;
    int shortWidth = 0;

    static FillGrid OfElements(const MapClass& map) { return Of(map, kElementsPerTileSide); }
    static FillGrid OfTiles(const MapClass& map) { return Of(map, 1); }

    int WidthOf(int y) const { return y < shortFrom ? width : shortWidth; }
    bool Holds(int x, int y) const { return y >= 0 && y < height && x >= 0 && x < WidthOf(y); }
    std::size_t PlaceCount() const { return std::size_t(width) * std::size_t(height); }

private:
    // The tiles both the map's size and its tile data hold, so that no place lies outside either.
    static FillGrid Of(const MapClass& map, int side)
    {
        if (map.MapXTiles <= 0 || map.MapYTiles <= 0)
            return {};
        const int tiles = std::min(map.MapTileCount(), map.MapData.Size());
        const int fullRows = tiles / map.MapXTiles;
        const int rest = tiles % map.MapXTiles;
        return { side * map.MapXTiles, side * (fullRows + (rest > 0 ? 1 : 0)), side * fullRows, side * rest };
    }
};

// The walk every flood fill shares, a span fill. From a seed it takes the whole run of accepted places to
// its left and right at once, then looks along the rows above and below that run and keeps one seed for
// each run of accepted places it finds there, until no seed is left. The area is every place joined to the
// first seed through edge neighbours (above, below, left, right; never diagonally, and never around the
// grid's sides into another row), each taken once.
//
// `rowAt(y)` gives row y as an object with `bool Accepts(int x)`, whether place x of the row belongs to the
// area, and `void Take(int from, int to)`, which takes places `from` to `to` of the row into the area. The
// walk keeps no mark of its own: a place taken must no longer be accepted (the value fills write a value
// they do not accept, the bordering fill marks its area), and what `Accepts` says of a place not yet taken
// must not change during the fill. Every place is pushed as a seed at most once from the row above and
// once from the row below, so the seeds' room is reserved before the first take and a fill that cannot
// have it writes nothing.
template <typename RowAt> FillOutcome RunSpanFill(const FillGrid& grid, int x, int y, RowAt&& rowAt)
{
    if (!grid.Holds(x, y) || !rowAt(y).Accepts(x))
        return FillOutcome::Done;
    const std::size_t width = std::size_t(grid.width);
    // A seed is the place y * width + x.
    if (grid.PlaceCount() > std::size_t(UINT32_MAX))
        return FillOutcome::OutOfMemory;
    std::vector<std::uint32_t> seeds;
    try {
        seeds.reserve(2 * grid.PlaceCount() + 1);
    }
    catch (const std::bad_alloc&) {
        return FillOutcome::OutOfMemory;
    }

    // One seed for each run of accepted places of row `row` from `from` to `to`.
    auto seedRuns = [&](int row, int from, int to) {
        to = std::min(to, grid.WidthOf(row) - 1);
        const auto places = rowAt(row);
        for (int place = from; place <= to; ++place) {
            if (!places.Accepts(place))
                continue;
            seeds.push_back(std::uint32_t(std::size_t(row) * width + std::size_t(place)));
            while (place + 1 <= to && places.Accepts(place + 1))
                ++place;
        }
    };

    seeds.push_back(std::uint32_t(std::size_t(y) * width + std::size_t(x)));
    while (!seeds.empty()) {
        const std::uint32_t seed = seeds.back();
        seeds.pop_back();
        const int row = int(seed / width);
        const int place = int(seed % width);
        auto places = rowAt(row);
        if (!places.Accepts(place))
            continue; // taken through another seed since it was pushed
        int left = place;
        while (left > 0 && places.Accepts(left - 1))
            --left;
        int right = place;
        while (right + 1 < grid.WidthOf(row) && places.Accepts(right + 1))
            ++right;
        places.Take(left, right);
        if (row > 0)
            seedRuns(row - 1, left, right);
        if (row + 1 < grid.height)
            seedRuns(row + 1, left, right);
    }
    return FillOutcome::Done;
}

// Row y of one value array of the tiles over the element grid: element x of the row is entry
// (y % 4) * 4 + x % 4 of tile x / 4 of the row's tiles.
class ElementRow {
public:
    using Values = std::array<std::int32_t, kElementsPerTile> ElevationTileClass::*;

    ElementRow(MapClass& map, int y, Values values)
        : tiles_(map.MapData.Data.data()
              + std::size_t(y / kElementsPerTileSide) * std::size_t(map.MapXTiles))
        , entry_(std::size_t(y % kElementsPerTileSide) * kElementsPerTileSide)
        , values_(values)
    {
    }

    std::int32_t& operator[](int x) const
    {
        return (tiles_[std::size_t(x) / kElementsPerTileSide].*values_)[entry_ + std::size_t(x) % kElementsPerTileSide];
    }

private:
    ElevationTileClass* tiles_;
    std::size_t entry_;
    Values values_;
};

// The place in the element grid of element `element` of tile `tile`, which the map has `xTiles` to a row.
struct FillSeed {
    int x = -1;
    int y = -1;
};
inline FillSeed ElementSeed(const MapClass& map, int tile, int element)
{
    if (map.MapXTiles <= 0 || tile < 0 || element < 0 || element >= kElementsPerTile)
        return {};
    return { kElementsPerTileSide * (tile % map.MapXTiles) + ElementColumnInTile(element),
        kElementsPerTileSide * (tile / map.MapXTiles) + ElementRowInTile(element) };
}
