#include <benchmark/benchmark.h>

#include "bench/support/besidefloor.h"
#include "bench/support/largestmap.h"
#include "model/terrainelementlist.h"

#include <map>
#include <random>
#include <vector>

// Every element value of a 600 x 400-tile map (16 values per tile) looked up in the element table, as
// opening a map and drawing the terrain overlay do, beside the floor, a plain pass that reads every value.
// (Marking them used after opening is bench_used_terrain_scan.)

namespace {

constexpr int kMapValues = int(kLargestMapElements);

// `contiguous`: class numbers equal their places (the usual numbering); otherwise the numbers come in
// blocks with gaps, as in files that keep the game's ranges, so the direct try mostly misses.
TerrainElementListClass MakeTable(bool contiguous)
{
    TerrainElementListClass table;
    for (int i = 0; i < 640; ++i) {
        TerrainElementClass entry;
        entry.ClassNumber = contiguous ? i : (i < 200 ? i : i < 600 ? 300 + i : 2000 + i);
        entry.Overwriteable = true;
        table.AppendRegular(entry);
    }
    return table;
}

// Mostly a few common terrains, then the rest of the file, some values the file lacks, and -1.
std::vector<std::int32_t> MakeMapValues(const TerrainElementListClass& table)
{
    std::mt19937 random(2024);
    std::vector<std::int32_t> values(kMapValues);
    for (std::int32_t& value : values) {
        const unsigned roll = random() % 100;
        if (roll < 60)
            value = table.At(static_cast<int>(random() % 10)).ClassNumber;
        else if (roll < 95)
            value = table.At(static_cast<int>(random() % table.ListRegularCount())).ClassNumber;
        else if (roll < 99)
            value = 7000 + static_cast<std::int32_t>(random() % 50);
        else
            value = -1;
    }
    return values;
}

// Beside the floor: every value read once.
void BM_LookUpEveryValue(benchmark::State& state, bool contiguous)
{
    TerrainElementListClass table = MakeTable(contiguous);
    const std::vector<std::int32_t> values = MakeMapValues(table);
    // The sum of the places found, worked out plainly once: each value's lowest place holding it, else -1.
    std::map<std::int32_t, int> places;
    for (int place = 0; place < table.ListAllCount(); ++place)
        places.emplace(table.At(place).ClassNumber, place);
    long expected = 0;
    for (const std::int32_t v : values) {
        const auto found = places.find(v);
        expected += found == places.end() ? -1 : found->second;
    }
    const auto lookUp = [&] {
        long found = 0;
        const double seconds = Seconds([&] {
            for (const std::int32_t v : values)
                found += table.GetClassNumber(v);
        });
        benchmark::DoNotOptimize(found);
        if (found != expected)
            state.SkipWithError("the places found are not the values' places");
        return seconds;
    };
    const auto floor = [&] {
        return Seconds([&] {
            long sum = 0;
            for (const std::int32_t v : values)
                sum += v;
            benchmark::DoNotOptimize(sum);
        });
    };
    BesideFloor(state, lookUp, floor);
    state.SetItemsProcessed(state.iterations() * kMapValues);
    state.SetLabel("16 ms");
}
[[maybe_unused]] const bool kRegistered = [] {
    Case("look up every terrain value, numbers in order", BM_LookUpEveryValue, true);
    Case("look up every terrain value, numbers with gaps", BM_LookUpEveryValue, false);
    return true;
}();

} // namespace
