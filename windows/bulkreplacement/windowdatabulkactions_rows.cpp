// The bulk replacement window's row tasks, Edit commands, context menu and undo of deleted rows.
#include "model/appsettings.h"
#include "windows/bulkreplacement/bulkreplacementmenubar.h"
#include "windows/bulkreplacement/windowdatabulkactions.h"
#include "windows/common/listboxediting.h"
#include "windows/common/listwindowtasks.h"
#include "windows/elementsfileeditor/elementstablewidget.h"
#include "windows/help/helptopics.h"
#include "windows/help/windowhelp.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QMenu>
#include <QTableWidget>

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
    case 1:
        InsertListRow(list_, ListInsertRow(task, current, rows), quiet_);
        MarkChanged(true);
        break;
    case 2:
        if (!DuplicateListRow(list_, current, list_->columnCount(), quiet_))
            return;
        MarkChanged(true);
        break;
    case 3:
        if (!DeleteListRows(list_, current, quiet_,
                { [this](int row) { StoreActualLineToUndoElement(row); }, [this] { StoreAllLinesToUndoElement(); },
                    [this] { MarkChanged(true); } }))
            return;
        break;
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
    ListEditCommand(list_, caption, settings_.gSelectAllIncludesHeader, quiet_,
        { [this](const QString& name) { return MenuCaption(name); }, Qt::CaseInsensitive, [] { return true; },
            [this] { ThisBevelButtonTask(3); }, [this] { MarkChanged(true); },
            [this] { return BulkUndoHeld(thisUndoLine); }, [this] { RestoreFromUndo(); } });
    Event_EnableMenuItems();
}

void WindowDataBulkActions::PopupMenuClipboardHandling(QMenu& menu)
{
    FillListContextMenu(
        menu, BulkContextMenuNames(State(), ClipboardHasText()), this,
        [this](const QString& name) { return MenuCaption(name); },
        [this](const QString& caption) { UnifiedCMMAction(caption); });
}

void WindowDataBulkActions::StoreActualLineToUndoElement(int row)
{
    if (row < 0 || row >= list_->rowCount())
        return;
    thisUndoElement
        = QStringList { CellText(row, 0), CellText(row, 1), CellText(row, 2), CellText(row, 3) }.join(u'\t');
    thisUndoLine = row;
}

void WindowDataBulkActions::StoreAllLinesToUndoElement()
{
    thisUndoElement = ListUndoTextOfAll(list_->rowCount(), [this](int row) {
        return QStringList { CellText(row, 0), CellText(row, 1), CellText(row, 2), CellText(row, 3) }.join(u'\t');
    });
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
        const QStringList lines = ListUndoLines(thisUndoElement);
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
