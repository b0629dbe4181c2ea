/*
 * Works out the bulk replacement window's layout and menu states from plain values, leaving what
 * all list editors share to the common list rules.
 */
#include "windows/bulkreplacement/bulkreplacementrules.h"

#include "windows/common/listeditorrules.h"

BulkReplacementLayout BulkReplacementLayoutFor(QSize size)
{
    BulkReplacementLayout layout { ListStripLayoutFor(size, kBulkListTop) };
    layout.progressTop = layout.strip.top() + 8;
    // A content 540 wide gives 540 - 433 - 8 = 99; below 441 the result is negative and the caller
    // must clamp it.
    layout.progressWidth = size.width() - kBulkProgressLeft - 8;
    return layout;
}

bool BulkMenuItemEnabled(const QString& name, const BulkReplacementState& state)
{
    if (name == QLatin1String("FileElementsSaveAs"))
        return state.rowCount > 0;
    if (name == QLatin1String("FileElementsSave"))
        return state.changed && state.hasPath;
    if (name == QLatin1String("MenuVisibilityShowEditor"))
        return state.editorAvailable;
    // Names the common rules do not know give no value and count as enabled.
    return ListEditItemEnabled(name, state.undoLine, state.rowCount, state.selectedCount).value_or(true);
}

QStringList BulkContextMenuNames(const BulkReplacementState& state, bool clipboardHasText)
{
    return ListContextMenuNames(
        ListUndoHeld(state.undoLine), state.selectedCount > 0, clipboardHasText, state.rowCount);
}
