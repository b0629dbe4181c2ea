/*
 * Computes line-of-sight tables by brute force for comparison in tests. ReferenceLosTable turns
 * away unfit maps, fills the tile values, then judges each viewer and target pair by itself: reach
 * first, then the rule of the way. The original way counts blocking elements along a line, the
 * deployment-tile and elevation-tile ways compare both ends with maxima along a line, and the
 * distance way stops at reach. Nothing is kept from one pair to the next, which makes it slow but
 * easy to follow.
 */
#include "losreference.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Truncates toward zero, so -17 / 16 gives -1, and answers 0 for a zero divisor.
std::int64_t Quotient(std::int64_t a, std::int64_t b)
{
    return b == 0 ? 0 : a / b;
}

// Null for a negative number or one at or past the count of kinds; callers then skip the element.
// The pointer goes into map.kinds and lasts only as long as that list is unchanged.
const LosTerrainKind* KindOf(const LosMapInput& map, std::int32_t terrain)
{
    if (terrain >= 0 && terrain < std::int32_t(map.kinds.size()))
        return &map.kinds[std::size_t(terrain)];
    return nullptr;
}

// Row by row, without a range check: callers must pass a tile on the map.
const ElevationTileClass& TileAt(const LosMapInput& map, int x, int y)
{
    return map.tiles[std::size_t(x + y * map.xTiles)];
}

// The base values of an area of map tiles: mean elevation, 10 × highest level, half the mean height.
struct Base {
    std::int32_t elevation = 0, buildings = 0, height = 0;
};

Base AreaBase(const LosMapInput& map, int x0, int y0, int side)
{
    std::int64_t elevationSum = 0, heightSum = 0;
    // Starting at 0 keeps negative levels from pulling the result below 0.
    std::int32_t highest = 0;
    int elevations = 0;
    for (int y = y0; y < y0 + side; ++y) {
        for (int x = x0; x < x0 + side; ++x) {
            const ElevationTileClass& tile = TileAt(map, x, y);
            for (int j = 0; j < 16; ++j) {
                // On VE2 maps entry 0 stands for the whole tile, so an area of side 3 averages 9
                // elevations there and 144 otherwise. Terrain is read from all 16 elements either
                // way.
                if (!map.ve2 || j == 0) {
                    elevationSum += tile.Elevations[std::size_t(j)];
                    ++elevations;
                }
                if (const LosTerrainKind* kind = KindOf(map, tile.TerrainElements[std::size_t(j)])) {
                    if (kind->Level > highest)
                        highest = kind->Level;
                    heightSum += kind->Height;
                }
            }
        }
    }
    // Elements without a kind still count in the divisor: one height of 40 in a single tile gives
    // 40 / 16 = 2, then 2 / 2 = 1.
    const int elements = 16 * side * side;
    return { LosHeld(Quotient(elevationSum, elevations)), LosHeld(10 * std::int64_t(highest)),
        LosHeld(Quotient(Quotient(heightSum, elements), 2)) };
}

// A limit of 0 shuts out even the tile itself, and a negative one reaches everywhere. Otherwise
// column and row distance must both be below the limit, so 1 reaches just the tile itself and 2
// adds its eight neighbours.
bool WithinReach(int limit, int v, int t, int megaTilesX)
{
    if (v == t)
        return limit != 0;
    const int dc = std::abs(t % megaTilesX - v % megaTilesX);
    const int dr = std::abs(t / megaTilesX - v / megaTilesX);
    return limit < 0 || (dc < limit && dr < limit);
}

// Ground plus 10 per level plus twice the height: ground 5, level 2 and height 3 give 5 + 20 + 6 =
// 31. Unlike in AreaBase, a negative level lowers the result.
std::int32_t ElementHeight(const LosMapInput& map, int ex, int ey)
{
    const ElevationTileClass& tile = TileAt(map, ex / 4, ey / 4);
    const int j = ex % 4 + 4 * (ey % 4);
    std::int64_t height = map.ve2 ? tile.Elevations[0] : tile.Elevations[std::size_t(j)];
    if (const LosTerrainKind* kind = KindOf(map, tile.TerrainElements[std::size_t(j)]))
        height += 10 * std::int64_t(kind->Level) + 2 * std::int64_t(kind->Height);
    return LosHeld(height);
}

// Reads just the centre map tile of the deployment tile: with three deployment tiles in a row,
// number 4 has its centre at (4, 4). The two parts are stored when a record is given; pass null
// when only the sum is wanted.
std::int32_t OriginalGround(const LosMapInput& map, int megaTile, int megaTilesX, LOSTileClass* record)
{
    const int cx = 3 * (megaTile % megaTilesX) + 1;
    const int cy = 3 * (megaTile / megaTilesX) + 1;
    const ElevationTileClass& tile = TileAt(map, cx, cy);
    std::int64_t sum = 0;
    for (std::int32_t value : tile.Elevations)
        sum += value;
    const std::int32_t elevation = LosHeld(map.ve2 ? tile.Elevations[0] : Quotient(sum, 16));
    std::int32_t highest = 0;
    for (std::int32_t terrain : tile.TerrainElements)
        if (const LosTerrainKind* kind = KindOf(map, terrain))
            highest = std::max(highest, kind->Level);
    const std::int32_t buildings = LosHeld(10 * std::int64_t(highest));
    if (record) {
        record->OriginalBaseElevation = elevation;
        record->OriginalBaseBuildings = buildings;
    }
    return LosHeld(std::int64_t(elevation) + buildings);
}

} // namespace

// Steps along the longer axis and moves the other one whenever d is not negative. From (0, 0) to
// (3, 1) it gives (0, 0), (1, 0), (2, 1), (3, 1). A tie moves diagonally, so direction matters:
// (0, 0) to (2, 1) passes (1, 1), but the way back passes (1, 0). Callers must keep the order from
// viewer to target.
std::vector<std::pair<int, int>> ReferenceLine(int x0, int y0, int x1, int y1)
{
    const int dx = std::abs(x1 - x0), dy = std::abs(y1 - y0);
    const int sx = x1 >= x0 ? 1 : -1, sy = y1 >= y0 ? 1 : -1;
    std::vector<std::pair<int, int>> cells;
    int x = x0, y = y0;
    if (dy <= dx) {
        int d = 2 * dy - dx;
        for (int i = 0; i <= dx; ++i) {
            cells.emplace_back(x, y);
            if (d < 0) {
                d += 2 * dy;
                x += sx;
            }
            else {
                d += 2 * (dy - dx);
                x += sx;
                y += sy;
            }
        }
    }
    else {
        int d = 2 * dx - dy;
        for (int i = 0; i <= dy; ++i) {
            cells.emplace_back(x, y);
            if (d < 0) {
                d += 2 * dx;
                y += sy;
            }
            else {
                d += 2 * (dx - dy);
                x += sx;
                y += sy;
            }
        }
    }
    return cells;
}

std::array<int, 4> ReferenceOriginalCounts(const LosRunRequest& request, int viewer, int target)
{
    const LosMapInput& map = request.map;
    const int megaTilesX = map.xTiles / 3;
    const std::int64_t gv = OriginalGround(map, viewer, megaTilesX, nullptr);
    const std::int64_t gt = OriginalGround(map, target, megaTilesX, nullptr);
    const int eye[4] = { 2, 2, 4, 4 }, body[4] = { 2, 4, 2, 4 };
    // A deployment tile is 12 elements wide, and offset 6 lies in its centre map tile. Two tiles
    // side by side give a line of 13 elements.
    const auto line = ReferenceLine(12 * (viewer % megaTilesX) + 6, 12 * (viewer / megaTilesX) + 6,
        12 * (target % megaTilesX) + 6, 12 * (target / megaTilesX) + 6);
    const std::int64_t n = std::int64_t(line.size());
    std::int64_t s[4];
    for (int layer = 0; layer < 4; ++layer) {
        const std::int64_t d = (gt + body[layer]) - (gv + eye[layer]);
        // s is the number of elements per unit of rise or fall. With n = 13, d = 3 gives 13 / 4 =
        // 3 and d = -3 gives -3. A difference too steep for the line, such as d = 20, gives 0,
        // which the loop below treats as level sight.
        s[layer] = d == 0 ? 0 : d > 0 ? Quotient(n, d + 1) : -Quotient(n, 1 - d);
    }
    // Eye and body are equal in both layers, so the rise is gt - gv for each and one slope serves
    // both.
    s[3] = s[0];
    std::array<int, 4> blocks {};
    for (std::int64_t k = 1; k <= n; ++k) {
        const auto [ex, ey] = line[std::size_t(k - 1)];
        const std::int64_t h = ElementHeight(map, ex, ey);
        for (int layer = 0; layer < 4; ++layer) {
            const std::int64_t sight = gv + eye[layer] + (s[layer] != 0 ? Quotient(k, s[layer]) : 0);
            // An element exactly at sight height blocks too. The line includes both ends, so the
            // viewer's and the target's own elements can count.
            if (h >= sight)
                ++blocks[std::size_t(layer)];
        }
    }
    return blocks;
}

LosDataClass ReferenceLosTable(LosWay way, const LosRunRequest& request)
{
    const LosMapInput& map = request.map;
    LosDataClass table;
    const bool terrain = way != LosWay::DistanceOnly;
    if (terrain && (!map.HasTileData() || map.kinds.empty()))
        return table;
    const std::int64_t count = std::int64_t(map.xTiles / 3) * (map.yTiles / 3);
    // Nine map tiles per deployment tile must stay within 65535 for the elevation-tile way, so it
    // takes at most 7281 deployment tiles: 9 × 7281 = 65529.
    if (count > 65536 || (way == LosWay::ElevationTile && 9 * count > 65535))
        return table;
    if (table.Build(map.xTiles, map.yTiles) != LosDataClass::BuildResult::Built)
        return table;
    const int x = table.MegaTilesX();
    const int n = table.MegaTilesCount();

    // tile values
    std::vector<std::int64_t> stand(static_cast<std::size_t>(n));
    std::vector<std::int32_t> ground(static_cast<std::size_t>(n));
    for (int t = 0; t < n; ++t) {
        LOSTileClass& record = table.MegaTile(t);
        if (way == LosWay::Original) {
            ground[std::size_t(t)] = OriginalGround(map, t, x, &record);
        }
        else if (terrain) {
            const Base base = AreaBase(map, 3 * (t % x), 3 * (t / x), 3);
            record.BaseElevation = base.elevation;
            record.BaseBuildings = base.buildings;
            record.BaseHeight = base.height;
            stand[std::size_t(t)] = std::int64_t(base.elevation) + base.buildings + base.height;
        }
    }

    const auto& limits = request.limits;
    // This comes after the tile values, so the table returned here has them filled in but no flag
    // set.
    if (std::all_of(limits.begin(), limits.end(), [](int limit) { return limit == 0; }) || n <= 3)
        return table;

    for (int v = 0; v < n; ++v) {
        for (int t = 0; t < n; ++t) {
            std::array<bool, 4> flag {};
            // every flag needs its pair within reach: a pair out of every layer's reach stays false
            bool reached = false;
            for (int layer = 0; layer < 4; ++layer)
                reached = reached || WithinReach(limits[std::size_t(layer)], v, t, x);
            if (!reached)
                continue;
            // A tile's view of itself depends on reach alone, whatever its terrain.
            if (v == t || way == LosWay::DistanceOnly) {
                for (int layer = 0; layer < 4; ++layer)
                    flag[std::size_t(layer)] = WithinReach(limits[std::size_t(layer)], v, t, x);
            }
            else if (way == LosWay::Original) {
                const std::array<int, 4> blocks = ReferenceOriginalCounts(request, v, t);
                // Counts start at 0, so a threshold of -1 refuses every pair of different tiles.
                for (int layer = 0; layer < 4; ++layer)
                    flag[std::size_t(layer)] = blocks[std::size_t(layer)] <= request.blockingOriginal[std::size_t(layer)]
                        && WithinReach(limits[std::size_t(layer)], v, t, x);
            }
            else {
                // the line's maxima over deployment tiles, or over the map tiles between the centres
                const int f = way == LosWay::MegaTile ? 1 : 3;
                const int o = way == LosWay::MegaTile ? 0 : 1;
                // Starting at 0 means that ground below 0 along the line counts as 0, while
                // `stand` may be negative. The three maxima may come from different cells.
                std::int64_t maxE = 0, maxB = 0, maxH = 0;
                for (auto [cx, cy] : ReferenceLine(f * (v % x) + o, f * (v / x) + o, f * (t % x) + o, f * (t / x) + o)) {
                    const Base cell = f == 1 ? AreaBase(map, 3 * cx, 3 * cy, 3) : AreaBase(map, cx, cy, 1);
                    maxE = std::max<std::int64_t>(maxE, cell.elevation);
                    maxB = std::max<std::int64_t>(maxB, cell.buildings);
                    maxH = std::max<std::int64_t>(maxH, cell.height);
                }
                const std::int64_t line = maxH + maxE + 10 * maxB;
                // Thresholds come in pairs, the viewer's at 2 × layer and the target's right after
                // it, and the comparison is strict: a stand of 12 against a line of 15 gives -3,
                // which passes a threshold of -4 but not -3.
                for (int layer = 0; layer < 4; ++layer)
                    flag[std::size_t(layer)] = request.blockingTolp[std::size_t(2 * layer)] < stand[std::size_t(v)] - line
                        && request.blockingTolp[std::size_t(2 * layer + 1)] < stand[std::size_t(t)] - line
                        && WithinReach(limits[std::size_t(layer)], v, t, x);
            }
            for (int layer = 0; layer < 4; ++layer)
                table.SetFlag(v, t, layer, flag[std::size_t(layer)]);
        }
    }
    return table;
}
