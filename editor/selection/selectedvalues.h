#pragma once

#include <QString>
#include <QStringList>

#include <optional>

class TerrainElementListClass;
class WindowEditorState;

// The selected terrain of the editor and what the windows beside it show of the selection, without widgets.

// Makes `value` the selected terrain. The one it replaces joins the recent list (places 0 to 9, at the lowest
// free place) unless it is the default element, is listed already or no place is free; the list never moves.
void SelectTerrain(WindowEditorState& state, int value, int defaultTerrain);

// The layers palette's status line for the edit mode in force: what is edited, and in the terrain and
// elevation modes the value a click writes. Empty (the line stays as it is) below the terrain modes.
// `treePatchName` is the name of the tree patch that the tree patch tool places, when one is chosen.
std::optional<QString> LayersStatusText(
    const WindowEditorState& state, const TerrainElementListClass* table, const std::optional<QString>& treePatchName);

// The rows of the weather pop-up for a map type: mud and snow, or from VHMT on with the desert.
QStringList MudOrSnowRows(int mapType);
