#include "windows/metacomments/windowmapmetainfos.h"

#include "model/appsettings.h"
#include "model/metacommentlist.h"
#include "platform/macroman.h"
#include "resources/pictures.h"
#include "windows/common/cursorsandclicks.h"
#include "windows/common/listboxediting.h"
#include "windows/common/listcells.h"
#include "windows/common/listwindowtasks.h"
#include "windows/common/windowhousekeeping.h"
#include "windows/elementsfileeditor/elementstablewidget.h"
#include "windows/help/helptopics.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QToolButton>

namespace {

// In every key cell the small black triangle that opens the favourite keys, 4 pixels from the cell's right
// edge and 2 from its bottom; the key's text ends before it.
class MetaCellDelegate : public ListRowsDelegate {
public:
    using ListRowsDelegate::ListRowsDelegate;

protected:
    void ShapeText(QStyleOptionViewItem& text, const QModelIndex& index) const override
    {
        if (index.column() == 0)
            text.rect.setRight(text.rect.right() - Pictures::blacktriangleformenu().width() - 6);
    }

    void PaintOver(QPainter* painter, const QStyleOptionViewItem& option, const QStyleOptionViewItem&,
        const QModelIndex& index) const override
    {
        const QImage& triangle = Pictures::blacktriangleformenu();
        if (index.column() == 0)
            painter->drawImage(QPoint(option.rect.left() + option.rect.width() - triangle.width() - 4,
                                   option.rect.top() + option.rect.height() - triangle.height() - 2),
                triangle);
    }
};

} // namespace

WindowMapMetaInfos& WindowMapMetaInfos::Instance()
{
    return Built([] { return new WindowMapMetaInfos(NewSettings()); });
}

WindowMapMetaInfos::WindowMapMetaInfos(AppSettings& settings, QWidget* parent)
    : FloatingWindow(
        settings, ListEditorDesign { .windowNumber = kWindowNumber, .helpRow = kHelpRowExpansions, .newRowsHaveCells = true }, parent)
    , runMenu([](QMenu& menu, QPoint at) { return menu.exec(at); })
{
    setObjectName(QStringLiteral("WindowMapMetaInfos"));
    setWindowTitle(QStringLiteral("Map meta comments"));
    if (Services().installMenuBar)
        Services().installMenuBar(this);
    CreateControls();
    // the designed size is that of the content, below the menu bar
    const int bar = menuWidget() ? menuWidget()->sizeHint().height() : 0;
    resize(kContentSize + QSize(0, bar));
    setMinimumSize(64, 64 + bar);
    setMaximumSize(32000, 32000);
    AddMenuHandlers();
    Event_Open();
}

QTableWidget* WindowMapMetaInfos::List() const
{
    return list_;
}

MetaCommentList& WindowMapMetaInfos::Comments() const
{
    static MetaCommentList own;
    return Services().list ? *Services().list : own;
}

bool WindowMapMetaInfos::thisChanged() const
{
    return Services().isChanged ? Services().isChanged() : ownChanged_;
}

void WindowMapMetaInfos::CreateControls()
{
    auto* content = new QWidget(this);
    setCentralWidget(content);

    CreateStrip(content, QRect(0, 400, 800, kListStripHeight));
    // in the design's order: the duplicate button last, the switch right of the help button
    std::vector<ListTaskButtonDesign> designs = ListTaskButtons(190);
    std::rotate(designs.begin() + 2, designs.begin() + 3, designs.end());
    for (const ListTaskButtonDesign& design : designs) {
        CreateTaskButton(border_, design, QPoint(design.left, 3), QSize(35, kListButtonHeight));
        if (design.index == 6)
            CreateDragSwitch(border_, QRect(348, 4, 125, kListSwitchHeight));
    }

    CreateList(content, QStringLiteral("ListBox1"), { QStringLiteral("Meta tag"), QStringLiteral("Value") },
        [this](int row, int column) { ListBox1_CellAction(row, column); },
        [this](int column) { ListBox1_SortColumn(column); });
    list_->setItemDelegate(new MetaCellDelegate(list_));
    list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    list_->horizontalHeader()->setStretchLastSection(false);
    list_->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    list_->setGeometry(0, 0, 500, 400);
    connect(list_, &QTableWidget::cellClicked, this, [this](int row, int column) {
        // a plain click that neither dragged nor opened a pop-up: the cell opens for editing
        if (QApplication::keyboardModifiers() == Qt::NoModifier)
            ListBox1_CellClick(row, column, 0, false, QCursor::pos());
    });
    border_->raise();
}

void WindowMapMetaInfos::AddMenuHandlers()
{
    const MapMetaInfosServices& services = Services();
    if (services.bindMenuItem) {
        services.bindMenuItem(this, QStringLiteral("MenuFileClose"), [this] { return _MenuFileClose_Action(); });
        // the Edit commands go by their item's current caption, as the context menu's entries do
        for (const char* name : { "EditUndo", "EditSelectAll", "EditSelectAllWithHeader", "EditCopy", "EditPaste",
                 "EditClear", "EditCut" }) {
            const QString item = QString::fromLatin1(name);
            services.bindMenuItem(this, item, [this, item] {
                UnifiedCMMAction(MenuCaption(item));
                return true;
            });
        }
    }
    if (services.setEnableRules)
        services.setEnableRules(this, [this](const std::function<void(const QString&, bool)>& setEnabled) {
            Event_EnableMenuItems(setEnabled);
        });
}

void WindowMapMetaInfos::Event_Open()
{
    InitMe();
    InitMyValues();
    AllColumnsEditable(true);
    FillFromList();
    AdjustControlsToWindowSize();
}

void WindowMapMetaInfos::Event_Activate()
{
    if (Services().plainEditCaptions)
        Services().plainEditCaptions();
}

void WindowMapMetaInfos::InitMyValues()
{
    thisUndoLine = -1;
    thisUndoElement.clear();
    // The mark kept by the application belongs to the comments, which may have changed before the window was
    // first made (an import): only a mark of the window's own starts cleared.
    ownChanged_ = false;
    SetWindowModified(this, thisChanged());
}

void WindowMapMetaInfos::PlaceControls(QSize content)
{
    PlaceListAndStrip(MetaCommentsLayoutFor(content));
    AdjustColumnWidths();
}

void WindowMapMetaInfos::AdjustColumnWidths()
{
    const MetaCommentsLayout layout = MetaCommentsLayoutFor(list_->size() + QSize(0, kListStripHeight));
    list_->setColumnWidth(0, layout.keyColumnWidth);
    list_->setColumnWidth(1, layout.valueColumnWidth);
}

MetaCommentsState WindowMapMetaInfos::State() const
{
    const MapMetaInfosServices& services = Services();
    MetaCommentsState state;
    state.mapOpen = services.mapOpen && services.mapOpen();
    state.mapChanged = services.mapChanged && services.mapChanged();
    state.commentsChanged = thisChanged();
    state.rowCount = list_->rowCount();
    state.selectedCount = list_->selectionModel() ? int(list_->selectionModel()->selectedRows().size()) : 0;
    const int current = CurrentRow();
    state.currentRowValid = current >= 0 && current < state.rowCount;
    state.undoLine = thisUndoLine;
    return state;
}

void WindowMapMetaInfos::Event_EnableMenuItems(const std::function<void(const QString&, bool)>& setEnabled)
{
    const MetaCommentsState state = State();
    for (const QString& name : MetaEnabledItemNames())
        setEnabled(name, MetaMenuItemEnabled(name, state));
}

void WindowMapMetaInfos::MarkChanged(bool changed)
{
    if (Services().markChanged)
        Services().markChanged(changed);
    else
        ownChanged_ = changed;
    SetWindowModified(this, changed);
}

void WindowMapMetaInfos::ListRefilled(bool replaced)
{
    FillFromList();
    if (replaced) {
        thisUndoLine = -1;
        thisUndoElement.clear();
    }
    SetWindowModified(this, thisChanged());
}

void WindowMapMetaInfos::FillFromList()
{
    const MetaCommentList& comments = Comments();
    ++quiet_;
    list_->clearSelection();
    list_->setRowCount(0);
    list_->setRowCount(comments.MetaTagCount());
    for (int row = 0; row < comments.MetaTagCount(); ++row) {
        const MetaCommentRow& comment = comments.Rows[std::size_t(row)];
        list_->setItem(row, 0, new QTableWidgetItem(MacRomanToString(comment.key)));
        list_->setItem(row, 1, new QTableWidgetItem(MacRomanToString(comment.value)));
    }
    --quiet_;
}

void WindowMapMetaInfos::WriteThrough()
{
    std::vector<MetaCommentRow> rows(std::size_t(list_->rowCount()));
    for (int row = 0; row < list_->rowCount(); ++row)
        rows[std::size_t(row)] = { StringToMacRoman(CellText(row, 0)), StringToMacRoman(CellText(row, 1)) };
    Comments().Rows = std::move(rows);
}

void WindowMapMetaInfos::RowsChanged()
{
    WriteThrough();
    MarkChanged(true);
}

void WindowMapMetaInfos::closeEvent(QCloseEvent* event)
{
    TransferWindowSizeToGlobalProperties();
    if (!settings_.gAppIsQuitting) {
        // closing only hides the window: rows, mark and undo stay for the next showing
        event->ignore();
        hide();
        return;
    }
    event->accept();
}

bool WindowMapMetaInfos::ListPressed(QMouseEvent& mouse)
{
    const bool contextual = gmIsContextualClick(mouse);
    const QPoint at = mouse.position().toPoint();
    const QPoint globalAt = mouse.globalPosition().toPoint();
    // Several rows selected: a plain click lets them go, unless it extends them (a modifier) or starts
    // dragging them.
    if (!contextual && mouse.modifiers() == Qt::NoModifier && !list_->DragReorder()
        && list_->selectionModel()->selectedRows().size() > 1)
        gmSelectAllListboxEntries(list_, false);
    if (ListBox1_MouseDown(at, contextual, globalAt))
        return true;
    const int row = list_->rowAt(at.y());
    const int column = list_->columnAt(at.x());
    if (row < 0 || column < 0)
        return false;
    const int x = at.x() - list_->visualRect(list_->model()->index(row, column)).left();
    const bool triangle = column == 0 && ColumnsEditable()
        && x >= list_->columnWidth(0) - 4 - Pictures::blacktriangleformenu().width();
    // The triangle and the context click are answered at once; a plain click elsewhere selects the row (or
    // starts a drag) as the list does, and opens the cell when the button comes up on it.
    if (triangle || contextual) {
        ListBox1_CellClick(row, column, x, contextual, globalAt);
        return true;
    }
    return false;
}
