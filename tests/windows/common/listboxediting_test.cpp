/*
 * Checks copying, pasting, clearing, selecting and wheel scrolling in table widgets used as list
 * boxes. The helpers build a table whose cell texts name their original place, set a selection,
 * and read back rows and highlights, so a moved or lost row shows up by its text. Copied text has
 * tabs between cells and carriage returns between rows, and the trailing return matters: it
 * separates a block of rows from a single row, which paste treats differently. The current row and
 * the selection are separate states here, and several tests set them apart on purpose.
 */
#include <gtest/gtest.h>

#include "windows/common/listboxediting.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QTableWidget>

namespace {

// A three-column table with a heading row; rows hold "r<row>c<column>".
std::unique_ptr<QTableWidget> Table(int rows, bool heading = true)
{
    auto table = std::make_unique<QTableWidget>(rows, 3);
    table->setHorizontalHeaderLabels({ "Key", "Value", "Note" });
    // A hidden heading must not be copied even when asked for, so the tests need both kinds of
    // table.
    table->horizontalHeader()->setVisible(heading);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::ExtendedSelection);
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < 3; ++column)
            table->setItem(row, column, new QTableWidgetItem(QStringLiteral("r%1c%2").arg(row).arg(column)));
    return table;
}

// Changes the selection but leaves the current cell alone. Call setCurrentCell before this, not
// after, because setCurrentCell moves the selection too.
void Select(QTableWidget& table, std::initializer_list<int> rows)
{
    table.clearSelection();
    for (int row : rows)
        table.selectionModel()->select(
            table.model()->index(row, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

// A cell without an item reads as empty text, so "a||" does not tell whether the last two cells
// hold empty items or none.
QStringList Rows(const QTableWidget& table)
{
    QStringList rows;
    for (int row = 0; row < table.rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < table.columnCount(); ++column)
            cells << (table.item(row, column) ? table.item(row, column)->text() : QString());
        rows << cells.join(u'|');
    }
    return rows;
}

// isRowSelected requires the whole row to be selected, so a row with a single highlighted cell is
// left out.
QList<int> SelectedRows(const QTableWidget& table)
{
    QList<int> rows;
    for (int row = 0; row < table.rowCount(); ++row)
        if (table.selectionModel()->isRowSelected(row, QModelIndex()))
            rows << row;
    return rows;
}

} // namespace

TEST(ListBoxEditing, CopyOfSeveralRowsEndsEachWithCrAndMayStartWithTheHeading)
{
    auto table = Table(5);
    bool withHeader = false;
    // The flag is passed by reference and belongs to the caller. It outlives the selection made
    // here, and a plain select-all is what resets it.
    gmSelectAllWithHeaderAction(table.get(), withHeader);
    EXPECT_TRUE(withHeader);
    Select(*table, { 1, 3 }); // a later selection by mouse still copies the heading
    EXPECT_EQ(ListBoxCopyText(table.get(), withHeader), "Key\tValue\tNote\rr1c0\tr1c1\tr1c2\rr3c0\tr3c1\tr3c2\r");

    gmSelectAllAction(table.get(), withHeader);
    EXPECT_FALSE(withHeader);
    Select(*table, { 1, 3 });
    EXPECT_EQ(ListBoxCopyText(table.get(), withHeader), "r1c0\tr1c1\tr1c2\rr3c0\tr3c1\tr3c2\r");

    auto plain = Table(3, false);
    Select(*plain, { 0, 2 });
    EXPECT_EQ(ListBoxCopyText(plain.get(), true), "r0c0\tr0c1\tr0c2\rr2c0\tr2c1\tr2c2\r");
}

TEST(ListBoxEditing, CopyOfOneRowHasNoCrAndNoHeading)
{
    auto table = Table(5);
    table->setCurrentCell(2, 0);
    Select(*table, { 2 });
    // One row is copied as bare cell text: the heading is dropped although true is passed, and no
    // return ends the line.
    EXPECT_EQ(ListBoxCopyText(table.get(), true), "r2c0\tr2c1\tr2c2");

    // Known text is put on the clipboard first, so that a copy with nothing selected can be seen
    // to leave it alone.
    QGuiApplication::clipboard()->setText("untouched");
    auto none = Table(3);
    none->setCurrentCell(-1, -1);
    none->clearSelection();
    gmEditCopyListBoxAction(none.get(), false);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "untouched");

    // No Select call is needed, as setCurrentCell also selects row 4 and drops row 2.
    table->setCurrentCell(4, 1);
    gmEditCopyListBoxAction(table.get(), false);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "r4c0\tr4c1\tr4c2");
}

TEST(ListBoxEditing, PasteOfSeveralRowsReplacesTheSelectedRun)
{
    // The last return ends the third line and does not start an empty fourth one.
    const QString threeLines = "a\tb\tc\rd\te\tf\rg\th\ti\r";
    {
        auto table = Table(5);
        // Two rows give way to three lines, so the table grows from 5 to 5 - 2 + 3 = 6 rows, and
        // the new rows end up selected.
        Select(*table, { 1, 2 });
        ListBoxPaste(table.get(), threeLines);
        EXPECT_EQ(Rows(*table),
            QStringList({ "r0c0|r0c1|r0c2", "a|b|c", "d|e|f", "g|h|i", "r3c0|r3c1|r3c2", "r4c0|r4c1|r4c2" }));
        EXPECT_EQ(SelectedRows(*table), QList<int>({ 1, 2, 3 }));
    }
    {
        auto table = Table(6);
        // The table shrinks when the run is longer than the text: 6 - 4 + 3 = 5 rows.
        Select(*table, { 1, 2, 3, 4 });
        ListBoxPaste(table.get(), threeLines);
        EXPECT_EQ(Rows(*table), QStringList({ "r0c0|r0c1|r0c2", "a|b|c", "d|e|f", "g|h|i", "r5c0|r5c1|r5c2" }));
    }
    {
        auto empty = Table(0);
        ListBoxPaste(empty.get(), threeLines);
        EXPECT_EQ(Rows(*empty), QStringList({ "a|b|c", "d|e|f", "g|h|i" }));
        EXPECT_EQ(SelectedRows(*empty), QList<int>({ 0, 1, 2 }));
    }
}

TEST(ListBoxEditing, PasteTakesEveryLineEndAndTheTextAfterTheLast)
{
    struct Case {
        const char* text;
        QStringList rows;
    };
    // A CR LF pair counts as one line end, mixed ends may occur in one text, and text after the
    // last end still makes a row. Row 2 is not selected and stays.
    for (const auto& [text, rows] : {
             Case { "a\r\nb\r\n", { "a||", "b||", "r2c0|r2c1|r2c2" } },
             Case { "a\nb", { "a||", "b||", "r2c0|r2c1|r2c2" } },
             Case { "a\rb\nc", { "a||", "b||", "c||", "r2c0|r2c1|r2c2" } },
         }) {
        auto table = Table(3);
        Select(*table, { 0, 1 });
        ListBoxPaste(table.get(), text);
        EXPECT_EQ(Rows(*table), rows) << text;
    }
}

TEST(ListBoxEditing, OneCopiedRowOverSeveralSelectedRowsDeletesNothing)
{
    auto table = Table(4);
    Select(*table, { 1, 2 });
    // Text without a line end fills just the first selected row. Had the run been replaced as for
    // several lines, row 2 would be lost.
    ListBoxPaste(table.get(), "x\ty\tz");
    EXPECT_EQ(Rows(*table), QStringList({ "r0c0|r0c1|r0c2", "x|y|z", "r2c0|r2c1|r2c2", "r3c0|r3c1|r3c2" }));
}

TEST(ListBoxEditing, PastedLineFillsEveryCell)
{
    auto table = Table(2);
    table->setCurrentCell(1, 0);
    Select(*table, { 1 });
    ListBoxPaste(table.get(), "only");
    // Surplus values 4 and 5 are dropped, as the table has three columns. Pasting "only"
    // afterwards must empty the other two cells, not leave 2 and 3 behind.
    ListBoxPaste(table.get(), "1\t2\t3\t4\t5");
    EXPECT_EQ(Rows(*table).at(1), "1|2|3");
    ListBoxPaste(table.get(), "only");
    EXPECT_EQ(Rows(*table).at(1), "only||");
}

TEST(ListBoxEditing, SeveralRowsOverTheCurrentRowStayOutOfItsCells)
{
    auto table = Table(3);
    table->setCurrentCell(1, 0);
    // Row 1 stays current with nothing selected. It is replaced by the two pasted rows, so 3 rows
    // become 4.
    table->clearSelection();
    ListBoxPaste(table.get(), "a\tb\rc\td\r");
    EXPECT_EQ(Rows(*table), QStringList({ "r0c0|r0c1|r0c2", "a|b|", "c|d|", "r2c0|r2c1|r2c2" }));
}

TEST(ListBoxEditing, ClearRemovesTheSelectedRowsOrTheCurrentOne)
{
    auto table = Table(5);
    Select(*table, { 0, 2, 4 });
    gmEditClearListBoxAction(table.get());
    EXPECT_EQ(Rows(*table), QStringList({ "r1c0|r1c1|r1c2", "r3c0|r3c1|r3c2" }));
    // The indices have moved up after the first deletion, so row 1 is now the one that began as
    // r3.
    table->setCurrentCell(1, 0);
    Select(*table, { 1 });
    gmEditClearListBoxAction(table.get());
    EXPECT_EQ(Rows(*table), QStringList({ "r1c0|r1c1|r1c2" }));
}

TEST(ListBoxEditing, MouseWheelWrapsRoundTheRows)
{
    struct Case {
        int current;
        int delta;
        int result;
    };
    // The step wraps by the row count: 1 + 7 = 8 gives row 3 of 5, and 2 - 12 = -10 gives row 0.
    // With no current row the size of the step plays no part: a negative one goes to the last row,
    // zero or a positive one to the first.
    for (auto [current, delta, result] :
        { Case { 4, 1, 0 }, { 0, -1, 4 }, { 1, 7, 3 }, { -1, -3, 4 }, { -1, 0, 0 }, { -1, 2, 0 }, { 2, -12, 0 } }) {
        auto table = Table(5);
        table->setCurrentCell(current, current < 0 ? -1 : 0);
        EXPECT_TRUE(gmMouseWheelActionListboxes(table.get(), 0, delta));
        EXPECT_EQ(table->currentRow(), result) << current << " " << delta;
        EXPECT_EQ(SelectedRows(*table), QList<int>({ result })) << "the highlight follows the current row";
    }
    auto empty = Table(0);
    // The wheel event is reported as handled even when there is no row to move to or no table at
    // all.
    EXPECT_TRUE(gmMouseWheelActionListboxes(empty.get(), 0, 1));
    EXPECT_TRUE(gmMouseWheelActionListboxes(nullptr, 0, 1));
}

TEST(ListBoxEditing, SelectAllSwitchesToMultipleSelection)
{
    auto table = Table(3);
    // Single selection could not hold all rows, so selecting all has to change the mode first.
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    bool withHeader = true;
    gmSelectAllAction(table.get(), withHeader);
    EXPECT_EQ(table->selectionMode(), QAbstractItemView::ExtendedSelection);
    EXPECT_EQ(SelectedRows(*table), QList<int>({ 0, 1, 2 }));
    gmSelectAllListboxEntries(table.get(), false);
    EXPECT_TRUE(SelectedRows(*table).isEmpty());
}
