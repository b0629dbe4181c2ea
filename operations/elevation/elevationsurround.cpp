#include "operations/elevation/elevationsurround.h"

#include "model/mapclass.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

// The ways of choosing, by selection mode.
struct ChooseBetween { // mode 0
    std::int32_t low, high;
    bool operator()(std::int32_t elevation, std::int32_t) const { return low <= elevation && elevation <= high; }
};
struct ChooseEither { // mode 1
    std::int32_t low, high;
    bool operator()(std::int32_t elevation, std::int32_t) const { return low <= elevation || elevation <= high; }
};
struct ChooseOneSide { // mode 2
    std::int32_t low, high;
    bool operator()(std::int32_t elevation, std::int32_t) const { return (low <= elevation) != (elevation <= high); }
};
struct ChooseTerrain { // mode 10
    std::int32_t value;
    bool operator()(std::int32_t, std::int32_t terrain) const { return terrain == value; }
};

// The value of ring d: unsigned arithmetic, so it wraps modulo 2^32 as the rings' own arithmetic does.
std::int32_t RingValue(std::int32_t borderValue, std::int32_t borderSlope, std::uint32_t d)
{
    return std::int32_t(std::uint32_t(borderValue) + std::uint32_t(borderSlope) * (d - 1U));
}

// The distances of the element grid, row by row, each row between pads that hold `far` and are never
// changed for good: a row's left and right neighbours at the map's edges read as out of reach. Distances are
// kept in the narrowest type that holds `far`.
template <typename T> class DistanceRows {
public:
    static constexpr std::size_t kPad = 1;

    DistanceRows(std::size_t width, std::size_t height, T far)
        : width_(width)
        , stride_(kPad + width + kPad)
        , far_(far)
        , cells_(stride_ * height, far)
    {
    }

    T* Row(std::size_t y) { return cells_.data() + y * stride_ + kPad; }

    // A row holding 0 at its sources and `far` elsewhere becomes each element's distance to the nearest source
    // of the row, capped at `far`: a sweep to the right and one back.
    void RowDistances(std::size_t y)
    {
        T* row = Row(y);
        std::uint32_t run = far_;
        for (std::size_t x = 0; x < width_; ++x) {
            run = std::min<std::uint32_t>(std::min<std::uint32_t>(run, far_ - 1U) + 1U, row[x]);
            row[x] = T(run);
        }
        run = far_;
        for (std::size_t x = width_; x-- > 0;) {
            run = std::min<std::uint32_t>(std::min<std::uint32_t>(run, far_ - 1U) + 1U, row[x]);
            row[x] = T(run);
        }
    }

    // Row y takes the distances of row `from` (the row above or below) one step further: through the
    // element straight across or either diagonal.
    void StepFrom(std::size_t y, std::size_t from)
    {
        T* row = Row(y);
        const T* other = Row(from);
        const T* left = other - 1; // the pad before the row at the left edge
        for (std::size_t x = 0; x < width_; ++x) {
            const std::uint32_t nearest = std::min({ std::uint32_t(left[x]), std::uint32_t(other[x]),
                std::uint32_t(other[x + 1]) });
            row[x] = T(std::min<std::uint32_t>(row[x], std::min<std::uint32_t>(nearest, far_ - 1U) + 1U));
        }
    }

private:
    std::size_t width_;
    std::size_t stride_;
    T far_;
    std::vector<T> cells_;
};

// The whole operation for one distance type and one way of choosing.
//
// Chebyshev distance to the nearest source: the sources (their marks clear) hold 0 and every other element
// `far`. Each row first gets the distance to the nearest source in the row; going down, a row then takes the
// distance through the row above one step further (straight or diagonally), which brings in every source
// above; going back up the same from the row below brings in every source below. An element with its mark
// clear and a distance from 1 to `reach` is a target within the border: it is no source, as a source's
// distance is 0.
template <typename T, typename Chooses>
void Surround(MapClass& map, std::int32_t borderValue, std::uint32_t reach, std::int32_t borderSlope, Chooses chooses)
{
    const std::size_t tilesAcross = std::size_t(map.MapXTiles);
    const std::size_t tileCount = tilesAcross * std::size_t(map.MapYTiles);
    const std::size_t height = std::size_t(map.MapYTiles) * kElementsPerTileSide;
    DistanceRows<T> rows(tilesAcross * kElementsPerTileSide, height, T(reach + 1));
    ElevationTileClass* const tiles = map.MapData.Data.data();
    // Element e of tile t in the rows.
    const auto distance = [&rows, tilesAcross](std::size_t t, std::size_t e) -> T& {
        const std::size_t y = (t / tilesAcross) * kElementsPerTileSide + e / kElementsPerTileSide;
        return rows.Row(y)[(t % tilesAcross) * kElementsPerTileSide + e % kElementsPerTileSide];
    };

    bool anySource = false;
    for (std::size_t t = 0; t < tileCount; ++t)
        for (std::size_t e = 0; e < std::size_t(kElementsPerTile); ++e)
            if (!tiles[t].NewlyWritten[e] && chooses(tiles[t].Elevations[e], tiles[t].TerrainElements[e])) {
                distance(t, e) = 0;
                anySource = true;
            }
    if (!anySource)
        return;

    for (std::size_t y = 0; y < height; ++y) {
        rows.RowDistances(y);
        if (y > 0)
            rows.StepFrom(y, y - 1);
    }
    for (std::size_t y = height - 1; y-- > 0;)
        rows.StepFrom(y, y + 1);

    for (std::size_t t = 0; t < tileCount; ++t)
        for (std::size_t e = 0; e < std::size_t(kElementsPerTile); ++e) {
            const std::uint32_t d = distance(t, e);
            if (tiles[t].NewlyWritten[e] || d == 0 || d > reach)
                continue;
            tiles[t].Elevations[e] = RingValue(borderValue, borderSlope, d);
            tiles[t].NewlyWritten[e] = true;
        }
}

template <typename T>
void SurroundBySelection(MapClass& map, std::int32_t borderValue, const ElevationSelection& selection,
    std::uint32_t reach, std::int32_t borderSlope)
{
    const std::int32_t low = selection.lowBound;
    const std::int32_t high = selection.highBound;
    switch (selection.selectMode) {
    case 0:
        Surround<T>(map, borderValue, reach, borderSlope, ChooseBetween { low, high });
        break;
    case 1:
        Surround<T>(map, borderValue, reach, borderSlope, ChooseEither { low, high });
        break;
    case 2:
        Surround<T>(map, borderValue, reach, borderSlope, ChooseOneSide { low, high });
        break;
    default:
        Surround<T>(map, borderValue, reach, borderSlope, ChooseTerrain { low });
        break;
    }
}

} // namespace

void MapSurroundElevation(MapClass& map, std::int32_t borderValue, const ElevationSelection& selection,
    std::int32_t borderSize, std::int32_t borderSlope)
{
    if (!map.MapData.Exists() || !selection.IsValidMode() || borderSize < 1 || map.MapXTiles < 1 || map.MapYTiles < 1)
        return;
    const std::size_t width = std::size_t(map.MapXTiles) * kElementsPerTileSide;
    const std::size_t height = std::size_t(map.MapYTiles) * kElementsPerTileSide;
    if (map.MapData.Data.size() < std::size_t(map.MapXTiles) * std::size_t(map.MapYTiles))
        return;
    // No distance inside the map reaches its longer side: a wider border acts as that.
    const auto reach = std::uint32_t(std::min<std::int64_t>(borderSize, std::int64_t(std::max(width, height))));
    if (reach < 0xFF)
        SurroundBySelection<std::uint8_t>(map, borderValue, selection, reach, borderSlope);
    else if (reach < 0xFFFF)
        SurroundBySelection<std::uint16_t>(map, borderValue, selection, reach, borderSlope);
    else
        SurroundBySelection<std::uint32_t>(map, borderValue, selection, reach, borderSlope);
}
