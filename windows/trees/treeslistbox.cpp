/*
 * Shows the flat rows as a tree view and turns mouse, keyboard and drop events into calls on the
 * rows or the window's handlers. A click or key changes the rows first; their callbacks, wired in
 * the constructor, then bring the view into line, and the delegate paints from the rows. syncing_
 * marks selection and expansion changes that come from the rows, so that currentChanged does not
 * send them back. resetting_ holds back selection and expansion updates during a structural
 * change, after which SyncFromRows restores both.
 */
#include "windows/trees/treeslistbox.h"

#include "resources/pictures.h"
#include "windows/common/cursorsandclicks.h"
#include "windows/trees/treelistmodel.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStyledItemDelegate>

#include <algorithm>

namespace {

const QColor kSelectedRow(0x4D, 0x66, 0xF0);
const QColor kEvenRow(0xF0, 0xF0, 0xF0);
const QColor kOddRow(0xFF, 0xFF, 0xFF);
const QColor kLibraryOutline(0x08, 0x09, 0x57);
constexpr int kTriangleWidth = 9;

// Stripes go by the flat row number, the same parity that paintEvent uses for the empty space
// below the last row, so the pattern runs on unbroken.
QColor RowBackground(int row, int selected)
{
    if (row == selected)
        return kSelectedRow;
    return row % 2 == 0 ? kEvenRow : kOddRow;
}

void RoundedRectangle(QPainter& painter, const QRectF& rect, const QColor& fill)
{
    QPainterPath path;
    path.addRoundedRect(rect, 3.5, 3.5);
    painter.fillPath(path, fill);
    painter.setPen(kLibraryOutline);
    painter.drawPath(path);
}

// The library's bar in its colour in two pieces, the left end at the right edge of column 0 and the body
// behind the name in column 1, which meet without a seam. Drawn in cell coordinates.
void PaintLibraryBar(QPainter& painter, int column, int w, int h, const QColor& colour)
{
    painter.setRenderHint(QPainter::Antialiasing, false);
    if (column == 0) {
        RoundedRectangle(painter, QRectF(w - 4, 1, 4, h - 2), colour);
        // Squares off the rounded right end and covers its outline; the two lines then redraw the
        // top and bottom edges over the fill. In a cell 25 wide the piece spans x 21 to 25 and the
        // fill takes 23 and 24.
        painter.fillRect(QRect(w - 2, 1, 2, h - 2), colour);
        painter.setPen(kLibraryOutline);
        painter.drawLine(w - 2, 1, w, 1);
        painter.drawLine(w - 2, h - 2, w, h - 2);
    } else if (column == 1) {
        RoundedRectangle(painter, QRectF(1, 1, w - 2, h - 2), colour);
        // The mirror case: the fill from x 0 hides the rounded left corners and the left outline,
        // so the body runs straight on from the piece in column 0. The lines must come after it,
        // or the fill would cut the outline.
        painter.fillRect(QRect(0, 1, 10, h - 2), colour);
        painter.setPen(kLibraryOutline);
        painter.drawLine(0, 1, 20, 1);
        painter.drawLine(0, h - 2, 20, h - 2);
    }
}

// Points down when expanded and right when collapsed, centred on the row's height. In a row 16
// high the middle is 8, so the expanded shape spans y 6 to 11 and the collapsed one 3.5 to 12.5.
void PaintTriangle(QPainter& painter, int h, bool expanded, const QColor& colour)
{
    const qreal middle = h / 2.0;
    QPolygonF triangle;
    if (expanded)
        triangle << QPointF(2, middle - 2) << QPointF(2 + kTriangleWidth, middle - 2)
                 << QPointF(2 + kTriangleWidth / 2.0, middle + 3);
    else
        triangle << QPointF(4, middle - 4.5) << QPointF(4, middle + 4.5) << QPointF(9, middle);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawPolygon(triangle);
}

// Paints every cell: the row's stripe or the selection, a library's bar and its pencil (unsaved changes)
// or lock (read-only) mark, and the name over them.
class TreeListDelegate : public QStyledItemDelegate {
public:
    TreeListDelegate(TreesListBox* list)
        : QStyledItemDelegate(list)
        , list_(list)
    {
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const TreeListRows& rows = list_->Rows();
        const int row = index.data(TreeListModel::kFlatRowRole).toInt();
        const int column = index.column();
        const QRect cell = option.rect;
        const int w = cell.width();
        const int h = cell.height();
        const bool selected = row == rows.ListIndex();
        painter->save();
        // The clip is set in viewport coordinates, so it must come before the translate, after
        // which (0, 0) is the cell's own corner.
        painter->setClipRect(cell);
        painter->fillRect(cell, RowBackground(row, rows.ListIndex()));
        painter->translate(cell.topLeft());
        const bool library = rows.Kind(row) == TreeListRows::kLibraryRow;
        // The tag's low 32 bits are taken as a QRgb and the alpha is dropped, so a tag of 0 still
        // gives an opaque black bar.
        const QColor colour = QColor::fromRgb(QRgb(rows.Tag(row, 4))).toRgb();
        QColor text = selected ? Qt::white : Qt::black;
        if (library) {
            PaintLibraryBar(*painter, column, w, h, QColor(colour.red(), colour.green(), colour.blue()));
            // On a library the name lies on the bar, so its colour follows the bar and not the
            // selection. Pure blue has a qGray of 39 and gets white text, pure green 127 and gets
            // black.
            text = qGray(colour.rgb()) < 110 ? Qt::white : Qt::black;
            if (column == 0)
                PaintTriangle(*painter, h, rows.Expanded(row), selected ? Qt::white : Qt::black);
            if (column == 1) {
                QImage mark;
                int x = 0;
                // One mark at most is drawn: a library with unsaved changes shows the pencil even
                // if it is also read-only.
                if (rows.Tag(row, 3) == 1) {
                    mark = Pictures::imagePencilT();
                    // The pencil reaches 5 pixels past the cell's right edge, where the clip cuts
                    // it off.
                    x = w - mark.width() + 5;
                } else if (rows.Tag(row, 2) == 1) {
                    mark = Pictures::imageProtected();
                    x = w - mark.width() - 2;
                }
                if (!mark.isNull())
                    painter->drawImage(x, h - mark.height(), mark);
            }
        }
        if (column == 1) {
            painter->setFont(option.font);
            painter->setPen(text);
            // A library's name leaves room for the mark: in a cell 152 wide the text gets 130
            // pixels from x 3, which keeps 19 free at the right. Other names get 148.
            const QRect textRect(library ? 3 : 2, 0, w - (library ? 22 : 4), h);
            painter->drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter,
                option.fontMetrics.elidedText(index.data().toString(), Qt::ElideRight, textRect.width()));
        }
        painter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        return { QStyledItemDelegate::sizeHint(option, index).width(), list_->RowHeight() };
    }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        const int row = index.data(TreeListModel::kFlatRowRole).toInt();
        if (auto* field = qobject_cast<QLineEdit*>(editor)) {
            // the entry, its library's mark and the tool palette's menu follow every keystroke
            QObject::connect(field, &QLineEdit::textEdited, list_, [list = list_, row](const QString& typed) {
                // textEdited reports only the user's typing, not text set by the program. The row
                // number is the one the field was opened for, and the comparison keeps an
                // unchanged name from running nameTyped.
                if (list->Rows().NameEditable(row) && list->Rows().Name(row) != typed) {
                    list->Rows().SetName(row, typed);
                    if (list->nameTyped)
                        list->nameTyped(row);
                }
            });
        }
        return editor;
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        // a name set from the field's own typing leaves the field and its cursor as they are
        if (auto* field = qobject_cast<QLineEdit*>(editor); field && field->text() == index.data().toString())
            return;
        QStyledItemDelegate::setEditorData(editor, index);
    }

private:
    TreesListBox* list_;
};

} // namespace

// rows_ is declared ahead of model_, so it is already built when the model is handed it.
TreesListBox::TreesListBox(QWidget* parent)
    : QTreeView(parent)
    , model_(new TreeListModel(rows_, this))
{
    // The header gets its sections from the model, so this has to precede the column widths and
    // hiding below.
    setModel(model_);
    setHeaderHidden(true);
    header()->setSectionResizeMode(QHeaderView::Fixed);
    header()->setStretchLastSection(false);
    header()->setMinimumSectionSize(0);
    const int widths[TreeListRows::kColumns] = { 25, 152, 0, 0, 0, 0 };
    for (int column = 0; column < TreeListRows::kColumns; ++column) {
        setColumnWidth(column, widths[column]);
        setColumnHidden(column, column >= 2);
    }
    // member rows stand at the level of their library, as the flat rows do
    setIndentation(0);
    setRootIsDecorated(false);
    // Keeps the view from expanding items on its own; mousePressEvent and keyPressEvent do it
    // through the rows, so that expandRow and collapseRow run.
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    setExpandsOnDoubleClick(false);
    setDragEnabled(true);
    setAcceptDrops(true);
    setDropIndicatorShown(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    setDefaultDropAction(Qt::MoveAction);
    setItemDelegate(new TreeListDelegate(this));
    setMouseTracking(true);
    // paintEvent covers the whole viewport with stripes, so no background fill is needed.
    viewport()->setAutoFillBackground(false);

    model_->nameEdited = [this](int row, const QString& name) {
        // The name is stored before nameTyped runs, so the handler can read it from the rows.
        // nameTyped runs here even if the name was already the same.
        rows_.SetName(row, name);
        if (nameTyped)
            nameTyped(row);
    };
    rows_.rowsAboutToChange = [this] {
        resetting_ = true;
        model_->BeginChange();
    };
    rows_.rowsChanged = [this] {
        // The model must finish its change before SyncFromRows asks it for indexes, and resetting_
        // must be down before the rows call selectionSet.
        model_->EndChange();
        resetting_ = false;
        SyncFromRows();
    };
    rows_.rowChanged = [this](int row) { model_->RowChanged(row); };
    rows_.selectionSet = [this](int) {
        if (!resetting_)
            SyncSelection();
    };
    rows_.expansionSet = [this](int row, bool expanded) {
        if (resetting_)
            return; // the end of the change shows it
        // The old value is put back instead of false, so a call nested in another sync does not
        // lift the outer one's guard.
        const bool was = syncing_;
        syncing_ = true;
        setExpanded(IndexOfRow(row, 0), expanded);
        syncing_ = was;
        viewport()->update();
    };
}

TreesListBox::~TreesListBox()
{
    // the rows outlive no view: their handlers reach into this one
    rows_.rowsAboutToChange = nullptr;
    rows_.rowsChanged = nullptr;
    rows_.rowChanged = nullptr;
    rows_.selectionSet = nullptr;
    rows_.expansionSet = nullptr;
}

QModelIndex TreesListBox::IndexOfRow(int row, int column) const
{
    return model_->IndexOfRow(row, column);
}

int TreesListBox::RowOfIndex(const QModelIndex& index) const
{
    return model_->RowOfIndex(index);
}

void TreesListBox::ScrollToRow(int row)
{
    if (rows_.Contains(row))
        scrollTo(IndexOfRow(row));
}

QLineEdit* TreesListBox::CellEditor() const
{
    if (state() != QAbstractItemView::EditingState)
        return nullptr;
    // Cell editors are children of the viewport. A closed one may linger hidden until Qt deletes
    // it, hence the test for a visible field.
    for (QLineEdit* field : viewport()->findChildren<QLineEdit*>())
        if (field->isVisible())
            return field;
    return nullptr;
}

void TreesListBox::SetTextSize(int size)
{
    // The minimum of 1 keeps RowHeight() at 5 or more; paintEvent divides by it.
    textSize_ = std::max(1, size);
    QFont shown = font();
    shown.setPixelSize(textSize_);
    setFont(shown);
    // the rows take their new height from the delegate
    doItemsLayout();
}

// A model reset leaves the tree view with everything collapsed, so only the expanded rows need
// setting. Expansion belongs to the index in column 0, not to the name's column that IndexOfRow
// gives by default.
void TreesListBox::SyncFromRows()
{
    const bool was = syncing_;
    syncing_ = true;
    for (int row = 0; row < rows_.Count(); ++row)
        if (rows_.Expanded(row))
            setExpanded(IndexOfRow(row, 0), true);
    syncing_ = was;
    SyncSelection();
}

void TreesListBox::SyncSelection()
{
    const bool was = syncing_;
    syncing_ = true;
    const int row = rows_.ListIndex();
    if (rows_.Contains(row))
        selectionModel()->setCurrentIndex(IndexOfRow(row), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    else
        selectionModel()->clear();
    syncing_ = was;
    // The delegate takes the highlight from ListIndex(), not from the selection model, so the old
    // and new rows need a repaint even if the view sees no change.
    viewport()->update();
}

// Carries a selection made in the view, by click or arrow key, into the rows. SetListIndex answers
// through selectionSet and SyncSelection, whose guard ends the round trip here.
void TreesListBox::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTreeView::currentChanged(current, previous);
    if (syncing_)
        return;
    const int row = RowOfIndex(current);
    if (row != rows_.ListIndex())
        rows_.SetListIndex(row);
}

void TreesListBox::mousePressEvent(QMouseEvent* event)
{
    const bool contextual = gmIsContextualClick(*event);
    const QModelIndex at = indexAt(event->position().toPoint());
    const int row = RowOfIndex(at);
    // The window's handler comes first and can take the click whole by returning true; nothing is
    // then selected, expanded or edited.
    if (pressed && pressed(row, contextual))
        return;
    if (contextual && event->button() != Qt::RightButton)
        return; // a Control-click asks for the menu only
    // A click anywhere in a library's column 0 toggles it. Returning before the base class means
    // the click does not select the row. Below the last row the index is invalid, its column is -1
    // and the click goes on to the base.
    if (!contextual && at.column() == 0 && rows_.Kind(row) == kLibraryRow) {
        // the disclosure triangle
        rows_.SetExpanded(row, !rows_.Expanded(row));
        return;
    }
    QTreeView::mousePressEvent(event);
}

// A library's double-click selects it and calls doubleClicked. It stays away from the base class,
// which would open the name editor because DoubleClicked is an edit trigger; other rows do reach
// it.
void TreesListBox::mouseDoubleClickEvent(QMouseEvent* event)
{
    const int row = RowOfIndex(indexAt(event->position().toPoint()));
    if (rows_.Kind(row) == kLibraryRow) {
        if (row != rows_.ListIndex())
            rows_.SetListIndex(row);
        if (doubleClicked)
            doubleClicked();
        return;
    }
    QTreeView::mouseDoubleClickEvent(event);
}

void TreesListBox::keyPressEvent(QKeyEvent* event)
{
    const int row = rows_.ListIndex();
    // With no selection Kind(-1) is 0 and the block is skipped.
    if (rows_.Kind(row) == kLibraryRow && state() != QAbstractItemView::EditingState) {
        switch (event->key()) {
        case Qt::Key_Right:
        case Qt::Key_Plus:
            rows_.SetExpanded(row, true);
            return;
        case Qt::Key_Left:
        case Qt::Key_Minus:
            rows_.SetExpanded(row, false);
            return;
        default:
            break;
        }
    }
    // Asterisk is stopped even on a library, where the switch lets it through to here.
    if (event->key() == Qt::Key_Left || event->key() == Qt::Key_Right || event->key() == Qt::Key_Asterisk)
        return; // the view's own expanding would pass the rows by
    QTreeView::keyPressEvent(event);
}

void TreesListBox::contextMenuEvent(QContextMenuEvent* event)
{
    if (!constructMenu)
        return;
    // The menu is built afresh each time and lives only for this call. exec() waits for the choice
    // and returns null when the menu is dismissed, so menuChosen then stays silent.
    QMenu menu(this);
    constructMenu(menu);
    if (menu.isEmpty())
        return;
    if (QAction* chosen = menu.exec(event->globalPos()); chosen && menuChosen)
        menuChosen(chosen->text());
}

void TreesListBox::enterEvent(QEnterEvent* event)
{
    QTreeView::enterEvent(event);
    if (entered)
        entered();
}

void TreesListBox::leaveEvent(QEvent* event)
{
    QTreeView::leaveEvent(event);
    if (left)
        left();
}

void TreesListBox::paintEvent(QPaintEvent* event)
{
    {
        // the stripes go on below the last row to the bottom of the list
        QPainter painter(viewport());
        const int height = RowHeight();
        // Starts at the row cut by the top edge. With rows 16 high and an offset of 40, first is 2
        // and y starts at -8. The painter's block must close before the base class opens its own
        // painter on the viewport.
        const int first = verticalOffset() / height;
        for (int y = first * height - verticalOffset(), row = first; y < viewport()->height(); y += height, ++row)
            painter.fillRect(0, y, viewport()->width(), height, row % 2 == 0 ? kEvenRow : kOddRow);
    }
    QTreeView::paintEvent(event);
}

int TreesListBox::DropTargetRow(const QPoint& at, DropIndicatorPosition position) const
{
    const int from = rows_.ListIndex();
    if (!rows_.Contains(from))
        return -1;
    const int target = RowOfIndex(indexAt(at));
    // the place between two rows of the list as it is, where the row goes
    int place = rows_.Count();
    // A drop on an item counts as below it, and a drop on empty space goes to the end.
    if (target >= 0)
        place = position == QAbstractItemView::AboveItem ? target : target + 1;
    // Taking the row out shifts later places up by one. Row 1 dropped below row 3 has place 4 and
    // ends at 3; row 3 dropped above row 1 has place 1 and ends there. Either edge of the dragged
    // row itself gives its own number back.
    const int to = from < place ? place - 1 : place;
    return std::clamp(to, 0, rows_.Count() - 1);
}

void TreesListBox::dragEnterEvent(QDragEnterEvent* event)
{
    if (!event->mimeData()->hasFormat(QString::fromLatin1(kRowMimeType))) {
        event->ignore();
        return;
    }
    QTreeView::dragEnterEvent(event);
}

void TreesListBox::dragMoveEvent(QDragMoveEvent* event)
{
    if (!event->mimeData()->hasFormat(QString::fromLatin1(kRowMimeType))) {
        event->ignore();
        return;
    }
    // The base class keeps the drop indicator up to date, and dropEvent reads its position.
    QTreeView::dragMoveEvent(event);
}

void TreesListBox::dropEvent(QDropEvent* event)
{
    if (!event->mimeData()->hasFormat(QString::fromLatin1(kRowMimeType))) {
        event->ignore();
        return;
    }
    // The dragged row is taken to be the selected one; the mime data serves only to tell the
    // list's own drags from others.
    const int from = rows_.ListIndex();
    const int to = DropTargetRow(event->position().toPoint(), dropIndicatorPosition());
    // The base class's dropEvent is not called, so ending the auto-scroll and the dragging state
    // and repainting are done here.
    stopAutoScroll();
    setState(QAbstractItemView::NoState);
    // the list moves nothing itself: the drag's source keeps its rows
    event->setDropAction(Qt::IgnoreAction);
    event->accept();
    viewport()->update();
    if (from >= 0 && to >= 0 && dragReordered)
        dragReordered(from, to);
}
