#include "operations/mapwide/terrainsurround.h"

#include "model/mapclass.h"
#include "operations/mapwide/percentdraw.h"
#include "operations/mapwide/terraintable.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace {

// What an element's value at the start of the pass makes it, a bit each in the grid.
constexpr std::uint8_t kSurroundSource = 1;
constexpr std::uint8_t kSurroundTarget = 2;

// The pass shared by both variants; `roleOf(value)` gives kSurroundSource, kSurroundTarget or 0.
//
// A grid of the map's elements, row by row, first says what each one is as the pass starts: a source (its mark
// clear) or a target. The targets are then met row by row across the whole map. Each counts the sources whose
// square covers it, which are those within `width` columns and rows of it: a count per column of the sources in
// the rows within reach, moved down a row at a time, and along the row the difference of two running sums of
// those counts. A target draws once per covering source until a draw is taken, and is then written; at rate
// 100 or above it is written with no draw.
//
// Taken source by source, square by square, the draws would come in another order but give every element the
// same odds: written once any draw of a covering source is taken. That order also draws again for every
// target already written whose new value is still a target, which changes nothing but multiplies the draws
// by the sources covering each target: with wide squares on a large map, far past the command's line.
template <typename RoleOf>
void SurroundInRowOrder(
    MapClass& map, RoleOf roleOf, std::int32_t newValue, std::int32_t percent, std::int32_t width, PercentDraw& draw)
{
    const std::size_t tilesAcross = std::size_t(map.MapXTiles);
    const std::size_t across = tilesAcross * kElementsPerTileSide;
    const std::size_t down = std::size_t(map.MapYTiles) * kElementsPerTileSide;
    ElevationTileClass* const tiles = map.MapData.Data.data();

    std::vector<std::uint8_t> roles(across * down);
    for (std::size_t t = 0; t < tilesAcross * std::size_t(map.MapYTiles); ++t) {
        const ElevationTileClass& tile = tiles[t];
        const std::size_t corner
            = (t / tilesAcross) * kElementsPerTileSide * across + (t % tilesAcross) * kElementsPerTileSide;
        for (std::size_t e = 0; e < std::size_t(kElementsPerTile); ++e) {
            std::uint8_t role = roleOf(tile.TerrainElements[e]);
            if (tile.NewlyWritten[e])
                role &= std::uint8_t(~kSurroundSource);
            roles[corner + (e / kElementsPerTileSide) * across + e % kElementsPerTileSide] = role;
        }
    }

    // A square reaching past the map's far side covers no more than one reaching to it.
    const std::size_t reachAlong = std::min<std::size_t>(std::size_t(width), across - 1);
    const std::size_t reachDown = std::min<std::size_t>(std::size_t(width), down - 1);
    // The columns lie `reachAlong` places on, with as many empty ones on either side, so that the square around
    // column x is the difference of the running sums at x + 2 x reachAlong + 1 and at x.
    std::vector<std::uint32_t> columns(across + 2 * reachAlong, 0);
    std::vector<std::uint32_t> sums(across + 2 * reachAlong + 1, 0);
    // The rows coming within reach and going out of it, as a row of no sources where there is none.
    const std::vector<std::uint8_t> noRow(across, 0);
    const auto moveDown = [&](const std::uint8_t* entering, const std::uint8_t* leaving) {
        std::uint32_t* const counts = columns.data() + reachAlong;
        for (std::size_t x = 0; x < across; ++x)
            counts[x] += std::uint32_t(entering[x] & kSurroundSource) - std::uint32_t(leaving[x] & kSurroundSource);
    };
    for (std::size_t y = 0; y < reachDown; ++y)
        moveDown(roles.data() + y * across, noRow.data());

    for (std::size_t y = 0; y < down; ++y) {
        moveDown(y + reachDown < down ? roles.data() + (y + reachDown) * across : noRow.data(),
            y > reachDown ? roles.data() + (y - reachDown - 1) * across : noRow.data());
        const std::uint32_t* const counts = columns.data();
        std::uint32_t* const running = sums.data();
        for (std::size_t x = 0; x < columns.size(); ++x)
            running[x + 1] = running[x] + counts[x];

        const std::uint8_t* row = roles.data() + y * across;
        ElevationTileClass* const tileRow = tiles + (y / kElementsPerTileSide) * tilesAcross;
        const std::size_t rowInTile = (y % kElementsPerTileSide) * kElementsPerTileSide;
        for (std::size_t x = 0; x < across; ++x) {
            if ((row[x] & kSurroundTarget) == 0)
                continue;
            std::uint32_t covering = sums[x + 2 * reachAlong + 1] - sums[x];
            bool taken = covering > 0 && percent >= 100;
            for (; !taken && covering > 0; --covering)
                taken = draw.Next() < percent;
            if (!taken)
                continue;
            ElevationTileClass& tile = tileRow[x / kElementsPerTileSide];
            const std::size_t e = rowInTile + x % kElementsPerTileSide;
            tile.TerrainElements[e] = newValue;
            tile.NewlyWritten[e] = true;
        }
    }
}

bool Checked(const MapClass& map, std::int32_t percent, std::int32_t width)
{
    return map.MapData.Exists() && width > 0 && percent > 0 && map.MapXTiles > 0 && map.MapYTiles > 0
        && map.MapData.Size() >= map.MapTileCount();
}

} // namespace

void MapSurroundTerrain(MapClass& map, const TerrainElementListClass* table, std::int32_t newValue,
    std::int32_t sourceValue, std::int32_t percent, std::int32_t width, PercentDraw& draw)
{
    if (!Checked(map, percent, width))
        return;
    TerrainValueLookup lookup(table);
    const auto roleOf = [&lookup, sourceValue](std::int32_t value) -> std::uint8_t {
        if (value == sourceValue)
            return kSurroundSource;
        const TerrainValueLookup::Answer answer = lookup.Of(value);
        return answer.hasEntry && answer.overwriteable ? kSurroundTarget : 0;
    };
    SurroundInRowOrder(map, roleOf, newValue, percent, width, draw);
}

void MapSurroundTerrainByCategory(MapClass& map, const TerrainElementListClass* table, std::int32_t newValue,
    QByteArrayView category, std::int32_t percent, std::int32_t width, PercentDraw& draw)
{
    if (!table || table->ListAllCount() <= 0 || !Checked(map, percent, width))
        return;
    TerrainValueLookup lookup(table, category);
    const auto roleOf = [&lookup](std::int32_t value) -> std::uint8_t {
        const TerrainValueLookup::Answer answer = lookup.Of(value);
        if (!answer.hasEntry)
            return 0;
        return answer.inCategory ? kSurroundSource : answer.overwriteable ? kSurroundTarget : 0;
    };
    SurroundInRowOrder(map, roleOf, newValue, percent, width, draw);
}
