// The pen tools on a 600 x 400-tile map at scale 5 with false colours on: a pencil step of the largest pen
// (29 x 29 elements) drawn into a 1920 x 1080 screen image, as each drag step onto a new element does,
// and 1,000-element terrain and elevation lines of the largest pen, which write without drawing. The
// floors are plain copies of the same pixels (the pen's 290 x 290-pixel square) and of the same tile
// records (the band of tiles a line covers).

#include "operations/pens/pens.h"

#include <benchmark/benchmark.h>

#include "bench/support/benchmain.h"
#include "bench/support/editorscene.h"
#include "editor/paint/drawingsurface.h"

#include <QApplication>

#include <cstring>

namespace {

constexpr int kPenLargest = 16;
constexpr int kLineElements = 1000;

// The largest pen, over a terrain it may not replace, and a screen image and back buffer of their own.
struct Scene : EditorScene {
    QImage screen;
    QImage back;

    Scene()
        : EditorScene({ .falseColours = true, .protectedTerrain = 11 })
    {
        editor->state.thisSelectedPenSize = kPenLargest;
        screen = QImage(1920, 1080, QImage::Format_RGB32);
        screen.fill(Qt::gray);
        back = screen;
    }
};

Scene& TheScene()
{
    static Scene scene;
    return scene;
}

// The element at element column ex, row ey, as the pens take it.
MapElementPosition At(int ex, int ey)
{
    return TheScene().Map().ElementPosition(ex, ey);
}

void BM_Floor_CopyPenSquare(benchmark::State& run)
{
    Scene& scene = TheScene();
    QImage from = scene.screen.copy();
    for (auto _ : run) {
        for (int y = 400; y < 690; ++y)
            std::memcpy(scene.screen.scanLine(y) + 800 * 4, from.constScanLine(y) + 800 * 4, 290 * 4);
        benchmark::DoNotOptimize(scene.screen.constBits());
    }
}

// A drag to the right, one element a step, in the middle of the view; the value alternates so that every
// step writes.
void PencilSteps(benchmark::State& run, bool backBuffer)
{
    Scene& scene = TheScene();
    DrawingSurface g(scene.screen), b(scene.back);
    int step = 0;
    for (auto _ : run) {
        const MapElementPosition place = At(4000 / 10 + 96 + step % 64, 3000 / 10 + 54);
        scene.editor->state.thisSelectedTerrain = 2 + step % 2;
        scene.editor->SetTerrainPencil(&g, place.tile, place.element, backBuffer ? &b : nullptr);
        ++step;
        benchmark::DoNotOptimize(scene.screen.constBits());
    }
}
void BM_TerrainPencilStep_Pen16_Drawing(benchmark::State& run)
{
    PencilSteps(run, false);
}
void BM_TerrainPencilStep_Pen16_DrawingAndBackBuffer(benchmark::State& run)
{
    PencilSteps(run, true);
}

// The tile records of the band a line covers: 250 tile columns, 8 tile rows or so.
void BM_Floor_CopyLineBand(benchmark::State& run)
{
    Scene& scene = TheScene();
    std::vector<ElevationTileClass> copy(std::size_t(260) * 12);
    for (auto _ : run) {
        for (int row = 0; row < 12; ++row)
            std::memcpy(static_cast<void*>(copy.data() + row * 260),
                &scene.Map().MapData.Data[std::size_t((70 + row) * 600 + 40)], 260 * sizeof(ElevationTileClass));
        benchmark::DoNotOptimize(copy.data());
    }
}

// A 1,000-element line, gently sloped, from element column 200 to 1199.
void BM_TerrainLine1000_Pen16(benchmark::State& run)
{
    Scene& scene = TheScene();
    const MapElementPosition from = At(200, 300), to = At(200 + kLineElements - 1, 330);
    int step = 0;
    for (auto _ : run) {
        scene.editor->state.thisSelectedTerrain = 2 + step++ % 2;
        scene.editor->SetTerrainLine(from.tile, from.element, to.tile, to.element);
    }
    run.SetItemsProcessed(run.iterations() * kLineElements);
}

void BM_ElevationLine1000_Pen16(benchmark::State& run)
{
    Scene& scene = TheScene();
    const MapElementPosition from = At(200, 300), to = At(200 + kLineElements - 1, 330);
    int step = 0;
    for (auto _ : run) {
        scene.editor->state.thisSelectedElevation = 20 + step++ % 2;
        scene.editor->SetElevationLine(from.tile, from.element, to.tile, to.element);
    }
    run.SetItemsProcessed(run.iterations() * kLineElements);
}

BENCHMARK(BM_Floor_CopyPenSquare)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TerrainPencilStep_Pen16_Drawing)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TerrainPencilStep_Pen16_DrawingAndBackBuffer)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Floor_CopyLineBand)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TerrainLine1000_Pen16)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ElevationLine1000_Pen16)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return RunBenchmarksOffscreen<QApplication>(argc, argv);
}
