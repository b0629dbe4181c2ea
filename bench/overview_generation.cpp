// The overview and minimap of a 600 x 400-tile map, its expand by one deployment tile a side and its change
// from scale 5 to 8, each beside a plain pass over the same pixels in the same run (the floor). Scale 8 is
// 38,400 x 25,600 pixels at 24 bits (about a billion pixels), scale 5 24,000 x 16,000 at 16 bits. The peak
// resident memory is a counter; run one benchmark per process (--benchmark_filter) to read it for that one.

#include <benchmark/benchmark.h>

#include "editor/menus/menubar1.h"
#include "editor/windoweditor.h"
#include "model/appsettings.h"
#include "model/mapclass.h"
#include "model/mapexpand.h"
#include "operations/overview/overviewpictures.h"
#include "platform/userdialogs.h"

#include <QApplication>
#include <QDir>

#include <cstring>
#include <memory>
#include <sys/resource.h>

namespace {

struct ScaleScene {
    int scale;
    QImage background;
    MapClass map;
    QSize overview;
    QSize minimap;
};

ScaleScene& SceneOf(int scale)
{
    static std::unique_ptr<ScaleScene> scenes[2];
    std::unique_ptr<ScaleScene>& scene = scenes[scale == 8 ? 1 : 0];
    if (!scene) {
        // Only one scene lives at a time: the two backgrounds together would not fit beside the work.
        scenes[0].reset();
        scenes[1].reset();
        scene = std::make_unique<ScaleScene>();
        scene->scale = scale;
        MapInitSettings init;
        init.ignoreMapSizeLimits = true;
        (void)scene->map.MapInit(scale == 8 ? kMapTypeGnab : kMapTypeVH3, 600, 400, init);
        scene->map.SetScale(scale);
        const int width = scene->map.MapPixelWidth();
        const int height = scene->map.MapPixelHeight();
        scene->background = QImage(width, height, scale == 8 ? QImage::Format_RGB888 : QImage::Format_RGB555);
        for (int y = 0; y < height; ++y) {
            uchar* row = scene->background.scanLine(y);
            for (qsizetype i = 0; i < scene->background.bytesPerLine(); ++i)
                row[i] = uchar((i * 7 + y * 3) & 0x7F);
        }
        scene->map.MapOVMSizeCalculation({});
        scene->map.MapMMMSizeCalculation({});
        scene->overview = QSize(scene->map.MapOVMWidth, scene->map.MapOVMHeight);
        scene->minimap = QSize(scene->map.MapMMMWidth, scene->map.MapMMMHeight);
        // Two girders of 400 x 200 pixels.
        scene->map.GirderCount = 2;
        for (int k = 0; k < 2; ++k) {
            BridgeCoordinatesClass& girder = scene->map.Girder[std::size_t(2 * k + 1)];
            girder.Left = 1000 + 5000 * k;
            girder.Top = 1000;
            girder.Width = 400;
            girder.Height = 200;
            girder.ImageBridge = QImage(400, 200, QImage::Format_RGB32);
            girder.ImageBridge.fill(qRgb(90, 60, 30));
        }
    }
    return *scene;
}

void ReportPeak(benchmark::State& run)
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    run.counters["peak_MB"] = double(usage.ru_maxrss) / 1024.0;
}

void BM_Floor_ReadPixels(benchmark::State& run)
{
    const QImage& background = SceneOf(int(run.range(0))).background;
    for (auto _ : run) {
        std::uint64_t sum = 0;
        for (int y = 0; y < background.height(); ++y) {
            const uchar* row = background.constScanLine(y);
            for (qsizetype i = 0; i < background.bytesPerLine(); ++i)
                sum += row[i];
        }
        benchmark::DoNotOptimize(sum);
    }
    ReportPeak(run);
}

void BM_OverviewScaled(benchmark::State& run)
{
    ScaleScene& scene = SceneOf(int(run.range(0)));
    for (auto _ : run) {
        QImage overview = ScaledDrawing(scene.background, scene.overview, QImage::Format_RGB32);
        benchmark::DoNotOptimize(overview.constBits());
    }
    ReportPeak(run);
}

void BM_MinimapScaled(benchmark::State& run)
{
    ScaleScene& scene = SceneOf(int(run.range(0)));
    for (auto _ : run) {
        QImage minimap = ScaledDrawing(scene.background, scene.minimap, QImage::Format_RGB32);
        benchmark::DoNotOptimize(minimap.constBits());
    }
    ReportPeak(run);
}

// As the editor prepares it: the work picture shares the background until the girders are drawn into it.
void BM_OverviewScaledWithGirders(benchmark::State& run)
{
    ScaleScene& scene = SceneOf(int(run.range(0)));
    for (auto _ : run) {
        QImage work = scene.background;
        PasteOverUndamagedGirder(work, scene.map);
        QImage overview = ScaledDrawing(work, scene.overview, QImage::Format_RGB32);
        benchmark::DoNotOptimize(overview.constBits());
    }
    ReportPeak(run);
}

void BM_BoxMean(benchmark::State& run)
{
    ScaleScene& scene = SceneOf(5);
    const QSize basis(scene.map.MapPixelWidth(), scene.map.MapPixelHeight());
    for (auto _ : run) {
        QImage overview = BoxMean(scene.background, scene.overview, basis, int(run.range(0)), QImage::Format_RGB32);
        benchmark::DoNotOptimize(overview.constBits());
    }
    ReportPeak(run);
}

// ---- expand by one deployment tile a side

void BM_Floor_CopyTiles(benchmark::State& run)
{
    ScaleScene& scene = SceneOf(5);
    for (auto _ : run) {
        std::vector<ElevationTileClass> copy = scene.map.MapData.Data;
        benchmark::DoNotOptimize(copy.data());
    }
    ReportPeak(run);
}

void BM_ExpandData(benchmark::State& run)
{
    ScaleScene& scene = SceneOf(5);
    int sign = 1;
    for (auto _ : run) {
        // Out and back in turn, so the map keeps its size over the run.
        const int margin = 12 * sign;
        (void)MapExpandSizeData(scene.map, margin, margin, margin, margin, 0, 10);
        sign = -sign;
    }
    if (sign < 0)
        (void)MapExpandSizeData(scene.map, -12, -12, -12, -12, 0, 10);
    ReportPeak(run);
}

void BM_Floor_CopyRows(benchmark::State& run)
{
    const QImage& background = SceneOf(int(run.range(0))).background;
    for (auto _ : run) {
        QImage copy(background.size(), background.format());
        for (int y = 0; y < background.height(); ++y)
            std::memcpy(copy.scanLine(y), background.constScanLine(y), std::size_t(background.bytesPerLine()));
        benchmark::DoNotOptimize(copy.constBits());
    }
    ReportPeak(run);
}

void BM_ExpandPicture(benchmark::State& run)
{
    ScaleScene& scene = SceneOf(int(run.range(0)));
    const int margin = 12 * scene.map.MapWidthOfElement;
    for (auto _ : run) {
        QImage expanded = ExpandedPicture(scene.background, margin, margin, margin, margin);
        benchmark::DoNotOptimize(expanded.constBits());
    }
    ReportPeak(run);
}

// The whole command on the editor at scale 5: data, four layers, 1,000 roofs, bridges, OVM and MMM, out and
// back in turn.
void BM_ExpandShrinkMapCommand(benchmark::State& run)
{
    ScriptedDialogs dialogs;
    dialogs.defaultAnswer = true;
    AppSettings settings;
    settings.SetDefaults(QDir::tempPath() + QStringLiteral("/"), QStringLiteral("bench"));
    settings.gIgnoreMapSizeLimits = true;
    MenuBar1 menus;
    WindowEditor editor(settings, menus);
    {
        ScaleScene& scene = SceneOf(5);
        auto map = std::make_unique<MapClass>();
        MapInitSettings init;
        init.ignoreMapSizeLimits = true;
        (void)map->MapInit(kMapTypeVH3, 600, 400, init);
        map->SetScale(5);
        for (int i = 0; i < 1000; ++i) {
            RoofCoordinatesClass roof;
            roof.Left = (i % 40) * 600 + 17;
            roof.Top = (i / 40) * 640 + 23;
            roof.Width = roof.VisibleWidth = 120;
            roof.Height = 80;
            roof.ImageCount = 1;
            roof.ExteriorPic = QImage(120, 80, QImage::Format_RGB32);
            roof.ExteriorPic.fill(qRgb(i % 256, 0, 0));
            map->Roof.Append(std::move(roof));
        }
        map->RoofCount = map->Roof.Size();
        editor.state.thisWindowMap = std::move(map);
        for (int layer = 0; layer < 4; ++layer)
            editor.state.thisWindowLayer[std::size_t(layer)] = scene.background.copy();
    }
    int sign = 1;
    for (auto _ : run) {
        const int margin = 12 * sign;
        editor.ExpandShrinkMap(margin, margin, margin, margin, true, true, true, true, true, true, true, true, false);
        sign = -sign;
    }
    ReportPeak(run);
}

// ---- scale 5 to 8 with graphics

void BM_Floor_NearestNeighbour(benchmark::State& run)
{
    const QImage& background = SceneOf(5).background;
    const int width = background.width() * 8 / 5;
    const int height = background.height() * 8 / 5;
    for (auto _ : run) {
        QImage scaled(width, height, QImage::Format_RGB32);
        for (int y = 0; y < height; ++y) {
            const auto* from = reinterpret_cast<const quint16*>(background.constScanLine(y * 5 / 8));
            auto* to = reinterpret_cast<quint32*>(scaled.scanLine(y));
            for (int x = 0; x < width; ++x) {
                const quint16 v = from[x * 5 / 8];
                to[x]
                    = 0xFF000000u | (quint32(v & 0x7C00) << 9) | (quint32(v & 0x03E0) << 6) | (quint32(v & 0x1F) << 3);
            }
        }
        benchmark::DoNotOptimize(scaled.constBits());
    }
    ReportPeak(run);
}

void BM_RescaleBackground5To8(benchmark::State& run)
{
    const QImage& background = SceneOf(5).background;
    const QSize to(background.width() * 8 / 5, background.height() * 8 / 5);
    for (auto _ : run) {
        QImage scaled = RescaledPicture(background, background.size(), to, QImage::Format_RGB32);
        benchmark::DoNotOptimize(scaled.constBits());
    }
    ReportPeak(run);
}

// ---- the clip of 26,667 roofs, half of them across the border

void BM_ClipRoofs(benchmark::State& run)
{
    MapClass map;
    MapInitSettings init;
    init.ignoreMapSizeLimits = true;
    (void)map.MapInit(kMapTypeVH3, 600, 400, init);
    map.SetScale(5);
    RoofListClass roofs;
    const int count = int(run.range(0));
    for (int i = 0; i < count; ++i) {
        RoofCoordinatesClass roof;
        roof.Left = i % 2 ? (i % 300) * 80 : -20 - (i % 3) * 50;
        roof.Top = (i / 300) * 100;
        roof.Width = roof.VisibleWidth = 60;
        roof.Height = 40;
        roof.ImageCount = 1;
        roof.ExteriorPic = QImage(60, 40, QImage::Format_RGB32);
        roof.ExteriorPic.fill(Qt::gray);
        roofs.Append(std::move(roof));
    }
    for (auto _ : run) {
        run.PauseTiming();
        map.Roof = roofs;
        map.RoofCount = map.Roof.Size();
        run.ResumeTiming();
        ClipAllRoofsHangingOverBorderOfMap(map, QImage::Format_RGB32);
        benchmark::DoNotOptimize(map.RoofCount);
    }
    run.SetComplexityN(count);
    ReportPeak(run);
}

BENCHMARK(BM_Floor_ReadPixels)->Arg(5)->Arg(8)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OverviewScaled)->Arg(5)->Arg(8)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MinimapScaled)->Arg(5)->Arg(8)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OverviewScaledWithGirders)->Arg(5)->Arg(8)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BoxMean)->DenseRange(1, 4)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Floor_CopyTiles)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExpandData)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Floor_CopyRows)->Arg(5)->Arg(8)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExpandPicture)->Arg(5)->Arg(8)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExpandShrinkMapCommand)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_Floor_NearestNeighbour)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RescaleBackground5To8)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ClipRoofs)
    ->Arg(26667 / 4)
    ->Arg(26667 / 2)
    ->Arg(26667)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
