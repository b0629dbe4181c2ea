#include "operations/fills/bordering.h"

#include "operations/writeprotection.h"

#include <algorithm>
#include <array>
#include <cstring>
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

// A window of the map's element grid, one byte per element, its rows `stride` bytes apart.
struct Window {
    int left = 0, top = 0, width = 0, height = 0;
    std::uint8_t* cells = nullptr;
    std::size_t stride = 0;
    std::uint8_t* Row(int y) const { return cells + std::size_t(y) * stride; }
};

// Adds to `reach` every cell within `rect` of a cell of `area` (windows of the same size). Each row's runs
// of the area are widened first, then the widened rows are carried down the columns through running counts.
void Dilate(const Window& area, const Window& reach, const OffsetRect& rect, std::vector<std::uint8_t>& widenedCells,
    std::vector<std::uint16_t>& counts)
{
    const int width = area.width;
    const int height = area.height;
    // widened(x, y): some area cell in row y at x - right .. x - left.
    std::fill(widenedCells.begin(), widenedCells.end(), std::uint8_t(0));
    const Window widened { 0, 0, width, height, widenedCells.data(), std::size_t(width) };
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* row = area.Row(y);
        std::uint8_t* out = widened.Row(y);
        for (int x = 0; x < width;) {
            const auto* start = static_cast<const std::uint8_t*>(std::memchr(row + x, 1, std::size_t(width - x)));
            if (!start)
                break;
            const int from = int(start - row);
            const auto* end = static_cast<const std::uint8_t*>(std::memchr(start, 0, std::size_t(width - from)));
            const int to = end ? int(end - row) - 1 : width - 1;
            const int low = std::max(from + rect.left, 0);
            const int high = std::min(to + rect.right, width - 1);
            if (low <= high)
                std::memset(out + low, 1, std::size_t(high - low + 1));
            x = to + 1;
        }
    }
    // reach(x, y) |= some widened cell in column x at y - bottom .. y - top, counted row by row.
    counts.assign(std::size_t(width), 0);
    std::uint16_t* count = counts.data();
    const auto add = [&](int y, int step) {
        if (y < 0 || y >= height)
            return;
        const std::uint8_t* row = widened.Row(y);
        for (int x = 0; x < width; ++x)
            count[x] = std::uint16_t(count[x] + step * row[x]);
    };
    for (int y = -rect.bottom; y < -rect.top; ++y)
        add(y, 1);
    for (int y = 0; y < height; ++y) {
        add(y - rect.top, 1);
        std::uint8_t* row = reach.Row(y);
        for (int x = 0; x < width; ++x)
            row[x] |= count[x] > 0;
        add(y - rect.bottom, -1);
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
    const FillSeed seed = ElementSeed(map, tile, element);
    if (!grid.Holds(seed.x, seed.y) || map.MapData.Size() != map.MapTileCount())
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
        // The area, row-major over the whole map, and its bounds. The area keeps its terrain; its mark here
        // is what keeps the walk from taking a place twice.
        std::vector<std::uint8_t> area(std::size_t(mapWidth) * std::size_t(mapHeight), 0);
        struct Bounds {
            int left, right, top, bottom;
        } bounds { mapWidth, -1, mapHeight, -1 };
        struct Row {
            ElementRow terrain;
            std::uint8_t* inArea;
            std::int32_t areaValue;
            int y;
            Bounds& bounds;
            bool Accepts(int x) const { return !inArea[x] && terrain[x] == areaValue; }
            void Take(int from, int to) const
            {
                std::fill(inArea + from, inArea + to + 1, std::uint8_t(1));
                bounds.left = std::min(bounds.left, from);
                bounds.right = std::max(bounds.right, to);
                bounds.top = std::min(bounds.top, y);
                bounds.bottom = std::max(bounds.bottom, y);
            }
        };
        const FillOutcome outcome = RunSpanFill(grid, seed.x, seed.y, [&](int y) {
            return Row { ElementRow(map, y, &ElevationTileClass::TerrainElements),
                area.data() + std::size_t(y) * std::size_t(mapWidth), areaValue, y, bounds };
        });
        const auto [left, right, top, bottom] = bounds;
        if (right < 0 || rectCount == 0)
            return outcome;

        // The window the border can reach: the area's bounds widened by the reach, cut at the map's edges.
        const int margin = penSize <= 2 ? 2 : penSize - 1;
        Window areaWindow;
        areaWindow.left = std::max(left - margin, 0);
        areaWindow.top = std::max(top - margin, 0);
        areaWindow.width = std::min(right + margin, mapWidth - 1) - areaWindow.left + 1;
        areaWindow.height = std::min(bottom + margin, mapHeight - 1) - areaWindow.top + 1;
        areaWindow.stride = std::size_t(mapWidth);
        areaWindow.cells = area.data() + std::size_t(areaWindow.top) * areaWindow.stride + std::size_t(areaWindow.left);
        const std::size_t cells = std::size_t(areaWindow.width) * std::size_t(areaWindow.height);
        std::vector<std::uint8_t> reachCells(cells, 0);
        Window reach = areaWindow;
        reach.cells = reachCells.data();
        reach.stride = std::size_t(areaWindow.width);
        std::vector<std::uint8_t> widened(cells);
        std::vector<std::uint16_t> counts;
        for (const OffsetRect& rect : reachRects)
            Dilate(areaWindow, reach, rect, widened, counts);

        // Every place of the reach outside the area takes the border value once, where it may.
        const TerrainWriteProtection protection(table);
        for (int y = 0; y < reach.height; ++y) {
            std::uint8_t* border = reach.Row(y);
            const std::uint8_t* inArea = areaWindow.Row(y);
            for (int x = 0; x < reach.width; ++x)
                border[x] &= std::uint8_t(1 - inArea[x]);
            ElementRow terrain(map, reach.top + y, &ElevationTileClass::TerrainElements);
            for (int x = 0; x < reach.width;) {
                const auto* next
                    = static_cast<const std::uint8_t*>(std::memchr(border + x, 1, std::size_t(reach.width - x)));
                if (!next)
                    break;
                x = int(next - border);
                std::int32_t& value = terrain[reach.left + x];
                if (IsInFloodFillBorderingDataRange(value, areaValue) && !protection.Protects(value))
                    value = borderValue;
                ++x;
            }
        }
    }
    catch (const std::bad_alloc&) {
        return FillOutcome::OutOfMemory;
    }
    return FillOutcome::Done;
}
