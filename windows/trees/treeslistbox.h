#pragma once

#include <QImage>
#include <QTreeWidget>

#include <functional>

// The list of the "Trees" window: one row per root-level patch and library and, below an expanded library
// row, one row per member of that library. Rows are counted from 0 over what the list shows, member rows
// included. Each cell can carry an integer tag: column 0 the row kind (25 library, 24 member, else the
// patch's image source), 2 read-only, 3 unsaved changes, 4 the library colour, 5 load on start-up. Only
// column 1, the name, shows; a library row is painted in its colour with the pencil (unsaved changes) or
// the lock (read-only) at the name's right end.
class TreesListBox : public QTreeWidget {
    Q_OBJECT
public:
    static constexpr int kLibraryRow = 25;
    static constexpr int kMemberRow = 24;

    explicit TreesListBox(QWidget* parent);

    int RowCount() const;
    QTreeWidgetItem* ItemAt(int row) const;
    int RowOf(const QTreeWidgetItem* item) const;
    // The selected row; -1 for none.
    int ListIndex() const;
    // Selects a row (none for a row outside the list); the list's selection handling runs at once.
    void SetListIndex(int row);

    // A cell's tag as an integer; 0 for none and outside the list.
    int CellTag(int row, int column) const;
    void SetCellTag(int row, int column, qint64 value);
    bool Expanded(int row) const;
    // Expanding or collapsing a library row runs its handling at once.
    void SetExpanded(int row, bool expanded);
    // A name cell editable in place, or plain.
    void SetNameEditable(int row, bool editable);
    bool NameEditable(int row) const;

    // A row at the end: a collapsed folder row for a library, a plain row otherwise.
    int AddRow(const QString& name, bool folder);
    // A member row below library row `library`, after the members it already has.
    int AddMemberRow(int library, const QString& name);
    // The member rows below library row `library` go.
    void RemoveMemberRows(int library);

    std::function<void(int row)> expandRow;
    std::function<void(int row)> collapseRow;
    std::function<void(int row)> selectionChanged;
    std::function<void(int row, const QString& text)> nameEdited;
    std::function<bool(int row, bool contextual)> pressed;
    std::function<void()> entered;
    std::function<void()> left;
    std::function<void(QMenu& menu)> constructMenu;
    std::function<void(const QString& caption)> menuChosen;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    bool fillingRow_ = false;
};
