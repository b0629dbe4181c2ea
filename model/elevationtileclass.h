#pragma once

#include "mapgeometry.h"
#include "terrainelementclass.h"

#include <array>
#include <cstdint>
#include <span>

// One tile of a map layer: for each of its 16 elements (row by row) the terrain element number and
// the elevation, and the marks the map-wide terrain operations set on what they wrote in the
// current pass. A plain value: layers hold tiles inline, never one heap object per tile.
//
// Terrain numbers are class numbers of the terrain element table, not places in it; numbers the
// table lacks (negative ones too) stay in the tile as they are. VE2 maps keep one elevation per
// tile, in entry 0.
class ElevationTileClass {
public:
    std::array<std::int32_t, kElementsPerTile> TerrainElements {};
    std::array<std::int32_t, kElementsPerTile> Elevations {};
    std::int32_t TileNumber = 0;
    std::array<bool, kElementsPerTile> NewlyWritten {};

    bool ContainsThisTerrainValue(std::int32_t value) const
    {
        for (std::int32_t terrain : TerrainElements)
            if (terrain == value)
                return true;
        return false;
    }

    // Looks at the first `count` elevations only: 1 for VE2 tiles, 16 for every other type.
    bool ContainsThisElevationValue(std::int32_t value, int count) const
    {
        if (count > kElementsPerTile)
            count = kElementsPerTile;
        for (int j = 0; j < count; ++j)
            if (Elevations[j] == value)
                return true;
        return false;
    }

    // `isExplosive(terrainNumber)` answers for one terrain number from the terrain element table
    // (False for a number the table lacks, and for every number when no table is loaded).
    template <typename IsExplosive> bool ContainsExplosives(IsExplosive&& isExplosive) const
    {
        for (std::int32_t terrain : TerrainElements)
            if (isExplosive(terrain))
                return true;
        return false;
    }

    // The height an element blocks sight at: its elevation plus 10 x Level plus 2 x Height of its
    // terrain element. `regularElements` is the table's regular part, whose place equals the class
    // number; a number outside it blocks at the plain elevation.
    int LOSblockingHeight(int element, std::span<const TerrainElementClass> regularElements) const;

    // Takes the tile number, terrain and elevations of `source`; the written marks stay as they are.
    void CopyValuesFrom(const ElevationTileClass& source)
    {
        TileNumber = source.TileNumber;
        TerrainElements = source.TerrainElements;
        Elevations = source.Elevations;
    }

    bool HasSameValues(const ElevationTileClass& other) const
    {
        return TileNumber == other.TileNumber && TerrainElements == other.TerrainElements
            && Elevations == other.Elevations;
    }
};
