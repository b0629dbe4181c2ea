#pragma once

// A LOS table computed the plain way, one pair at a time, each with its own walk, exactly as the rules
// of the four ways read: the yardstick of the calculation's tests. It holds the same values as the
// calculation does (LosHeld), and works in 64 bits otherwise.

#include "operations/los/losways.h"

// Every flag of the table that `way` computes for `request`; the table's tile values are the way's too.
// A map the way refuses gives an empty table.
LosDataClass ReferenceLosTable(LosWay way, const LosRunRequest& request);

// The cells that Bresenham's line from (x0, y0) to (x1, y1) visits, both ends included.
std::vector<std::pair<int, int>> ReferenceLine(int x0, int y0, int x1, int y1);

// The original way's four block counts of one pair, element by element.
std::array<int, 4> ReferenceOriginalCounts(const LosRunRequest& request, int viewer, int target);
