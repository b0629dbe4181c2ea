// The bulk replacement window's row tasks, text size and context menu.
#include "windows/bulkreplacement/bulkreplacementmenubar.h"
#include "windows/bulkreplacement/windowdatabulkactions.h"
#include "windows/common/listwindowtasks.h"
#include "windows/elementsfileeditor/elementstablewidget.h"

#include <QHeaderView>
#include <QMenu>

void WindowDataBulkActions::ThisBevelButtonTask(int task)
{
    // Task 7 starts the replacement run here; the base class handles the others.
    if (task == 7)
        ActionReplaceData();
    else
        ListEditorWindow::ThisBevelButtonTask(task);
}

void WindowDataBulkActions::RowsChanged()
{
    MarkChanged(true);
    Event_EnableMenuItems();
}

// Unlike RowsChanged, this leaves the changed mark as it was and only refreshes the menu items.
void WindowDataBulkActions::RowsRestored()
{
    Event_EnableMenuItems();
}

int WindowDataBulkActions::ListTextSize() const
{
    // Qt answers -1 here when the font's size was set in pixels.
    return list_->font().pointSize();
}

void WindowDataBulkActions::SetListTextSize(int points)
{
    QFont font = list_->font();
    // no bound but the one a font has: at least one point
    font.setPointSize(std::max(1, points));
    list_->setFont(font);
    // The row height follows the font: a font 15 pixels high gives rows of 21.
    list_->verticalHeader()->setDefaultSectionSize(QFontMetrics(font).height() + 6);
}

void WindowDataBulkActions::PopupMenuClipboardHandling(QMenu& menu)
{
    // UnifiedCMMAction gets the caption the user picked, not the name it was looked up from.
    FillListContextMenu(
        menu, BulkContextMenuNames(State(), ClipboardHasText()), this,
        [this](const QString& name) { return MenuCaption(name); },
        [this](const QString& caption) { UnifiedCMMAction(caption); });
}
