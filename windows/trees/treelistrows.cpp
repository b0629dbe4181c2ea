/*
 * Keeps the list's rows and reports changes to two parties, a widget showing them and the window's
 * own handlers. Changes to which rows exist, or to a row's kind, run between StructureChanging and
 * StructureChanged; smaller ones report a single row or its expansion. The selection is a plain
 * row number, so inserting and removing rows must shift it.
 */
#include "windows/trees/treelistrows.h"

#include <algorithm>

qint64 TreeListRows::Tag(int row, int column) const
{
    // Reads outside the list give 0, so Kind(-1), asked when nothing is selected, matches neither
    // kLibraryRow nor kMemberRow.
    if (!Contains(row) || column < 0 || column >= kColumns)
        return 0;
    return rows_[std::size_t(row)].tags[std::size_t(column)];
}

void TreeListRows::SetTag(int row, int column, qint64 value)
{
    if (!Contains(row) || column < 0 || column >= kColumns)
        return;
    qint64& tag = rows_[std::size_t(row)].tags[std::size_t(column)];
    if (tag == value)
        return;
    // the kind decides whether a row stands at the root level or below a library
    const bool structural = column == 0;
    if (structural)
        StructureChanging();
    tag = value;
    if (structural)
        StructureChanged();
    else if (rowChanged && !changing_)
        rowChanged(row);
}

QString TreeListRows::Name(int row) const
{
    return Contains(row) ? rows_[std::size_t(row)].name : QString();
}

void TreeListRows::SetName(int row, const QString& name)
{
    if (!Contains(row) || rows_[std::size_t(row)].name == name)
        return;
    rows_[std::size_t(row)].name = name;
    if (rowChanged && !changing_)
        rowChanged(row);
}

bool TreeListRows::NameEditable(int row) const
{
    return Contains(row) && rows_[std::size_t(row)].nameEditable;
}

void TreeListRows::SetNameEditable(int row, bool editable)
{
    if (!Contains(row) || rows_[std::size_t(row)].nameEditable == editable)
        return;
    rows_[std::size_t(row)].nameEditable = editable;
    if (rowChanged && !changing_)
        rowChanged(row);
}

bool TreeListRows::Expanded(int row) const
{
    return Contains(row) && rows_[std::size_t(row)].expanded;
}

void TreeListRows::SetExpanded(int row, bool expanded)
{
    if (!Contains(row) || rows_[std::size_t(row)].expanded == expanded)
        return;
    rows_[std::size_t(row)].expanded = expanded;
    if (expansionSet)
        expansionSet(row, expanded);
    if (expanded && expandRow)
        expandRow(row);
    else if (!expanded && collapseRow)
        collapseRow(row);
}

int TreeListRows::InsertRow(int at)
{
    at = std::clamp(at, 0, Count());
    StructureChanging();
    rows_.insert(rows_.begin() + at, TreeListRow {});
    // A selection at row 3 moves to 4 when a row goes in at 3; with none selected, -1 is below
    // every clamped `at`.
    if (selected_ >= at)
        ++selected_;
    StructureChanged();
    return at;
}

int TreeListRows::AppendRow(const QString& name)
{
    const int row = InsertRow(Count());
    rows_[std::size_t(row)].name = name;
    // InsertRow has reported the row while its name was still empty, so outside a batch the name
    // needs a notice of its own.
    if (rowChanged && !changing_)
        rowChanged(row);
    return row;
}

void TreeListRows::RemoveRow(int row)
{
    if (!Contains(row))
        return;
    StructureChanging();
    rows_.erase(rows_.begin() + row);
    const bool wasSelected = selected_ == row;
    // Removing row 2 turns a selection of 5 into 4. It is still the same row, so selectionChanged
    // stays silent.
    if (selected_ > row)
        --selected_;
    else if (wasSelected)
        selected_ = -1;
    StructureChanged();
    if (wasSelected && selectionChanged)
        selectionChanged(-1);
}

void TreeListRows::Clear()
{
    StructureChanging();
    rows_.clear();
    const bool wasSelected = selected_ >= 0;
    selected_ = -1;
    StructureChanged();
    if (wasSelected && selectionChanged)
        selectionChanged(-1);
}

void TreeListRows::SetListIndex(int row)
{
    if (!Contains(row))
        row = -1;
    if (row == selected_)
        return;
    // Stored before the handlers run, so a handler that selects the same row again returns at
    // once.
    selected_ = row;
    if (selectionSet)
        selectionSet(row);
    if (selectionChanged)
        selectionChanged(row);
}

void TreeListRows::StructureChanging()
{
    if (changing_)
        return;
    changing_ = true;
    if (rowsAboutToChange)
        rowsAboutToChange();
}

void TreeListRows::StructureChanged()
{
    // Inside a batch changing_ stays set, which keeps later changes from announcing a second
    // start.
    if (batch_ > 0)
        return;
    // Cleared first, so that changes made by the rowsChanged handler are announced afresh.
    changing_ = false;
    if (rowsChanged)
        rowsChanged();
    if (selectionSet)
        selectionSet(selected_);
}

void TreeListRows::EndBatch()
{
    // Nested batches count down and only the outermost ends the change; if no structural change
    // came, changing_ is false and nothing is reported.
    if (--batch_ == 0 && changing_)
        StructureChanged();
}
