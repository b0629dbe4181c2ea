#include "windows/bulkreplacement/windowdatabulkactions.h"

#include "model/appsettings.h"
#include "resources/pictures.h"
#include "windows/bulkreplacement/bulkreplacementmenubar.h"
#include "windows/common/cursorsandclicks.h"
#include "windows/common/listboxediting.h"
#include "windows/common/listwindowtasks.h"
#include "windows/common/windowhousekeeping.h"
#include "windows/elementsfileeditor/elementstablewidget.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QProgressBar>
#include <QToolButton>

namespace {

struct TaskButtonDesign {
    int left;
    int width;
    const char* helpTag;
};

const TaskButtonDesign kTaskButtons[8] = {
    { 12, 35, "insert row above" },
    { 47, 35, "insert row below" },
    { 82, 35, "duplicate selected row" },
    { 117, 35, "delete row" },
    { 190, 35, "decrease text size" },
    { 225, 35, "increase text size" },
    { 260, 35, "show help window" },
    { 351, 70, "replace the map's data values by the values out of the list above" },
};

// Thin dotted lines between the columns.
class TranslationCellDelegate : public ListRowsDelegate {
public:
    using ListRowsDelegate::ListRowsDelegate;

protected:
    void PaintOver(QPainter* painter, const QStyleOptionViewItem& option, const QStyleOptionViewItem&,
        const QModelIndex&) const override
    {
        painter->save();
        painter->setPen(QPen(QColor(0xA0, 0xA0, 0xA0), 1, Qt::DotLine));
        painter->drawLine(option.rect.topRight(), option.rect.bottomRight());
        painter->restore();
    }
};

} // namespace

WindowDataBulkActions::WindowDataBulkActions(AppSettings& settings, QWidget* parent)
    : QMainWindow(parent)
    , settings_(settings)
    , menus_(MenuBar5BulkReplacement::Instance())
{
    setObjectName(QStringLiteral("WindowDataBulkActions"));
    setWindowTitle(QStringLiteral("Data bulk replacement"));
    menus_.InstallOn(this);
    CreateControls();
    // the designed size is that of the content, below the window's own menu bar
    resize(540, 365 + menuBar()->sizeHint().height());
    setMinimumSize(540, kMinimumHeight);
    setMaximumSize(32000, 32000);
    AddMenuHandlers();
    Event_Open();
}

WindowDataBulkActions::~WindowDataBulkActions()
{
    if (list_)
        list_->viewport()->removeEventFilter(this);
    menus_.UnbindWindow(this);
}

QToolButton* WindowDataBulkActions::BevelButtonTasks(int index) const
{
    return index >= 0 && index < 8 ? tasks_[index] : nullptr;
}

void WindowDataBulkActions::CreateControls()
{
    auto* content = new QWidget(this);
    setCentralWidget(content);

    auto* caption = new QLabel(QStringLiteral("Translation's title:"), content);
    caption->setObjectName(QStringLiteral("StaticTextTranslationTable"));
    caption->setGeometry(10, 10, 130, 20);

    auto* border = new QLabel(content);
    border->setObjectName(QStringLiteral("CanvasBorder"));
    border->setPixmap(QPixmap::fromImage(Pictures::greyborder800()));
    border->setGeometry(0, 330, 800, kBulkStripHeight);
    border_ = border;

    auto* table = new ElementsTableWidget(content);
    table->setItemDelegate(new TranslationCellDelegate(table));
    list_ = table;
    list_->setObjectName(QStringLiteral("TranslationListBox"));
    list_->setGeometry(0, kBulkListTop, 540, 295);
    list_->setColumnCount(4);
    SetUpListEditorTable(list_, this);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->horizontalHeader()->setStretchLastSection(true);
    list_->setEditTriggers(
        QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
    connect(list_, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (quiet_ == 0 && item)
            TranslationListBox_CellAction(item->row(), item->column());
    });
    connect(list_->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) {
        QHeaderView* header = list_->horizontalHeader();
        const bool same = header->isSortIndicatorShown() && header->sortIndicatorSection() == column;
        const bool ascending = !same || header->sortIndicatorOrder() == Qt::DescendingOrder;
        header->setSortIndicatorShown(true);
        header->setSortIndicator(column, ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
        SortByColumn(column, ascending);
    });
    connect(list_, &QTableWidget::itemSelectionChanged, this, [this] { Event_EnableMenuItems(); });

    title_ = new QLineEdit(content);
    title_->setObjectName(QStringLiteral("EditFieldTranslationTable"));
    title_->setGeometry(142, 9, 364, 22);

    auto* wheel = new QProgressBar(content);
    wheel->setObjectName(QStringLiteral("ProgressWheelReplaceMap"));
    wheel->setRange(0, 0);
    wheel->setTextVisible(false);
    wheel->setGeometry(513, 11, 16, 16);
    wheel->hide();
    wheel_ = wheel;

    static const QImage& (*const icons[])() = { Pictures::greybuttonPlusAbove, Pictures::greybuttonPlusBelow,
        Pictures::greybuttonDuplicate, Pictures::greybuttonMinus, Pictures::greybuttonASmall, Pictures::greybuttonABig,
        Pictures::greybuttonQuestion, Pictures::greybuttonEmpty66 };
    for (int index = 0; index < 8; ++index) {
        const TaskButtonDesign& design = kTaskButtons[index];
        auto* button = new QToolButton(content);
        button->setObjectName(QStringLiteral("BevelButtonTasks"));
        button->setProperty("index", index);
        QFont font = button->font();
        font.setPointSize(12);
        QPixmap face = QPixmap::fromImage(icons[index]());
        if (index == 7) {
            // the caption stands on the empty button picture
            button->setText(QStringLiteral("Replace"));
            face = face.scaled(design.width, kBulkButtonHeight);
            QPainter painter(&face);
            painter.setFont(font);
            painter.setPen(Qt::black);
            painter.drawText(face.rect(), Qt::AlignCenter, button->text());
        }
        button->setToolButtonStyle(Qt::ToolButtonIconOnly);
        button->setIcon(QIcon(face));
        button->setIconSize(QSize(design.width, kBulkButtonHeight));
        button->setFont(font);
        button->setAutoRaise(true);
        button->setFocusPolicy(Qt::NoFocus);
        button->setToolTip(QString::fromLatin1(design.helpTag));
        button->setGeometry(design.left, 332, design.width, kBulkButtonHeight);
        connect(button, &QToolButton::clicked, this, [this, index] { ThisBevelButtonTask(index); });
        tasks_[index] = button;
        if (index == 3) {
            progress_ = new QProgressBar(content);
            progress_->setObjectName(QStringLiteral("ProgressBar1"));
            progress_->setRange(0, 100);
            progress_->setTextVisible(false);
            progress_->setGeometry(kBulkProgressLeft, 336, 97, 20);
            progress_->hide();
        }
    }
    InitMe();
}

void WindowDataBulkActions::AddMenuHandlers()
{
    menus_.BindWindow(this, [this] { Event_EnableMenuItems(); });
    const auto bind = [this](const char* name, bool (WindowDataBulkActions::*handler)()) {
        menus_.AddWindowHandler(QString::fromLatin1(name), [this, handler] { return (this->*handler)(); });
    };
    bind("MenuFileClose", &WindowDataBulkActions::_MenuFileClose_Action);
    bind("HelpBulkReplacement", &WindowDataBulkActions::_HelpBulkReplacement_Action);
    // the Edit commands go by their item's caption, as the context menu's entries do
    menus_.AddEditCommandHandlers([this](const QString& caption) { UnifiedCMMAction(caption); });
    bind("FileElementsNew", &WindowDataBulkActions::_FileElementsNew_Action);
    bind("FileElementsOpen", &WindowDataBulkActions::_FileElementsOpen_Action);
    bind("FileElementsSave", &WindowDataBulkActions::_FileElementsSave_Action);
    bind("FileElementsSaveAs", &WindowDataBulkActions::_FileElementsSaveAs_Action);
    bind("MenuVisibilityShowEditor", &WindowDataBulkActions::_MenuVisibilityShowEditor_Action);
}

void WindowDataBulkActions::Event_Open()
{
    InitMe();
    thisTranslationTableName.clear();
    AdjustControlsToWindowSize();
    Event_EnableMenuItems();
}

QString WindowDataBulkActions::MenuCaption(const QString& name) const
{
    return menus_.CaptionOf(name);
}

void WindowDataBulkActions::InitMe()
{
    thisWeAreResizingMoving = true;
    const WindowCoordinatesClass& entry = settings_.gCoordsWindows[kWindowNumber];
    if (entry.Width > 0 && entry.Height > 0)
        setGeometry(entry.Left, entry.Top, entry.Width, std::max(entry.Height, kMinimumHeight));
    SetHeadings({ QStringLiteral("Text input"), QStringLiteral("Input type"), QStringLiteral("Output type"),
        QStringLiteral("Text output") });
    thisUndoLine = -1;
    thisUndoElement.clear();
    thisTranslationTableName.clear();
    thisTranslationTableFullPath.clear();
    MarkChanged(false);
    thisWeAreResizingMoving = false;
    AdjustControlsToWindowSize();
}

void WindowDataBulkActions::SetHeadings(const std::array<QString, 4>& headings)
{
    list_->setHorizontalHeaderLabels({ headings[0], headings[1], headings[2], headings[3] });
}

void WindowDataBulkActions::ShowMeNow()
{
    InitMe();
    ShowInFront(this);
}

void WindowDataBulkActions::TransferWindowSizeToGlobalProperties()
{
    KeepWindowPlace(settings_, kWindowNumber, *this, thisWeAreResizingMoving);
}

void WindowDataBulkActions::AdjustControlsToWindowSize()
{
    QWidget* content = centralWidget();
    if (!content || !list_ || !progress_)
        return;
    const BulkReplacementLayout layout = BulkReplacementLayoutFor(content->size());
    list_->setGeometry(layout.list);
    border_->setGeometry(layout.strip);
    for (int index = 0; index < 8; ++index)
        if (tasks_[index])
            tasks_[index]->move(tasks_[index]->x(), layout.buttonTop);
    progress_->setGeometry(kBulkProgressLeft, layout.progressTop, std::max(0, layout.progressWidth), 20);
    // the strip stays behind what stands on it
    border_->lower();
}

void WindowDataBulkActions::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    AdjustControlsToWindowSize();
}

BulkReplacementState WindowDataBulkActions::State() const
{
    BulkReplacementState state;
    state.changed = thisChanged;
    state.hasPath = !thisTranslationTableFullPath.isEmpty();
    state.rowCount = list_->rowCount();
    state.selectedCount = list_->selectionModel() ? int(list_->selectionModel()->selectedRows().size()) : 0;
    state.undoLine = thisUndoLine;
    state.editorAvailable = true;
    return state;
}

void WindowDataBulkActions::Event_EnableMenuItems()
{
    const BulkReplacementState state = State();
    menus_.EnableItems([&state](const QString& name) { return BulkMenuItemEnabled(name, state); });
}

void WindowDataBulkActions::MarkChanged(bool changed)
{
    thisChanged = changed;
    SetWindowModified(this, changed);
}

void WindowDataBulkActions::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        Event_EnableMenuItems();
}

void WindowDataBulkActions::wheelEvent(QWheelEvent* event)
{
    ListWindowWheel(list_, event);
}

void WindowDataBulkActions::closeEvent(QCloseEvent* event)
{
    if (!settings_.gAppIsQuitting) {
        // closing only hides the window: rows, title and changes stay for the next showing
        event->ignore();
        hide();
        return;
    }
    TransferWindowSizeToGlobalProperties();
    event->accept();
}

bool WindowDataBulkActions::eventFilter(QObject* watched, QEvent* event)
{
    if (list_ && watched == list_->viewport()) {
        if (event->type() == QEvent::Wheel) {
            ListViewportWheel(list_, static_cast<QWheelEvent*>(event));
            return true;
        }
        if (event->type() == QEvent::MouseButtonPress) {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (!gmIsContextualClick(*mouse)) {
                // a plain click lets go of several selected rows first
                if (list_->selectionModel()->selectedRows().size() > 1)
                    gmSelectAllListboxEntries(list_, false);
                return false;
            }
            const int row = list_->rowAt(mouse->position().toPoint().y());
            if (row >= 0 && list_->selectionModel()->selectedRows().size() <= 1)
                list_->selectRow(row);
            QMenu menu(this);
            PopupMenuClipboardHandling(menu);
            if (!menu.isEmpty())
                menu.exec(mouse->globalPosition().toPoint());
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

bool WindowDataBulkActions::_MenuFileClose_Action()
{
    close();
    return false;
}

bool WindowDataBulkActions::_MenuVisibilityShowEditor_Action()
{
    if (Services().showMapEditor)
        Services().showMapEditor();
    return false;
}

bool WindowDataBulkActions::_HelpBulkReplacement_Action()
{
    ThisBevelButtonTask(6);
    return true;
}
