/*
 * Clears the NewlyWritten marks, limited to tiles that MapData really holds.
 */
#include "mapclass.h"

#include <algorithm>

void MapClass::ResetNewlyWrittenCheck()
{
    const int tiles = std::min(MapTileCount(), MapData.Size());
    for (int i = 0; i < tiles; ++i)
        MapData.Data[std::size_t(i)].NewlyWritten.fill(false);
}
