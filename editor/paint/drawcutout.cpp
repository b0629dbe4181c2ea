#include "editor/paint/drawcutout.h"

#include "editor/windoweditorstate.h"
#include "model/appsettings.h"

#include <algorithm>
#include <array>

void CanvasDrawRoofCutOut(DrawingSurface* g, const WindowEditorState& state, const AppSettings& settings,
    DrawingSurface::Coord xOffset, DrawingSurface::Coord yOffset, bool shiftDown)
{
    using Coord = DrawingSurface::Coord;
    if (!g)
        return;
    g->ForeColor = settings.gColorCutOut;
    if (state.thisMode == 527) {
        if (0 <= state.thisCutOutX0 && state.thisCutOutX0 < state.thisCutOutX1 && 0 <= state.thisCutOutY0
            && state.thisCutOutY0 < state.thisCutOutY1)
            g->FillCheckerRect(Coord(state.thisCutOutLeft) - xOffset, Coord(state.thisCutOutTop) - yOffset,
                Coord(state.thisCutOutX1) - state.thisCutOutX0, Coord(state.thisCutOutY1) - state.thisCutOutY0);
        return;
    }
    if (state.thisMode != 528)
        return;
    const int count = std::clamp(state.thisCutOutPolygonCount, 0, int(state.thisCutOutPolygonX.size()));
    std::array<Coord, 12> xs {}, ys {};
    for (int i = 0; i < count; ++i) {
        xs[std::size_t(i)] = Coord(state.thisCutOutPolygonX[std::size_t(i)]) - xOffset;
        ys[std::size_t(i)] = Coord(state.thisCutOutPolygonY[std::size_t(i)]) - yOffset;
    }
    if (state.thisCutOutPolygonDone && !shiftDown) {
        g->FillCheckerPolygon(std::span(xs.data(), std::size_t(count)), std::span(ys.data(), std::size_t(count)));
        return;
    }
    constexpr int kArm = 3;
    for (int i = 0; i < count; ++i) {
        g->PenWidth = g->PenHeight = std::max(1, settings.gPenSizeCutOutAsterix);
        const Coord x = xs[std::size_t(i)], y = ys[std::size_t(i)];
        g->DrawLine(x - kArm, y, x + kArm, y);
        g->DrawLine(x, y - kArm, x, y + kArm);
        g->PenWidth = g->PenHeight = std::max(1, settings.gPenSizeCutOutDoneLine);
        if (i > 0)
            g->DrawLine(xs[std::size_t(i - 1)], ys[std::size_t(i - 1)], x, y);
    }
    if (state.thisCutOutPolygonDone && count > 1)
        g->DrawLine(xs[std::size_t(count - 1)], ys[std::size_t(count - 1)], xs[0], ys[0]);
}
