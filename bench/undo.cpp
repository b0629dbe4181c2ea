// Edit > Undo of the whole-map snapshot on a 600 x 400-tile map at scale 5, seen through a 1920 x 1080
// canvas: the snapshot written back, the data marked changed and the view repainted. Each step first takes
// a snapshot with a pen press (not timed). The floor is a plain copy of the map's tile records, which is
// what the snapshot writes back; the restore alone is measured beside it.

#include <benchmark/benchmark.h>

#include "bench/support/benchmain.h"
#include "bench/support/editorscene.h"
#include "editor/canvas/canvascontroller.h"

#include <QApplication>

#include <cstring>

namespace {

constexpr int kViewWidth = 1920;
constexpr int kViewHeight = 1080;

// The terrain pen of the smallest size, ready to paint terrain 3.
struct Scene : EditorScene {
    Scene()
        : EditorScene({ .falseColours = false, .undo = true })
    {
        SizeCanvas(QSize(kViewWidth, kViewHeight));
        editor->state.thisMode = 103;
        editor->state.thisSelectedPenSize = 1;
        editor->state.thisSelectedTerrain = 3;
    }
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
    return RunBenchmarksOffscreen<QApplication>(argc, argv);
}
