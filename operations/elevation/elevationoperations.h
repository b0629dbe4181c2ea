#pragma once

#include "operations/elevation/elevationselection.h"

#include <cstdint>

class MapClass;

// The map-wide elevation operations. Each is one pass over the tiles in index order; they ask nothing,
// keep no undo copy and mark nothing changed: their callers do. Fill, add and multiply treat the 16
// entries of every tile alike on every map type (on VE2 maps the data file keeps entry 0 only). Results
// beyond 32 bits saturate at the ends of the range, and a multiplication that gives no number (NaN) gives 0.

// Every chosen element gets `value`.
void MapFillElevation(MapClass& map, std::int32_t value, const ElevationSelection& selection);
// Every chosen element e gets e + delta.
void MapAddElevation(MapClass& map, std::int32_t delta, const ElevationSelection& selection);
// Every chosen element e gets e x factor, the fraction dropped toward 0.
void MapMultiplyElevation(MapClass& map, double factor, const ElevationSelection& selection);
// Every elevation of the map, on the straight line through (oldLow, newLow) and (oldHigh, newHigh), rounded
// to the nearest whole number (halves away from 0). With oldLow = oldHigh every elevation is shifted by
// newLow - oldLow and newHigh is not used.
void MapRecalcRangeElevation(
    MapClass& map, std::int32_t oldLow, std::int32_t oldHigh, std::int32_t newLow, std::int32_t newHigh);

// The lowest and highest elevation, entry 0 alone of VE2 tiles. 0 for a map without tile data;
// 2147483647 and -2147483647 for a map without tiles.
std::int32_t GetLowestElevation(const MapClass& map);
std::int32_t GetHighestElevation(const MapClass& map);

// 64-bit and floating-point results brought into 32 bits: the nearest end of the range beyond it, 0 for NaN.
std::int32_t SaturatedElevation(std::int64_t value);
std::int32_t SaturatedElevation(double value);
