#include "model/appsettings.h"
#include "windows/common/listboxediting.h"
#include "windows/elementsfileeditor/elementsfilemenubar.h"
#include "windows/elementsfileeditor/elementstablewidget.h"
#include "windows/elementsfileeditor/windowelementsfileeditor.h"
#include "windows/help/helptopics.h"
#include "windows/help/windowhelp.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QMenu>
#include <QMimeData>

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

bool ClipboardHasText()
{
    const QMimeData* data = QApplication::clipboard()->mimeData();
    return data && data->hasText();
}

} // namespace

// ---- row tasks

void WindowElementsFileEditor::ThisBevelButtonTask(int task)
{
    const int current = list_->ListIndex();
    const int rows = list_->rowCount();
    switch (task) {
    case 0:
    case 1: {
        if (!CheckForLoadedFile())
            return;
        int at = rows;
        if (rows > 0 && current >= 0)
            at = task == 0 ? current : (current == rows - 1 ? rows : current + 1);
        ++quiet_;
        list_->insertRow(at);
        --quiet_;
        MarkChanged(true);
        return;
    }
    case 2: {
        if (!CheckForLoadedFile())
            return;
        if (current < 0 || current >= rows) {
            QApplication::beep();
            return;
        }
        ++quiet_;
        list_->insertRow(current + 1);
        for (int column = 0; column < kElementsColumnCount; ++column)
            if (const QTableWidgetItem* item = list_->item(current, column))
                list_->setItem(current + 1, column, item->clone());
        --quiet_;
        MarkChanged(true);
        return;
    }
    case 3: {
        if (!CheckForLoadedFile())
            return;
        const int selected = static_cast<int>(list_->selectionModel()->selectedRows().size());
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
            return;
        }
        StoreAllLinesToUndoElement();
        ++quiet_;
        gmEditClearListBoxAction(list_);
        --quiet_;
        MarkChanged(true);
        return;
    }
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
    const auto is = [&](const char* name) { return caption == MenuCaption(QString::fromLatin1(name)); };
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
        if (hasRows && CheckForLoadedFile())
            gmEditCopyListBoxAction(list_, settings_.gSelectAllIncludesHeader);
    }
    else if (is("EditClear")) {
        if (hasRows)
            ThisBevelButtonTask(3);
    }
    else if (is("EditCut")) {
        if (hasRows && CheckForLoadedFile()) {
            gmEditCopyListBoxAction(list_, settings_.gSelectAllIncludesHeader);
            ThisBevelButtonTask(3);
        }
    }
    else if (is("EditPaste")) {
        if (CheckForLoadedFile()) {
            ++quiet_;
            gmEditPasteListBoxAction(list_);
            --quiet_;
            MarkChanged(true);
        }
    }
    else if (is("EditUndo")) {
        if (ElementsUndoHeld(thisUndoLine))
            RestoreFromUndo();
    }
    Event_EnableMenuItems();
}

void WindowElementsFileEditor::PopupMenuClipboardHandling(QMenu& menu)
{
    menu.clear();
    const int current = list_->ListIndex();
    const QStringList names
        = ElementsContextMenuNames(State(), current >= 0 && current < list_->rowCount(), ClipboardHasText());
    for (const QString& name : names) {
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
    thisUndoElement.clear();
    for (int row = 0; row < list_->rowCount(); ++row)
        thisUndoElement += JoinCells(RowCells(row)) + u'\r';
    thisUndoLine = -99;
}

void WindowElementsFileEditor::RestoreFromUndo()
{
    if (thisUndoLine == -99) {
        ++quiet_;
        list_->setRowCount(0);
        QStringList lines = thisUndoElement.split(u'\r');
        lines.removeLast(); // what follows the last CR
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
