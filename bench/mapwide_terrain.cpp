// The map-wide terrain commands on the largest map the limit allows (600 x 400 tiles, 3.84 million elements),
// one benchmark per command and setting, beside the floor: one plain pass that reads every terrain value of the
// tile array. A command should end within 100 ms.
#include <benchmark/benchmark.h>

#include "bench/support/largestmap.h"
#include "model/mapclass.h"
#include "model/terrainelementlist.h"
#include "operations/mapwide/percentdraw.h"
#include "operations/mapwide/terrainfill.h"
#include "operations/mapwide/terrainneighbour.h"
#include "operations/mapwide/terrainsurround.h"
#include "operations/mapwide/valuesearch.h"

#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

// 40 terrains in 4 categories, 30 protected; values 0 to 9 cover most of the map in patches, 3 (a road)
// about 2 % of it in short runs, and a few elements hold values the table lacks.
const TerrainElementListClass& Table()
{
    static const TerrainElementListClass table = [] {
        TerrainElementListClass made;
        for (int i = 0; i < 40; ++i) {
            TerrainElementClass entry;
            entry.ClassNumber = i;
            entry.Category = QByteArray("Category ") + char('A' + i % 4);
            entry.Overwriteable = i != 30;
            made.AppendRegular(entry);
        }
        return made;
    }();
    return table;
}

const MapClass& StartMap()
{
    static const MapClass map = LargestMap([](ElevationTileClass& tile, std::mt19937& random) {
        const std::int32_t patch = std::int32_t(random() % 10);
        for (std::int32_t& terrain : tile.TerrainElements) {
            const unsigned roll = random() % 1000;
            terrain = roll < 20 ? 3 : roll < 22 ? 7000 : roll < 60 ? std::int32_t(10 + random() % 30) : patch;
        }
    });
    return map;
}

// Runs `operation` on a fresh copy of the start map each time; the copying is not timed.
template <typename Operation> void OnFreshMap(benchmark::State& state, Operation operation)
{
    OnFreshCopy(state, StartMap(), operation);
}

// The step a command that uses the written marks takes before and after its operation: every mark set (not
// timed) and cleared, beside a plain write of as many bytes as there are marks.
void BM_ClearWrittenMarks(benchmark::State& state)
{
    MapClass map = StartMap();
    const auto clear = [&] {
        for (ElevationTileClass& tile : map.MapData.Data)
            tile.NewlyWritten.fill(true);
        const double seconds = Seconds([&] {
            map.ResetNewlyWrittenCheck();
            benchmark::ClobberMemory();
        });
        if (map.MapData.Data.back().NewlyWritten[15])
            state.SkipWithError("the marks were not cleared");
        return seconds;
    };
    std::vector<std::uint8_t> marks(map.MapData.Data.size() * kElementsPerTile, 1);
    const auto floor = [&] {
        return Seconds([&] {
            std::memset(marks.data(), 0, marks.size());
            benchmark::DoNotOptimize(marks.data());
        });
    };
    BesideFloor(state, clear, floor);
    state.SetLabel("16 ms");
}

// The commands of the map-wide terrain actions, each at rate 100 and 50 % (and the surround at widths 1, 16 and
// 25): the value 12 written over the map, in place of value 4, of the values of "Category B", around value 3 and
// around the values of "Category D", and next to value 3.
void BM_TerrainFill(benchmark::State& state, std::int32_t percent)
{
    PercentDraw draw(1);
    OnFreshMap(state, [&](MapClass& map) { MapFillTerrain(map, &Table(), 12, percent, draw); });
}

void BM_ReplaceTerrain(benchmark::State& state, std::int32_t percent)
{
    PercentDraw draw(1);
    OnFreshMap(state, [&](MapClass& map) { MapReplaceTerrain(map, &Table(), 12, 4, percent, draw); });
}

void BM_ReplaceTerrainCategory(benchmark::State& state, std::int32_t percent)
{
    PercentDraw draw(1);
    OnFreshMap(
        state, [&](MapClass& map) { MapReplaceTerrainByCategory(map, &Table(), 12, "Category B", percent, draw); });
}

void BM_SurroundTerrain(benchmark::State& state, std::int32_t percent, std::int32_t width)
{
    PercentDraw draw(1);
    OnFreshMap(state, [&](MapClass& map) { MapSurroundTerrain(map, &Table(), 12, 3, percent, width, draw); });
}

void BM_SurroundTerrainCategory(benchmark::State& state, std::int32_t percent, std::int32_t width)
{
    PercentDraw draw(1);
    OnFreshMap(state, [&](MapClass& map) {
        MapSurroundTerrainByCategory(map, &Table(), 12, "Category D", percent, width, draw);
    });
}

// Diagonal and orthogonal neighbours both count.
void BM_ReplaceTerrainByNeighbour(benchmark::State& state, std::int32_t percent)
{
    PercentDraw draw(1);
    OnFreshMap(
        state, [&](MapClass& map) { MapReplaceTerrainByNeighbour(map, &Table(), 12, 3, percent, true, true, draw); });
}

// Finding the next tile holding a terrain value, for a value the map lacks: every tile is looked at.
void BM_FindTileWithTerrain(benchmark::State& state)
{
    const MapClass& map = StartMap();
    const auto find = [&] {
        int found = 0;
        const double seconds = Seconds([&] { found = FindTileWithTerrain(map, 5000, 0); });
        if (found >= 0)
            state.SkipWithError("a tile holds a value the map lacks");
        return seconds;
    };
    BesideFloor(state, find, [&] { return ReadEveryTerrainValue(map); });
    // Finding none is one scan of every value.
    MarkOwnFloor(state);
    state.SetItemsProcessed(state.iterations() * kLargestMapElements);
    state.SetLabel("100 ms");
}

[[maybe_unused]] const bool kRegistered = [] {
    Case("clear the written marks", BM_ClearWrittenMarks);
    const auto atRates = [](const std::string& name, void (*command)(benchmark::State&, std::int32_t)) {
        for (const int percent : { 100, 50 })
            Case((name + ", " + std::to_string(percent) + " %").c_str(), command, percent);
    };
    atRates("fill terrain", BM_TerrainFill);
    atRates("replace terrain", BM_ReplaceTerrain);
    atRates("replace a category of terrain", BM_ReplaceTerrainCategory);
    const auto atRatesAndWidths
        = [](const std::string& name, void (*command)(benchmark::State&, std::int32_t, std::int32_t)) {
              for (const int percent : { 100, 50 })
                  for (const int width : { 1, 16, 25 })
                      Case((name + ", " + std::to_string(percent) + " %, width " + std::to_string(width)).c_str(),
                          command, percent, width);
          };
    atRatesAndWidths("surround terrain", BM_SurroundTerrain);
    atRatesAndWidths("surround a category of terrain", BM_SurroundTerrainCategory);
    atRates("replace terrain next to a terrain", BM_ReplaceTerrainByNeighbour);
    Case("find a tile with a terrain the map lacks", BM_FindTileWithTerrain);
    return true;
}();

} // namespace
