// The canvas input on a 600 x 400-tile map at scale 5 with false colours on, seen through a 1920 x 1080
// canvas: a press of the terrain pen, which takes the whole-map undo snapshot, writes and draws; a far drag
// step of the largest pen, which prints and draws the whole way across the view; and a drag step of the
// terrain rectangle spanning the whole view, which writes and draws its 192 x 108 elements again. A press
// and a stroke's step hold the next drag events back, so each must keep within a frame of 16 ms. The floors
// are a plain copy of the map's tile records (what the snapshot copies) and of the screen image's bytes
// (the whole image, or the band a far step draws).

#include <benchmark/benchmark.h>

#include "bench/support/benchmain.h"
#include "bench/support/besidefloor.h"
#include "bench/support/largestmap.h"
#include "bench/support/editorscene.h"
#include "editor/canvas/canvascontroller.h"

#include <QApplication>

#include <algorithm>
#include <cstring>
#include <new>
#include <string>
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

// Memory for a copy of the map's tile records, page-aligned and advised for large pages as the map's
// layers are, its pages had before it is timed.
struct TileCopyMemory {
    std::size_t bytes;
    FreshBlock block;
    void* data;
    explicit TileCopyMemory(const MapClass& map)
        : bytes(map.MapData.Data.size() * sizeof(ElevationTileClass))
        , block(HeldPageAlignedBlock(bytes))
        , data(block.get())
    {
    }
};

// The tile records copied at once, as the snapshot's floor.
double CopyTheTiles(const MapClass& map, TileCopyMemory& copy)
{
    return Seconds([&] {
        std::memcpy(copy.data, map.MapData.Data.data(), copy.bytes);
        benchmark::DoNotOptimize(copy.data);
    });
}

// A press of the pen in the middle of the view: the earlier undo step dropped, the snapshot taken, the
// element written and drawn.
void BM_TerrainPenPress(benchmark::State& run)
{
    Scene& scene = TheScene();
    scene.editor->state.thisMode = 103;
    scene.editor->state.thisSelectedPenSize = 1;
    TileCopyMemory copy(scene.Map());
    // The element under the pointer, at pixel (4960, 3540) of the map: each press writes it, and the rest of
    // the map keeps what it held before the first press.
    const int ex = (int(scene.editor->state.thisXOffset) + kViewWidth / 2) / scene.Map().MapWidthOfElement;
    const int ey = (int(scene.editor->state.thisYOffset) + kViewHeight / 2) / scene.Map().MapHeightOfElement;
    std::vector<ElevationTileClass> expected = scene.Map().MapData.Data;
    int step = 0;
    const auto press = [&] {
        const int value = 2 + step++ % 2;
        scene.editor->state.thisSelectedTerrain = value;
        // So that a snapshot that misses part of the tiles leaves values behind that the map never held.
        SpoilEvery97thTile(scene.Map().MapUndoData.Data);
        const double seconds
            = Seconds([&] { scene.Controller().Canvas1_MouseDown(QPoint(kViewWidth / 2, kViewHeight / 2), {}); });
        scene.Controller().Canvas1_MouseUp();
        if (!scene.editor->state.thisUndoTotalDataLoaded) {
            run.SkipWithError("no snapshot taken");
            return seconds;
        }
        // The snapshot holds the map before this press, and the map that map with its one element written.
        std::string difference;
        if (!SameSnapshotValues(scene.Map().MapUndoData.Data, expected))
            difference = "the snapshot does not hold the map before the press";
        if (difference.empty()) {
            Scene::TerrainAt(expected, ex, ey) = value;
            difference = scene.FirstTerrainDifference(expected);
        }
        if (!difference.empty())
            run.SkipWithError(difference.c_str());
        return seconds;
    };
    BesideFloor(run, press, [&] { return CopyTheTiles(scene.Map(), copy); });
    run.SetLabel("16 ms");
}

// One drag step of the largest pen (29 x 29 elements) from the view's left edge to its right edge, as the
// system reports a fast stroke on a busy machine: every element of the way printed, the band drawn. The
// steps go back and forth with a new value each, so that every step writes. The floor copies the band's
// pixels of the screen image.
void BM_TerrainPenFarDragStep_Pen16(benchmark::State& run)
{
    Scene& scene = TheScene();
    scene.editor->state.thisMode = 103;
    scene.editor->state.thisSelectedPenSize = 16;
    const QSize canvas(kViewWidth, kViewHeight);
    const int y = kViewHeight / 2;
    // Each step prints the square pen of 29 x 29 elements at every element of the way from the one under
    // pixel 5 or 1915 of the view's middle row to the other: the band of 29 rows from the first column less 14
    // to the last plus 14, all of the step's value but the column only the starting element's print reaches;
    // the rest of the map keeps what it held after the press.
    const MapClass& map = scene.Map();
    const int firstX = (int(scene.editor->state.thisXOffset) + 5) / map.MapWidthOfElement - 14;
    const int lastX = (int(scene.editor->state.thisXOffset) + kViewWidth - 5) / map.MapWidthOfElement + 14;
    const int middleY = (int(scene.editor->state.thisYOffset) + y) / map.MapHeightOfElement;
    scene.Controller().Canvas1_MouseDown(QPoint(5, y), {});
    std::vector<ElevationTileClass> expected = map.MapData.Data;
    QImage& screen = scene.editor->state.thisCanvas1Contents;
    const QImage from = screen.copy();
    int step = 0;
    const auto drag = [&] {
        const int value = 2 + step % 2;
        scene.editor->state.thisSelectedTerrain = value;
        const int x = step++ % 2 == 0 ? kViewWidth - 5 : 5;
        const double seconds = Seconds([&] { scene.Controller().Canvas1_MouseDrag(QPoint(x, y), canvas, {}); });
        // The element the step starts from was printed by the step before.
        for (int ey = middleY - 14; ey <= middleY + 14; ++ey)
            for (int ex = firstX + (x > 5); ex <= lastX - (x == 5); ++ex)
                Scene::TerrainAt(expected, ex, ey) = value;
        std::string difference = scene.FirstTerrainDifference(expected);
        if (!difference.empty())
            run.SkipWithError(difference.c_str());
        return seconds;
    };
    const auto floor = [&] {
        return Seconds([&] {
            for (int row = y - 150; row < y + 150; ++row)
                std::memcpy(screen.scanLine(row), from.constScanLine(row), std::size_t(screen.bytesPerLine()));
            benchmark::DoNotOptimize(screen.constBits());
        });
    };
    BesideFloor(run, drag, floor);
    scene.Controller().Canvas1_MouseUp();
    run.SetLabel("16 ms");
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
    // A pixel inside the rectangle at every step: the screen holds the view before the drag when the step
    // begins (not timed), and the step must draw the rectangle over it.
    const QPoint inside(kViewWidth / 2, kViewHeight / 2);
    // Every element of the view holds the rectangle's value from the first step on: the pointer goes back
    // only to the last column but one, and the rectangle writes, never gives back.
    const MapClass& map = scene.Map();
    const int firstX = int(scene.editor->state.thisXOffset) / map.MapWidthOfElement;
    const int firstY = int(scene.editor->state.thisYOffset) / map.MapHeightOfElement;
    std::vector<ElevationTileClass> expected = map.MapData.Data;
    for (int ey = firstY; ey < firstY + kViewHeight / 10; ++ey)
        for (int ex = firstX; ex < firstX + kViewWidth / 10; ++ex)
            Scene::TerrainAt(expected, ex, ey) = 4;
    const auto drag = [&] {
        scene.editor->state.thisSelectedTerrain = 4;
        if (step == 0)
            scene.Controller().Canvas1_MouseDown(QPoint(0, 0), {});
        const int x = kViewWidth - 1 - (step++ % 2) * 10;
        std::memcpy(screen.bits(), from.constBits(), std::size_t(screen.sizeInBytes()));
        const double seconds
            = Seconds([&] { scene.Controller().Canvas1_MouseDrag(QPoint(x, kViewHeight - 1), canvas, {}); });
        if (scene.editor->state.thisCanvas1Contents.pixel(inside) == from.pixel(inside))
            run.SkipWithError("the rectangle was not drawn again");
        else {
            std::string difference = scene.FirstTerrainDifference(expected);
            if (difference.empty())
                difference = scene.FirstElementNotShown(
                    firstX + 1, firstX + kViewWidth / 10 - 1, firstY + 1, firstY + kViewHeight / 10 - 1);
            if (!difference.empty())
                run.SkipWithError(difference.c_str());
        }
        return seconds;
    };
    BesideFloor(run, drag, [&] { return CopyScreenImage(screen, from); });
    run.SetItemsProcessed(run.iterations() * (kViewWidth / 10) * (kViewHeight / 10));
    run.SetLabel("16 ms");
}

[[maybe_unused]] const bool kRegistered = [] {
    Case("terrain pen press", BM_TerrainPenPress);
    Case("terrain pen far drag step, largest pen", BM_TerrainPenFarDragStep_Pen16);
    Case("terrain rectangle drag step, whole view", BM_TerrainRectangleDragStep);
    return true;
}();

} // namespace

int main(int argc, char** argv)
{
    return RunBenchmarksOffscreen<QApplication>(argc, argv);
}
