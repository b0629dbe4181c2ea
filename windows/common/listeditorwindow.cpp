/*
 * Gives the list editors their common window: table, strip, task buttons and drag switch, and the
 * row commands behind them. Buttons and Edit commands meet in ThisBevelButtonTask and
 * UnifiedCMMAction, which ask MayEditRows before row changes and report through RowsChanged. The
 * program's own cell changes raise quiet_, which keeps cellAction from running. One undo record is
 * held in thisUndoLine and thisUndoElement, and restoring uses it up. CreateList and CreateStrip
 * must have run before the controls are placed.
 */
#include "windows/common/listeditorwindow.h"

#include "model/appsettings.h"
#include "resources/pictures.h"
#include "windows/common/listboxediting.h"
#include "windows/common/listcells.h"
#include "windows/common/listeditorrules.h"
#include "windows/common/listwindowtasks.h"
#include "windows/common/windowhousekeeping.h"
#include "windows/elementsfileeditor/elementstablewidget.h"
#include "windows/help/windowhelp.h"

#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QToolButton>

std::vector<ListTaskButtonDesign> ListTaskButtons(int textSizeLeft)
{
    // The first number is the task that ThisBevelButtonTask switches on, so the two must stay in
    // step. The second is the left position in steps of 35: a textSizeLeft of 200 puts the last
    // three buttons at 200, 235 and 270.
    return {
        { 0, 12, "insert row above", Pictures::greybuttonPlusAbove },
        { 1, 47, "insert row below", Pictures::greybuttonPlusBelow },
        { 2, 82, "duplicate selected row", Pictures::greybuttonDuplicate },
        { 3, 117, "delete row", Pictures::greybuttonMinus },
        { 4, textSizeLeft, "decrease text size", Pictures::greybuttonASmall },
        { 5, textSizeLeft + 35, "increase text size", Pictures::greybuttonABig },
        { 6, textSizeLeft + 70, "show help window", Pictures::greybuttonQuestion },
    };
}

ListEditorWindow::ListEditorWindow(AppSettings& settings, const ListEditorDesign& design, QWidget* parent)
    : QMainWindow(parent)
    , settings_(settings)
    , design_(design)
{
}

ListEditorWindow::~ListEditorWindow()
{
    // Child widgets are deleted in the base class destructor, after this body, so the filter is
    // taken off while the window is still whole.
    if (list_)
        list_->viewport()->removeEventFilter(this);
}

QToolButton* ListEditorWindow::BevelButtonTasks(int index) const
{
    // An index out of range gives null, and so does a task whose button was not created.
    return index >= 0 && index < int(tasks_.size()) ? tasks_[std::size_t(index)] : nullptr;
}

QWidget* ListEditorWindow::CanvasBorder() const
{
    return border_;
}

ElementsTableWidget* ListEditorWindow::CreateList(QWidget* parent, const QString& name, const QStringList& headings,
    std::function<void(int row, int column)> cellAction, std::function<void(int column)> headerPressed)
{
    list_ = new ElementsTableWidget(parent);
    list_->setObjectName(name);
    list_->setColumnCount(int(headings.size()));
    list_->setHorizontalHeaderLabels(headings);
    SetUpListEditorTable(list_, this);
    connect(list_, &QTableWidget::itemChanged, this, [this, cellAction](QTableWidgetItem* item) {
        // Only at zero does the change count as an inline edit. A counter, unlike a flag, stays up
        // until the outermost of several nested changes has ended.
        if (quiet_ == 0 && item)
            cellAction(item->row(), item->column());
    });
    connect(list_->horizontalHeader(), &QHeaderView::sectionClicked, this, std::move(headerPressed));
    connect(list_, &ElementsTableWidget::rowsDragged, this, [this] { RowsChanged(); });
    connect(list_, &QTableWidget::itemSelectionChanged, this, [this] { EnableMenuItems(); });
    return list_;
}

QLabel* ListEditorWindow::CreateStrip(QWidget* parent, QRect place)
{
    border_ = new QLabel(parent);
    border_->setObjectName(QStringLiteral("CanvasBorder"));
    border_->setPixmap(QPixmap::fromImage(Pictures::greyborder800()));
    border_->setGeometry(place);
    return border_;
}

QToolButton* ListEditorWindow::CreateTaskButton(
    QWidget* parent, const ListTaskButtonDesign& design, QPoint at, QSize size)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(QStringLiteral("BevelButtonTasks"));
    button->setProperty("index", design.index);
    button->setIcon(QIcon(QPixmap::fromImage(design.icon())));
    button->setIconSize(size);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setToolTip(QString::fromLatin1(design.helpTag));
    button->setGeometry(QRect(at, size));
    const int task = design.index;
    connect(button, &QToolButton::clicked, this, [this, task] { ThisBevelButtonTask(task); });
    // Buttons may be created in any order: creating task 6 first makes seven entries, the first
    // six null. Code that walks tasks_ therefore has to test each entry.
    if (tasks_.size() <= std::size_t(task))
        tasks_.resize(std::size_t(task) + 1);
    tasks_[std::size_t(task)] = button;
    return button;
}

void ListEditorWindow::CreateDragSwitch(QWidget* parent, QRect place)
{
    dragSwitch_ = new QLabel(parent);
    dragSwitch_->setObjectName(QStringLiteral("CanvasEnableDragReorder"));
    dragSwitch_->setToolTip(QStringLiteral("Drag-reorder is only possible when inline-editing is deactivated"));
    dragSwitch_->setPixmap(QPixmap::fromImage(Pictures::greybuttonDragReorderOFF()));
    dragSwitch_->setGeometry(place);
    // A QLabel has no clicked signal, so eventFilter catches the mouse press on it.
    dragSwitch_->installEventFilter(this);
}

void ListEditorWindow::AdjustControlsToWindowSize()
{
    // A resize can arrive before the central widget or the list exists; then there is nothing to
    // place.
    if (QWidget* content = centralWidget(); content && list_)
        PlaceControls(content->size());
}

void ListEditorWindow::PlaceListAndStrip(const ListStripLayout& layout)
{
    list_->setGeometry(layout.list);
    border_->setGeometry(layout.strip);
    // what the strip carries as its children keeps its place on it
    for (QToolButton* button : tasks_)
        if (button && button->parentWidget() != border_)
            button->move(button->x(), layout.buttonTop);
    // Positions are relative to the parent, while the layout counts from the top of the content. A
    // child of the strip moved to 570, say, would land far outside its 35 pixels.
    if (dragSwitch_ && dragSwitch_->parentWidget() != border_)
        dragSwitch_->move(dragSwitch_->x(), layout.switchTop);
}

void ListEditorWindow::InitMe()
{
    const WindowCoordinatesClass& entry = settings_.gCoordsWindows[design_.windowNumber];
    // A stored size of 0 or less counts as none and leaves the list's font as it is.
    if (design_.keepsTextSize && entry.FontSize > 0)
        SetListTextSize(entry.FontSize);
    // Without a stored width and height the window keeps its place. A stored height of 200 with a
    // minimum of 300 opens at 300.
    if (entry.Width > 0 && entry.Height > 0)
        ApplyPlace(*this, QRect(entry.Left, entry.Top, entry.Width, std::max(entry.Height, design_.minimumHeight)));
    // If the size did not change, no resize event follows, so the controls are placed here in any
    // case.
    AdjustControlsToWindowSize();
}

void ListEditorWindow::ShowMeNow()
{
    InitMe();
    ShowInFront(this);
}

void ListEditorWindow::TransferWindowSizeToGlobalProperties()
{
    WindowCoordinatesClass* entry = KeepPlace(settings_, design_.windowNumber, *this, geometry());
    if (entry && design_.keepsTextSize)
        entry->FontSize = ListTextSize();
}

int ListEditorWindow::ListTextSize() const
{
    // Qt returns -1 for a font sized in points; SetListTextPixels sets the size in pixels, which
    // makes this value meaningful.
    return list_->font().pixelSize();
}

void ListEditorWindow::SetListTextSize(int size)
{
    SetListTextPixels(list_, size);
}

void ListEditorWindow::ThisBevelButtonTask(int task)
{
    const int current = CurrentRow();
    switch (task) {
    case 0:
    case 1: {
        if (!MayEditRows())
            return;
        const int at = ListInsertRow(task, current, list_->rowCount());
        InsertListRow(list_, at, quiet_);
        // SetCellText works under quiet_, so filling the new cells does not run cellAction for
        // each; the one RowsChanged below reports the insertion.
        for (int column = 0; design_.newRowsHaveCells && column < list_->columnCount(); ++column)
            SetCellText(at, column, QString());
        RowsChanged();
        return;
    }
    case 2:
        if (MayEditRows() && DuplicateListRow(list_, current, list_->columnCount(), quiet_))
            RowsChanged();
        return;
    // The delete button and the callback given to ListEditCommand both arrive here, so they share
    // the permission check and the undo callbacks for a single row or the whole list.
    case 3:
        if (MayEditRows())
            DeleteListRows(list_, current, quiet_,
                { [this](int row) { StoreActualLineToUndoElement(row); }, [this] { StoreAllLinesToUndoElement(); },
                    [this] { RowsChanged(); } });
        return;
    case 4:
    case 5:
        // At size 1 a decrease asks for 0, which SetListTextPixels raises to 1 again.
        SetListTextSize(ListTextSize() + (task == 4 ? -1 : 1));
        return;
    case 6:
        OpenHelpAt(design_.helpRow, true);
        return;
    default:
        return;
    }
}

void ListEditorWindow::UnifiedCMMAction(const QString& caption)
{
    ListEditCommand(list_, caption, settings_.gSelectAllIncludesHeader, quiet_,
        { [this](const QString& name) { return MenuCaption(name); }, design_.captionCase,
            [this] { return MayEditRows(); }, [this] { ThisBevelButtonTask(3); }, [this] { RowsChanged(); },
            [this] { return ListUndoHeld(thisUndoLine); }, [this] { RestoreFromUndo(); } });
    // A command can change the undo record without changing the selection, so the menu items are
    // refreshed here as well.
    EnableMenuItems();
}

void ListEditorWindow::AllColumnsEditable(bool editable)
{
    columnsEditable_ = editable;
    // When editable, a cell opens with the platform's edit key, not with a double click.
    list_->setEditTriggers(editable ? QAbstractItemView::EditKeyPressed : QAbstractItemView::NoEditTriggers);
}

// Dragging rows and inline editing exclude each other: switching one on switches the other off,
// and the picture follows.
void ListEditorWindow::CheckBoxDragReorderAction(bool on)
{
    list_->SetDragReorder(on);
    dragSwitch_->setPixmap(
        QPixmap::fromImage(on ? Pictures::greybuttonDragReorderON() : Pictures::greybuttonDragReorderOFF()));
    AllColumnsEditable(!on);
}

QString ListEditorWindow::RowUndoText(int row) const
{
    QStringList cells;
    // Empty cells keep their place between the TABs, so the cells a, empty and c come back into
    // the same columns.
    for (int column = 0; column < list_->columnCount(); ++column)
        cells.append(CellText(row, column));
    return cells.join(u'\t');
}

void ListEditorWindow::StoreActualLineToUndoElement(int row)
{
    // A row outside the list leaves the earlier undo record untouched.
    if (row < 0 || row >= list_->rowCount())
        return;
    thisUndoElement = RowUndoText(row);
    thisUndoLine = row;
}

void ListEditorWindow::StoreAllLinesToUndoElement()
{
    thisUndoElement = ListUndoTextOfAll(list_->rowCount(), [this](int row) { return RowUndoText(row); });
    // -99 marks a record of the whole list; ListUndoHeld and RestoreFromUndo test for the same
    // value.
    thisUndoLine = -99;
}

void ListEditorWindow::FillRow(int row, const QStringList& fields)
{
    // Missing fields become empty cells and extra ones are dropped: a and b in a table of three
    // columns empty the third cell.
    for (int column = 0; column < list_->columnCount(); ++column)
        SetCellText(row, column, fields.value(column));
}

void ListEditorWindow::RestoreFromUndo()
{
    if (thisUndoLine == -99) {
        const QStringList lines = ListUndoLines(thisUndoElement);
        // Going through zero rows discards the old items, so the restored rows start from an empty
        // table.
        SetRowCount(0);
        SetRowCount(int(lines.size()));
        for (int row = 0; row < lines.size(); ++row)
            FillRow(row, lines.at(row).split(u'\t'));
        gmSelectAllListboxEntries(list_, false);
    }
    else if (thisUndoLine >= 0) {
        // The list may have shrunk since the row was recorded: row 7 in a list that now has 5 rows
        // is inserted at 5, the end.
        const int row = std::min(thisUndoLine, list_->rowCount());
        InsertListRow(list_, row, quiet_);
        FillRow(row, thisUndoElement.split(u'\t'));
    }
    // The record is used up, so there is no redo and a second undo finds nothing to restore.
    thisUndoLine = -1;
    thisUndoElement.clear();
    RowsRestored();
}

// order[row] is the old row that moves to `row`: {2, 0, 1} brings the third row to the top. It
// must name each row exactly once, since an item cannot stand in two cells and a row left out
// would lose its items.
void ListEditorWindow::ReorderRows(const std::vector<int>& order)
{
    const int rows = list_->rowCount();
    const int columns = list_->columnCount();
    ++quiet_;
    // All items are taken out before any is put back, because setItem deletes the item it
    // replaces. A cell without an item is carried along as null.
    std::vector<std::vector<QTableWidgetItem*>> taken(static_cast<std::size_t>(rows));
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column)
            taken[std::size_t(row)].push_back(list_->takeItem(row, column));
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column)
            list_->setItem(row, column, taken[std::size_t(order[std::size_t(row)])][std::size_t(column)]);
    --quiet_;
}

void ListEditorWindow::SetRowCount(int rows)
{
    ++quiet_;
    list_->setRowCount(rows);
    --quiet_;
}

bool ListEditorWindow::_MenuFileClose_Action()
{
    close();
    return false;
}

QString ListEditorWindow::CellText(int row, int column) const
{
    return ListCellText(list_, row, column);
}

void ListEditorWindow::SetCellText(int row, int column, const QString& text)
{
    SetListCellText(list_, row, column, text, quiet_);
}

int ListEditorWindow::CurrentRow() const
{
    return list_->ListIndex();
}

void ListEditorWindow::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    AdjustControlsToWindowSize();
}

void ListEditorWindow::wheelEvent(QWheelEvent* event)
{
    ListWindowWheel(list_, event);
}

bool ListEditorWindow::eventFilter(QObject* watched, QEvent* event)
{
    // Returning true ends the press here, so the label does not handle it as well.
    if (dragSwitch_ && watched == dragSwitch_ && event->type() == QEvent::MouseButtonPress) {
        CheckBoxDragReorderAction(!list_->DragReorder());
        return true;
    }
    if (list_ && watched == list_->viewport()) {
        if (event->type() == QEvent::Wheel) {
            ListViewportWheel(list_, static_cast<QWheelEvent*>(event));
            // The event stops here, which keeps the table from also scrolling by itself.
            return true;
        }
        // The result of ListPressed decides whether the table still gets the press: true withholds
        // it.
        if (event->type() == QEvent::MouseButtonPress)
            return ListPressed(*static_cast<QMouseEvent*>(event));
    }
    return QMainWindow::eventFilter(watched, event);
}

void ListEditorWindow::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    // Qt sends this event both when the window becomes active and when it stops being so; the test
    // lets only the first through.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        Event_Activate();
}
