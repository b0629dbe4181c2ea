// The commands that remake a large map's pictures, each beside a plain pass over the same pixels in the same
// run (the floor): generating the OVM and the MMM from the background of a 600 x 400-tile map, plain and at
// each quality, and with the undamaged girders; expanding the map by one deployment tile a side (and back);
// setting scale 8 with the background and roofs from scale 5 on 300 x 200 tiles, where the resampling
// threads show their gain; and clipping the roofs that hang over the border. Scale 8 is 38,400 x 25,600
// pixels at 24 bits (about a billion pixels, 3 GB), scale 5 24,000 x 16,000 at 16 bits. The scale-8 cases
// and the larger scale change run only with Q7V_BENCH_LARGE=1 in the environment, so that nobody starts a
// case of several gigabytes by accident.
//
// Memory: peak_MB is the process's peak resident size (getrusage ru_maxrss), extra_MB that peak less the
// resident size before the first timed run, i.e. what the benchmark's work added on top of its scene. The
// peak is the process's own, so run one benchmark per process (--benchmark_filter) to read it for that one.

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

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <sys/resource.h>
#include <unistd.h>

namespace {

bool LargeCasesWanted()
{
    const char* wanted = std::getenv("Q7V_BENCH_LARGE");
    return wanted && std::strcmp(wanted, "1") == 0;
}

// Scale 5 always, scale 8 on request.
void Scales(benchmark::internal::Benchmark* bench)
{
    bench->Arg(5);
    if (LargeCasesWanted())
        bench->Arg(8);
}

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

double ResidentMegabytes()
{
    long pages = 0, resident = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(statm);
    }
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// The peak of the process and what the runs added to the resident size measured before them.
class PeakMemory {
public:
    PeakMemory()
        : before_(ResidentMegabytes())
    {
    }
    void Report(benchmark::State& run) const
    {
        rusage usage {};
        getrusage(RUSAGE_SELF, &usage);
        const double peak = double(usage.ru_maxrss) / 1024.0;
        run.counters["peak_MB"] = peak;
        run.counters["extra_MB"] = peak - before_;
    }

private:
    double before_;
};

void BM_Floor_ReadPixels(benchmark::State& run)
{
    const QImage& background = SceneOf(int(run.range(0))).background;
    const PeakMemory memory;
    for (auto _ : run) {
        std::uint64_t sum = 0;
        for (int y = 0; y < background.height(); ++y) {
            const uchar* row = background.constScanLine(y);
            for (qsizetype i = 0; i < background.bytesPerLine(); ++i)
                sum += row[i];
        }
        benchmark::DoNotOptimize(sum);
    }
    memory.Report(run);
}

// File > Generate > OVM from BGM at quality 0, a scaled drawing.
void BM_GenerateOVMFromBGM(benchmark::State& run)
{
    ScaleScene& scene = SceneOf(int(run.range(0)));
    const PeakMemory memory;
    for (auto _ : run) {
        QImage overview = ScaledDrawing(scene.background, scene.overview, QImage::Format_RGB32);
        benchmark::DoNotOptimize(overview.constBits());
    }
    memory.Report(run);
}

// File > Generate > MMM from BGM, always a scaled drawing.
void BM_GenerateMMMFromBGM(benchmark::State& run)
{
    ScaleScene& scene = SceneOf(int(run.range(0)));
    const PeakMemory memory;
    for (auto _ : run) {
        QImage minimap = ScaledDrawing(scene.background, scene.minimap, QImage::Format_RGB32);
        benchmark::DoNotOptimize(minimap.constBits());
    }
    memory.Report(run);
}

// An editor holding a copy of the scene's map and the scene's background (shared, not copied).
struct SceneEditor {
    ScriptedDialogs dialogs;
    AppSettings settings;
    MenuBar1 menus;
    std::unique_ptr<WindowEditor> editor;

    explicit SceneEditor(const ScaleScene& scene)
    {
        dialogs.defaultAnswer = true;
        settings.SetDefaults(QDir::tempPath() + QStringLiteral("/"), QStringLiteral("bench"));
        settings.gIgnoreMapSizeLimits = true;
        editor = std::make_unique<WindowEditor>(settings, menus, EditorServices {});
        editor->state.thisWindowMap = std::make_unique<MapClass>(scene.map);
        editor->state.thisWindowLayer[0] = scene.background;
    }
};

// File > Generate > "OVM from BGM and Girder undamaged" as the editor runs it.
void BM_GenerateOVMFromBGMAndGirders(benchmark::State& run)
{
    ScaleScene& scene = SceneOf(int(run.range(0)));
    SceneEditor on(scene);
    const PeakMemory memory;
    for (auto _ : run) {
        on.editor->CreateOverviewFromBackground(false, true);
        benchmark::DoNotOptimize(on.editor->state.thisWindowOverviewPicture.constBits());
    }
    memory.Report(run);
}

// The OVM at quality 1 to 4, the mean of boxes of the background.
void BM_GenerateOVMFromBGMAtQuality(benchmark::State& run)
{
    ScaleScene& scene = SceneOf(5);
    const QSize basis(scene.map.MapPixelWidth(), scene.map.MapPixelHeight());
    const PeakMemory memory;
    for (auto _ : run) {
        QImage overview = BoxMean(scene.background, scene.overview, basis, int(run.range(0)), QImage::Format_RGB32);
        benchmark::DoNotOptimize(overview.constBits());
    }
    memory.Report(run);
}

// ---- expand by one deployment tile a side: the floor copies one layer, the command four and the data

void BM_Floor_CopyRows(benchmark::State& run)
{
    const QImage& background = SceneOf(int(run.range(0))).background;
    const PeakMemory memory;
    for (auto _ : run) {
        QImage copy(background.size(), background.format());
        for (int y = 0; y < background.height(); ++y)
            std::memcpy(copy.scanLine(y), background.constScanLine(y), std::size_t(background.bytesPerLine()));
        benchmark::DoNotOptimize(copy.constBits());
    }
    memory.Report(run);
}

// The whole command on the editor at scale 5: data, four layers, 1,000 roofs, bridges, OVM and MMM, out and
// back in turn.
void BM_ExpandShrinkMap(benchmark::State& run)
{
    ScriptedDialogs dialogs;
    dialogs.defaultAnswer = true;
    AppSettings settings;
    settings.SetDefaults(QDir::tempPath() + QStringLiteral("/"), QStringLiteral("bench"));
    settings.gIgnoreMapSizeLimits = true;
    MenuBar1 menus;
    WindowEditor editor(settings, menus, EditorServices {});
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
    const PeakMemory memory;
    for (auto _ : run) {
        const int margin = 12 * sign;
        editor.ExpandShrinkMap(margin, margin, margin, margin, true, true, true, true, true, true, true, true, false);
        sign = -sign;
    }
    memory.Report(run);
}

// ---- scale 5 to 8 with graphics

// A scale-5 background of the given tiles: the scene's own at 600 x 400, else one made for the size.
const QImage& BackgroundOf(int across, int down)
{
    if (across == 600 && down == 400)
        return SceneOf(5).background;
    static QImage made;
    if (made.width() != across * 40 || made.height() != down * 40) {
        made = QImage();
        made = QImage(across * 40, down * 40, QImage::Format_RGB555);
        for (int y = 0; y < made.height(); ++y) {
            uchar* row = made.scanLine(y);
            for (qsizetype i = 0; i < made.bytesPerLine(); ++i)
                row[i] = uchar((i * 7 + y * 3) & 0x7F);
        }
    }
    return made;
}

// Tiles across and down of the scale change: the largest map of scale 8 by default, the largest that stays
// under 8 GB on request (at 600 x 400 the two new 32-bit pictures alone take 7.9 GB).
void ScaleChangeSizes(benchmark::internal::Benchmark* bench)
{
    bench->Args({ 300, 200 });
    if (LargeCasesWanted())
        bench->Args({ 480, 320 });
}

// The floor: a nearest-neighbour pass from the old background writing each new 32-bit pixel once.
void BM_Floor_NearestNeighbour(benchmark::State& run)
{
    const QImage& background = BackgroundOf(int(run.range(0)), int(run.range(1)));
    const int width = background.width() * 8 / 5;
    const int height = background.height() * 8 / 5;
    const PeakMemory memory;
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
    memory.Report(run);
}

// Set scale 8 "with BGM and Roofs" from scale 5 as the editor runs it: the background and 1,000 roofs with
// both pictures, every layer chosen, 32-bit pictures. Each run starts again from the scale-5 state (not timed).
void BM_SetScale8WithBGMAndRoofs(benchmark::State& run)
{
    const int across = int(run.range(0));
    const int down = int(run.range(1));
    const QImage& background = BackgroundOf(across, down);
    ScriptedDialogs dialogs;
    dialogs.defaultAnswer = true;
    AppSettings settings;
    settings.SetDefaults(QDir::tempPath() + QStringLiteral("/"), QStringLiteral("bench"));
    MenuBar1 menus;
    WindowEditor editor(settings, menus, EditorServices {});
    auto made = std::make_unique<MapClass>();
    MapInitSettings init;
    init.ignoreMapSizeLimits = true;
    (void)made->MapInit(kMapTypeVH3, across, down, init);
    made->SetScale(5);
    made->MapBGMWidth = background.width();
    made->MapBGMHeight = background.height();
    RoofListClass roofs;
    for (int i = 0; i < 1000; ++i) {
        RoofCoordinatesClass roof;
        roof.Left = (i % 40) * (background.width() / 40) + 7;
        roof.Top = (i / 40) * (background.height() / 25) + 9;
        roof.Width = roof.VisibleWidth = 120;
        roof.Height = 80;
        roof.ImageCount = 2;
        roof.ExteriorPic = QImage(120, 80, QImage::Format_RGB32);
        roof.ExteriorPic.fill(qRgb(i % 256, 0, 0));
        roof.InteriorPic = QImage(120, 80, QImage::Format_RGB32);
        roof.InteriorPic.fill(qRgb(0, i % 256, 0));
        roofs.Append(std::move(roof));
    }
    editor.state.thisWindowMap = std::move(made);
    MapClass& map = *editor.state.thisWindowMap;
    const int oldWidth = background.width();
    const int oldHeight = background.height();
    const PeakMemory memory;
    for (auto _ : run) {
        run.PauseTiming();
        editor.state.thisWindowLayer[0] = background;
        editor.state.thisWindowInteriorBackPicture = QImage();
        editor.state.thisWindowInteriorWhitePicture = QImage();
        map.Roof = roofs;
        map.RoofCount = map.Roof.Size();
        map.MapBGMWidth = oldWidth;
        map.MapBGMHeight = oldHeight;
        run.ResumeTiming();
        const bool done = editor.ScalingGraphics(oldWidth, oldHeight, oldWidth * 8 / 5, oldHeight * 8 / 5, 32, 255);
        benchmark::DoNotOptimize(done);
    }
    memory.Report(run);
}

// ---- Roofs > Clip all roofs hanging over the border of the map: 26,667 roofs, half of them across the border

void BM_ClipRoofsOverTheBorder(benchmark::State& run)
{
    MapClass map;
    MapInitSettings init;
    init.ignoreMapSizeLimits = true;
    (void)map.MapInit(kMapTypeVH3, 600, 400, init);
    map.SetScale(5);
    RoofListClass roofs;
    const int count = 26667;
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
    const PeakMemory memory;
    for (auto _ : run) {
        run.PauseTiming();
        map.Roof = roofs;
        map.RoofCount = map.Roof.Size();
        run.ResumeTiming();
        ClipAllRoofsHangingOverBorderOfMap(map, QImage::Format_RGB32);
        benchmark::DoNotOptimize(map.RoofCount);
    }
    memory.Report(run);
}

BENCHMARK(BM_Floor_ReadPixels)->Apply(Scales)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GenerateOVMFromBGM)->Apply(Scales)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GenerateOVMFromBGMAtQuality)->DenseRange(1, 4)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GenerateMMMFromBGM)->Apply(Scales)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GenerateOVMFromBGMAndGirders)->Apply(Scales)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Floor_CopyRows)->Arg(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExpandShrinkMap)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_Floor_NearestNeighbour)->Apply(ScaleChangeSizes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SetScale8WithBGMAndRoofs)->Apply(ScaleChangeSizes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ClipRoofsOverTheBorder)->Unit(benchmark::kMillisecond);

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
