// Generate LOS in each of the four ways of the LOS actions window, on a map made by code: rolling hills,
// villages, woods, hedges, a river, and stray terrain numbers (negative ones and numbers the elements table
// lacks). Each way runs on the largest map it takes, 600 × 400 tiles (26,600 deployment tiles, the
// 240,000-tile limit), or 255 × 255 for the elevation-tile way, which takes at most 7,281 deployment tiles;
// on one core and on all, which shows what the threads give. Beside each its floor, on as many threads: for
// the ways that walk rays, the cells of every group's rays read once and each pair's bits written once
// (see WalkTheRays); for the way without terrain, a table of the same size filled. And how soon a run
// stops once the user cancels.
//
// Reported per case: the time per pair of deployment tiles, the pairs, the peak resident memory while
// the case ran (the process's high-water mark, reset before each case) and how much of it the run took
// beyond what the process held when it began (the made maps, among them the case's own), and the
// processor time of all its threads with the cores that kept busy on average.
//
//     build/bench/bench_los_calculation --benchmark_filter='original way, all cores'
//     Q7V_BENCH_LONG=1 build/bench/bench_los_calculation --benchmark_filter='original way, one core'
#include <benchmark/benchmark.h>

#include "bench/support/besidefloor.h"
#include "bench/support/largestmap.h"
#include "bench/support/peakmemory.h"

#include "operations/los/losways.h"
#include "platform/processor.h"

#include <QString>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <numeric>
#include <optional>
#include <random>
#include <span>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <time.h>

namespace {

// Terrain numbers of the made maps, as an elements table would hold them: place = number.
enum Kind : int { Grass, Field, Road, Water, Hedge, Wood, House, Barn, Church, Wall, Bush, Orchard, kKinds };

std::vector<LosTerrainKind> Kinds()
{
    std::vector<LosTerrainKind> kinds(kKinds);
    kinds[Hedge] = { 0, 2 };
    kinds[Wood] = { 0, 7 };
    kinds[House] = { 1, 4 };
    kinds[Barn] = { 1, 6 };
    kinds[Church] = { 3, 8 };
    kinds[Wall] = { 0, 3 };
    kinds[Bush] = { 0, 1 };
    kinds[Orchard] = { 0, 4 };
    return kinds;
}

struct MadeMap {
    int xTiles, yTiles;
    std::vector<ElevationTileClass> tiles;

    MadeMap(int x, int y)
        : xTiles(x)
        , yTiles(y)
        , tiles(std::size_t(x) * std::size_t(y))
    {
        std::mt19937 random(unsigned(x * 7919 + y));
        auto chance = [&random](int in) { return std::uniform_int_distribution<int>(0, in - 1)(random) == 0; };
        const int ex = 4 * x, ey = 4 * y;
        // hills: a few broad bumps and long waves, up to about 60 units
        struct Hill {
            double x, y, radius, height;
        };
        std::vector<Hill> hills;
        std::uniform_real_distribution<double> unit(0.0, 1.0);
        for (int h = 0; h < 6 + x * y / 20000; ++h)
            hills.push_back({ unit(random) * ex, unit(random) * ey, 40 + unit(random) * 260, 8 + unit(random) * 40 });
        // villages and woods, placed at random
        struct Patch {
            int x, y, radius;
            Kind kind;
        };
        std::vector<Patch> patches;
        for (int p = 0; p < 4 + x * y / 3000; ++p)
            patches.push_back({ int(unit(random) * ex), int(unit(random) * ey), 10 + int(unit(random) * 60),
                chance(3) ? House : Wood });
        for (int py = 0; py < ey; ++py) {
            for (int px = 0; px < ex; ++px) {
                double elevation = 6 * std::sin(px / 150.0) + 4 * std::cos(py / 110.0);
                for (const Hill& hill : hills) {
                    const double d2 = ((px - hill.x) * (px - hill.x) + (py - hill.y) * (py - hill.y))
                        / (hill.radius * hill.radius);
                    elevation += hill.height / (1 + d2);
                }
                int kind = ((px / 37 + py / 23) % 3 == 0) ? Field : Grass;
                const double river = ex * 0.6 + 40 * std::sin(py / 90.0);
                if (std::abs(px - river) < 6) {
                    kind = Water;
                    elevation -= 3;
                }
                if (py % 211 < 3 || px % 307 < 3)
                    kind = Road;
                if (px % 53 == 0 && kind != Water)
                    kind = Hedge;
                for (const Patch& patch : patches) {
                    const int dx = px - patch.x, dy = py - patch.y;
                    if (dx * dx + dy * dy > patch.radius * patch.radius)
                        continue;
                    if (patch.kind == Wood)
                        kind = chance(5) ? Bush : Wood;
                    else
                        kind = (px / 6 + py / 5) % 4 == 0 ? (chance(40) ? Church : chance(3) ? Barn : House)
                            : (px / 6 + py / 5) % 4 == 1                    ? Orchard
                                                                            : Grass;
                }
                if (chance(400))
                    kind = chance(2) ? -1 : kKinds + 3; // numbers the table lacks
                ElevationTileClass& tile = tiles[std::size_t(px / 4 + (py / 4) * x)];
                const int element = px % 4 + 4 * (py % 4);
                tile.TerrainElements[std::size_t(element)] = kind;
                tile.Elevations[std::size_t(element)] = int(std::lround(elevation));
            }
        }
    }
};

const MadeMap& Map(int x, int y)
{
    static std::vector<std::unique_ptr<MadeMap>> made;
    for (const auto& map : made)
        if (map->xTiles == x && map->yTiles == y)
            return *map;
    made.push_back(std::make_unique<MadeMap>(x, y));
    return *made.back();
}

// No window: the run is told nothing and never cancelled.
class QuietProgress : public LosProgress {
public:
    void Start(int, const QString&) override { }
    void Go(int) override { }
    void SetText(const QString&) override { }
    bool Cancelled() override { return false; }
    std::int64_t Ticks() override { return 0; }
    void Close() override { }
};

// The processor time of every thread of the process so far.
double ProcessCpuSeconds()
{
    timespec now {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

int AllCores()
{
    return UsableProcessors();
}

// The run the arguments ask for: the map's tiles across and down, the threads (0: all cores).
LosRunRequest RequestOf(const benchmark::State& state)
{
    const MadeMap& map = Map(int(state.range(1)), int(state.range(2)));
    LosRunRequest request;
    request.map.xTiles = map.xTiles;
    request.map.yTiles = map.yTiles;
    request.map.tiles = map.tiles;
    request.map.kinds = Kinds();
    request.threads = state.range(3) > 0 ? int(state.range(3)) : AllCores();
    return request;
}

// The floors run on as many threads as the action, each taking runs of viewers as the action's jobs do:
// runs of 8 to 128 viewers starting at a multiple of 8.
template <typename Run> void OnThreads(int threads, int count, Run&& run)
{
    const int length = std::clamp(count / (threads * 64) * 8, 8, 128);
    const int runs = (count + length - 1) / length;
    std::atomic<int> next { 0 };
    const auto job = [&] {
        for (int at = next++; at < runs; at = next++)
            run(at * length, std::min(count, (at + 1) * length));
    };
    std::vector<std::jthread> jobs;
    for (int t = 1; t < std::min(threads, runs); ++t)
        jobs.emplace_back(job);
    job();
}

// The floor of the way without terrain: a table of the same size made and filled.
double FillTheTable(const LosRunRequest& request)
{
    const std::int64_t count = std::int64_t(LosDataClass::MegaTilesAlong(request.map.xTiles))
        * LosDataClass::MegaTilesAlong(request.map.yTiles);
    const std::size_t rowBytes = std::size_t(LosDataClass::ViewCount * LosDataClass::RowBytesFor(count));
    // freed once the time is taken, as the action's table is by its caller
    MappedBlock table;
    const double seconds = Seconds([&] {
        table = MappedBlock(rowBytes * std::size_t(count));
        OnThreads(request.threads, int(count), [&](int first, int last) {
            std::memset(table.get() + std::size_t(first) * rowBytes, 0xFF, std::size_t(last - first) * rowBytes);
        });
        benchmark::DoNotOptimize(table.get());
    });
    return seconds;
}

// What a way that walks rays reads: `grids` grids of `scale` cells to a deployment tile's side (1 for the
// deployment-tile way, 3 for the elevation-tile way, 12 for the original way), laid out so that the cells
// of eight neighbouring deployment tiles, at the same place within each, are side by side; a margin on
// both sides of each row takes the lanes whose line has left the map. Cells of 16 bits, which hold every
// height of these maps: no wider than any way's own (the original way reads its heights in 16 bits on maps
// such as these), and as plain lanes of 16 bits the compiler takes eight at a time without AVX2.
constexpr int kFloorLanes = 8;

template <typename Cell> struct RayFloorGround {
    static constexpr int kLanes = kFloorLanes;
    int x = 0, y = 0, scale = 1, grids = 1;
    std::ptrdiff_t stride = 0;
    std::vector<std::vector<Cell>> values;
    std::vector<std::int64_t> stand; // what each deployment tile stands on

    RayFloorGround(int megaTilesX, int megaTilesY, int cellsToATile, int gridCount)
        : x(megaTilesX)
        , y(megaTilesY)
        , scale(cellsToATile)
        , grids(gridCount)
        , stride(megaTilesX + 2 * kLanes)
        , values(std::size_t(gridCount),
              std::vector<Cell>(std::size_t(stride) * std::size_t(scale * scale * megaTilesY)))
        , stand(std::size_t(megaTilesX) * std::size_t(megaTilesY))
    {
    }
    // Cell `phase` (0 to scale − 1) across of deployment tile column `column`, cell row `row`.
    std::ptrdiff_t Index(int column, int phase, int row) const
    {
        return (std::ptrdiff_t(row) * scale + phase) * stride + kLanes + column;
    }
};

// The primitive directions (a, b) toward later deployment tiles (b > 0, or b = 0 and a > 0) that stay on the
// map, by rows; with each, Bresenham's line along (scale·a, scale·b) from a deployment tile's centre cell as
// far as any tile has a target on it, as the cells' offsets from the first in a RayFloorGround.
struct RayWalks {
    struct Direction {
        int a, b, major; // major: the steps from one target to the next
        std::size_t first; // its walk's first offset
    };
    std::vector<Direction> directions;
    std::vector<std::int32_t> offsets;

    template <typename Ground> explicit RayWalks(const Ground& g)
    {
        const int f = g.scale, x = g.x, y = g.y;
        const std::ptrdiff_t start = g.Index(0, f / 2, f / 2);
        for (int b = 0; b < y; ++b) {
            for (int a = b == 0 ? 1 : 1 - x; a < x; ++a) {
                const int across = a < 0 ? -a : a;
                if (std::gcd(across, b) != 1)
                    continue;
                const int targets = std::min(b > 0 ? (y - 1) / b : x, across > 0 ? (x - 1) / across : y);
                const std::int64_t dx = std::int64_t(f) * across, dy = std::int64_t(f) * b;
                const bool xMajor = dy <= dx;
                const std::int64_t major = xMajor ? dx : dy, minor = xMajor ? dy : dx;
                directions.push_back({ a, b, int(major), offsets.size() });
                std::int64_t error = 2 * minor - major;
                int column = 0, phase = f / 2, row = f / 2;
                const auto stepAcross = [&] {
                    if (a > 0) {
                        if (++phase == f) {
                            phase = 0;
                            ++column;
                        }
                    }
                    else if (phase-- == 0) {
                        phase = f - 1;
                        --column;
                    }
                };
                for (std::int64_t t = 0; t <= major * targets; ++t) {
                    offsets.push_back(std::int32_t(g.Index(column, phase, row) - start));
                    const bool diagonal = error >= 0;
                    error += diagonal ? 2 * (minor - major) : 2 * minor;
                    if (xMajor) {
                        stepAcross();
                        row += diagonal ? 1 : 0;
                    }
                    else {
                        ++row;
                        if (diagonal)
                            stepAcross();
                    }
                }
            }
        }
    }
};

// The highest of the cells at `steps` indices from `walk` on, in each of eight lanes that lie side by side;
// 0 where all are lower. Out of line: inlined into the walk, GCC takes the lanes one by one.
template <typename Cell>
__attribute__((noinline)) std::array<std::int32_t, kFloorLanes> Highest(
    const Cell* cells, const std::int32_t* walk, std::int64_t steps)
{
    std::array<Cell, kFloorLanes> m {};
    for (std::int64_t t = 0; t < steps; ++t) {
        const Cell* at = cells + walk[t];
        for (std::size_t lane = 0; lane < m.size(); ++lane)
            m[lane] = m[lane] > at[lane] ? m[lane] : at[lane];
    }
    std::array<std::int32_t, kFloorLanes> highest {};
    for (std::size_t lane = 0; lane < m.size(); ++lane)
        highest[lane] = m[lane];
    return highest;
}

// The cells of each group's rays read once: for each group of eight viewers in a row, each direction
// walked once out to its farthest target (Bresenham's line, as the ways walk it), the grids' cells
// max-accumulated along it, and at each target the pair judged once (no layer by layer, no walk back) and
// its bits, both ways, written once as one byte into a table of the same size. Before the walks, one pass
// over the map's elements makes the grids.
template <typename Cell> double WalkTheRays(const LosRunRequest& request, RayFloorGround<Cell>& g, const RayWalks& walks)
{
    constexpr int kLanes = kFloorLanes;
    const int f = g.scale, x = g.x, y = g.y, count = x * y;
    std::atomic<std::int64_t> visible { 0 };
    // freed once the time is taken, as the action's table is by its caller
    MappedBlock table;
    const double seconds = Seconds([&] {
        const LosMapInput& map = request.map;
        const int elementsToACell = 12 / f;
        for (auto& grid : g.values)
            std::fill(grid.begin(), grid.end(), 0);
        for (int ty = 0; ty < 3 * y; ++ty) {
            for (int tx = 0; tx < 3 * x; ++tx) {
                const ElevationTileClass& tile = map.tiles[std::size_t(tx + ty * map.xTiles)];
                for (int e = 0; e < kElementsPerTile; ++e) {
                    const int cx = (4 * tx + e % 4) / elementsToACell, cy = (4 * ty + e / 4) / elementsToACell;
                    const std::ptrdiff_t at = g.Index(cx / f, cx % f, cy);
                    const std::int32_t elevation = tile.Elevations[std::size_t(e)];
                    const std::int32_t terrain = tile.TerrainElements[std::size_t(e)];
                    Cell& first = g.values[0][std::size_t(at)];
                    first = Cell(std::max<std::int32_t>(first, elevation));
                    if (g.grids > 1) {
                        Cell& second = g.values[1][std::size_t(at)];
                        Cell& third = g.values[2][std::size_t(at)];
                        second = Cell(std::max<std::int32_t>(second, terrain));
                        third = Cell(std::max<std::int32_t>(third, elevation + terrain));
                    }
                }
            }
        }
        for (int n = 0; n < count; ++n) {
            std::int64_t stand = 0;
            for (const auto& grid : g.values)
                stand += grid[std::size_t(g.Index(n % x, f / 2, (n / x) * f + f / 2))];
            g.stand[std::size_t(n)] = stand;
        }

        // row v holds the pairs of v with the tiles from v on, one byte each: v's four layers toward the
        // target in the low half, the target's toward v in the high one
        const auto rowStart = [count](std::int64_t v) { return std::size_t(v * count - v * (v - 1) / 2); };
        table = MappedBlock(rowStart(count));
        std::uint8_t* bits = table.get();
        const auto set = [&](int viewer, int target, std::uint8_t layers) {
            bits[rowStart(viewer) + std::size_t(target - viewer)] = layers;
        };
        // the table's bytes may alias anything: what the walks read stays in locals
        const int grids = g.grids;
        std::array<const Cell*, 3> cellsOf {};
        for (int grid = 0; grid < grids; ++grid)
            cellsOf[std::size_t(grid)] = g.values[std::size_t(grid)].data();
        const std::int64_t* stands = g.stand.data();
        OnThreads(request.threads, count, [&, f, x, y, count, grids, cellsOf, stands](int first, int last) {
            std::int64_t seen = 0;
            std::vector<std::int64_t> lines; // at each target the grids' maxima summed, eight lanes each
            for (int group = first; group < last;) {
                const int c0 = group % x, r = group / x;
                const int lanes = std::min({ kLanes, last - group, x - c0 });
                for (int lane = 0; lane < lanes; ++lane)
                    set(group + lane, group + lane, 0xFF);
                for (const RayWalks::Direction& direction : walks.directions) {
                    const int a = direction.a, b = direction.b;
                    if (b > y - 1 - r)
                        break;
                    std::array<int, kLanes> counts {};
                    int farthest = 0;
                    for (int lane = 0; lane < lanes; ++lane) {
                        const int c = c0 + lane;
                        int reach = b > 0 ? (y - 1 - r) / b : count;
                        reach = std::min(reach, a > 0 ? (x - 1 - c) / a : a < 0 ? c / -a : count);
                        counts[std::size_t(lane)] = reach;
                        farthest = std::max(farthest, reach);
                    }
                    if (farthest == 0)
                        continue;
                    const std::int32_t* walk = walks.offsets.data() + direction.first;
                    const std::ptrdiff_t start = g.Index(c0, f / 2, r * f + f / 2);
                    const std::int64_t major = direction.major;
                    const std::size_t entry = std::size_t(kLanes) * std::size_t(farthest + 1);
                    lines.assign(entry, 0);
                    for (int grid = 0; grid < grids; ++grid) {
                        std::array<std::int32_t, kLanes> maxima {};
                        for (int k = 1; k <= farthest; ++k) {
                            const std::int64_t from = k == 1 ? 0 : std::int64_t(k - 1) * major + 1;
                            const std::array<std::int32_t, kLanes> stretch = Highest(
                                cellsOf[std::size_t(grid)] + start, walk + from, std::int64_t(k) * major + 1 - from);
                            for (std::size_t lane = 0; lane < maxima.size(); ++lane) {
                                maxima[lane] = std::max(maxima[lane], stretch[lane]);
                                lines[std::size_t(k * kLanes) + lane] += maxima[lane];
                            }
                        }
                    }
                    for (int k = 1; k <= farthest; ++k) {
                        for (int lane = 0; lane < lanes; ++lane) {
                            if (k > counts[std::size_t(lane)])
                                continue;
                            const int viewer = group + lane, target = viewer + k * (a + b * x);
                            const std::uint8_t layers = lines[std::size_t(k * kLanes + lane)]
                                    < stands[std::size_t(viewer)] + stands[std::size_t(target)]
                                ? 0xFF
                                : 0;
                            seen += layers != 0;
                            set(viewer, target, layers);
                        }
                    }
                }
                group += lanes;
            }
            visible += seen;
        });
        benchmark::DoNotOptimize(bits);
    });
    benchmark::DoNotOptimize(visible.load());
    return seconds;
}

// The four flags of a sample of pairs worked out plainly, one pair at a time with its own line, as the
// ways' rules read (values as the ways hold them, see LosHeld), so that a timed run's table is compared
// with something that does not come from its own code path. Short rays are where sight turns, so half the
// sample lies within a few tiles of its viewer.
struct PlainPairs {
    struct Pair {
        int viewer, target;
        std::array<bool, 4> flags;
    };
    std::vector<Pair> pairs;

    static std::int64_t Quotient(std::int64_t a, std::int64_t b) { return b == 0 ? 0 : a / b; }

    static std::vector<std::pair<int, int>> Line(int x0, int y0, int x1, int y1)
    {
        const int dx = std::abs(x1 - x0), dy = std::abs(y1 - y0);
        const int sx = x1 >= x0 ? 1 : -1, sy = y1 >= y0 ? 1 : -1;
        const bool xMajor = dy <= dx;
        const int major = xMajor ? dx : dy, minor = xMajor ? dy : dx;
        std::vector<std::pair<int, int>> cells;
        int x = x0, y = y0, d = 2 * minor - major;
        for (int i = 0; i <= major; ++i) {
            cells.emplace_back(x, y);
            const bool diagonal = d >= 0;
            d += diagonal ? 2 * (minor - major) : 2 * minor;
            if (xMajor || diagonal)
                x += sx;
            if (!xMajor || diagonal)
                y += sy;
        }
        return cells;
    }

    // Mean elevation, ten times the highest level and half the mean height of `side` × `side` map tiles.
    static std::array<std::int64_t, 3> Base(const LosMapInput& map, int x0, int y0, int side)
    {
        std::int64_t elevations = 0, heights = 0, counted = 0, highest = 0;
        for (int y = y0; y < y0 + side; ++y)
            for (int x = x0; x < x0 + side; ++x)
                for (int e = 0; e < kElementsPerTile; ++e) {
                    const ElevationTileClass& tile = map.Tile(x, y);
                    if (!map.ve2 || e == 0) {
                        elevations += tile.Elevations[std::size_t(e)];
                        ++counted;
                    }
                    if (const LosTerrainKind* kind = map.Kind(tile.TerrainElements[std::size_t(e)])) {
                        highest = std::max<std::int64_t>(highest, kind->Level);
                        heights += kind->Height;
                    }
                }
        return { LosHeld(Quotient(elevations, counted)), LosHeld(10 * highest),
            LosHeld(Quotient(Quotient(heights, kElementsPerTile * side * side), 2)) };
    }

    static std::array<bool, 4> Flags(LosWay way, const LosRunRequest& request, int v, int t)
    {
        const LosMapInput& map = request.map;
        const int x = map.xTiles / 3;
        if (v == t || way == LosWay::DistanceOnly)
            return { true, true, true, true };
        std::array<bool, 4> flags {};
        if (way == LosWay::Original) {
            const auto ground = [&](int m) {
                const ElevationTileClass& tile = map.Tile(3 * (m % x) + 1, 3 * (m / x) + 1);
                std::int64_t sum = 0, highest = 0;
                for (int e = 0; e < kElementsPerTile; ++e) {
                    sum += tile.Elevations[std::size_t(e)];
                    if (const LosTerrainKind* kind = map.Kind(tile.TerrainElements[std::size_t(e)]))
                        highest = std::max<std::int64_t>(highest, kind->Level);
                }
                const std::int64_t elevation = LosHeld(map.ve2 ? tile.Elevations[0] : sum / kElementsPerTile);
                return std::int64_t(LosHeld(elevation + LosHeld(10 * highest)));
            };
            const std::int64_t gv = ground(v), gt = ground(t);
            const int eye[4] = { 2, 2, 4, 4 }, body[4] = { 2, 4, 2, 4 };
            const auto line = Line(12 * (v % x) + 6, 12 * (v / x) + 6, 12 * (t % x) + 6, 12 * (t / x) + 6);
            const std::int64_t n = std::int64_t(line.size());
            std::array<std::int64_t, 4> slope {};
            for (int layer = 0; layer < 4; ++layer) {
                const std::int64_t d = (gt + body[layer]) - (gv + eye[layer]);
                slope[std::size_t(layer)] = d == 0 ? 0 : d > 0 ? Quotient(n, d + 1) : -Quotient(n, 1 - d);
            }
            slope[3] = slope[0];
            std::array<int, 4> blocks {};
            for (std::int64_t k = 1; k <= n; ++k) {
                const auto [ex, ey] = line[std::size_t(k - 1)];
                const ElevationTileClass& tile = map.Tile(ex / 4, ey / 4);
                const int e = ex % 4 + 4 * (ey % 4);
                std::int64_t height = map.ve2 ? tile.Elevations[0] : tile.Elevations[std::size_t(e)];
                if (const LosTerrainKind* kind = map.Kind(tile.TerrainElements[std::size_t(e)]))
                    height += 10 * std::int64_t(kind->Level) + 2 * std::int64_t(kind->Height);
                height = LosHeld(height);
                for (int layer = 0; layer < 4; ++layer) {
                    const std::int64_t s = slope[std::size_t(layer)];
                    if (height >= gv + eye[layer] + (s != 0 ? Quotient(k, s) : 0))
                        ++blocks[std::size_t(layer)];
                }
            }
            for (int layer = 0; layer < 4; ++layer)
                flags[std::size_t(layer)] = blocks[std::size_t(layer)] <= request.blockingOriginal[std::size_t(layer)];
            return flags;
        }
        const int f = way == LosWay::MegaTile ? 1 : 3, o = way == LosWay::MegaTile ? 0 : 1;
        std::int64_t maxE = 0, maxB = 0, maxH = 0;
        for (const auto& [cx, cy] : Line(f * (v % x) + o, f * (v / x) + o, f * (t % x) + o, f * (t / x) + o)) {
            const auto cell = f == 1 ? Base(map, 3 * cx, 3 * cy, 3) : Base(map, cx, cy, 1);
            maxE = std::max(maxE, cell[0]);
            maxB = std::max(maxB, cell[1]);
            maxH = std::max(maxH, cell[2]);
        }
        const std::int64_t line = maxH + maxE + 10 * maxB;
        const auto stand = [&](int m) {
            const auto base = Base(map, 3 * (m % x), 3 * (m / x), 3);
            return base[0] + base[1] + base[2];
        };
        const std::int64_t sv = stand(v), st = stand(t);
        for (int layer = 0; layer < 4; ++layer)
            flags[std::size_t(layer)] = request.blockingTolp[std::size_t(2 * layer)] < sv - line
                && request.blockingTolp[std::size_t(2 * layer + 1)] < st - line;
        return flags;
    }

    PlainPairs(LosWay way, const LosRunRequest& request, int count)
    {
        const int x = request.map.xTiles / 3, y = request.map.yTiles / 3, n = x * y;
        std::mt19937 random(unsigned(n + int(way)));
        std::uniform_int_distribution<int> any(0, n - 1), near(-6, 6);
        for (int p = 0; p < count; ++p) {
            const int v = any(random);
            int t = any(random);
            if (p % 2 == 0)
                t = std::clamp(v % x + near(random), 0, x - 1) + x * std::clamp(v / x + near(random), 0, y - 1);
            if (p % 97 == 0)
                t = v;
            pairs.push_back({ v, t, Flags(way, request, v, t) });
        }
    }

    // The first pair whose flags differ from the table's, as a message; empty when none does.
    std::string FirstDifference(const LosDataClass& table) const
    {
        for (const Pair& pair : pairs)
            for (int layer = 0; layer < 4; ++layer)
                if (table.Flag(pair.viewer, pair.target, layer) != pair.flags[std::size_t(layer)])
                    return "the flag of viewer " + std::to_string(pair.viewer) + ", target "
                        + std::to_string(pair.target) + ", layer " + std::to_string(layer)
                        + " is not the one worked out plainly";
        return {};
    }
};

// A checksum of every byte of the table, to tell one run's table from another's.
std::uint64_t Checksum(std::span<const std::uint8_t> bytes)
{
    std::uint64_t sum = 0x9E3779B97F4A7C15ull;
    std::size_t at = 0;
    for (; at + 8 <= bytes.size(); at += 8) {
        std::uint64_t word;
        std::memcpy(&word, bytes.data() + at, 8);
        sum = (sum ^ word) * 0x100000001B3ull + (sum >> 29);
    }
    for (; at < bytes.size(); ++at)
        sum = (sum ^ bytes[at]) * 0x100000001B3ull;
    return sum;
}

// Without limits the way without terrain sees every tile from every tile: every bit of every row set.
bool EveryBitSet(const LosDataClass& table)
{
    const std::int64_t count = table.MegaTilesCount(), rowBytes = table.RowBytes();
    const std::uint8_t last = std::uint8_t(count % 8 == 0 ? 0xFF : (1u << (count % 8)) - 1);
    const std::span<const std::uint8_t> bits = table.Bits();
    for (std::int64_t row = 0; row < count * LosDataClass::ViewCount; ++row) {
        const std::uint8_t* at = bits.data() + row * rowBytes;
        for (std::int64_t b = 0; b + 1 < rowBytes; ++b)
            if (at[b] != 0xFF)
                return false;
        if (at[rowBytes - 1] != last)
            return false;
    }
    return true;
}

// Arguments: the way, the map's tiles across and down, the threads (0: all cores).
void BM_Los(benchmark::State& state)
{
    const auto way = LosWay(state.range(0));
    const LosRunRequest request = RequestOf(state);
    QuietProgress progress;
    // the floor's grids and walks, made before the memory the action takes is measured
    std::optional<RayFloorGround<std::int16_t>> ground;
    std::optional<RayFloorGround<std::int16_t>> narrowGround;
    std::optional<RayWalks> walks;
    const int megaTilesX = LosDataClass::MegaTilesAlong(request.map.xTiles);
    const int megaTilesY = LosDataClass::MegaTilesAlong(request.map.yTiles);
    if (way == LosWay::Original) {
        narrowGround.emplace(megaTilesX, megaTilesY, 12, 1);
        walks.emplace(*narrowGround);
    }
    else if (way != LosWay::DistanceOnly) {
        ground.emplace(megaTilesX, megaTilesY, way == LosWay::ElevationTile ? 3 : 1, 3);
        walks.emplace(*ground);
    }
    const PlainPairs plain(way, request, 600);
    std::optional<std::uint64_t> firstSum;
    ResetPeakMemory();
    const double before = StatusMB("VmRSS:");
    std::int64_t pairs = 0;
    // Each run's wall and processor seconds, the untimed warm-up first.
    std::vector<double> seconds, cpuSeconds;
    const auto generate = [&] {
        const double cpuStart = ProcessCpuSeconds();
        LosRunResult result;
        const double run = Seconds([&] { result = RecalculateLos(way, request, progress); });
        seconds.push_back(run);
        cpuSeconds.push_back(ProcessCpuSeconds() - cpuStart);
        if (result.end != LosRunEnd::Complete)
            state.SkipWithError("the run did not complete");
        pairs = std::int64_t(result.table.MegaTilesCount()) * result.table.MegaTilesCount();
        benchmark::DoNotOptimize(result.table.Bits().data());
        // Untimed: the first run's table is every later run's, the sampled pairs hold their plain flags,
        // and without terrain every bit is set.
        const std::uint64_t sum = Checksum(result.table.Bits());
        if (!firstSum)
            firstSum = sum;
        else if (sum != *firstSum)
            state.SkipWithError("a run's table differs from the first run's");
        if (const std::string difference = plain.FirstDifference(result.table); !difference.empty())
            state.SkipWithError(difference.c_str());
        if (way == LosWay::DistanceOnly && !EveryBitSet(result.table))
            state.SkipWithError("a pair is not visible in a run without terrain or limits");
        return run;
    };
    // Without limits the way without terrain sets every bit of its table, a row at a time: it does its floor's
    // work and no more. Its time is mostly the system handing out the table's fresh pages, which beside other
    // work costs more at one moment than the next, so it takes five times the rounds, over which the two meet.
    const bool ownFloor = way == LosWay::DistanceOnly && request.limits == std::array<int, 4> { -1, -1, -1, -1 };
    BesideFloor(
        state, generate,
        [&] {
            return narrowGround ? WalkTheRays(request, *narrowGround, *walks)
                : ground        ? WalkTheRays(request, *ground, *walks)
                                : FillTheTable(request);
        },
        ownFloor ? 5 * BenchRounds() : BenchRounds());
    if (ownFloor)
        MarkOwnFloor(state);
    // The counters are of one run: the median of the timed runs, the warm-up left out.
    if (seconds.size() > 1) {
        seconds.erase(seconds.begin());
        cpuSeconds.erase(cpuSeconds.begin());
    }
    const double oneRun = Median(seconds);
    const double oneRunCpu = Median(cpuSeconds);
    state.counters["threads"] = request.threads;
    state.counters["pairs_M"] = double(pairs) / 1e6;
    state.counters["ns_per_pair"] = pairs > 0 ? oneRun * 1e9 / double(pairs) : 0;
    state.counters["peak_MB"] = StatusMB("VmHWM:");
    state.counters["run_MB"] = StatusMB("VmHWM:") - before;
    // The processor time of all threads, and how many cores the run kept busy on average: on a machine
    // shared with other work the wall time says little about the speed-up, these say what the run asked.
    state.counters["cpu_s"] = oneRunCpu;
    state.counters["busy_cores"] = oneRun > 0 ? oneRunCpu / oneRun : 0;
    state.SetLabel("2x");
}

// How long a run takes to stop once the user has cancelled, a quarter of a second after it began: well
// inside the shortest of these runs, which on many cores ends within about a second. Arguments as above.
class CancellingProgress : public QuietProgress {
public:
    bool Cancelled() override
    {
        const auto now = std::chrono::steady_clock::now();
        if (now - start < std::chrono::milliseconds(250))
            return false;
        if (!cancelled)
            cancelledAt = now;
        cancelled = true;
        return true;
    }
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
    std::chrono::steady_clock::time_point cancelledAt;
    bool cancelled = false;
};

void BM_LosCancel(benchmark::State& state)
{
    const auto way = LosWay(state.range(0));
    const LosRunRequest request = RequestOf(state);
    double stopMs = 0;
    for (auto _ : state) {
        CancellingProgress progress;
        LosRunResult result = RecalculateLos(way, request, progress);
        if (result.end != LosRunEnd::Cancelled) {
            state.SkipWithError("the run was not cancelled");
            return;
        }
        const auto stop = std::chrono::steady_clock::now() - progress.cancelledAt;
        stopMs = std::chrono::duration<double, std::milli>(stop).count();
        state.SetIterationTime(std::chrono::duration<double>(stop).count());
    }
    state.counters["threads"] = request.threads;
    state.counters["stop_ms"] = stopMs;
    // The time shown is the stop's: the user waits that long after Cancel.
    state.SetLabel("100 ms");
}

bool QuickForm()
{
    const char* quick = std::getenv("Q7V_BENCH_QUICK");
    return quick && std::strcmp(quick, "1") == 0;
}

// Whether the cases of a minute or more are asked for (Q7V_BENCH_LONG=1): generating the original way on one
// core. The full form (scripts/bench) leaves them out.
bool LongCases()
{
    const char* asked = std::getenv("Q7V_BENCH_LONG");
    return asked && std::strcmp(asked, "1") == 0;
}

// The quick form (scripts/bench --quick) generates by deployment tiles on all cores only: the others take
// several seconds to half a minute each in its rounds. Arguments: the way, the map's tiles across and down,
// the threads (0: all cores).
[[maybe_unused]] const bool kRegistered = [] {
    const struct {
        const char* name;
        LosWay way;
    } ways[] = { { "generate LOS without checking terrain", LosWay::DistanceOnly },
        { "generate LOS the original way", LosWay::Original },
        { "generate LOS by elevation tiles", LosWay::ElevationTile },
        { "generate LOS by deployment tiles", LosWay::MegaTile } };
    for (const auto& [name, way] : ways) {
        const bool elevationTile = way == LosWay::ElevationTile;
        const auto [x, y] = elevationTile ? std::pair { 255, 255 } : std::pair { kLargestMapWidth, kLargestMapHeight };
        const std::string size = elevationTile ? ", 255 x 255 tiles" : "";
        for (const int threads : { 1, 0 }) {
            const bool quick = threads == 0 && way == LosWay::MegaTile;
            const bool minutes = threads == 1 && way == LosWay::Original;
            if (QuickForm() ? quick : !minutes || LongCases())
                Case((name + size + (threads == 1 ? ", one core" : ", all cores")).c_str(), BM_Los)
                    ->Args({ int(way), x, y, threads })
                    ->Iterations(1);
        }
    }
    const auto cancel = [](const char* name, LosWay way, int threads) {
        Case(name, BM_LosCancel)->Args({ int(way), kLargestMapWidth, kLargestMapHeight, threads })->Iterations(1);
    };
    cancel("cancel generating LOS the original way, one core", LosWay::Original, 1);
    cancel("cancel generating LOS the original way, all cores", LosWay::Original, 0);
    cancel("cancel generating LOS by deployment tiles, all cores", LosWay::MegaTile, 0);
    return true;
}();

} // namespace
