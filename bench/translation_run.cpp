// The bulk replacement's run of a translation table over the largest map the limit allows (600 x 400 tiles,
// 3.84 million elements) with 10 and 5,000 rows, beside the floor: one plain pass that reads every terrain value.
// A command should end within 100 ms.
#include <benchmark/benchmark.h>

#include "bench/support/largestmap.h"
#include "model/mapclass.h"
#include "model/terrainelementlist.h"
#include "operations/mapwide/translationrun.h"

#include <cstdint>
#include <map>
#include <random>
#include <vector>

namespace {

// 5,000 terrains, every 100th protected (the values a multiple of 100).
const TerrainElementListClass& Table()
{
    static const TerrainElementListClass table = [] {
        TerrainElementListClass made;
        for (int i = 0; i < 5000; ++i) {
            TerrainElementClass entry;
            entry.ClassNumber = i;
            entry.Overwriteable = i % 100 != 0;
            made.AppendRegular(entry);
        }
        return made;
    }();
    return table;
}

// Patches of one value with scattered others, values 0 to 4,999.
const MapClass& StartMap()
{
    static const MapClass map = LargestMap([](ElevationTileClass& tile, std::mt19937& random) {
        const auto patch = std::int32_t(random() % 5000);
        for (std::int32_t& terrain : tile.TerrainElements)
            terrain = random() % 10 < 2 ? std::int32_t(random() % 5000) : patch;
    });
    return map;
}

std::vector<TerrainTranslation> Rows(int count)
{
    std::mt19937 random(28);
    std::vector<TerrainTranslation> rows(static_cast<std::size_t>(count));
    for (TerrainTranslation& row : rows)
        row = { std::int32_t(random() % 5000), std::int32_t(random() % 5000) };
    return rows;
}

// The map the run should leave, worked out plainly: each value goes to the new value of the first row that
// changes it (old value not protected, new value another), found by walking the rows in order once per
// value; the marks stay clear.
MapClass ExpectedMap(const std::vector<TerrainTranslation>& rows)
{
    std::map<std::int32_t, std::int32_t> firstChange;
    for (const TerrainTranslation& row : rows)
        if (row.oldValue % 100 != 0 && row.oldValue != row.newValue)
            firstChange.emplace(row.oldValue, row.newValue);
    MapClass map = StartMap();
    for (ElevationTileClass& tile : map.MapData.Data) {
        for (std::int32_t& terrain : tile.TerrainElements)
            if (const auto found = firstChange.find(terrain); found != firstChange.end())
                terrain = found->second;
        tile.NewlyWritten.fill(false);
    }
    return map;
}

// The map is copied afresh outside the timing.
void BM_RunTranslationTable(benchmark::State& state, int rowCount)
{
    const std::vector<TerrainTranslation> rows = Rows(rowCount);
    OnFreshCopy(state, StartMap(), ExpectedMap(rows),
        [&](MapClass& map) { benchmark::DoNotOptimize(MapTranslateTerrain(map, &Table(), rows)); });
}
[[maybe_unused]] const bool kRegistered = [] {
    Case("run a translation table of 10 rows", BM_RunTranslationTable, 10);
    Case("run a translation table of 5,000 rows", BM_RunTranslationTable, 5000);
    return true;
}();

} // namespace
