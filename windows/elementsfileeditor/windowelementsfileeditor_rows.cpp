#include "model/appsettings.h"
#include "windows/common/listboxediting.h"
#include "windows/common/listwindowtasks.h"
#include "windows/elementsfileeditor/elementsfilemenubar.h"
#include "windows/elementsfileeditor/elementstablewidget.h"
#include "windows/elementsfileeditor/windowelementsfileeditor.h"
#include "windows/help/helptopics.h"
#include "windows/help/windowhelp.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QMenu>

namespace {

QString JoinCells(const ElementRowCells& cells)
{
    QStringList joined;
    for (const QString& cell : cells)
        joined.append(cell);
    return joined.join(u'\t');
}

ElementRowCells SplitCells(const QString& line)
{
    const QStringList fields = line.split(u'\t');
    ElementRowCells cells;
    for (int column = 0; column < kElementsColumnCount && column < fields.size(); ++column)
        cells[static_cast<std::size_t>(column)] = fields.at(column);
    return cells;
}

} // namespace

// ---- row tasks

void WindowElementsFileEditor::ThisBevelButtonTask(int task)
{
    const int current = list_->ListIndex();
    const int rows = list_->rowCount();
    switch (task) {
    case 0:
    case 1:
        if (!CheckForLoadedFile())
            return;
        InsertListRow(list_, ListInsertRow(task, current, rows), quiet_);
        MarkChanged(true);
        return;
    case 2:
        if (!CheckForLoadedFile())
            return;
        if (DuplicateListRow(list_, current, kElementsColumnCount, quiet_))
            MarkChanged(true);
        return;
    case 3:
        if (!CheckForLoadedFile())
            return;
        DeleteListRows(list_, current, quiet_,
            { [this](int row) { StoreActualLineToUndoElement(row); }, [this] { StoreAllLinesToUndoElement(); },
                [this] { MarkChanged(true); } });
        return;
    case 4:
    case 5: {
        SetListTextSize(list_->font().pixelSize() + (task == 4 ? -1 : 1));
        return;
    }
    case 6:
        OpenHelpAt(kHelpRowEditingTerrainElementFiles, true);
        return;
    default:
        return;
    }
}

// ---- Edit commands by caption

void WindowElementsFileEditor::UnifiedCMMAction(const QString& caption)
{
    ListEditCommand(list_, caption, settings_.gSelectAllIncludesHeader, quiet_,
        { [this](const QString& name) { return MenuCaption(name); }, Qt::CaseSensitive,
            [this] { return CheckForLoadedFile(); }, [this] { ThisBevelButtonTask(3); }, [this] { MarkChanged(true); },
            [this] { return ElementsUndoHeld(thisUndoLine); }, [this] { RestoreFromUndo(); } });
    Event_EnableMenuItems();
}

void WindowElementsFileEditor::PopupMenuClipboardHandling(QMenu& menu)
{
    const int current = list_->ListIndex();
    FillListContextMenu(
        menu, ElementsContextMenuNames(State(), current >= 0 && current < list_->rowCount(), ClipboardHasText()), this,
        [this](const QString& name) { return MenuCaption(name); },
        [this](const QString& caption) { UnifiedCMMAction(caption); });
}

// ---- undo

void WindowElementsFileEditor::StoreActualLineToUndoElement(int row)
{
    if (row < 0 || row >= list_->rowCount())
        return;
    thisUndoElement = JoinCells(RowCells(row));
    thisUndoLine = row;
}

void WindowElementsFileEditor::StoreAllLinesToUndoElement()
{
    thisUndoElement = ListUndoTextOfAll(list_->rowCount(), [this](int row) { return JoinCells(RowCells(row)); });
    thisUndoLine = -99;
}

void WindowElementsFileEditor::RestoreFromUndo()
{
    if (thisUndoLine == -99) {
        ++quiet_;
        list_->setRowCount(0);
        const QStringList lines = ListUndoLines(thisUndoElement);
        list_->setRowCount(static_cast<int>(lines.size()));
        for (int row = 0; row < lines.size(); ++row)
            SetRowCells(row, SplitCells(lines.at(row)), true);
        --quiet_;
        list_->clearSelection();
    }
    else if (thisUndoLine >= 0) {
        int row = thisUndoLine;
        ++quiet_;
        if (row >= list_->rowCount())
            row = list_->rowCount();
        list_->insertRow(row);
        SetRowCells(row, SplitCells(thisUndoElement), true);
        --quiet_;
    }
    thisUndoLine = -1;
    thisUndoElement.clear();
    Event_EnableMenuItems();
}
