#pragma once

#include "operations/elevation/elevationselection.h"

#include <cstdint>

class MapClass;

// Borders the chosen elements of the whole map with rings of elevation. The sources are the elements whose
// written mark is clear and which the selection chooses; the targets those whose mark is clear and which it
// does not choose. A target at Chebyshev distance d (in the element grid, cut at the map's edges, never
// wrapping) from the nearest source, 1 <= d <= borderSize, gets borderValue + borderSlope x (d - 1), in
// 32-bit arithmetic that wraps, and its written mark; every other element is left as it is. The caller
// clears the marks before and after. A borderSize below 1 or a mode the selection lacks changes nothing; a
// borderSize beyond the map acts as the map's size.
//
// This is what drawing ring 1, then ring 2 ... around every source, each written element keeping its first
// value, comes to; it is computed by one distance transform over the element grid instead.
void MapSurroundElevation(MapClass& map, std::int32_t borderValue, const ElevationSelection& selection,
    std::int32_t borderSize, std::int32_t borderSlope);
