#include "editor/canvas/canvascontroller.h"
#include "editor/windoweditor.h"
#include "model/appsettings.h"
#include "platform/userdialogs.h"

#include <QApplication>

// The edit mode setters. Each leaves roof editing, sets the mode, repaints, sets the Edit menu's captions
// and the canvas cursor for the tool, and last updates the layers window's line of selected values.

namespace {

bool IsToolOfLosView(int tool)
{
    return tool >= 70 && tool <= 73;
}

} // namespace

void WindowEditor::SetTerrainEditMode(int tool)
{
    LeaveRoofEditMode(false);
    state.thisMode = kModeTerrain + tool;
    Repaint();
    SetMenubarItemEditCaptions(tool);
    // Tool 1 is the way back from Vorazo bridge data editing: the palette's terrain tools return.
    if (tool == 1)
        services.setToolsForVorazoBridge(false);
    SetModeEditCursor();
    ShowSelectedValuesInWindowLayers();
}

void WindowEditor::SetVorazoBridgeEditMode(int tool)
{
    // Only VE2 maps keep Vorazo bridge data; on any other map the edits would be lost on saving.
    const MapClass* map = state.thisWindowMap.get();
    if (!map || !map->IsVE2()) {
        QApplication::beep();
        return;
    }
    LeaveRoofEditMode(false);
    state.thisMode = kModeVorazoBridge + tool;
    Repaint();
    SetMenubarItemEditCaptions(tool);
    if (tool == 2)
        services.setToolsForVorazoBridge(true);
    SetModeEditCursor();
    ShowSelectedValuesInWindowLayers();
}

void WindowEditor::SetElevationEditMode(int tool)
{
    LeaveRoofEditMode(false);
    state.thisMode = kModeElevation + tool;
    Repaint();
    SetMenubarItemEditCaptions(tool);
    SetModeEditCursor();
    if (settings_.gWindowTerrainHideToggle)
        services.hideTerrainTable();
    ShowSelectedValuesInWindowLayers();
}

void WindowEditor::SetLosEditMode(int tool)
{
    if (!state.thisWindowLOS) {
        TellUser(QStringLiteral("you must load a LOS-file or generate LOS before editing it!"));
        return;
    }
    LeaveRoofEditMode(false);
    SetGrid(0, "MenuVisibilityGridNone");
    if (IsToolOfLosView(tool)) {
        state.thisLOSView = tool - 70;
        if (state.thisMode < kModeLos || state.thisMode >= kModeRoof)
            state.thisMode = kModeLosViewPoint;
    }
    else {
        state.thisMode = kModeLos + tool;
    }
    Repaint();
    SetMenubarItemEditCaptions(tool);
    SetModeEditCursor();
    if (settings_.gWindowTerrainHideToggle)
        services.hideTerrainTable();
    ShowSelectedValuesInWindowLayers();
}

void WindowEditor::MsgNoLOSfileLoaded()
{
    QApplication::beep();
    TellUser(CanvasController::NoLosTableText());
}
