#include "windows/elementsfileeditor/windowelementsfileeditor.h"

#include "model/appsettings.h"
#include "platform/userdialogs.h"
#include "resources/pictures.h"
#include "windows/common/cursorsandclicks.h"
#include "windows/common/listboxediting.h"
#include "windows/common/listcells.h"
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

WindowElementsFileEditor::WindowElementsFileEditor(AppSettings& settings, QWidget* parent)
    : QMainWindow(parent)
    , settings_(settings)
    , menus_(MenuBar3EditElementsFile::Instance())
{
    setObjectName(QStringLiteral("WindowElementsFileEditor"));
    setWindowTitle(QStringLiteral("Editing external Terrain-Elements"));
    menus_.InstallOn(this);
    resize(550, 507);
    setMinimumSize(64, 64);
    setMaximumSize(800, 32000);
    CreateControls();
    AddMenuHandlers();
    Event_Open();
}

WindowElementsFileEditor::~WindowElementsFileEditor()
{
    if (list_)
        list_->viewport()->removeEventFilter(this);
    menus_.UnbindWindow(this);
}

QToolButton* WindowElementsFileEditor::BevelButtonTasks(int index) const
{
    return index >= 0 && index < 7 ? tasks_[index] : nullptr;
}

void WindowElementsFileEditor::CreateControls()
{
    auto* content = new QWidget(this);
    setCentralWidget(content);

    list_ = new ElementsTableWidget(content);
    list_->setObjectName(QStringLiteral("ListBox1"));
    list_->setColumnCount(kElementsColumnCount);
    list_->setHorizontalHeaderLabels(ElementsTableHeadings());
    SetUpListEditorTable(list_, this);
    list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list_->horizontalHeader()->setMinimumSectionSize(0);
    list_->setEditTriggers(QAbstractItemView::EditKeyPressed);
    connect(list_, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (quiet_ == 0 && item)
            ListBox1_CellAction(item->row(), item->column());
    });
    connect(list_, &QTableWidget::cellClicked, this, [this](int row, int column) {
        const QPoint at = list_->viewport()->mapFromGlobal(QCursor::pos());
        const QRect cell = list_->visualRect(list_->model()->index(row, column));
        if (QApplication::keyboardModifiers() == Qt::NoModifier)
            ListBox1_CellClick(row, column, at.x() - cell.left(), false);
    });
    connect(list_->horizontalHeader(), &QHeaderView::sectionClicked, this,
        [this](int column) { ListBox1_HeaderPressed(column); });
    connect(list_, &ElementsTableWidget::rowsDragged, this, [this] { MarkChanged(true); });
    connect(list_, &QTableWidget::itemSelectionChanged, this, [this] { Event_EnableMenuItems(); });

    border_ = new QLabel(content);
    border_->setObjectName(QStringLiteral("CanvasBorder"));
    static_cast<QLabel*>(border_)->setPixmap(QPixmap::fromImage(Pictures::greyborder800()));
    border_->setGeometry(0, 400, 800, 35);

    static const QImage& (*const icons[])() = { Pictures::greybuttonPlusAbove, Pictures::greybuttonPlusBelow,
        Pictures::greybuttonDuplicate, Pictures::greybuttonMinus, Pictures::greybuttonASmall, Pictures::greybuttonABig,
        Pictures::greybuttonQuestion };
    for (const ElementsTaskButton& design : ElementsTaskButtons()) {
        auto* button = new QToolButton(content);
        button->setObjectName(QStringLiteral("BevelButtonTasks"));
        button->setProperty("index", design.index);
        button->setIcon(QIcon(QPixmap::fromImage(icons[design.index]())));
        button->setIconSize(QSize(35, 29));
        button->setAutoRaise(true);
        button->setFocusPolicy(Qt::NoFocus);
        button->setToolTip(QString::fromLatin1(design.helpTag));
        button->setGeometry(design.left, 403, 35, 29);
        const int task = design.index;
        connect(button, &QToolButton::clicked, this, [this, task] { ThisBevelButtonTask(task); });
        tasks_[design.index] = button;
    }

    dragSwitch_ = new QLabel(content);
    dragSwitch_->setObjectName(QStringLiteral("CanvasEnableDragReorder"));
    dragSwitch_->setToolTip(QStringLiteral("Drag-reorder is only possible when inline-editing is deactivated"));
    dragSwitch_->setPixmap(QPixmap::fromImage(Pictures::greybuttonDragReorderOFF()));
    dragSwitch_->setGeometry(281, 405, 247, 26);
    dragSwitch_->installEventFilter(this);
}

void WindowElementsFileEditor::AddMenuHandlers()
{
    menus_.BindWindow(this, [this] { Event_EnableMenuItems(); });
    const auto bind = [this](const char* name, bool (WindowElementsFileEditor::*handler)()) {
        menus_.AddWindowHandler(QString::fromLatin1(name), [this, handler] { return (this->*handler)(); });
    };
    bind("MenuFileClose", &WindowElementsFileEditor::_MenuFileClose_Action);
    bind("MenuVisibilityShowEditor", &WindowElementsFileEditor::_MenuVisibilityShowEditor_Action);
    bind("FileElementsOpen", &WindowElementsFileEditor::_FileElementsOpen_Action);
    bind("FileElementsSave", &WindowElementsFileEditor::_FileElementsSave_Action);
    bind("FileElementsSaveAs", &WindowElementsFileEditor::_FileElementsSaveAs_Action);
    bind("HelpTerrainFileStructure", &WindowElementsFileEditor::_HelpTerrainFileStructure_Action);
    bind("HelpTerrainFileEditing", &WindowElementsFileEditor::_HelpTerrainFileEditing_Action);
    bind("FileElementsNew", &WindowElementsFileEditor::_FileElementsNew_Action);
    // the Edit commands go by their item's caption, as the context menu's entries do
    menus_.AddEditCommandHandlers([this](const QString& caption) { UnifiedCMMAction(caption); });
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

void WindowElementsFileEditor::InitMe()
{
    thisWeAreResizingMoving = true;
    const WindowCoordinatesClass& entry = settings_.gCoordsWindows[kWindowNumber];
    if (entry.Width > 0 && entry.Height > 0)
        setGeometry(entry.Left, entry.Top, entry.Width, entry.Height);
    if (entry.FontSize > 0)
        SetListTextSize(entry.FontSize);
    thisWeAreResizingMoving = false;
    AdjustControlsToWindowSize();
}

void WindowElementsFileEditor::SetListTextSize(int points)
{
    SetListTextPixels(list_, points);
}

void WindowElementsFileEditor::ShowMeNow()
{
    InitMe();
    ShowInFront(this);
}

void WindowElementsFileEditor::TransferWindowSizeToGlobalProperties()
{
    if (WindowCoordinatesClass* entry = KeepWindowPlace(settings_, kWindowNumber, *this, thisWeAreResizingMoving))
        entry->FontSize = list_->font().pixelSize();
}

void WindowElementsFileEditor::AdjustControlsToWindowSize()
{
    QWidget* content = centralWidget();
    if (!content || !list_)
        return;
    const ElementsEditorLayout layout = ElementsEditorLayoutFor(content->size());
    list_->setGeometry(layout.list);
    AdjustColumnWidths();
    border_->setGeometry(layout.strip);
    for (QToolButton* button : tasks_)
        button->move(button->x(), layout.buttonTop);
    dragSwitch_->move(dragSwitch_->x(), layout.switchTop);
}

void WindowElementsFileEditor::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    AdjustControlsToWindowSize();
}

ElementsEditorState WindowElementsFileEditor::State() const
{
    ElementsEditorState state;
    state.hasList = thisList != nullptr;
    state.changed = thisChanged;
    state.rowCount = list_->rowCount();
    state.selectedCount = list_->selectionModel() ? list_->selectionModel()->selectedRows().size() : 0;
    state.undoLine = thisUndoLine;
    return state;
}

void WindowElementsFileEditor::Event_EnableMenuItems()
{
    const ElementsEditorState state = State();
    menus_.EnableItems([&state](const QString& name) { return ElementsMenuItemEnabled(name, state); });
}

void WindowElementsFileEditor::wheelEvent(QWheelEvent* event)
{
    ListWindowWheel(list_, event);
}

void WindowElementsFileEditor::closeEvent(QCloseEvent* event)
{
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

bool WindowElementsFileEditor::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == dragSwitch_ && event->type() == QEvent::MouseButtonPress) {
        CheckBoxDragReorderAction(!list_->DragReorder());
        return true;
    }
    if (list_ && watched == list_->viewport()) {
        if (event->type() == QEvent::Wheel) {
            ListViewportWheel(list_, static_cast<QWheelEvent*>(event));
            return true;
        }
        if (event->type() == QEvent::MouseButtonPress) {
            auto* mouse = static_cast<QMouseEvent*>(event);
            const bool contextual = gmIsContextualClick(*mouse);
            const QPoint at = mouse->position().toPoint();
            if (!contextual) {
                // a plain click starts afresh: the rows selected before are let go
                if (mouse->modifiers() == Qt::NoModifier && !list_->DragReorder())
                    list_->clearSelection();
                return false;
            }
            const int row = list_->rowAt(at.y());
            const int column = list_->columnAt(at.x());
            if (row >= 0 && column >= 0) {
                const QRect cell = list_->visualRect(list_->model()->index(row, column));
                ListBox1_CellClick(row, column, at.x() - cell.left(), true);
            }
            else {
                QMenu menu(this);
                PopupMenuClipboardHandling(menu);
                menu.exec(mouse->globalPosition().toPoint());
            }
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

bool WindowElementsFileEditor::_MenuFileClose_Action()
{
    close();
    return false;
}

bool WindowElementsFileEditor::_MenuVisibilityShowEditor_Action()
{
    if (Services().showMapEditor)
        Services().showMapEditor();
    return false;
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
    const QString name = path.section(u'/', -1);
    return QStringLiteral("Editing external Terrain-Elements: ") + name;
}
