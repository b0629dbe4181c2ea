/*
 * Runs one LOS calculation from the entry checks to the finished visibility table. RunLosFrame
 * refuses input it cannot handle, builds the table, lets the chosen way prepare its values, then
 * hands the judging to a phase that cuts the viewers into runs. Jobs draw run numbers from a
 * shared atomic counter and set flags through a chunk of their own, between Begin and End, so the
 * table needs no lock. Meanwhile the calling thread moves the progress bar and polls for a cancel;
 * one stop flag ends the jobs, and Run returns only after they have joined.
 */
#include "operations/los/losframe.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <new>
#include <thread>

LosChunk::LosChunk(LosDataClass& table, bool gathers)
    : table_(table)
    , gathers_(gathers)
{
}

void LosChunk::Begin(int firstViewer, int viewers)
{
    first_ = firstViewer;
    rowBytes_ = std::size_t((viewers + 7) / 8);
    // The buffer has one short row per view for each tile from the first viewer to the end of the
    // table; assign also clears what the previous run left.
    if (gathers_)
        later_.assign(std::size_t(table_.MegaTilesCount() - first_) * LosDataClass::ViewCount * rowBytes_, 0);
}

void LosChunk::End()
{
    if (!gathers_)
        return;
    const std::size_t firstByte = std::size_t(first_ / 8);
    const auto rowBytes = std::size_t(table_.RowBytes());
    const std::size_t bytes = std::min(rowBytes_, rowBytes - firstByte);
    const std::uint8_t* from = later_.data();
    std::uint8_t* bits = table_.Bits().data();
    const std::size_t rows = std::size_t(table_.MegaTilesCount() - first_) * LosDataClass::ViewCount;
    // The place that matches buffer row 0: the first viewer's row for view 0, moved on to the byte
    // holding that viewer's bit. For first viewer 16 that is byte 2 of the row.
    std::uint8_t* to = bits + std::size_t(first_) * LosDataClass::ViewCount * rowBytes + firstByte;
    constexpr std::size_t kAhead = 8;
    for (std::size_t row = 0; row < rows; ++row, from += rowBytes_, to += rowBytes) {
        // the table's rows lie far apart: ask for the later ones while this one is written
        if (row + kAhead < rows)
            __builtin_prefetch(to + kAhead * rowBytes, 1);
        bool any = false;
        for (std::size_t b = 0; b < bytes; ++b)
            any = any || from[b] != 0;
        if (!any)
            continue;
        // The first of these rows belong to the run's own viewers, where SetOwn may already have
        // set bits in the same bytes, so the merge must OR and not overwrite.
        for (std::size_t b = 0; b < bytes; ++b)
            to[b] |= from[b];
    }
}

std::vector<std::int64_t> LosLineWeights(int megaTilesX, int megaTilesY)
{
    const std::int64_t x = megaTilesX;
    std::vector<std::int64_t> weights(std::size_t(x * megaTilesY), 0);
    for (int rv = 0; rv < megaTilesY; ++rv) {
        for (int cv = 0; cv < megaTilesX; ++cv) {
            // the own row: the tiles to the right, at distances 1 to x - 1 - cv
            const std::int64_t right = x - 1 - cv;
            // A tile at distance d costs 1 + d cells, so 3 tiles to the right give 3 + 6 = 9.
            std::int64_t cells = right + right * (right + 1) / 2;
            for (std::int64_t d = 1; d < megaTilesY - rv; ++d) {
                // sum over the row's columns of 1 + max(|c - cv|, d)
                const std::int64_t lo = std::max<std::int64_t>(0, cv - d);
                const std::int64_t hi = std::min<std::int64_t>(x - 1, cv + d);
                // Every column costs 1, and those from lo to hi add d each; the steps below add
                // the series for the columns beyond them. With x = 5, cv = 1 and d = 1: 5 + 3 · 1,
                // nothing on the left, (2 + 3) · 2 / 2 = 5 on the right, 13 in all.
                std::int64_t sum = x + (hi - lo + 1) * d;
                if (cv - d - 1 >= 0)
                    sum += (cv + d + 1) * (cv - d) / 2;
                const std::int64_t m = x - 1 - cv - d;
                if (m > 0)
                    sum += (d + 1 + x - 1 - cv) * m / 2;
                cells += sum;
            }
            // Two lines per pair, one in each direction, plus 1 for the viewer itself, so the last
            // tile still weighs 1.
            weights[std::size_t(cv + rv * x)] = 1 + 2 * cells;
        }
    }
    return weights;
}

namespace {

// Closes the progress window on every way out.
class ClosesProgress {
public:
    explicit ClosesProgress(LosProgress& progress)
        : progress_(progress)
    {
    }
    ~ClosesProgress() { progress_.Close(); }
    ClosesProgress(const ClosesProgress&) = delete;
    ClosesProgress& operator=(const ClosesProgress&) = delete;

private:
    LosProgress& progress_;
};

LosRunResult Ended(LosRunEnd end, QString message = QString())
{
    LosRunResult result;
    result.end = end;
    result.message = std::move(message);
    return result;
}

// The calculation phase: the viewers split into runs, the runs taken in order by the jobs, the
// progress shown and the cancel polled on the calling thread.
class CalculationPhase {
public:
    CalculationPhase(LosDataClass& table, const LosFrameWay& way, LosProgress& progress, int threads)
        : table_(table)
        , way_(way)
        , progress_(progress)
        , count_(table.MegaTilesCount())
    {
        const std::vector<std::int64_t> weights = way.weights ? way.weights(table) : std::vector<std::int64_t>();
        cumulative_.assign(std::size_t(count_) + 1, 0);
        // Prefix sums: weights 5, 3, 1 give 0, 5, 8, 9, so the work of a group of viewers is one
        // subtraction.
        for (int n = 0; n < count_; ++n)
            cumulative_[std::size_t(n) + 1]
                = cumulative_[std::size_t(n)] + (weights.empty() ? 1 : std::max<std::int64_t>(1, weights[std::size_t(n)]));
        threads_ = std::max(1, threads);
        // runs of 8 to 128 viewers, small enough that every job has several; the longer the runs, the
        // fewer times each row of the table is visited for the pairs judged toward the runs
        runLength_ = std::clamp(count_ / (threads_ * 64) * 8, 8, 128);
        runs_ = (count_ + runLength_ - 1) / runLength_;
        threads_ = std::min(threads_, runs_);
    }

    enum class Outcome { Done, Cancelled, OutOfMemory };

    Outcome Run()
    {
        progress_.Start(count_, QString::fromUtf16(kLosTextCalculation));
        start_ = progress_.Ticks();
        Report();
        if (threads_ == 1) {
            // on the calling thread, polling once per viewer as the frame does
            std::unique_ptr<LosViewerWork> work = way_.newWork();
            LosChunk chunk(table_, way_.judgesPairsBothWays);
            for (int run = 0; run < runs_; ++run) {
                const int first = run * runLength_;
                const int last = std::min(count_, first + runLength_);
                chunk.Begin(first, last - first);
                for (int viewer = first; viewer < last;) {
                    const int count = GroupLength(viewer, last);
                    work->Viewers(viewer, count, chunk, stop_);
                    viewer += count;
                    done_ = cumulative_[std::size_t(viewer)];
                    Report();
                    if (progress_.Cancelled())
                        return Outcome::Cancelled;
                }
                chunk.End();
            }
            return Outcome::Done;
        }

        // Declared outside the block of the jobs, which hold bare pointers to these objects: the
        // jthreads join at that block's end, before the works are destroyed.
        std::vector<std::unique_ptr<LosViewerWork>> works;
        for (int t = 0; t < threads_; ++t)
            works.push_back(way_.newWork());
        {
            std::vector<std::jthread> jobs;
            for (int t = 0; t < threads_; ++t)
                jobs.emplace_back([this, work = works[std::size_t(t)].get()] { Job(*work); });
            for (;;) {
                std::unique_lock lock(mutex_);
                wake_.wait_for(lock, std::chrono::milliseconds(40), [this] { return finished_.load() >= threads_; });
                lock.unlock();
                Report();
                if (finished_.load() >= threads_)
                    break;
                if (progress_.Cancelled()) {
                    // Must come before the return: leaving the block joins the jobs, which without
                    // the flag would first work through every remaining run.
                    stop_ = true;
                    return Outcome::Cancelled;
                }
            }
        }
        return outOfMemory_ ? Outcome::OutOfMemory : Outcome::Done;
    }

private:
    // Body of one thread. It catches bad_alloc because an exception leaving a thread's function
    // ends the program; the flags carry the failure to Run, and finished_ is raised on this path
    // too, or Run would keep waiting.
    void Job(LosViewerWork& work)
    {
        try {
            LosChunk chunk(table_, way_.judgesPairsBothWays);
            for (int run = nextRun_++; run < runs_ && !stop_; run = nextRun_++) {
                const int first = run * runLength_;
                const int last = std::min(count_, first + runLength_);
                chunk.Begin(first, last - first);
                for (int viewer = first; viewer < last && !stop_;) {
                    const int count = GroupLength(viewer, last);
                    work.Viewers(viewer, count, chunk, stop_);
                    done_ += cumulative_[std::size_t(viewer + count)] - cumulative_[std::size_t(viewer)];
                    viewer += count;
                }
                // a stopped run's table is thrown away: its pairs toward earlier viewers are not worth
                // the trip through the whole table
                if (stop_)
                    break;
                chunk.End();
            }
        }
        catch (const std::bad_alloc&) {
            outOfMemory_ = true;
            stop_ = true;
        }
        {
            // Under the mutex the count cannot change between the waiter's test and its sleep,
            // which would lose the notification.
            std::lock_guard lock(mutex_);
            ++finished_;
        }
        wake_.notify_one();
    }

    // Up to eight viewers from `viewer` on, before `last`, in one row of deployment tiles.
    int GroupLength(int viewer, int last) const
    {
        const int x = table_.MegaTilesX();
        const int rowEnd = (viewer / x + 1) * x;
        // Stopping at the row's end keeps the group side by side: with 10 tiles to a row, viewer 8
        // gets a group of 2, and viewer 10 of a run ending at 16 a group of 6.
        return std::min({ viewer + 8, last, rowEnd }) - viewer;
    }

    // The bar at the rows done (work done in rows of the matrix), the expected time every 16 rows.
    void Report()
    {
        const std::int64_t total = cumulative_.back();
        // The share of the weight done is scaled to viewers: half the total weight of 200 viewers
        // shows as row 100, however many viewers that took.
        const int rows = total > 0 ? int(std::int64_t(count_) * done_.load() / total) : count_;
        // The test for a negative value lets the first report through: -1 / 16 is 0 in C++, the
        // same as for row 0.
        if (rows / 16 != lastEstimate_ / 16 || lastEstimate_ < 0) {
            lastEstimate_ = rows;
            progress_.SetText(LosEstimateText(progress_.Ticks() - start_, rows, count_));
        }
        progress_.Go(rows);
    }

    LosDataClass& table_;
    const LosFrameWay& way_;
    LosProgress& progress_;
    const int count_;
    int threads_ = 1;
    int runLength_ = 8;
    int runs_ = 0;
    std::vector<std::int64_t> cumulative_;
    std::int64_t start_ = 0;
    int lastEstimate_ = -1;
    std::atomic<bool> stop_ { false };
    std::atomic<bool> outOfMemory_ { false };
    std::atomic<int> nextRun_ { 0 };
    std::atomic<std::int64_t> done_ { 0 };
    std::atomic<int> finished_ { 0 };
    std::mutex mutex_;
    std::condition_variable wake_;
};

} // namespace

LosRunResult RunLosFrame(const LosRunRequest& request, LosProgress& progress, const LosFrameWay& way)
{
    const LosMapInput& map = request.map;
    // Entry checks: nothing shown yet, no progress window.
    if (way.needsTerrain && !map.HasTileData())
        return Ended(LosRunEnd::Refused);
    if (way.needsTerrain && map.kinds.empty())
        return Ended(LosRunEnd::Refused, QString::fromUtf16(kLosTextNoElements));

    const ClosesProgress closes(progress);
    progress.Start(0, QString::fromUtf16(kLosTextInProgress));
    // Multiplied in 64 bits, so that a huge map's count reaches the comparison without
    // overflowing.
    const std::int64_t count
        = std::int64_t(LosDataClass::MegaTilesAlong(map.xTiles)) * LosDataClass::MegaTilesAlong(map.yTiles);
    if (count > std::min(way.maxMegaTiles, LosDataClass::MaxMegaTiles))
        return Ended(LosRunEnd::Refused, QString::fromUtf16(kLosTextTooLarge));

    progress.Start(0, QString::fromUtf16(kLosTextTileInit));
    LosRunResult result;
    switch (result.table.Build(map.xTiles, map.yTiles)) {
    case LosDataClass::BuildResult::Built:
        break;
    case LosDataClass::BuildResult::TooManyMegaTiles:
        return Ended(LosRunEnd::Refused, QString::fromUtf16(kLosTextTooLarge));
    case LosDataClass::BuildResult::OutOfMemory:
        return Ended(LosRunEnd::Refused, QString::fromUtf16(kLosTextNoMemory));
    }
    try {
        if (way.prepare)
            way.prepare(result.table);
    }
    catch (const std::bad_alloc&) {
        return Ended(LosRunEnd::Refused, QString::fromUtf16(kLosTextNoMemory));
    }
    if (progress.Cancelled())
        return Ended(LosRunEnd::Cancelled);

    // Nothing to compute: every flag stays false, and the run is complete all the same.
    const auto& limits = request.limits;
    // A limit of 0 lets nothing be seen, not even the viewer's own tile, while a negative one
    // means no limit and so does not count as zero here.
    const bool allZero = std::all_of(limits.begin(), limits.end(), [](int limit) { return limit == 0; });
    // Can be set before the calculation, because every failing way out below returns a new result.
    result.end = LosRunEnd::Complete;
    if (allZero || count <= 3)
        return result;

    try {
        CalculationPhase phase(result.table, way, progress, request.threads);
        switch (phase.Run()) {
        case CalculationPhase::Outcome::Done:
            break;
        case CalculationPhase::Outcome::Cancelled:
            return Ended(LosRunEnd::Cancelled);
        case CalculationPhase::Outcome::OutOfMemory:
            return Ended(LosRunEnd::Refused, QString::fromUtf16(kLosTextNoMemory));
        }
    }
    catch (const std::bad_alloc&) {
        return Ended(LosRunEnd::Refused, QString::fromUtf16(kLosTextNoMemory));
    }
    catch (const std::system_error&) {
        // no thread could be started
        return Ended(LosRunEnd::Refused, QString::fromUtf16(kLosTextNoMemory));
    }
    return result;
}
