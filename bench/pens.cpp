// The pen tools on a 600 x 400-tile map at scale 5 with false colours on: a pencil step of the largest pen
// (29 x 29 elements) drawn into a 1920 x 1080 screen image, as each drag step onto a new element does,
// and 1,000-element terrain and elevation lines of the largest pen, which write without drawing. The
// floors are plain copies of the same pixels (the pen's 290 x 290-pixel square) and of the same tile
// records (the band of tiles a line covers).

#include "operations/pens/pens.h"

#include <benchmark/benchmark.h>

#include "bench/support/benchmain.h"
#include "bench/support/besidefloor.h"
#include "bench/support/editorscene.h"
#include "editor/paint/drawingsurface.h"

#include <QApplication>

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

constexpr int kPenLargest = 16;
constexpr int kLineElements = 1000;
constexpr int kProtected = 11; // the terrain the pens may not replace

// The largest pen, over a terrain it may not replace, and a screen image and back buffer of their own.
struct Scene : EditorScene {
    QImage screen;
    QImage back;

    Scene()
        : EditorScene({ .falseColours = true, .protectedTerrain = kProtected })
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

// The floor of a pencil step: the pen's 290 x 290-pixel square copied into the screen image.
double CopyPenSquare(QImage& screen, const QImage& from)
{
    return Seconds([&] {
        const std::size_t stride = std::size_t(screen.bytesPerLine());
        uchar* to = screen.bits();
        const uchar* bits = from.constBits();
        for (int y = 400; y < 690; ++y)
            std::memcpy(to + stride * std::size_t(y) + 800 * 4, bits + stride * std::size_t(y) + 800 * 4, 290 * 4);
        benchmark::DoNotOptimize(screen.constBits());
    });
}

// A drag to the right, one element a step, in the middle of the view; the value alternates so that every
// step writes.
void PencilSteps(benchmark::State& run, bool backBuffer)
{
    Scene& scene = TheScene();
    DrawingSurface g(scene.screen), b(scene.back);
    const QImage from = scene.screen.copy();
    int step = 0;
    const auto pencil = [&] {
        const MapElementPosition place = At(4000 / 10 + 96 + step % 64, 3000 / 10 + 54);
        const std::int32_t terrain = 2 + step % 2;
        scene.editor->state.thisSelectedTerrain = terrain;
        ++step;
        std::int32_t& written = scene.Map().MapData.Data[std::size_t(place.tile)].TerrainElements[std::size_t(place.element)];
        const bool writable = written != kProtected;
        const double seconds = Seconds([&] {
            scene.editor->SetTerrainPencil(&g, place.tile, place.element, backBuffer ? &b : nullptr);
            benchmark::DoNotOptimize(scene.screen.constBits());
        });
        if (writable && written != terrain)
            run.SkipWithError("the pencil wrote nothing");
        return seconds;
    };
    BesideFloor(run, pencil, [&] { return CopyPenSquare(scene.screen, from); });
    run.SetLabel("16 ms");
}
void BM_TerrainPencilStep_Pen16_Drawing(benchmark::State& run)
{
    PencilSteps(run, false);
}
void BM_TerrainPencilStep_Pen16_DrawingAndBackBuffer(benchmark::State& run)
{
    PencilSteps(run, true);
}

// The floor of a line: the tile records of the band it covers (250 tile columns, 8 tile rows or so) copied.
double CopyLineBand(const MapClass& map, std::vector<ElevationTileClass>& copy)
{
    return Seconds([&] {
        for (int row = 0; row < 12; ++row)
            std::memcpy(static_cast<void*>(copy.data() + row * 260),
                &map.MapData.Data[std::size_t((70 + row) * 600 + 40)], 260 * sizeof(ElevationTileClass));
        benchmark::DoNotOptimize(copy.data());
    });
}

// A 1,000-element line of the largest pen, gently sloped, from element column 200 to 1199, terrain or
// elevation.
void Line(benchmark::State& run, bool elevation)
{
    Scene& scene = TheScene();
    const MapElementPosition from = At(200, 300), to = At(200 + kLineElements - 1, 330);
    std::vector<ElevationTileClass> copy(std::size_t(260) * 12);
    int step = 0;
    const auto line = [&] {
        const std::int32_t value = elevation ? 20 + step % 2 : 2 + step % 2;
        ++step;
        const double seconds = Seconds([&] {
            if (elevation) {
                scene.editor->state.thisSelectedElevation = value;
                scene.editor->SetElevationLine(from.tile, from.element, to.tile, to.element);
            }
            else {
                scene.editor->state.thisSelectedTerrain = value;
                scene.editor->SetTerrainLine(from.tile, from.element, to.tile, to.element);
            }
        });
        const ElevationTileClass& tile = scene.Map().MapData.Data[std::size_t(to.tile)];
        if ((elevation ? tile.Elevations : tile.TerrainElements)[std::size_t(to.element)] != value)
            run.SkipWithError("the line wrote nothing");
        return seconds;
    };
    BesideFloor(run, line, [&] { return CopyLineBand(scene.Map(), copy); });
    run.SetItemsProcessed(run.iterations() * kLineElements);
    run.SetLabel("16 ms");
}

void BM_TerrainLine1000_Pen16(benchmark::State& run)
{
    Line(run, false);
}

void BM_ElevationLine1000_Pen16(benchmark::State& run)
{
    Line(run, true);
}

[[maybe_unused]] const bool kRegistered = [] {
    Case("terrain pencil step, largest pen", BM_TerrainPencilStep_Pen16_Drawing);
    Case("terrain pencil step, largest pen, with the back buffer", BM_TerrainPencilStep_Pen16_DrawingAndBackBuffer);
    Case("terrain line of 1,000 elements, largest pen", BM_TerrainLine1000_Pen16);
    Case("elevation line of 1,000 elements, largest pen", BM_ElevationLine1000_Pen16);
    return true;
}();

} // namespace

int main(int argc, char** argv)
{
    return RunBenchmarksOffscreen<QApplication>(argc, argv);
}
