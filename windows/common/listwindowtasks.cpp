/*
 * Carries out the row tasks and Edit commands on a table lent by its window, and keeps no state of
 * its own. A command arrives as a caption, is matched against the window's current captions, and
 * either acts on the table or goes back to the window through a hook. Row changes made here raise
 * the caller's `quiet` counter before and lower it after, so nested changes still count as the
 * program's own. Undo text is handed over before the rows go, since it is read from them.
 */
#include "windows/common/listwindowtasks.h"

#include "windows/common/listboxediting.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QMenu>
#include <QMimeData>
#include <QTableWidget>
#include <QWheelEvent>

void SetUpListEditorTable(QTableWidget* list, QObject* viewportWatcher)
{
    list->verticalHeader()->hide();
    list->setShowGrid(false);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    list->horizontalHeader()->setSectionsClickable(true);
    list->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    list->horizontalHeader()->setHighlightSections(false);
    list->setWordWrap(false);
    // In a scroll area the viewport receives the mouse and wheel events, so a filter on the table
    // itself would miss them.
    list->viewport()->installEventFilter(viewportWatcher);
}

int ListInsertRow(int task, int current, int rows)
{
    // With 5 rows and row 4 current, task 0 gives 4 and task 1 gives 5, which appends. An empty
    // list gives 0.
    if (rows > 0 && current >= 0)
        return task == 0 ? current : (current == rows - 1 ? rows : current + 1);
    return rows;
}

void InsertListRow(QTableWidget* list, int at, int& quiet)
{
    ++quiet;
    list->insertRow(at);
    --quiet;
}

bool DuplicateListRow(QTableWidget* list, int current, int columns, int& quiet)
{
    if (current < 0 || current >= list->rowCount()) {
        QApplication::beep();
        return false;
    }
    ++quiet;
    // The copy goes below, so `current` still points at the source row while its cells are cloned.
    // A cell without an item stays without one.
    list->insertRow(current + 1);
    for (int column = 0; column < columns; ++column)
        if (const QTableWidgetItem* item = list->item(current, column))
            list->setItem(current + 1, column, item->clone());
    --quiet;
    return true;
}

bool DeleteListRows(QTableWidget* list, int current, int& quiet, const ListDeleteHooks& hooks)
{
    const int selected = int(list->selectionModel()->selectedRows().size());
    if (selected < 2) {
        if (current < 0 || current >= list->rowCount()) {
            QApplication::beep();
            return false;
        }
        // The row's text has to be kept while the row still exists; after removeRow the index
        // means the row that followed.
        hooks.keepRow(current);
        ++quiet;
        list->removeRow(current);
        --quiet;
        hooks.changed();
        // The following row has moved up into `current`. Removing row 4 of 5 leaves 4 rows, so the
        // selection falls back to row 3.
        if (list->rowCount() > 0)
            list->selectRow(std::min(current, list->rowCount() - 1));
        return true;
    }
    hooks.keepAll();
    ++quiet;
    gmEditClearListBoxAction(list);
    --quiet;
    hooks.changed();
    return true;
}

void ListEditCommand(
    QTableWidget* list, const QString& caption, bool& selectAllIncludesHeader, int& quiet, const ListEditHooks& hooks)
{
    const auto is = [&](const char* name) {
        return caption.compare(hooks.caption(QString::fromLatin1(name)), hooks.captionCase) == 0;
    };
    const bool hasRows = list->rowCount() > 0;
    if (is("EditSelectAll")) {
        if (hasRows)
            gmSelectAllAction(list, selectAllIncludesHeader);
    }
    else if (is("EditSelectAllWithHeader")) {
        if (hasRows)
            gmSelectAllWithHeaderAction(list, selectAllIncludesHeader);
    }
    else if (is("EditCopy")) {
        if (hasRows && hooks.fileLoaded())
            gmEditCopyListBoxAction(list, selectAllIncludesHeader);
    }
    else if (is("EditClear")) {
        if (hasRows)
            hooks.deleteRows();
    }
    else if (is("EditCut")) {
        // The row test comes first, so fileLoaded, which may speak to the user, is not asked for
        // an empty list.
        if (hasRows && hooks.fileLoaded()) {
            gmEditCopyListBoxAction(list, selectAllIncludesHeader);
            hooks.deleteRows();
        }
    }
    else if (is("EditPaste")) {
        // Unlike the other clipboard commands, paste needs no rows, so an empty list can be
        // filled.
        if (hooks.fileLoaded()) {
            ++quiet;
            gmEditPasteListBoxAction(list);
            --quiet;
            hooks.changed();
        }
    }
    else if (is("EditUndo")) {
        if (hooks.undoHeld())
            hooks.undo();
    }
}

void FillListContextMenu(QMenu& menu, const QStringList& names, QObject* context,
    const std::function<QString(const QString& name)>& caption, const std::function<void(const QString&)>& run)
{
    menu.clear();
    for (const QString& name : names) {
        if (name == QLatin1String("-")) {
            menu.addSeparator();
            continue;
        }
        const QString text = caption(name);
        QAction* entry = menu.addAction(text);
        entry->setObjectName(name);
        // The entry keeps its own copy of the caption, so it runs the text it was shown with even
        // if the window's captions change later.
        QObject::connect(entry, &QAction::triggered, context, [run, text] { run(text); });
    }
}

bool ClipboardHasText()
{
    const QMimeData* data = QApplication::clipboard()->mimeData();
    return data && data->hasText();
}

QString ListUndoTextOfAll(int rows, const std::function<QString(int row)>& rowText)
{
    QString text;
    for (int row = 0; row < rows; ++row)
        text += rowText(row) + u'\r';
    return text;
}

QStringList ListUndoLines(const QString& undoText)
{
    // "a\rb\r" splits into "a", "b" and an empty tail. An empty text splits into one empty string,
    // so dropping the last leaves no rows, while a lone CR gives back one empty row.
    QStringList lines = undoText.split(u'\r');
    lines.removeLast(); // what follows the last CR
    return lines;
}

bool ToggleSortIndicator(QHeaderView* header, int column)
{
    const bool same = header->isSortIndicatorShown() && header->sortIndicatorSection() == column;
    // A first press on column 2 gives ascending, a second finds it ascending there and gives
    // descending, a third ascending again.
    const bool ascending = !same || header->sortIndicatorOrder() == Qt::DescendingOrder;
    header->setSortIndicatorShown(true);
    header->setSortIndicator(column, ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
    return ascending;
}

void ListWindowWheel(QTableWidget* list, QWheelEvent* event)
{
    gmMouseWheelActionListboxes(list, event->angleDelta().x() / 120, -event->angleDelta().y() / 120);
    event->accept();
}

void ListViewportWheel(QTableWidget* list, QWheelEvent* event)
{
    gmMouseWheelActionListboxes(list, 0, -event->angleDelta().y() / 120);
}
