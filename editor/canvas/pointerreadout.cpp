/*
 * Builds the texts of the coordinates window for a canvas point. PointerReadout adds the scroll
 * offsets to get map pixels, derives tile and element from them, and uses the two text functions
 * for the cut-out and the terrain. It changes neither map nor state; the caller shows the result.
 */
#include "editor/canvas/pointerreadout.h"

#include "editor/canvas/clickgeometry.h"
#include "editor/windoweditorstate.h"
#include "model/mapclass.h"
#include "model/terrainelementlist.h"
#include "platform/macroman.h"

#include <cstdlib>

QString CutOutReadoutText(int x0, int y0, int x1, int y1)
{
    // The corners may come in either order: x0=50 and x1=20 give w=30, while x0 stays 50. Widening
    // to 64 bits first keeps the difference of far apart values from overflowing.
    return QStringLiteral("(x0=%1 y0=%2 w=%3 h=%4)")
        .arg(x0)
        .arg(y0)
        .arg(std::abs(qint64(x1) - x0))
        .arg(std::abs(qint64(y1) - y0));
}

QString TerrainReadoutText(const TerrainElementListClass* table, int value, int height)
{
    if (value < 0)
        return QStringLiteral("negative Terrain value, Height=%1").arg(height);
    // By class number: the table may hold its entries in another order than their numbers.
    const int place = table ? table->GetClassNumber(value) : -1;
    // Entries from ListRegularCount() on are not named; like unknown values and a missing table
    // they fall through to the plain number.
    if (place >= 0 && place < table->ListRegularCount())
        return MacRomanToString(table->At(place).Name) + QStringLiteral(", Height=%1").arg(height);
    return QStringLiteral("Terrain #%1, Height=%2").arg(value).arg(height);
}

CoordinatesReadout PointerReadout(
    const MapClass& map, const TerrainElementListClass* table, const WindowEditorState& state, int x, int y)
{
    CoordinatesReadout readout;
    const int mapX = state.thisXOffset + x;
    const int mapY = state.thisYOffset + y;
    const int tileWidth = map.GetMapWidthOfTile();
    const int tileHeight = map.GetMapHeightOfTile();
    readout.pixel = QStringLiteral("Pixel x=%1 y=%2").arg(mapX).arg(mapY);
    readout.deploy = QStringLiteral("Deploym. Tile x=%1 y=%2")
                         .arg(DivOrZero(mapX, map.GetMapWidthOfMegaTile()))
                         .arg(DivOrZero(mapY, map.GetMapHeightOfMegaTile()));
    // Tiles count row by row: with 10 columns and tiles of 64 by 48, map pixel (150, 70) gives 2 +
    // 1 * 10 = 12.
    const int tile = DivOrZero(mapX, tileWidth) + DivOrZero(mapY, tileHeight) * map.MapXTiles;
    readout.tile
        = (map.MapType == kMapTypeVE2 ? QStringLiteral("Elevation Tile #%1") : QStringLiteral("Tile #%1")).arg(tile);

    // A -1 in either start coordinate means there is no cut-out; its text then stays empty and the
    // line is hidden.
    const bool cutOut = state.thisCutOutX0 != -1 && state.thisCutOutY0 != -1;
    readout.cutOutVisible = cutOut;
    if (cutOut)
        readout.cutOut
            = CutOutReadoutText(state.thisCutOutX0, state.thisCutOutY0, state.thisCutOutX1, state.thisCutOutY1);

    // Beside a map smaller than the canvas the tile number runs on into the next row: no terrain there.
    const bool onPicture = mapX >= 0 && mapY >= 0 && mapX < map.MapPixelWidth() && mapY < map.MapPixelHeight();
    const bool terrain = onPicture && tile >= 0 && tile <= map.MapMaxTile() && map.MapData.Contains(tile);
    readout.terrainVisible = terrain;
    if (terrain) {
        // Continuing that example with elements of 16 by 12, the remainders 22 and 22 give column
        // 1 and row 1, so element 5.
        const int element = DivOrZero(ModOrSelf(mapX, tileWidth), map.MapWidthOfElement)
            + 4 * DivOrZero(ModOrSelf(mapY, tileHeight), map.MapHeightOfElement);
        const ElevationTileClass& data = map.MapData.Data[std::size_t(tile)];
        const int e = std::clamp(element, 0, kElementsPerTile - 1);
        // VE2 maps keep the tile's elevation in entry 0, whichever element is under the pointer.
        const int height = map.MapType == kMapTypeVE2 ? data.Elevations[0] : data.Elevations[std::size_t(e)];
        readout.terrain = TerrainReadoutText(table, data.TerrainElements[std::size_t(e)], height);
    }
    return readout;
}
