#pragma once

#include "mapclass.h"

#include <QImage>

#include <cstdint>

// Expanding and shrinking the map by margins in elements (positive adds, negative cuts), and moving or
// clipping what lies on it by pixel coordinates.

// A width and height in 64 bits.
struct MapSize64 {
    std::int64_t width = 0;
    std::int64_t height = 0;
};

// Elements to add to the right (bottom) margin so that the new width (height) is a whole number of
// deployment tiles: 12 - (s rem 12) for s = left + 4 x MapXTiles + right, 0 when that rest is 0.
std::int64_t MapExpandSizeRespectGridWidth(const MapClass& map, std::int64_t left, std::int64_t right);
std::int64_t MapExpandSizeRespectGridHeight(const MapClass& map, std::int64_t top, std::int64_t bottom);
// The size in tiles that MapExpandSizeData would give the map (the margins completed to the grid).
MapSize64 ExpandedTileSize(
    const MapClass& map, std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom);

enum class MapExpandResult { Done, SizeInvalid, OutOfMemory };
// New tile arrays for the completed margins: the old elements moved to their new places, the new area at
// the defaults, a fresh default undo copy, the bridge layer carried over sparse. Built beside the old
// arrays and installed only when all exist; the map is unchanged unless the result is Done.
MapExpandResult MapExpandSizeData(MapClass& map, std::int64_t left, std::int64_t top, std::int64_t right,
    std::int64_t bottom, std::int32_t defaultTerrainElement, std::int32_t defaultElevation);
// Every roof's rectangle and vertices moved by (dx, dy) pixels; nothing is clipped.
void MapExpandSizeRoof(MapClass& map, std::int64_t dx, std::int64_t dy);
// Every defined bridge and girder entry moved by (dx, dy) pixels.
void MapExpandSizeBridgeGirder(MapClass& map, std::int64_t dx, std::int64_t dy);
// Roofs wholly outside the map's pixel area are deleted, those across its border trimmed to it with their
// pictures cropped (new pictures in `format`; a roof whose new picture cannot be had keeps the old one).
// The right and bottom edges land one pixel short of the border, as the game's maps were made. The list is
// walked once.
void ClipAllRoofsHangingOverBorderOfMap(MapClass& map, QImage::Format format);
