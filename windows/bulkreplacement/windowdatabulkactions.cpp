/*
 * Builds the bulk replacement window and keeps its layout, menu items and change mark in step with
 * the list. The constructor installs the shared menu bar, creates the controls, binds the handlers
 * and then resets the window's data. For the menus, the list's counts and the window's flags are
 * gathered into one plain state, and the rules decide from that alone. Closing normally only hides
 * the window, so its data outlives it on screen.
 */
#include "windows/bulkreplacement/windowdatabulkactions.h"

#include "model/appsettings.h"
#include "resources/pictures.h"
#include "windows/bulkreplacement/bulkreplacementmenubar.h"
#include "windows/common/cursorsandclicks.h"
#include "windows/common/listboxediting.h"
#include "windows/common/listwindowtasks.h"
#include "windows/common/windowhousekeeping.h"
#include "windows/elementsfileeditor/elementstablewidget.h"
#include "windows/help/helptopics.h"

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
        // QRect's right edge is left + width - 1, so the line falls on the cell's own last pixel
        // column. Save and restore keep the dotted pen from whatever is painted next.
        painter->drawLine(option.rect.topRight(), option.rect.bottomRight());
        painter->restore();
    }
};

} // namespace

WindowDataBulkActions& WindowDataBulkActions::Instance()
{
    return Built([] { return new WindowDataBulkActions(NewSettings()); });
}

WindowDataBulkActions::WindowDataBulkActions(AppSettings& settings, QWidget* parent)
    : FloatingWindow(settings, ListEditorDesign
        { .windowNumber = kWindowNumber,
            .helpRow = kHelpRowBulkReplacement,
            .minimumHeight = kMinimumHeight,
            .keepsTextSize = false },
        parent)
    , menus_(MenuBar5BulkReplacement::Instance())
{
    setObjectName(QStringLiteral("WindowDataBulkActions"));
    setWindowTitle(QStringLiteral("Data bulk replacement"));
    // The menu bar is installed before the resize below, which adds its height to the content's
    // 365.
    menus_.InstallOn(this);
    CreateControls();
    // the designed size is that of the content, below the window's own menu bar
    resize(540, 365 + menuBar()->sizeHint().height());
    setMinimumSize(540, kMinimumHeight);
    setMaximumSize(32000, 32000);
    AddMenuHandlers();
    // Comes last because the reset writes to the list and refreshes the menu items, which needs
    // the controls and the bound handlers.
    Event_Open();
}

WindowDataBulkActions::~WindowDataBulkActions()
{
    // The menu bar is shared and outlives this window; handlers left bound would call into a
    // deleted object.
    menus_.UnbindWindow(this);
}

QTableWidget* WindowDataBulkActions::TranslationListBox() const
{
    return list_;
}

void WindowDataBulkActions::CreateControls()
{
    auto* content = new QWidget(this);
    setCentralWidget(content);

    auto* caption = new QLabel(QStringLiteral("Translation's title:"), content);
    caption->setObjectName(QStringLiteral("StaticTextTranslationTable"));
    caption->setGeometry(10, 10, 130, 20);

    CreateStrip(content, QRect(0, 330, 800, kListStripHeight));

    // The columns start with four empty captions and get their names from InitMe at the end of
    // this method. The sort callback reads list_ when a header is clicked, and the toggled
    // indicator decides the direction.
    CreateList(content, QStringLiteral("TranslationListBox"), QStringList(4, QString()),
        [this](int row, int column) { TranslationListBox_CellAction(row, column); },
        [this](int column) { SortByColumn(column, ToggleSortIndicator(list_->horizontalHeader(), column)); });
    // A view does not own its delegate, so the list is made its parent and deletes it.
    list_->setItemDelegate(new TranslationCellDelegate(list_));
    list_->setGeometry(0, kBulkListTop, 540, 295);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->horizontalHeader()->setStretchLastSection(true);
    list_->setEditTriggers(
        QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);

    title_ = new QLineEdit(content);
    title_->setObjectName(QStringLiteral("EditFieldTranslationTable"));
    title_->setGeometry(142, 9, 364, 22);

    auto* wheel = new QProgressBar(content);
    wheel->setObjectName(QStringLiteral("ProgressWheelReplaceMap"));
    // A range of 0 to 0 makes Qt show a busy indicator without a percentage.
    wheel->setRange(0, 0);
    wheel->setTextVisible(false);
    wheel->setGeometry(513, 11, 16, 16);
    wheel->hide();
    wheel_ = wheel;

    std::vector<ListTaskButtonDesign> designs = ListTaskButtons(190);
    // Index 7 is the task number of the replacement in ThisBevelButtonTask; the loop also uses it
    // to pick the double width and the painted caption.
    designs.push_back({ 7, 351, "replace the map's data values by the values out of the list above",
        Pictures::greybuttonEmpty66 });
    for (const ListTaskButtonDesign& design : designs) {
        const int width = design.index == 7 ? 70 : 35;
        QToolButton* button
            = CreateTaskButton(content, design, QPoint(design.left, 332), QSize(width, kListButtonHeight));
        QFont font = button->font();
        font.setPointSize(12);
        button->setFont(font);
        if (design.index == 7) {
            // the caption stands on the empty button picture
            button->setText(QStringLiteral("Replace"));
            // The buttons show only their icon, so a text set on the button would stay invisible;
            // it is painted into a copy of the picture stretched to 70 pixels.
            QPixmap face = QPixmap::fromImage(design.icon()).scaled(width, kListButtonHeight);
            QPainter painter(&face);
            painter.setFont(font);
            painter.setPen(Qt::black);
            painter.drawText(face.rect(), Qt::AlignCenter, button->text());
            button->setIcon(QIcon(face));
        }
        button->setToolButtonStyle(Qt::ToolButtonIconOnly);
        // The progress bar is made right after button 3, so the buttons created later stack above
        // it. Without a design of index 3 it would stay null and PlaceControls would place
        // nothing.
        if (design.index == 3) {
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
    menus_.BindEditor<WindowDataBulkActions>(
        this, { { "HelpBulkReplacement", &WindowDataBulkActions::_HelpBulkReplacement_Action } });
}

void WindowDataBulkActions::Event_Open()
{
    // The reset precedes the menu refresh, so the items are judged by the emptied state and not by
    // the former one.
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
    // The common reset runs first; the headings and the undo, name and path fields are then set
    // for this window.
    ListEditorWindow::InitMe();
    SetHeadings({ QStringLiteral("Text input"), QStringLiteral("Input type"), QStringLiteral("Output type"),
        QStringLiteral("Text output") });
    thisUndoLine = -1;
    thisUndoElement.clear();
    thisTranslationTableName.clear();
    // An empty path is what State() reads as having no file, which keeps Save disabled until a
    // table has a path again.
    thisTranslationTableFullPath.clear();
    // Last, so that a change reported by the steps above does not leave the fresh window marked.
    MarkChanged(false);
}

void WindowDataBulkActions::SetHeadings(const std::array<QString, 4>& headings)
{
    list_->setHorizontalHeaderLabels({ headings[0], headings[1], headings[2], headings[3] });
}

void WindowDataBulkActions::PlaceControls(QSize content)
{
    // A layout may be asked for before CreateControls has made the progress bar; there is nothing
    // complete to place then.
    if (!progress_)
        return;
    const BulkReplacementLayout layout = BulkReplacementLayoutFor(content);
    PlaceListAndStrip(layout);
    // A content narrower than 441 would give a negative width, such as 440 - 433 - 8 = -1.
    progress_->setGeometry(kBulkProgressLeft, layout.progressTop, std::max(0, layout.progressWidth), 20);
    // the strip stays behind what stands on it
    border_->lower();
}

BulkReplacementState WindowDataBulkActions::State() const
{
    BulkReplacementState state;
    state.changed = thisChanged;
    state.hasPath = !thisTranslationTableFullPath.isEmpty();
    state.rowCount = list_->rowCount();
    // Only rows selected across all columns count, so a single selected cell gives 0. A list
    // without a selection model also gives 0.
    state.selectedCount = list_->selectionModel() ? int(list_->selectionModel()->selectedRows().size()) : 0;
    state.undoLine = thisUndoLine;
    state.editorAvailable = true;
    return state;
}

void WindowDataBulkActions::Event_EnableMenuItems()
{
    const BulkReplacementState state = State();
    // The state is captured by reference, so the rule may only be asked during this call and must
    // not be kept.
    menus_.EnableItems([&state](const QString& name) { return BulkMenuItemEnabled(name, state); });
}

// The menu items are not refreshed here although Save depends on this flag; a caller follows with
// Event_EnableMenuItems, as Event_Open does.
void WindowDataBulkActions::MarkChanged(bool changed)
{
    thisChanged = changed;
    SetWindowModified(this, changed);
}

void WindowDataBulkActions::Event_Activate()
{
    Event_EnableMenuItems();
}

void WindowDataBulkActions::EnableMenuItems()
{
    Event_EnableMenuItems();
}

void WindowDataBulkActions::closeEvent(QCloseEvent* event)
{
    if (!settings_.gAppIsQuitting) {
        // closing only hides the window: rows, title and changes stay for the next showing
        event->ignore();
        hide();
        return;
    }
    // Reached only while the application quits: the window's size is handed to the settings before
    // the close goes through.
    TransferWindowSizeToGlobalProperties();
    event->accept();
}

// Answers true when the press was used up by the context menu, and false when the list should
// still handle it as a plain click.
bool WindowDataBulkActions::ListPressed(QMouseEvent& mouse)
{
    if (!gmIsContextualClick(mouse)) {
        // a plain click lets go of several selected rows first
        if (list_->selectionModel()->selectedRows().size() > 1)
            gmSelectAllListboxEntries(list_, false);
        return false;
    }
    const int row = list_->rowAt(mouse.position().toPoint().y());
    // With at most one row selected, the row under the mouse becomes the selection, so the menu
    // acts on what was clicked. Several selected rows are kept for the menu to act on together.
    // Below the last row rowAt gives -1 and the selection stays.
    if (row >= 0 && list_->selectionModel()->selectedRows().size() <= 1)
        list_->selectRow(row);
    QMenu menu(this);
    PopupMenuClipboardHandling(menu);
    // exec waits until the menu is closed, so the menu can live on the stack; one without entries
    // is not shown.
    if (!menu.isEmpty())
        menu.exec(mouse.globalPosition().toPoint());
    return true;
}

bool WindowDataBulkActions::_HelpBulkReplacement_Action()
{
    // Goes through the numbered tasks, so this menu entry and task 6 cannot drift apart.
    ThisBevelButtonTask(6);
    return true;
}
