// Edit > Undo of the whole-map snapshot on a 600 x 400-tile map at scale 5, seen through a 1920 x 1080
// canvas: the snapshot written back, the data marked changed and the view repainted. Each step first takes
// a snapshot with a pen press (not timed). The floor is a plain copy of the map's tile records, which is
// what the snapshot writes back; the restore alone is measured beside it.

#include <benchmark/benchmark.h>

#include "bench/support/benchmain.h"
#include "bench/support/besidefloor.h"
#include "bench/support/freshmemory.h"
#include "bench/support/editorscene.h"
#include "editor/canvas/canvascontroller.h"

#include <QApplication>

#include <array>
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

// The floor: the map's tile records copied into an array of their own.
double CopyMapTiles(const MapClass& map)
{
    // The values a snapshot holds (the terrain values and elevations of every tile), into memory advised for
    // large pages, as the map's tiles are.
    struct Values {
        std::array<std::int32_t, kElementsPerTile> terrain, elevations;
    };
    const std::size_t tiles = map.MapData.Data.size();
    static const FreshBlock copy = HeldPageAlignedBlock(tiles * sizeof(Values));
    auto* to = reinterpret_cast<Values*>(copy.get());
    return Seconds([&] {
        const ElevationTileClass* from = map.MapData.Data.data();
        for (std::size_t t = 0; t < tiles; ++t) {
            to[t].terrain = from[t].TerrainElements;
            to[t].elevations = from[t].Elevations;
        }
        benchmark::DoNotOptimize(to);
    });
}

void BM_UndoRestoreOnly(benchmark::State& run)
{
    Scene& scene = TheScene();
    scene.PressPen();
    MapClass& map = scene.Map();
    const std::int32_t kept = map.MapUndoData.Data.front().TerrainElements[0];
    const auto restore = [&] {
        map.MapData.Data.front().TerrainElements[0] = kept + 1;
        const double seconds = Seconds([&] {
            map.UndoRestore();
            benchmark::ClobberMemory();
        });
        if (map.MapData.Data.front().TerrainElements[0] != kept)
            run.SkipWithError("the snapshot was not written back");
        return seconds;
    };
    BesideFloor(run, restore, [&] { return CopyMapTiles(map); });
    run.SetLabel("100 ms");
}

// The command as the Edit menu runs it: restore, mark, empty the store, repaint the 1920 x 1080 view.
void BM_SnapshotUndo(benchmark::State& run)
{
    Scene& scene = TheScene();
    const auto undo = [&] {
        scene.PressPen();
        scene.Map().ChangedData = false;
        if (!scene.editor->state.thisUndoTotalDataLoaded)
            run.SkipWithError("no snapshot taken");
        const double seconds = Seconds([&] { scene.editor->EditUndoAction(); });
        if (scene.editor->state.thisUndoTotalDataLoaded || !scene.Map().ChangedData)
            run.SkipWithError("the undo did not run");
        return seconds;
    };
    BesideFloor(run, undo, [&] { return CopyMapTiles(scene.Map()); });
    run.SetLabel("100 ms");
}

BENCHMARK(BM_UndoRestoreOnly)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_SnapshotUndo)->Unit(benchmark::kMillisecond)->UseManualTime();

} // namespace

int main(int argc, char** argv)
{
    return RunBenchmarksOffscreen<QApplication>(argc, argv);
}
