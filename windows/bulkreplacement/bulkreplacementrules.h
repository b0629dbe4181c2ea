#pragma once

#include "windows/common/listeditorrules.h"

// The bulk replacement window's rules without widgets: where its parts stand for a size, which menu items
// are enabled in a state, what the list's context menu offers and how two cells sort.

// Where the parts stand in a window of `size` (the content below the menu bar): the list from its top (35)
// over the strip of task buttons, the progress bar 8 pixels below the strip's top and 8 pixels short of the
// right edge.
struct BulkReplacementLayout : ListStripLayout {
    int progressTop = 0;
    int progressWidth = 0;
};
BulkReplacementLayout BulkReplacementLayoutFor(QSize size);
constexpr int kBulkListTop = 35;
constexpr int kBulkProgressLeft = 433;

struct BulkReplacementState {
    bool changed = false;
    bool hasPath = false; // a table file was read since the window was last set up
    int rowCount = 0;
    int selectedCount = 0;
    int undoLine = -1; // -1 none, 0 and above a row, -99 the whole list
    bool editorAvailable = true;
};
// Whether the item of that name is enabled; items without a rule are.
bool BulkMenuItemEnabled(const QString& name, const BulkReplacementState& state);

// The names of the context menu's entries, in order, separators as "-": undo; cut, copy and clear for a
// selected row; paste when the clipboard holds text; the two select-all commands when the list has rows.
QStringList BulkContextMenuNames(const BulkReplacementState& state, bool clipboardHasText);
