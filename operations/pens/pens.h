#pragma once

#include <cstdint>
#include <functional>

class MapClass;
class TerrainElementListClass;

// The pen tools of the editor: the terrain pencil, the elevation pencils, the relative elevation tools,
// the two lines and the elevation brush. They change the map's tile data (MapData) only: they neither
// draw, mark changes nor take undo snapshots; the editor does those around them. Each reports every
// element it writes, in the order written, to `written` when one is given (the tile pens report element
// 0 of each tile). The pen shapes are those of penfootprint.h; the lines walk penline.h.

using PenWritten = std::function<void(int tile, int element)>;

// Writes `value` into the terrain elements under the pen, each only where the present value is not
// write-protected: write-protected is a value whose element in `table` (looked up by class number) is
// not Overwriteable. A value the table lacks is always overwritten; without a table nothing is
// protected. Every place is judged on its own present value. Returns the number of elements written.
int SetTerrainPencil(MapClass& map, const TerrainElementListClass* table, int tile, int element, int penSize,
    std::int32_t value, const PenWritten& written = {});

// The terrain pencil at every point of the line from the first element to the second.
void SetTerrainLine(MapClass& map, const TerrainElementListClass* table, int tile0, int element0, int tile1,
    int element1, int penSize, std::int32_t value);

// Writes `value` into the elevations under the pen; no write protection, no range test.
int SetElevationPencil(
    MapClass& map, int tile, int element, int penSize, std::int32_t value, const PenWritten& written = {});
// VE2 maps: writes `value` into the one elevation (entry 0) of each tile under the tile pen.
int SetVE2ElevationPencil(MapClass& map, int tile, int penSize, std::int32_t value, const PenWritten& written = {});

// The elevation pencil of the map's kind at every point of the line: on VE2 maps the tile pen around the
// tile of each point (a tile several points fall into is printed once for each), else the element pen.
void SetElevationLine(MapClass& map, int tile0, int element0, int tile1, int element1, int penSize, std::int32_t value);

// Adds `delta` to each elevation under the pen, once per call; the sums have no limit and can go below
// 0 (they wrap as 32-bit integers at the far ends of the range).
int SetElevationRelative(
    MapClass& map, int tile, int element, int penSize, std::int32_t delta, const PenWritten& written = {});
int SetVE2ElevationRelative(MapClass& map, int tile, int penSize, std::int32_t delta, const PenWritten& written = {});

// The elevation brush, which ignores the pen size: on VE2 maps the tile and its four edge neighbours
// on the map (above, below, left, right, in that order), on other maps the 16 elements of the tile.
int SetElevationBrush(MapClass& map, int tile, std::int32_t value, const PenWritten& written = {});
