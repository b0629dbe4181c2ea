#pragma once

// The lines of the three terrain ways, walked once per ray. Inside the LOS calculation only.
//
// Every way walks Bresenham's line from the viewer's cell to the target's cell on a grid of its own
// (deployment tiles, map tiles or elements; f = 1, 3 or 12 cells to a deployment tile's side). The
// walk to target k·(a, b), with (a, b) the primitive direction of the pair, runs with k times the error
// terms of the walk to (a, b), so it takes the same steps: all targets on one ray from a viewer share
// one walk, each the part of it up to its own cell. The walk back from a target visits the same cells
// in reverse unless the walk meets an error term of exactly 0 (a tie), which happens exactly when the
// primitive direction's longer side is even and its shorter side not 0. The walks back to the viewer
// from the targets of one ray share their ends in the same way: each is the tail of the longest.

#include "operations/los/losframe.h"

#include <cstddef>
#include <cstdint>
#include <numeric>
#include <vector>

// One step of Bresenham's line on a grid laid out by index: the x axis leads when dy ≤ dx, the error
// term starts at 2 × minor − major, and a negative error term makes a straight step.
struct LosLineWalk {
    std::ptrdiff_t index = 0;
    std::ptrdiff_t straight = 0;
    std::ptrdiff_t diagonal = 0;
    std::int64_t error = 0;
    std::int64_t addStraight = 0;
    std::int64_t addDiagonal = 0;

    // The line from the cell at `index` along (dx, dy), on a grid whose index grows by xStride per
    // column and yStride per row.
    static LosLineWalk From(std::ptrdiff_t index, std::int64_t dx, std::int64_t dy, std::ptrdiff_t xStride,
        std::ptrdiff_t yStride)
    {
        const std::int64_t adx = dx < 0 ? -dx : dx;
        const std::int64_t ady = dy < 0 ? -dy : dy;
        const std::ptrdiff_t sx = dx >= 0 ? xStride : -xStride;
        const std::ptrdiff_t sy = dy >= 0 ? yStride : -yStride;
        LosLineWalk walk;
        walk.index = index;
        walk.diagonal = sx + sy;
        if (ady <= adx) {
            walk.straight = sx;
            walk.error = 2 * ady - adx;
            walk.addStraight = 2 * ady;
            walk.addDiagonal = 2 * (ady - adx);
        }
        else {
            walk.straight = sy;
            walk.error = 2 * adx - ady;
            walk.addStraight = 2 * adx;
            walk.addDiagonal = 2 * (adx - ady);
        }
        return walk;
    }

    void Step()
    {
        const bool diagonalStep = error >= 0;
        index += diagonalStep ? diagonal : straight;
        error += diagonalStep ? addDiagonal : addStraight;
    }
};

// One ray from a viewer: the targets viewer + k·(a, b), k = 1 to count, in deployment tiles.
struct LosRay {
    int a = 0; // column step, any sign
    int b = 0; // row step, ≥ 0; 0 only with a > 0
    int count = 0;
    int major = 0; // max(|a|, b)
    bool tie = false;
    int Step(int megaTilesX) const { return a + b * megaTilesX; }
};

// What a viewer's rays need: the map's size in deployment tiles, which directions are primitive, and
// how far the limits reach (a pair beyond every layer's reach needs no walk).
class LosRays {
public:
    LosRays(int megaTilesX, int megaTilesY, const std::array<int, 4>& limits)
        : x_(megaTilesX)
        , y_(megaTilesY)
        , coprime_(std::size_t(megaTilesX) * std::size_t(megaTilesY), 0)
    {
        for (int b = 0; b < y_; ++b)
            for (int a = 0; a < x_; ++a)
                coprime_[std::size_t(a + b * x_)] = std::gcd(a, b) == 1;
        reach_ = 0;
        for (int limit : limits) {
            if (limit < 0) {
                reach_ = -1;
                break;
            }
            reach_ = std::max(reach_, limit);
        }
    }

    // Calls ray(LosRay) for every ray from (cv, rv) toward the later tiles that has a target in reach.
    template <typename Visit> void ForEach(int cv, int rv, Visit&& ray) const
    {
        // the box of targets within reach: no limit reaches the whole map
        const std::int64_t span = reach_ < 0 ? std::max(x_, y_) : reach_ - 1;
        const int lastRow = int(std::min<std::int64_t>(y_ - 1, rv + span));
        const int firstColumn = int(std::max<std::int64_t>(0, cv - span));
        const int lastColumn = int(std::min<std::int64_t>(x_ - 1, cv + span));
        for (int row = rv; row <= lastRow; ++row) {
            const int b = row - rv;
            for (int column = b == 0 ? cv + 1 : firstColumn; column <= lastColumn; ++column) {
                const int a = column - cv;
                if (!coprime_[std::size_t((a < 0 ? -a : a) + b * x_)])
                    continue;
                LosRay r;
                r.a = a;
                r.b = b;
                r.major = std::max(a < 0 ? -a : a, b);
                const int shorter = std::min(a < 0 ? -a : a, b);
                r.tie = shorter > 0 && r.major % 2 == 0;
                int count = a > 0 ? (x_ - 1 - cv) / a : a < 0 ? cv / -a : INT32_MAX;
                if (b > 0)
                    count = std::min(count, (y_ - 1 - rv) / b);
                if (reach_ >= 0)
                    count = std::min<std::int64_t>(count, (std::int64_t(reach_) - 1) / r.major);
                r.count = count;
                if (count >= 1)
                    ray(r);
            }
        }
    }

private:
    int x_;
    int y_;
    std::vector<std::uint8_t> coprime_;
    int reach_ = -1; // the widest limit, -1 when a layer has none
};
