#pragma once

#include <QIcon>
#include <QImage>
#include <QStyledItemDelegate>
#include <QTreeWidget>

#include <functional>

// The help window's topic list: one column without a heading, one selected row at most. Its rows are counted as
// the user sees them, top to bottom: a folder's children follow it while it is expanded and do not exist while it
// is collapsed (the window makes them from the folder's row tag when it opens and removes them when it closes).
// A row's number is its index in that order, so rows above the folders keep their numbers whatever the folders do.
class HelpTopicList : public QTreeWidget {
    Q_OBJECT
public:
    explicit HelpTopicList(QWidget* parent);

    int ListCount() const;
    // The selected row, -1 when none is selected.
    int ListIndex() const;
    // Selects a row and brings it into sight; a row outside the list clears the selection.
    void SetListIndex(int row);

    QTreeWidgetItem* Row(int row) const;
    int RowOf(const QTreeWidgetItem* item) const;
    QString RowText(int row) const;
    // The tag of a folder row: its children's captions joined by ";". Empty for a plain row.
    QString RowTag(int row) const;
    QIcon RowPicture(int row) const;
    bool Expanded(int row) const;
    // Expands or collapses a folder row, which raises ExpandRow or CollapseRow; a plain row has nothing to show.
    void SetExpanded(int row, bool expanded);

    void DeleteAllRows();
    void AddRow(const QString& text);
    void AddFolder(const QString& text, const QString& tag);
    // Adds a plain row under the folder at `folderRow`, after the children it has.
    void AddChildRow(int folderRow, const QString& text, const QIcon& picture);

    // The wheel moves the selection (deltaY counts steps toward the user); the handler's answer true means the
    // list does not scroll by itself.
    std::function<bool(int deltaX, int deltaY)> mouseWheel;

signals:
    void Change();
    void ExpandRow(int row);
    void CollapseRow(int row);
    void DoubleClick();

protected:
    void drawBranches(QPainter* painter, const QRect& rect, const QModelIndex& index) const override;
    void wheelEvent(QWheelEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QList<QTreeWidgetItem*> Rows() const;
    int wheelRemainder_ = 0;
};

// Paints the rows of the topic list: the selected row on the blue selection bar in white letters, the others on
// the list's grey-blue; a caption longer than the list is wide wraps onto further lines of its row.
class HelpTopicRowDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit HelpTopicRowDelegate(HelpTopicList* list);

    // The background of a row: the selection bar for the selected one, the plain colour for the others and for
    // the empty part of the list.
    static void PaintRowBackground(QPainter* painter, const QRect& rect, bool selected);
    static QColor PlainColor() { return QColor(0xD4, 0xDD, 0xE6); }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    HelpTopicList* list_;
};
