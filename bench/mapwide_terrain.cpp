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

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

// What the table says of a terrain value: 40 terrains in 4 categories ("Category A" to "Category D", by the
// value's remainder of 4), 30 protected.
struct Described {
    bool hasEntry = false;
    bool overwriteable = false;
    char category = 0;
};

Described Describe(std::int32_t value)
{
    if (value < 0 || value >= 40)
        return {};
    return { true, value != 30, char('A' + value % 4) };
}

const TerrainElementListClass& Table()
{
    static const TerrainElementListClass table = [] {
        TerrainElementListClass made;
        for (int i = 0; i < 40; ++i) {
            const Described described = Describe(i);
            TerrainElementClass entry;
            entry.ClassNumber = i;
            entry.Category = QByteArray("Category ") + described.category;
            entry.Overwriteable = described.overwriteable;
            made.AppendRegular(entry);
        }
        return made;
    }();
    return table;
}

// Values 0 to 9 cover most of the map in patches, 3 (a road) about 2 % of it in short runs, and a few elements
// hold values the table lacks.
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

// The seed of every timed run's random source, and of the one the expected map is worked out with.
constexpr std::uint64_t kSeed = 1;

// Runs `operation(map, draw)` on a fresh copy of the start map each time, its random source set back to kSeed
// first; the copying is not timed. Each run's map is compared with `expected`.
template <typename Operation>
void OnFreshMap(benchmark::State& state, const MapClass& expected, Operation operation)
{
    PercentDraw draw(kSeed);
    OnFreshCopy(
        state, StartMap(), expected, [&](MapClass& map) { operation(map, draw); }, [&] { draw = PercentDraw(kSeed); });
}

// The maps the commands should leave, worked out plainly from their rules, element by element: a candidate is
// taken at rate 100 with no draw, else when its draw is below the rate.

bool Taken(std::int32_t percent, PercentDraw& draw)
{
    return percent == 100 || draw.Next() < percent;
}

// The element at column x and row y of the map's element grid.
std::int32_t& TerrainAt(MapClass& map, int x, int y)
{
    const MapElementPosition place = map.ElementPosition(x, y);
    return map.MapData.Data[std::size_t(place.tile)].TerrainElements[std::size_t(place.element)];
}

bool MarkedAt(const MapClass& map, int x, int y)
{
    const MapElementPosition place = map.ElementPosition(x, y);
    return map.MapData.Data[std::size_t(place.tile)].NewlyWritten[std::size_t(place.element)];
}

void MarkAt(MapClass& map, int x, int y)
{
    const MapElementPosition place = map.ElementPosition(x, y);
    map.MapData.Data[std::size_t(place.tile)].NewlyWritten[std::size_t(place.element)] = true;
}

// Every element draws, in tile order; one with no entry or an Overwriteable one takes the value. No marks.
MapClass ExpectedFill(std::int32_t value, std::int32_t percent)
{
    MapClass map = StartMap();
    PercentDraw draw(kSeed);
    for (ElevationTileClass& tile : map.MapData.Data)
        for (std::int32_t& terrain : tile.TerrainElements) {
            const bool taken = Taken(percent, draw);
            const Described described = Describe(terrain);
            if (taken && (!described.hasEntry || described.overwriteable))
                terrain = value;
        }
    return map;
}

// The unmarked elements that `replaced(value)` chooses draw, in tile order, and those taken are written and
// marked.
template <typename Replaced> MapClass ExpectedReplacement(std::int32_t newValue, std::int32_t percent, Replaced replaced)
{
    MapClass map = StartMap();
    PercentDraw draw(kSeed);
    for (ElevationTileClass& tile : map.MapData.Data)
        for (std::size_t e = 0; e < std::size_t(kElementsPerTile); ++e)
            if (!tile.NewlyWritten[e] && replaced(tile.TerrainElements[e]) && Taken(percent, draw)) {
                tile.TerrainElements[e] = newValue;
                tile.NewlyWritten[e] = true;
            }
    return map;
}

MapClass ExpectedReplace(std::int32_t newValue, std::int32_t oldValue, std::int32_t percent)
{
    const Described old = Describe(oldValue);
    if (old.hasEntry && !old.overwriteable)
        return StartMap();
    return ExpectedReplacement(newValue, percent, [oldValue](std::int32_t value) { return value == oldValue; });
}

MapClass ExpectedReplaceCategory(std::int32_t newValue, char category, std::int32_t percent)
{
    return ExpectedReplacement(newValue, percent, [category](std::int32_t value) {
        const Described described = Describe(value);
        return described.hasEntry && described.overwriteable && described.category == category;
    });
}

// What an element is to the surround as the pass starts.
enum class Role { None, Source, Target };

// The sources are counted in every square through a table of sums over the grid's rectangles from its corner;
// the targets are then met row by row across the map, each drawing once for every source in its square until
// one is taken.
template <typename RoleOf>
MapClass ExpectedSurround(std::int32_t newValue, std::int32_t percent, std::int32_t width, RoleOf roleOf)
{
    MapClass map = StartMap();
    const int across = map.MapXTiles * kElementsPerTileSide;
    const int down = map.MapYTiles * kElementsPerTileSide;
    std::vector<Role> roles(std::size_t(across) * std::size_t(down));
    // sums[(y) * (across + 1) + x]: the sources in the rows above y and the columns left of x.
    std::vector<std::int64_t> sums(std::size_t(across + 1) * std::size_t(down + 1), 0);
    const auto sum = [&](int x, int y) -> std::int64_t& { return sums[std::size_t(y) * std::size_t(across + 1) + std::size_t(x)]; };
    for (int y = 0; y < down; ++y)
        for (int x = 0; x < across; ++x) {
            Role role = roleOf(TerrainAt(map, x, y));
            if (role == Role::Source && MarkedAt(map, x, y))
                role = Role::None;
            roles[std::size_t(y) * std::size_t(across) + std::size_t(x)] = role;
            sum(x + 1, y + 1) = sum(x, y + 1) + sum(x + 1, y) - sum(x, y) + (role == Role::Source ? 1 : 0);
        }
    if (width <= 0 || percent <= 0)
        return map;
    PercentDraw draw(kSeed);
    for (int y = 0; y < down; ++y)
        for (int x = 0; x < across; ++x) {
            if (roles[std::size_t(y) * std::size_t(across) + std::size_t(x)] != Role::Target)
                continue;
            const int left = std::max(0, x - width), right = std::min(across, x + width + 1);
            const int top = std::max(0, y - width), bottom = std::min(down, y + width + 1);
            const std::int64_t covering = sum(right, bottom) - sum(left, bottom) - sum(right, top) + sum(left, top);
            bool taken = covering > 0 && percent >= 100;
            for (std::int64_t draws = 0; !taken && draws < covering; ++draws)
                taken = draw.Next() < percent;
            if (taken) {
                TerrainAt(map, x, y) = newValue;
                MarkAt(map, x, y);
            }
        }
    return map;
}

MapClass ExpectedSurroundValue(std::int32_t newValue, std::int32_t sourceValue, std::int32_t percent, std::int32_t width)
{
    return ExpectedSurround(newValue, percent, width, [sourceValue](std::int32_t value) {
        if (value == sourceValue)
            return Role::Source;
        const Described described = Describe(value);
        return described.hasEntry && described.overwriteable ? Role::Target : Role::None;
    });
}

MapClass ExpectedSurroundCategory(std::int32_t newValue, char category, std::int32_t percent, std::int32_t width)
{
    return ExpectedSurround(newValue, percent, width, [category](std::int32_t value) {
        const Described described = Describe(value);
        if (!described.hasEntry)
            return Role::None;
        if (described.category == category)
            return Role::Source;
        return described.overwriteable ? Role::Target : Role::None;
    });
}

// In tile order, element by element, writing in place: an unmarked element with an unmarked neighbour of
// `neighbourValue` in one of the 8 positions around it (inside the map) draws, and is written and marked when
// taken, so that it counts no more for the elements after it.
MapClass ExpectedReplaceByNeighbour(std::int32_t newValue, std::int32_t neighbourValue, std::int32_t percent)
{
    MapClass map = StartMap();
    const int across = map.MapXTiles * kElementsPerTileSide;
    const int down = map.MapYTiles * kElementsPerTileSide;
    PercentDraw draw(kSeed);
    for (int t = 0; t < map.MapXTiles * map.MapYTiles; ++t)
        for (int e = 0; e < kElementsPerTile; ++e) {
            const int x = (t % map.MapXTiles) * kElementsPerTileSide + e % kElementsPerTileSide;
            const int y = (t / map.MapXTiles) * kElementsPerTileSide + e / kElementsPerTileSide;
            if (MarkedAt(map, x, y))
                continue;
            bool beside = false;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    if ((dx != 0 || dy != 0) && nx >= 0 && nx < across && ny >= 0 && ny < down
                        && TerrainAt(map, nx, ny) == neighbourValue && !MarkedAt(map, nx, ny))
                        beside = true;
                }
            if (beside && Taken(percent, draw)) {
                TerrainAt(map, x, y) = newValue;
                MarkAt(map, x, y);
            }
        }
    return map;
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
        for (const ElevationTileClass& tile : map.MapData.Data)
            if (std::find(tile.NewlyWritten.begin(), tile.NewlyWritten.end(), true) != tile.NewlyWritten.end()) {
                state.SkipWithError("the marks were not all cleared");
                break;
            }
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
    OnFreshMap(state, ExpectedFill(12, percent),
        [&](MapClass& map, PercentDraw& draw) { MapFillTerrain(map, &Table(), 12, percent, draw); });
}

void BM_ReplaceTerrain(benchmark::State& state, std::int32_t percent)
{
    OnFreshMap(state, ExpectedReplace(12, 4, percent),
        [&](MapClass& map, PercentDraw& draw) { MapReplaceTerrain(map, &Table(), 12, 4, percent, draw); });
}

void BM_ReplaceTerrainCategory(benchmark::State& state, std::int32_t percent)
{
    OnFreshMap(state, ExpectedReplaceCategory(12, 'B', percent), [&](MapClass& map, PercentDraw& draw) {
        MapReplaceTerrainByCategory(map, &Table(), 12, "Category B", percent, draw);
    });
}

void BM_SurroundTerrain(benchmark::State& state, std::int32_t percent, std::int32_t width)
{
    OnFreshMap(state, ExpectedSurroundValue(12, 3, percent, width),
        [&](MapClass& map, PercentDraw& draw) { MapSurroundTerrain(map, &Table(), 12, 3, percent, width, draw); });
}

void BM_SurroundTerrainCategory(benchmark::State& state, std::int32_t percent, std::int32_t width)
{
    OnFreshMap(state, ExpectedSurroundCategory(12, 'D', percent, width), [&](MapClass& map, PercentDraw& draw) {
        MapSurroundTerrainByCategory(map, &Table(), 12, "Category D", percent, width, draw);
    });
}

// Diagonal and orthogonal neighbours both count.
void BM_ReplaceTerrainByNeighbour(benchmark::State& state, std::int32_t percent)
{
    OnFreshMap(state, ExpectedReplaceByNeighbour(12, 3, percent), [&](MapClass& map, PercentDraw& draw) {
        MapReplaceTerrainByNeighbour(map, &Table(), 12, 3, percent, true, true, draw);
    });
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
