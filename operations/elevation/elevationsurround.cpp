#include "operations/elevation/elevationsurround.h"

#include "model/mapclass.h"

#include <algorithm>
#include <bit>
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

struct TileRoles {
    std::uint32_t sources; // one bit per element
    std::uint32_t targets;
};

template <typename Chooses> TileRoles RolesOf(const ElevationTileClass& tile, const Chooses& chooses)
{
    TileRoles roles { 0, 0 };
    for (int e = 0; e < kElementsPerTile; ++e) {
        const auto j = std::size_t(e);
        if (tile.NewlyWritten[j])
            continue;
        if (chooses(tile.Elevations[j], tile.TerrainElements[j]))
            roles.sources |= 1U << e;
        else
            roles.targets |= 1U << e;
    }
    return roles;
}

// The whole operation for one distance type and one way of choosing.
//
// Chebyshev distance to the nearest source: each row first gets the distance to the nearest source in the
// row; going down, a row then takes the distance through the row above one step further (straight or
// diagonally), which brings in every source above; going back up the same from the row below brings in
// every source below.
template <typename T, typename Chooses>
void Surround(MapClass& map, std::int32_t borderValue, std::uint32_t reach, std::int32_t borderSlope, Chooses chooses)
{
    const std::size_t tilesAcross = std::size_t(map.MapXTiles);
    const std::size_t tileRows = std::size_t(map.MapYTiles);
    const std::size_t height = tileRows * kElementsPerTileSide;
    const T far = T(reach + 1);
    DistanceRows<T> rows(tilesAcross * kElementsPerTileSide, height, far);
    // The targets of each tile, one bit per element.
    std::vector<std::uint16_t> targets(tilesAcross * tileRows);
    bool anySource = false;

    for (std::size_t ty = 0; ty < tileRows; ++ty) {
        const ElevationTileClass* tiles = map.MapData.Data.data() + ty * tilesAcross;
        std::uint16_t* tileTargets = targets.data() + ty * tilesAcross;
        T* band[kElementsPerTileSide];
        for (int r = 0; r < kElementsPerTileSide; ++r)
            band[r] = rows.Row(ty * kElementsPerTileSide + std::size_t(r));
        std::uint32_t sources = 0;
        for (std::size_t tx = 0; tx < tilesAcross; ++tx) {
            const TileRoles roles = RolesOf(tiles[tx], chooses);
            tileTargets[tx] = std::uint16_t(roles.targets);
            sources |= roles.sources;
            for (std::uint32_t bits = roles.sources; bits != 0; bits &= bits - 1) {
                const int e = std::countr_zero(bits);
                band[ElementRowInTile(e)][tx * kElementsPerTileSide + std::size_t(ElementColumnInTile(e))] = 0;
            }
        }
        anySource |= sources != 0;
        for (int r = 0; r < kElementsPerTileSide; ++r) {
            const std::size_t y = ty * kElementsPerTileSide + std::size_t(r);
            rows.RowDistances(y);
            if (y > 0)
                rows.StepFrom(y, y - 1);
        }
    }
    if (!anySource)
        return;

    for (std::size_t ty = tileRows; ty-- > 0;) {
        const T* band[kElementsPerTileSide];
        for (int r = kElementsPerTileSide; r-- > 0;) {
            const std::size_t y = ty * kElementsPerTileSide + std::size_t(r);
            if (y + 1 < height)
                rows.StepFrom(y, y + 1);
            band[r] = rows.Row(y);
        }
        ElevationTileClass* tiles = map.MapData.Data.data() + ty * tilesAcross;
        const std::uint16_t* tileTargets = targets.data() + ty * tilesAcross;
        for (std::size_t tx = 0; tx < tilesAcross; ++tx) {
            const std::size_t column = tx * kElementsPerTileSide;
            for (std::uint32_t open = tileTargets[tx]; open != 0; open &= open - 1) {
                const auto e = std::countr_zero(open);
                const std::uint32_t d = band[ElementRowInTile(e)][column + std::size_t(ElementColumnInTile(e))];
                if (d > reach)
                    continue;
                tiles[tx].Elevations[std::size_t(e)] = RingValue(borderValue, borderSlope, d);
                tiles[tx].NewlyWritten[std::size_t(e)] = true;
            }
        }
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
