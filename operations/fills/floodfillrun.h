#pragma once

#include "operations/fills/floodfillgrid.h"

#include <new>
#include <vector>

// How a fill ended. A fill that cannot have its queue and mask ends before its first write, so the map is
// as it was.
enum class FillOutcome { Done, OutOfMemory };

// The walk every flood fill shares: a scan-line fill over a first-in first-out queue of places.
//
// The place taken from the queue is taken into the area together with the run of accepted places to its
// left and to its right; only the places above and below the places taken enter the queue. A mask of
// every place records whether it is in the area or was refused, so each place enters the queue at most
// once and `accept` is asked at most once per place: what it answers may depend on the place alone, as it
// stood before the fill. Queue and mask are sized once, before the first `take`; nothing recurses.
//
// `accept(place)` says whether a place belongs to the area; `take(place)` is called once for each place
// of the area, in the order of the walk.
template <typename Accept, typename Take>
FillOutcome RunFloodFill(const FillGrid& grid, FillPlace seed, Accept&& accept, Take&& take)
{
    if (grid.tiles <= 0 || grid.xTiles <= 0 || !grid.Holds(TileOf(seed), ElementOf(seed)))
        return FillOutcome::Done;
    enum : std::uint8_t { kUnseen = 0, kInArea = 1, kRefused = 2 };
    std::vector<std::uint8_t> mask;
    std::vector<FillPlace> queue;
    try {
        mask.assign(grid.PlaceCount(), kUnseen);
        queue.reserve(grid.PlaceCount());
    }
    catch (const std::bad_alloc&) {
        return FillOutcome::OutOfMemory;
    }

    auto admit = [&](FillPlace place) {
        std::uint8_t& state = mask[grid.Slot(place)];
        if (state != kUnseen)
            return false;
        state = accept(place) ? kInArea : kRefused;
        return state == kInArea;
    };
    auto queueAboveAndBelow = [&](FillPlace place) {
        for (FillDirection direction : { FillDirection::Up, FillDirection::Down }) {
            const FillPlace next = FillNeighbour(grid, place, direction);
            if (next != kNoPlace && admit(next))
                queue.push_back(next);
        }
    };
    auto walk = [&](FillPlace from, FillDirection direction) {
        for (FillPlace next = FillNeighbour(grid, from, direction); next != kNoPlace && admit(next);
             next = FillNeighbour(grid, next, direction)) {
            take(next);
            queueAboveAndBelow(next);
        }
    };

    if (!admit(seed))
        return FillOutcome::Done;
    queue.push_back(seed);
    for (std::size_t head = 0; head < queue.size(); ++head) {
        const FillPlace place = queue[head];
        take(place);
        queueAboveAndBelow(place);
        walk(place, FillDirection::Left);
        walk(place, FillDirection::Right);
    }
    return FillOutcome::Done;
}
