#pragma once

#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

// The bulk replacement window's rules without widgets: where its parts stand for a size, which menu items
// are enabled in a state, what the list's context menu offers and how two cells sort.

// Where the parts stand in a window of `size` (the content below the menu bar): the list from its top (35)
// down to the 35-pixel strip one pixel below it, the task buttons 0 to 6 centred in the strip, the
// progress bar 8 pixels below the strip's top and 8 pixels short of the right edge.
struct BulkReplacementLayout {
    QRect list;
    QRect strip; // always 800 wide
    int buttonTop = 0; // task buttons 0 to 6, 29 high
    int progressTop = 0;
    int progressWidth = 0;
};
BulkReplacementLayout BulkReplacementLayoutFor(QSize size);
constexpr int kBulkListTop = 35;
constexpr int kBulkStripHeight = 35;
constexpr int kBulkButtonHeight = 29;
constexpr int kBulkProgressLeft = 433;

struct BulkReplacementState {
    bool changed = false;
    bool hasPath = false; // a table file was read since the window was last set up
    int rowCount = 0;
    int selectedCount = 0;
    int undoLine = -1; // -1 none, 0 and above a row, -99 the whole list
    bool editorAvailable = true;
};
inline bool BulkUndoHeld(int undoLine)
{
    return undoLine >= 0 || undoLine == -99;
}
// Whether the item of that name is enabled; items without a rule are.
bool BulkMenuItemEnabled(const QString& name, const BulkReplacementState& state);

// The names of the context menu's entries, in order, separators as "-": undo; cut, copy and clear for a
// selected row; paste when the clipboard holds text; the two select-all commands when the list has rows.
QStringList BulkContextMenuNames(const BulkReplacementState& state, bool clipboardHasText);
