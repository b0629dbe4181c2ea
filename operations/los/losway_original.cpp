// The original way: every pair is judged element by element along the line between the centre elements
// of its deployment tiles, counting the elements that reach each layer's sight line.
#include "operations/los/loslanes.h"
#include "platform/processor.h"

#include <type_traits>

namespace {

constexpr int kEye[4] = { 2, 2, 4, 4 }; // the viewer's eye above its ground, per layer
constexpr int kBody[4] = { 2, 4, 2, 4 }; // the target's body above its ground

// The sight line of one layer of one pair as a test on an element: the element at step k (from 1) of a
// walk of n elements reaches the line when its height above the viewer's ground, w, is at least
// eye + k \ s, s being the rise interval (0: level): for a difference D of the target's body over the
// viewer's eye, n \ (D + 1) when D > 0, −(n \ (1 − D)) when D < 0, else 0. The test is written without
// the division: for s > 0, (w − eye + 1) · s > k; for s < 0, (eye − w) · |s| ≤ k; for s = 0, w ≥ eye.
// All three have the form w · alpha > gamma + delta · k.

// The rise intervals of eight differences at once, each within ±(n + 4). The quotients are taken in
// single precision and are exact: n and the divisors lie below 2^24, and a quotient short of an
// integer falls short of it by more than its rounding.
template <typename V> __attribute__((always_inline)) inline V RiseIntervals(V difference, int n)
{
    typedef float Floats __attribute__((vector_size(kLosLanes * sizeof(float))));
    const V divisor = difference > 0 ? difference + 1 : 1 - difference;
    const V quotient = __builtin_convertvector((Floats {} + float(n)) / __builtin_convertvector(divisor, Floats), V);
    return difference > 0 ? quotient : difference < 0 ? -quotient : V {};
}

// What the original way judges by, made once per run.
struct OriginalGround {
    // The obstacle height of every element of the deployment tiles: in 16 bits above the lowest where
    // every height and ground lie so close together that no height above a ground needs holding (half
    // the bytes to read on every step), else in 32.
    LosCellGrid<std::int16_t> narrowHeights;
    LosLaneGrid heights;
    // OriginalBaseElevation + OriginalBaseBuildings per deployment tile, less the lowest height with
    // narrow heights
    std::vector<std::int32_t> ground;
    std::array<int, 4> limits {};
    std::array<int, 4> thresholds {};
    std::int64_t bound = 0; // beyond the longest walk, every eye and every step
    bool narrow = false; // the heights are narrowHeights
    // The offsets from a deployment tile's centre element to the elements u to its right and to its
    // left in its row, from u = −1 on.
    std::vector<std::ptrdiff_t> right;
    std::vector<std::ptrdiff_t> left;
};

// The pairs of the eight lanes for one target: per lane the viewer's and the target's ground, whether
// it has a pair at all.
struct LanePairs {
    std::int32_t viewerGround[kLosLanes];
    std::int32_t targetGround[kLosLanes];
    bool active[kLosLanes];
};

typedef std::int16_t NarrowLanes __attribute__((vector_size(kLosLanes * sizeof(std::int16_t))));
typedef std::int64_t WideLanes __attribute__((vector_size(kLosLanes * sizeof(std::int64_t))));

__attribute__((always_inline)) inline NarrowLanes LoadCells(const std::int16_t* from)
{
    NarrowLanes lanes;
    std::memcpy(&lanes, from, sizeof lanes);
    return lanes;
}

__attribute__((always_inline)) inline LosLanes LoadCells(const std::int32_t* from)
{
    return LosLoad(from);
}

template <typename Cell> using CellLanes = decltype(LoadCells(static_cast<const Cell*>(nullptr)));

// The cells in the lanes of V.
template <typename V, typename Lanes> __attribute__((always_inline)) inline V Widen(Lanes cells)
{
    return __builtin_convertvector(cells, V);
}

// The cells of steps 0, 1, ... of a walk out from the group's viewers, each with the cell the walk back
// passes there: the same one except at a tie.
template <typename Cell> struct StepCells {
    CellLanes<Cell> out;
    CellLanes<Cell> back;
};

// Bresenham's line from the centre element of the group's first deployment tile along (12a, 12b), read
// straight from the grid. Every walk starts at the same place within its tile, so the steps along the
// leading axis come from a table and only the other axis depends on the error term.
template <typename Cell> class GridWalk {
public:
    GridWalk(const OriginalGround& g, const LosCellGrid<Cell>& heights, const LosGroupRay& ray, std::ptrdiff_t first)
        : cells_(heights.Data() + first)
        , sideways_((ray.a < 0 ? g.left : g.right).data() + 1)
        , rowStep_(12 * heights.Stride())
        , tie_(ray.tie)
    {
        const std::int64_t across = 12 * std::int64_t(ray.a < 0 ? -ray.a : ray.a);
        const std::int64_t down = 12 * std::int64_t(ray.b);
        xMajor_ = down <= across;
        const std::int64_t major = xMajor_ ? across : down;
        const std::int64_t minor = xMajor_ ? down : across;
        addStraight_ = 2 * minor;
        addDiagonal_ = 2 * (minor - major);
        error_ = 2 * minor - major;
    }

    bool Tie() const { return tie_; }

    __attribute__((always_inline)) StepCells<Cell> Next()
    {
        const std::ptrdiff_t at = sideways_[u_] + v_ * rowStep_;
        StepCells<Cell> step;
        step.out = LoadCells(cells_ + at);
        step.back = step.out;
        if (tie_) {
            // at a tie the walk the other way passes the neighbour one step back along the minor axis
            const std::ptrdiff_t tieAt = xMajor_ ? at - rowStep_ : sideways_[u_ - 1] + v_ * rowStep_;
            step.back = LoadCells(cells_ + (error_ == addDiagonal_ ? tieAt : at));
        }
        const bool diagonal = error_ >= 0;
        error_ += diagonal ? addDiagonal_ : addStraight_;
        u_ += xMajor_ || diagonal;
        v_ += !xMajor_ || diagonal;
        return step;
    }

private:
    const Cell* cells_;
    const std::ptrdiff_t* sideways_;
    std::ptrdiff_t rowStep_;
    bool tie_;
    bool xMajor_ = true;
    std::int64_t addStraight_ = 0;
    std::int64_t addDiagonal_ = 0;
    std::int64_t error_ = 0;
    std::int64_t u_ = 0; // elements moved across
    std::int64_t v_ = 0; // elements moved down
};

template <typename Cell> struct WalkCells {
    std::vector<Cell> out; // the obstacle heights of the walk out, a lane vector per element
    std::vector<Cell> back; // those the walk back passes at each step out, when it meets a tie
};

// The cells of one ray's walk for all its targets, read from the grid only as far as a count has
// needed: most counts stop a few dozen elements out, far short of the farthest target.
template <typename Cell> class RayCells {
public:
    RayCells(const GridWalk<Cell>& walk, WalkCells<Cell>& cells, std::size_t steps)
        : reading_(walk)
        , cells_(cells)
    {
        // grown only: the buffers outlast the ray, and what a ray has not filled it never reads
        if (cells.out.size() < kLosLanes * steps)
            cells.out.resize(kLosLanes * steps);
        if (walk.Tie() && cells.back.size() < kLosLanes * steps)
            cells.back.resize(kLosLanes * steps);
    }

    __attribute__((always_inline)) void FillTo(std::size_t steps)
    {
        for (; filled_ < steps; ++filled_) {
            const StepCells<Cell> step = reading_.Next();
            std::memcpy(cells_.out.data() + kLosLanes * filled_, &step.out, sizeof step.out);
            if (reading_.Tie())
                std::memcpy(cells_.back.data() + kLosLanes * filled_, &step.back, sizeof step.back);
        }
    }

    bool Tie() const { return reading_.Tie(); }
    const Cell* Out() const { return cells_.out.data(); }
    const Cell* Back() const { return cells_.back.data(); }

private:
    GridWalk<Cell> reading_;
    WalkCells<Cell>& cells_;
    std::size_t filled_ = 0;
};

// The same cells from a ray's RayCells, filled before each stretch of the count.
template <typename Cell> class BufferedWalk {
public:
    explicit BufferedWalk(RayCells<Cell>& cells)
        : cells_(cells)
        , tie_(cells.Tie())
        , out_(cells.Out())
        , back_(cells.Back())
    {
    }

    __attribute__((always_inline)) void Ahead(int steps) { cells_.FillTo(std::size_t(steps)); }

    __attribute__((always_inline)) StepCells<Cell> Next()
    {
        StepCells<Cell> step;
        step.out = LoadCells(out_);
        step.back = tie_ ? LoadCells(back_) : step.out;
        out_ += kLosLanes;
        back_ += tie_ ? kLosLanes : 0;
        return step;
    }

private:
    RayCells<Cell>& cells_;
    bool tie_;
    const Cell* out_;
    const Cell* back_;
};

// The layers whose elements need counting for a walk of n elements over `distance` deployment tiles,
// as bits; `visible` gets the layers that need none and see (no count is that large).
inline unsigned LayersToCount(const OriginalGround& g, int n, std::int64_t distance, const LanePairs& pairs,
    unsigned* visible)
{
    unsigned counted = 0;
    for (int lane = 0; lane < kLosLanes; ++lane)
        visible[lane] = 0;
    for (int layer = 0; layer < 4; ++layer) {
        const int limit = g.limits[std::size_t(layer)];
        const int threshold = g.thresholds[std::size_t(layer)];
        if (!(limit < 0 || distance < limit) || threshold < 0)
            continue; // out of reach, or no count is that small
        if (threshold >= n) {
            for (int lane = 0; lane < kLosLanes; ++lane)
                visible[lane] |= pairs.active[lane] ? 1u << layer : 0u;
            continue;
        }
        counted |= 1u << layer;
    }
    return counted;
}

// The sight lines of the eight pairs of one direction as tests on the element at step t (from 0) of the
// pass, which is at k = t + 1 of the walk out and at k = n − t of the walk back: the element reaches a
// layer's line when (w · alpha + gamma > t) differs from `flip`, w being its height above the viewer's
// ground. All of a pass's tests compare with the same t, so the pass carries one step count and no
// right-hand side per layer. A layer not counted, or a pair that is not there, is past its count (`cap`)
// from the start. Layers 0 and 3 compare the viewer and target at the same offsets, so they share one
// alpha and one flip.
template <typename V> struct LaneSight {
    V ground;
    V alpha[3];
    V flip[3];
    V gamma[4];
    V cap[4];
};

template <typename V>
__attribute__((always_inline)) inline LaneSight<V> SightOf(
    const OriginalGround& g, const LanePairs& pairs, unsigned counted, int n, bool back)
{
    using Scalar = std::remove_reference_t<decltype(V {}[0])>;
    LaneSight<V> sight;
    V targetGround, active;
    for (int lane = 0; lane < kLosLanes; ++lane) {
        sight.ground[lane] = Scalar(pairs.viewerGround[lane]);
        targetGround[lane] = Scalar(pairs.targetGround[lane]);
        active[lane] = pairs.active[lane] ? Scalar(-1) : Scalar(0);
    }
    // The grounds' difference (within 32 bits: both grounds are held) held within ±(n + 2): beyond ±n
    // every layer's rise interval is 0 already.
    const V reach = V {} + Scalar(n + 2);
    V rise = targetGround - sight.ground;
    rise = rise < reach ? rise : reach;
    rise = rise > -reach ? rise : -reach;
    for (int layer = 0; layer < 4; ++layer) {
        const int slot = layer == 3 ? 0 : layer;
        const V difference = rise + Scalar(kBody[layer] - kEye[layer]);
        const V s = RiseIntervals(difference, n);
        const Scalar eye = kEye[layer];
        // At k: for s > 0, w · s − (eye − 1) · s > k; for s < 0, not w · s + eye · |s| > k; for s = 0,
        // (w − eye + 1) · (n + 1) > k, which for k from 1 to n holds exactly when w ≥ eye.
        const V alpha = s != 0 ? s : V {} + Scalar(n + 1);
        const V gamma = s > 0 ? (1 - eye) * s : s < 0 ? eye * -s : V {} + Scalar((1 - eye) * (n + 1));
        const V flip = s < 0 ? V {} - 1 : V {};
        if (back) {
            // x > n − t is not n + 1 − x > t
            sight.alpha[slot] = -alpha;
            sight.gamma[layer] = Scalar(n + 1) - gamma;
            sight.flip[slot] = ~flip;
        }
        else {
            // x > t + 1 is x − 1 > t
            sight.alpha[slot] = alpha;
            sight.gamma[layer] = gamma - 1;
            sight.flip[slot] = flip;
        }
        const bool isCounted = (counted & (1u << layer)) != 0;
        sight.cap[layer]
            = isCounted ? (active != 0 ? V {} + Scalar(g.thresholds[std::size_t(layer)]) : V {} - 1) : V {} - 1;
    }
    return sight;
}

// The elements each pair counts after `steps` steps, of the `tests` that held.
template <typename V>
__attribute__((always_inline)) inline void CountsOf(const LaneSight<V>& sight, const V* tests, int steps, V* count)
{
    using Scalar = std::remove_reference_t<decltype(V {}[0])>;
    for (int layer = 0; layer < 4; ++layer) {
        const V flip = sight.flip[layer == 3 ? 0 : layer];
        count[layer] = flip != 0 ? Scalar(steps) - tests[layer] : tests[layer];
    }
}

// The lanes where some layer's count is still within its threshold, as a mask.
template <typename V> __attribute__((always_inline)) inline V OpenLanes(const LaneSight<V>& sight, const V* count)
{
    return (count[0] <= sight.cap[0]) | (count[1] <= sight.cap[1]) | (count[2] <= sight.cap[2])
        | (count[3] <= sight.cap[3]);
}

template <typename V> __attribute__((always_inline)) inline bool AnyLane(V mask)
{
    bool any = false;
    for (int lane = 0; lane < kLosLanes; ++lane)
        any = any || mask[lane] != 0;
    return any;
}

// Adds to each lane's entry the layers whose counts stay within their thresholds. A layer not counted,
// or a lane without a pair, has a cap below every count.
template <typename V>
__attribute__((always_inline)) inline void AddVisible(const LaneSight<V>& sight, const V* count, unsigned* visible)
{
    using Scalar = std::remove_reference_t<decltype(V {}[0])>;
    V layers {};
    for (int layer = 0; layer < 4; ++layer)
        layers |= (count[layer] <= sight.cap[layer]) & Scalar(1u << layer);
    for (int lane = 0; lane < kLosLanes; ++lane)
        visible[lane] |= unsigned(layers[lane]);
}

// Counts, for eight pairs at once, the elements that reach each layer's sight line along the walk out
// from viewer to target (n elements from `walk`) and along the walk back, which passes the same elements
// in reverse (at ties their neighbours), and answers which layers each pair is visible in, out and back
// (bit view of each lane's entry). A count is the same in any order, so one pass serves both and stops
// once every pair is past every threshold both ways. The heights above a ground are held within ±bound,
// which changes no test (kHold: they may lie beyond it in this run). V holds the products: 32 bits while
// bound < 2^15, 64 above.
template <typename V, bool kHold, typename Walk>
__attribute__((always_inline)) inline void CountBothWays(const OriginalGround& g, Walk walk, int n,
    std::int64_t distance, const LanePairs& out, const LanePairs& back, unsigned* visibleOut, unsigned* visibleBack)
{
    const unsigned counted = LayersToCount(g, n, distance, out, visibleOut);
    for (int lane = 0; lane < kLosLanes; ++lane)
        visibleBack[lane] = visibleOut[lane];
    if (counted == 0)
        return;
    const LaneSight<V> so = SightOf<V>(g, out, counted, n, false);
    const LaneSight<V> sb = SightOf<V>(g, back, counted, n, true);

    using Scalar = std::remove_reference_t<decltype(V {}[0])>;
    const V bound = V {} + Scalar(g.bound);
    // everything in registers of its own
    const V go = so.ground, gb = sb.ground;
    const V a0 = so.alpha[0], a1 = so.alpha[1], a2 = so.alpha[2];
    V c0 = so.gamma[0], c1 = so.gamma[1], c2 = so.gamma[2], c3 = so.gamma[3];
    const V b0 = sb.alpha[0], b1 = sb.alpha[1], b2 = sb.alpha[2];
    V e0 = sb.gamma[0], e1 = sb.gamma[1], e2 = sb.gamma[2], e3 = sb.gamma[3];
    if constexpr (!kHold) {
        // (h − ground) · alpha + gamma is h · alpha + (gamma − ground · alpha): one subtraction less on
        // every step. Heights that need no holding, and the grounds, lie within bound < 2^15 of 0, as
        // does alpha, so neither product nor the sum leaves 32 bits.
        c0 -= go * a0;
        c3 -= go * a0;
        c1 -= go * a1;
        c2 -= go * a2;
        e0 -= gb * b0;
        e3 -= gb * b0;
        e1 -= gb * b1;
        e2 -= gb * b2;
    }
    V n0 {}, n1 {}, n2 {}, n3 {};
    V m0 {}, m1 {}, m2 {}, m3 {};
    V step {};
    int steps = 0;
    for (int start = 0; start < n; start += 32) {
        const int end = std::min(n, start + 32);
        walk.Ahead(end);
        for (int t = start; t < end; ++t, step += 1) {
            const auto cells = walk.Next();
            V wo = Widen<V>(cells.out);
            V wb = Widen<V>(cells.back);
            if constexpr (kHold) {
                wo -= go;
                wb -= gb;
                wo = wo < bound ? wo : bound;
                wo = wo > -bound ? wo : -bound;
                wb = wb < bound ? wb : bound;
                wb = wb > -bound ? wb : -bound;
            }
            const V po = wo * a0;
            n0 -= po + c0 > step;
            n3 -= po + c3 > step;
            n1 -= wo * a1 + c1 > step;
            n2 -= wo * a2 + c2 > step;
            const V pb = wb * b0;
            m0 -= pb + e0 > step;
            m3 -= pb + e3 > step;
            m1 -= wb * b1 + e1 > step;
            m2 -= wb * b2 + e2 > step;
        }
        steps = end;
        const V testsOut[4] = { n0, n1, n2, n3 };
        const V testsBack[4] = { m0, m1, m2, m3 };
        V countOut[4], countBack[4];
        CountsOf(so, testsOut, steps, countOut);
        CountsOf(sb, testsBack, steps, countBack);
        if (!AnyLane(OpenLanes(so, countOut) | OpenLanes(sb, countBack)))
            break;
    }
    const V testsOut[4] = { n0, n1, n2, n3 };
    const V testsBack[4] = { m0, m1, m2, m3 };
    V countOut[4], countBack[4];
    CountsOf(so, testsOut, steps, countOut);
    CountsOf(sb, testsBack, steps, countBack);
    AddVisible(so, countOut, visibleOut);
    AddVisible(sb, countBack, visibleBack);
}

struct OriginalBuffers {
    WalkCells<std::int16_t> narrow;
    WalkCells<std::int32_t> wide;
};

template <typename Cell> const LosCellGrid<Cell>& HeightsOf(const OriginalGround& g)
{
    if constexpr (sizeof(Cell) == sizeof(std::int16_t))
        return g.narrowHeights;
    else
        return g.heights;
}

template <typename Cell> WalkCells<Cell>& CellsOf(OriginalBuffers& buffers)
{
    if constexpr (sizeof(Cell) == sizeof(std::int16_t))
        return buffers.narrow;
    else
        return buffers.wide;
}

// A ray is walked once into buffers, as far as its counts need, and each target counted from them: read
// in stretches ahead of the count, the grid's cells come in many at a time, where counted straight from
// the grid each waited for its own.
template <typename Cell, typename V, bool kHold>
__attribute__((always_inline)) inline void OriginalRayBody(const OriginalGround& g, const LosGroupRay& ray, int c0,
    int r, int lanes, int megaTilesX, OriginalBuffers& buffers, LosChunk& chunk)
{
    const LosCellGrid<Cell>& heights = HeightsOf<Cell>(g);
    const GridWalk<Cell> walk(g, heights, ray, heights.Index(12 * c0 + 6, 12 * r + 6));
    const std::int64_t period = 12 * std::int64_t(ray.major);
    RayCells<Cell> cells(walk, CellsOf<Cell>(buffers), std::size_t(period * ray.farthest + 1));

    const int step = ray.a + ray.b * megaTilesX;
    for (int k = 1; k <= ray.farthest; ++k) {
        const auto n = static_cast<int>(period * k + 1);
        LanePairs out {};
        LanePairs back {};
        for (int lane = 0; lane < kLosLanes; ++lane) {
            const bool active = lane < lanes && k <= ray.counts[std::size_t(lane)];
            const int viewer = c0 + std::min(lane, lanes - 1) + r * megaTilesX;
            const std::int32_t viewerGround = g.ground[std::size_t(viewer)];
            const std::int32_t targetGround = active ? g.ground[std::size_t(viewer + k * step)] : viewerGround;
            out.viewerGround[lane] = back.targetGround[lane] = viewerGround;
            out.targetGround[lane] = back.viewerGround[lane] = targetGround;
            out.active[lane] = back.active[lane] = active;
        }
        unsigned visibleOut[kLosLanes];
        unsigned visibleBack[kLosLanes];
        const std::int64_t distance = std::int64_t(k) * ray.major;
        CountBothWays<V, kHold>(g, BufferedWalk<Cell>(cells), n, distance, out, back, visibleOut, visibleBack);
        for (int lane = 0; lane < lanes; ++lane) {
            if (!out.active[lane])
                continue;
            const int viewer = c0 + lane + r * megaTilesX;
            const int target = viewer + k * step;
            for (int view = 0; view < LosDataClass::ViewCount; ++view) {
                if (visibleOut[lane] & (1u << view))
                    chunk.SetOwn(viewer, target, view);
                if (visibleBack[lane] & (1u << view))
                    chunk.SetToward(target, viewer, view);
            }
        }
    }
}

// Heights that need no holding, in 16 bits.
void OriginalRayNarrowPlain(const OriginalGround& g, const LosGroupRay& ray, int c0, int r, int lanes,
    int megaTilesX, OriginalBuffers& buffers, LosChunk& chunk)
{
    OriginalRayBody<std::int16_t, LosLanes, false>(g, ray, c0, r, lanes, megaTilesX, buffers, chunk);
}

__attribute__((target("avx2"))) void OriginalRayNarrowAvx2(const OriginalGround& g, const LosGroupRay& ray, int c0,
    int r, int lanes, int megaTilesX, OriginalBuffers& buffers, LosChunk& chunk)
{
    OriginalRayBody<std::int16_t, LosLanes, false>(g, ray, c0, r, lanes, megaTilesX, buffers, chunk);
}

void OriginalRayPlain(const OriginalGround& g, const LosGroupRay& ray, int c0, int r, int lanes, int megaTilesX,
    OriginalBuffers& buffers, LosChunk& chunk)
{
    OriginalRayBody<std::int32_t, LosLanes, true>(g, ray, c0, r, lanes, megaTilesX, buffers, chunk);
}

__attribute__((target("avx2"))) void OriginalRayAvx2(const OriginalGround& g, const LosGroupRay& ray, int c0, int r,
    int lanes, int megaTilesX, OriginalBuffers& buffers, LosChunk& chunk)
{
    OriginalRayBody<std::int32_t, LosLanes, true>(g, ray, c0, r, lanes, megaTilesX, buffers, chunk);
}

// Maps so wide that a walk's products leave 32 bits.
void OriginalRayWide(const OriginalGround& g, const LosGroupRay& ray, int c0, int r, int lanes, int megaTilesX,
    OriginalBuffers& buffers, LosChunk& chunk)
{
    OriginalRayBody<std::int32_t, WideLanes, true>(g, ray, c0, r, lanes, megaTilesX, buffers, chunk);
}

using OriginalWork = LosRayWork<OriginalGround, OriginalBuffers>;

// Maps so wide that a walk's products leave 32 bits take wide lanes; the others the processor's widest,
// on narrow heights where they fit.
OriginalWork::RayFunction OriginalRayFor(const OriginalGround& g)
{
    if (g.bound >= (1 << 15))
        return OriginalRayWide;
    if (g.narrow)
        return ProcessorHas(InstructionSet::Avx2) ? OriginalRayNarrowAvx2 : OriginalRayNarrowPlain;
    return ProcessorHas(InstructionSet::Avx2) ? OriginalRayAvx2 : OriginalRayPlain;
}

} // namespace

LosRunResult RecalculateOriginalWay(const LosRunRequest& request, LosProgress& progress)
{
    auto ground = std::make_shared<OriginalGround>();
    std::shared_ptr<LosGroupRays> rays;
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
            ground->ground[std::size_t(n)]
                = LosHeld(std::int64_t(tile.OriginalBaseElevation) + tile.OriginalBaseBuildings);
        }
        ground->heights = LosLaneGrid(12, x, y);
        for (int ey = 0; ey < 12 * y; ++ey)
            for (int ex = 0; ex < 12 * x; ++ex)
                ground->heights.At(ex, ey) = LosObstacleHeight(map, ex, ey);
        const int longest = 12 * std::max(x, y);
        ground->right.resize(std::size_t(longest) + 2);
        ground->left.resize(std::size_t(longest) + 2);
        const std::ptrdiff_t centre = ground->heights.Index(6, 6);
        for (int u = -1; u <= longest; ++u) {
            ground->right[std::size_t(u + 1)] = ground->heights.Index(6 + u, 6) - centre;
            ground->left[std::size_t(u + 1)] = ground->heights.Index(6 - u, 6) - centre;
        }
        // the longest walk runs from one end of the map to the other
        ground->bound = 12 * std::int64_t(std::max(x, y)) + 16;
        std::int64_t lowestHeight = INT32_MAX, highestHeight = INT32_MIN;
        for (int ey = 0; ey < 12 * y; ++ey) {
            for (int ex = 0; ex < 12 * x; ++ex) {
                const std::int32_t height = ground->heights.At(ex, ey);
                lowestHeight = std::min<std::int64_t>(lowestHeight, height);
                highestHeight = std::max<std::int64_t>(highestHeight, height);
            }
        }
        if (count > 0 && ground->bound < (1 << 15)) {
            // every height above every ground lies within ±bound already
            const auto [lowest, highest] = std::minmax_element(ground->ground.begin(), ground->ground.end());
            const bool heldWithin
                = highestHeight - *lowest <= ground->bound && *highest - lowestHeight <= ground->bound;
            ground->narrow = heldWithin && highestHeight - lowestHeight <= INT16_MAX;
        }
        if (ground->narrow) {
            ground->narrowHeights = LosCellGrid<std::int16_t>(12, x, y);
            for (int ey = 0; ey < 12 * y; ++ey)
                for (int ex = 0; ex < 12 * x; ++ex)
                    ground->narrowHeights.At(ex, ey) = std::int16_t(ground->heights.At(ex, ey) - lowestHeight);
            ground->heights = LosLaneGrid();
            for (std::int32_t& tileGround : ground->ground)
                tileGround = std::int32_t(tileGround - lowestHeight);
        }
        rays = std::make_shared<LosGroupRays>(x, y, request.limits);
    };
    way.newWork = [ground, &rays] { return std::make_unique<OriginalWork>(*ground, *rays, OriginalRayFor(*ground)); };
    way.weights = [](const LosDataClass& table) { return LosLineWeights(table.MegaTilesX(), table.MegaTilesY()); };
    return RunLosFrame(request, progress, way);
}
