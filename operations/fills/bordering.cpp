#include "operations/fills/bordering.h"

#include "operations/writeprotection.h"

#include <algorithm>
#include <array>
#include <span>

namespace {

// A rectangle of offsets from an element of the area to the elements the border reaches from it.
struct OffsetRect {
    int left, right, top, bottom; // inclusive
};

// The union of the reaches of all strokes the hand-over makes around one element, as offsets. Around an
// element of the area the strokes reach: at pen size 1, its eight neighbours; at 2, these and their
// widening, two elements on each side but for the corners and the two cells beside each of them; from 3
// on, the squares of half-width p - 2 around the four edge neighbours, a square of half-width p - 1 without
// its corners. Cut at the map's edges, these are exactly the places the strokes reach there too: a stroke
// whose centre lies beyond the edge reaches nothing on the map that another stroke does not.
int ReachOfArea(int penSize, std::array<OffsetRect, 3>& rects)
{
    if (penSize <= 0)
        return 0;
    if (penSize == 1) {
        rects[0] = { -1, 1, -1, 1 };
        return 1;
    }
    if (penSize == 2) {
        rects[0] = { -1, 1, -2, 2 };
        rects[1] = { -2, 1, -1, 0 };
        rects[2] = { -1, 2, 0, 1 };
        return 3;
    }
    const int half = penSize - 2;
    rects[0] = { -half - 1, half + 1, -half, half };
    rects[1] = { -half, half, -half - 1, half + 1 };
    return 2;
}

// A window of the map's element grid in row-major order, one byte per element.
struct Window {
    int left = 0, top = 0, width = 0, height = 0;
    std::vector<std::uint8_t> cells;
    std::uint8_t* Row(int y) { return cells.data() + std::size_t(y) * std::size_t(width); }
};

// Adds to `reach` every cell within `rect` of a cell of `area` (both over the same window). The rows are
// widened through running counts first, then the columns.
void Dilate(Window& area, Window& reach, const OffsetRect& rect, std::vector<std::uint8_t>& widened,
    std::vector<int>& counts)
{
    const int width = area.width;
    const int height = area.height;
    // widened(x, y): some area cell in row y at x - right .. x - left.
    std::vector<int>& prefix = counts;
    prefix.assign(std::size_t(width) + 1, 0);
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* row = area.Row(y);
        std::uint8_t* out = widened.data() + std::size_t(y) * std::size_t(width);
        for (int x = 0; x < width; ++x)
            prefix[std::size_t(x) + 1] = prefix[std::size_t(x)] + row[x];
        for (int x = 0; x < width; ++x) {
            const int from = std::max(x - rect.right, 0);
            const int to = std::min(x - rect.left, width - 1);
            out[x] = from <= to && prefix[std::size_t(to) + 1] > prefix[std::size_t(from)];
        }
    }
    // reach(x, y) |= some widened cell in column x at y - bottom .. y - top, counted row by row.
    std::vector<int> column(std::size_t(width), 0);
    auto addRow = [&](int y, int sign) {
        if (y < 0 || y >= height)
            return;
        const std::uint8_t* row = widened.data() + std::size_t(y) * std::size_t(width);
        for (int x = 0; x < width; ++x)
            column[std::size_t(x)] += sign * row[x];
    };
    for (int y = -rect.bottom; y < -rect.top; ++y)
        addRow(y, 1);
    for (int y = 0; y < height; ++y) {
        addRow(y - rect.top, 1);
        std::uint8_t* out = reach.Row(y);
        for (int x = 0; x < width; ++x)
            out[x] |= column[std::size_t(x)] > 0;
        addRow(y - rect.bottom, -1);
    }
}

} // namespace

int SetTerrainBordering(MapClass& map, const TerrainElementListClass* table, int tile, int element, int penSize,
    bool extended, std::int32_t areaValue, std::int32_t borderValue)
{
    const TerrainWriteProtection protection(table);
    int written = 0;
    ForEachBorderingReach(map, tile, element, penSize, extended, [&](int t, int e) {
        std::int32_t& value = map.MapData.Data[std::size_t(t)].TerrainElements[std::size_t(e)];
        if (!IsInFloodFillBorderingDataRange(value, areaValue) || protection.Protects(value))
            return;
        value = borderValue;
        ++written;
    });
    return written;
}

FillOutcome FloodFillBordering(MapClass& map, const TerrainElementListClass* table, int tile, int element,
    std::int32_t borderValue, int penSize)
{
    const FillGrid grid = FillGrid::OfElements(map);
    if (!grid.Holds(tile, element) || map.MapData.Size() != map.MapTileCount())
        return FillOutcome::Done;
    ElevationTileClass* tiles = map.MapData.Data.data();
    const std::int32_t areaValue = tiles[std::size_t(tile)].TerrainElements[std::size_t(element)];
    if (areaValue == borderValue)
        return FillOutcome::Done;

    const int mapWidth = kElementsPerTileSide * map.MapXTiles;
    const int mapHeight = kElementsPerTileSide * map.MapYTiles;
    std::array<OffsetRect, 3> rects {};
    const int rectCount = ReachOfArea(penSize, rects);
    const std::span<const OffsetRect> reachRects(rects.data(), std::size_t(rectCount));

    try {
        // The area, row-major over the whole map, and its bounds.
        std::vector<std::uint8_t> area(std::size_t(mapWidth) * std::size_t(mapHeight), 0);
        int left = mapWidth, right = -1, top = mapHeight, bottom = -1;
        const FillOutcome outcome = RunFloodFill(
            grid, PlaceOf(tile, element),
            [&](FillPlace place) {
                return tiles[std::size_t(TileOf(place))].TerrainElements[std::size_t(ElementOf(place))] == areaValue;
            },
            [&](FillPlace place) {
                const int x = bordering_detail::MapColumn(map, TileOf(place), ElementOf(place));
                const int y = bordering_detail::MapRow(map, TileOf(place), ElementOf(place));
                area[std::size_t(y) * std::size_t(mapWidth) + std::size_t(x)] = 1;
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            });
        if (outcome != FillOutcome::Done || right < 0 || rectCount == 0)
            return outcome;

        // The window the border can reach: the area's bounds widened by the reach, cut at the map's edges.
        Window areaWindow;
        areaWindow.left = std::max(left - (penSize <= 2 ? 2 : penSize - 1), 0);
        areaWindow.top = std::max(top - (penSize <= 2 ? 2 : penSize - 1), 0);
        areaWindow.width = std::min(right + (penSize <= 2 ? 2 : penSize - 1), mapWidth - 1) - areaWindow.left + 1;
        areaWindow.height = std::min(bottom + (penSize <= 2 ? 2 : penSize - 1), mapHeight - 1) - areaWindow.top + 1;
        const std::size_t cells = std::size_t(areaWindow.width) * std::size_t(areaWindow.height);
        areaWindow.cells.resize(cells);
        for (int y = 0; y < areaWindow.height; ++y)
            std::copy_n(area.data() + std::size_t(areaWindow.top + y) * std::size_t(mapWidth) + std::size_t(areaWindow.left),
                areaWindow.width, areaWindow.Row(y));
        area = {};
        Window reach = areaWindow;
        std::fill(reach.cells.begin(), reach.cells.end(), std::uint8_t(0));
        std::vector<std::uint8_t> widened(cells);
        std::vector<int> counts;
        for (const OffsetRect& rect : reachRects)
            Dilate(areaWindow, reach, rect, widened, counts);

        // Every place of the reach outside the area takes the border value once, where it may.
        const TerrainWriteProtection protection(table);
        for (int y = 0; y < reach.height; ++y) {
            const std::uint8_t* inReach = reach.Row(y);
            const std::uint8_t* inArea = areaWindow.Row(y);
            for (int x = 0; x < reach.width; ++x) {
                if (!inReach[x] || inArea[x])
                    continue;
                const MapElementPosition place = map.ElementPosition(reach.left + x, reach.top + y);
                std::int32_t& value = tiles[std::size_t(place.tile)].TerrainElements[std::size_t(place.element)];
                if (IsInFloodFillBorderingDataRange(value, areaValue) && !protection.Protects(value))
                    value = borderValue;
            }
        }
    }
    catch (const std::bad_alloc&) {
        return FillOutcome::OutOfMemory;
    }
    return FillOutcome::Done;
}
