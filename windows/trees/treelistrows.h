#pragma once

#include <QString>

#include <array>
#include <functional>
#include <vector>

// The rows of the Trees window's list as flat data, counted from 0 over every row shown, member rows
// included. Each cell carries a tag: column 0 the row kind (25 library, 24 member, else the patch's
// image source), 2 read-only, 3 unsaved changes, 4 the library colour, 5 load on start-up. A widget shows
// these rows; the editing works on them without one.
struct TreeListRow {
    std::array<qint64, 6> tags {};
    QString name;
    bool expanded = false;
    bool nameEditable = true;
};

class TreeListRows {
public:
    static constexpr int kLibraryRow = 25;
    static constexpr int kMemberRow = 24;
    static constexpr int kColumns = 6;

    int Count() const { return int(rows_.size()); }
    bool Contains(int row) const { return row >= 0 && row < Count(); }

    // A cell's tag; 0 for a tag never set and outside the list.
    qint64 Tag(int row, int column) const;
    void SetTag(int row, int column, qint64 value);
    int Kind(int row) const { return int(Tag(row, 0)); }

    QString Name(int row) const;
    // The name cell's text, as the program sets it; renaming an entry is the editing's.
    void SetName(int row, const QString& name);
    bool NameEditable(int row) const;
    void SetNameEditable(int row, bool editable);

    bool Expanded(int row) const;
    // Expanding or collapsing a row runs its handling at once, before this returns; the row counts as
    // expanded while its expansion handling runs. Setting the state a row has already runs nothing.
    void SetExpanded(int row, bool expanded);

    // A new row at `at` (clamped to the list): empty, no tags, collapsed, name editable. The selection stays
    // on the row it was on.
    int InsertRow(int at);
    int AppendRow(const QString& name);
    // The selection stays on its row; when that row goes, no row is selected.
    void RemoveRow(int row);
    void Clear();

    // Changes between the two come to a widget as one: a long library listed at once.
    void BeginBatch() { ++batch_; }
    void EndBatch();

    // The selected row; -1 for none.
    int ListIndex() const { return selected_; }
    // Selects a row (none for a row outside the list); a change runs the selection handling at once.
    void SetListIndex(int row);

    // The handlers of the window.
    std::function<void(int row)> expandRow;
    std::function<void(int row)> collapseRow;
    std::function<void(int row)> selectionChanged;

    // What a widget that shows the rows hears: rows about to come or go and come or gone, the tags, name or
    // editability of one row changed, the selection or an expansion set.
    std::function<void()> rowsAboutToChange;
    std::function<void()> rowsChanged;
    std::function<void(int row)> rowChanged;
    std::function<void(int row)> selectionSet;
    std::function<void(int row, bool expanded)> expansionSet;

private:
    void StructureChanging();
    void StructureChanged();

    std::vector<TreeListRow> rows_;
    int selected_ = -1;
    int batch_ = 0;
    bool changing_ = false; // a widget heard of a change to come and not yet of its end
};
