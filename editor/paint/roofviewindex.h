#pragma once

#include <cstdint>
#include <vector>

class MapClass;

// Which roofs of a map's list lie where, kept between paints: the map view asks it for the roofs that may
// reach its drawing area instead of walking the whole list at every paint. It works the places out anew
// only when the list's change count (RoofListClass::Revision) or the map's RoofCount differs from the one
// it kept, so whoever moves a roof through a pointer says so (the editor's change code 7 does).
//
// Roofs are kept by their rectangle, whatever else they hold; the caller tests what it draws.
class RoofViewIndex {
public:
    // The places, in list order, of the counted roofs whose rectangle may reach the area from (left, top)
    // of width x height map pixels (a superset: the caller still tests each). Valid until the next call.
    const std::vector<int>& Candidates(const MapClass& map, std::int64_t left, std::int64_t top, std::int64_t width,
        std::int64_t height);

private:
    void Rebuild(const MapClass& map);

    static constexpr int kCellShift = 8; // cells of at least 256 x 256 map pixels
    static constexpr std::int64_t kMostCellsPerRoof = 64;

    std::uint64_t revision_ = 0;
    int roofCount_ = -1;
    int cellShift_ = kCellShift;
    std::int64_t originX_ = 0;
    std::int64_t originY_ = 0;
    std::int64_t columns_ = 0;
    std::int64_t rows_ = 0;
    std::vector<std::vector<int>> cells_;
    std::vector<int> wide_; // roofs over too many cells to be entered into each
    std::vector<int> found_;
    std::vector<std::uint32_t> seen_; // per roof, the query that found it last
    std::uint32_t query_ = 0;
};
