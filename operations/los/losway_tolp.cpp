// The deployment-tile way and the elevation-tile way: each pair is judged by the highest ground,
// building and height values on its line, against what viewer and target stand on.
#include "operations/los/loslanes.h"
#include "platform/processor.h"

namespace {

// What both ways judge by, made once per run.
struct TolpGround {
    // With 3, a ray is walked in map tiles while viewers and targets stay deployment tiles, so
    // every cell coordinate below is a tile coordinate times this plus the centre offset.
    int scale = 1; // cells to a deployment tile's side: 1 deployment tiles, 3 map tiles
    LosLaneGrid elevation;
    LosLaneGrid buildings;
    LosLaneGrid height;
    std::vector<std::int64_t> stand; // BaseElevation + BaseBuildings + BaseHeight per deployment tile
    std::array<int, 4> limits {};
    // Pairs per view: entry 2 * view is the viewer side, 2 * view + 1 the target side.
    std::array<int, 8> thresholds {};
};

// The line's three maxima, eight lanes each; they start at 0. Stored as three lane vectors in a row.
struct LaneMaxima {
    LosLanes elevation {}, buildings {}, height {};
};

// The three values of the eight lanes' cells at `index`.
__attribute__((always_inline)) inline LaneMaxima CellsAt(const TolpGround& g, std::ptrdiff_t index)
{
    // One index serves all three grids, which holds only because they are built with the same
    // scale and size.
    return { LosLoad(g.elevation.Data() + index), LosLoad(g.buildings.Data() + index),
        LosLoad(g.height.Data() + index) };
}

__attribute__((always_inline)) inline LaneMaxima Load(const std::int32_t* from)
{
    return { LosLoad(from), LosLoad(from + kLosLanes), LosLoad(from + 2 * kLosLanes) };
}

// The order elevation, buildings, height is shared with Load and LineValue; change all three
// together.
__attribute__((always_inline)) inline void Store(std::int32_t* to, const LaneMaxima& m)
{
    LosStore(to, m.elevation);
    LosStore(to + kLosLanes, m.buildings);
    LosStore(to + 2 * kLosLanes, m.height);
}

// Each maximum is kept on its own, so the three may come from different cells: elevation 40 from
// one and height 8 from another count as 48, though no single cell reaches that.
__attribute__((always_inline)) inline void TakeHigher(LaneMaxima& m, const LaneMaxima& cells)
{
    m.elevation = LosMax(m.elevation, cells.elevation);
    m.buildings = LosMax(m.buildings, cells.buildings);
    m.height = LosMax(m.height, cells.height);
}

// A building level weighs ten times as much on the line as in a stand value.
inline std::int64_t LineValue(const std::int32_t* maxima, int lane)
{
    // Elevation 30, buildings 2 and height 5 give 5 + 30 + 20 = 55 here, but 37 as a stand value.
    // Widening before the sums keeps them from overflowing 32 bits.
    return std::int64_t(maxima[2 * kLosLanes + lane]) + maxima[lane] + 10 * std::int64_t(maxima[kLosLanes + lane]);
}

// Handed in by the caller so the vectors keep their capacity from ray to ray. Old contents stay
// too, so a ray may read only the entries it has written itself.
struct TolpBuffers {
    std::vector<std::int32_t> out; // maxima at each target, three lane vectors per target
    std::vector<std::int32_t> back; // maxima of the walks back
    std::vector<std::int32_t> cells; // the cells of the longest walk back
};

// Handles one ray direction for up to eight neighbouring viewers of row r, starting at column c0,
// and judges each pair both ways. It is forced inline so that each wrapper below compiles it for
// its own instruction set. ray.farthest must be at least 1, as the outward loop ends only on
// reaching that target.
__attribute__((always_inline)) inline void TolpRayBody(const TolpGround& g, const LosGroupRay& ray, int c0, int r,
    int lanes, int megaTilesX, TolpBuffers& buffers, LosChunk& chunk)
{
    const int f = g.scale;
    // The middle cell of a deployment tile: 0 at scale 1, 1 at scale 3.
    const int centre = f / 2;
    // Walk steps from one target to the next: scale 3 and major 2 give 6, so with farthest 5 the
    // whole walk takes 30 steps.
    const std::int64_t period = std::int64_t(f) * ray.major;
    const std::int64_t last = period * ray.farthest;
    constexpr std::size_t kEntry = 3 * kLosLanes;

    // Out along the ray: the maxima at each target are those of its line.
    buffers.out.resize(kEntry * std::size_t(ray.farthest + 1));
    {
        LosLaneWalk walk(
            g.elevation, f * c0 + centre, f * r + centre, std::int64_t(f) * ray.a, std::int64_t(f) * ray.b);
        LaneMaxima maxima;
        std::int64_t next = period;
        int k = 1;
        for (std::int64_t t = 0;; ++t) {
            // Taken before the test for a target, so the line includes both the viewer's cell and
            // the target's.
            TakeHigher(maxima, CellsAt(g, walk.Index()));
            if (t == next) {
                Store(buffers.out.data() + kEntry * std::size_t(k), maxima);
                if (k == ray.farthest)
                    break;
                ++k;
                next += period;
            }
            walk.Step();
        }
    }

    // Back from the farthest target: with a tie the walks back pass other cells, and each target's walk
    // back is the tail of the farthest one's.
    if (ray.tie) {
        buffers.cells.resize(kEntry * std::size_t(last + 1));
        buffers.back.resize(kEntry * std::size_t(ray.farthest + 1));
        LosLaneWalk walk(g.elevation, f * (c0 + ray.farthest * ray.a) + centre, f * (r + ray.farthest * ray.b) + centre,
            -std::int64_t(f) * ray.a, -std::int64_t(f) * ray.b);
        for (std::int64_t t = 0; t <= last; ++t) {
            Store(buffers.cells.data() + kEntry * std::size_t(t), CellsAt(g, walk.Index()));
            walk.Step();
        }
        // Gathered from the viewer's end towards the farthest target, so one pass yields every
        // target's walk back. With period 2 and farthest 3, last is 6, and the entries for k = 1,
        // 2, 3 are stored at t = 4, 2 and 0.
        LaneMaxima tail;
        std::int64_t at = last - period;
        int k = 1;
        for (std::int64_t t = last; t >= 0 && k <= ray.farthest; --t) {
            TakeHigher(tail, Load(buffers.cells.data() + kEntry * std::size_t(t)));
            if (t == at) {
                Store(buffers.back.data() + kEntry * std::size_t(k), tail);
                ++k;
                at -= period;
            }
        }
    }

    const std::array<int, 8>& th = g.thresholds;
    const int step = ray.a + ray.b * megaTilesX;
    for (int k = 1; k <= ray.farthest; ++k) {
        const std::int32_t* out = buffers.out.data() + kEntry * std::size_t(k);
        // Without a tie both directions pass the same cells, so the outward maxima serve for the
        // way back.
        const std::int32_t* back = ray.tie ? buffers.back.data() + kEntry * std::size_t(k) : out;
        const std::int64_t distance = std::int64_t(k) * ray.major;
        for (int lane = 0; lane < lanes; ++lane) {
            // The walks run to ray.farthest for all lanes; entries beyond a lane's own count are
            // meaningless and must not be judged.
            if (k > ray.counts[std::size_t(lane)])
                continue;
            const int viewer = c0 + lane + r * megaTilesX;
            const int target = viewer + k * step;
            const std::int64_t standViewer = g.stand[std::size_t(viewer)];
            const std::int64_t standTarget = g.stand[std::size_t(target)];
            const std::int64_t lineOut = LineValue(out, lane);
            const std::int64_t lineBack = LineValue(back, lane);
            for (int view = 0; view < LosDataClass::ViewCount; ++view) {
                const int limit = g.limits[std::size_t(view)];
                // Strictly below: with limit 3 and major 2, k = 1 at distance 2 passes and k = 2
                // at distance 4 does not. Limit 0 lets nothing through.
                if (!(limit < 0 || distance < limit))
                    continue;
                const int viewerSide = th[std::size_t(2 * view)];
                const int targetSide = th[std::size_t(2 * view + 1)];
                // Both ends must clear their threshold, strictly. With -10 and a stand value of
                // 50, a line of 59 leaves -9 and passes, while 60 leaves -10 and blocks.
                if (viewerSide < standViewer - lineOut && targetSide < standTarget - lineOut)
                    chunk.SetOwn(viewer, target, view);
                // The roles are swapped: the target looks back, so the viewer-side threshold now
                // goes with its stand value.
                if (viewerSide < standTarget - lineBack && targetSide < standViewer - lineBack)
                    chunk.SetToward(target, viewer, view);
            }
        }
    }
}

void TolpRayPlain(const TolpGround& g, const LosGroupRay& ray, int c0, int r, int lanes, int megaTilesX,
    TolpBuffers& buffers, LosChunk& chunk)
{
    TolpRayBody(g, ray, c0, r, lanes, megaTilesX, buffers, chunk);
}

// May be called only on a processor with AVX2; the choice is made in RunTolpWay.
__attribute__((target("avx2"))) void TolpRayAvx2(const TolpGround& g, const LosGroupRay& ray, int c0, int r, int lanes,
    int megaTilesX, TolpBuffers& buffers, LosChunk& chunk)
{
    TolpRayBody(g, ray, c0, r, lanes, megaTilesX, buffers, chunk);
}

using TolpWork = LosRayWork<TolpGround, TolpBuffers>;

LosRunResult RunTolpWay(const LosRunRequest& request, LosProgress& progress, bool mapTiles)
{
    auto ground = std::make_shared<TolpGround>();
    std::shared_ptr<LosGroupRays> rays;
    LosFrameWay way;
    if (mapTiles)
        way.maxMegaTiles = kElevationTileWayMaxMegaTiles;
    // Must run before newWork, which dereferences the rays created here. `rays` and `request` are
    // captured by reference, so the callbacks are valid only until RunTolpWay returns.
    way.prepare = [&request, ground, &rays, mapTiles](LosDataClass& table) {
        const LosMapInput& map = request.map;
        const int x = table.MegaTilesX();
        const int y = table.MegaTilesY();
        const int count = table.MegaTilesCount();
        ground->limits = request.limits;
        ground->thresholds = request.blockingTolp;
        ground->stand.resize(std::size_t(count));
        for (int n = 0; n < count; ++n) {
            LOSTileClass& tile = table.MegaTile(n);
            // Fills the tile's Base values, which the stand value and, at scale 1, the grids are
            // then read from.
            RecalculateLOSTileTolpLike(tile, map);
            ground->stand[std::size_t(n)]
                = std::int64_t(tile.BaseElevation) + tile.BaseBuildings + std::int64_t(tile.BaseHeight);
        }
        const int f = mapTiles ? 3 : 1;
        ground->scale = f;
        ground->elevation = LosLaneGrid(f, x, y);
        ground->buildings = LosLaneGrid(f, x, y);
        ground->height = LosLaneGrid(f, x, y);
        if (mapTiles) {
            // every map tile of the deployment tiles
            for (int row = 0; row < 3 * y; ++row) {
                for (int column = 0; column < 3 * x; ++column) {
                    LOSElevationTileClass record;
                    // The index uses the map's own row width, not 3 * x, so the two need not be
                    // equal.
                    RecalculateElevationTileAverage(record, column + row * map.xTiles, map);
                    ground->elevation.At(column, row) = record.BaseElevation;
                    ground->buildings.At(column, row) = record.BaseBuildings;
                    ground->height.At(column, row) = record.BaseHeight;
                }
            }
        }
        else {
            for (int n = 0; n < count; ++n) {
                const LOSTileClass& tile = table.MegaTile(n);
                // Tile numbers run row by row: with x = 10, tile 23 is column 3, row 2.
                ground->elevation.At(n % x, n / x) = tile.BaseElevation;
                ground->buildings.At(n % x, n / x) = tile.BaseBuildings;
                ground->height.At(n % x, n / x) = tile.BaseHeight;
            }
        }
        rays = std::make_shared<LosGroupRays>(x, y, request.limits);
    };
    way.newWork = [ground, &rays] {
        return std::make_unique<TolpWork>(
            *ground, *rays, ProcessorHas(InstructionSet::Avx2) ? TolpRayAvx2 : TolpRayPlain);
    };
    way.weights = [](const LosDataClass& table) { return LosLineWeights(table.MegaTilesX(), table.MegaTilesY()); };
    return RunLosFrame(request, progress, way);
}

} // namespace

LosRunResult RecalculateMegaTileWay(const LosRunRequest& request, LosProgress& progress)
{
    return RunTolpWay(request, progress, false);
}

// Only the line is read in map tiles; the stand values remain those of whole deployment tiles.
LosRunResult RecalculateElevationTileWay(const LosRunRequest& request, LosProgress& progress)
{
    return RunTolpWay(request, progress, true);
}
