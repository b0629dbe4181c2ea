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
#include "bench/support/noisybackground.h"
#include "bench/support/sampledrows.h"
#include "model/mapclass.h"
#include "model/terrainelementlist.h"
#include "operations/fills/bordering.h"
#include "operations/fills/elementcolortable.h"
#include "operations/fills/elementmeancolor.h"
#include "operations/fills/floodfills.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace {

std::unique_ptr<MapClass> MakeMap(int mapType, int xTiles, int yTiles, int scale)
{
    auto map = std::make_unique<MapClass>();
    MapInitSettings init;
    init.ignoreMapSizeLimits = true;
    init.defaultTerrainElement = 0;
    (void)map->MapInit(mapType, xTiles, yTiles, init);
    map->SetScale(scale);
    return map;
}

MapClass& PlainMap()
{
    static std::unique_ptr<MapClass> map = MakeMap(kMapTypeVH3, 600, 400, 5);
    return *map;
}

MapClass& VE2Map()
{
    static std::unique_ptr<MapClass> map = MakeMap(kMapTypeVE2, 600, 400, 5);
    return *map;
}

const TerrainElementListClass& Table()
{
    static TerrainElementListClass table = [] {
        TerrainElementListClass t;
        for (int number = 0; number < 10; ++number) {
            TerrainElementClass entry;
            entry.ClassNumber = number;
            entry.Overwriteable = number != 5;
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
        auto m = MakeMap(kMapTypeVH3, 600, 400, 5);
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

void BM_BorderingFill_MostOfTheMap(benchmark::State& state)
{
    const MapClass& start = BorderingStart();
    MapClass map = start;
    const int pen = int(state.range(0));
    const MapElementPosition seed = map.ElementPosition(1200, 810);
    // The margin's inner edge and an island's corner, which every pen reaches.
    const MapElementPosition margin = map.ElementPosition(39, 800);
    const MapElementPosition island = map.ElementPosition(69, 69);
    const auto terrain = [&](MapElementPosition place) {
        return map.MapData.Data[std::size_t(place.tile)].TerrainElements[std::size_t(place.element)];
    };
    const auto action = [&] {
        map.MapData.Data = start.MapData.Data;
        const double seconds = Seconds([&] { FloodFillBordering(map, &Table(), seed.tile, seed.element, 7, pen); });
        if (terrain(margin) != 7 || terrain(island) != 7 || terrain(seed) != 0)
            state.SkipWithError("no border laid");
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
    static ColourScene scale5 { MakeMap(kMapTypeVH3, 600, 400, 5), {} };
    static ColourScene scale8scene { MakeMap(kMapTypeVH3, 300, 200, 8), {} };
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
    // In memory that starts on a large page, as the colour table's is.
    const std::size_t elements = std::size_t(map.MapTileCount()) * kElementsPerTile;
    LargeBlock knownBlock = NewLargeBlock(elements * sizeof(QRgb));
    if (!knownBlock) {
        state.SkipWithError("no memory for the floor's colours");
        return;
    }
    auto* known = reinterpret_cast<QRgb*>(knownBlock.get());
    std::fill(known, known + elements, settings.oldColor);
    const auto readAndWrite = [&] {
        const int red = qRed(settings.oldColor), green = qGreen(settings.oldColor), blue = qBlue(settings.oldColor);
        const int tolerance = settings.redTolerance;
        // A channel lies within the tolerance when its level less the lowest accepted is below the number of
        // levels accepted, counted without sign. A tile's colours and answers are held in arrays of their own
        // and tested at once, as the fill tests a block of colours.
        const auto lowest = [tolerance](int old) { return std::uint32_t(old - tolerance); };
        const std::uint32_t lowRed = lowest(red), lowGreen = lowest(green), lowBlue = lowest(blue);
        const std::uint32_t levels = std::uint32_t(2 * tolerance + 1);
        return Seconds([&] {
            const QRgb* colour = known;
            for (ElevationTileClass& tile : map.MapData.Data) {
                QRgb block[kElementsPerTile];
                std::uint32_t answers[kElementsPerTile];
                std::memcpy(block, colour, sizeof block);
                for (std::size_t k = 0; k < kElementsPerTile; ++k) {
                    const QRgb c = block[k];
                    answers[k] = std::uint32_t((c >> 16 & 0xFF) - lowRed < levels)
                        & std::uint32_t((c >> 8 & 0xFF) - lowGreen < levels)
                        & std::uint32_t((c & 0xFF) - lowBlue < levels);
                }
                for (std::size_t k = 0; k < kElementsPerTile; ++k)
                    tile.TerrainElements[k] = answers[k] != 0 ? 1 : tile.TerrainElements[k];
                colour += kElementsPerTile;
            }
            benchmark::DoNotOptimize(map.MapData.Data.data());
        });
    };
    if (coloursKnown) {
        BesideFloor(state, action, readAndWrite);
        state.SetLabel("100 ms");
        return;
    }
    // The first fill on a background also reads the pixels.
    BesideFloor(state, action,
        [&] { return PassOverTheSampledRows(scene.background, map, settings.scanQuality) + readAndWrite(); });
    state.SetLabel("1.5x");
}

void BM_ColourFill_First(benchmark::State& state)
{
    WholeMapColourFill(state, false);
}

void BM_ColourFill_ColoursKnown(benchmark::State& state)
{
    WholeMapColourFill(state, true);
}

} // namespace

BENCHMARK(BM_TerrainFill_WholeMap)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ElevationFill_WholeMap)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VE2ElevationFill_WholeMap)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BorderingFill_MostOfTheMap)->Arg(1)->Arg(3)->Arg(16)->UseManualTime()->Unit(benchmark::kMillisecond);
// Arguments: scan quality, then 0 for 600 x 400 tiles at scale 5 or 1 for 300 x 200 tiles at scale 8.
BENCHMARK(BM_ColourFill_First)
    ->Args({ 1, 0 })
    ->Args({ 2, 0 })
    ->Args({ 5, 0 })
    ->Args({ 1, 1 })
    ->Args({ 2, 1 })
    ->Args({ 5, 1 })
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ColourFill_ColoursKnown)
    ->Args({ 1, 0 })
    ->Args({ 2, 0 })
    ->Args({ 5, 0 })
    ->Args({ 1, 1 })
    ->Args({ 2, 1 })
    ->Args({ 5, 1 })
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
