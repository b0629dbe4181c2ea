// The canvas input on a 600 x 400-tile map at scale 5 with false colours on, seen through a 1920 x 1080
// canvas: a press of the terrain pen, which takes the whole-map undo snapshot, writes and draws; and a drag
// step of the terrain rectangle spanning the whole view, which writes and draws its 192 x 108 elements
// again. The floors are a plain copy of the values the snapshot copies and of the
// screen image's bytes.

#include <benchmark/benchmark.h>

#include "bench/support/benchmain.h"
#include "bench/support/besidefloor.h"
#include "bench/support/largestmap.h"
#include "bench/support/editorscene.h"
#include "editor/canvas/canvascontroller.h"

#include <QApplication>

#include <algorithm>
#include <cstring>
#include <vector>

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

// A press of the pen in the middle of the view: the earlier undo step dropped, the snapshot taken, the
// element written and drawn.
void BM_TerrainPenPress(benchmark::State& run)
{
    Scene& scene = TheScene();
    scene.editor->state.thisMode = 103;
    scene.editor->state.thisSelectedPenSize = 1;
    int step = 0;
    const auto press = [&] {
        scene.editor->state.thisSelectedTerrain = 2 + step++ % 2;
        scene.editor->state.thisUndoTotalDataLoaded = false;
        const double seconds
            = Seconds([&] { scene.Controller().Canvas1_MouseDown(QPoint(kViewWidth / 2, kViewHeight / 2), {}); });
        if (!scene.editor->state.thisUndoTotalDataLoaded)
            run.SkipWithError("no snapshot taken");
        return seconds;
    };
    BesideFloor(run, press, [&] { return CopySnapshotValues(scene.Map()); });
    run.SetLabel("50 ms");
}

// The floor of a drag step: the screen image's bytes copied once.
double CopyScreenImage(QImage& screen, const QImage& from)
{
    return Seconds([&] {
        std::memcpy(screen.bits(), from.constBits(), std::size_t(screen.sizeInBytes()));
        benchmark::DoNotOptimize(screen.constBits());
    });
}

// A rectangle from the view's top-left element to its bottom-right one: each step moves the pointer
// between the last two elements, so every step writes and draws the whole rectangle.
void BM_TerrainRectangleDragStep(benchmark::State& run)
{
    Scene& scene = TheScene();
    scene.editor->state.thisMode = 105;
    const QSize canvas(kViewWidth, kViewHeight);
    QImage& screen = scene.editor->state.thisCanvas1Contents;
    const QImage from = screen.copy();
    int step = 0;
    QRgb edge = 0; // the last element column's pixel, inside the rectangle one step, outside the next
    const auto drag = [&] {
        scene.editor->state.thisSelectedTerrain = 4;
        if (step == 0)
            scene.Controller().Canvas1_MouseDown(QPoint(0, 0), {});
        const int x = kViewWidth - 1 - (step++ % 2) * 10;
        const double seconds
            = Seconds([&] { scene.Controller().Canvas1_MouseDrag(QPoint(x, kViewHeight - 1), canvas, {}); });
        const QRgb now = scene.editor->state.thisCanvas1Contents.pixel(kViewWidth - 5, kViewHeight / 2);
        if (step > 2 && now == edge)
            run.SkipWithError("the rectangle was not drawn again");
        edge = now;
        return seconds;
    };
    BesideFloor(run, drag, [&] { return CopyScreenImage(screen, from); });
    run.SetItemsProcessed(run.iterations() * (kViewWidth / 10) * (kViewHeight / 10));
    run.SetLabel("16 ms");
}

BENCHMARK(BM_TerrainPenPress)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_TerrainRectangleDragStep)->Unit(benchmark::kMillisecond)->UseManualTime();

} // namespace

int main(int argc, char** argv)
{
    return RunBenchmarksOffscreen<QApplication>(argc, argv);
}
