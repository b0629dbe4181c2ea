// Auto-coding the terrain of a 600 x 400-tile map (scale 5, 16-bit background) at scan qualities 1, 2 and 5,
// also on 300 x 200 tiles at scale 8 (24-bit background), beside reading the sampled rows once; and the
// greyscale elevation export and import of the 600 x 400-tile map (a 24,000 x 16,000 picture) beside a plain
// pass over a picture of that size, with the peak memory beyond the map and its pictures.

#include <benchmark/benchmark.h>

#include "bench/support/besidefloor.h"
#include "bench/support/freshmemory.h"
#include "bench/support/largestmap.h"
#include "bench/support/noisybackground.h"
#include "bench/support/peakmemory.h"
#include "bench/support/sampledrows.h"
#include "model/mapclass.h"
#include "operations/autocoding/autocoding.h"
#include "operations/elevation/greyscaleelevation.h"
#include "operations/fills/elementmeancolor.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

struct Scene {
    std::unique_ptr<MapClass> map;
    QImage background;
};

Scene MakeScene(int xTiles, int yTiles, int scale)
{
    Scene scene { NewLargestMap({ .scale = scale, .tilesAcross = xTiles, .tilesDown = yTiles }), {} };
    const bool deep = scale == 8;
    scene.background = NoisyBackground(scene.map->MapPixelWidth(), scene.map->MapPixelHeight(), deep);
    for (ElevationTileClass& tile : scene.map->MapData.Data)
        for (int j = 0; j < kElementsPerTile; ++j)
            tile.Elevations[std::size_t(j)] = (tile.TileNumber * 3 + j * 17) % 256;
    return scene;
}

Scene& Scale5()
{
    static Scene scene = MakeScene(600, 400, 5);
    return scene;
}

Scene& Scale8()
{
    static Scene scene = MakeScene(300, 200, 8);
    return scene;
}

// The floor of auto-coding: the sampled rows of each element row read once (SumOfSampledRows), and a value
// written into every element of a tile array of the map's size.
double ReadTheSampledRows(const Scene& scene, int quality, std::vector<ElevationTileClass>& tiles)
{
    const MapClass& map = *scene.map;
    const ElementSampleSpacing spacing = ElementSampleSpacingOf(map.MapWidthOfElement, quality);
    const int rows = map.MapYTiles * kElementsPerTileSide;
    const int xTiles = map.MapXTiles;
    return Seconds([&] {
        for (int row = 0; row < rows; ++row) {
            const std::uint64_t sum
                = SumOfSampledRows(scene.background, row, map.MapWidthOfElement, map.MapHeightOfElement, spacing);
            ElevationTileClass* tileRow = tiles.data() + std::size_t(row / kElementsPerTileSide) * std::size_t(xTiles);
            const std::size_t r = std::size_t(row % kElementsPerTileSide) * kElementsPerTileSide;
            for (int t = 0; t < xTiles; ++t)
                for (std::size_t c = 0; c < kElementsPerTileSide; ++c)
                    tileRow[t].TerrainElements[r + c] = std::int32_t(sum);
        }
        benchmark::DoNotOptimize(tiles.data());
    });
}

void BM_AutoCodeTerrainFromBGM(benchmark::State& run)
{
    Scene& scene = run.range(1) ? Scale8() : Scale5();
    AutoCodingParameters parameters;
    parameters.scanQuality = int(run.range(0));
    parameters.useHueModel = run.range(2) != 0;
    parameters.redWeight = parameters.useHueModel ? 255 : 200;
    MapClass& map = *scene.map;
    constexpr std::int32_t kUncoded = -1000000; // no colour codes to it
    const auto code = [&] {
        for (ElevationTileClass& tile : map.MapData.Data)
            tile.TerrainElements.fill(kUncoded);
        const double seconds
            = Seconds([&] { AutoCodeTerrainFromBackground(map, scene.background, nullptr, parameters, [](int) {}); });
        if (map.MapData.Data.front().TerrainElements[0] == kUncoded || map.MapData.Data.back().TerrainElements[15] == kUncoded)
            run.SkipWithError("the map was not coded");
        return seconds;
    };
    std::vector<ElevationTileClass> tiles(map.MapData.Data.size());
    BesideFloor(run, code, [&] { return ReadTheSampledRows(scene, parameters.scanQuality, tiles); });
    run.SetLabel("100 ms");
}

// The floor of the export: every elevation read once and a picture of the map's size written once, in fresh
// memory.
double ReadTheElevationsWriteAPicture(const MapClass& map)
{
    WarmMemory(std::size_t(map.MapPixelWidth()) * std::size_t(map.MapPixelHeight()));
    return Seconds([&] {
        std::int32_t sum = 0;
        for (const ElevationTileClass& tile : map.MapData.Data)
            for (std::int32_t elevation : tile.Elevations)
                sum += elevation;
        QImage picture = FreshPicture(map.MapPixelWidth(), map.MapPixelHeight(), QImage::Format_Grayscale8);
        const int height = picture.height();
        const std::size_t stride = std::size_t(picture.bytesPerLine());
        std::uint8_t* bits = picture.bits();
        for (int y = 0; y < height; ++y)
            std::memset(bits + stride * std::size_t(y), sum & 0xFF, stride);
        benchmark::DoNotOptimize(picture.constBits());
    });
}

void BM_ExportElevationsAsGreyscale(benchmark::State& run)
{
    const MapClass& map = *Scale5().map;
    double peak = 0;
    const auto exportPicture = [&] {
        // Both take memory freed just now (see WarmMemory).
        WarmMemory(std::size_t(map.MapPixelWidth()) * std::size_t(map.MapPixelHeight()));
        QImage picture;
        const double seconds = SecondsAndPeak([&] { picture = ElevationGreyscalePicture(map); }, peak);
        if (picture.width() != map.MapPixelWidth() || picture.height() != map.MapPixelHeight())
            run.SkipWithError("no picture was made");
        return seconds;
    };
    BesideFloor(run, exportPicture, [&] { return ReadTheElevationsWriteAPicture(map); });
    run.counters["peak_beyond_map_MB"] = peak;
    run.SetLabel("2x");
}

// The grey picture to import: 8-bit grey (0), the 16-bit form of a TARGA file (1), or 8-bit grey with every
// pixel up to 8 levels off, as an image editor's noise leaves it (2).
const QImage& ImportPicture(int form)
{
    static const QImage grey = ElevationGreyscalePicture(*Scale5().map);
    static const QImage rgb555 = grey.convertToFormat(QImage::Format_RGB555);
    static const QImage noisy = [] {
        QImage picture = grey.copy();
        std::uint32_t state = 1;
        for (int y = 0; y < picture.height(); ++y) {
            uchar* line = picture.scanLine(y);
            for (int x = 0; x < picture.width(); ++x) {
                state = state * 1664525u + 1013904223u;
                line[x] = uchar(std::clamp(int(line[x]) + int(state >> 24) % 17 - 8, 0, 255));
            }
        }
        return picture;
    }();
    return form == 2 ? noisy : form == 1 ? rgb555 : grey;
}

// Reads the picture's rows a row of tiles at a time, `read(top, bottom)` taking rows top to bottom - 1, and
// writes the elevations of that row of tiles right after, as the import does: the writes then go out
// while the next rows come in. As the import reads no pixel below the map, the rows read are those of the
// map's tiles that the picture has, each once.
template <typename Read>
void ReadTileRowsWriteTheElevations(
    const MapClass& map, int pictureHeight, std::vector<ElevationTileClass>& tiles, Read&& read)
{
    const std::size_t xTiles = std::size_t(map.MapXTiles);
    const int rowsOfTile = map.GetMapHeightOfTile();
    for (int tileRow = 0; tileRow < map.MapYTiles; ++tileRow) {
        const int top = std::min(tileRow * rowsOfTile, pictureHeight);
        const int bottom = std::min(top + rowsOfTile, pictureHeight);
        const auto value = std::int32_t(read(top, bottom) & 0xFF);
        const auto first = tiles.begin() + std::ptrdiff_t(std::size_t(tileRow) * xTiles);
        for (auto tile = first; tile != first + std::ptrdiff_t(xTiles); ++tile)
            tile->Elevations.fill(value);
    }
    benchmark::DoNotOptimize(tiles.data());
}

// The bytes of a row of `picture` that lie on the map: the import reads no pixel right of it.
std::size_t BytesOnTheMap(const MapClass& map, const QImage& picture)
{
    return std::size_t(std::min(picture.width(), map.MapPixelWidth())) * std::size_t(picture.depth() / 8);
}

// The floor of the import: every byte of the picture's rows on the map read once and every elevation
// written once.
double ReadThePictureWriteTheElevations(
    const MapClass& map, const QImage& picture, std::vector<ElevationTileClass>& tiles)
{
    const std::size_t bytes = BytesOnTheMap(map, picture);
    return Seconds([&] {
        ReadTileRowsWriteTheElevations(map, picture.height(), tiles,
            [&](int top, int bottom) { return SumOfRows(picture, top, bottom, bytes); });
    });
}

// The floor of a statistic of a histogram on a picture of no cell of one grey: every 8-bit pixel on the map
// read once and counted once, and every elevation written once. A histogram's statistic needs at least that
// count of every pixel; reading them alone would leave it out. Eight neighbouring pixels take eight
// histograms in turn, whose counts of a level lie side by side, so that no count waits for the one before.
// The counts are taken anew for each import, as the import takes its own.
double CountEveryPixelWriteTheElevations(
    const MapClass& map, const QImage& picture, std::vector<ElevationTileClass>& tiles)
{
    constexpr std::size_t kHistograms = 8;
    return Seconds([&] {
        std::vector<std::array<std::uint32_t, kHistograms>> counts(256);
        const std::size_t width = BytesOnTheMap(map, picture);
        const std::size_t stride = std::size_t(picture.bytesPerLine());
        const std::uint8_t* bits = picture.constBits();
        ReadTileRowsWriteTheElevations(map, picture.height(), tiles, [&](int top, int bottom) {
            for (int y = top; y < bottom; ++y) {
                const std::uint8_t* row = bits + stride * std::size_t(y);
                std::size_t x = 0;
                for (; x + kHistograms <= width; x += kHistograms)
                    for (std::size_t h = 0; h < kHistograms; ++h)
                        ++counts[row[x + h]][h];
                for (; x < width; ++x)
                    ++counts[row[x]][0];
            }
            benchmark::DoNotOptimize(counts.data());
            return counts[0][0];
        });
    });
}

void BM_ImportGreyscalePicture(benchmark::State& run)
{
    MapClass& map = *Scale5().map;
    const QImage& picture = ImportPicture(int(run.range(0)));
    const GreyStatistic statistic = GreyStatisticOfSetting(int(run.range(1)));
    double peak = 0;
    const auto import = [&] {
        // Every elevation is set anew: a run that set only some of them shows.
        for (ElevationTileClass& tile : map.MapData.Data)
            tile.Elevations.fill(-1);
        GreyscaleImport done = GreyscaleImport::NothingToDo;
        const double seconds = SecondsAndPeak(
            [&] { done = SetElevationsFromGreyscalePicture(map, picture, statistic, 12000, [](int) {}); }, peak);
        const auto set = [](const ElevationTileClass& tile) {
            return std::none_of(tile.Elevations.begin(), tile.Elevations.end(), [](std::int32_t e) { return e < 0; });
        };
        if (done != GreyscaleImport::Done || !std::all_of(map.MapData.Data.begin(), map.MapData.Data.end(), set))
            run.SkipWithError("the elevations were not set");
        return seconds;
    };
    std::vector<ElevationTileClass> tiles(map.MapData.Data.size());
    const bool countEveryPixel = run.range(0) == 2 && statistic != GreyStatistic::Mean;
    BesideFloor(run, import, [&] {
        return countEveryPixel ? CountEveryPixelWriteTheElevations(map, picture, tiles)
                               : ReadThePictureWriteTheElevations(map, picture, tiles);
    });
    run.counters["peak_beyond_map_MB"] = peak;
    run.SetLabel("2x");
}

// Arguments: scan quality, scale 8, hue model; picture (8-bit grey, 16-bit, noisy 8-bit grey), statistic
// setting.
[[maybe_unused]] const bool kRegistered = [] {
    const auto autoCode = [](const char* name, int quality, int scale8, int hue) {
        Case(name, BM_AutoCodeTerrainFromBGM)->Args({ quality, scale8, hue });
    };
    autoCode("auto-code terrain, quality 1", 1, 0, 0);
    autoCode("auto-code terrain, quality 2", 2, 0, 0);
    autoCode("auto-code terrain, quality 5", 5, 0, 0);
    autoCode("auto-code terrain, quality 5, hue model", 5, 0, 1);
    autoCode("auto-code terrain, quality 1, scale 8", 1, 1, 0);
    autoCode("auto-code terrain, quality 2, scale 8", 2, 1, 0);
    autoCode("auto-code terrain, quality 5, scale 8", 5, 1, 0);
    Case("export elevations as greyscale", BM_ExportElevationsAsGreyscale);
    const auto import = [](const char* name, int picture, int statistic) {
        Case(name, BM_ImportGreyscalePicture)->Args({ picture, statistic });
    };
    import("import greyscale, 8-bit grey, most frequent", 0, 1);
    import("import greyscale, 16-bit, most frequent", 1, 1);
    import("import greyscale, 8-bit grey, mean", 0, 0);
    import("import greyscale, 8-bit grey, mean of four", 0, 3);
    import("import greyscale, noisy grey, most frequent", 2, 1);
    import("import greyscale, noisy grey, mean", 2, 0);
    import("import greyscale, noisy grey, mean of four", 2, 3);
    return true;
}();

} // namespace
