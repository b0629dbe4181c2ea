// The flood fills on a 600 x 400-tile map (3.84 million elements): the terrain, elevation and VE2 per-tile
// fills of the whole map, the bordering fill of an area covering most of the map at pens 1, 3 and 16, and
// the colour fill of the whole map at scan qualities 1, 2 and 5, also on 300 x 200 tiles at scale 8. The
// floors, in the same run: a plain write of every element's value (value fills), a plain read of every
// element's terrain (bordering) and every element's mean colour computed once (colour fill).

#include <benchmark/benchmark.h>

#include "bench/support/noisybackground.h"
#include "model/mapclass.h"
#include "model/terrainelementlist.h"
#include "operations/fills/bordering.h"
#include "operations/fills/elementmeancolor.h"
#include "operations/fills/floodfills.h"

#include <memory>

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

// The area of terrain 0 covers the map but for a margin of 40 elements and islands of terrain 3 every
// 64 elements, which the border surrounds too.
MapClass& BorderingMap()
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

// A background of gentle noise around one colour, in the picture format of the scale.
QImage Background(const MapClass& map)
{
    return NoisyBackground(map.MapPixelWidth(), map.MapPixelHeight(), map.GetScale() == 8);
}

struct ColourScene {
    std::unique_ptr<MapClass> map;
    QImage background;
};

ColourScene& Colour(bool scale8)
{
    static ColourScene scale5 { MakeMap(kMapTypeVH3, 600, 400, 5), {} };
    static ColourScene scale8scene { MakeMap(kMapTypeVH3, 300, 200, 8), {} };
    ColourScene& scene = scale8 ? scale8scene : scale5;
    if (scene.background.isNull())
        scene.background = Background(*scene.map);
    return scene;
}

void BM_Floor_WriteEveryTerrainValue(benchmark::State& run)
{
    MapClass& map = PlainMap();
    std::int32_t value = 0;
    for (auto _ : run) {
        value ^= 1;
        for (ElevationTileClass& tile : map.MapData.Data)
            tile.TerrainElements.fill(value);
        benchmark::DoNotOptimize(map.MapData.Data.data());
    }
    for (ElevationTileClass& tile : map.MapData.Data)
        tile.TerrainElements.fill(0);
}

void BM_TerrainFill_WholeMap(benchmark::State& run)
{
    MapClass& map = PlainMap();
    std::int32_t value = 0;
    for (auto _ : run) {
        FloodFillTerrain(map, 120000, 5, value, value ^ 1);
        value ^= 1;
    }
}

void BM_ElevationFill_WholeMap(benchmark::State& run)
{
    MapClass& map = PlainMap();
    std::int32_t value = 10;
    for (auto _ : run) {
        FloodFillElevation(map, 120000, 5, value, value ^ 1);
        value ^= 1;
    }
}

void BM_VE2ElevationFill_WholeMap(benchmark::State& run)
{
    MapClass& map = VE2Map();
    std::int32_t value = 10;
    for (auto _ : run) {
        FloodFillVE2Elevation(map, 120000, value, value ^ 1);
        value ^= 1;
    }
}

void BM_Floor_ReadEveryTerrainValue(benchmark::State& run)
{
    MapClass& map = BorderingMap();
    for (auto _ : run) {
        std::int64_t sum = 0;
        for (const ElevationTileClass& tile : map.MapData.Data)
            for (std::int32_t value : tile.TerrainElements)
                sum += value;
        benchmark::DoNotOptimize(sum);
    }
}

void BM_BorderingFill_MostOfTheMap(benchmark::State& run)
{
    MapClass& map = BorderingMap();
    const int pen = int(run.range(0));
    const MapElementPosition seed = map.ElementPosition(1200, 810);
    for (auto _ : run)
        FloodFillBordering(map, &Table(), seed.tile, seed.element, 7, pen);
}

void BM_Floor_MeanColourOfEveryElement(benchmark::State& run)
{
    ColourScene& scene = Colour(run.range(1) != 0);
    const int quality = int(run.range(0));
    const MapClass& map = *scene.map;
    for (auto _ : run) {
        std::uint32_t sum = 0;
        for (int tile = 0; tile < map.MapTileCount(); ++tile)
            for (int element = 0; element < kElementsPerTile; ++element)
                sum += ElementMeanColor(scene.background, map, tile, element, quality);
        benchmark::DoNotOptimize(sum);
    }
}

void BM_ColourFill_WholeMap(benchmark::State& run)
{
    ColourScene& scene = Colour(run.range(1) != 0);
    ColorFillSettings settings;
    settings.scanQuality = int(run.range(0));
    settings.oldColor = ElementMeanColor(scene.background, *scene.map, 0, 0, settings.scanQuality);
    settings.redTolerance = settings.greenTolerance = settings.blueTolerance = 40;
    std::int32_t value = 1;
    for (auto _ : run) {
        FloodFillTerrainColorBased(*scene.map, scene.background, &Table(), 0, 0, value, settings);
        value ^= 3; // 1, 2, 1 ...: every run writes every element
    }
}

} // namespace

BENCHMARK(BM_Floor_WriteEveryTerrainValue)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TerrainFill_WholeMap)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ElevationFill_WholeMap)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VE2ElevationFill_WholeMap)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Floor_ReadEveryTerrainValue)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BorderingFill_MostOfTheMap)->Arg(1)->Arg(3)->Arg(16)->Unit(benchmark::kMillisecond);
// Arguments: scan quality, then 0 for 600 x 400 tiles at scale 5 or 1 for 300 x 200 tiles at scale 8.
BENCHMARK(BM_Floor_MeanColourOfEveryElement)
    ->Args({ 1, 0 })
    ->Args({ 2, 0 })
    ->Args({ 5, 0 })
    ->Args({ 1, 1 })
    ->Args({ 2, 1 })
    ->Args({ 5, 1 })
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ColourFill_WholeMap)
    ->Args({ 1, 0 })
    ->Args({ 2, 0 })
    ->Args({ 5, 0 })
    ->Args({ 1, 1 })
    ->Args({ 2, 1 })
    ->Args({ 5, 1 })
    ->Unit(benchmark::kMillisecond);
