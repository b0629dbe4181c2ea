/*
 * Gives table widgets list-style editing: select all, copy, paste, clear and wheel stepping, with
 * rows as tab-separated text. Copying several rows ends each one with a carriage return, while a
 * single row has no line end; ListBoxPaste uses that difference to choose between pasting a set of
 * rows and filling one row. The select-all actions set a flag owned by the caller, which must be
 * passed on to the copy for the headings to be included.
 */
#include "windows/common/listboxediting.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMimeData>
#include <QTableWidget>

namespace {

bool IsMultipleSelection(const QTableWidget* table)
{
    const auto mode = table->selectionMode();
    return mode == QAbstractItemView::MultiSelection || mode == QAbstractItemView::ExtendedSelection;
}

bool IsRowSelected(const QTableWidget* table, int row)
{
    return table->selectionModel() && table->selectionModel()->isRowSelected(row, QModelIndex());
}

int SelectedRowCount(const QTableWidget* table)
{
    int count = 0;
    for (int row = 0; row < table->rowCount(); ++row)
        count += IsRowSelected(table, row) ? 1 : 0;
    return count;
}

// Works on the selection model without a clear flag, so other selected rows and the current row
// stay as they are. The Rows flag extends the one index to its whole row.
void SetRowSelected(QTableWidget* table, int row, bool selected)
{
    const QModelIndex index = table->model()->index(row, 0);
    table->selectionModel()->select(
        index, (selected ? QItemSelectionModel::Select : QItemSelectionModel::Deselect) | QItemSelectionModel::Rows);
}

QString CellText(const QTableWidget* table, int row, int column)
{
    // A cell that was never filled has no item and reads as empty text.
    const QTableWidgetItem* item = table->item(row, column);
    return item ? item->text() : QString();
}

QString RowText(const QTableWidget* table, int row)
{
    QStringList cells;
    for (int column = 0; column < table->columnCount(); ++column)
        cells.append(CellText(table, row, column));
    return cells.join(u'\t');
}

QString HeadingText(const QTableWidget* table)
{
    QStringList headings;
    for (int column = 0; column < table->columnCount(); ++column) {
        const QTableWidgetItem* item = table->horizontalHeaderItem(column);
        headings.append(item ? item->text() : QString());
    }
    return headings.join(u'\t');
}

// Overwrites the whole row: two fields written to three columns leave the third empty, and fields
// beyond the last column are dropped. Existing items are reused, so their other properties remain.
void WriteLine(QTableWidget* table, int row, const QString& line)
{
    const QStringList fields = line.split(u'\t');
    for (int column = 0; column < table->columnCount(); ++column) {
        const QString text = column < fields.size() ? fields.at(column) : QString();
        if (QTableWidgetItem* item = table->item(row, column))
            item->setText(text);
        else
            table->setItem(row, column, new QTableWidgetItem(text));
    }
}

int FirstSelectedRow(const QTableWidget* table)
{
    for (int row = 0; row < table->rowCount(); ++row)
        if (IsRowSelected(table, row))
            return row;
    return -1;
}

// Without a selection, the lines are appended as new selected rows. Otherwise they replace the
// first unbroken run of selected rows. With rows 2 to 4 selected, two lines fill rows 2 and 3 and
// row 4 is removed; five lines fill rows 2 to 4 and insert rows 5 and 6. Selected rows after a gap
// are not overwritten.
void PasteRows(QTableWidget* table, const QStringList& lines)
{
    int position = FirstSelectedRow(table);
    qsizetype next = 0;
    if (position < 0) {
        for (const QString& line : lines) {
            const int row = table->rowCount();
            table->insertRow(row);
            WriteLine(table, row, line);
            SetRowSelected(table, row, true);
        }
        return;
    }
    while (position < table->rowCount() && IsRowSelected(table, position) && next < lines.size()) {
        WriteLine(table, position, lines.at(next++));
        SetRowSelected(table, position, true);
        ++position;
    }
    // The run is used up here, so position is the row just after it, and the remaining lines push
    // the following rows down.
    if (next < lines.size()) {
        for (; next < lines.size(); ++next, ++position) {
            table->insertRow(position);
            WriteLine(table, position, lines.at(next));
            SetRowSelected(table, position, true);
        }
        return;
    }
    // the pasted rows take the place of the run of selected rows they were pasted over
    while (position < table->rowCount() && IsRowSelected(table, position))
        table->removeRow(position);
}

} // namespace

QStringList TableTextLines(const QString& text)
{
    QString normalised = text;
    // Pairs must be reduced first; otherwise the next replacement would turn each one into two
    // line ends and add an empty line.
    normalised.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    normalised.replace(u'\r', u'\n');
    QStringList lines = normalised.split(u'\n');
    // Only the piece after a final line end is dropped: "a\rb\r" gives two lines, while blank
    // lines in between remain as rows.
    if (!lines.isEmpty() && lines.back().isEmpty())
        lines.removeLast();
    return lines;
}

void gmSelectAllListboxEntries(QTableWidget* table, bool select)
{
    if (!table)
        return;
    // A single-selection table is switched to extended selection and stays so afterwards;
    // deselecting leaves the mode alone.
    if (select && !IsMultipleSelection(table))
        table->setSelectionMode(QAbstractItemView::ExtendedSelection);
    for (int row = 0; row < table->rowCount(); ++row)
        SetRowSelected(table, row, select);
}

void gmSelectAllAction(QTableWidget* table, bool& selectAllIncludesHeader)
{
    if (!table || table->rowCount() == 0)
        return;
    // Cleared here so that a copy after a plain select-all leaves the headings out, even if the
    // previous select-all asked for them.
    selectAllIncludesHeader = false;
    gmSelectAllListboxEntries(table, true);
}

void gmSelectAllWithHeaderAction(QTableWidget* table, bool& selectAllIncludesHeader)
{
    if (!table || table->rowCount() == 0)
        return;
    selectAllIncludesHeader = true;
    gmSelectAllListboxEntries(table, true);
}

QString ListBoxCopyText(const QTableWidget* table, bool selectAllIncludesHeader)
{
    if (!table || table->rowCount() == 0)
        return {};
    // Headings go only with a copy of two or more selected rows, and only while the header is not
    // hidden. In other cases the current row alone is copied.
    if (IsMultipleSelection(table) && SelectedRowCount(table) > 1) {
        QString text;
        if (selectAllIncludesHeader && !table->horizontalHeader()->isHidden())
            text += HeadingText(table) + u'\r';
        for (int row = 0; row < table->rowCount(); ++row)
            if (IsRowSelected(table, row))
                text += RowText(table, row) + u'\r';
        return text;
    }
    const int row = table->currentRow();
    if (row < 0 || row >= table->rowCount())
        return {};
    return RowText(table, row);
}

void gmEditCopyListBoxAction(const QTableWidget* table, bool selectAllIncludesHeader)
{
    if (!table || table->rowCount() == 0)
        return;
    // Mirrors the cases in which ListBoxCopyText has a row to give, so the clipboard keeps its
    // content when there is none. A row of empty cells still counts and is copied.
    const bool anyRow = (IsMultipleSelection(table) && SelectedRowCount(table) > 1)
        || (table->currentRow() >= 0 && table->currentRow() < table->rowCount());
    if (anyRow)
        QGuiApplication::clipboard()->setText(ListBoxCopyText(table, selectAllIncludesHeader));
}

void ListBoxPaste(QTableWidget* table, const QString& text)
{
    if (!table)
        return;
    const bool hasLineEnd = text.contains(u'\r') || text.contains(u'\n');
    int first = FirstSelectedRow(table);
    const int current = table->currentRow();
    if (hasLineEnd) {
        // A set of rows never lands inside one cell, where its line ends would break the files the
        // table is written to: pasted over the current row alone, the rows start there.
        if (first < 0 && current >= 0 && current < table->rowCount())
            SetRowSelected(table, current, true);
        PasteRows(table, TableTextLines(text));
        return;
    }
    // a single copied row: into the first selected row, else the current row, else a new last row
    int row = first >= 0 ? first : current;
    // Also reached with row -1, when the table has neither a selected nor a current row.
    if (row < 0 || row >= table->rowCount()) {
        row = table->rowCount();
        table->insertRow(row);
        SetRowSelected(table, row, true);
    }
    WriteLine(table, row, text);
}

void gmEditPasteListBoxAction(QTableWidget* table)
{
    if (!table)
        return;
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    if (!data || !data->hasText())
        return;
    ListBoxPaste(table, data->text());
}

void gmEditClearListBoxAction(QTableWidget* table)
{
    if (!table || table->rowCount() == 0)
        return;
    if (IsMultipleSelection(table) && SelectedRowCount(table) > 1) {
        // Goes from the bottom up, because removing a row shifts those below it and would make a
        // downward loop skip rows.
        for (int row = table->rowCount() - 1; row >= 0; --row)
            if (IsRowSelected(table, row))
                table->removeRow(row);
        return;
    }
    const int row = table->currentRow();
    if (row >= 0 && row < table->rowCount())
        table->removeRow(row);
}

int WheelTargetRow(int current, int count, int verticalDelta)
{
    if (count <= 0)
        return -1;
    // With no valid current row, a negative delta starts at the last row, and zero or a positive
    // one at the first.
    if (current < 0 || current >= count)
        return verticalDelta < 0 ? count - 1 : 0;
    // Wraps at both ends. The remainder of a negative number is negative in C++, hence the added
    // count: with 5 rows, row 0 and delta -1 give (-1 + 5) % 5 = 4, and row 4 with delta 1 gives
    // 0.
    return ((current + verticalDelta) % count + count) % count;
}

bool gmMouseWheelActionListboxes(QTableWidget* table, int, int verticalDelta)
{
    if (!table)
        return true;
    const int target = WheelTargetRow(table->currentRow(), table->rowCount(), verticalDelta);
    // The target is negative only for an empty table.
    if (target < 0) {
        QApplication::beep();
        return true;
    }
    // The current row is the selected one, as a click makes it: the highlight moves with the wheel and the
    // table scrolls to keep the row in sight.
    table->setCurrentCell(
        target, std::max(0, table->currentColumn()), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    return true;
}
