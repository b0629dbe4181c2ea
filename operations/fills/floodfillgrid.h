#pragma once

#include "model/mapclass.h"

#include <algorithm>
#include <cstdint>

// The places a flood fill walks: element e of tile t is the place t * 16 + e. The per-tile elevation fill
// of VE2 maps walks whole tiles, each named by its element 0.
using FillPlace = std::uint32_t;
inline constexpr FillPlace kNoPlace = UINT32_MAX;

enum class FillDirection { Up, Down, Left, Right };

struct FillGrid {
    int xTiles = 0;
    int tiles = 0;
    bool perTile = false;

    static FillGrid OfElements(const MapClass& map) { return { map.MapXTiles, Tiles(map), false }; }
    static FillGrid OfTiles(const MapClass& map) { return { map.MapXTiles, Tiles(map), true }; }

    // How many places the fill can reach: the size of its queue and of its mask.
    std::size_t PlaceCount() const { return std::size_t(tiles) * (perTile ? 1 : kElementsPerTile); }
    std::size_t Slot(FillPlace place) const { return perTile ? place >> 4 : place; }
    bool Holds(int tile, int element) const
    {
        return tile >= 0 && tile < tiles && element >= 0 && element < kElementsPerTile && (!perTile || element == 0);
    }

private:
    // The tiles both the map's size and its tile data hold, so that no place lies outside either.
    static int Tiles(const MapClass& map)
    {
        if (map.MapXTiles <= 0 || map.MapYTiles <= 0)
            return 0;
        return std::min(map.MapTileCount(), map.MapData.Size());
    }
};

constexpr FillPlace PlaceOf(int tile, int element)
{
    return FillPlace(tile) * kElementsPerTile + FillPlace(element);
}
constexpr int TileOf(FillPlace place)
{
    return int(place >> 4);
}
constexpr int ElementOf(FillPlace place)
{
    return int(place & 15);
}

// The neighbour of a place across tile edges, or kNoPlace beyond the map's edge: a row of elements ends at
// the map's left and right sides and never goes on in the row of tiles above or below. Every fill takes its
// neighbours from here.
inline FillPlace FillNeighbour(const FillGrid& grid, FillPlace place, FillDirection direction)
{
    const int tile = TileOf(place);
    const int xTiles = grid.xTiles;
    if (grid.perTile) {
        switch (direction) {
        case FillDirection::Up:
            return tile >= xTiles ? place - FillPlace(xTiles) * 16 : kNoPlace;
        case FillDirection::Down:
            return tile < grid.tiles - xTiles ? place + FillPlace(xTiles) * 16 : kNoPlace;
        case FillDirection::Left:
            return tile % xTiles > 0 ? place - 16 : kNoPlace;
        case FillDirection::Right:
            return tile % xTiles < xTiles - 1 && tile + 1 < grid.tiles ? place + 16 : kNoPlace;
        }
        return kNoPlace;
    }
    const int element = ElementOf(place);
    switch (direction) {
    case FillDirection::Up:
        if (element >= 4)
            return place - 4;
        return tile >= xTiles ? place - FillPlace(xTiles) * 16 + 12 : kNoPlace;
    case FillDirection::Down:
        if (element < 12)
            return place + 4;
        return tile < grid.tiles - xTiles ? place + FillPlace(xTiles) * 16 - 12 : kNoPlace;
    case FillDirection::Left:
        if ((element & 3) > 0)
            return place - 1;
        return tile % xTiles > 0 ? place - 16 + 3 : kNoPlace;
    case FillDirection::Right:
        if ((element & 3) < 3)
            return place + 1;
        return tile % xTiles < xTiles - 1 && tile + 1 < grid.tiles ? place + 16 - 3 : kNoPlace;
    }
    return kNoPlace;
}
