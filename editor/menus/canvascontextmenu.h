#pragma once

#include <QString>

#include <functional>
#include <optional>
#include <vector>

class TerrainElementListClass;
class WindowEditorState;
struct AppSettings;

// What choosing an entry of the canvas's contextual menu does. The menu is read by these actions, never by
// the entries' texts, so a terrain named "LOS road" is still a terrain and a roof entry still jumps.
struct CanvasMenuAction {
    enum class Kind {
        Separator,
        EditCommand, // value: an EditCommand
        RoofInformations,
        LosTool, // value: the tool number 19, 21, 22 or 23
        Elevation, // value: the elevation
        Terrain, // value: the terrain element number
        ToolButton, // value: the palette button 1 to 10
        GotoRoof, // the menu bar's "Goto roof" submenu; a chosen entry's value is the roof's index
        GotoBridge, // the menu bar's "Goto bridge" submenu; 0 the blown, 1 the repaired bridge
    };
    enum EditCommand { Undo, Cut, Copy, Paste, Clear, DefineRoof };

    Kind kind = Kind::Separator;
    int value = 0;

    bool operator==(const CanvasMenuAction&) const = default;
};

// One entry of the menu: its text and its action. Entries that show an item of the menu bar itself (the Edit
// commands, "Show roof informations" and the two goto submenus) name that item; the menu shows the item, so
// its caption, state and submenu are the menu bar's.
struct CanvasMenuEntry {
    QString text;
    CanvasMenuAction action;
    QString menuBarItem;

    bool IsSeparator() const { return action.kind == CanvasMenuAction::Kind::Separator; }
};

// A tool button of the palette as the menu offers it: its own shown and enabled states (not the palette
// window's) and its help tag.
struct ToolButtonState {
    bool visible = false;
    bool enabled = false;
    QString helpTag;
};

// What a contextual click on the canvas comes to: a menu of entries, or a value picked under the pointer
// (the eyedropper setting), or a beep where the eyedropper finds nothing.
struct CanvasContextMenu {
    std::vector<CanvasMenuEntry> entries;
    std::optional<CanvasMenuAction> picked; // a Terrain or Elevation action: run at once, no menu
    bool beep = false;
    // Whether a menu is to be shown: false when the click picked (or beeped).
    bool Shows() const { return !picked && !beep; }
};

struct CanvasContextMenuInput {
    const WindowEditorState& state;
    const AppSettings& settings;
    const TerrainElementListClass* table = nullptr; // null: every terrain is unnamed
    // Button 1 to 10 of the tool palette; unset or empty: the buttons as the palette sets them up.
    std::function<std::optional<ToolButtonState>(int index)> toolButton;
    // The current caption of a menu bar item, for the entries that show one.
    std::function<QString(const QString& itemName)> caption;
};

// The menu for a contextual click at canvas point (x, y), for the edit mode in force. The roof under the
// pointer must already be highlighted (roof modes). No map, a point beside the map's picture or a mode
// without a menu give no entry.
CanvasContextMenu BuildCanvasContextMenu(const CanvasContextMenuInput& input, int x, int y);

// Tool buttons 1 to 10 as the palette sets them up for the state: button 2 only on VE2 maps, buttons 5 and 7
// to 10 disabled and 6 the brush while Vorazo bridge data is edited.
ToolButtonState DefaultToolButton(const WindowEditorState& state, int index);

// "007", "1234": a terrain element number with at least three digits. "Elev 07", "Elev -05": elevations.
QString TerrainNumberWord(int value);
QString ElevationNumberWord(int value);
// The entry text of a terrain element: its number and the name of the regular entry with that class number,
// or " unknown terrain".
QString TerrainItemText(const TerrainElementListClass* table, int value);

// The four LOS tools of the menu with their texts.
struct LosToolItem {
    const char* text;
    int tool;
};
inline constexpr LosToolItem kLosToolItems[4] = { { "select LOS tile-tool", 19 }, { "set LOS visible-tool", 21 },
    { "set LOS invisible-tool", 22 }, { "invert LOS-tool", 23 } };
