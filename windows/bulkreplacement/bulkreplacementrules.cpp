#include "windows/bulkreplacement/bulkreplacementrules.h"

#include "windows/common/listcontextmenunames.h"

BulkReplacementLayout BulkReplacementLayoutFor(QSize size)
{
    BulkReplacementLayout layout;
    const int listHeight = size.height() - kBulkStripHeight - kBulkListTop;
    layout.list = QRect(0, kBulkListTop, size.width(), listHeight);
    layout.strip = QRect(0, kBulkListTop + listHeight + 1, 800, kBulkStripHeight);
    layout.buttonTop = layout.strip.top() + (kBulkStripHeight - kBulkButtonHeight) / 2;
    layout.progressTop = layout.strip.top() + 8;
    layout.progressWidth = size.width() - kBulkProgressLeft - 8;
    return layout;
}

bool BulkMenuItemEnabled(const QString& name, const BulkReplacementState& state)
{
    if (name == QLatin1String("EditUndo"))
        return BulkUndoHeld(state.undoLine);
    if (name == QLatin1String("EditSelectAll") || name == QLatin1String("EditSelectAllWithHeader")
        || name == QLatin1String("FileElementsSaveAs"))
        return state.rowCount > 0;
    if (name == QLatin1String("EditCopy") || name == QLatin1String("EditClear") || name == QLatin1String("EditCut"))
        return state.selectedCount > 0;
    if (name == QLatin1String("FileElementsSave"))
        return state.changed && state.hasPath;
    if (name == QLatin1String("MenuVisibilityShowEditor"))
        return state.editorAvailable;
    return true;
}

QStringList BulkContextMenuNames(const BulkReplacementState& state, bool clipboardHasText)
{
    return ListContextMenuNames(
        BulkUndoHeld(state.undoLine), state.selectedCount > 0, clipboardHasText, state.rowCount);
}
