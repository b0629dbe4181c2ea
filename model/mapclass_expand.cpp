/*
 * Grows or crops a map around its old content. Amounts per side are in elements, a negative amount
 * cuts, and the total is rounded up to whole deployment blocks, with the surplus falling at the
 * right and bottom. The tile step builds the new terrain, undo and bridge data aside, moves them
 * into the map once they are complete, and then stores the new tile size. Roofs, bridges and
 * girders are shifted by separate calls with their own offsets. Roof clipping belongs after the
 * shift and the resize, because it compares roof positions with the map's current pixel size.
 */
#include "mapexpand.h"

#include <QPainter>

#include <algorithm>
#include <climits>
#include <new>

namespace {

constexpr std::int64_t kDeploymentElements = kElementsPerTileSide * kTilesPerMegaTileSide;

// Returns what must be added to reach a multiple of the block size D, or 0 when the length is one
// already. A length of D + 1 leaves rest 1 and gets D - 1; a length of -1 leaves rest -1 and gets
// D + 1, which ends on D.
std::int64_t GridCompletion(std::int64_t elements)
{
    const std::int64_t rest = elements % kDeploymentElements; // truncating: the sign of elements
    return rest != 0 ? kDeploymentElements - rest : 0;
}

// The part (x, y, width, height) of a roof picture as a new picture; white where the old one has nothing.
// Null when the new picture cannot be had: the caller then keeps the old one.
QImage CroppedRoofPicture(const QImage& picture, std::int64_t x, std::int64_t y, std::int64_t width,
    std::int64_t height, QImage::Format format)
{
    // QImage takes int sizes, so the 64-bit values are checked before they are narrowed.
    if (width < 1 || height < 1 || width > INT_MAX || height > INT_MAX)
        return {};
    QImage cropped(int(width), int(height), format);
    if (cropped.isNull())
        return {};
    cropped.fill(Qt::white);
    QPainter painter(&cropped);
    // Source mode copies the pixels with their alpha; the default mode would blend transparent
    // pixels with the white fill.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    // Drawing at the negated offset puts the old pixel (x, y) at (0, 0) of the new picture; what
    // falls outside is cut by the painter.
    painter.drawImage(QPoint(int(-x), int(-y)), picture);
    return cropped;
}

// Applies the same cut to both pictures of a roof. The interior picture counts only from an
// ImageCount of 2, and a picture whose crop fails stays as it was.
void CropRoofPictures(RoofCoordinatesClass& roof, std::int64_t x, std::int64_t y, std::int64_t width,
    std::int64_t height, QImage::Format format)
{
    if (!roof.ExteriorPic.isNull() && roof.ImageCount > 0) {
        QImage cropped = CroppedRoofPicture(roof.ExteriorPic, x, y, width, height, format);
        if (!cropped.isNull())
            roof.ExteriorPic = std::move(cropped);
    }
    if (!roof.InteriorPic.isNull() && roof.ImageCount > 1) {
        QImage cropped = CroppedRoofPicture(roof.InteriorPic, x, y, width, height, format);
        if (!cropped.isNull())
            roof.InteriorPic = std::move(cropped);
    }
}

// The tile number is not set here; the caller numbers the tiles by their position in the array.
ElevationTileClass DefaultTile(std::int32_t terrain, std::int32_t elevation)
{
    ElevationTileClass tile;
    tile.TerrainElements.fill(terrain);
    tile.Elevations.fill(elevation);
    return tile;
}

} // namespace

// Gives the extra elements needed beyond left and right, not the new width. It reads the map's
// present tile count, so it must be asked before the resize.
std::int64_t MapExpandSizeRespectGridWidth(const MapClass& map, std::int64_t left, std::int64_t right)
{
    return GridCompletion(left + std::int64_t(map.MapXTiles) * kElementsPerTileSide + right);
}

std::int64_t MapExpandSizeRespectGridHeight(const MapClass& map, std::int64_t top, std::int64_t bottom)
{
    return GridCompletion(top + std::int64_t(map.MapYTiles) * kElementsPerTileSide + bottom);
}

MapSize64 ExpandedTileSize(
    const MapClass& map, std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom)
{
    const std::int64_t width = left + std::int64_t(map.MapXTiles) * kElementsPerTileSide + right
        + MapExpandSizeRespectGridWidth(map, left, right);
    const std::int64_t height = top + std::int64_t(map.MapYTiles) * kElementsPerTileSide + bottom
        + MapExpandSizeRespectGridHeight(map, top, bottom);
    // Both totals are multiples of the deployment block, which is itself a multiple of the tile
    // side, so these divisions leave no remainder.
    return { width / kElementsPerTileSide, height / kElementsPerTileSide };
}

MapExpandResult MapExpandSizeData(MapClass& map, std::int64_t left, std::int64_t top, std::int64_t right,
    std::int64_t bottom, std::int32_t defaultTerrainElement, std::int32_t defaultElevation)
{
    const MapSize64 size = ExpandedTileSize(map, left, top, right, bottom);
    const std::int64_t newX = size.width;
    const std::int64_t newY = size.height;
    // The sides are checked first, so the product is formed only from bounded values. Passing this
    // test also keeps the tile indexes below within range.
    if (newX < 1 || newY < 1 || newX > kLargestMapSide || newY > kLargestMapSide || newX * newY > kLargestTileCount)
        return MapExpandResult::SizeInvalid;
    const std::int64_t newElementsX = newX * kElementsPerTileSide;
    const std::int64_t newElementsY = newY * kElementsPerTileSide;
    const std::int64_t oldX = map.MapXTiles;
    const std::int64_t oldY = map.MapYTiles;
    // Takes the smaller of the stored and the nominal tile count, so short data is not read past
    // its end. With oldX at 0 this is 0 too, which keeps the divisions by oldX from being reached.
    const std::int64_t oldTiles = std::min<std::int64_t>(std::int64_t(map.MapData.Data.size()), oldX * oldY);

    std::vector<ElevationTileClass> data;
    std::vector<ElevationTileClass> undo;
    MapBridgeDataClass bridges;
    try {
        const ElevationTileClass blank = DefaultTile(defaultTerrainElement, defaultElevation);
        const std::size_t count = std::size_t(newX * newY);
        // The undo data restarts as numbered default tiles; the old undo content is not carried
        // over.
        undo.assign(count, blank);
        for (std::size_t i = 0; i < count; ++i)
            undo[i].TileNumber = std::int32_t(i);
        data.reserve(count);

        // Only left and top decide this, since they alone set where old tiles land. Negative
        // multiples of the tile side pass as well, so cropping by whole tiles takes this path.
        if (left % kElementsPerTileSide == 0 && top % kElementsPerTileSide == 0) {
            // Whole tiles move: every new row is its default part left, the old row's slice, the default part
            // right, each tile written once.
            const std::int64_t shiftX = left / kElementsPerTileSide;
            const std::int64_t shiftY = top / kElementsPerTileSide;
            for (std::int64_t y = 0; y < newY; ++y) {
                const std::int64_t oy = y - shiftY;
                // A row is copied only when all its tiles are present, because the insert below
                // reads a slice of it without further checks.
                const bool oldRow = oy >= 0 && oy < oldY && (oy + 1) * oldX <= oldTiles;
                // The old row's slice covers new columns from up to, but not including, to. With
                // shiftX 2, oldX 32 and newX 48 they are 2 and 34: 2 default tiles, 32 copied, 14
                // default. Without an old row both equal newX and the first loop fills the whole
                // row.
                const std::int64_t from = oldRow ? std::clamp<std::int64_t>(shiftX, 0, newX) : newX;
                const std::int64_t to = oldRow ? std::clamp<std::int64_t>(shiftX + oldX, 0, newX) : newX;
                for (std::int64_t x = 0; x < from; ++x)
                    data.push_back(blank);
                if (from < to) {
                    // The term from - shiftX is the first old column kept: a shiftX of -2 gives
                    // from 0 and starts at old column 2.
                    const auto first = map.MapData.Data.begin() + std::ptrdiff_t(oy * oldX + (from - shiftX));
                    data.insert(data.end(), first, first + std::ptrdiff_t(to - from));
                }
                for (std::int64_t x = std::max(from, to); x < newX; ++x)
                    data.push_back(blank);
            }
            // Copied tiles still carry their old number and write flags, so both are set anew for
            // the new position.
            for (std::size_t i = 0; i < count; ++i) {
                data[i].TileNumber = std::int32_t(i);
                data[i].NewlyWritten.fill(false);
            }
        }
        else {
            // Starting from the numbered default tiles means only terrain and elevation entries
            // need copying, one by one, as an old tile may spread over up to four new ones.
            data = undo;
            for (std::int64_t i = 0; i < oldTiles; ++i) {
                const std::int64_t ox = i % oldX;
                const std::int64_t oy = i / oldX;
                const ElevationTileClass& old = map.MapData.Data[std::size_t(i)];
                for (int j = 0; j < kElementsPerTile; ++j) {
                    // Entry j lies at column j % 4 and row j / 4 of its tile. With left 2, old
                    // column 0 and j 3, ex is 5, which is new tile column 1, entry column 1.
                    const std::int64_t ex = left + 4 * ox + j % 4;
                    const std::int64_t ey = top + 4 * oy + j / 4;
                    // This must come before the divisions: -1 / 4 is 0, so an element cut off at
                    // the left would otherwise be taken for one in the first tile.
                    if (ex < 0 || ex >= newElementsX || ey < 0 || ey >= newElementsY)
                        continue;
                    ElevationTileClass& tile = data[std::size_t(ex / 4 + newX * (ey / 4))];
                    const std::size_t k = std::size_t((ey % 4) * 4 + ex % 4);
                    tile.TerrainElements[k] = old.TerrainElements[std::size_t(j)];
                    tile.Elevations[k] = old.Elevations[std::size_t(j)];
                }
            }
        }

        if (map.MapBridgeData.Exists()) {
            bridges.Reset(int(count));
            for (const auto& [index, old] : map.MapBridgeData.Entries()) {
                if (index >= oldTiles)
                    continue;
                const std::int64_t ox = index % oldX;
                const std::int64_t oy = index / oldX;
                for (int j = 0; j < kElementsPerTile; ++j) {
                    const std::int64_t ex = left + 4 * ox + j % 4;
                    const std::int64_t ey = top + 4 * oy + j / 4;
                    if (ex < 0 || ex >= newElementsX || ey < 0 || ey >= newElementsY)
                        continue;
                    const int t = int(ex / 4 + newX * (ey / 4));
                    // With an unaligned shift several old bridge tiles can reach the same new
                    // tile, so an existing one is added to. A fresh one starts as a copy of the
                    // new ground tile, giving entries without bridge data the ground values; data
                    // must therefore be complete by now.
                    ElevationTileClass* tile = bridges.Find(t);
                    if (!tile) {
                        tile = &bridges.Create(t);
                        *tile = data[std::size_t(t)];
                        tile->TileNumber = t;
                    }
                    const std::size_t k = std::size_t((ey % 4) * 4 + ex % 4);
                    tile->TerrainElements[k] = old.TerrainElements[std::size_t(j)];
                    tile->Elevations[k] = old.Elevations[std::size_t(j)];
                }
            }
        }
    }
    catch (const std::bad_alloc&) {
        // No member of the map has been written yet, so the old map stays intact.
        return MapExpandResult::OutOfMemory;
    }

    map.MapData.Data = std::move(data);
    map.MapUndoData.Data = std::move(undo);
    if (map.MapBridgeData.Exists()) {
        map.MapBridgeData = std::move(bridges);
        // The size is read from the bridge data just moved in, so this has to follow the move.
        map.MapUndoBridgeData.Reset(map.MapBridgeData.Size());
    }
    map.MapXTiles = std::int32_t(newX);
    map.MapYTiles = std::int32_t(newY);
    return MapExpandResult::Done;
}

// Vertices are map positions, not offsets from the roof's corner, so they move together with Left
// and Top.
void MapExpandSizeRoof(MapClass& map, std::int64_t dx, std::int64_t dy)
{
    if (!map.Roof.First() || map.RoofCount <= 0 || (dx == 0 && dy == 0))
        return;
    for (RoofCoordinatesClass* roof = map.Roof.First(); roof; roof = roof->Successor) {
        for (int i = 0; i < roof->UsedVertices(); ++i) {
            roof->XVertex[std::size_t(i)] = std::int32_t(roof->XVertex[std::size_t(i)] + dx);
            roof->YVertex[std::size_t(i)] = std::int32_t(roof->YVertex[std::size_t(i)] + dy);
        }
        roof->Left = std::int32_t(roof->Left + dx);
        roof->Top = std::int32_t(roof->Top + dy);
    }
    map.Roof.Touch();
}

void MapExpandSizeBridgeGirder(MapClass& map, std::int64_t dx, std::int64_t dy)
{
    if (dx == 0 && dy == 0)
        return;
    // Counts are in pairs: a count of 1 visits entries 0 and 1. The array size limits the loop
    // too, and undefined entries keep their coordinates.
    auto shift = [dx, dy](auto& entries, std::int64_t pairs) {
        for (std::int64_t i = 0; i < 2 * pairs && i < std::int64_t(entries.size()); ++i) {
            BridgeCoordinatesClass& entry = entries[std::size_t(i)];
            if (!entry.IsDefined())
                continue;
            entry.Left = std::int32_t(entry.Left + dx);
            entry.Top = std::int32_t(entry.Top + dy);
        }
    };
    shift(map.Bridge, map.BridgeCount);
    shift(map.Girder, map.GirderCount);
}

void ClipAllRoofsHangingOverBorderOfMap(MapClass& map, QImage::Format format)
{
    const std::int64_t w = map.MapPixelWidth();
    const std::int64_t h = map.MapPixelHeight();
    const int removed = map.Roof.RemoveIf([&](RoofCoordinatesClass& roof) {
        std::int64_t left = roof.Left;
        std::int64_t top = roof.Top;
        std::int64_t width = roof.Width;
        std::int64_t height = roof.Height;
        // The last column is left + width - 1, so a roof with left -100 and width 100 ends at -1
        // and is removed.
        if (left > w - 1 || top > h - 1 || left + width - 1 < 0 || top + height - 1 < 0)
            return true;
        const int vertices = roof.UsedVertices();
        // The four cuts run in turn on the local values, each seeing what the previous ones left.
        // A left of -30 with width 100 becomes left 0 and width 70, with the pictures cropped from
        // column 30. Height is still uncut here, so the pictures keep their full height until the
        // top step.
        if (left < 0) {
            width += left;
            CropRoofPictures(roof, -left, 0, width, height, format);
            for (int i = 0; i < vertices; ++i)
                roof.XVertex[std::size_t(i)] = std::max(roof.XVertex[std::size_t(i)], 0);
            left = 0;
            roof.VisibleWidth = std::int32_t(width);
        }
        if (top < 0) {
            height += top;
            CropRoofPictures(roof, 0, -top, width, height, format);
            for (int i = 0; i < vertices; ++i)
                roof.YVertex[std::size_t(i)] = std::max(roof.YVertex[std::size_t(i)], 0);
            top = 0;
        }
        if (left + width - 1 > w - 1) {
            // The right edge lands on the last column, one column short of the border, as the game's maps
            // were made.
            width = w - 1 - left;
            CropRoofPictures(roof, 0, 0, width, height, format);
            for (int i = 0; i < vertices; ++i)
                roof.XVertex[std::size_t(i)]
                    = std::int32_t(std::min<std::int64_t>(roof.XVertex[std::size_t(i)], w - 1));
            roof.VisibleWidth = std::int32_t(width);
        }
        if (top + height - 1 > h - 1) {
            // Same rule as for the right edge, but VisibleWidth is left alone, since a vertical
            // cut does not change the width.
            height = h - 1 - top;
            CropRoofPictures(roof, 0, 0, width, height, format);
            for (int i = 0; i < vertices; ++i)
                roof.YVertex[std::size_t(i)]
                    = std::int32_t(std::min<std::int64_t>(roof.YVertex[std::size_t(i)], h - 1));
        }
        roof.Left = std::int32_t(left);
        roof.Top = std::int32_t(top);
        roof.Width = std::int32_t(width);
        roof.Height = std::int32_t(height);
        return false;
    });
    map.RoofCount = std::max(map.RoofCount - removed, 0);
    // RoofPointer may refer to a roof that was just removed, so it is cleared when the list no
    // longer holds it.
    if (map.Roof.IndexOf(map.RoofPointer) < 0)
        map.RoofPointer = nullptr;
    map.Roof.Touch();
}
