/*
 * Moves whole rows by drag and drop and paints the cells of the list. A drop is turned into a
 * target row and a list of rows, MoveRows carries the items over, and rowsDragged then reports the
 * move. The first selected row is cached in listIndex_, which the delegate reads for each cell it
 * paints, so whatever changes the selection or the row numbers has to reset that cache.
 * ListRowsDelegate fixes the painting order and leaves two hooks to its subclasses.
 */
#include "windows/elementsfileeditor/elementstablewidget.h"

#include "windows/elementsfileeditor/elementstable.h"

#include <QDropEvent>
#include <QPainter>
#include <QSignalBlocker>

#include <algorithm>
#include <array>
#include <vector>

ElementsTableWidget::ElementsTableWidget(QWidget* parent)
    : QTableWidget(parent)
{
    setItemDelegate(new ElementsCellDelegate(this));
}

void ElementsTableWidget::SetDragReorder(bool on)
{
    dragReorder_ = on;
    setDragEnabled(on);
    setAcceptDrops(on);
    viewport()->setAcceptDrops(on);
    setDropIndicatorShown(on);
    setDragDropMode(on ? QAbstractItemView::InternalMove : QAbstractItemView::NoDragDrop);
    setDefaultDropAction(Qt::MoveAction);
}

int ElementsTableWidget::ListIndex() const
{
    // kUnknown (-2) asks for a new scan, while -1 is a valid answer meaning no row is selected.
    // The scan stops at the first selected row, and a row counts only when all its cells are
    // selected.
    if (listIndex_ == kUnknown) {
        listIndex_ = -1;
        const QItemSelectionModel* selection = selectionModel();
        for (int row = 0; selection && row < rowCount(); ++row) {
            if (selection->isRowSelected(row, QModelIndex())) {
                listIndex_ = row;
                break;
            }
        }
    }
    return listIndex_;
}

void ElementsTableWidget::reset()
{
    // the selection is dropped without a signal
    listIndex_ = kUnknown;
    QTableWidget::reset();
}

void ElementsTableWidget::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected)
{
    listIndex_ = kUnknown;
    QTableWidget::selectionChanged(selected, deselected);
    // The whole viewport is repainted because the blue row can change without its own selection
    // changing: with rows 3 and 5 selected, letting go of 3 makes 5 the first.
    viewport()->update();
}

void ElementsTableWidget::rowsInserted(const QModelIndex& parent, int start, int end)
{
    // A row inserted above the selection shifts its number without any change of selection being
    // reported.
    listIndex_ = kUnknown;
    QTableWidget::rowsInserted(parent, start, end);
}

void ElementsTableWidget::rowsAboutToBeRemoved(const QModelIndex& parent, int start, int end)
{
    listIndex_ = kUnknown;
    QTableWidget::rowsAboutToBeRemoved(parent, start, end);
}

void ElementsTableWidget::MoveRows(const QList<int>& rows, int target)
{
    if (rows.isEmpty())
        return;
    // Cells taken out and put back are no edits: the window hears of the move once, through rowsDragged.
    const QSignalBlocker quiet(this);
    // The blocker silences only the table itself; its model and selection model still signal, so
    // the overrides that reset listIndex_ keep running.
    const int columns = columnCount();
    std::vector<std::vector<QTableWidgetItem*>> taken;
    int before = 0; // moved rows above the target
    for (int row : rows) {
        std::vector<QTableWidgetItem*> cells(static_cast<std::size_t>(columns));
        for (int column = 0; column < columns; ++column)
            cells[static_cast<std::size_t>(column)] = takeItem(row, column);
        taken.push_back(std::move(cells));
        if (row < target)
            ++before;
    }
    // Removing from the bottom up keeps the smaller row numbers valid, which relies on `rows`
    // being ascending. The items were taken out before, so they are not deleted with their rows.
    for (auto row = rows.crbegin(); row != rows.crend(); ++row)
        removeRow(*row);
    // The target counts rows as they stood before the removal. With 6 rows, moving 1 and 4 before
    // row 3 gives before = 1 and insertAt = 2, and the order 0, 2, 1, 4, 3, 5.
    const int insertAt = std::clamp(target - before, 0, rowCount());
    clearSelection();
    for (std::size_t i = 0; i < taken.size(); ++i) {
        const int row = insertAt + static_cast<int>(i);
        insertRow(row);
        for (int column = 0; column < columns; ++column)
            setItem(row, column, taken[i][static_cast<std::size_t>(column)]);
    }
    const QItemSelection block(
        model()->index(insertAt, 0), model()->index(insertAt + static_cast<int>(taken.size()) - 1, columns - 1));
    selectionModel()->select(block, QItemSelectionModel::Select);
}

void ElementsTableWidget::dropEvent(QDropEvent* event)
{
    if (!dragReorder_ || event->source() != this) {
        event->ignore();
        return;
    }
    const QPoint at = event->position().toPoint();
    // Below the last row the target is the end; in the lower half of row 2 it is 3, in the upper
    // half 2.
    int target = rowAt(at.y());
    if (target < 0)
        target = rowCount();
    else if (at.y() > visualRect(model()->index(target, 0)).center().y())
        ++target;
    QList<int> rows;
    for (int row = 0; row < rowCount(); ++row)
        if (selectionModel()->isRowSelected(row, QModelIndex()))
            rows.append(row);
    if (rows.isEmpty() && currentRow() >= 0)
        rows.append(currentRow());
    // the drop is ours: Qt must not move cells on its own afterwards
    event->setDropAction(Qt::CopyAction);
    event->accept();
    if (rows.isEmpty())
        return;
    MoveRows(rows, target);
    emit rowsDragged();
}

namespace {

// The start of a cell's text that its rectangle can show: no glyph is narrower than a pixel nor a line lower
// than one, so more characters than the rectangle has pixels never show. The style lays out all it is given,
// and a text of hundreds of megabytes takes its text layout down.
QString ShownText(const QString& text, const QRect& rect)
{
    // A cell of 100 by 20 pixels keeps at most 2001 characters. The product is formed in qsizetype
    // so that it cannot overflow an int.
    const qsizetype most = qsizetype(std::max(rect.width(), 1)) * std::max(rect.height(), 1) + 1;
    if (text.size() <= most)
        return text;
    qsizetype cut = most;
    // Cutting after a high surrogate would leave half a character, so that unit is dropped too.
    if (text.at(cut - 1).isHighSurrogate())
        --cut;
    return text.left(cut);
}

} // namespace

ListRowsDelegate::ListRowsDelegate(ElementsTableWidget* table)
    : QStyledItemDelegate(table)
    , table_(table)
{
}

void ListRowsDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const int row = index.row();
    const bool current = row == table_->ListIndex();
    const bool selected = option.state.testFlag(QStyle::State_Selected);
    QColor background = row % 2 == 0 ? QColor(0xF0, 0xF0, 0xF0) : QColor(0xFF, 0xFF, 0xFF);
    if (current)
        background = QColor(0x4D, 0x66, 0xF0);
    else if (selected)
        background = QColor(0xB8, 0xC4, 0xF8);
    painter->fillRect(option.rect, background);

    QStyleOptionViewItem plain(option);
    initStyleOption(&plain, index);
    // With these flags left on, the style could draw its own highlight and focus frame over the
    // background filled above.
    plain.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
    plain.backgroundBrush = Qt::NoBrush;
    plain.palette.setColor(QPalette::Text, current ? QColor(Qt::white) : QColor(Qt::black));
    ShapeText(plain, index);
    // Shortened after ShapeText, which may have changed the rectangle the limit is worked out
    // from.
    plain.text = ShownText(plain.text, plain.rect);
    table_->style()->drawControl(QStyle::CE_ItemViewItem, &plain, painter, table_);
    PaintOver(painter, option, plain, index);
}

void ListRowsDelegate::ShapeText(QStyleOptionViewItem&, const QModelIndex&) const { }

void ListRowsDelegate::PaintOver(
    QPainter*, const QStyleOptionViewItem&, const QStyleOptionViewItem&, const QModelIndex&) const
{
}

ElementsCellDelegate::ElementsCellDelegate(ElementsTableWidget* table)
    : ListRowsDelegate(table)
{
}

void ElementsCellDelegate::ShapeText(QStyleOptionViewItem& text, const QModelIndex& index) const
{
    text.displayAlignment = ElementsColumnAlignment(index.column());
}

void ElementsCellDelegate::PaintOver(QPainter* painter, const QStyleOptionViewItem& option,
    const QStyleOptionViewItem& text, const QModelIndex& index) const
{
    if (index.column() != kColumnColor)
        return;
    const QVariant tag = index.data(ElementsTableWidget::kColourTagRole);
    if (!tag.isValid())
        return;
    // the right half of the cell, 10 pixels in from either side, but never over the colour's digits
    const int width = option.rect.width();
    // In a cell 120 wide with digits 50 wide, textEnd is 58, left 70 and the inset 10, so the
    // swatch is 40 wide. In one 60 wide with digits 45 wide, left is 53, the inset drops to 3 and
    // 4 pixels remain.
    const int textEnd = text.fontMetrics.horizontalAdvance(text.text) + 8;
    const int left = std::max(width / 2 + 10, textEnd);
    const int inset = width - 10 - left >= 12 ? 10 : 3;
    const QRect swatch(
        option.rect.left() + left, option.rect.top() + 2, width - inset - left, option.rect.height() - 4);
    if (swatch.width() <= 0 || swatch.height() <= 0)
        return;
    painter->fillRect(swatch, QColor::fromRgb(tag.value<QRgb>()));
}
