// The canvas input on a 600 x 400-tile map at scale 5 with false colours on, seen through a 1920 x 1080
// canvas: a press of the terrain pen, which takes the whole-map undo snapshot, writes and draws; and a drag
// step of the terrain rectangle spanning the whole view, which writes and draws its 192 x 108 elements
// again. The floors are a plain copy of the map's tile records (what the snapshot copies) and of the
// screen image's bytes.

#include <benchmark/benchmark.h>

#include "bench/support/benchmain.h"
#include "bench/support/editorscene.h"
#include "editor/canvas/canvascontroller.h"

#include <QApplication>

#include <cstring>

namespace {

constexpr int kViewWidth = 1920;
constexpr int kViewHeight = 1080;

struct Scene : EditorScene {
    Scene()
        : EditorScene({ .falseColours = true, .undo = true })
    {
        SizeCanvas(QSize(kViewWidth, kViewHeight));
    }
    CanvasController& Controller() { return editor->Controller(); }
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

// A press of the pen in the middle of the view: the earlier undo step dropped, the snapshot taken, the
// element written and drawn.
void BM_TerrainPenPress(benchmark::State& run)
{
    Scene& scene = TheScene();
    scene.editor->state.thisMode = 103;
    scene.editor->state.thisSelectedPenSize = 1;
    int step = 0;
    for (auto _ : run) {
        scene.editor->state.thisSelectedTerrain = 2 + step++ % 2;
        scene.Controller().Canvas1_MouseDown(QPoint(kViewWidth / 2, kViewHeight / 2), {});
    }
    if (!scene.editor->state.thisUndoTotalDataLoaded)
        run.SkipWithError("no snapshot taken");
}

void BM_Floor_CopyScreenImage(benchmark::State& run)
{
    QImage& screen = TheScene().editor->state.thisCanvas1Contents;
    QImage from = screen.copy();
    for (auto _ : run) {
        std::memcpy(screen.bits(), from.constBits(), std::size_t(screen.sizeInBytes()));
        benchmark::DoNotOptimize(screen.constBits());
    }
}

// A rectangle from the view's top-left element to its bottom-right one: each step moves the pointer
// between the last two elements, so every step writes and draws the whole rectangle.
void BM_TerrainRectangleDragStep(benchmark::State& run)
{
    Scene& scene = TheScene();
    scene.editor->state.thisMode = 105;
    scene.editor->state.thisSelectedTerrain = 4;
    const QSize canvas(kViewWidth, kViewHeight);
    scene.Controller().Canvas1_MouseDown(QPoint(0, 0), {});
    int step = 0;
    for (auto _ : run) {
        const int x = kViewWidth - 1 - (step++ % 2) * 10;
        scene.Controller().Canvas1_MouseDrag(QPoint(x, kViewHeight - 1), canvas, {});
    }
    run.SetItemsProcessed(run.iterations() * (kViewWidth / 10) * (kViewHeight / 10));
}

BENCHMARK(BM_Floor_CopyMapTiles)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TerrainPenPress)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Floor_CopyScreenImage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TerrainRectangleDragStep)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return RunBenchmarksOffscreen<QApplication>(argc, argv);
}
