#pragma once

#include "model/mapclass.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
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

// The looks of RunSpanFill along a row (see there): the first place from `from` to `last` that the row
// accepts (`accepted`) or refuses (not `accepted`), last + 1 when there is none.
template <typename Row> int SpanFirstPlace(const Row& row, int from, int last, bool accepted)
{
    if constexpr (requires { row.Marks(); }) {
        if (from > last)
            return from;
        const std::uint8_t* marks = row.Marks();
        const void* found = std::memchr(marks + from, accepted ? 1 : 0, std::size_t(last - from + 1));
        return found ? int(static_cast<const std::uint8_t*>(found) - marks) : last + 1;
    }
    while (from <= last && row.Accepts(from) != accepted)
        ++from;
    return from;
}

// The first place of the accepted run that ends right before `place` (`place` itself when the place before
// it is not accepted).
template <typename Row> int SpanRunStart(const Row& row, int place)
{
    if constexpr (requires { row.Marks(); }) {
        if (place == 0)
            return place;
        const auto* gap = static_cast<const std::uint8_t*>(memrchr(row.Marks(), 0, std::size_t(place)));
        return gap ? int(gap - row.Marks()) + 1 : 0;
    }
    while (place > 0 && row.Accepts(place - 1))
        --place;
    return place;
}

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
//
// A row that keeps a byte per place, 1 where it accepts and 0 where it does not, offers them as
// `const std::uint8_t* Marks()`, and the walk finds the ends of runs and gaps by searching the bytes.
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
        for (int place = SpanFirstPlace(places, from, to, true); place <= to;
             place = SpanFirstPlace(places, place, to, true)) {
            seeds.push_back(std::uint32_t(std::size_t(row) * width + std::size_t(place)));
            place = SpanFirstPlace(places, place + 1, to, false);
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
        const int left = SpanRunStart(places, place);
        const int right = SpanFirstPlace(places, place + 1, grid.WidthOf(row) - 1, false) - 1;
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

    // The values of tile `t` of the row, kElementsPerTileSide of them side by side.
    std::int32_t* OfTile(int t) const { return (tiles_[std::size_t(t)].*values_).data() + entry_; }

    // Elements `from` to `to` take `value`, a tile at a time.
    void Fill(int from, int to, std::int32_t value) const
    {
        constexpr int side = kElementsPerTileSide;
        for (int t = from / side; t <= to / side; ++t) {
            std::int32_t* values = OfTile(t);
            const int first = std::max(from - t * side, 0);
            const int last = std::min(to - t * side, side - 1);
            for (int c = first; c <= last; ++c)
                values[c] = value;
        }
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
