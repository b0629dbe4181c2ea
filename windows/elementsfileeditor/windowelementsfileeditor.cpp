/*
 * Puts the elements file editor's window together: the list with its strip of buttons, the shared
 * menu bar and the handlers that tie them to this object. Mouse presses in the list go through
 * ListPressed, which splits contextual clicks from plain ones; both kinds can end in
 * ListBox1_CellClick with an x measured from the cell's left edge. Menu items are enabled from a
 * State snapshot, and closing asks first when changes would be lost.
 */
#include "windows/elementsfileeditor/windowelementsfileeditor.h"

#include "model/appsettings.h"
#include "platform/userdialogs.h"
#include "resources/pictures.h"
#include "windows/common/cursorsandclicks.h"
#include "windows/common/listboxediting.h"
#include "windows/common/listcells.h"
#include "windows/common/listeditorrules.h"
#include "windows/common/listwindowtasks.h"
#include "windows/common/windowhousekeeping.h"
#include "windows/elementsfileeditor/elementsfilemenubar.h"
#include "windows/elementsfileeditor/elementstablewidget.h"
#include "windows/help/helptopics.h"
#include "windows/help/windowhelp.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPixmap>
#include <QToolButton>

WindowElementsFileEditor& WindowElementsFileEditor::Instance()
{
    return Built([] { return new WindowElementsFileEditor(NewSettings()); });
}

WindowElementsFileEditor::WindowElementsFileEditor(AppSettings& settings, QWidget* parent)
    : FloatingWindow(settings, ListEditorDesign
        { .windowNumber = kWindowNumber,
            .helpRow = kHelpRowEditingTerrainElementFiles,
            .captionCase = Qt::CaseSensitive },
        parent)
    , menus_(MenuBar3EditElementsFile::Instance())
{
    setObjectName(QStringLiteral("WindowElementsFileEditor"));
    setWindowTitle(QStringLiteral("Editing external Terrain-Elements"));
    menus_.InstallOn(this);
    resize(550, 507);
    setMinimumSize(64, 64);
    setMaximumSize(800, 32000);
    // The controls come before Event_Open, which ends by enabling the menu items and for that
    // reads the row count and selection of list_.
    CreateControls();
    AddMenuHandlers();
    Event_Open();
}

WindowElementsFileEditor::~WindowElementsFileEditor()
{
    // The menu bar outlives the window, so it must let go of the handlers bound to this object
    // before the object is gone.
    menus_.UnbindWindow(this);
}

void WindowElementsFileEditor::CreateControls()
{
    auto* content = new QWidget(this);
    setCentralWidget(content);

    CreateList(content, QStringLiteral("ListBox1"), ElementsTableHeadings(),
        [this](int row, int column) { ListBox1_CellAction(row, column); },
        [this](int column) { ListBox1_HeaderPressed(column); });
    list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // A minimum of 0 lets the RawData column, whose computed width is 0, take up no space.
    list_->horizontalHeader()->setMinimumSectionSize(0);
    list_->setEditTriggers(QAbstractItemView::EditKeyPressed);
    // The signal names the cell but not the place in it, so the pointer's position is read from
    // the cursor and made relative to the cell. Clicks with a modifier key held are left to the
    // selection. Contextual clicks reach ListBox1_CellClick from ListPressed instead.
    connect(list_, &QTableWidget::cellClicked, this, [this](int row, int column) {
        const QPoint at = list_->viewport()->mapFromGlobal(QCursor::pos());
        const QRect cell = list_->visualRect(list_->model()->index(row, column));
        if (QApplication::keyboardModifiers() == Qt::NoModifier)
            ListBox1_CellClick(row, column, at.x() - cell.left(), false);
    });

    // Made 800 wide, the window's maximum width.
    CreateStrip(content, QRect(0, 400, 800, kListStripHeight));
    for (const ListTaskButtonDesign& design : ListTaskButtons(164))
        CreateTaskButton(content, design, QPoint(design.left, 403), QSize(35, kListButtonHeight));
    CreateDragSwitch(content, QRect(281, 405, 247, kListSwitchHeight));
}

void WindowElementsFileEditor::AddMenuHandlers()
{
    using Window = WindowElementsFileEditor;
    menus_.BindEditor<Window>(this,
        { { "HelpTerrainFileStructure", &Window::_HelpTerrainFileStructure_Action },
            { "HelpTerrainFileEditing", &Window::_HelpTerrainFileEditing_Action } });
}

void WindowElementsFileEditor::Event_Open()
{
    InitMe();
    InitMyValues();
    AllColumnsEditable(true);
    AdjustControlsToWindowSize();
    Event_EnableMenuItems();
}

QString WindowElementsFileEditor::MenuCaption(const QString& name) const
{
    return menus_.CaptionOf(name);
}

void WindowElementsFileEditor::PlaceControls(QSize content)
{
    // The list gets its size first, because the columns are fitted to the list's width.
    PlaceListAndStrip(ListStripLayoutFor(content));
    AdjustColumnWidths();
}

ElementsEditorState WindowElementsFileEditor::State() const
{
    ElementsEditorState state;
    // A table without rows still counts as a list: only a null thisList, before New or Open, means
    // there is none. This is what keeps Save possible for a changed table whose rows are all gone.
    state.hasList = thisList != nullptr;
    state.changed = thisChanged;
    state.rowCount = list_->rowCount();
    state.selectedCount = list_->selectionModel() ? list_->selectionModel()->selectedRows().size() : 0;
    state.undoLine = thisUndoLine;
    return state;
}

void WindowElementsFileEditor::Event_EnableMenuItems()
{
    // One snapshot serves the whole round, so the items are judged by the same state.
    const ElementsEditorState state = State();
    menus_.EnableItems([&state](const QString& name) { return ElementsMenuItemEnabled(name, state); });
}

void WindowElementsFileEditor::EnableMenuItems()
{
    Event_EnableMenuItems();
}

void WindowElementsFileEditor::closeEvent(QCloseEvent* event)
{
    // While the application quits the question is skipped. A refusal ignores the event, which
    // keeps the window open, and returns before the window's size is handed over.
    if (!settings_.gAppIsQuitting
        && !MayDropChanges(QStringLiteral("You are about to close the elements file editor without saving your "
                                          "changes. All changes will be lost. Continue?"))) {
        event->ignore();
        return;
    }
    TransferWindowSizeToGlobalProperties();
    event->accept();
}

bool WindowElementsFileEditor::MayDropChanges(const QString& question)
{
    if (!thisChanged)
        return true;
    return Dialogs().AskUserUnsavedChanges(question);
}

bool WindowElementsFileEditor::ListPressed(QMouseEvent& mouse)
{
    const QPoint at = mouse.position().toPoint();
    // With row dragging on, a plain press keeps the selection, since clearing it would leave a
    // drag of several rows with nothing but the pressed one. A held modifier keeps it too, so that
    // a click can extend it.
    if (!gmIsContextualClick(mouse)) {
        // a plain click starts afresh: the rows selected before are let go
        if (mouse.modifiers() == Qt::NoModifier && !list_->DragReorder())
            list_->clearSelection();
        return false;
    }
    const int row = list_->rowAt(at.y());
    const int column = list_->columnAt(at.x());
    // Both are -1 outside the cells, as below the last row; the click then has no cell to act on
    // and only the clipboard menu opens, at the pointer's global position.
    if (row >= 0 && column >= 0) {
        const QRect cell = list_->visualRect(list_->model()->index(row, column));
        ListBox1_CellClick(row, column, at.x() - cell.left(), true);
    }
    else {
        QMenu menu(this);
        PopupMenuClipboardHandling(menu);
        menu.exec(mouse.globalPosition().toPoint());
    }
    return true;
}

bool WindowElementsFileEditor::_HelpTerrainFileStructure_Action()
{
    OpenHelpAt(kHelpRowTerrainElementFiles, true);
    return false;
}

bool WindowElementsFileEditor::_HelpTerrainFileEditing_Action()
{
    ThisBevelButtonTask(6);
    // the command is done: the application's handler of the same name would only show the topic again
    return true;
}

QString WindowElementsFileEditor::TitleFor(const QString& path) const
{
    // Takes what follows the last slash: /maps/hills.txt gives hills.txt, and a path without a
    // slash is used whole.
    const QString name = path.section(u'/', -1);
    return QStringLiteral("Editing external Terrain-Elements: ") + name;
}
