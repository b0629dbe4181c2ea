// The flood fills on the largest map (600 x 400 tiles, 3.84 million elements), each beside its floor in the
// same run: the terrain, elevation and VE2 per-tile fills of the whole map beside a plain write of every
// value they write; the bordering fill of an area covering most of the map at pens 1, 3 and 16 beside a
// plain read of every terrain value; the colour fill of the whole map at scan qualities 1, 2 and 5, also on
// 300 x 200 tiles at scale 8: a later one (the element colours known) beside a pass that reads every
// element's colour and writes its terrain, the first on a background beside that pass and one over the
// picture rows it samples.
// Every timed run fills the whole area: the map is reset before it, untimed, and checked after it.

#include <benchmark/benchmark.h>

#include "bench/support/besidefloor.h"
#include "bench/support/freshmemory.h"
#include "bench/support/largestmap.h"
#include "bench/support/noisybackground.h"
#include "bench/support/sampledrows.h"
#include "model/mapclass.h"
#include "model/terrainelementlist.h"
#include "operations/fills/bordering.h"
#include "operations/fills/elementcolortable.h"
#include "operations/fills/elementmeancolor.h"
#include "operations/fills/floodfills.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

MapClass& PlainMap()
{
    static std::unique_ptr<MapClass> map = NewLargestMap();
    return *map;
}

MapClass& VE2Map()
{
    static std::unique_ptr<MapClass> map = NewLargestMap({ .type = kMapTypeVE2 });
    return *map;
}

constexpr std::int32_t kProtectedTerrain = 5;

const TerrainElementListClass& Table()
{
    static TerrainElementListClass table = [] {
        TerrainElementListClass t;
        for (int number = 0; number < 10; ++number) {
            TerrainElementClass entry;
            entry.ClassNumber = number;
            entry.Overwriteable = number != kProtectedTerrain;
            t.AppendRegular(entry);
        }
        return t;
    }();
    return table;
}

using Values = std::array<std::int32_t, kElementsPerTile> ElevationTileClass::*;

void SetEvery(MapClass& map, Values values, std::int32_t value)
{
    for (ElevationTileClass& tile : map.MapData.Data)
        (tile.*values).fill(value);
}

bool EveryHolds(const MapClass& map, Values values, std::int32_t value)
{
    return std::all_of(map.MapData.Data.begin(), map.MapData.Data.end(), [&](const ElevationTileClass& tile) {
        return std::all_of((tile.*values).begin(), (tile.*values).end(), [&](std::int32_t v) { return v == value; });
    });
}

// The floor of the value fills: a plain write of every value.
double WriteEveryValue(MapClass& map, Values values)
{
    return Seconds([&] {
        SetEvery(map, values, 1);
        benchmark::DoNotOptimize(map.MapData.Data.data());
    });
}

// A fill of the whole map from 0 to 1, the map reset to 0 before it and checked after it.
using ValueFill = FillOutcome (*)(MapClass&, int, int, std::int32_t, std::int32_t);
void WholeMapValueFill(benchmark::State& state, Values values, ValueFill fill)
{
    MapClass& map = PlainMap();
    const auto action = [&] {
        SetEvery(map, values, 0);
        const double seconds = Seconds([&] { fill(map, 120000, 5, 0, 1); });
        if (!EveryHolds(map, values, 1))
            state.SkipWithError("the fill left elements unfilled");
        return seconds;
    };
    BesideFloor(state, action, [&] { return WriteEveryValue(map, values); });
    state.SetLabel("50 ms");
    SetEvery(map, values, 0);
}

void BM_TerrainFill_WholeMap(benchmark::State& state)
{
    WholeMapValueFill(state, &ElevationTileClass::TerrainElements, FloodFillTerrain);
}

void BM_ElevationFill_WholeMap(benchmark::State& state)
{
    WholeMapValueFill(state, &ElevationTileClass::Elevations, FloodFillElevation);
}

void BM_VE2ElevationFill_WholeMap(benchmark::State& state)
{
    MapClass& map = VE2Map();
    const auto setEvery = [&](std::int32_t value) {
        for (ElevationTileClass& tile : map.MapData.Data)
            tile.Elevations[0] = value;
    };
    const auto action = [&] {
        setEvery(0);
        const double seconds = Seconds([&] { FloodFillVE2Elevation(map, 120000, 0, 1); });
        if (!std::all_of(map.MapData.Data.begin(), map.MapData.Data.end(),
                [](const ElevationTileClass& tile) { return tile.Elevations[0] == 1; }))
            state.SkipWithError("the fill left tiles unfilled");
        return seconds;
    };
    const auto floor = [&] {
        return Seconds([&] {
            setEvery(1);
            benchmark::DoNotOptimize(map.MapData.Data.data());
        });
    };
    BesideFloor(state, action, floor);
    state.SetLabel("50 ms");
}

// The area of terrain 0 covers the map but for a margin of 40 elements and islands of terrain 3 every
// 64 elements, which the border surrounds too.
const MapClass& BorderingStart()
{
    static std::unique_ptr<MapClass> map = [] {
        auto m = NewLargestMap();
        for (int y = 0; y < 1600; ++y)
            for (int x = 0; x < 2400; ++x) {
                const bool margin = x < 40 || y < 40 || x >= 2360 || y >= 1560;
                const bool island = x % 64 < 6 && y % 64 < 6;
                const MapElementPosition place = m->ElementPosition(x, y);
                m->MapData.Data[std::size_t(place.tile)].TerrainElements[std::size_t(place.element)] = margin ? 1
                    : island                                                                                  ? 3
                                                                                                              : 0;
            }
        return m;
    }();
    return *map;
}

// The offsets from an element of the area to the places the strokes around it reach: the hand-over and the
// reach put down element by element in the middle of a small map, away from its edges.
std::vector<std::pair<int, int>> StrokeOffsets(int pen)
{
    const std::unique_ptr<MapClass> small = NewLargestMap({ .tilesAcross = 20, .tilesDown = 20 });
    const int centre = 40;
    const MapElementPosition place = small->ElementPosition(centre, centre);
    std::vector<std::uint8_t> reached(80 * 80, 0);
    ForEachBorderingNeighbour(*small, place.tile, place.element, pen, [&](int tile, int element, bool extended) {
        ForEachBorderingReach(*small, tile, element, pen, extended, [&](int t, int e) {
            const int x = kElementsPerTileSide * (t % small->MapXTiles) + ElementColumnInTile(e);
            const int y = kElementsPerTileSide * (t / small->MapXTiles) + ElementRowInTile(e);
            reached[std::size_t(y * 80 + x)] = 1;
        });
    });
    std::vector<std::pair<int, int>> offsets;
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 80; ++x)
            if (reached[std::size_t(y * 80 + x)])
                offsets.emplace_back(x - centre, y - centre);
    return offsets;
}

// The map the bordering fill from `seed` should leave on `start`, worked out plainly: the area walked
// element by element through edge neighbours of its terrain, then every place outside it that a stroke
// around some element of it reaches, whose terrain is neither the area's nor protected, given the border.
MapClass BorderedMap(const MapClass& start, int seedX, int seedY, std::int32_t border, int pen)
{
    const int width = kElementsPerTileSide * start.MapXTiles, height = kElementsPerTileSide * start.MapYTiles;
    const auto terrain = [&](auto& map, int x, int y) -> auto& {
        const MapElementPosition place = map.ElementPosition(x, y);
        return map.MapData.Data[std::size_t(place.tile)].TerrainElements[std::size_t(place.element)];
    };
    const std::int32_t areaValue = terrain(start, seedX, seedY);
    std::vector<std::uint8_t> inArea(std::size_t(width) * std::size_t(height), 0);
    const auto at = [&](int x, int y) { return std::size_t(y) * std::size_t(width) + std::size_t(x); };
    std::vector<std::pair<int, int>> waiting { { seedX, seedY } };
    inArea[at(seedX, seedY)] = 1;
    while (!waiting.empty()) {
        const auto [x, y] = waiting.back();
        waiting.pop_back();
        for (const auto& [nx, ny] : { std::pair { x - 1, y }, { x + 1, y }, { x, y - 1 }, { x, y + 1 } })
            if (nx >= 0 && ny >= 0 && nx < width && ny < height && !inArea[at(nx, ny)]
                && terrain(start, nx, ny) == areaValue) {
                inArea[at(nx, ny)] = 1;
                waiting.emplace_back(nx, ny);
            }
    }
    const std::vector<std::pair<int, int>> offsets = StrokeOffsets(pen);
    MapClass bordered = start;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const std::int32_t value = terrain(start, x, y);
            // Of Table()'s terrains only 5 may not be overwritten.
            const bool mayTake
                = !inArea[at(x, y)] && value != areaValue && value != kBorderingAreaMarker && value != kProtectedTerrain;
            if (!mayTake)
                continue;
            const bool reached = std::any_of(offsets.begin(), offsets.end(), [&](const std::pair<int, int>& offset) {
                const int ax = x - offset.first, ay = y - offset.second;
                return ax >= 0 && ay >= 0 && ax < width && ay < height && inArea[at(ax, ay)];
            });
            if (reached)
                terrain(bordered, x, y) = border;
        }
    return bordered;
}

void BM_BorderingFill_MostOfTheMap(benchmark::State& state)
{
    const MapClass& start = BorderingStart();
    MapClass map = start;
    const int pen = int(state.range(0));
    const MapElementPosition seed = map.ElementPosition(1200, 810);
    const MapClass expected = BorderedMap(start, 1200, 810, 7, pen);
    const auto action = [&] {
        map.MapData.Data = start.MapData.Data;
        const double seconds = Seconds([&] { FloodFillBordering(map, &Table(), seed.tile, seed.element, 7, pen); });
        CheckAgainstExpected(state, map, expected);
        return seconds;
    };
    const auto floor = [&] {
        return Seconds([&] {
            std::int64_t sum = 0;
            for (const ElevationTileClass& tile : map.MapData.Data)
                for (std::int32_t value : tile.TerrainElements)
                    sum += value;
            benchmark::DoNotOptimize(sum);
        });
    };
    BesideFloor(state, action, floor);
    state.SetLabel("50 ms");
}

struct ColourScene {
    std::unique_ptr<MapClass> map;
    QImage background;
};

// A background of gentle noise around one colour, in the picture format of the scale.
ColourScene& Colour(bool scale8)
{
    static ColourScene scale5 { NewLargestMap(), {} };
    static ColourScene scale8scene { NewLargestMap({ .scale = 8, .tilesAcross = 300, .tilesDown = 200 }), {} };
    ColourScene& scene = scale8 ? scale8scene : scale5;
    if (scene.background.isNull())
        scene.background = NoisyBackground(scene.map->MapPixelWidth(), scene.map->MapPixelHeight(), scale8);
    return scene;
}

// The floor of measuring the element colours: the sampled rows of each element row read once.
double PassOverTheSampledRows(const QImage& picture, const MapClass& map, int quality)
{
    const ElementSampleSpacing spacing = ElementSampleSpacingOf(map.MapWidthOfElement, quality);
    const int elementRows = picture.height() / map.MapHeightOfElement;
    return Seconds([&] {
        std::uint64_t seen = 0;
        for (int row = 0; row < elementRows; ++row)
            seen += SumOfSampledRows(picture, row, map.MapWidthOfElement, map.MapHeightOfElement, spacing);
        benchmark::DoNotOptimize(seen);
    });
}

// The colour fill of the whole map from 0 to 1: every element's colour lies within the tolerances.
void WholeMapColourFill(benchmark::State& state, bool coloursKnown)
{
    ColourScene& scene = Colour(state.range(1) != 0);
    MapClass& map = *scene.map;
    ColorFillSettings settings;
    settings.scanQuality = int(state.range(0));
    settings.oldColor = ElementMeanColor(scene.background, map, 0, 0, settings.scanQuality);
    settings.redTolerance = settings.greenTolerance = settings.blueTolerance = 40;
    settings.obeyProtection = true;
    ElementColorTable colours;
    const auto fill = [&] {
        SetEvery(map, &ElevationTileClass::TerrainElements, 0);
        if (!coloursKnown)
            colours.Drop();
        const double seconds = Seconds(
            [&] { FloodFillTerrainColorBased(map, scene.background, &Table(), 0, 0, 1, settings, colours); });
        if (!EveryHolds(map, &ElevationTileClass::TerrainElements, 1))
            state.SkipWithError("the fill left elements unfilled");
        return seconds;
    };
    if (coloursKnown)
        fill(); // measures the colours
    const auto action = fill;
    // The floor of a fill whose colours are known: every element's colour read and its terrain written.
    // In a block mapped for it and held, as the colour table is (see MappedBlock).
    const std::size_t elements = std::size_t(map.MapTileCount()) * kElementsPerTile;
    const MappedBlock knownBlock(elements * sizeof(QRgb));
    if (!knownBlock) {
        state.SkipWithError("no memory for the floor's colours");
        return;
    }
    auto* known = reinterpret_cast<QRgb*>(knownBlock.get());
    std::fill(known, known + elements, settings.oldColor);
    const auto readAndWrite = [&] {
        const int red = qRed(settings.oldColor), green = qGreen(settings.oldColor), blue = qBlue(settings.oldColor);
        const int tolerance = settings.redTolerance;
        return Seconds([&] {
            const QRgb* colour = known;
            for (ElevationTileClass& tile : map.MapData.Data) {
                for (std::size_t k = 0; k < kElementsPerTile; ++k) {
                    const QRgb c = colour[k];
                    if (std::abs(qRed(c) - red) <= tolerance && std::abs(qGreen(c) - green) <= tolerance
                        && std::abs(qBlue(c) - blue) <= tolerance)
                        tile.TerrainElements[k] = 1;
                }
                colour += kElementsPerTile;
            }
            benchmark::DoNotOptimize(map.MapData.Data.data());
        });
    };
    if (coloursKnown) {
        BesideFloor(state, action, readAndWrite);
        state.SetLabel("50 ms");
        return;
    }
    // The first fill on a background also reads the pixels.
    BesideFloor(state, action,
        [&] { return PassOverTheSampledRows(scene.background, map, settings.scanQuality) + readAndWrite(); });
    state.SetLabel("100 ms");
}

void BM_ColourFill_First(benchmark::State& state)
{
    WholeMapColourFill(state, false);
}

void BM_ColourFill_ColoursKnown(benchmark::State& state)
{
    WholeMapColourFill(state, true);
}

[[maybe_unused]] const bool kRegistered = [] {
    Case("terrain fill, whole map", BM_TerrainFill_WholeMap);
    Case("elevation fill, whole map", BM_ElevationFill_WholeMap);
    Case("elevation fill, whole VE2 map", BM_VE2ElevationFill_WholeMap);
    for (const int pen : { 1, 3, 16 })
        Case(("bordering fill, most of the map, pen " + std::to_string(pen)).c_str(), BM_BorderingFill_MostOfTheMap)
            ->Arg(pen);
    // Arguments: scan quality, then 0 for 600 x 400 tiles at scale 5 or 1 for 300 x 200 tiles at scale 8.
    for (const int scale8 : { 0, 1 })
        for (const int quality : { 1, 2, 5 }) {
            const std::string where = ", quality " + std::to_string(quality) + (scale8 ? ", scale 8" : "");
            Case(("colour fill, first" + where).c_str(), BM_ColourFill_First)->Args({ quality, scale8 });
            Case(("colour fill, colours known" + where).c_str(), BM_ColourFill_ColoursKnown)->Args({ quality, scale8 });
        }
    return true;
}();

} // namespace
