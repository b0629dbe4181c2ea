/*
 * Changes terrain values and elevations under a pen, along a line or with the brush. The footprint
 * walkers choose the places and drop those without a tile record; the code here only decides what
 * to write at each, counts it and reports it. The line tools run a pencil at each point of the
 * walk, without reporting. Only the terrain tools consult write protection.
 */
#include "operations/pens/pens.h"

#include "model/mapclass.h"
#include "operations/pens/penfootprint.h"
#include "operations/pens/penline.h"
#include "operations/writeprotection.h"

namespace {

ElevationTileClass& TileAt(MapClass& map, int tile)
{
    // No range test here: the tile must be one that the tile data holds.
    return map.MapData.Data[std::size_t(tile)];
}

// Elevations are 32-bit integers that the relative tools change without limit: the sum wraps at the far
// ends of the range instead of overflowing.
std::int32_t AddWrapping(std::int32_t value, std::int32_t delta)
{
    // Unsigned addition wraps by definition where signed overflow would be undefined: 2147483647
    // plus 1 gives -2147483648. Adding the opposite delta therefore always brings the old value
    // back.
    return std::int32_t(std::uint32_t(value) + std::uint32_t(delta));
}

} // namespace

int SetTerrainPencil(MapClass& map, const TerrainElementListClass* table, int tile, int element, int penSize,
    std::int32_t value, const PenWritten& written)
{
    const TerrainWriteProtection protection(table);
    int count = 0;
    ForEachPenElement(map, tile, element, penSize, [&](int t, int e) {
        std::int32_t& present = TileAt(map, t).TerrainElements[std::size_t(e)];
        // Leaves only this visit, not the whole walk; a protected element is neither counted nor
        // reported.
        if (protection.Protects(present))
            return;
        present = value;
        ++count;
        // Reported after the write, so the callback finds the new value in the map.
        if (written)
            written(t, e);
    });
    return count;
}

void SetTerrainLine(MapClass& map, const TerrainElementListClass* table, int tile0, int element0, int tile1,
    int element1, int penSize, std::int32_t value)
{
    // Pens wider than one element overlap from point to point. A repeated visit finds the value
    // already there, so the outcome is the same whether it is written again or held back by
    // protection.
    ForEachLinePoint(map, tile0, element0, tile1, element1,
        [&](int tile, int element) { SetTerrainPencil(map, table, tile, element, penSize, value); });
}

int SetElevationPencil(MapClass& map, int tile, int element, int penSize, std::int32_t value, const PenWritten& written)
{
    int count = 0;
    ForEachPenElement(map, tile, element, penSize, [&](int t, int e) {
        TileAt(map, t).Elevations[std::size_t(e)] = value;
        ++count;
        if (written)
            written(t, e);
    });
    return count;
}

int SetVE2ElevationPencil(MapClass& map, int tile, int penSize, std::int32_t value, const PenWritten& written)
{
    int count = 0;
    ForEachPenTile(map, tile, penSize, [&](int t) {
        TileAt(map, t).Elevations[0] = value;
        ++count;
        if (written)
            written(t, 0);
    });
    return count;
}

void SetElevationLine(MapClass& map, int tile0, int element0, int tile1, int element1, int penSize, std::int32_t value)
{
    // The walk runs over elements even on VE2 maps, so a level line across a whole tile prints
    // that tile four times. This does no harm because the value is absolute; a relative change
    // would add up.
    const bool ve2 = map.IsVE2();
    ForEachLinePoint(map, tile0, element0, tile1, element1, [&](int tile, int element) {
        if (ve2)
            SetVE2ElevationPencil(map, tile, penSize, value);
        else
            SetElevationPencil(map, tile, element, penSize, value);
    });
}

int SetElevationRelative(
    MapClass& map, int tile, int element, int penSize, std::int32_t delta, const PenWritten& written)
{
    int count = 0;
    ForEachPenElement(map, tile, element, penSize, [&](int t, int e) {
        std::int32_t& elevation = TileAt(map, t).Elevations[std::size_t(e)];
        // The footprint visits an element at most once per call, so delta is never added twice.
        elevation = AddWrapping(elevation, delta);
        ++count;
        if (written)
            written(t, e);
    });
    return count;
}

int SetVE2ElevationRelative(MapClass& map, int tile, int penSize, std::int32_t delta, const PenWritten& written)
{
    int count = 0;
    ForEachPenTile(map, tile, penSize, [&](int t) {
        std::int32_t& elevation = TileAt(map, t).Elevations[0];
        elevation = AddWrapping(elevation, delta);
        ++count;
        if (written)
            written(t, 0);
    });
    return count;
}

int SetElevationBrush(MapClass& map, int tile, std::int32_t value, const PenWritten& written)
{
    const int columns = map.MapXTiles;
    const int maxTile = map.MapMaxTile();
    if (!map.MapData.Exists() || columns <= 0 || tile < 0 || tile > maxTile || tile >= map.MapData.Size())
        return 0;
    int count = 0;
    auto write = [&](int t, int e) {
        TileAt(map, t).Elevations[std::size_t(e)] = value;
        ++count;
        if (written)
            written(t, e);
    };
    // Here the elevations belong to elements, so the brush fills the one tile and leaves its
    // neighbours alone.
    if (!map.IsVE2()) {
        for (int e = 0; e < kElementsPerTile; ++e)
            write(tile, e);
        return count;
    }
    write(tile, 0);
    // Negative only in the top row of tiles, which has nothing above it.
    if (tile - columns >= 0)
        write(tile - columns, 0);
    if (tile + columns <= maxTile)
        write(tile + columns, 0);
    if (tile % columns > 0)
        write(tile - 1, 0);
    // A next tile number divisible by the width starts a new row: on a map 10 tiles wide, tile 19
    // has no right neighbour, as 20 lies at the left edge.
    if (tile + 1 <= maxTile && (tile + 1) % columns > 0)
        write(tile + 1, 0);
    return count;
}
