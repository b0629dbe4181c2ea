// The meta comments window's row tasks, favourites, sorting, click routing, Edit commands and undo.
#include "model/appsettings.h"
#include "model/metacommentlist.h"
#include "platform/macroman.h"
#include "resources/pictures.h"
#include "windows/common/listboxediting.h"
#include "windows/common/listwindowtasks.h"
#include "windows/elementsfileeditor/elementstablewidget.h"
#include "windows/help/helptopics.h"
#include "windows/help/windowhelp.h"
#include "windows/metacomments/windowmapmetainfos.h"

#include <QHeaderView>
#include <QLabel>
#include <QMenu>

void WindowMapMetaInfos::ThisBevelButtonTask(int task)
{
    const int current = CurrentRow();
    const int rows = list_->rowCount();
    switch (task) {
    case 0:
    case 1: {
        const int at = ListInsertRow(task, current, rows);
        InsertListRow(list_, at, quiet_);
        SetCellText(at, 0, QString());
        SetCellText(at, 1, QString());
        RowsEdited();
        return;
    }
    case 2:
        if (DuplicateListRow(list_, current, 2, quiet_))
            RowsEdited();
        return;
    case 3:
        DeleteListRows(list_, current, quiet_,
            { [this](int row) { StoreActualLineToUndoElement(row); }, [this] { StoreAllLinesToUndoElement(); },
                [this] { RowsEdited(); } });
        return;
    case 4:
    case 5:
        SetListTextSize(ListTextSize() + (task == 4 ? -1 : 1));
        return;
    case 6:
        OpenHelpAt(kHelpRowExpansions, true);
        return;
    default:
        return;
    }
}

void WindowMapMetaInfos::AllColumnsEditable(bool editable)
{
    // Both columns keep editable cells: the window opens a cell itself on a click, in either mode. The type
    // decides whether the key cells' triangles open the favourites and whether F2 edits.
    columnsEditable_ = editable;
    list_->setEditTriggers(editable ? QAbstractItemView::EditKeyPressed : QAbstractItemView::NoEditTriggers);
}

void WindowMapMetaInfos::CheckBoxDragReorderAction(bool on)
{
    list_->SetDragReorder(on);
    const bool reorder = list_->DragReorder();
    dragSwitch_->setPixmap(
        QPixmap::fromImage(reorder ? Pictures::greybuttonDragReorderON() : Pictures::greybuttonDragReorderOFF()));
    AllColumnsEditable(!reorder);
}

void WindowMapMetaInfos::ListBox1_CellAction(int row, int column)
{
    WriteThrough();
    // A character Mac Roman lacks is stored as "?": the cell shows what the map keeps.
    const QByteArray& stored = column == 0 ? Comments().Rows[std::size_t(row)].key : Comments().Rows[std::size_t(row)].value;
    const QString shown = MacRomanToString(stored);
    if (shown != CellText(row, column))
        SetCellText(row, column, shown);
    MarkChanged(true);
}

void WindowMapMetaInfos::ListBox1_SortColumn(int column)
{
    QHeaderView* header = list_->horizontalHeader();
    const bool same = header->isSortIndicatorShown() && header->sortIndicatorSection() == column;
    const Qt::SortOrder order
        = same && header->sortIndicatorOrder() == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    header->setSortIndicatorShown(true);
    header->setSortIndicator(column, order);
    ++quiet_;
    list_->sortItems(column, order);
    --quiet_;
    // the order of the rows is the order the data file keeps
    RowsEdited();
}

void WindowMapMetaInfos::ContextualMenu1_Action(const QString& item)
{
    const int current = CurrentRow();
    if (current < 0 || current >= list_->rowCount() || item.isEmpty())
        return;
    SetCellText(current, 0, item);
    RowsEdited();
}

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
    if (const QAction* chosen = RunMenu(menu, globalAt))
        ContextualMenu1_Action(chosen->text());
}

void WindowMapMetaInfos::FillClipboardMenu(QMenu& menu)
{
    menu.clear();
    for (const QString& name : MetaContextMenuNames(State(), ClipboardHasText())) {
        if (name == QLatin1String("-"))
            menu.addSeparator();
        else
            menu.addAction(MenuCaption(name))->setObjectName(name);
    }
}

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
    const int row = list_->rowAt(at.y());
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
    if (column == 0 && columnsEditable_ && x >= list_->columnWidth(0) - 4 - Pictures::blacktriangleformenu().width()) {
        list_->setCurrentCell(row, 0, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        PopupMenuFavorites(globalAt);
    }
    else if (contextual) {
        PopupMenuClipboardHandling(globalAt);
    }
    else {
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
    return built.value(name);
}

void WindowMapMetaInfos::UnifiedCMMAction(const QString& command)
{
    ListEditCommand(list_, command, settings_.gSelectAllIncludesHeader, quiet_,
        { [this](const QString& name) { return MenuCaption(name); }, Qt::CaseInsensitive, [] { return true; },
            [this] { ThisBevelButtonTask(3); }, [this] { RowsEdited(); },
            [this] { return MetaUndoHeld(thisUndoLine); }, [this] { RestoreFromUndo(); } });
}

void WindowMapMetaInfos::StoreActualLineToUndoElement(int row)
{
    if (row < 0 || row >= list_->rowCount())
        return;
    thisUndoElement = CellText(row, 0) + u'\t' + CellText(row, 1);
    thisUndoLine = row;
}

void WindowMapMetaInfos::StoreAllLinesToUndoElement()
{
    thisUndoElement = ListUndoTextOfAll(
        list_->rowCount(), [this](int row) { return CellText(row, 0) + u'\t' + CellText(row, 1); });
    thisUndoLine = -99;
}

void WindowMapMetaInfos::RestoreFromUndo()
{
    const auto fill = [this](int row, const QString& line) {
        const QStringList fields = line.split(u'\t');
        SetCellText(row, 0, fields.value(0));
        SetCellText(row, 1, fields.value(1));
    };
    if (thisUndoLine == -99) {
        const QStringList lines = ListUndoLines(thisUndoElement);
        ++quiet_;
        list_->setRowCount(0);
        list_->setRowCount(int(lines.size()));
        --quiet_;
        for (int row = 0; row < lines.size(); ++row)
            fill(row, lines.at(row));
        gmSelectAllListboxEntries(list_, false);
    }
    else if (thisUndoLine >= 0) {
        const int row = std::min(thisUndoLine, list_->rowCount());
        InsertListRow(list_, row, quiet_);
        fill(row, thisUndoElement);
    }
    thisUndoLine = -1;
    thisUndoElement.clear();
    // the rows are back as they were; the mark stays as the deletion or a later save left it
    WriteThrough();
}
