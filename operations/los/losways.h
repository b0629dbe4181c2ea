#pragma once

#include "operations/los/losinput.h"
#include "operations/los/losprogress.h"

#include <array>

// The four ways of computing a LOS table, by the index of their generate button.
enum class LosWay {
    DistanceOnly = 0, // from the distance limits alone
    Original = 1, // element by element between deployment-tile centres
    ElevationTile = 2, // map tile by map tile between deployment-tile centres
    MegaTile = 3, // deployment tile by deployment tile
};

// Everything a run reads, taken once at its start.
struct LosRunRequest {
    LosMapInput map;
    // limitSVS, limitSVV, limitVVS, limitVVV: below 0 no limit; 0 nothing visible, not even a tile
    // from itself; n > 0 a target only when its column and row distances from the viewer, counted in
    // deployment tiles, are both below n.
    std::array<int, 4> limits { -1, -1, -1, -1 };
    // The original way's thresholds: the most elements that may reach a layer's sight line.
    std::array<int, 4> blockingOriginal { 1, 2, 1, 2 };
    // The deployment-tile and elevation-tile ways' thresholds, viewer side and target side per layer.
    std::array<int, 8> blockingTolp { -10, -10, -10, -22, -22, -10, -22, -22 };
    // Worker threads; each takes runs of viewers, and the table is the same bit for bit whatever
    // their number.
    int threads = 1;
};

// Each way builds a new table for the map and says how it ended (LosProgress.h). The three terrain
// ways refuse a map without tile data (silently) and a table without regular terrain elements; every
// way refuses a map of more than 65,536 deployment tiles, the elevation-tile way one of more than
// 7,281, and a table whose memory cannot be had. `progress` is started, polled and closed by the way.
LosRunResult RecalculateWithLimitNoTerrain(const LosRunRequest& request, LosProgress& progress);
LosRunResult RecalculateOriginalWay(const LosRunRequest& request, LosProgress& progress);
LosRunResult RecalculateElevationTileWay(const LosRunRequest& request, LosProgress& progress);
LosRunResult RecalculateMegaTileWay(const LosRunRequest& request, LosProgress& progress);
LosRunResult RecalculateLos(LosWay way, const LosRunRequest& request, LosProgress& progress);

// The most deployment tiles the elevation-tile way takes: nine map tile records each, in a working
// list of 65,536 places.
inline constexpr int kElevationTileWayMaxMegaTiles = 65535 / 9;
