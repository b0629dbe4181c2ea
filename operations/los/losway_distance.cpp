// The distance-only way and the choice of way.
#include "operations/los/losframe.h"

#include <algorithm>
#include <cstring>

namespace {

// Sets bits from to last (both included) of a row.
void SetBits(std::span<std::uint8_t> row, std::int64_t from, std::int64_t last)
{
    // Single bits up to a byte boundary, then whole bytes, then the rest: 5 to 20 sets 5–7 here,
    // byte 1 at once, and 16–20 last. The ends are OR-ed in because a byte can hold bits of two
    // map rows.
    while (from <= last && (from & 7) != 0) {
        row[std::size_t(from >> 3)] |= std::uint8_t(1u << (from & 7));
        ++from;
    }
    // Zero or less when the run ended before a boundary, hence the test before memset.
    const std::int64_t wholeBytes = (last + 1 - from) >> 3;
    if (wholeBytes > 0) {
        std::memset(row.data() + (from >> 3), 0xFF, std::size_t(wholeBytes));
        from += wholeBytes * 8;
    }
    for (; from <= last; ++from)
        row[std::size_t(from >> 3)] |= std::uint8_t(1u << (from & 7));
}

// The whole row of a viewer from the limits alone; no other job writes these rows.
class DistanceWork : public LosViewerWork {
public:
    explicit DistanceWork(const std::array<int, 4>& limits)
        : limits_(limits)
    {
    }

    void Viewers(int first, int count, LosChunk& chunk, const std::atomic<bool>&) override
    {
        for (int viewer = first; viewer < first + count; ++viewer)
            Viewer(viewer, chunk.Table());
    }

private:
    // Fills the viewer's row toward earlier and later tiles alike, so no pair has to be judged
    // from its other end.
    void Viewer(int viewer, LosDataClass& table)
    {
        const int x = table.MegaTilesX();
        const int y = table.MegaTilesY();
        const int cv = viewer % x;
        const int rv = viewer / x;
        for (int view = 0; view < LosDataClass::ViewCount; ++view) {
            const int limit = limits_[std::size_t(view)];
            std::span<std::uint8_t> row = table.Row(viewer, view);
            // A negative limit means unlimited: every tile is set, the viewer's own included.
            if (limit < 0) {
                SetBits(row, 0, table.MegaTilesCount() - 1);
                continue;
            }
            if (limit == 0)
                continue;
            // A target counts while its distance is below the limit, so limit 1 leaves only the
            // viewer's tile. In 64 bits, adding a huge limit to a column cannot overflow.
            const std::int64_t span = std::int64_t(limit) - 1;
            const std::int64_t firstColumn = std::max<std::int64_t>(0, cv - span);
            const std::int64_t lastColumn = std::min<std::int64_t>(x - 1, cv + span);
            const std::int64_t lastRow = std::min<std::int64_t>(y - 1, rv + span);
            // The reach is a square clipped to the map, one run of bits per map row: limit 3 at
            // column 1 of 10 covers columns 0 to 3.
            for (std::int64_t r = std::max<std::int64_t>(0, rv - span); r <= lastRow; ++r)
                SetBits(row, r * x + firstColumn, r * x + lastColumn);
        }
    }

    std::array<int, 4> limits_;
};

} // namespace

LosRunResult RecalculateWithLimitNoTerrain(const LosRunRequest& request, LosProgress& progress)
{
    LosFrameWay way;
    way.needsTerrain = false;
    way.judgesPairsBothWays = false;
    const std::array<int, 4> limits = request.limits;
    // The limits are captured by value, so each work object gets its own copy.
    way.newWork = [limits] { return std::make_unique<DistanceWork>(limits); };
    return RunLosFrame(request, progress, way);
}

LosRunResult RecalculateLos(LosWay way, const LosRunRequest& request, LosProgress& progress)
{
    switch (way) {
    case LosWay::DistanceOnly:
        return RecalculateWithLimitNoTerrain(request, progress);
    case LosWay::Original:
        return RecalculateOriginalWay(request, progress);
    case LosWay::ElevationTile:
        return RecalculateElevationTileWay(request, progress);
    case LosWay::MegaTile:
        return RecalculateMegaTileWay(request, progress);
    }
    // Reached only by a value outside the enumerators; the default result is Refused with an empty
    // message.
    return {};
}
