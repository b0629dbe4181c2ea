#include "operations/elevation/elevationsurround.h"

#include "model/mapclass.h"

#include <algorithm>
#include <vector>

namespace {

enum Role : std::uint8_t { kNeither, kSource, kTarget };

} // namespace

void MapSurroundElevation(MapClass& map, std::int32_t borderValue, const ElevationSelection& selection,
    std::int32_t borderSize, std::int32_t borderSlope)
{
    if (!map.MapData.Exists() || !selection.IsValidMode() || borderSize < 1 || map.MapXTiles < 1
        || map.MapYTiles < 1)
        return;
    const std::size_t width = std::size_t(map.MapXTiles) * kElementsPerTileSide;
    const std::size_t height = std::size_t(map.MapYTiles) * kElementsPerTileSide;
    if (map.MapData.Data.size() < std::size_t(map.MapXTiles) * std::size_t(map.MapYTiles))
        return;
    // No distance inside the map reaches its longer side: a wider border acts as that.
    const std::uint32_t reach = std::uint32_t(std::min<std::int64_t>(borderSize, std::int64_t(std::max(width, height))));
    const std::uint32_t far = reach + 1;

    // The grid row by row; a source is at distance 0, everything else starts out of reach.
    std::vector<std::uint8_t> role(width * height);
    std::vector<std::uint32_t> distance(width * height, far);
    bool anySource = false;
    for (std::size_t y = 0; y < height; ++y) {
        const std::size_t tileRow = (y / kElementsPerTileSide) * std::size_t(map.MapXTiles);
        const int elementRow = int(y % kElementsPerTileSide) * kElementsPerTileSide;
        for (std::size_t x = 0; x < width; ++x) {
            const ElevationTileClass& tile = map.MapData.Data[tileRow + x / kElementsPerTileSide];
            const auto j = std::size_t(elementRow + int(x % kElementsPerTileSide));
            const std::size_t at = y * width + x;
            if (tile.NewlyWritten[j])
                continue;
            if (selection.Chooses(tile.Elevations[j], tile.TerrainElements[j])) {
                role[at] = kSource;
                distance[at] = 0;
                anySource = true;
            }
            else {
                role[at] = kTarget;
            }
        }
    }
    if (!anySource)
        return;

    // Chessboard distance in two raster passes over the eight neighbours; exact for this metric. Each pass
    // takes the row before (after) it as a whole, then runs along the row.
    const auto step = [far](std::uint32_t d) { return d < far ? d + 1 : far; };
    for (std::size_t y = 0; y < height; ++y) {
        std::uint32_t* row = distance.data() + y * width;
        if (y > 0) {
            const std::uint32_t* above = row - width;
            for (std::size_t x = 0; x < width; ++x) {
                std::uint32_t nearest = above[x];
                if (x > 0)
                    nearest = std::min(nearest, above[x - 1]);
                if (x + 1 < width)
                    nearest = std::min(nearest, above[x + 1]);
                row[x] = std::min(row[x], step(nearest));
            }
        }
        for (std::size_t x = 1; x < width; ++x)
            row[x] = std::min(row[x], step(row[x - 1]));
    }
    for (std::size_t y = height; y-- > 0;) {
        std::uint32_t* row = distance.data() + y * width;
        if (y + 1 < height) {
            const std::uint32_t* below = row + width;
            for (std::size_t x = 0; x < width; ++x) {
                std::uint32_t nearest = below[x];
                if (x > 0)
                    nearest = std::min(nearest, below[x - 1]);
                if (x + 1 < width)
                    nearest = std::min(nearest, below[x + 1]);
                row[x] = std::min(row[x], step(nearest));
            }
        }
        for (std::size_t x = width - 1; x-- > 0;)
            row[x] = std::min(row[x], step(row[x + 1]));
    }

    for (std::size_t y = 0; y < height; ++y) {
        const std::size_t tileRow = (y / kElementsPerTileSide) * std::size_t(map.MapXTiles);
        const int elementRow = int(y % kElementsPerTileSide) * kElementsPerTileSide;
        for (std::size_t x = 0; x < width; ++x) {
            const std::size_t at = y * width + x;
            if (role[at] != kTarget || distance[at] > reach)
                continue;
            ElevationTileClass& tile = map.MapData.Data[tileRow + x / kElementsPerTileSide];
            const auto j = std::size_t(elementRow + int(x % kElementsPerTileSide));
            // Unsigned arithmetic: the value wraps modulo 2^32 as the rings' own arithmetic does.
            tile.Elevations[j] = std::int32_t(
                std::uint32_t(borderValue) + std::uint32_t(borderSlope) * (distance[at] - 1));
            tile.NewlyWritten[j] = true;
        }
    }
}
