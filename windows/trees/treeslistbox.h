#pragma once

#include "windows/trees/treelistrows.h"

#include <QTreeView>

#include <functional>

class TreeListModel;

// The list of the "Trees" window: a tree view over the flat rows of TreeListRows, the root-level rows at
// the top level and each member row a child of the library row above it. Only column 0 (the disclosure
// triangle and the left end of a library's bar) and column 1 (the name) show. Expanding and collapsing,
// the selection and drops all go through the rows, whose handlers do the work; the view only shows them.
class TreesListBox : public QTreeView {
    Q_OBJECT
public:
    static constexpr int kLibraryRow = TreeListRows::kLibraryRow;
    static constexpr int kMemberRow = TreeListRows::kMemberRow;
    // The mime type of a row dragged within the list; drags of anything else are refused.
    static constexpr const char* kRowMimeType = "application/x-q7v-tree-list-row";

    explicit TreesListBox(QWidget* parent);
    ~TreesListBox() override;

    TreeListRows& Rows() { return rows_; }
    const TreeListRows& Rows() const { return rows_; }

    int RowCount() const { return rows_.Count(); }
    int ListIndex() const { return rows_.ListIndex(); }
    void SetListIndex(int row) { rows_.SetListIndex(row); }
    qint64 CellTag(int row, int column) const { return rows_.Tag(row, column); }
    void SetCellTag(int row, int column, qint64 value) { rows_.SetTag(row, column, value); }
    bool Expanded(int row) const { return rows_.Expanded(row); }
    void SetExpanded(int row, bool expanded) { rows_.SetExpanded(row, expanded); }
    QString Name(int row) const { return rows_.Name(row); }
    void SetName(int row, const QString& name) { rows_.SetName(row, name); }
    bool NameEditable(int row) const { return rows_.NameEditable(row); }
    void SetNameEditable(int row, bool editable) { rows_.SetNameEditable(row, editable); }

    // The view's index of a flat row (column 1), and the way back; invalid and -1 for none.
    QModelIndex IndexOfRow(int row, int column = 1) const;
    int RowOfIndex(const QModelIndex& index) const;
    void ScrollToRow(int row);
    // The row that a drop at viewport position `at` would give the selected row: the index it has once
    // moved; -1 for none.
    int DropTargetRow(const QPoint& at, DropIndicatorPosition position) const;
    // The open cell editor's text field, or none.
    class QLineEdit* CellEditor() const;

    // Text size in pixels (at least 1); the rows are 4 pixels higher.
    void SetTextSize(int size);
    int RowHeight() const { return textSize_ + 4; }

    std::function<void(int row)> nameTyped;
    std::function<void()> doubleClicked;
    std::function<void(int from, int to)> dragReordered;
    std::function<bool(int row, bool contextual)> pressed;
    std::function<void()> entered;
    std::function<void()> left;
    std::function<void(QMenu& menu)> constructMenu;
    std::function<void(const QString& caption)> menuChosen;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

private:
    void SyncFromRows();
    void SyncSelection();

    TreeListRows rows_;
    TreeListModel* model_ = nullptr;
    int textSize_ = 12;
    bool syncing_ = false;
    bool resetting_ = false;
};
