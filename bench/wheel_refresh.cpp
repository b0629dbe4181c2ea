// A wheel step over a 1920 x 1080 canvas of a 600 x 400-tile map at scale 5 with false colours on: the step
// moves the scroll bar, the bar's change takes the offsets and the minimap frame afresh and recomposes the
// view into the kept back buffer. Against it, in the same run, the composition alone of the same views,
// and the floor: a plain copy of the screen image's bytes. The step should cost little beyond the
// composition.

#include <benchmark/benchmark.h>

#include "bench/support/benchmain.h"
#include "bench/support/besidefloor.h"
#include "bench/support/editorscene.h"
#include "bench/support/screencopy.h"

#include <QApplication>

#include <cstring>
#include <map>
#include <string>

namespace {

constexpr QSize kCanvas(1920, 1080);
// Sixteen wheel steps down, sixteen back up.
constexpr int kStepsEachWay = 16;

// A background picture, the minimap and the coordinates on, in a window whose canvas is 1920 x 1080.
struct Scene : EditorScene {
    Scene()
        : EditorScene({ .falseColours = true })
    {
        QImage background(Map().MapPixelWidth(), Map().MapPixelHeight(), QImage::Format_RGB555);
        for (int y = 0; y < background.height(); ++y)
            std::memset(background.scanLine(y), 0x40 + (y % 64), std::size_t(background.bytesPerLine()));
        editor->state.thisWindowLayer[0] = background;
        editor->state.thisWindowMiniMapPicture = QImage(480, 320, QImage::Format_RGB32);
        editor->state.thisCoordinatesOn = true;
        // The scroll bars bring the view from the map's corner to the scene's offset, as the wheel does.
        const QPoint view(editor->state.thisXOffset, editor->state.thisYOffset);
        editor->state.thisXOffset = 0;
        editor->state.thisYOffset = 0;
        // The window grows until its canvas is exactly the size asked for.
        editor->resize(kCanvas + QSize(40, 80));
        editor->AdjustControlsOnThisWindow(true, true, true);
        editor->resize(editor->size() + kCanvas - editor->Canvas()->size());
        editor->AdjustControlsOnThisWindow(true, true, true);
        const int wheelStep = settings.gMouseWheelResolution;
        editor->MouseWheelAction(view.x() / wheelStep, view.y() / wheelStep, {});
    }

    // What the view at vertical offset `y` must look like, painted once, untimed, by a painter of its own
    // that keeps nothing from an earlier paint, where the timed steps start from what the editor's painter
    // kept.
    const QImage& ViewAt(int y)
    {
        auto& view = views[y];
        if (view.isNull()) {
            const int kept = editor->state.thisYOffset;
            editor->state.thisYOffset = y;
            CanvasPaint().Compose(view, kCanvas.width(), kCanvas.height(), EditorCanvasPaintInput(*editor));
            // The view itself shows what the map holds: every element wholly in it its terrain's colour.
            const int ex = int(editor->state.thisXOffset) / Map().MapWidthOfElement;
            const int ey = y / Map().MapHeightOfElement;
            if (notShown.empty())
                notShown = FirstElementNotShown(view, ex, ex + kCanvas.width() / Map().MapWidthOfElement + 1, ey,
                    ey + kCanvas.height() / Map().MapHeightOfElement + 1);
            editor->state.thisYOffset = kept;
        }
        return view;
    }
    std::map<int, QImage> views;
    std::string notShown; // where a view painted afresh failed to show the map, empty while none has
};

// Whether the editor's back buffer holds the view at its offset (see ViewAt); sets the case's error if not.
void CheckView(benchmark::State& run, Scene& scene)
{
    WindowEditor& editor = *scene.editor;
    std::string difference = FirstPixelDifference(
        editor.state.thisCanvas1Contents, scene.ViewAt(editor.state.thisYOffset), "the view painted afresh");
    if (difference.empty())
        difference = scene.notShown;
    if (!difference.empty())
        run.SkipWithError(difference.c_str());
}

Scene& TheScene()
{
    static Scene scene;
    return scene;
}

int StepOf(std::int64_t iteration)
{
    return iteration % (2 * kStepsEachWay) < kStepsEachWay ? 1 : -1;
}

// The same views as the wheel steps below, composed straight into the back buffer.
void BM_Compose_WheelStepViews(benchmark::State& run)
{
    Scene& scene = TheScene();
    WindowEditor& editor = *scene.editor;
    if (editor.Canvas()->size() != kCanvas) {
        run.SkipWithError("the canvas did not get its size");
        return;
    }
    const int start = editor.state.thisYOffset;
    std::int64_t iteration = 0;
    const auto compose = [&] {
        editor.state.thisYOffset += 3 * StepOf(iteration++);
        const double seconds = Seconds([&] {
            EditorCanvasPaint(editor).Compose(
                editor.state.thisCanvas1Contents, kCanvas.width(), kCanvas.height(), EditorCanvasPaintInput(editor));
            benchmark::DoNotOptimize(editor.state.thisCanvas1Contents.constBits());
        });
        CheckView(run, scene);
        return seconds;
    };
    ScreenCopy copy(kCanvas);
    BesideFloor(run, compose, [&] { return copy.Seconds(); });
    editor.state.thisYOffset = start;
    run.SetLabel("16 ms");
}

// One wheel step of 3 pixels: the bar, the offsets, the minimap frame and the recomposed back buffer.
void BM_WheelStep_Refresh(benchmark::State& run)
{
    Scene& scene = TheScene();
    WindowEditor& editor = *scene.editor;
    const int start = editor.state.thisYOffset;
    editor.MouseWheelAction(0, 1, {});
    if (editor.state.thisYOffset != start + 3) {
        run.SkipWithError("the wheel step did not move the view");
        return;
    }
    editor.MouseWheelAction(0, -1, {});
    std::int64_t iteration = 0;
    const auto step = [&] {
        const int before = editor.state.thisYOffset;
        const int by = StepOf(iteration++);
        const double seconds = Seconds([&] {
            editor.MouseWheelAction(0, by, {});
            benchmark::DoNotOptimize(editor.state.thisCanvas1Contents.constBits());
        });
        if (editor.state.thisYOffset != before + 3 * by)
            run.SkipWithError("the wheel step did not move the view");
        else
            CheckView(run, scene);
        return seconds;
    };
    ScreenCopy copy(kCanvas);
    BesideFloor(run, step, [&] { return copy.Seconds(); });
    run.SetLabel("16 ms");
}

[[maybe_unused]] const bool kRegistered = [] {
    Case("compose the views of a wheel step", BM_Compose_WheelStepViews);
    Case("refresh after a wheel step", BM_WheelStep_Refresh);
    return true;
}();

} // namespace

int main(int argc, char** argv)
{
    // The editor window is made but never shown.
    return RunBenchmarksOffscreen<QApplication>(argc, argv);
}
