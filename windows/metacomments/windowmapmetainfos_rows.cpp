// The meta comments window's cells, favourites, sorting, click routing and context menu.
#include "model/appsettings.h"
#include "model/metacommentlist.h"
#include "platform/macroman.h"
#include "resources/pictures.h"
#include "windows/common/listboxediting.h"
#include "windows/common/listwindowtasks.h"
#include "windows/elementsfileeditor/elementstablewidget.h"
#include "windows/metacomments/windowmapmetainfos.h"

#include <QHeaderView>
#include <QLabel>
#include <QMenu>

// Commits one edited cell. WriteThrough has to come first, because the stored bytes are then read
// back by the view's row number.
void WindowMapMetaInfos::ListBox1_CellAction(int row, int column)
{
    WriteThrough();
    // A character Mac Roman lacks is stored as "?": the cell shows what the map keeps.
    const QByteArray& stored = column == 0 ? Comments().Rows[std::size_t(row)].key : Comments().Rows[std::size_t(row)].value;
    const QString shown = MacRomanToString(stored);
    // Text that survived the trip to Mac Roman and back is left alone.
    if (shown != CellText(row, column))
        SetCellText(row, column, shown);
    MarkChanged(true);
}

// Sorts the view only; RowsChanged then reports the new order.
void WindowMapMetaInfos::ListBox1_SortColumn(int column)
{
    const bool ascending = ToggleSortIndicator(list_->horizontalHeader(), column);
    // Counted rather than set, so an enclosing stretch that raised it too stays in force.
    ++quiet_;
    list_->sortItems(column, ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
    --quiet_;
    // the order of the rows is the order the data file keeps
    RowsChanged();
}

// Gives the current row the chosen key and leaves its value as it is. No current row or an empty
// choice changes nothing.
void WindowMapMetaInfos::ContextualMenu1_Action(const QString& item)
{
    const int current = CurrentRow();
    if (current < 0 || current >= list_->rowCount() || item.isEmpty())
        return;
    SetCellText(current, 0, item);
    RowsChanged();
}

// An empty menu or a missing runMenu answers like a dismissed pop-up, so callers test only for
// null.
QAction* WindowMapMetaInfos::RunMenu(QMenu& menu, QPoint globalAt)
{
    if (menu.isEmpty() || !runMenu)
        return nullptr;
    return runMenu(menu, globalAt);
}

void WindowMapMetaInfos::PopupMenuFavorites(QPoint globalAt)
{
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("ContextualMenu1"));
    for (const QString& key : MetaFavoriteKeys())
        menu.addAction(key);
    // The action belongs to the local menu, so its text is taken before the menu goes out of
    // scope.
    if (const QAction* chosen = RunMenu(menu, globalAt))
        ContextualMenu1_Action(chosen->text());
}

void WindowMapMetaInfos::FillClipboardMenu(QMenu& menu)
{
    menu.clear();
    // Each entry shows its caption and keeps its command name as object name, which stays the same
    // whatever caption the application supplies.
    for (const QString& name : MetaContextMenuNames(State(), ClipboardHasText())) {
        if (name == QLatin1String("-"))
            menu.addSeparator();
        else
            menu.addAction(MenuCaption(name))->setObjectName(name);
    }
}

// The chosen command is handed on by its visible caption, not by its object name.
void WindowMapMetaInfos::PopupMenuClipboardHandling(QPoint globalAt)
{
    Event_Activate();
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("ContextualMenu2"));
    FillClipboardMenu(menu);
    if (const QAction* chosen = RunMenu(menu, globalAt))
        UnifiedCMMAction(chosen->text());
}

bool WindowMapMetaInfos::ListBox1_MouseDown(QPoint at, bool contextual, QPoint globalAt)
{
    if (!contextual)
        return false;
    // Below the last row rowAt gives -1: the selection then stays as it is, but the menu still
    // opens.
    const int row = list_->rowAt(at.y());
    // Left to the list, since a press here is meant for the favourites.
    if (row >= 0 && InFavoritesZone(at.x(), list_->columnWidth(0), Pictures::blacktriangleformenu().width()))
        return false;
    // the clipboard commands go to the row under the mouse, or to all the rows selected
    if (row >= 0 && list_->selectionModel()->selectedRows().size() <= 1)
        list_->setCurrentCell(row, 0, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    PopupMenuClipboardHandling(globalAt);
    return true;
}

void WindowMapMetaInfos::ListBox1_CellClick(int row, int column, int x, bool contextual, QPoint globalAt)
{
    if (row < 0 || row >= list_->rowCount())
        return;
    // With a first column 200 wide and a triangle 12 wide, the zone starts at x = 184. It is
    // tested before the contextual case, so either kind of click there opens the favourites. The
    // row is made current first because ContextualMenu1_Action writes to the current row.
    if (column == 0 && ColumnsEditable() && x >= list_->columnWidth(0) - 4 - Pictures::blacktriangleformenu().width()) {
        list_->setCurrentCell(row, 0, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        PopupMenuFavorites(globalAt);
    }
    else if (contextual) {
        PopupMenuClipboardHandling(globalAt);
    }
    else {
        // A table cell that was never filled has no item, and editItem needs one.
        if (!list_->item(row, column))
            SetCellText(row, column, QString());
        list_->editItem(list_->item(row, column));
    }
}

QString WindowMapMetaInfos::MenuCaption(const QString& name) const
{
    if (Services().menuCaption) {
        const QString caption = Services().menuCaption(name);
        if (!caption.isEmpty())
            return caption;
    }
    static const QHash<QString, QString> built = { { QStringLiteral("EditUndo"), QStringLiteral("&Undo") },
        { QStringLiteral("EditCut"), QStringLiteral("Cut") }, { QStringLiteral("EditCopy"), QStringLiteral("Copy") },
        { QStringLiteral("EditPaste"), QStringLiteral("Paste") }, { QStringLiteral("EditClear"), QStringLiteral("Clear") },
        { QStringLiteral("EditSelectAll"), QStringLiteral("Select all") },
        { QStringLiteral("EditSelectAllWithHeader"), QStringLiteral("Select all with header") } };
    // A name found in neither place gives an empty caption.
    return built.value(name);
}

void WindowMapMetaInfos::RowsRestored()
{
    // the rows are back as they were; the mark stays as the deletion or a later save left it
    WriteThrough();
}
