// The roof tools of the canvas: pointing at a roof, the rectangle and polygon cut-outs, and erasing.
#include "editor/canvas/canvascontroller.h"
#include "editor/canvas/pointerreadout.h"
#include "editor/windoweditorstate.h"
#include "model/mapclass.h"

#include <cstdlib>

namespace {

// Within 5 pixels of a vertex on both axes.
bool NearVertex(int vertexX, int vertexY, int x, int y)
{
    return std::abs(vertexX - x) < 6 && std::abs(vertexY - y) < 6;
}

} // namespace

// Pointing gets canvas pixels because it adds the scroll offset itself; the other tools use the
// map pixels of the click geometry. Erasing acts on the press alone, so that dragging on does not
// erase further roofs.
void CanvasController::RoofBlock(const ClickGeometry& at, int x, int y, bool first)
{
    switch (state_.thisMode - kModeRoof) {
    case 25:
        MouseDownRoofPointingAction(x, y);
        break;
    case 27:
        RoofRectangle(at, first);
        break;
    case 28:
        if (first)
            RoofPolygonPress(at);
        else
            RoofPolygonDrag(at);
        break;
    case 30: {
        if (!first)
            break;
        const MapClass& map = Map();
        if (map.Roof.First()) {
            // Where roofs overlap, the current roof wins over the first of the list.
            const RoofCoordinatesClass* current = state_.thisRoofHighlighted;
            if (!current || !current->PointInside(at.mapX, at.mapY))
                state_.thisRoofHighlighted = map.LocateRoof(at.mapX, at.mapY);
        }
        host_.EraseRoofOrBridgeGraphics(false);
        host_.Repaint(false);
        break;
    }
    default:
        break;
    }
}

void CanvasController::MouseDownRoofPointingAction(int x, int y)
{
    if (!state_.thisWindowMap || !Map().Roof.First())
        return;
    state_.thisRoofHighlighted = Map().LocateRoof(x + state_.thisXOffset, y + state_.thisYOffset);
    host_.Repaint(false);
}

// The press fixes the corner X0, Y0 and each drag step moves the opposite corner X1, Y1. Starting
// a rectangle drops the highlighted roof and the previous cut-out.
void CanvasController::RoofRectangle(const ClickGeometry& at, bool first)
{
    if (first) {
        state_.thisRoofHighlighted = nullptr;
        state_.DefineCutOutAsEmpty();
        state_.thisCutOutLeft = at.mapX;
        state_.thisCutOutTop = at.mapY;
        state_.thisCutOutX0 = at.mapX;
        state_.thisCutOutY0 = at.mapY;
        host_.Repaint(false);
        return;
    }
    // Compared with the previous corner, so it must come before X1 and Y1 are overwritten. Going
    // from 120 back to 110 needs a full repaint to remove the old outline; a growing rectangle is
    // just drawn again.
    const bool shrinks = at.mapX < state_.thisCutOutX1 || at.mapY < state_.thisCutOutY1;
    state_.thisCutOutX1 = at.mapX;
    state_.thisCutOutY1 = at.mapY;
    if (state_.thisCoordinatesOn) {
        CoordinatesReadout readout;
        const bool flat = state_.thisCutOutX0 == state_.thisCutOutX1 || state_.thisCutOutY0 == state_.thisCutOutY1;
        readout.cutOutVisible = !flat;
        if (!flat)
            readout.cutOut
                = CutOutReadoutText(state_.thisCutOutX0, state_.thisCutOutY0, state_.thisCutOutX1, state_.thisCutOutY1);
        host_.ShowCoordinates(readout);
    }
    if (shrinks)
        host_.Repaint(false);
    else
        host_.DrawCutOut();
}

// A press does one of three things: with Shift on a finished polygon it looks for a vertex to
// drag, with no polygon or a finished one it starts anew, and otherwise it closes the polygon or
// adds a vertex. The stored picture is dropped when the outline starts over or is completed, as it
// belongs to an earlier shape.
void CanvasController::RoofPolygonPress(const ClickGeometry& at)
{
    auto& s = state_;
    s.thisRoofHighlighted = nullptr;
    s.thisCutOutX0 = s.thisCutOutY0 = s.thisCutOutX1 = s.thisCutOutY1 = -1;
    // Limits the stored count to the array size, so that the search below cannot run past the
    // arrays.
    const int count = std::clamp(s.thisCutOutPolygonCount, 0, int(s.thisCutOutPolygonX.size()));
    const bool shift = modifiers_.testFlag(Qt::ShiftModifier);
    if (s.thisCutOutPolygonDone && shift) {
        if (s.thisCutOutPolygonSelectedIdx == -1)
            for (int i = 0; i < count; ++i)
                if (NearVertex(
                        s.thisCutOutPolygonX[std::size_t(i)], s.thisCutOutPolygonY[std::size_t(i)], at.mapX, at.mapY)) {
                    s.thisCutOutPolygonSelectedIdx = i;
                    break;
                }
    }
    else if (count < 1 || s.thisCutOutPolygonDone) {
        s.thisCutOutPolygonDone = false;
        s.thisCutOutLeft = at.mapX;
        s.thisCutOutTop = at.mapY;
        s.thisCutOutPolygonX[0] = at.mapX;
        s.thisCutOutPolygonY[0] = at.mapY;
        s.thisCutOutPolygonCount = 1;
        s.thisCutOutPolygonPict = QImage();
        if (s.thisCutOutPolygonSelectedIdx >= 0)
            s.thisCutOutPolygonSelectedIdx = -1;
    }
    else {
        // A press near the first vertex closes the polygon and stores no new point. With that
        // vertex at 100, 100, a press at 104, 97 closes it and one at 106, 100 does not.
        const bool closes = NearVertex(s.thisCutOutPolygonX[0], s.thisCutOutPolygonY[0], at.mapX, at.mapY);
        s.thisCutOutPolygonDone = closes;
        s.thisCutOutPolygonSelectedIdx = -1;
        if (closes) {
            s.thisCutOutPolygonPict = QImage();
        }
        else {
            // The 11th vertex closes the polygon by itself: there is never a 12th.
            if (count >= 10) {
                s.thisCutOutPolygonDone = true;
                s.thisCutOutPolygonPict = QImage();
            }
            // The count from before this press is the index of the new vertex: with 10 stored, the
            // point goes to index 10 and the count becomes 11.
            s.thisCutOutPolygonX[std::size_t(count)] = at.mapX;
            s.thisCutOutPolygonY[std::size_t(count)] = at.mapY;
            s.thisCutOutPolygonCount = count + 1;
        }
    }
    host_.DrawCutOut();
}

// Moves the vertex that RoofPolygonPress picked, straight to the pointer; Shift must stay down for
// each step.
void CanvasController::RoofPolygonDrag(const ClickGeometry& at)
{
    auto& s = state_;
    if (!s.thisCutOutPolygonDone || !modifiers_.testFlag(Qt::ShiftModifier))
        return;
    const int picked = s.thisCutOutPolygonSelectedIdx;
    // A press that hit no vertex leaves the index at -1, and the drag then changes nothing on the
    // outline.
    if (picked < 0 || picked >= std::min(s.thisCutOutPolygonCount, int(s.thisCutOutPolygonX.size()))) {
        s.thisCutOutPolygonSelectedIdx = -1;
        return;
    }
    s.thisCutOutPolygonX[std::size_t(picked)] = at.mapX;
    s.thisCutOutPolygonY[std::size_t(picked)] = at.mapY;
    s.thisCutOutPolygonPict = QImage();
    // The repaint comes first to remove the old outline; the new one is then drawn on top.
    host_.Repaint(false);
    host_.DrawCutOut();
    if (s.thisCoordinatesOn) {
        CoordinatesReadout readout;
        readout.cutOutVisible = true;
        readout.cutOut = QStringLiteral("Dragging to x=%1 y=%2").arg(at.mapX).arg(at.mapY);
        host_.ShowCoordinates(readout);
    }
}
