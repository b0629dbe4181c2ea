/*
 * Turns the map's size in tiles and its element size in pixels into pixel sizes and deployment
 * counts. Pixel sizes are computed on each call, while the BGM size is stored, so SetScale has to
 * refresh it.
 */
#include "mapclass.h"

int MapClass::GetMapWidthOfTile() const
{
    return kElementsPerTileSide * MapWidthOfElement;
}
int MapClass::GetMapHeightOfTile() const
{
    return kElementsPerTileSide * MapHeightOfElement;
}

int MapClass::GetMapWidthOfMegaTile() const
{
    return kTilesPerMegaTileSide * kElementsPerTileSide * MapWidthOfElement;
}
int MapClass::GetMapHeightOfMegaTile() const
{
    return kTilesPerMegaTileSide * kElementsPerTileSide * MapHeightOfElement;
}

int MapClass::MapPixelWidth() const
{
    return GetMapWidthOfTile() * MapXTiles;
}
int MapClass::MapPixelHeight() const
{
    return GetMapHeightOfTile() * MapYTiles;
}

int MapClass::MapMaxTile() const
{
    // The highest tile index, or -1 without tiles.
    return MapXTiles * MapYTiles - 1;
}

int MapClass::MapDeploymentWidth() const
{
    // Rounds up: 120 tiles give 40 deployment columns, 121 give 41.
    return MapXTiles / kTilesPerMegaTileSide + (MapXTiles % kTilesPerMegaTileSide != 0 ? 1 : 0);
}

int MapClass::MapDeploymentHeight() const
{
    return MapYTiles / kTilesPerMegaTileSide + (MapYTiles % kTilesPerMegaTileSide != 0 ? 1 : 0);
}

bool MapClass::SetScale(int scale)
{
    if (ElementSizeForScale(scale) == MapWidthOfElement)
        return false;
    MapWidthOfElement = MapHeightOfElement = ElementSizeForScale(scale);
    // Reads the element size, so it must follow the assignment.
    MapBGMSizeCalculation();
    return true;
}

int MapClass::GetScale() const
{
    return MapWidthOfElement / 2;
}
