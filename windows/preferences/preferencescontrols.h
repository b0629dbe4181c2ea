#pragma once

#include <QImage>
#include <QRect>

#include <vector>

class WindowPreferences;

// The preferences window's controls as data: one row per control, in the order the window creates them. The
// rows fall into seven creation runs of sequence 1-50, 51-100 and so on; a page that arrives later puts its rows
// in place by their sequence numbers.

enum class ControlKind {
    TabPanel,
    StaticText,
    EditField,
    CheckBox,
    Canvas,
    RadioButton,
    PopupMenu,
    Rectangle,
    PushButton,
    Separator,
    GroupBox,
    BevelButton,
    Listbox,
};

// A handler of Action (check boxes, radio buttons, push and bevel buttons), Change (pop-up menus), TextChange
// (edit fields) or Open (any kind): the control that raised the event is the window's Sender().
using ControlEvent = void (WindowPreferences::*)();
// A handler of MouseDown: the point in the control; true when it has dealt with the click.
using ControlMouseDown = bool (WindowPreferences::*)(int x, int y);

enum ControlStyle : unsigned {
    kPlain = 0,
    kBold = 1u << 0,
    kMultiLine = 1u << 1,
    kChecked = 1u << 2, // a check box created ticked
    kCentered = 1u << 3,
    kUnderlined = 1u << 4,
    kHidden = 1u << 5,
    kDisabled = 1u << 6,
    kDefaultButton = 1u << 7,
};

struct ControlRow {
    int sequence = 0; // 1 to 349: the place in the window's creation order
    const char* name = nullptr; // the control's name, an array's name for its members
    int index = -1; // the member's Index; -1 for a control outside an array
    ControlKind kind = ControlKind::StaticText;
    int page = 0; // TabPanelIndex: 1 "General" .. 9 "About"; 0 for the tab panel itself
    const char* parent = nullptr; // a group box or canvas of the same page; none: the tab panel
    QRect rect; // Left, Top, Width, Height in the window's content area, at the window's design size
    const char* text = nullptr; // caption or text; a pop-up's rows, each ended by "\n"
    int textSize = 12; // pixels
    unsigned style = kPlain;
    int listIndex = 0; // a pop-up's chosen row once built; -1 none
    const QImage& (*picture)() = nullptr; // a canvas's backdrop, a bevel button's icon
    const char* helpTag = nullptr;
    unsigned textColor = 0; // RRGGBB; black when 0
    const char* group = nullptr; // the radio group of a radio button outside an array; none: its own name
    ControlEvent action = nullptr; // Action, Change or TextChange, by kind
    ControlEvent open = nullptr;
    ControlMouseDown mouseDown = nullptr;
};

// The rows of the Layers, Colors, OVM widths, Keys and About pages, which BuildRows adds to the others.
void AppendLayersAndColorsRows(std::vector<ControlRow>& rows);
void AppendWidthsKeysAndAboutRows(std::vector<ControlRow>& rows);

// Every row, in creation order.
const std::vector<ControlRow>& PreferencesControlRows();

// The rows of one creation run (0 to 6): sequence 50 × run + 1 to 50 × run + 50.
std::vector<const ControlRow*> PreferencesControlRun(int run);

// The caption of page `page` (1 to 9).
const char* PreferencesPageCaption(int page);
constexpr int kPreferencesPageCount = 9;
