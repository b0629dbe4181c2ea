// Auto-coding the terrain of a 600 x 400-tile map (scale 5, 16-bit background) at scan qualities 1, 2 and 5,
// also on 300 x 200 tiles at scale 8 (24-bit background), beside reading the sampled pixels once; and the
// greyscale elevation export and import of the 600 x 400-tile map (a 9600 x 6400 picture) beside a plain pass
// over a picture of that size, with the peak memory beyond the map and its pictures.

#include <benchmark/benchmark.h>

#include "bench/support/noisybackground.h"
#include "model/mapclass.h"
#include "model/pictureutils_pixels.h"
#include "operations/autocoding/autocoding.h"
#include "operations/elevation/greyscaleelevation.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>

namespace {

struct Scene {
    std::unique_ptr<MapClass> map;
    QImage background;
};

Scene MakeScene(int xTiles, int yTiles, int scale)
{
    Scene scene { std::make_unique<MapClass>(), {} };
    MapInitSettings init;
    init.ignoreMapSizeLimits = true;
    (void)scene.map->MapInit(kMapTypeVH3, xTiles, yTiles, init);
    scene.map->SetScale(scale);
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

void ResetPeakMemory()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}

double StatusMB(const char* key)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(key, 0) == 0)
            return std::stod(line.substr(std::strlen(key))) / 1024.0;
    return 0;
}

// The samples of every element summed channel by channel, straight from the rows.
void BM_Floor_ReadTheSampledPixels(benchmark::State& run)
{
    Scene& scene = run.range(1) ? Scale8() : Scale5();
    const int quality = int(run.range(0));
    const MapClass& map = *scene.map;
    const int size = map.MapWidthOfElement;
    int offsets[64];
    int count = 0;
    if (quality == 5) {
        offsets[count++] = size / 2;
        offsets[count++] = size / 2 + 1;
    }
    else {
        for (int offset = 0; offset < size; offset += quality)
            offsets[count++] = offset;
    }
    const QImage& picture = scene.background;
    const bool deep = picture.format() == QImage::Format_RGB888;
    for (auto _ : run) {
        std::uint64_t sum = 0;
        for (int top = 0; top < picture.height(); top += size)
            for (int i = 0; i < count; ++i) {
                const uchar* line = picture.constScanLine(top + offsets[i]);
                for (int left = 0; left < picture.width(); left += size)
                    for (int k = 0; k < count; ++k) {
                        const int x = left + offsets[k];
                        if (deep)
                            sum += line[3 * x] + line[3 * x + 1] + line[3 * x + 2];
                        else
                            sum += Rgb555ToRgb(reinterpret_cast<const quint16*>(line)[x]);
                    }
            }
        benchmark::DoNotOptimize(sum);
    }
}

void BM_AutoCodeTerrainFromBGM(benchmark::State& run)
{
    Scene& scene = run.range(1) ? Scale8() : Scale5();
    AutoCodingParameters parameters;
    parameters.scanQuality = int(run.range(0));
    parameters.useHueModel = run.range(2) != 0;
    parameters.redWeight = parameters.useHueModel ? 255 : 200;
    for (auto _ : run)
        AutoCodeTerrainFromBackground(*scene.map, scene.background, nullptr, parameters, [](int) {});
}

void BM_Floor_WriteAPictureOfTheMap(benchmark::State& run)
{
    const MapClass& map = *Scale5().map;
    QImage picture(map.MapPixelWidth(), map.MapPixelHeight(), QImage::Format_Grayscale8);
    int value = 0;
    for (auto _ : run) {
        for (int y = 0; y < picture.height(); ++y)
            std::memset(picture.scanLine(y), value, std::size_t(picture.width()));
        value ^= 1;
        benchmark::DoNotOptimize(picture.constBits());
    }
}

void BM_ExportElevationsAsGreyscale(benchmark::State& run)
{
    const MapClass& map = *Scale5().map;
    double peak = 0;
    for (auto _ : run) {
        run.PauseTiming();
        const double before = StatusMB("VmRSS:");
        ResetPeakMemory();
        run.ResumeTiming();
        QImage picture = ElevationGreyscalePicture(map);
        benchmark::DoNotOptimize(picture.constBits());
        run.PauseTiming();
        peak = std::max(peak, StatusMB("VmHWM:") - before);
        picture = QImage();
        run.ResumeTiming();
    }
    run.counters["peak_beyond_map_MB"] = peak;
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

void BM_Floor_ReadAPictureOfTheMap(benchmark::State& run)
{
    const QImage& picture = ImportPicture(int(run.range(0)));
    const int bytes = int(picture.bytesPerLine());
    for (auto _ : run) {
        std::uint64_t sum = 0;
        for (int y = 0; y < picture.height(); ++y) {
            const uchar* line = picture.constScanLine(y);
            for (int i = 0; i < bytes; ++i)
                sum += line[i];
        }
        benchmark::DoNotOptimize(sum);
    }
}

void BM_ImportGreyscalePicture(benchmark::State& run)
{
    MapClass& map = *Scale5().map;
    const QImage& picture = ImportPicture(int(run.range(0)));
    const GreyStatistic statistic = GreyStatisticOfSetting(int(run.range(1)));
    double peak = 0;
    for (auto _ : run) {
        run.PauseTiming();
        const double before = StatusMB("VmRSS:");
        ResetPeakMemory();
        run.ResumeTiming();
        SetElevationsFromGreyscalePicture(map, picture, statistic, 12000, [](int) {});
        run.PauseTiming();
        peak = std::max(peak, StatusMB("VmHWM:") - before);
        run.ResumeTiming();
    }
    run.counters["peak_beyond_map_MB"] = peak;
}

} // namespace

// Arguments: scan quality, scale 8, hue model.
BENCHMARK(BM_Floor_ReadTheSampledPixels)
    ->Args({ 1, 0 })
    ->Args({ 2, 0 })
    ->Args({ 5, 0 })
    ->Args({ 1, 1 })
    ->Args({ 2, 1 })
    ->Args({ 5, 1 })
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AutoCodeTerrainFromBGM)
    ->Args({ 1, 0, 0 })
    ->Args({ 2, 0, 0 })
    ->Args({ 5, 0, 0 })
    ->Args({ 5, 0, 1 })
    ->Args({ 1, 1, 0 })
    ->Args({ 2, 1, 0 })
    ->Args({ 5, 1, 0 })
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Floor_WriteAPictureOfTheMap)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportElevationsAsGreyscale)->Unit(benchmark::kMillisecond);
// Arguments: picture (8-bit grey, 16-bit, noisy 8-bit grey), statistic setting.
BENCHMARK(BM_Floor_ReadAPictureOfTheMap)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportGreyscalePicture)
    ->Args({ 0, 1 })
    ->Args({ 1, 1 })
    ->Args({ 0, 0 })
    ->Args({ 0, 3 })
    ->Args({ 2, 1 })
    ->Args({ 2, 0 })
    ->Args({ 2, 3 })
    ->Unit(benchmark::kMillisecond);
