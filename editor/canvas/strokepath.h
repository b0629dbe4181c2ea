#pragma once

#include "model/mapgeometry.h"

#include <QPoint>

#include <vector>

class MapClass;

// The elements a drag passes on the straight way between two pointer positions, in map pixels, as the
// press and drag steps would meet them had the system reported every pixel of the way: in the order the
// pointer enters them, each once, the element under `to` last. The walk goes pixel by pixel (the longer
// axis leads, as a pointer moving one pixel at a time does), passes over pixels that lie off the map, and
// leaves out `last` (the element handled by the step before) until the pointer has left it. With
// `tilesOnly` every element of a tile counts as its element 0, for the tools that act once per tile.
//
// `path` is filled anew; it stays empty when the pointer has not left `last`.
void ElementsAlongPath(const MapClass& map, QPoint from, QPoint to, MapElementPosition last, bool tilesOnly,
    std::vector<MapElementPosition>& path);

// Drops the repeats from a list of elements of the map, keeping the first of each where it stood: the
// prints along a way overlap, and an element they wrote more than once is drawn once.
void KeepEachElementOnce(const MapClass& map, std::vector<MapElementPosition>& elements);
