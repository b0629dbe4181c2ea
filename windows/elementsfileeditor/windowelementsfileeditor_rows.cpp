/*
 * Supplies the window's side of the shared row commands and undo: whether rows may be edited, how
 * fields become cells, and what follows a change. It also fills the context menu.
 */
#include "windows/common/listwindowtasks.h"
#include "windows/elementsfileeditor/elementsfilemenubar.h"
#include "windows/elementsfileeditor/elementstablewidget.h"
#include "windows/elementsfileeditor/windowelementsfileeditor.h"

#include <QMenu>

// ---- what the shared row tasks, commands and undo ask of the window

bool WindowElementsFileEditor::MayEditRows()
{
    return CheckForLoadedFile();
}

void WindowElementsFileEditor::RowsChanged()
{
    MarkChanged(true);
}

void WindowElementsFileEditor::FillRow(int row, const QStringList& fields)
{
    // A list shorter than the table leaves the remaining cells empty, and surplus fields are
    // dropped.
    ElementRowCells cells;
    for (int column = 0; column < kElementsColumnCount; ++column)
        cells[static_cast<std::size_t>(column)] = fields.value(column);
    SetRowCells(row, cells, true);
}

void WindowElementsFileEditor::RowsRestored()
{
    Event_EnableMenuItems();
}

// ---- context menu

void WindowElementsFileEditor::PopupMenuClipboardHandling(QMenu& menu)
{
    // An index outside the table counts as no current row.
    const int current = list_->ListIndex();
    FillListContextMenu(
        menu, ElementsContextMenuNames(State(), current >= 0 && current < list_->rowCount(), ClipboardHasText()), this,
        [this](const QString& name) { return MenuCaption(name); },
        [this](const QString& caption) { UnifiedCMMAction(caption); });
}
