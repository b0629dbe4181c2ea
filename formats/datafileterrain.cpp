#include "formats/datafileterrain.h"

#include "model/mapclass.h"
#include "model/terrainelementlist.h"

void MarkMapTerrainValuesUsed(MapClass& map, TerrainElementListClass& table, const TerrainElementSettings& settings)
{
    if (!map.MapData.Exists())
        return;
    // Neighbouring elements mostly share their value: marking it again changes nothing, so only the
    // answer whether it is a tree is needed for the repeats.
    std::int32_t tally = 0;
    bool haveLast = false;
    std::int32_t last = 0;
    bool lastIsTree = false;
    for (const ElevationTileClass& tile : map.MapData.Data) {
        for (std::int32_t value : tile.TerrainElements) {
            if (!haveLast || value != last) {
                table.MarkUsedOrAddAsUnknown(value, settings);
                lastIsTree = table.LastMarkUsedOrAddedWasTree();
                last = value;
                haveLast = true;
            }
            tally += lastIsTree;
        }
    }
    map.TreeCount = tally;
}
