#include "windows/metacomments/metacommentsrules.h"

#include "windows/common/listcontextmenunames.h"

MetaCommentsLayout MetaCommentsLayoutFor(QSize size)
{
    MetaCommentsLayout layout;
    const int listHeight = size.height() - kMetaBarHeight;
    layout.list = QRect(0, 0, size.width(), listHeight);
    const int columns = size.width() - 20;
    layout.keyColumnWidth = columns / 2;
    layout.valueColumnWidth = columns - layout.keyColumnWidth;
    layout.bar = QRect(0, listHeight + 1, 800, kMetaBarHeight);
    layout.buttonTop = layout.bar.top() + (kMetaBarHeight - kMetaButtonHeight) / 2;
    layout.switchTop = layout.bar.top() + (kMetaBarHeight - kMetaSwitchHeight) / 2;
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
    if (name == QLatin1String("EditUndo"))
        return MetaUndoHeld(state.undoLine);
    if (name == QLatin1String("EditSelectAll") || name == QLatin1String("EditSelectAllWithHeader"))
        return state.rowCount > 0;
    if (name == QLatin1String("EditCopy") || name == QLatin1String("EditClear") || name == QLatin1String("EditCut"))
        return state.selectedCount > 0;
    if (name == QLatin1String("MenuFileSave"))
        return state.mapOpen && (state.mapChanged || state.commentsChanged);
    if (name.startsWith(QLatin1String("ExportExportMeta")))
        return state.mapOpen && state.rowCount > 0;
    if (name == QLatin1String("MenuFileSaveAs") || name == QLatin1String("ImportImportMapMetaXML")
        || name == QLatin1String("AddAddMapMetaXML"))
        return state.mapOpen;
    return true;
}

QStringList MetaContextMenuNames(const MetaCommentsState& state, bool clipboardHasText)
{
    return ListContextMenuNames(MetaUndoHeld(state.undoLine), state.currentRowValid || state.selectedCount > 1,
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
    return x >= keyColumnWidth - 4 - triangleWidth && x < keyColumnWidth;
}
