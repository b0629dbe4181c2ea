#pragma once

#include "windows/common/listeditorrules.h"

// The meta comments window's rules without widgets: where its parts stand for a size, which menu items it
// enables in a state, what its context menu offers, its favourite keys and where a key cell's triangle is.

// Where the parts stand in a window whose content (below the menu bar) is `size`: the list over the strip,
// the key and value columns sharing the width less 20 for the scroll bar.
struct MetaCommentsLayout : ListStripLayout {
    int keyColumnWidth = 0;
    int valueColumnWidth = 0;
};
MetaCommentsLayout MetaCommentsLayoutFor(QSize size);

struct MetaCommentsState {
    bool mapOpen = false;
    bool mapChanged = false; // one of the open map's file parts has unsaved changes
    bool commentsChanged = false;
    int rowCount = 0;
    int selectedCount = 0;
    bool currentRowValid = false;
    int undoLine = -1; // -1 none, 0 and above a removed row, -99 the whole list
};

// The items whose enabling the window decides while it is in front, in the order it decides them.
const QStringList& MetaEnabledItemNames();
// Whether the item of that name is enabled; only the names above are asked.
bool MetaMenuItemEnabled(const QString& name, const MetaCommentsState& state);

// The names of the context menu's entries, in order, separators as "-": undo when held; cut, copy and clear
// for a current row or several selected; paste when the clipboard holds text; the two select-all commands
// when the list has rows.
QStringList MetaContextMenuNames(const MetaCommentsState& state, bool clipboardHasText);

// The keys the favourites pop-up offers, in its order.
const QStringList& MetaFavoriteKeys();

// Whether `x`, measured from a key cell's left edge, lies on the strip at the cell's right end that opens the
// favourites: `triangleWidth` + 4 pixels wide, up to the cell's width.
bool InFavoritesZone(int x, int keyColumnWidth, int triangleWidth);
