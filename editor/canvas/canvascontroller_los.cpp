// The LOS tools of the canvas: selecting the viewing deployment tile and writing what it sees of others.
#include "editor/canvas/canvascontroller.h"
#include "editor/windoweditorstate.h"
#include "model/losdataclass.h"
#include "model/loswritestyles.h"

void CanvasController::LosBlock(const ClickGeometry& at, bool first)
{
    LosDataClass* table = state_.thisWindowLOS.get();
    if (!table) {
        host_.Beep();
        host_.Message(NoLosTableText());
        return;
    }
    // Only deployment tiles of the table: past the last whole tile of a row (a map whose width is no
    // multiple of 3) the number would name a tile of the next row.
    const int column = DivOrZero(at.mapX, at.megaTileWidth);
    const int row = DivOrZero(at.mapY, at.megaTileHeight);
    if (column >= table->MegaTilesX() || row >= table->MegaTilesY())
        return;
    const int target = row * table->MegaTilesX() + column;

    const int tool = state_.thisMode - kModeLos;
    if (tool == 19) {
        state_.thisDeployHighlighted = target;
        host_.Repaint(false);
        return;
    }
    if (tool < 21 || tool > 23)
        return;
    const int viewer = state_.thisDeployHighlighted;
    if (!table->Contains(viewer)) {
        host_.Beep();
        host_.Message(NoLosTileSelectedText());
        return;
    }
    if (tool == 23 && !first && target == state_.thisDeployLastVisited)
        return;
    const LosEditTool edit = tool == 21 ? LosEditTool::SetVisible
        : tool == 22                    ? LosEditTool::SetUnvisible
                                        : LosEditTool::Invert;
    const std::array<bool, 4> written
        = WriteLosPair(*table, viewer, target, edit, state_.thisLOSWritingStyle, state_.thisLOSView);
    for (bool layer : written)
        if (layer)
            host_.MarkChanged(4);
    host_.Repaint(false);
    if (tool == 23)
        state_.thisDeployLastVisited = target;
}
