#pragma once

#include <QStyledItemDelegate>
#include <QTableWidget>

// The list editors' table (the elements file editor, the meta comments, the bulk replacement): a table whose
// rows are dragged as whole rows (Qt's own internal move would move single cells), painted in alternating greys
// with the current row in blue; the elements file editor's adds a swatch of the colour cell's tag in the right
// half of the Color column.
class ElementsTableWidget : public QTableWidget {
    Q_OBJECT
public:
    static constexpr int kColourTagRole = Qt::UserRole + 1;

    explicit ElementsTableWidget(QWidget* parent = nullptr);

    // Switches dragging rows on or off.
    void SetDragReorder(bool on);
    bool DragReorder() const { return dragReorder_; }
    // The rows at `rows` (ascending) moved as a block before row `target` (rowCount(): to the end); their
    // cells and tags go with them and they stay selected.
    void MoveRows(const QList<int>& rows, int target);
    // The first selected row, or -1.
    int ListIndex() const;
    void reset() override;

signals:
    void rowsDragged();

protected:
    void dropEvent(QDropEvent* event) override;
    void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override;
    void rowsInserted(const QModelIndex& parent, int start, int end) override;
    void rowsAboutToBeRemoved(const QModelIndex& parent, int start, int end) override;

private:
    static constexpr int kUnknown = -2;
    bool dragReorder_ = false;
    mutable int listIndex_ = kUnknown;
};

// A cell of a list editor's table (the elements file editor, the meta comments, the bulk replacement): rows
// in alternating greys, the current row in blue with white text, other selected rows in pale blue. A list
// shapes the text's option before it is drawn and paints over the cell after it. Only as much of a cell's
// text as its rectangle can show is laid out, however long the text the cell holds.
class ListRowsDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit ListRowsDelegate(ElementsTableWidget* table);
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

protected:
    // The option the cell's text is drawn with (its rectangle, its alignment), before it is drawn.
    virtual void ShapeText(QStyleOptionViewItem& text, const QModelIndex& index) const;
    // What stands over the cell once its text is drawn with `text`.
    virtual void PaintOver(QPainter* painter, const QStyleOptionViewItem& option, const QStyleOptionViewItem& text,
        const QModelIndex& index) const;

    ElementsTableWidget* table_;
};

class ElementsCellDelegate : public ListRowsDelegate {
    Q_OBJECT
public:
    explicit ElementsCellDelegate(ElementsTableWidget* table);

protected:
    void ShapeText(QStyleOptionViewItem& text, const QModelIndex& index) const override;
    void PaintOver(QPainter* painter, const QStyleOptionViewItem& option, const QStyleOptionViewItem& text,
        const QModelIndex& index) const override;
};
