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

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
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

// The false colour of a terrain, as the scene's table gives it.
QRgb FalseColour(std::int32_t terrain)
{
    return qRgb(20 * terrain, 255 - 20 * terrain, 128) & 0xFFFFFFu;
}

// The half-side of the largest pen's square, in elements.
constexpr int kReach = kPenLargest - 2;

// What a pencil step should leave, worked out plainly: every element of the pen's square holds the new
// terrain unless it held the protected one, the ring around it is as it was, and every element written
// shows on the screen its false colour under the terrain mark (its edges left out, where the borders toward
// its neighbours fall). The mark's pixels are the ones the first step left in its element; they must be
// neither none nor all. Empty when the step did all that.
struct PencilCheck {
    std::vector<std::uint8_t> mark; // of the 8 x 8 inner pixels of an element, those of the mark
    QRgb markColour = 0;

    std::string Differs(const MapClass& map, const std::vector<std::int32_t>& before, int cx, int cy,
        std::int32_t terrain, const QImage& screen, bool firstStep)
    {
        const int side = 2 * kReach + 3;
        for (int dy = -kReach - 1; dy <= kReach + 1; ++dy)
            for (int dx = -kReach - 1; dx <= kReach + 1; ++dx) {
                const MapElementPosition place = map.ElementPosition(cx + dx, cy + dy);
                const std::int32_t value
                    = map.MapData.Data[std::size_t(place.tile)].TerrainElements[std::size_t(place.element)];
                const std::int32_t was = before[std::size_t((dy + kReach + 1) * side + dx + kReach + 1)];
                const bool inSquare = std::abs(dx) <= kReach && std::abs(dy) <= kReach;
                const std::int32_t wanted = inSquare && was != kProtected ? terrain : was;
                const std::string where = " at element offset " + std::to_string(dx) + ", " + std::to_string(dy);
                if (value != wanted)
                    return "terrain " + std::to_string(value) + " in place of " + std::to_string(wanted) + where;
                if (!inSquare || was == kProtected)
                    continue;
                const int left = (cx + dx) * 10 - 4000, top = (cy + dy) * 10 - 3000;
                if (firstStep && mark.empty()) {
                    for (int y = 1; y < 9; ++y)
                        for (int x = 1; x < 9; ++x) {
                            const QRgb pixel = screen.pixel(left + x, top + y) & 0xFFFFFFu;
                            mark.push_back(pixel != FalseColour(terrain));
                            if (mark.back())
                                markColour = pixel;
                        }
                    const auto marked = std::count(mark.begin(), mark.end(), 1);
                    if (marked == 0 || marked == std::ptrdiff_t(mark.size()))
                        return "the element under the pen shows no terrain mark over its false colour";
                }
                for (int y = 1; y < 9; ++y) {
                    const auto* row = reinterpret_cast<const QRgb*>(screen.constScanLine(top + y));
                    for (int x = 1; x < 9; ++x) {
                        const QRgb shown = row[left + x] & 0xFFFFFFu;
                        const QRgb expected = mark[std::size_t((y - 1) * 8 + x - 1)] ? markColour : FalseColour(terrain);
                        if (shown != expected)
                            return "pixel " + std::to_string(x) + ", " + std::to_string(y) + where + " shows "
                                + QString::number(shown, 16).toStdString() + " in place of "
                                + QString::number(expected, 16).toStdString();
                    }
                }
            }
        return {};
    }
};

// A drag to the right, one element a step, in the middle of the view; the value alternates so that every
// step writes. Each step is checked, untimed, against the terrain its square held before it.
void PencilSteps(benchmark::State& run, bool backBuffer)
{
    Scene& scene = TheScene();
    DrawingSurface g(scene.screen), b(scene.back);
    const QImage from = scene.screen.copy();
    int step = 0;
    PencilCheck check;
    std::vector<std::int32_t> before;
    const auto pencil = [&] {
        const int cx = 4000 / 10 + 96 + step % 64, cy = 3000 / 10 + 54;
        const MapElementPosition place = At(cx, cy);
        const std::int32_t terrain = 2 + step % 2;
        scene.editor->state.thisSelectedTerrain = terrain;
        const bool firstStep = step == 0;
        ++step;
        before.clear();
        for (int dy = -kReach - 1; dy <= kReach + 1; ++dy)
            for (int dx = -kReach - 1; dx <= kReach + 1; ++dx) {
                const MapElementPosition at = At(cx + dx, cy + dy);
                before.push_back(scene.Map().MapData.Data[std::size_t(at.tile)].TerrainElements[std::size_t(at.element)]);
            }
        const double seconds = Seconds([&] {
            scene.editor->SetTerrainPencil(&g, place.tile, place.element, backBuffer ? &b : nullptr);
            benchmark::DoNotOptimize(scene.screen.constBits());
        });
        std::string wrong = check.Differs(scene.Map(), before, cx, cy, terrain, scene.screen, firstStep);
        if (wrong.empty() && backBuffer)
            wrong = check.Differs(scene.Map(), before, cx, cy, terrain, scene.back, false);
        if (!wrong.empty())
            run.SkipWithError(("the pencil step is not the one expected: " + wrong).c_str());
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

// The element columns and rows a line's check looks at: the line's band and a margin past the pen's reach.
constexpr int kLineLeft = 200, kLineTop = 300, kLineBottom = 330;
constexpr int kBandLeft = kLineLeft - kReach - 4, kBandRight = kLineLeft + kLineElements - 1 + kReach + 4;
constexpr int kBandTop = kLineTop - kReach - 4, kBandBottom = kLineBottom + kReach + 4;

// For each element column of the band, the rows the line's strokes cover: the points of Bresenham's walk
// from the line's start to its end, worked out here on their own, each the centre of the pen's square.
std::vector<std::pair<int, int>> CoveredRows()
{
    std::vector<std::pair<int, int>> rows(std::size_t(kBandRight - kBandLeft + 1), { 1 << 30, -(1 << 30) });
    const int dx = kLineElements - 1, dy = kLineBottom - kLineTop;
    int y = kLineTop, d = 2 * dy - dx;
    for (int x = kLineLeft; x < kLineLeft + kLineElements; ++x) {
        for (int column = x - kReach; column <= x + kReach; ++column) {
            auto& [low, high] = rows[std::size_t(column - kBandLeft)];
            low = std::min(low, y - kReach);
            high = std::max(high, y + kReach);
        }
        if (d < 0)
            d += 2 * dy;
        else {
            d += 2 * (dy - dx);
            ++y;
        }
    }
    return rows;
}

// A 1,000-element line of the largest pen, gently sloped, from element column 200 to 1199, terrain or
// elevation. Each line is checked, untimed, over its band and a margin: every element its strokes cover
// holds the value (but a terrain the pens may not replace), every other one what it held before.
void Line(benchmark::State& run, bool elevation)
{
    Scene& scene = TheScene();
    const MapElementPosition from = At(kLineLeft, kLineTop), to = At(kLineLeft + kLineElements - 1, kLineBottom);
    std::vector<ElevationTileClass> copy(std::size_t(260) * 12);
    const std::vector<std::pair<int, int>> covered = CoveredRows();
    std::vector<std::int32_t> before;
    const auto valueAt = [&](int x, int y) -> std::int32_t& {
        const MapElementPosition place = At(x, y);
        ElevationTileClass& tile = scene.Map().MapData.Data[std::size_t(place.tile)];
        return (elevation ? tile.Elevations : tile.TerrainElements)[std::size_t(place.element)];
    };
    int step = 0;
    const auto line = [&] {
        const std::int32_t value = elevation ? 20 + step % 2 : 2 + step % 2;
        ++step;
        before.clear();
        for (int y = kBandTop; y <= kBandBottom; ++y)
            for (int x = kBandLeft; x <= kBandRight; ++x)
                before.push_back(valueAt(x, y));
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
        std::size_t at = 0;
        for (int y = kBandTop; y <= kBandBottom; ++y)
            for (int x = kBandLeft; x <= kBandRight; ++x) {
                const std::int32_t was = before[at++];
                const auto [low, high] = covered[std::size_t(x - kBandLeft)];
                const bool stroked = y >= low && y <= high && (elevation || was != kProtected);
                const std::int32_t wanted = stroked ? value : was;
                if (valueAt(x, y) != wanted) {
                    run.SkipWithError(("the line is not the one expected: element " + std::to_string(x) + ", "
                        + std::to_string(y) + " holds " + std::to_string(valueAt(x, y)) + " in place of "
                        + std::to_string(wanted))
                                          .c_str());
                    return seconds;
                }
            }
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
