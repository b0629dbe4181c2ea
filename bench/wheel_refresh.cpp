// A wheel step over a 1920 x 1080 canvas of a 600 x 400-tile map at scale 5 with false colours on: the step
// moves the scroll bar, the bar's change takes the offsets and the minimap frame afresh and recomposes the
// view into the kept back buffer. Against it, in the same run, the composition alone of the same views,
// and the floor: a plain copy of the screen image's bytes. The step should cost little beyond the
// composition.

#include <benchmark/benchmark.h>

#include "editor/canvas/canvas1.h"
#include "editor/menus/menubar1.h"
#include "editor/paint/canvaspaint_editor.h"
#include "editor/windoweditor.h"
#include "model/appsettings.h"
#include "model/mapclass.h"
#include "model/terrainelementlist.h"

#include <QApplication>
#include <QDir>

#include <cstring>
#include <memory>

namespace {

constexpr QSize kCanvas(1920, 1080);
// Sixteen wheel steps down, sixteen back up.
constexpr int kStepsEachWay = 16;

struct Scene {
    AppSettings settings;
    TerrainElementListClass table;
    std::unique_ptr<MenuBar1> menus;
    std::unique_ptr<WindowEditor> editor;

    Scene()
    {
        settings.SetDefaults(QDir::tempPath() + QStringLiteral("/"), QStringLiteral("bench"));
        settings.gWeAreLoadingOnStart = false;
        settings.gLayerActiveFalschfarben = true;
        menus = std::make_unique<MenuBar1>();
        editor = std::make_unique<WindowEditor>(settings, *menus);
        auto map = std::make_unique<MapClass>();
        MapInitSettings init;
        init.ignoreMapSizeLimits = true;
        (void)map->MapInit(kMapTypeVH3, 600, 400, init);
        map->SetScale(5);
        for (int t = 0; t < map->MapData.Size(); ++t)
            for (int e = 0; e < kElementsPerTile; ++e) {
                const int ex = (t % 600) * 4 + e % 4, ey = (t / 600) * 4 + e / 4;
                map->MapData.Data[std::size_t(t)].TerrainElements[std::size_t(e)] = (ex / 7 + ey / 5) % 12;
            }
        QImage background(map->MapPixelWidth(), map->MapPixelHeight(), QImage::Format_RGB555);
        for (int y = 0; y < background.height(); ++y)
            std::memset(background.scanLine(y), 0x40 + (y % 64), std::size_t(background.bytesPerLine()));
        for (int i = 0; i < 12; ++i) {
            TerrainElementClass entry;
            entry.ClassNumber = i;
            entry.Couleur = qRgb(20 * i, 255 - 20 * i, 128);
            entry.CategoryIsExpanded = true;
            table.AppendRegular(entry);
        }
        SetCanvasPaintSources(CanvasPaintSources { &table, {}, {} });
        editor->state.thisWindowLayer[0] = background;
        editor->state.thisWindowMiniMapPicture = QImage(480, 320, QImage::Format_RGB32);
        editor->state.thisCoordinatesOn = true;
        editor->state.thisWindowMap = std::move(map);
        // The window grows until its canvas is exactly the size asked for.
        editor->resize(kCanvas + QSize(40, 80));
        editor->AdjustControlsOnThisWindow(true, true, true);
        editor->resize(editor->size() + kCanvas - editor->Canvas()->size());
        editor->AdjustControlsOnThisWindow(true, true, true);
        Bars(4000, 3000);
    }
    void Bars(int x, int y)
    {
        editor->MouseWheelAction(x / settings.gMouseWheelResolution, y / settings.gMouseWheelResolution, {});
    }
};

Scene& TheScene()
{
    static Scene scene;
    return scene;
}

int StepOf(std::int64_t iteration)
{
    return iteration % (2 * kStepsEachWay) < kStepsEachWay ? 1 : -1;
}

void BM_Floor_Copy1920x1080(benchmark::State& run)
{
    QImage from(kCanvas, QImage::Format_RGB32);
    from.fill(Qt::gray);
    QImage to(kCanvas, QImage::Format_RGB32);
    for (auto _ : run) {
        std::memcpy(to.bits(), from.constBits(), std::size_t(from.sizeInBytes()));
        benchmark::DoNotOptimize(to.constBits());
    }
}

// The same views as the wheel steps below, composed straight into the back buffer.
void BM_Compose_WheelStepViews(benchmark::State& run)
{
    Scene& scene = TheScene();
    WindowEditor& editor = *scene.editor;
    if (editor.Canvas()->size() != kCanvas) {
        run.SkipWithError("the canvas did not get its size");
        return;
    }
    const int start = editor.state.thisYOffset;
    std::int64_t iteration = 0;
    for (auto _ : run) {
        editor.state.thisYOffset += 3 * StepOf(iteration++);
        EditorCanvasPaint(editor).Compose(
            editor.state.thisCanvas1Contents, kCanvas.width(), kCanvas.height(), EditorCanvasPaintInput(editor));
        benchmark::DoNotOptimize(editor.state.thisCanvas1Contents.constBits());
    }
    editor.state.thisYOffset = start;
}

// One wheel step of 3 pixels: the bar, the offsets, the minimap frame and the recomposed back buffer.
void BM_WheelStep_Refresh(benchmark::State& run)
{
    Scene& scene = TheScene();
    WindowEditor& editor = *scene.editor;
    const int start = editor.state.thisYOffset;
    editor.MouseWheelAction(0, 1, {});
    if (editor.state.thisYOffset != start + 3) {
        run.SkipWithError("the wheel step did not move the view");
        return;
    }
    editor.MouseWheelAction(0, -1, {});
    std::int64_t iteration = 0;
    for (auto _ : run) {
        editor.MouseWheelAction(0, StepOf(iteration++), {});
        benchmark::DoNotOptimize(editor.state.thisCanvas1Contents.constBits());
    }
}

BENCHMARK(BM_Floor_Copy1920x1080)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Compose_WheelStepViews)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WheelStep_Refresh)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // The editor window is made but never shown.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
