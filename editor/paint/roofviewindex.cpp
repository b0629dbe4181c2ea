/*
 * Sorts roofs into a grid of square cells so that a query looks only at the cells its area
 * touches. Candidates calls Rebuild when the map's revision or roof count has changed, then
 * gathers list places from those cells and from the wide list, each place once. Both steps round
 * out to whole cells, so a roof in the result may still miss the area.
 */
#include "editor/paint/roofviewindex.h"

#include "model/mapclass.h"

#include <algorithm>

namespace {

struct Span {
    std::int64_t low;
    std::int64_t high;
};

// A rectangle's extent on one axis, its far edge included, whatever the sign of its size.
Span Extent(std::int32_t start, std::int32_t size)
{
    // Start 100 with size -30 gives 70 to 100. The sum is made in 64 bits, so it cannot overflow.
    const std::int64_t end = std::int64_t(start) + size;
    return { std::min<std::int64_t>(start, end), std::max<std::int64_t>(start, end) };
}

} // namespace

void RoofViewIndex::Rebuild(const MapClass& map)
{
    revision_ = map.Roof.Revision();
    // Kept unclamped because Candidates compares it with map.RoofCount; a clamped count that
    // differed would force a rebuild at every query.
    roofCount_ = map.RoofCount;
    cells_.clear();
    wide_.clear();
    const int count = std::min(map.RoofCount, map.Roof.Size());
    seen_.assign(std::size_t(std::max(count, 0)), 0);
    query_ = 0;
    if (count <= 0) {
        columns_ = rows_ = 0;
        return;
    }
    // The grid covers the map's pixels in at most 256 x 256 cells; roofs that reach beyond it (a fault the
    // roof check reports) or over too many cells go to the wide list, looked at in every query.
    const std::int64_t width = std::max(map.MapPixelWidth(), 1);
    const std::int64_t height = std::max(map.MapPixelHeight(), 1);
    cellShift_ = kCellShift;
    // A longer side of 65536 pixels gives 256 at shift 8, so shift 9 is used, which makes 128
    // cells.
    while ((std::max(width, height) >> cellShift_) >= 256)
        ++cellShift_;
    originX_ = 0;
    originY_ = 0;
    columns_ = ((width - 1) >> cellShift_) + 1;
    rows_ = ((height - 1) >> cellShift_) + 1;
    cells_.resize(std::size_t(columns_ * rows_));
    for (int i = 0; i < count; ++i) {
        const RoofCoordinatesClass& roof = *map.Roof.At(i);
        const Span x = Extent(roof.Left, roof.Width), y = Extent(roof.Top, roof.Height);
        const std::int64_t c0 = (x.low - originX_) >> cellShift_, c1 = (x.high - originX_) >> cellShift_;
        const std::int64_t r0 = (y.low - originY_) >> cellShift_, r1 = (y.high - originY_) >> cellShift_;
        // A roof over 8 x 8 cells is still entered in each; one over 9 x 8, which is 72, goes to
        // the wide list.
        if (x.low < originX_ || y.low < originY_ || c1 >= columns_ || r1 >= rows_
            || (c1 - c0 + 1) * (r1 - r0 + 1) > kMostCellsPerRoof) {
            wide_.push_back(i);
            continue;
        }
        for (std::int64_t r = r0; r <= r1; ++r)
            for (std::int64_t c = c0; c <= c1; ++c)
                cells_[std::size_t(r * columns_ + c)].push_back(i);
    }
}

const std::vector<int>& RoofViewIndex::Candidates(
    const MapClass& map, std::int64_t left, std::int64_t top, std::int64_t width, std::int64_t height)
{
    if (map.Roof.Revision() != revision_ || map.RoofCount != roofCount_)
        Rebuild(map);
    found_.clear();
    if (columns_ <= 0 || rows_ <= 0)
        return found_;
    // Stamp 0 means not found yet. Once the counter wraps, old stamps could match a new query and
    // hide roofs, so they are wiped first.
    if (++query_ == 0) {
        std::fill(seen_.begin(), seen_.end(), 0);
        query_ = 1;
    }
    auto take = [&](int roof) {
        if (seen_[std::size_t(roof)] != query_) {
            seen_[std::size_t(roof)] = query_;
            found_.push_back(roof);
        }
    };
    // An area wholly outside the grid leaves an empty range, and only the wide roofs are returned.
    const std::int64_t c0 = std::max<std::int64_t>((left - originX_) >> cellShift_, 0);
    const std::int64_t c1 = std::min<std::int64_t>((left + width - originX_) >> cellShift_, columns_ - 1);
    const std::int64_t r0 = std::max<std::int64_t>((top - originY_) >> cellShift_, 0);
    const std::int64_t r1 = std::min<std::int64_t>((top + height - originY_) >> cellShift_, rows_ - 1);
    for (std::int64_t r = r0; r <= r1; ++r)
        for (std::int64_t c = c0; c <= c1; ++c)
            for (int roof : cells_[std::size_t(r * columns_ + c)])
                take(roof);
    for (int roof : wide_)
        take(roof);
    // Cells yield roofs in grid order; sorting restores list order.
    std::sort(found_.begin(), found_.end());
    return found_;
}
