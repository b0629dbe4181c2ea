/*
 * Checks RunSpanFill against a plain breadth-first search over the same cells. One walker hands
 * the fill rows that answer place by place, the other rows that also expose a byte per place. Both
 * add one per take instead of setting a flag, so a single comparison with the reference's zeros
 * and ones shows a place left out, a place wrongly taken and a place taken twice. Each walker also
 * expects the outcome Done, even when nothing is taken.
 */
#include "operations/fills/spanfill.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <random>
#include <vector>

namespace {

using Cells = std::vector<std::vector<int>>; // per row, 1 where a place may belong to the area

// The area around the seed found the plain way, one place at a time over its four edge neighbours.
Cells ReferenceArea(const FillGrid& grid, const Cells& open, int x0, int y0)
{
    Cells area(std::size_t(grid.height), std::vector<int>(std::size_t(grid.width), 0));
    // Holds has to be asked first, since a seed off the grid would index outside `open`. The
    // all-zero area returned here is what the walkers' counts must equal for such a seed.
    if (!grid.Holds(x0, y0) || !open[std::size_t(y0)][std::size_t(x0)])
        return area;
    std::deque<std::pair<int, int>> queue { { x0, y0 } };
    area[std::size_t(y0)][std::size_t(x0)] = 1;
    while (!queue.empty()) {
        const auto [x, y] = queue.front();
        queue.pop_front();
        for (const auto& [dx, dy] : { std::pair { 0, -1 }, { 0, 1 }, { -1, 0 }, { 1, 0 } }) {
            const int nx = x + dx, ny = y + dy;
            // `open` is full width even for a short last row, so Holds is what keeps the places
            // past that row's end out of the area.
            if (!grid.Holds(nx, ny) || !open[std::size_t(ny)][std::size_t(nx)])
                continue;
            if (area[std::size_t(ny)][std::size_t(nx)])
                continue;
            // Marked when queued, not when popped, so a place reached from two neighbours enters
            // the queue once.
            area[std::size_t(ny)][std::size_t(nx)] = 1;
            queue.emplace_back(nx, ny);
        }
    }
    return area;
}

// The walk's area, counting how often each place is taken.
Cells WalkedArea(const FillGrid& grid, const Cells& open, int x0, int y0)
{
    Cells taken(std::size_t(grid.height), std::vector<int>(std::size_t(grid.width), 0));
    struct Row {
        const std::vector<int>& open;
        std::vector<int>& taken;
        // `taken` refers to the counts outside the row, so a take is seen by later questions, also
        // through another Row made for the same y.
        bool Accepts(int x) const { return open[std::size_t(x)] && !taken[std::size_t(x)]; }
        void Take(int from, int to) const
        {
            for (int x = from; x <= to; ++x)
                ++taken[std::size_t(x)];
        }
    };
    EXPECT_EQ(RunSpanFill(grid, x0, y0, [&](int y) { return Row { open[std::size_t(y)], taken[std::size_t(y)] }; }),
        FillOutcome::Done);
    return taken;
}

// The walk's area over rows that offer their marks, a byte per place of the row (no more), cleared on a take.
Cells MarkedWalkedArea(const FillGrid& grid, const Cells& open, int x0, int y0)
{
    std::vector<std::vector<std::uint8_t>> marks;
    for (int y = 0; y < grid.height; ++y) {
        const auto& row = open[std::size_t(y)];
        // The bytes stop at the row's own width: with a width of 10 and a short width of 4, the
        // last row gets 4 bytes while `open` still has 10.
        marks.emplace_back(row.begin(), row.begin() + grid.WidthOf(y));
    }
    Cells taken(std::size_t(grid.height), std::vector<int>(std::size_t(grid.width), 0));
    struct Row {
        std::uint8_t* marks;
        std::vector<int>& taken;
        bool Accepts(int x) const { return marks[x] != 0; }
        const std::uint8_t* Marks() const { return marks; }
        void Take(int from, int to) const
        {
            for (int x = from; x <= to; ++x) {
                // Clearing the byte is what makes Accepts refuse the place from now on; `taken` is
                // just the tally here.
                marks[x] = 0;
                ++taken[std::size_t(x)];
            }
        }
    };
    EXPECT_EQ(RunSpanFill(grid, x0, y0,
                  [&](int y) { return Row { marks[std::size_t(y)].data(), taken[std::size_t(y)] }; }),
        FillOutcome::Done);
    return taken;
}

} // namespace

TEST(SpanFill, TakesEachPlaceOfTheEdgeConnectedAreaOnceOnRandomGrids)
{
    // Grids with holes, diagonal contacts, combs and a short last row, one place wide up to 24.
    std::mt19937 random(46);
    const int densities[] = { 30, 50, 60, 75, 90, 100 };
    for (int round = 0; round < 2000; ++round) {
        FillGrid grid;
        grid.width = 1 + int(random() % 24);
        grid.height = 1 + int(random() % 24);
        const bool shortRow = round % 3 == 0 && grid.height > 1;
        // A shortFrom equal to the height means no row is short.
        grid.shortFrom = shortRow ? grid.height - 1 : grid.height;
        grid.shortWidth = shortRow ? 1 + int(random() % unsigned(grid.width)) : 0;
        const int density = densities[random() % 6];
        // A comb has a full top row and open even columns below it. Its teeth meet only in row 0,
        // so from a seed low in one tooth the fill must climb up and come down all the others.
        const bool comb = round % 7 == 0;
        Cells open(std::size_t(grid.height), std::vector<int>(std::size_t(grid.width), 0));
        for (int y = 0; y < grid.height; ++y)
            for (int x = 0; x < grid.width; ++x)
                open[std::size_t(y)][std::size_t(x)]
                    = comb ? (y == 0 || x % 2 == 0) : int(random() % 100) < density;
        // The seed lies on the grid but may fall on a closed place; all three areas are then
        // empty.
        const int y0 = int(random() % unsigned(grid.height));
        const int x0 = int(random() % unsigned(grid.WidthOf(y0)));
        const Cells reference = ReferenceArea(grid, open, x0, y0);
        ASSERT_EQ(WalkedArea(grid, open, x0, y0), reference)
            << "round " << round << ", " << grid.width << " x " << grid.height;
        ASSERT_EQ(MarkedWalkedArea(grid, open, x0, y0), reference)
            << "marked, round " << round << ", " << grid.width << " x " << grid.height;
    }
}

TEST(SpanFill, ASeedOffTheGridOrRefusedTakesNothing)
{
    const FillGrid grid { 4, 3, 2, 2 };
    const Cells open(3, std::vector<int>(4, 1));
    const Cells none(3, std::vector<int>(4, 0));
    // On this grid the last row has two places, so (2, 2) is off it although the column exists in
    // the rows above.
    for (const auto& [x, y] : { std::pair { -1, 0 }, { 4, 0 }, { 0, 3 }, { 2, 2 }, { 0, -1 } })
        EXPECT_EQ(WalkedArea(grid, open, x, y), none) << x << ", " << y;
    Cells closed = open;
    closed[1][1] = 0;
    EXPECT_EQ(WalkedArea(grid, closed, 1, 1), none);
}
