#include "editor/windoweditor.h"

#include "platform/userdialogs.h"

#include <QApplication>

// The edit mode setters. These first forms only set the mode; the canvas input fills them in.

void WindowEditor::SetTerrainEditMode(int tool)
{
    state.thisMode = kModeTerrain + tool;
    Repaint();
}

void WindowEditor::SetVorazoBridgeEditMode(int tool)
{
    state.thisMode = kModeVorazoBridge + tool;
    Repaint();
}

void WindowEditor::SetElevationEditMode(int tool)
{
    state.thisMode = kModeElevation + tool;
    Repaint();
}

void WindowEditor::SetLosEditMode(int tool)
{
    if (!state.thisWindowLOS)
        return;
    if (tool >= 70 && tool <= 73) {
        state.thisLOSView = tool - 70;
        if (state.thisMode < kModeLos || state.thisMode > kModeLos + 99)
            state.thisMode = kModeLosViewPoint;
    } else {
        state.thisMode = kModeLos + tool;
    }
    Repaint();
}

void WindowEditor::MsgNoLOSfileLoaded()
{
    QApplication::beep();
    TellUser(QStringLiteral("LOS-editing is currently disabled. You must load a LOS-file, or generate new LOS, to enable "
                            "LOS-editing!"));
}
