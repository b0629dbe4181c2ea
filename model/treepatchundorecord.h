#pragma once

#include <array>
#include <cstdint>

// What one placement of a tree patch's terrain replaced, for the editor's one undo step: the value every
// element held before, for each cell of the patch that reached an element of the map. A reached cell is
// marked apart from its value, so an old value of -1 (or any other) comes back like every other.
struct TreePatchUndoRecord {
    static constexpr int kGridSize = 25;
    template <typename T> using Grid = std::array<std::array<T, kGridSize>, kGridSize>; // [column][row]

    // Where the patch's hotpoint was placed.
    int tile = -1;
    int element = -1;
    // The placed patch's size and hotpoint.
    int width = 0;
    int height = 0;
    int hotpointX = 0;
    int hotpointY = 0;
    Grid<std::int32_t> oldValues {};
    Grid<bool> reached {};

    int ReachedCount() const
    {
        int count = 0;
        for (const auto& column : reached)
            for (bool cell : column)
                count += cell ? 1 : 0;
        return count;
    }
};
