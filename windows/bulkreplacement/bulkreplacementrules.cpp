#include "windows/bulkreplacement/bulkreplacementrules.h"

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
    QStringList names;
    const bool undo = BulkUndoHeld(state.undoLine);
    if (undo)
        names << QStringLiteral("EditUndo");
    const bool rowCommands = state.selectedCount > 0;
    if (rowCommands) {
        if (undo)
            names << QStringLiteral("-");
        names << QStringLiteral("EditCut") << QStringLiteral("EditCopy") << QStringLiteral("EditClear");
    }
    if (clipboardHasText) {
        if (undo && !rowCommands)
            names << QStringLiteral("-");
        names << QStringLiteral("EditPaste");
    }
    if (state.rowCount > 0) {
        if (!names.isEmpty())
            names << QStringLiteral("-");
        names << QStringLiteral("EditSelectAll") << QStringLiteral("EditSelectAllWithHeader");
    }
    return names;
}
