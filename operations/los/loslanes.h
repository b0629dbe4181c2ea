#pragma once

// The lines of the three terrain ways. Inside the LOS calculation only.
//
// Every way walks Bresenham's line from the viewer's cell to the target's cell on a grid of its own
// (deployment tiles, map tiles or elements; 1, 3 or 12 cells to a deployment tile's side). The walk to
// target k·(a, b), with (a, b) the primitive direction of the pair, runs with k times the error terms of
// the walk to (a, b), so it takes the same steps: all targets on one ray from a viewer share one walk,
// each the part of it up to its own cell. The walk back from a target visits the same cells in reverse
// unless the walk meets an error term of exactly 0 (a tie), which happens exactly when the primitive
// direction's longer side is even and its shorter side not 0; even then it differs only at those
// steps, by one cell along the minor axis. The walks back to the viewer from the targets of one ray
// share their ends in the same way: each is the tail of the longest.
//
// The lines from neighbouring viewers toward the same direction are translates of one another by one
// deployment tile, so one walk serves up to eight of them: on a grid laid out so that the cells of
// neighbouring deployment tiles, at the same place within each, are neighbours in memory, each step of
// the walk reads the eight viewers' cells with one vector load.

#include "operations/los/losframe.h"

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <numeric>
#include <vector>

// Lane vectors never cross a call: every helper that takes or returns one is inlined into the walk
// that uses it, compiled for the processor's vector width there, so the note on the calling convention
// of wide vectors concerns no call of ours.
#pragma GCC diagnostic ignored "-Wpsabi"

inline constexpr int kLosLanes = 8;
typedef std::int32_t LosLanes __attribute__((vector_size(kLosLanes * sizeof(std::int32_t))));

__attribute__((always_inline)) inline LosLanes LosLoad(const std::int32_t* from)
{
    LosLanes lanes;
    std::memcpy(&lanes, from, sizeof lanes);
    return lanes;
}

__attribute__((always_inline)) inline void LosStore(std::int32_t* to, LosLanes lanes)
{
    std::memcpy(to, &lanes, sizeof lanes);
}

__attribute__((always_inline)) inline LosLanes LosMax(LosLanes a, LosLanes b)
{
    return a > b ? a : b;
}

// Values over the cells of a way's grid: `scale` cells to a deployment tile's side (1 deployment
// tiles, 3 map tiles, 12 elements). Cell (x, y) lies at ((y · scale + x mod scale) · stride) + margin +
// x div scale, so the eight lanes' cells are consecutive. A margin on both sides of every row takes the
// reads of lanes whose line has left the map; what they read there is never used.
template <typename Cell> class LosCellGrid {
public:
    static constexpr int kMargin = kLosLanes;

    LosCellGrid() = default;
    LosCellGrid(int scale, int megaTilesX, int megaTilesY)
        : scale_(scale)
        , stride_(std::ptrdiff_t(megaTilesX) + 2 * kMargin)
        , values_(std::size_t(stride_) * std::size_t(scale) * std::size_t(scale) * std::size_t(megaTilesY) + 1, 0)
    {
    }

    int Scale() const { return scale_; }
    std::ptrdiff_t Stride() const { return stride_; }
    // Columns left of the map (x < 0) lie in the margin, read by lanes whose line has left it.
    static int Phase(int x, int scale) { return ((x % scale) + scale) % scale; }
    std::ptrdiff_t Index(int x, int y) const
    {
        const int phase = Phase(x, scale_);
        return (std::ptrdiff_t(y) * scale_ + phase) * stride_ + kMargin + (x - phase) / scale_;
    }
    Cell& At(int x, int y) { return values_[std::size_t(Index(x, y))]; }
    const Cell* Data() const { return values_.data(); }

private:
    int scale_ = 1;
    std::ptrdiff_t stride_ = 0;
    std::vector<Cell> values_;
};

using LosLaneGrid = LosCellGrid<std::int32_t>;

// Bresenham's line on a LosLaneGrid, from cell (x, y) along (dx, dy): the x axis leads when dy ≤ dx,
// the error term starts at 2 × minor − major, and a negative error term makes a straight step.
class LosLaneWalk {
public:
    LosLaneWalk(const LosLaneGrid& grid, int x, int y, std::int64_t dx, std::int64_t dy)
        : scale_(grid.Scale())
        , stride_(grid.Stride())
    {
        const std::int64_t adx = dx < 0 ? -dx : dx;
        const std::int64_t ady = dy < 0 ? -dy : dy;
        xMajor_ = ady <= adx;
        const std::int64_t major = xMajor_ ? adx : ady;
        const std::int64_t minor = xMajor_ ? ady : adx;
        error_ = 2 * minor - major;
        addStraight_ = 2 * minor;
        addDiagonal_ = 2 * (minor - major);
        xForward_ = dx >= 0;
        rowStep_ = (dy >= 0 ? 1 : -1) * std::ptrdiff_t(scale_) * stride_;
        phase_ = LosLaneGrid::Phase(x, scale_);
        index_ = grid.Index(x, y);
    }

    std::ptrdiff_t Index() const { return index_; }

    __attribute__((always_inline)) void Step()
    {
        const bool diagonal = error_ >= 0;
        error_ += diagonal ? addDiagonal_ : addStraight_;
        if (xMajor_) {
            StepX(true);
            index_ += diagonal ? rowStep_ : 0;
        }
        else {
            index_ += rowStep_;
            StepX(diagonal);
        }
    }

private:
    // Within a deployment tile the next phase row; past its edge the first phase of the next tile.
    __attribute__((always_inline)) void StepX(bool move)
    {
        if (xForward_) {
            const bool wrap = phase_ == scale_ - 1;
            const std::ptrdiff_t change = wrap ? 1 - (scale_ - 1) * stride_ : stride_;
            index_ += move ? change : 0;
            phase_ = move ? (wrap ? 0 : phase_ + 1) : phase_;
        }
        else {
            const bool wrap = phase_ == 0;
            const std::ptrdiff_t change = wrap ? (scale_ - 1) * stride_ - 1 : -stride_;
            index_ += move ? change : 0;
            phase_ = move ? (wrap ? scale_ - 1 : phase_ - 1) : phase_;
        }
    }

    int scale_;
    std::ptrdiff_t stride_;
    bool xMajor_ = true;
    bool xForward_ = true;
    std::int64_t error_ = 0;
    std::int64_t addStraight_ = 0;
    std::int64_t addDiagonal_ = 0;
    std::ptrdiff_t rowStep_ = 0;
    int phase_ = 0;
    std::ptrdiff_t index_ = 0;
};

// One ray from a group of viewers: direction (a, b) in deployment tiles, primitive, toward the later
// tiles; lane l has targets viewer_l + k·(a, b) for k = 1 to counts[l], and the walk runs to the
// farthest.
struct LosGroupRay {
    int a = 0;
    int b = 0;
    int major = 0;
    bool tie = false;
    int farthest = 0;
    std::array<int, kLosLanes> counts {};
};

// The rays of a group of `lanes` viewers from column c0 of row r that reach a target within some
// layer's limit.
class LosGroupRays {
public:
    LosGroupRays(int megaTilesX, int megaTilesY, const std::array<int, 4>& limits)
        : x_(megaTilesX)
        , y_(megaTilesY)
        , coprime_(std::size_t(megaTilesX) * std::size_t(megaTilesY), 0)
    {
        for (int b = 0; b < y_; ++b)
            for (int a = 0; a < x_; ++a)
                coprime_[std::size_t(a + b * x_)] = std::gcd(a, b) == 1;
        for (int limit : limits) {
            if (limit < 0) {
                reach_ = -1;
                break;
            }
            reach_ = std::max(reach_, limit);
        }
    }

    void Collect(int c0, int r, int lanes, std::vector<LosGroupRay>& rays) const
    {
        rays.clear();
        const std::int64_t span = reach_ < 0 ? std::max(x_, y_) : std::int64_t(reach_) - 1;
        const int lastB = int(std::min<std::int64_t>(y_ - 1 - r, span));
        const int lastLane = c0 + lanes - 1;
        for (int b = 0; b <= lastB; ++b) {
            const int firstA = b == 0 ? 1 : int(std::max<std::int64_t>(-span, -lastLane));
            const int lastA = int(std::min<std::int64_t>(span, x_ - 1 - c0));
            const int rowCount = b > 0 ? (y_ - 1 - r) / b : INT32_MAX;
            for (int a = firstA; a <= lastA; ++a) {
                const int absA = a < 0 ? -a : a;
                if (!coprime_[std::size_t(absA + b * x_)])
                    continue;
                LosGroupRay ray;
                ray.a = a;
                ray.b = b;
                ray.major = std::max(absA, b);
                ray.tie = std::min(absA, b) > 0 && ray.major % 2 == 0;
                int common = rowCount;
                if (reach_ >= 0)
                    common = int(std::min<std::int64_t>(common, (std::int64_t(reach_) - 1) / ray.major));
                for (int lane = 0; lane < lanes; ++lane) {
                    const int c = c0 + lane;
                    const int count = std::min(common, a > 0 ? (x_ - 1 - c) / a : a < 0 ? c / absA : INT32_MAX);
                    ray.counts[std::size_t(lane)] = std::max(0, count);
                    ray.farthest = std::max(ray.farthest, ray.counts[std::size_t(lane)]);
                }
                if (ray.farthest > 0)
                    rays.push_back(ray);
            }
        }
    }

private:
    int x_;
    int y_;
    std::vector<std::uint8_t> coprime_;
    int reach_ = 0; // the widest limit, -1 when a layer has none
};

// The work of the ways that judge pairs along rays: each viewer sees itself in every layer that lets
// anything be seen, then `Ray` judges each ray of the group. `Ray` is chosen once per run (by the
// processor and the map), so the walks themselves carry no choice; `Ground` has the layers' `limits`.
template <typename Ground, typename Buffers> class LosRayWork : public LosViewerWork {
public:
    using RayFunction = void (*)(const Ground& g, const LosGroupRay& ray, int c0, int r, int lanes, int megaTilesX,
        Buffers& buffers, LosChunk& chunk);

    LosRayWork(const Ground& ground, const LosGroupRays& rays, RayFunction ray)
        : ground_(ground)
        , rays_(rays)
        , ray_(ray)
    {
    }

    void Viewers(int first, int count, LosChunk& chunk, const std::atomic<bool>& stop) override
    {
        const int x = chunk.Table().MegaTilesX();
        for (int viewer = first; viewer < first + count; ++viewer)
            for (int view = 0; view < LosDataClass::ViewCount; ++view)
                if (ground_.limits[std::size_t(view)] != 0)
                    chunk.SetOwn(viewer, viewer, view);
        const int c0 = first % x;
        const int r = first / x;
        rays_.Collect(c0, r, count, rayList_);
        for (const LosGroupRay& ray : rayList_) {
            if (stop.load(std::memory_order_relaxed))
                return;
            ray_(ground_, ray, c0, r, count, x, buffers_, chunk);
        }
    }

private:
    const Ground& ground_;
    const LosGroupRays& rays_;
    RayFunction ray_;
    std::vector<LosGroupRay> rayList_;
    Buffers buffers_;
};
