/*
 * Builds a list's context menu group by group, putting a separator in front of a group where
 * earlier items need parting from it.
 */
#include "windows/common/listcontextmenunames.h"

QStringList ListContextMenuNames(bool undoHeld, bool rowCommands, bool clipboardHasText, int rowCount)
{
    QStringList names;
    if (undoHeld)
        names << QStringLiteral("EditUndo");
    if (rowCommands) {
        if (undoHeld)
            names << QStringLiteral("-");
        names << QStringLiteral("EditCut") << QStringLiteral("EditCopy") << QStringLiteral("EditClear");
    }
    if (clipboardHasText) {
        // After Cut, Copy and Clear, Paste joins their group without a line; straight after Undo
        // it needs one.
        if (undoHeld && !rowCommands)
            names << QStringLiteral("-");
        names << QStringLiteral("EditPaste");
    }
    if (rowCount > 0) {
        if (!names.isEmpty())
            names << QStringLiteral("-");
        names << QStringLiteral("EditSelectAll") << QStringLiteral("EditSelectAllWithHeader");
    }
    return names;
}
