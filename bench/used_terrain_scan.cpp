#include <benchmark/benchmark.h>

#include "bench/support/largestmap.h"

#include "formats/datafileterrain.h"
#include "model/mapclass.h"
#include "model/terrainelementlist.h"

#include <cstdint>
#include <random>
#include <vector>

// The scan after a map is loaded: every terrain value of a 600 x 400-tile map (3.84 million elements) marked
// used in the element table, its trees counted. The floor reads the same values and sums them.

namespace {

TerrainElementListClass MakeTable()
{
    TerrainElementListClass table;
    for (int i = 0; i < 640; ++i) {
        TerrainElementClass entry;
        entry.ClassNumber = i;
        entry.IsTree = i % 9 == 4;
        entry.Overwriteable = true;
        table.AppendRegular(entry);
    }
    return table;
}

// Terrain in patches of a few elements, as painted maps have it, with values the file lacks and -1 here and
// there.
MapClass MakeMap()
{
    MapClass map = std::move(*NewLargestMap());
    std::mt19937 random(2026);
    std::int32_t value = 0;
    for (ElevationTileClass& tile : map.MapData.Data) {
        for (std::int32_t& element : tile.TerrainElements) {
            if (random() % 4 == 0) {
                const unsigned roll = random() % 100;
                value = roll < 96 ? std::int32_t(random() % 640) : roll < 99 ? 7000 + std::int32_t(random() % 50) : -1;
            }
            element = value;
        }
    }
    return map;
}

// The floor: the same values read and summed.
void BM_MarkTheMapsTerrainsUsed(benchmark::State& state)
{
    TerrainElementListClass table = MakeTable();
    MapClass map = MakeMap();
    const TerrainElementSettings settings;
    // Worked out plainly once: which of the table's 640 class numbers (their places) the map holds, and how
    // many of its elements are trees.
    std::vector<bool> held(640, false);
    std::int32_t trees = 0;
    for (const ElevationTileClass& tile : map.MapData.Data)
        for (const std::int32_t value : tile.TerrainElements)
            if (value >= 0 && value < 640) {
                held[std::size_t(value)] = true;
                trees += value % 9 == 4 ? 1 : 0;
            }
    const auto mark = [&] {
        table.SetAllToUnused();
        table.DeleteAllUnknowns();
        map.TreeCount = -1;
        const double seconds = Seconds([&] { MarkMapTerrainValuesUsed(map, table, settings); });
        if (map.TreeCount != trees)
            state.SkipWithError("the trees were not counted");
        for (int place = 0; place < 640; ++place)
            if (table.At(place).Used != held[std::size_t(place)]) {
                state.SkipWithError("a terrain's used mark is not whether the map holds it");
                break;
            }
        return seconds;
    };
    BesideFloor(state, mark, [&] { return ReadEveryTerrainValue(map); });
    state.SetItemsProcessed(state.iterations() * kLargestMapElements);
    state.SetLabel("100 ms");
}
[[maybe_unused]] const bool kRegistered = [] {
    Case("mark the map's terrains used", BM_MarkTheMapsTerrainsUsed);
    return true;
}();

} // namespace
