#include "formats/datafileterrain.h"

#include "model/mapclass.h"
#include "model/terrainelementlist.h"

#include <array>
#include <cstdint>

void MarkMapTerrainValuesUsed(MapClass& map, TerrainElementListClass& table, const TerrainElementSettings& settings)
{
    if (!map.MapData.Exists())
        return;
    // Marking a value a second time changes nothing in the table: after the first time only the answer
    // whether it is a tree is needed. Small values keep that answer in a table of their own (0: not
    // marked yet, 1: marked, 2: marked and a tree); the others are compared with the value before,
    // which neighbouring elements mostly share.
    constexpr std::int32_t kRemembered = 4096;
    std::array<std::uint8_t, kRemembered> answers {};
    std::int32_t tally = 0;
    bool haveLast = false;
    std::int32_t last = 0;
    bool lastIsTree = false;
    for (const ElevationTileClass& tile : map.MapData.Data) {
        for (std::int32_t value : tile.TerrainElements) {
            if (value >= 0 && value < kRemembered) {
                std::uint8_t& answer = answers[static_cast<std::size_t>(value)];
                if (answer == 0) {
                    table.MarkUsedOrAddAsUnknown(value, settings);
                    answer = table.LastMarkUsedOrAddedWasTree() ? 2 : 1;
                }
                tally += answer - 1;
                continue;
            }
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
