#pragma once

#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

#include <optional>

// The rules the list editors (the elements file editor, the bulk replacement, the meta comments) share,
// without widgets: where the list and the strip of task buttons stand, the Edit items' enabling, the undo
// record and the context menu.

// Where the list and the strip below it stand in a window whose content (below the menu bar) is `content`:
// the list over the whole width from `listTop` down to the 35-pixel strip one pixel below it, the task
// buttons (29 high) and the drag-reorder switch (26 high) centred in the strip.
struct ListStripLayout {
    QRect list;
    QRect strip; // always 800 wide
    int buttonTop = 0;
    int switchTop = 0;
};
ListStripLayout ListStripLayoutFor(QSize content, int listTop = 0);
constexpr int kListStripHeight = 35;
constexpr int kListButtonHeight = 29;
constexpr int kListSwitchHeight = 26;

// Whether the undo record holds rows: -1 none, 0 and above one row, -99 the whole list.
inline bool ListUndoHeld(int undoLine)
{
    return undoLine >= 0 || undoLine == -99;
}

// Whether an Edit item is enabled: Undo while an undo is held, the two Select All while the list has rows,
// Cut, Copy and Clear while rows are selected. Nothing for any other item.
std::optional<bool> ListEditItemEnabled(const QString& name, int undoLine, int rowCount, int selectedCount);

// The context menu of a list editor by its items' names, "-" a separator: Undo while an undo is held; Cut,
// Copy and Clear when there are rows to work on (`rowCommands`); Paste when the clipboard holds text; Select
// All, without and with the heading row, when the list has rows.
QStringList ListContextMenuNames(bool undoHeld, bool rowCommands, bool clipboardHasText, int rowCount);
