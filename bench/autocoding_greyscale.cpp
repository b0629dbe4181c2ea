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

using Values = std::array<std::int32_t, kElementsPerTile> ElevationTileClass::*;

// Where the map's values first differ from `expected` (tile by tile, each element in turn), in words; empty
// when they do not.
std::string FirstDifference(const MapClass& map, Values values, const std::vector<std::int32_t>& expected)
{
    if (map.MapData.Data.size() * kElementsPerTile != expected.size())
        return "the map has " + std::to_string(map.MapData.Data.size()) + " tiles";
    const std::int32_t* wanted = expected.data();
    for (std::size_t t = 0; t < map.MapData.Data.size(); ++t, wanted += kElementsPerTile) {
        const auto& got = map.MapData.Data[t].*values;
        if (std::memcmp(got.data(), wanted, sizeof got) == 0)
            continue;
        for (std::size_t e = 0; e < std::size_t(kElementsPerTile); ++e)
            if (got[e] != wanted[e])
                return "tile " + std::to_string(t) + ", element " + std::to_string(e) + " holds "
                    + std::to_string(got[e]) + " in place of " + std::to_string(wanted[e]);
    }
    return {};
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
    // Element by element, each from its own mean colour.
    std::vector<std::int32_t> coded;
    coded.reserve(map.MapData.Data.size() * kElementsPerTile);
    for (int t = 0; t < map.MapData.Size(); ++t)
        for (int e = 0; e < kElementsPerTile; ++e)
            coded.push_back(
                AutoCodedValue(ElementMeanColor(scene.background, map, t, e, parameters.scanQuality), parameters));
    const auto code = [&] {
        for (ElevationTileClass& tile : map.MapData.Data)
            tile.TerrainElements.fill(kUncoded);
        const double seconds
            = Seconds([&] { AutoCodeTerrainFromBackground(map, scene.background, nullptr, parameters, [](int) {}); });
        if (const std::string wrong = FirstDifference(map, &ElevationTileClass::TerrainElements, coded); !wrong.empty())
            run.SkipWithError(("the map is not coded as expected: " + wrong).c_str());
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

// Where the picture first differs from the map's elevations, each clamped to 0 to 255 and spread over its
// element's rectangle in 8-bit grey; empty where it does not. Each element row's pixel row is laid out plainly
// once and every pixel row of the picture compared with the one of its element row.
std::string NotTheElevations(const QImage& picture, const MapClass& map)
{
    const int width = map.MapPixelWidth(), height = map.MapPixelHeight();
    if (picture.width() != width || picture.height() != height || picture.format() != QImage::Format_Grayscale8)
        return "a picture of " + std::to_string(picture.width()) + " x " + std::to_string(picture.height())
            + " pixels in format " + std::to_string(int(picture.format()));
    const int w = map.MapWidthOfElement, h = map.MapHeightOfElement;
    std::vector<std::uint8_t> row(static_cast<std::size_t>(width));
    for (int elementRow = 0; elementRow * h < height; ++elementRow) {
        for (int x = 0; x < width; ++x) {
            const int column = x / w;
            const ElevationTileClass& tile
                = map.MapData.Data[std::size_t((elementRow / kElementsPerTileSide) * map.MapXTiles
                    + column / kElementsPerTileSide)];
            const std::int32_t elevation
                = tile.Elevations[std::size_t((elementRow % kElementsPerTileSide) * kElementsPerTileSide
                    + column % kElementsPerTileSide)];
            row[std::size_t(x)] = std::uint8_t(std::clamp(elevation, 0, 255));
        }
        for (int y = elementRow * h; y < std::min((elementRow + 1) * h, height); ++y)
            if (std::memcmp(picture.constScanLine(y), row.data(), row.size()) != 0) {
                const uchar* shown = picture.constScanLine(y);
                const auto x = std::mismatch(row.begin(), row.end(), shown).first - row.begin();
                return "pixel " + std::to_string(x) + ", " + std::to_string(y) + " is " + std::to_string(shown[x])
                    + " in place of " + std::to_string(row[std::size_t(x)]);
            }
    }
    return {};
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
        if (const std::string wrong = NotTheElevations(picture, map); !wrong.empty())
            run.SkipWithError(("the picture is not the elevations: " + wrong).c_str());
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

// The grey level of the pixel at x, y of an import picture, read plainly: 8-bit grey as it is, 16-bit as
// (red + green + blue) / 3 of its 5-bit channels, each times 8.
int GreyLevel(const QImage& picture, int x, int y)
{
    if (picture.format() == QImage::Format_Grayscale8)
        return picture.constScanLine(y)[x];
    const std::uint16_t pixel = reinterpret_cast<const std::uint16_t*>(picture.constScanLine(y))[x];
    return (((pixel >> 10) & 31) * 8 + ((pixel >> 5) & 31) * 8 + (pixel & 31) * 8) / 3;
}

// For every element (tile by tile, each in turn), `of(left, top)` of its rectangle's top-left pixel.
template <typename Of> std::vector<std::int32_t> EveryElement(const MapClass& map, Of&& of)
{
    std::vector<std::int32_t> values;
    values.reserve(map.MapData.Data.size() * kElementsPerTile);
    for (int t = 0; t < map.MapData.Size(); ++t)
        for (int e = 0; e < kElementsPerTile; ++e)
            values.push_back(of((kElementsPerTileSide * (t % map.MapXTiles) + e % kElementsPerTileSide)
                    * map.MapWidthOfElement,
                (kElementsPerTileSide * (t / map.MapXTiles) + e / kElementsPerTileSide) * map.MapHeightOfElement));
    return values;
}

// Whether every element's rectangle of the picture is of one colour: each pixel row as the first of its
// element row, and that row of one colour across each element.
bool OneColourPerElement(const MapClass& map, const QImage& picture)
{
    const int w = map.MapWidthOfElement, h = map.MapHeightOfElement, bytes = picture.depth() / 8;
    const std::size_t rowBytes = std::size_t(map.MapPixelWidth()) * std::size_t(bytes);
    for (int top = 0; top < map.MapPixelHeight(); top += h) {
        const uchar* first = picture.constScanLine(top);
        for (int y = top + 1; y < top + h; ++y)
            if (std::memcmp(picture.constScanLine(y), first, rowBytes) != 0)
                return false;
        for (int x = 0; x < map.MapPixelWidth(); ++x)
            if (std::memcmp(first + std::size_t(x) * bytes, first + std::size_t(x - x % w) * bytes, std::size_t(bytes))
                != 0)
                return false;
    }
    return true;
}

// An import of each picture sets every elevation anew. Where the picture has one grey per element (8-bit
// grey, 16-bit), every statistic gives that grey; the mean of the noisy one is the sum of its rectangle's
// levels over their count, the remainder dropped. Its other statistics are held to the first run's elevations,
// each within the noise of the grey it was made from.
void BM_ImportGreyscalePicture(benchmark::State& run)
{
    MapClass& map = *Scale5().map;
    const int form = int(run.range(0));
    const QImage& picture = ImportPicture(form);
    const GreyStatistic statistic = GreyStatisticOfSetting(int(run.range(1)));
    const QImage& clean = ImportPicture(0);
    static const bool cleanIsOneGreyPerElement = OneColourPerElement(map, clean);
    if (!cleanIsOneGreyPerElement || (form == 1 && !OneColourPerElement(map, picture))) {
        run.SkipWithError("the picture to import is not of one grey per element");
        return;
    }
    static const std::vector<std::int32_t> cleanLevels
        = EveryElement(map, [&](int left, int top) { return GreyLevel(clean, left, top); });
    std::vector<std::int32_t> expected;
    if (form != 2)
        expected = EveryElement(map, [&](int left, int top) { return GreyLevel(picture, left, top); });
    else if (statistic == GreyStatistic::Mean)
        expected = EveryElement(map, [&](int left, int top) {
            int sum = 0;
            for (int y = top; y < top + map.MapHeightOfElement; ++y) {
                const uchar* row = picture.constScanLine(y); // 8-bit grey: the level is the byte
                for (int x = left; x < left + map.MapWidthOfElement; ++x)
                    sum += row[x];
            }
            return sum / (map.MapWidthOfElement * map.MapHeightOfElement);
        });
    double peak = 0;
    const auto import = [&] {
        // Every elevation is set anew: a run that set only some of them shows.
        for (ElevationTileClass& tile : map.MapData.Data)
            tile.Elevations.fill(-1);
        GreyscaleImport done = GreyscaleImport::NothingToDo;
        const double seconds = SecondsAndPeak(
            [&] { done = SetElevationsFromGreyscalePicture(map, picture, statistic, 12000, [](int) {}); }, peak);
        if (done != GreyscaleImport::Done) {
            run.SkipWithError("the import did not finish");
            return seconds;
        }
        if (expected.empty()) {
            for (std::size_t t = 0; t < map.MapData.Data.size(); ++t)
                for (std::size_t e = 0; e < std::size_t(kElementsPerTile); ++e) {
                    const std::int32_t got = map.MapData.Data[t].Elevations[e];
                    const std::int32_t grey = cleanLevels[t * kElementsPerTile + e];
                    if (got < grey - 8 || got > grey + 8) {
                        run.SkipWithError(("tile " + std::to_string(t) + ", element " + std::to_string(e) + " holds "
                            + std::to_string(got) + ", beyond the noise of " + std::to_string(grey))
                                              .c_str());
                        return seconds;
                    }
                }
            for (const ElevationTileClass& tile : map.MapData.Data)
                expected.insert(expected.end(), tile.Elevations.begin(), tile.Elevations.end());
        }
        if (const std::string wrong = FirstDifference(map, &ElevationTileClass::Elevations, expected); !wrong.empty())
            run.SkipWithError(("the elevations are not the picture's: " + wrong).c_str());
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
