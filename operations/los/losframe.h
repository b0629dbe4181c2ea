#pragma once

// The frame that the four LOS ways share: the entry checks, the table, the phases of the progress
// window, the split of the viewers over the threads, the polling for a cancel and the end. Inside the
// LOS calculation only.

#include "operations/los/losways.h"

#include <atomic>
#include <functional>
#include <memory>
#include <vector>

// The flags one job writes. A job takes a run of viewers whose first is a multiple of 8 and whose
// length is one, and owns exactly these bytes of the table: the bytes of its viewers' rows from the
// run's first byte on, and the run's bytes (its viewers as targets) of every later row. So no two
// jobs ever write one byte, and every pair is judged once: by the job of the smaller of its two
// tiles. The later rows' bytes are gathered in a buffer of the job's own and written when the run ends.
class LosChunk {
public:
    // `gathers`: whether the job writes pairs toward its viewers at all.
    LosChunk(LosDataClass& table, bool gathers);
    void Begin(int firstViewer, int viewers);
    // Pair (viewer, target) visible in `view`; viewer is one of the run's.
    void SetOwn(int viewer, int target, int view)
    {
        table_.Row(viewer, view)[std::size_t(target >> 3)] |= std::uint8_t(1u << (target & 7));
    }
    // Pair (viewer, target) visible in `view`; target is one of the run's, viewer is not before it.
    void SetToward(int viewer, int target, int view)
    {
        const int bit = target - first_;
        later_[(std::size_t(viewer - first_) * LosDataClass::ViewCount + std::size_t(view)) * rowBytes_
            + std::size_t(bit >> 3)]
            |= std::uint8_t(1u << (bit & 7));
    }
    // Writes the gathered bytes into the table.
    void End();

    LosDataClass& Table() { return table_; }

private:
    LosDataClass& table_;
    bool gathers_;
    int first_ = 0;
    std::size_t rowBytes_ = 0; // bytes of a run
    std::vector<std::uint8_t> later_;
};

// The work of one job: judges every pair of each of `count` viewers from `first` on (at most eight,
// side by side in one row of deployment tiles) with itself and with the tiles after it, in both
// directions. It gives up early (leaving pairs unjudged) once `stop` is set.
class LosViewerWork {
public:
    virtual ~LosViewerWork() = default;
    virtual void Viewers(int first, int count, LosChunk& chunk, const std::atomic<bool>& stop) = 0;
};

struct LosFrameWay {
    bool needsTerrain = true;
    bool judgesPairsBothWays = true; // the distance-only way writes whole rows of its own viewers
    int maxMegaTiles = LosDataClass::MaxMegaTiles;
    // Runs on the new table (every tile record numbered, every flag false) before any pair is judged:
    // the tile values and the way's own arrays. May throw std::bad_alloc.
    std::function<void(LosDataClass& table)> prepare;
    // One per job, after prepare.
    std::function<std::unique_ptr<LosViewerWork>()> newWork;
    // What one viewer's work costs, roughly, for the progress bar and the expected time: by default
    // the length of the lines it judges.
    std::function<std::vector<std::int64_t>(const LosDataClass& table)> weights;
};

LosRunResult RunLosFrame(const LosRunRequest& request, LosProgress& progress, const LosFrameWay& way);

// The cost weights of the terrain ways: per viewer, its self pair and, for every later tile, two lines
// of 1 + max(column distance, row distance) cells.
std::vector<std::int64_t> LosLineWeights(int megaTilesX, int megaTilesY);

// Reach of the distance limits: whether a pair with these column and row distances (both ≥ 0) is within
// `limit`.
inline bool LosWithinReach(int limit, std::int64_t columns, std::int64_t rows)
{
    return limit < 0 || (columns < limit && rows < limit);
}
