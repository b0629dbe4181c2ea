// The bulk replacement window's row tasks, Edit commands, context menu and undo of deleted rows.
#include "model/appsettings.h"
#include "windows/bulkreplacement/bulkreplacementmenubar.h"
#include "windows/bulkreplacement/windowdatabulkactions.h"
#include "windows/common/listboxediting.h"
#include "windows/elementsfileeditor/elementstablewidget.h"
#include "windows/help/helptopics.h"
#include "windows/help/windowhelp.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QMenu>
#include <QMimeData>
#include <QTableWidget>

namespace {

bool ClipboardHasText()
{
    const QMimeData* data = QApplication::clipboard()->mimeData();
    return data && data->hasText();
}

} // namespace

int WindowDataBulkActions::CurrentRow() const
{
    return static_cast<const ElementsTableWidget*>(list_)->ListIndex();
}

int WindowDataBulkActions::ListTextSize() const
{
    return list_->font().pointSize();
}

void WindowDataBulkActions::ThisBevelButtonTask(int task)
{
    const int current = CurrentRow();
    const int rows = list_->rowCount();
    switch (task) {
    case 0:
    case 1: {
        int at = rows;
        if (rows > 0 && current >= 0)
            at = task == 0 ? current : (current == rows - 1 ? rows : current + 1);
        ++quiet_;
        list_->insertRow(at);
        --quiet_;
        MarkChanged(true);
        break;
    }
    case 2:
        if (current < 0 || current >= rows) {
            QApplication::beep();
            return;
        }
        ++quiet_;
        list_->insertRow(current + 1);
        for (int column = 0; column < list_->columnCount(); ++column)
            if (const QTableWidgetItem* item = list_->item(current, column))
                list_->setItem(current + 1, column, item->clone());
        --quiet_;
        MarkChanged(true);
        break;
    case 3: {
        const int selected = int(list_->selectionModel()->selectedRows().size());
        if (selected < 2) {
            if (current < 0 || current >= rows) {
                QApplication::beep();
                return;
            }
            StoreActualLineToUndoElement(current);
            ++quiet_;
            list_->removeRow(current);
            --quiet_;
            MarkChanged(true);
            if (list_->rowCount() > 0)
                list_->selectRow(std::min(current, list_->rowCount() - 1));
            break;
        }
        StoreAllLinesToUndoElement();
        ++quiet_;
        gmEditClearListBoxAction(list_);
        --quiet_;
        MarkChanged(true);
        break;
    }
    case 4:
    case 5: {
        QFont font = list_->font();
        // no bound but the one a font has: at least one point
        font.setPointSize(std::max(1, font.pointSize() + (task == 4 ? -1 : 1)));
        list_->setFont(font);
        list_->verticalHeader()->setDefaultSectionSize(QFontMetrics(font).height() + 6);
        return;
    }
    case 6:
        OpenHelpAt(kHelpRowBulkReplacement, true);
        return;
    case 7:
        ActionReplaceData();
        return;
    default:
        return;
    }
    Event_EnableMenuItems();
}

void WindowDataBulkActions::UnifiedCMMAction(const QString& caption)
{
    const auto is = [&](const char* name) {
        return caption.compare(MenuCaption(QString::fromLatin1(name)), Qt::CaseInsensitive) == 0;
    };
    const bool hasRows = list_->rowCount() > 0;
    if (is("EditSelectAll")) {
        if (hasRows)
            gmSelectAllAction(list_, settings_.gSelectAllIncludesHeader);
    }
    else if (is("EditSelectAllWithHeader")) {
        if (hasRows)
            gmSelectAllWithHeaderAction(list_, settings_.gSelectAllIncludesHeader);
    }
    else if (is("EditCopy")) {
        if (hasRows)
            gmEditCopyListBoxAction(list_, settings_.gSelectAllIncludesHeader);
    }
    else if (is("EditClear")) {
        if (hasRows)
            ThisBevelButtonTask(3);
    }
    else if (is("EditCut")) {
        if (hasRows) {
            gmEditCopyListBoxAction(list_, settings_.gSelectAllIncludesHeader);
            ThisBevelButtonTask(3);
        }
    }
    else if (is("EditPaste")) {
        ++quiet_;
        gmEditPasteListBoxAction(list_);
        --quiet_;
        MarkChanged(true);
    }
    else if (is("EditUndo")) {
        if (BulkUndoHeld(thisUndoLine))
            RestoreFromUndo();
    }
    Event_EnableMenuItems();
}

void WindowDataBulkActions::PopupMenuClipboardHandling(QMenu& menu)
{
    menu.clear();
    for (const QString& name : BulkContextMenuNames(State(), ClipboardHasText())) {
        if (name == QLatin1String("-")) {
            menu.addSeparator();
            continue;
        }
        const QString caption = MenuCaption(name);
        QAction* entry = menu.addAction(caption);
        entry->setObjectName(name);
        connect(entry, &QAction::triggered, this, [this, caption] { UnifiedCMMAction(caption); });
    }
}

void WindowDataBulkActions::StoreActualLineToUndoElement(int row)
{
    if (row < 0 || row >= list_->rowCount())
        return;
    thisUndoElement = QStringList { CellText(row, 0), CellText(row, 1), CellText(row, 2), CellText(row, 3) }.join(u'\t');
    thisUndoLine = row;
}

void WindowDataBulkActions::StoreAllLinesToUndoElement()
{
    thisUndoElement.clear();
    for (int row = 0; row < list_->rowCount(); ++row)
        thisUndoElement += QStringList { CellText(row, 0), CellText(row, 1), CellText(row, 2), CellText(row, 3) }.join(
                               u'\t')
            + u'\r';
    thisUndoLine = -99;
}

void WindowDataBulkActions::RestoreFromUndo()
{
    const auto fill = [this](int row, const QString& line) {
        const QStringList fields = line.split(u'\t');
        for (int column = 0; column < 4; ++column)
            SetCellText(row, column, column < fields.size() ? fields.at(column) : QString());
    };
    if (thisUndoLine == -99) {
        QStringList lines = thisUndoElement.split(u'\r');
        lines.removeLast(); // what follows the last CR
        SetRowCount(0);
        SetRowCount(int(lines.size()));
        for (int row = 0; row < lines.size(); ++row)
            fill(row, lines.at(row));
        gmSelectAllListboxEntries(list_, false);
    }
    else if (thisUndoLine >= 0) {
        const int row = std::min(thisUndoLine, list_->rowCount());
        ++quiet_;
        list_->insertRow(row);
        --quiet_;
        fill(row, thisUndoElement);
    }
    thisUndoLine = -1;
    thisUndoElement.clear();
    Event_EnableMenuItems();
}
