/*
 * Works out layout, item enabling and menu contents for the list editors from plain values, so the
 * callers pass in sizes, counts and flags and no widget is touched.
 */
#include "windows/common/listeditorrules.h"

ListStripLayout ListStripLayoutFor(QSize content, int listTop)
{
    ListStripLayout layout;
    // With a content of 800 by 600 and listTop 0, the list is 565 high and the strip starts at
    // 566. The buttons then stand at 569 (6 spare pixels halved) and the switch at 570 (9 halved,
    // rounded down).
    const int listHeight = content.height() - kListStripHeight - listTop;
    layout.list = QRect(0, listTop, content.width(), listHeight);
    layout.strip = QRect(0, listTop + listHeight + 1, 800, kListStripHeight);
    layout.buttonTop = layout.strip.top() + (kListStripHeight - kListButtonHeight) / 2;
    layout.switchTop = layout.strip.top() + (kListStripHeight - kListSwitchHeight) / 2;
    return layout;
}

std::optional<bool> ListEditItemEnabled(const QString& name, int undoLine, int rowCount, int selectedCount)
{
    if (name == QLatin1String("EditUndo"))
        return ListUndoHeld(undoLine);
    if (name == QLatin1String("EditSelectAll") || name == QLatin1String("EditSelectAllWithHeader"))
        return rowCount > 0;
    if (name == QLatin1String("EditCopy") || name == QLatin1String("EditClear") || name == QLatin1String("EditCut"))
        return selectedCount > 0;
    // No value differs from false: it says that the name, EditPaste for example, is not decided by
    // this rule.
    return std::nullopt;
}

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
        // Paste follows the row commands without a line, so it needs its own only directly after
        // Undo.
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
