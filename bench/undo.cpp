// Edit > Undo of the whole-map snapshot on a 600 x 400-tile map at scale 5, seen through a 1920 x 1080
// canvas: the snapshot written back, the data marked changed and the view repainted. Each step first takes
// a snapshot with a pen press (not timed). The floor is a plain copy of the map's tile records, which is
// what the snapshot writes back; the restore alone is measured beside it.

#include <benchmark/benchmark.h>

#include "editor/canvas/canvas1.h"
#include "editor/canvas/canvascontroller.h"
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

constexpr int kViewWidth = 1920;
constexpr int kViewHeight = 1080;

struct Scene {
    AppSettings settings;
    TerrainElementListClass table;
    std::unique_ptr<MenuBar1> menus;
    std::unique_ptr<WindowEditor> editor;

    Scene()
    {
        settings.SetDefaults(QDir::tempPath() + QStringLiteral("/"), QStringLiteral("bench"));
        settings.gUndoEnabled = true;
        menus = std::make_unique<MenuBar1>();
        editor = std::make_unique<WindowEditor>(settings, *menus);
        auto map = std::make_unique<MapClass>();
        MapInitSettings init;
        init.ignoreMapSizeLimits = true;
        (void)map->MapInit(kMapTypeVH3, 600, 400, init);
        map->SetScale(5);
        for (int t = 0; t < map->MapData.Size(); ++t)
            for (int e = 0; e < kElementsPerTile; ++e)
                map->MapData.Data[std::size_t(t)].TerrainElements[std::size_t(e)] = (t + e) % 12;
        for (int i = 0; i < 12; ++i) {
            TerrainElementClass entry;
            entry.ClassNumber = i;
            entry.Couleur = qRgb(20 * i, 255 - 20 * i, 128);
            entry.Overwriteable = true;
            table.AppendRegular(entry);
        }
        SetCanvasPaintSources(CanvasPaintSources { &table, {}, {} });
        editor->state.thisWindowMap = std::move(map);
        editor->state.thisXOffset = 4000;
        editor->state.thisYOffset = 3000;
        editor->Canvas()->setGeometry(0, 0, kViewWidth, kViewHeight);
        editor->Canvas1Refresh();
        editor->state.thisMode = 103;
        editor->state.thisSelectedPenSize = 1;
        editor->state.thisSelectedTerrain = 3;
    }
    MapClass& Map() { return *editor->state.thisWindowMap; }
    void PressPen() { editor->Controller().Canvas1_MouseDown(QPoint(kViewWidth / 2, kViewHeight / 2), {}); }
};

Scene& TheScene()
{
    static Scene scene;
    return scene;
}

void BM_Floor_CopyMapTiles(benchmark::State& run)
{
    MapClass& map = TheScene().Map();
    std::vector<ElevationTileClass> copy(map.MapData.Data.size());
    for (auto _ : run) {
        std::memcpy(static_cast<void*>(copy.data()), map.MapData.Data.data(), copy.size() * sizeof(ElevationTileClass));
        benchmark::DoNotOptimize(copy.data());
    }
}

void BM_UndoRestoreOnly(benchmark::State& run)
{
    Scene& scene = TheScene();
    scene.PressPen();
    for (auto _ : run) {
        scene.Map().UndoRestore();
        benchmark::ClobberMemory();
    }
}

// The command as the Edit menu runs it: restore, mark, empty the store, repaint the 1920 x 1080 view.
void BM_SnapshotUndo(benchmark::State& run)
{
    Scene& scene = TheScene();
    for (auto _ : run) {
        run.PauseTiming();
        scene.PressPen();
        scene.Map().ChangedData = false;
        if (!scene.editor->state.thisUndoTotalDataLoaded)
            run.SkipWithError("no snapshot taken");
        run.ResumeTiming();
        scene.editor->EditUndoAction();
    }
    if (scene.editor->state.thisUndoTotalDataLoaded || !scene.Map().ChangedData)
        run.SkipWithError("the undo did not run");
}

BENCHMARK(BM_Floor_CopyMapTiles)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UndoRestoreOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SnapshotUndo)->Unit(benchmark::kMillisecond);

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
