#include <benchmark/benchmark.h>

#include "model/terrainelementlist.h"

#include <random>
#include <vector>

// Every element value of a 600 x 400-tile map (16 values per tile) looked up in the element table,
// as loading a map and drawing the terrain overlay do.

namespace {

constexpr int kMapValues = 600 * 400 * 16;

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

int PlainSearch(const TerrainElementListClass& table, std::int32_t v)
{
    if (v >= 0 && v < table.ListRegularCount() && table.At(v).ClassNumber == v)
        return v;
    for (int place = 0; place < table.ListAllCount(); ++place) {
        if (table.At(place).ClassNumber == v)
            return place;
    }
    return -1;
}

void BM_GetClassNumber(benchmark::State& state)
{
    TerrainElementListClass table = MakeTable(state.range(0) != 0);
    const std::vector<std::int32_t> values = MakeMapValues(table);
    for (auto _ : state) {
        long found = 0;
        for (const std::int32_t v : values)
            found += table.GetClassNumber(v);
        benchmark::DoNotOptimize(found);
    }
    state.SetItemsProcessed(state.iterations() * kMapValues);
}
BENCHMARK(BM_GetClassNumber)->ArgName("contiguous")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// The scan after a map is read: every value marked used, values the file lacks added on first sight.
void BM_MarkUsedOrAddAsUnknown(benchmark::State& state)
{
    const TerrainElementSettings settings;
    TerrainElementListClass table = MakeTable(state.range(0) != 0);
    const std::vector<std::int32_t> values = MakeMapValues(table);
    for (auto _ : state) {
        table.SetAllToUnused();
        table.DeleteAllUnknowns();
        int trees = 0;
        for (const std::int32_t v : values) {
            table.MarkUsedOrAddAsUnknown(v, settings);
            trees += table.LastMarkUsedOrAddedWasTree();
        }
        benchmark::DoNotOptimize(trees);
    }
    state.SetItemsProcessed(state.iterations() * kMapValues);
}
BENCHMARK(BM_MarkUsedOrAddAsUnknown)->ArgName("contiguous")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// The lookup by plain search, for comparison.
void BM_PlainSearch(benchmark::State& state)
{
    TerrainElementListClass table = MakeTable(state.range(0) != 0);
    const std::vector<std::int32_t> values = MakeMapValues(table);
    for (auto _ : state) {
        long found = 0;
        for (const std::int32_t v : values)
            found += PlainSearch(table, v);
        benchmark::DoNotOptimize(found);
    }
    state.SetItemsProcessed(state.iterations() * kMapValues);
}
BENCHMARK(BM_PlainSearch)->ArgName("contiguous")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

} // namespace
