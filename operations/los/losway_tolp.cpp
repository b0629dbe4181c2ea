// The deployment-tile way and the elevation-tile way: each pair is judged by the highest ground,
// building and height values on its line, against what viewer and target stand on.
#include "operations/los/losrays.h"

#include <algorithm>

namespace {

// The three values of a cell of the line, and the line's maxima (which start at 0).
struct Cell {
    std::int32_t elevation = 0;
    std::int32_t buildings = 0;
    std::int32_t height = 0;
    std::int32_t unused = 0;

    void TakeHigher(const Cell& other)
    {
        elevation = std::max(elevation, other.elevation);
        buildings = std::max(buildings, other.buildings);
        height = std::max(height, other.height);
    }
    // A building level weighs ten times as much on the line as in a stand value.
    std::int64_t LineValue() const { return std::int64_t(height) + elevation + 10 * std::int64_t(buildings); }
};

// What both ways judge by, made once per run.
struct TolpGround {
    int scale = 1; // cells to a deployment tile's side
    int cellsX = 0; // cells to a row of the grid
    std::vector<Cell> cells; // the line's grid, row by row
    std::vector<std::int64_t> stand; // BaseElevation + BaseBuildings + BaseHeight per deployment tile
    std::array<int, 4> limits {};
    std::array<int, 8> thresholds {};
};

class TolpWork : public LosViewerWork {
public:
    TolpWork(const TolpGround& ground, const LosRays& rays)
        : ground_(ground)
        , rays_(rays)
    {
    }

    void Viewer(int viewer, LosChunk& chunk, const std::atomic<bool>& stop) override
    {
        const LosDataClass& table = chunk.Table();
        const int x = table.MegaTilesX();
        for (int view = 0; view < LosDataClass::ViewCount; ++view)
            if (ground_.limits[std::size_t(view)] != 0)
                chunk.SetOwn(viewer, viewer, view);
        const int cv = viewer % x;
        const int rv = viewer / x;
        rays_.ForEach(cv, rv, [&](const LosRay& ray) {
            if (!stop.load(std::memory_order_relaxed))
                Ray(viewer, cv, rv, x, ray, chunk);
        });
    }

private:
    void Ray(int viewer, int cv, int rv, int x, const LosRay& ray, LosChunk& chunk)
    {
        const int f = ground_.scale;
        const int centre = f / 2;
        const std::int64_t period = std::int64_t(f) * ray.major; // cells from one target to the next
        const std::int64_t last = period * ray.count;
        const std::ptrdiff_t w = ground_.cellsX;
        const Cell* cells = ground_.cells.data();

        // Out along the ray: the maxima at each target are those of its line.
        forward_.resize(std::size_t(ray.count) + 1);
        LosLineWalk walk = LosLineWalk::From(
            (f * cv + centre) + (f * rv + centre) * w, std::int64_t(f) * ray.a, std::int64_t(f) * ray.b, 1, w);
        Cell maxima;
        std::int64_t next = period;
        int k = 1;
        for (std::int64_t t = 0;; ++t) {
            maxima.TakeHigher(cells[walk.index]);
            if (t == next) {
                forward_[std::size_t(k)] = maxima;
                if (k == ray.count)
                    break;
                ++k;
                next += period;
            }
            walk.Step();
        }

        // Back from the farthest target: with a tie the walks back pass other cells, and each target's
        // walk back is the tail of the farthest one's.
        if (ray.tie) {
            back_.resize(std::size_t(last) + 1);
            const int ct = cv + ray.count * ray.a;
            const int rt = rv + ray.count * ray.b;
            LosLineWalk backWalk = LosLineWalk::From(
                (f * ct + centre) + (f * rt + centre) * w, -std::int64_t(f) * ray.a, -std::int64_t(f) * ray.b, 1, w);
            for (std::int64_t t = 0; t <= last; ++t) {
                back_[std::size_t(t)] = cells[backWalk.index];
                backWalk.Step();
            }
            backward_.resize(std::size_t(ray.count) + 1);
            Cell tail;
            std::int64_t at = last - period;
            k = 1;
            for (std::int64_t t = last; t >= 0 && k <= ray.count; --t) {
                tail.TakeHigher(back_[std::size_t(t)]);
                if (t == at) {
                    backward_[std::size_t(k)] = tail;
                    ++k;
                    at -= period;
                }
            }
        }

        const std::array<int, 8>& th = ground_.thresholds;
        const std::int64_t standViewer = ground_.stand[std::size_t(viewer)];
        for (k = 1; k <= ray.count; ++k) {
            const int target = viewer + k * ray.Step(x);
            const std::int64_t standTarget = ground_.stand[std::size_t(target)];
            const std::int64_t lineOut = forward_[std::size_t(k)].LineValue();
            const std::int64_t lineBack = ray.tie ? backward_[std::size_t(k)].LineValue() : lineOut;
            const std::int64_t distance = std::int64_t(k) * ray.major;
            for (int view = 0; view < LosDataClass::ViewCount; ++view) {
                const int limit = ground_.limits[std::size_t(view)];
                if (!(limit < 0 || distance < limit))
                    continue;
                const int viewerSide = th[std::size_t(2 * view)];
                const int targetSide = th[std::size_t(2 * view + 1)];
                if (viewerSide < standViewer - lineOut && targetSide < standTarget - lineOut)
                    chunk.SetOwn(viewer, target, view);
                if (viewerSide < standTarget - lineBack && targetSide < standViewer - lineBack)
                    chunk.SetToward(target, viewer, view);
            }
        }
    }

    const TolpGround& ground_;
    const LosRays& rays_;
    std::vector<Cell> forward_;
    std::vector<Cell> backward_;
    std::vector<Cell> back_;
};

LosRunResult RunTolpWay(const LosRunRequest& request, LosProgress& progress, bool mapTiles)
{
    auto ground = std::make_shared<TolpGround>();
    std::shared_ptr<LosRays> rays;
    LosFrameWay way;
    if (mapTiles)
        way.maxMegaTiles = kElevationTileWayMaxMegaTiles;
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
            RecalculateLOSTileTolpLike(tile, map);
            ground->stand[std::size_t(n)]
                = std::int64_t(tile.BaseElevation) + tile.BaseBuildings + std::int64_t(tile.BaseHeight);
        }
        if (mapTiles) {
            // the map tiles of the deployment tiles, 3 × MegaTilesX to a row
            ground->scale = 3;
            ground->cellsX = 3 * x;
            ground->cells.resize(std::size_t(9) * std::size_t(count));
            for (int row = 0; row < 3 * y; ++row) {
                for (int column = 0; column < 3 * x; ++column) {
                    LOSElevationTileClass record;
                    RecalculateElevationTileAverage(record, column + row * map.xTiles, map);
                    ground->cells[std::size_t(column + row * 3 * x)]
                        = { record.BaseElevation, record.BaseBuildings, record.BaseHeight, 0 };
                }
            }
        }
        else {
            ground->scale = 1;
            ground->cellsX = x;
            ground->cells.resize(std::size_t(count));
            for (int n = 0; n < count; ++n) {
                const LOSTileClass& tile = table.MegaTile(n);
                ground->cells[std::size_t(n)] = { tile.BaseElevation, tile.BaseBuildings, tile.BaseHeight, 0 };
            }
        }
        rays = std::make_shared<LosRays>(x, y, request.limits);
    };
    way.newWork = [ground, &rays] { return std::make_unique<TolpWork>(*ground, *rays); };
    way.weights = [](const LosDataClass& table) { return LosLineWeights(table.MegaTilesX(), table.MegaTilesY()); };
    return RunLosFrame(request, progress, way);
}

} // namespace

LosRunResult RecalculateMegaTileWay(const LosRunRequest& request, LosProgress& progress)
{
    return RunTolpWay(request, progress, false);
}

LosRunResult RecalculateElevationTileWay(const LosRunRequest& request, LosProgress& progress)
{
    return RunTolpWay(request, progress, true);
}
