// Edit > Undo of the whole-map snapshot on a 600 x 400-tile map at scale 5, seen through a 1920 x 1080
// canvas: the snapshot written back, the data marked changed and the view repainted. Each step first takes
// a snapshot with a pen press (not timed). The floor is a plain copy of the values the snapshot writes back
// (the restore alone is bench_map_model's).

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

// The command as the Edit menu runs it: restore, mark, empty the store, repaint the 1920 x 1080 view.
void BM_SnapshotUndo(benchmark::State& run)
{
    Scene& scene = TheScene();
    SnapshotValues copy(scene.Map());
    // The map before the pen's first press, which every undo must give back.
    const std::vector<ElevationTileClass> before = scene.Map().MapData.Data;
    const auto undo = [&] {
        scene.PressPen();
        scene.Map().ChangedData = false;
        if (!scene.editor->state.thisUndoTotalDataLoaded)
            run.SkipWithError("no snapshot taken");
        const double seconds = Seconds([&] { scene.editor->EditUndoAction(); });
        if (scene.editor->state.thisUndoTotalDataLoaded || !scene.Map().ChangedData)
            run.SkipWithError("the undo did not run");
        else if (!SameSnapshotValues(scene.Map().MapData.Data, before))
            run.SkipWithError("the undo did not give back the map before the pen's press");
        return seconds;
    };
    BesideFloor(run, undo, [&] { return CopySnapshotValues(scene.Map(), copy); });
    run.SetLabel("100 ms");
}

[[maybe_unused]] const bool kRegistered = [] {
    Case("undo of the whole-map snapshot", BM_SnapshotUndo);
    return true;
}();

} // namespace

int main(int argc, char** argv)
{
    return RunBenchmarksOffscreen<QApplication>(argc, argv);
}
