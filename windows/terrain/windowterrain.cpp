/*
 * Shows the terrain elements in a floating window and turns the user's clicks into picks,
 * protection changes and sorts. A flat model and a row delegate both read straight from the
 * TerrainList, which keeps the rows, the categories and the selection. Left clicks, double clicks
 * and the wheel are caught by an event filter on the view's viewport and passed to the list. When
 * its rows change, the list calls back, and the window resets the model and fits the columns
 * again. A picked class number goes on to the editor and to a visible tree window, while the
 * window's size is kept in the application settings.
 */
#include "windows/terrain/windowterrain.h"

#include "model/appsettings.h"
#include "model/terrainelementlist.h"
#include "resources/pictures.h"
#include "windows/common/editorhost.h"
#include "windows/common/windowhousekeeping.h"
#include "windows/trees/windowtrees.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QCloseEvent>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTreeView>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>
#include <utility>

namespace {

// Read when the factory in Instance() runs and handed to the new window's list. Nothing here
// deletes the table, so it has to outlive the window that shows it.
TerrainElementListClass* gTable = nullptr;

// Red 77, green 102, blue 240. The alpha byte is left 0 because QColor built from a QRgb ignores
// it and is opaque.
constexpr QRgb kHighlight = 0x4D66F0;

struct LabelColours {
    QRgb fill;
    QRgb outline;
};

// The labels are compared with their two leading spaces, as the cells hold them, and without
// regard to case. Any other label falls through to the green pair.
LabelColours CategoryLabelColours(const QString& label)
{
    if (label.compare(QStringLiteral("  Negative value"), Qt::CaseInsensitive) == 0)
        return { 0xFB7777, 0xFB0A0A };
    if (label.compare(QStringLiteral("  Unknown value"), Qt::CaseInsensitive) == 0)
        return { 0xFBA223, 0xCF8F03 };
    return { 0xAAEC76, 0x506E38 };
}

} // namespace

// The terrain list's rows for the view, one flat table; the list itself keeps the categories' structure.
class TerrainListModel : public QAbstractTableModel {
public:
    explicit TerrainListModel(TerrainList& list)
        : list_(list)
    {
    }
    // A valid parent has no rows, so the tree view finds no children even when the list is
    // grouped: an expanded category's elements are simply the next rows of the same flat table.
    int rowCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : list_.RowCount(); }
    int columnCount(const QModelIndex& parent) const override
    {
        return parent.isValid() ? 0 : TerrainListRow::kColumns;
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        // Row and column are used without a range check, so the view has to be reset whenever the
        // list's rows change. Colours, fonts and check boxes are not offered as roles, because the
        // delegate takes them from the cell itself.
        if (role == Qt::DisplayRole && index.isValid())
            return list_.Row(index.row()).cells[std::size_t(index.column())].text;
        return {};
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation != Qt::Horizontal || section < 0 || section >= TerrainListRow::kColumns)
            return {};
        if (role == Qt::DisplayRole)
            return list_.Headings().value(section);
        if (role == Qt::TextAlignmentRole)
            return int(Alignment(section) | Qt::AlignVCenter);
        return {};
    }
    // Used for both headings and cells so that they line up. In the flat list the class column is
    // 0, so columns 1 and 5 are left-aligned; by category it is 1, so columns 2 and 6 are, and
    // also column 0 before it. The rest are centred.
    Qt::Alignment Alignment(int column) const
    {
        const int offset = column - list_.ClassColumn();
        return offset == 1 || offset == 5 || column < list_.ClassColumn() ? Qt::AlignLeft : Qt::AlignHCenter;
    }
    // A full reset makes the view drop what it cached and ask for the count and texts again, so
    // refills, expansions and sorts need no separate insert, remove or move notices.
    void Reset()
    {
        beginResetModel();
        endResetModel();
    }

private:
    TerrainList& list_;
};

namespace {

// Draws the rows as the table shows them: category labels, striped element rows with the highlight, the
// tree icon, the colour swatch of used elements and the protection check boxes.
class TerrainRowDelegate : public QStyledItemDelegate {
public:
    TerrainRowDelegate(TerrainList& list, TerrainListModel& model, QObject* parent)
        : QStyledItemDelegate(parent)
        , list_(list)
        , model_(model)
    {
    }
    // In pixels. AdjustFontSizeToGlobalProperties replaces it with the text size plus 4, so 14
    // matches a text size of 10.
    int rowHeight = 14;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        return { QStyledItemDelegate::sizeHint(option, index).width(), rowHeight };
    }

    // Paints one cell from the list's row, not from the model's roles. The origin is moved to the
    // cell's corner, so all coordinates below are relative to it, and the restore at the end
    // undoes this along with the pen, brush and font.
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const int row = index.row();
        const int column = index.column();
        // Row() does not check its argument, so an index the list no longer has is dropped here.
        if (row < 0 || row >= list_.RowCount())
            return;
        const TerrainListRow& r = list_.Row(row);
        const TerrainListCell& cell = r.cells[std::size_t(column)];
        const QRect rect = option.rect;
        const int w = rect.width();
        const int h = rect.height();
        const int cc = list_.ClassColumn();
        p->save();
        p->translate(rect.topLeft());
        p->fillRect(0, 0, w, h, Qt::white);
        bool highlighted = false;
        // Two spaces in the class cell mark a category label. ClassNumberOfRow reads such a cell
        // as 0, so this test has to come before anything that looks the row up by class number.
        if (r.cells[std::size_t(cc)].text == QStringLiteral("  ")) {
            // One label spans two cells that are painted separately. Each cell draws a complete
            // rounded box, then squares off the side facing the other so that the halves join.
            if (column == cc || column == cc + 1) {
                const LabelColours colours = CategoryLabelColours(r.cells[std::size_t(cc + 1)].text);
                p->setRenderHint(QPainter::Antialiasing, true);
                p->setPen(QColor(colours.outline));
                p->setBrush(QColor(colours.fill));
                p->drawRoundedRect(QRectF(1.5, 1.5, w - 3, h - 3), 3.5, 3.5);
                p->setRenderHint(QPainter::Antialiasing, false);
                p->setPen(Qt::NoPen);
                // The left half, with w = 40 and h = 14: the box ends at 38.5, the fill covers x
                // 30 to 39 over its right corners, and the lines at y 1 and 12 carry the outline
                // to the cell's edge. The other branch mirrors this.
                if (column == cc) {
                    p->fillRect(w - 10, 2, 10, h - 3, QColor(colours.fill));
                    p->setPen(QColor(colours.outline));
                    p->drawLine(w - 20, 1, w, 1);
                    p->drawLine(w - 20, h - 2, w, h - 2);
                }
                else {
                    p->fillRect(0, 2, 10, h - 3, QColor(colours.fill));
                    p->setPen(QColor(colours.outline));
                    p->drawLine(0, 1, 20, 1);
                    p->drawLine(0, h - 2, 20, h - 2);
                }
            }
            if (column == 0 && r.folder)
                DrawTriangle(p, w, h, r.expanded);
        }
        else {
            highlighted = list_.IsHighlighted(row);
            // The stripes follow the row's position, not its class number, so they stay regular
            // after a sort or an expansion.
            const QRgb fill = highlighted ? kHighlight : (row % 2 == 0 ? 0xF0F0F0 : 0xFFFFFF);
            p->fillRect(0, 0, w, h, QColor(fill));
            if (column == 0 && list_.Table()) {
                // The class number is turned into a place in the table, which is what At() takes.
                // A negative place means there is no element to ask about.
                const int place = list_.Table()->GetClassNumber(list_.ClassNumberOfRow(row));
                if (place >= 0 && list_.Table()->At(place).IsTree) {
                    const QImage& tree = Pictures::imageTreeSmall();
                    p->drawImage(0, (h - tree.height()) / 2, tree);
                }
            }
            // The swatch takes the last quarter of the name cell and needs both a tag and bold
            // text. With w = 120 it runs from x 94 for 22 pixels, while the text below is cut at
            // 92, so the two don't touch.
            if (column == cc + 1 && cell.bold && cell.tag)
                p->fillRect((3 * w) / 4 + 4, 2, w / 4 - 8, h - 4, QColor(*cell.tag));
        }
        if (cell.checkBox) {
            QStyleOptionButton box;
            // Leaves a pixel above and below in low rows and stops growing at 14: a row of 14 gets
            // a box of 12.
            const int side = std::min(h - 2, 14);
            box.rect = QRect((w - side) / 2, (h - side) / 2, side, side);
            box.state = QStyle::State_Enabled | (cell.checked ? QStyle::State_On : QStyle::State_Off);
            const QWidget* widget = option.widget;
            // The option may carry no widget; the application's style then draws the box.
            QStyle* style = widget ? widget->style() : QApplication::style();
            style->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, p, widget);
        }
        else if (!cell.text.isEmpty()) {
            QFont font = option.font;
            font.setBold(cell.bold);
            font.setItalic(cell.italic);
            p->setFont(font);
            p->setPen(highlighted ? Qt::white : Qt::black);
            // A category's name loses its two leading spaces here, for display alone; the colour
            // choice above needs them.
            const bool category = r.folder && column == cc + 1;
            const int right = column == cc + 1 && cell.tag && cell.bold ? (3 * w) / 4 + 2 : w - 2;
            // A column less than 4 pixels wide would give a negative text width, so it is held at
            // 0.
            const QRect text(2, 0, std::max(0, right - 2), h);
            p->drawText(text, int(model_.Alignment(column) | Qt::AlignVCenter),
                p->fontMetrics().elidedText(category ? cell.text.mid(2) : cell.text, Qt::ElideRight, text.width()));
        }
        p->restore();
    }

private:
    // Points down when expanded and right when collapsed. The size follows the row height up to 12
    // pixels, so s is at most 4.8.
    static void DrawTriangle(QPainter* p, int w, int h, bool expanded)
    {
        const double cx = w / 2.0;
        const double cy = h / 2.0;
        const double s = std::min(h, 12) / 2.5;
        QPolygonF triangle;
        if (expanded)
            triangle << QPointF(cx - s, cy - s / 2) << QPointF(cx + s, cy - s / 2) << QPointF(cx, cy + s / 1.2);
        else
            triangle << QPointF(cx - s / 2, cy - s) << QPointF(cx - s / 2, cy + s) << QPointF(cx + s / 1.2, cy);
        p->setRenderHint(QPainter::Antialiasing, true);
        p->setPen(Qt::NoPen);
        p->setBrush(QColor(0x55, 0x55, 0x55));
        p->drawPolygon(triangle);
    }

    TerrainList& list_;
    TerrainListModel& model_;
};

} // namespace

WindowTerrain& WindowTerrain::Instance()
{
    return Built([] { return new WindowTerrain(NewSettings(), NewHost(), gTable); }, Closing::Hides);
}

// Changes what the next window to be built receives. A window that already exists keeps the table
// its constructor gave to the list.
void WindowTerrain::SetTable(TerrainElementListClass* table)
{
    gTable = table;
}

// The order matters: the callbacks, view, model and protection icon have to exist before
// Event_Open at the end, because its refill reports back through rowsChanged, and RowsChanged uses
// all of them.
WindowTerrain::WindowTerrain(AppSettings& settings, EditorHost& host, TerrainElementListClass* table, QWidget* parent)
    : FloatingWindow(parent)
    , settings_(settings)
    , host_(host)
    , list_(settings)
{
    setWindowTitle(QStringLiteral("Terrain elements table"));
    setMinimumSize(160, 64);
    setMaximumSize(380, 32000);
    resize(215, 330);
    list_.SetTable(table);
    list_.selectedTerrain = [this] { return host_.EditorExists() ? host_.SelectedTerrain() : -1; };
    list_.adjustEditor = [this] { host_.RefreshTerrainColouring(); };
    list_.rowsChanged = [this] { RowsChanged(); };
    list_.fontSizeChanged = [this] { AdjustFontSizeToGlobalProperties(); };

    // Created without a parent, so the destructor deletes it by hand after the view.
    model_ = new TerrainListModel(list_);
    view_ = new QTreeView(this);
    view_->setObjectName(QStringLiteral("ListBox1"));
    view_->setModel(model_);
    // The tree view's own branches, indentation and expanding are switched off: the list decides
    // what is expanded, and the delegate draws the triangles.
    view_->setRootIsDecorated(false);
    view_->setIndentation(0);
    view_->setItemsExpandable(false);
    // Lets the view measure one row for all, which holds because the delegate gives each row the
    // same height.
    view_->setUniformRowHeights(true);
    // The view keeps no selection of its own; the highlight comes from the list's IsHighlighted,
    // and a second selection could disagree with it.
    view_->setSelectionMode(QAbstractItemView::NoSelection);
    view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Owned by the view, so it goes when the view is deleted, while the list and model it refers
    // to still exist.
    view_->setItemDelegate(new TerrainRowDelegate(list_, *model_, view_));
    view_->header()->setSectionsMovable(false);
    view_->header()->setSectionResizeMode(QHeaderView::Fixed);
    view_->header()->setMinimumSectionSize(1); // the protection column is narrower than the style's least width
    view_->header()->setStretchLastSection(false);
    view_->header()->setSectionsClickable(true);
    view_->header()->setSortIndicatorShown(false);
    view_->setContextMenuPolicy(Qt::CustomContextMenu);
    // Mouse and wheel events of an item view arrive at its viewport, not at the view.
    view_->viewport()->installEventFilter(this);
    connect(
        view_->header(), &QHeaderView::sectionClicked, this, [this](int column) { ListBox1_HeaderPressed(column); });
    connect(view_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        QMenu menu(this);
        MouseDownConstructCMM(menu); // a chosen item runs through the bar's own handler
        menu.exec(view_->viewport()->mapToGlobal(at));
    });
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view_);

    // A child of the header, so that it lies over the headings; ApplyColumns places it.
    canvasProtected_ = new QLabel(view_->header());
    canvasProtected_->setObjectName(QStringLiteral("CanvasProtected"));
    canvasProtected_->setPixmap(QPixmap::fromImage(Pictures::imageProtected()));
    canvasProtected_->setFixedSize(16, 16);
    canvasProtected_->setToolTip(QStringLiteral("turn overwrite protection on/off"));
    canvasProtected_->setFocusPolicy(Qt::NoFocus);

    host_.BindMenuItem(this, QStringLiteral("MenuFileClose"), [this] {
        close();
        return true;
    });
    Event_Open();
}

WindowTerrain::~WindowTerrain()
{
    // The view asks the model, and the model the list, until the view is gone; its viewport's events stop
    // reaching this window first, as it is taken apart.
    QTreeView* view = std::exchange(view_, nullptr);
    // view_ is already null here, so an event that still arrives takes eventFilter's early way
    // out.
    view->viewport()->removeEventFilter(this);
    delete view;
    // The list is a member and is destroyed after this body, so the model's reference to it holds
    // until here.
    delete model_;
}

void WindowTerrain::Event_Open()
{
    // Changing a window flag hides a window that is already shown, so it has to be shown again
    // afterwards.
    setWindowFlag(Qt::WindowStaysOnTopHint, settings_.gFloatingWindowsToGlobal);
    InitMe();
    list_.myWeAreExpandingCollapsingAll = false;
    list_.ReFillListBox();
    LetWindowLayersFollowMyTitleBar();
}

void WindowTerrain::InitMe()
{
    const WindowCoordinatesClass& entry = settings_.gCoordsWindows[kWindowNumber];
    // The limits match the constructor's minimum and maximum size: a stored width of 900 opens as
    // 380, a stored height of 10 as 64.
    const QRect stored(entry.Left, entry.Top, std::clamp(entry.Width, 160, 380), std::clamp(entry.Height, 64, 32000));
    ApplyPlace(*this, PalettePlace(*this, stored, host_.EditorWindow()), LateReport::Ignored);
}

void WindowTerrain::ShowMeNow()
{
    InitMe();
    show();
    raise();
    activateWindow();
}

// Writes the size when KeepGoodPlace returns an entry. A width or height of 64 or less leaves the
// stored value as it was.
void WindowTerrain::TransferWindowSizeToGlobalProperties()
{
    if (WindowCoordinatesClass* entry = KeepGoodPlace(settings_, kWindowNumber, *this)) {
        if (width() > 64)
            entry->Width = width();
        if (height() > 64)
            entry->Height = height();
    }
}

void WindowTerrain::AdjustFontSizeToGlobalProperties()
{
    const int size = std::max(1, settings_.gCoordsWindows[kWindowNumber].FontSize); // a size below 1 shows as 1
    QFont font = view_->font();
    // the window's sizes are pixels: rows are the text size plus 4
    font.setPixelSize(size);
    view_->setFont(font);
    // The cast relies on the constructor having installed this delegate type. The height is set
    // before the reset, so that the view measures its rows anew with it.
    static_cast<TerrainRowDelegate*>(view_->itemDelegate())->rowHeight = size + 4;
    model_->Reset();
    RowsChanged();
}

void WindowTerrain::LetWindowLayersFollowMyTitleBar()
{
    if (settings_.gLayerBoundToWindow == kWindowNumber)
        host_.LayersFollowParentWindow(kWindowNumber);
}

void WindowTerrain::ApplyColumns()
{
    // every shared column as wide as its heading, the names giving way down to 60 pixels in a narrow window
    const QStringList headings = list_.Headings();
    const QFontMetrics metrics(view_->header()->font());
    std::vector<int> needed(std::size_t(TerrainListRow::kColumns), 0);
    // The heading's text plus 12 pixels of margin: a text of 30 needs 42. Columns without a
    // heading stay at 0.
    for (int column = 0; column < TerrainListRow::kColumns && column < headings.size(); ++column)
        needed[std::size_t(column)] = metrics.horizontalAdvance(headings.at(column)) + 12;
    const int names = list_.ClassColumn() + 1;
    const std::vector<int> widths = FitColumnsToHeadings(list_.WidthText(), view_->viewport()->width(), needed,
        int(headings.indexOf(QStringLiteral("Category"))), names, 60);
    for (int column = 0; column < TerrainListRow::kColumns; ++column) {
        const int width = column < int(widths.size()) ? widths[std::size_t(column)] : 0;
        // The header's least section size is 1, so a column of width 0 has to be hidden instead.
        // Columns missing from the result count as 0 too.
        view_->setColumnHidden(column, width == 0);
        if (width > 0)
            view_->setColumnWidth(column, width);
    }
    // over the check boxes' column, wherever the narrowed names leave it
    const int checkColumn = list_.ClassColumn() + 2;
    // Centres the 16-pixel icon: a column that starts at 160 and is 20 wide puts it at 162.
    const int left = view_->header()->sectionPosition(checkColumn) + (view_->columnWidth(checkColumn) - 16) / 2;
    canvasProtected_->move(std::max(0, left), std::max(0, (view_->header()->height() - 16) / 2));
    canvasProtected_->raise();
}

void WindowTerrain::RowsChanged()
{
    // Taken before the reset, which can move the scroll bar, and put back once the columns are
    // set, so that opening a category doesn't lose the user's place.
    const int scroll = view_->verticalScrollBar()->value();
    model_->Reset();
    ApplyColumns();
    view_->verticalScrollBar()->setValue(scroll);
    view_->viewport()->update();
}

void WindowTerrain::ShowSelectedTerrain(int value)
{
    list_.ShowSelectedTerrain(value);
    // The list may have no row for this terrain; its index is then -1 and the view stays where it
    // is.
    if (list_.ListIndex() >= 0)
        view_->scrollTo(model_->index(list_.ListIndex(), 0));
}

bool WindowTerrain::ContextualMenuAction(const QString& caption)
{
    return list_.ContextualMenuAction(caption, [this](const QString& name) {
        const QAction* item = host_.MenuItem(name);
        return item ? item->text() : QString();
    });
}

// Adds the host's own actions, so a choice here triggers the same action as the menu bar. The menu
// doesn't take ownership of them, and they survive it when it goes out of scope.
void WindowTerrain::MouseDownConstructCMM(QMenu& menu)
{
    for (const QString& name : TerrainContextMenuNames(list_.Hierarchical())) {
        if (name == QStringLiteral("-")) {
            menu.addSeparator();
        }
        else if (QAction* item = host_.MenuItem(name)) {
            menu.addAction(item);
        }
        else {
            // Without the menu bar (a window of its own in tests) an item of the menu's own.
            QAction* own = menu.addAction(name);
            connect(own, &QAction::triggered, this, [this, name] { ContextualMenuAction(name); });
        }
    }
}

// The list answers a class number when the click picks a terrain and nothing when it flipped the
// protection, so a click on a check box doesn't change what the editor paints with.
void WindowTerrain::ListBox1_CellClick(int row, int column)
{
    if (const std::optional<int> picked = list_.ListBox1_CellClick(row, column)) {
        host_.PickTerrain(*picked);
        // the tree patch editor paints with it too while its window is shown
        if (WindowTrees::Exists() && WindowTrees::Instance().isVisible()) {
            WindowTrees::Instance().thisSelectedTerrain = *picked;
            WindowTrees::Instance().ShowSelectedTerrain();
        }
    }
    canvasProtected_->update();
}

void WindowTerrain::ListBox1_DoubleClick(int row)
{
    // The list's double click takes no row and works from its index, so the clicked row is made
    // current first.
    list_.SetListIndex(row);
    list_.ListBox1_DoubleClick();
    canvasProtected_->update();
}

void WindowTerrain::ListBox1_HeaderPressed(int column)
{
    list_.SortByColumn(column);
    canvasProtected_->update();
}

// Returning true keeps an event from the view, returning false lets the view handle it as well.
bool WindowTerrain::eventFilter(QObject* watched, QEvent* event)
{
    if (!view_ || watched != view_->viewport())
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // Other buttons go on to the view.
        if (mouse->button() != Qt::LeftButton)
            return false;
        const QModelIndex index = view_->indexAt(mouse->position().toPoint());
        if (!index.isValid())
            return true;
        // The whole first cell of a category row acts as the triangle, not just the drawn shape.
        // The click ends here, because the rows have shifted and the index no longer fits them.
        if (list_.Hierarchical() && index.column() == 0 && list_.Row(index.row()).folder) {
            list_.SetExpanded(index.row(), !list_.Row(index.row()).expanded); // the disclosure triangle
            return true;
        }
        ListBox1_CellClick(index.row(), index.column());
        return true;
    }
    // Qt delivers the second press of a double click as this event, after the first has already
    // run as an ordinary click. The triangle's column and the check boxes' column are left out, so
    // a double click on a check box flips it once.
    case QEvent::MouseButtonDblClick: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        const QModelIndex index = view_->indexAt(mouse->position().toPoint());
        const bool triangle = index.isValid() && list_.Hierarchical() && index.column() == 0;
        if (index.isValid() && !triangle && index.column() != list_.ClassColumn() + 2)
            ListBox1_DoubleClick(index.row());
        return true;
    }
    // Consumed here, so the wheel moves the selection instead of scrolling the view.
    case QEvent::Wheel:
        wheelEvent(static_cast<QWheelEvent*>(event));
        return true;
    case QEvent::Resize:
        // The shares follow the room the rows have: the vertical scroll bar coming or going changes it
        // without a resize of the window.
        ApplyColumns();
        return false;
    default:
        return false;
    }
}

void WindowTerrain::wheelEvent(QWheelEvent* event)
{
    const int delta = event->angleDelta().y();
    if (delta == 0)
        return;
    // Wheel up goes to lower rows. A delta of 120 gives -1 and -240 gives 2; a fine step such as
    // 30 divides to 0 and is raised to one row.
    const int step = delta > 0 ? -std::max(1, delta / 120) : std::max(1, -delta / 120);
    if (!list_.MouseWheel(step))
        QApplication::beep();
    else
        view_->scrollTo(model_->index(list_.ListIndex(), 0));
    event->accept();
}

// Unless the application is quitting, the close is refused after hiding, so the window object
// lives on and ShowMeNow can bring it back.
void WindowTerrain::closeEvent(QCloseEvent* event)
{
    TransferWindowSizeToGlobalProperties();
    hide();
    if (settings_.gAppIsQuitting)
        event->accept();
    else
        event->ignore();
}

void WindowTerrain::moveEvent(QMoveEvent*)
{
    TransferWindowSizeToGlobalProperties();
    LetWindowLayersFollowMyTitleBar();
}

void WindowTerrain::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    TransferWindowSizeToGlobalProperties();
    // The column shares depend on the viewport's width, so they are worked out again for each new
    // size.
    ApplyColumns();
    LetWindowLayersFollowMyTitleBar();
}

void WindowTerrain::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Fitted again on showing, since the layout may not have given the view its real width while
    // the window was hidden.
    ApplyColumns();
}
