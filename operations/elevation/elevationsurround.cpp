#include "operations/elevation/elevationsurround.h"

#include "model/mapclass.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

// The value of ring d: unsigned arithmetic, so it wraps modulo 2^32 as the rings' own arithmetic does.
std::int32_t RingValue(std::int32_t borderValue, std::int32_t borderSlope, std::uint32_t d)
{
    return std::int32_t(std::uint32_t(borderValue) + std::uint32_t(borderSlope) * (d - 1U));
}

// The distances of the element grid, row by row, each row between pads that hold `far` and are never
// changed for good: a row's left and right neighbours at the map's edges read as out of reach.
class DistanceRows {
public:
    static constexpr std::size_t kPad = 1;

    DistanceRows(std::size_t width, std::size_t height, std::uint32_t far)
        : width_(width)
        , stride_(kPad + width + kPad)
        , far_(far)
        , cells_(stride_ * height, far)
    {
    }

    std::uint32_t* Row(std::size_t y) { return cells_.data() + y * stride_ + kPad; }

    // A row holding 0 at its sources and `far` elsewhere becomes each element's distance to the nearest source
    // of the row, capped at `far`: a sweep to the right and one back.
    void RowDistances(std::size_t y)
    {
        std::uint32_t* row = Row(y);
        std::uint32_t run = far_;
        for (std::size_t x = 0; x < width_; ++x) {
            run = std::min(std::min(run, far_ - 1U) + 1U, row[x]);
            row[x] = run;
        }
        run = far_;
        for (std::size_t x = width_; x-- > 0;) {
            run = std::min(std::min(run, far_ - 1U) + 1U, row[x]);
            row[x] = run;
        }
    }

    // Row y takes the distances of row `from` (the row above or below) one step further: through the
    // element straight across or either diagonal.
    void StepFrom(std::size_t y, std::size_t from)
    {
        std::uint32_t* row = Row(y);
        const std::uint32_t* other = Row(from);
        const std::uint32_t* left = other - 1; // the pad before the row at the left edge
        for (std::size_t x = 0; x < width_; ++x) {
            const std::uint32_t nearest = std::min({ left[x], other[x], other[x + 1] });
            row[x] = std::min(row[x], std::min(nearest, far_ - 1U) + 1U);
        }
    }

private:
    std::size_t width_;
    std::size_t stride_;
    std::uint32_t far_;
    std::vector<std::uint32_t> cells_;
};

// Chebyshev distance to the nearest source: the sources (their marks clear) hold 0 and every other element
// `far`. Each row first gets the distance to the nearest source in the row; going down, a row then takes the
// distance through the row above one step further (straight or diagonally), which brings in every source
// above; going back up the same from the row below brings in every source below. An element with its mark
// clear and a distance from 1 to `reach` is a target within the border: it is no source, as a source's
// distance is 0.
void Surround(MapClass& map, std::int32_t borderValue, const ElevationSelection& selection, std::uint32_t reach,
    std::int32_t borderSlope)
{
    const std::size_t tilesAcross = std::size_t(map.MapXTiles);
    const std::size_t tileCount = tilesAcross * std::size_t(map.MapYTiles);
    const std::size_t height = std::size_t(map.MapYTiles) * kElementsPerTileSide;
    DistanceRows rows(tilesAcross * kElementsPerTileSide, height, reach + 1);
    ElevationTileClass* const tiles = map.MapData.Data.data();
    // Element e of tile t in the rows.
    const auto distance = [&rows, tilesAcross](std::size_t t, std::size_t e) -> std::uint32_t& {
        const std::size_t y = (t / tilesAcross) * kElementsPerTileSide + e / kElementsPerTileSide;
        return rows.Row(y)[(t % tilesAcross) * kElementsPerTileSide + e % kElementsPerTileSide];
    };

    bool anySource = false;
    for (std::size_t t = 0; t < tileCount; ++t)
        for (std::size_t e = 0; e < std::size_t(kElementsPerTile); ++e)
            if (!tiles[t].NewlyWritten[e] && selection.Chooses(tiles[t].Elevations[e], tiles[t].TerrainElements[e])) {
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
    Surround(map, borderValue, selection, reach, borderSlope);
}
