// The original way: every pair is judged element by element along the line between the centre elements
// of its deployment tiles, counting the elements that reach each layer's sight line.
#include "operations/los/losrays.h"

#include <algorithm>

namespace {

constexpr int kEye[4] = { 2, 2, 4, 4 }; // the viewer's eye above its ground, per layer
constexpr int kBody[4] = { 2, 4, 2, 4 }; // the target's body above its ground

// The sight line of one layer of one pair as a test on an element: the element at step k (from 1) of a
// walk of n elements reaches the line when its height above the viewer's ground, w, is at least
// eye + k \ s, s being the rise interval (0: level). Written without the division: for s > 0,
// (w − eye + 1) · s > k; for s < 0, (eye − w) · |s| ≤ k; for s = 0, w ≥ eye. All three have the form
// w · alpha > gamma + delta · k.
struct SightTest {
    std::int64_t alpha = 1;
    std::int64_t gamma = 0;
    int delta = 0;
};

std::int64_t RiseInterval(std::int64_t difference, std::int64_t n)
{
    if (difference == 0)
        return 0;
    if (difference > 0)
        return n / (difference + 1);
    return -(n / (1 - difference));
}

SightTest SightTestOf(int eye, std::int64_t s)
{
    if (s > 0)
        return { s, (eye - 1) * s, 1 };
    if (s < 0)
        return { -s, eye * -s - 1, -1 };
    return { 1, eye - 1, 0 };
}

// Counts, for the layers in `needed`, the elements of `profile` (the walk's obstacle heights, first the
// viewer's centre element) that reach the sight line, each count stopping once it passes its cap.
// Heights above the viewer's ground are held within ±bound (bound > every n, eye and k), which changes
// no test; with bound below 2^15 the products fit in 32 bits.
constexpr int kBlock = 64;

template <typename V>
__attribute__((always_inline)) inline void CountReaching(const std::int32_t* profile, int n, std::int32_t ground,
    const SightTest* tests, const int* caps, unsigned needed, int* counts, V bound)
{
    V w[kBlock];
    for (int start = 0; start < n; start += kBlock) {
        const int length = std::min(kBlock, n - start);
        for (int t = 0; t < kBlock; ++t) {
            // past the walk's end a height that reaches no line
            const V above = t < length ? V(profile[start + t]) - V(ground) : -bound;
            w[t] = std::clamp(above, -bound, bound);
        }
        bool open = false;
        for (int layer = 0; layer < 4; ++layer) {
            if (!(needed & (1u << layer)) || counts[layer] > caps[layer])
                continue;
            const V alpha = V(tests[layer].alpha);
            const V gamma = V(tests[layer].gamma);
            const V k0 = V(start + 1);
            int reached = 0;
            switch (tests[layer].delta) {
            case 1:
                for (int t = 0; t < kBlock; ++t)
                    reached += w[t] * alpha > gamma + k0 + V(t);
                break;
            case -1:
                for (int t = 0; t < kBlock; ++t)
                    reached += w[t] * alpha > gamma - k0 - V(t);
                break;
            default:
                for (int t = 0; t < kBlock; ++t)
                    reached += w[t] * alpha > gamma;
                break;
            }
            counts[layer] += reached;
            open = open || counts[layer] <= caps[layer];
        }
        if (!open)
            return;
    }
}

void CountReachingPlain32(const std::int32_t* p, int n, std::int32_t g, const SightTest* tests, const int* caps,
    unsigned needed, int* counts, std::int32_t bound)
{
    CountReaching<std::int32_t>(p, n, g, tests, caps, needed, counts, bound);
}

__attribute__((target("avx2"))) void CountReachingAvx2(const std::int32_t* p, int n, std::int32_t g,
    const SightTest* tests, const int* caps, unsigned needed, int* counts, std::int32_t bound)
{
    CountReaching<std::int32_t>(p, n, g, tests, caps, needed, counts, bound);
}

void CountReachingWide(const std::int32_t* p, int n, std::int32_t g, const SightTest* tests, const int* caps,
    unsigned needed, int* counts, std::int64_t bound)
{
    CountReaching<std::int64_t>(p, n, g, tests, caps, needed, counts, bound);
}

bool HasAvx2()
{
    static const bool has = __builtin_cpu_supports("avx2") != 0;
    return has;
}

// What the original way judges by, made once per run.
struct OriginalGround {
    int elementsX = 0; // element columns of the deployment tiles
    int elementsY = 0;
    std::vector<std::int32_t> byRows; // obstacle height of every element, row by row
    std::vector<std::int32_t> byColumns; // the same, column by column, for lines whose rows lead
    std::vector<std::int32_t> ground; // OriginalBaseElevation + OriginalBaseBuildings per deployment tile
    std::array<int, 4> limits {};
    std::array<int, 4> thresholds {};
    std::int64_t bound = 0; // beyond the longest walk
};

class OriginalWork : public LosViewerWork {
public:
    OriginalWork(const OriginalGround& ground, const LosRays& rays)
        : ground_(ground)
        , rays_(rays)
    {
    }

    void Viewer(int viewer, LosChunk& chunk, const std::atomic<bool>& stop) override
    {
        const int x = chunk.Table().MegaTilesX();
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
    // The obstacle heights along the line from element (ex, ey) toward (dx, dy), `length` elements.
    void Walk(std::vector<std::int32_t>& profile, int ex, int ey, std::int64_t dx, std::int64_t dy, std::int64_t length)
    {
        profile.resize(std::size_t(length));
        const bool rowsLead = (dy < 0 ? -dy : dy) > (dx < 0 ? -dx : dx);
        const std::int32_t* heights = rowsLead ? ground_.byColumns.data() : ground_.byRows.data();
        // the layout in which the leading axis is the contiguous one
        LosLineWalk walk = rowsLead
            ? LosLineWalk::From(std::ptrdiff_t(ey) + std::ptrdiff_t(ex) * ground_.elementsY, dx, dy,
                  ground_.elementsY, 1)
            : LosLineWalk::From(std::ptrdiff_t(ex) + std::ptrdiff_t(ey) * ground_.elementsX, dx, dy, 1,
                  ground_.elementsX);
        std::int32_t* out = profile.data();
        for (std::int64_t t = 0; t < length; ++t) {
            out[t] = heights[walk.index];
            walk.Step();
        }
    }

    // The counts of one pair's four layers, and its flags: bit `view` set when visible.
    unsigned Judge(const std::int32_t* profile, int n, std::int32_t viewerGround, std::int32_t targetGround,
        std::int64_t distance)
    {
        SightTest tests[4];
        int caps[4] = { 0, 0, 0, 0 };
        int counts[4] = { 0, 0, 0, 0 };
        unsigned needed = 0;
        unsigned visible = 0;
        for (int layer = 0; layer < 4; ++layer) {
            const int limit = ground_.limits[std::size_t(layer)];
            if (!(limit < 0 || distance < limit))
                continue;
            const int threshold = ground_.thresholds[std::size_t(layer)];
            if (threshold < 0)
                continue; // no count is that small
            if (threshold >= n) {
                visible |= 1u << layer; // no count is that large
                continue;
            }
            const std::int64_t difference
                = (std::int64_t(targetGround) + kBody[layer]) - (std::int64_t(viewerGround) + kEye[layer]);
            tests[layer] = SightTestOf(kEye[layer], RiseInterval(difference, n));
            caps[layer] = threshold;
            needed |= 1u << layer;
        }
        if (needed != 0) {
            if (ground_.bound < (1 << 15)) {
                const auto bound = static_cast<std::int32_t>(ground_.bound);
                if (HasAvx2())
                    CountReachingAvx2(profile, n, viewerGround, tests, caps, needed, counts, bound);
                else
                    CountReachingPlain32(profile, n, viewerGround, tests, caps, needed, counts, bound);
            }
            else {
                CountReachingWide(profile, n, viewerGround, tests, caps, needed, counts, ground_.bound);
            }
            for (int layer = 0; layer < 4; ++layer)
                if ((needed & (1u << layer)) && counts[layer] <= caps[layer])
                    visible |= 1u << layer;
        }
        return visible;
    }

    void Ray(int viewer, int cv, int rv, int x, const LosRay& ray, LosChunk& chunk)
    {
        const std::int64_t period = 12 * std::int64_t(ray.major);
        const std::int64_t last = period * ray.count;
        const std::int64_t dx = 12 * std::int64_t(ray.a);
        const std::int64_t dy = 12 * std::int64_t(ray.b);
        Walk(out_, 12 * cv + 6, 12 * rv + 6, dx, dy, last + 1);
        if (ray.tie) {
            Walk(back_, 12 * (cv + ray.count * ray.a) + 6, 12 * (rv + ray.count * ray.b) + 6, -dx, -dy, last + 1);
        }
        else {
            back_.assign(out_.rbegin(), out_.rend());
        }
        const std::int32_t viewerGround = ground_.ground[std::size_t(viewer)];
        for (int k = 1; k <= ray.count; ++k) {
            const int target = viewer + k * ray.Step(x);
            const std::int32_t targetGround = ground_.ground[std::size_t(target)];
            const auto n = static_cast<int>(period * k + 1);
            const std::int64_t distance = std::int64_t(k) * ray.major;
            const unsigned out = Judge(out_.data(), n, viewerGround, targetGround, distance);
            const unsigned back = Judge(back_.data() + (last + 1 - n), n, targetGround, viewerGround, distance);
            for (int view = 0; view < LosDataClass::ViewCount; ++view) {
                if (out & (1u << view))
                    chunk.SetOwn(viewer, target, view);
                if (back & (1u << view))
                    chunk.SetToward(target, viewer, view);
            }
        }
    }

    const OriginalGround& ground_;
    const LosRays& rays_;
    std::vector<std::int32_t> out_;
    std::vector<std::int32_t> back_;
};

} // namespace

LosRunResult RecalculateOriginalWay(const LosRunRequest& request, LosProgress& progress)
{
    auto ground = std::make_shared<OriginalGround>();
    std::shared_ptr<LosRays> rays;
    LosFrameWay way;
    way.prepare = [&request, ground, &rays](LosDataClass& table) {
        const LosMapInput& map = request.map;
        const int x = table.MegaTilesX();
        const int y = table.MegaTilesY();
        const int count = table.MegaTilesCount();
        ground->limits = request.limits;
        ground->thresholds = request.blockingOriginal;
        ground->ground.resize(std::size_t(count));
        for (int n = 0; n < count; ++n) {
            LOSTileClass& tile = table.MegaTile(n);
            RecalculateLOSTileOriginalWay(tile, map);
            ground->ground[std::size_t(n)] = LosHeld(std::int64_t(tile.OriginalBaseElevation) + tile.OriginalBaseBuildings);
        }
        ground->elementsX = 12 * x;
        ground->elementsY = 12 * y;
        const std::size_t elements = std::size_t(ground->elementsX) * std::size_t(ground->elementsY);
        ground->byRows.resize(elements);
        ground->byColumns.resize(elements);
        for (int ey = 0; ey < ground->elementsY; ++ey) {
            for (int ex = 0; ex < ground->elementsX; ++ex) {
                const std::int32_t height = LosObstacleHeight(map, ex, ey);
                ground->byRows[std::size_t(ex) + std::size_t(ey) * std::size_t(ground->elementsX)] = height;
                ground->byColumns[std::size_t(ey) + std::size_t(ex) * std::size_t(ground->elementsY)] = height;
            }
        }
        // the longest walk runs from one end of the map to the other
        ground->bound = 12 * std::int64_t(std::max(x, y)) + 16;
        rays = std::make_shared<LosRays>(x, y, request.limits);
    };
    way.newWork = [ground, &rays] { return std::make_unique<OriginalWork>(*ground, *rays); };
    way.weights = [](const LosDataClass& table) { return LosLineWeights(table.MegaTilesX(), table.MegaTilesY()); };
    return RunLosFrame(request, progress, way);
}
