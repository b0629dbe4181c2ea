/*
 * Answers the meta comments window's questions from plain values: a size, a state snapshot or a
 * mouse position. The window collects its state once and asks about each menu item with it; rules
 * shared with other list windows are passed on to the common list functions.
 */
#include "windows/metacomments/metacommentsrules.h"

#include "windows/common/listeditorrules.h"

MetaCommentsLayout MetaCommentsLayoutFor(QSize size)
{
    MetaCommentsLayout layout { ListStripLayoutFor(size) };
    const int columns = size.width() - 20;
    layout.keyColumnWidth = columns / 2;
    // The value column takes the remainder, so an odd width loses no pixel: 505 gives 485, split
    // into 242 and 243.
    layout.valueColumnWidth = columns - layout.keyColumnWidth;
    return layout;
}

const QStringList& MetaEnabledItemNames()
{
    static const QStringList names = { "EditUndo", "EditSelectAll", "EditSelectAllWithHeader", "EditCopy", "EditClear",
        "EditCut", "MenuFileSave", "MenuFileSaveAs", "ExportExportMetaTXT", "ExportExportMetaXML",
        "ExportExportMetaHTML", "ImportImportMapMetaXML", "AddAddMapMetaXML" };
    return names;
}

bool MetaMenuItemEnabled(const QString& name, const MetaCommentsState& state)
{
    if (name == QLatin1String("MenuFileSave"))
        return state.mapOpen && (state.mapChanged || state.commentsChanged);
    // The prefix covers the TXT, XML and HTML exports together.
    if (name.startsWith(QLatin1String("ExportExportMeta")))
        return state.mapOpen && state.rowCount > 0;
    if (name == QLatin1String("MenuFileSaveAs") || name == QLatin1String("ImportImportMapMetaXML")
        || name == QLatin1String("AddAddMapMetaXML"))
        return state.mapOpen;
    // A name the shared rule gives no answer for counts as enabled.
    return ListEditItemEnabled(name, state.undoLine, state.rowCount, state.selectedCount).value_or(true);
}

QStringList MetaContextMenuNames(const MetaCommentsState& state, bool clipboardHasText)
{
    return ListContextMenuNames(ListUndoHeld(state.undoLine), state.currentRowValid || state.selectedCount > 1,
        clipboardHasText, state.rowCount);
}

const QStringList& MetaFavoriteKeys()
{
    static const QStringList keys = { "Author", "AuthorOriginal", "Date", "ElementsFile", "Game", "Mod", "Scenario",
        "Battle", "Operation", "Campaign", "Theater", "War", "MapName", "MapDate", "MapLocation", "MapCountry",
        "MapWeather", "MapSeason", "Features", "Special", "RevisionHistory", "RevisionVersion", "RevisionAuthor",
        "RevisionDate" };
    return keys;
}

bool InFavoritesZone(int x, int keyColumnWidth, int triangleWidth)
{
    // With a column of 240 and a triangle of 8, x from 228 to 239 counts. ListPressed and
    // MetaCellDelegate use the same 4 pixel margin on their own, so change them together.
    return x >= keyColumnWidth - 4 - triangleWidth && x < keyColumnWidth;
}
