/*
 * Drives the elements editor window through its menus, row buttons and cell edits, and judges it
 * by the table, the title, the dialogs raised and the bytes on disk. Sample files in three layouts
 * are loaded, edited and saved, then compared byte by byte, so that hidden columns, line ends and
 * text after the entries count too. Answers for choosers and questions are set before the action
 * that asks for them. Cut hands its row to both Paste and Undo, so the order of steps within a
 * test matters.
 */
#include <gtest/gtest.h>

#include "model/appsettings.h"
#include "model/structuredescription.h"
#include "platform/userdialogs.h"
#include "windows/elementsfileeditor/elementsfilemenubar.h"
#include "windows/elementsfileeditor/elementstablewidget.h"
#include "windows/elementsfileeditor/windowelementsfileeditor.h"
#include "windows/listeditorwindowtest.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// A file that cannot be opened reads as empty, so a save that left no file fails the comparison.
QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// ASSERT_TRUE returns from this function alone and needs it to be void; a caller runs on after a
// failure. The file is closed when the function ends, so the window can then read the full bytes.
void WriteAll(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// A game-layout line of `count` columns: name, class and colour at the layout's columns, every other column
// numbered, so that a lost or shifted column shows.
QByteArray GameLine(const TerrainElemFileStructureClass& layout, const char* name, int classNumber, int count)
{
    QList<QByteArray> fields;
    for (int column = 0; column < count; ++column)
        fields.append("x" + QByteArray::number(column));
    // These replace the numbered fill, so count has to be larger than the highest column of the
    // layout; an index past the end of the list is not allowed.
    fields[layout.NameColumn] = name;
    fields[layout.ClassColumn] = QByteArray::number(classNumber);
    fields[layout.HeightColumn] = "3";
    fields[layout.LevelColumn] = "-2";
    fields[layout.CategoryColumn] = "Ground";
    fields[layout.CouleurColumn] = "00C000";
    fields[layout.SpriteIdxColumn] = "";
    return fields.join('\t');
}

// The entry lines of an elements file: those between the "&" line and the "#" line.
QList<QByteArray> EntryLines(QByteArray bytes)
{
    // CR LF has to go first. If lone CRs were replaced before it, a CR LF would become two line
    // breaks and bring in empty lines.
    bytes.replace("\r\n", "\n");
    bytes.replace('\r', '\n');
    const QList<QByteArray> lines = bytes.split('\n');
    QList<QByteArray> entries;
    bool inside = false;
    for (const QByteArray& line : lines) {
        if (line.startsWith('#'))
            break;
        // The line is appended before the & test, which keeps the & line itself out of the result.
        if (inside)
            entries.append(line);
        if (line.startsWith('&'))
            inside = true;
    }
    return entries;
}

// Ties the shared list editor fixture to this window. List() asks window anew at each call, so it
// still fits after a test has replaced the window.
class WindowElementsFileEditorTest : public ListEditorWindowTest<WindowElementsFileEditor, ElementsFileEditorServices> {
protected:
    WindowElementsFileEditorTest() { OpenWindow(FileChoosers()); }

    ElementsTableWidget& List() const override { return *window->ListBox1(); }
    // A cell without an item and a cell with empty text both come back as an empty string; a test
    // that has to tell them apart asks item() itself.
    QString Cell(int row, int column) const
    {
        const QTableWidgetItem* item = List().item(row, column);
        return item ? item->text() : QString();
    }
    QString Load(const char* name, const QByteArray& bytes)
    {
        const QString path = Path(name);
        WriteAll(path, bytes);
        window->LoadElementsFile(path);
        return path;
    }
};

// Hedge carries two columns beyond the seven of the heading, and a line follows the # mark; both
// must survive a save. Grass stands in one place, because a test swaps the name in the bytes to
// get the expected file.
const QByteArray kOwnLayout = "Q7V\tVersion\r\n"
                              "Name\tClass\tHeight\tLevel\tCategory\tColor\tSpriteIdx\r\n"
                              "&\r\n"
                              "Grass\t1\t0\t0\tField\t008000\t\r\n"
                              "Hedge\t2\t-1\t-3\tBocage\tABCDEF\t7\textra\tcolumns\r\n"
                              "Water\t3\t0\t-2\tWater\t0000FF\t\r\n"
                              "#\r\nnotes\r\n";

// Line ends are a lone CR here, CR LF in kOwnLayout and LF in Vh3File, and one row has 47 columns
// against 45 in its neighbours, so a save that evens out either is caught.
QByteArray Ve2File()
{
    const TerrainElemFileStructureClass layouts = TerrainElemFileStructureClass::DefaultChain();
    return "46\tVE2 elements\r&\r" + GameLine(layouts, "Grass", 0, 45) + "\r" + GameLine(layouts, "Oak tree", 1, 47)
        + "\r" + GameLine(layouts, "Road", 2, 45) + "\r#\rtrailing\r";
}

QByteArray Vh3File()
{
    const TerrainElemFileStructureClass layouts = TerrainElemFileStructureClass::DefaultChain();
    // The second layout hangs off the first through successor, so the reference holds only while
    // layouts lives.
    const TerrainElemFileStructureClass& vh3 = *layouts.successor;
    return "14 VH3\n&\n" + GameLine(vh3, "Grass", 5, 50) + "\n" + GameLine(vh3, "Street", 6, 50) + "\n"
        + GameLine(vh3, "Conifer", 7, 52) + "\n#end\n";
}

TEST_F(WindowElementsFileEditorTest, FreshWindowMenusAndReopening)
{
    EXPECT_EQ(window->windowTitle(), "Editing external Terrain-Elements");
    EXPECT_EQ(List().columnCount(), 8);
    EXPECT_TRUE(List().isColumnHidden(kColumnRawData));
    EXPECT_EQ(List().rowCount(), 0);
    for (const char* name :
        { "FileElementsSave", "FileElementsSaveAs", "EditUndo", "EditSelectAll", "EditCut", "EditCopy", "EditClear" })
        EXPECT_FALSE(Enabled(name)) << name;
    for (const char* name : { "FileElementsNew", "FileElementsOpen", "EditPaste", "MenuVisibilityShowEditor" })
        EXPECT_TRUE(Enabled(name)) << name;

    const QMenuBar* bar = window->menuBar();
    ASSERT_EQ(bar->actions().size(), 4);
    const auto counts = [](const QMenuBar* menus) {
        QList<qsizetype> out;
        for (const QAction* menu : menus->actions())
            out.append(menu->menu()->actions().size());
        return out;
    };
    // The counts, separators included, are kept by value, since bar points into the window that is
    // destroyed next. Equal counts afterwards show that building a window again adds no entries
    // twice.
    const QList<qsizetype> first = counts(bar);
    EXPECT_EQ(first, (QList<qsizetype> { 8, 9, 1, 2 }));
    window.reset();
    window = std::make_unique<WindowElementsFileEditor>(settings);
    EXPECT_EQ(counts(window->menuBar()), first);
    EXPECT_EQ(window->Menus().Item("FileElementsSave")->shortcut(), QKeySequence(QStringLiteral("Ctrl+S")));
}

TEST_F(WindowElementsFileEditorTest, EachLayoutKeepsItsOtherColumnsThroughEditCutPasteAndUndo)
{
    struct Case {
        const char* what;
        QByteArray bytes;
    };
    const Case cases[] = { { "own layout", kOwnLayout }, { "VE2", Ve2File() }, { "VH3", Vh3File() } };
    for (const Case& c : cases) {
        const QString path = Load("in.txt", c.bytes);
        ASSERT_EQ(List().rowCount(), 3) << c.what;
        EXPECT_FALSE(window->thisChanged) << c.what;
        EXPECT_EQ(window->windowTitle(), "Editing external Terrain-Elements: in.txt") << c.what;

        // an edited name, then the middle row cut and put back by Undo
        List().item(0, kColumnName)->setText(QStringLiteral("Meadow"));
        EXPECT_TRUE(window->thisChanged) << c.what;
        SelectOnly(1);
        Choose("EditCut");
        EXPECT_EQ(List().rowCount(), 2) << c.what;
        // The cut row must not carry the file's line end, which holds a CR in two of the three
        // layouts.
        EXPECT_FALSE(QApplication::clipboard()->text().contains(u'\r')) << c.what;
        Choose("EditUndo");
        ASSERT_EQ(List().rowCount(), 3) << c.what;
        Choose("FileElementsSave");
        QByteArray expected = c.bytes;
        // Apart from the new name the file must match to the byte, so the row put back by Undo
        // needs its hidden columns too.
        expected.replace("Grass", "Meadow");
        EXPECT_EQ(ReadAll(path), expected) << c.what;
        EXPECT_FALSE(window->thisChanged) << c.what;

        // the middle row cut again and pasted into a new last row: its hidden columns go with it
        SelectOnly(1);
        Choose("EditCut");
        // With nothing selected the new row goes to the end. The rows are then first, third and
        // empty, and the paste fills row 2, which gives the old rows in the order 0, 2, 1 checked
        // below.
        List().clearSelection();
        window->ThisBevelButtonTask(1);
        SelectOnly(2);
        Choose("EditPaste");
        Choose("FileElementsSave");
        const QByteArray saved = ReadAll(path);
        const QList<QByteArray> before = EntryLines(expected);
        EXPECT_EQ(EntryLines(saved), (QList<QByteArray> { before.at(0), before.at(2), before.at(1) })) << c.what;

        // all rows cleared and brought back by Undo: the file as before
        Choose("EditSelectAll");
        Choose("EditClear");
        EXPECT_EQ(List().rowCount(), 0) << c.what;
        // -99 marks the whole table as cleared instead of naming a row, so Undo brings back three
        // rows.
        EXPECT_EQ(window->thisUndoLine, -99) << c.what;
        Choose("EditUndo");
        EXPECT_EQ(List().rowCount(), 3) << c.what;
        EXPECT_TRUE(List().selectionModel()->selectedRows().isEmpty()) << c.what;
        Choose("FileElementsSave");
        // Compared with saved and not with expected, because the paste has changed the row order.
        EXPECT_EQ(ReadAll(path), saved) << c.what;
    }
}

TEST_F(WindowElementsFileEditorTest, ChangedTableIsNotDroppedWithoutAsking)
{
    const QString path = Load("own.txt", kOwnLayout);
    List().item(0, kColumnName)->setText(QStringLiteral("Meadow"));
    ASSERT_TRUE(window->thisChanged);
    EXPECT_TRUE(window->windowTitle().endsWith(QStringLiteral(" \u2022")));

    dialogs.answers = { false, false, false };
    EXPECT_FALSE(window->close());
    Choose("FileElementsNew");
    // The chosen file still holds Grass, so if the refusal were ignored the first name would turn
    // from Meadow back to Grass.
    openAnswer = path;
    Choose("FileElementsOpen");
    EXPECT_EQ(dialogs.questions.size(), 3u);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(Cell(0, kColumnName), "Meadow");
    EXPECT_TRUE(window->thisChanged);

    dialogs.answers = { true };
    Choose("FileElementsNew");
    EXPECT_EQ(List().rowCount(), 0);
    EXPECT_FALSE(window->thisChanged);
    EXPECT_EQ(window->windowTitle(), "Editing external Terrain-Elements"); // no old name, no mark
    EXPECT_TRUE(window->close()); // unchanged: no question
    EXPECT_EQ(dialogs.questions.size(), 4u);
}

TEST_F(WindowElementsFileEditorTest, ShortcutsActInTheEditorWindow)
{
    const QString path = Load("own.txt", kOwnLayout);
    List().item(1, kColumnName)->setText(QStringLiteral("Thicket"));
    // Qt fires a window shortcut only in the active window, so the window is made active and the
    // table focused before the keys are sent.
    window->activateWindow();
    QApplication::setActiveWindow(window.get());
    List().setFocus();
    QTest::keyClick(&List(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_FALSE(window->thisChanged);
    QByteArray expected = kOwnLayout;
    expected.replace("Hedge", "Thicket");
    EXPECT_EQ(ReadAll(path), expected);
    // The waiting answer is a refusal, so a question asked by mistake would keep the window open
    // and fail the next check.
    dialogs.answers = { false };
    QTest::keyClick(&List(), Qt::Key_W, Qt::ControlModifier); // unchanged: closes without a question
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(dialogs.questions.empty());
}

TEST_F(WindowElementsFileEditorTest, MoreRowsThanAFileHoldsAreNotSaved)
{
    const QString path = Load("own.txt", kOwnLayout);
    // The rows are set on the table itself, past the editor's row tasks, so the change mark has to
    // be set by hand; without it Save would be disabled.
    List().setRowCount(WindowElementsFileEditor::kMaxRows + 1);
    window->MarkChanged(true);
    Choose("FileElementsSave");
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_TRUE(dialogs.messages[0].startsWith("The Terrain-elements file '" + path + "' was not saved!"));
    EXPECT_TRUE(dialogs.messages[0].contains("5000"));
    EXPECT_EQ(ReadAll(path), kOwnLayout);
    EXPECT_EQ(List().rowCount(), WindowElementsFileEditor::kMaxRows + 1);
    EXPECT_TRUE(window->thisChanged);
}

TEST_F(WindowElementsFileEditorTest, SaveMessagesAndNewFile)
{
    dialogs.answers = { true };
    Choose("FileElementsNew");
    window->ThisBevelButtonTask(0);
    // setText needs an item, and an inserted row may have none. Changing the text of an item in
    // the table signals the edit that turns 5 into 005.
    List().setItem(0, kColumnClass, new QTableWidgetItem());
    List().item(0, kColumnClass)->setText(QStringLiteral("5"));
    EXPECT_EQ(Cell(0, kColumnClass), "005");
    Choose("FileElementsSave"); // a new table asks where: cancelled
    EXPECT_EQ(saveQuestions, 1);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0], "The new Terrain-elements file was not created!");
    saveAnswer = Path("new.txt");
    Choose("FileElementsSave");
    EXPECT_EQ(ReadAll(saveAnswer).left(4), "Q7V\t");
    // The class is written as a plain number: the cell shows 005, the file holds 5.
    EXPECT_TRUE(ReadAll(saveAnswer).contains("\t5\t"));
    EXPECT_EQ(window->windowTitle(), "Editing external Terrain-Elements: new.txt");

    QFile::remove(saveAnswer);
    // The last save cleared the mark, and Save needs it. With the file gone, the editor must
    // report the failure and not create the file anew.
    window->MarkChanged(true);
    Choose("FileElementsSave");
    EXPECT_EQ(dialogs.messages.back(), "The Terrain-elements file '" + saveAnswer + "' was not saved!");
    EXPECT_FALSE(QFile::exists(saveAnswer));
}

// Each row's cells and the colour tag, as a load leaves them.
QStringList TableSnapshot(const QTableWidget& list)
{
    QStringList rows;
    for (int row = 0; row < list.rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < list.columnCount(); ++column) {
            const QTableWidgetItem* item = list.item(row, column);
            // A missing item gets a word of its own, as a missing tag does below, so that it
            // differs from a cell whose text is empty.
            cells.append(item ? item->text() : QStringLiteral("<none>"));
        }
        const QTableWidgetItem* colour = list.item(row, kColumnColor);
        const QVariant tag = colour ? colour->data(ElementsTableWidget::kColourTagRole) : QVariant();
        cells.append(tag.isValid() ? QString::number(tag.value<QRgb>(), 16) : QStringLiteral("<no tag>"));
        rows.append(cells.join(u'|'));
    }
    return rows;
}

TEST_F(WindowElementsFileEditorTest, LoadingOverAnEditedTableShowsTheFileAsAFreshWindowDoes)
{
    const QByteArray twoRows = "Q7V\tVersion\r\n"
                               "Name\tClass\tHeight\tLevel\tCategory\tColor\tSpriteIdx\r\n"
                               "&\r\n"
                               "Road\t9\t1\t0\tStreet\t808080\t4\r\n"
                               "Mud\t8\t0\t-1\tField\t\t\r\n"
                               "#\r\n";
    const QString own = Path("own.txt");
    const QString two = Path("two.txt");
    WriteAll(own, kOwnLayout);
    WriteAll(two, twoRows);
    // This second window is loaded but not edited, and its snapshots are the measure for the
    // edited one.
    WindowElementsFileEditor fresh(settings);
    fresh.LoadElementsFile(own);
    const QStringList ownRows = TableSnapshot(*fresh.ListBox1());
    fresh.LoadElementsFile(two);
    const QStringList twoRowsShown = TableSnapshot(*fresh.ListBox1());
    ASSERT_EQ(ownRows.size(), 3);
    ASSERT_EQ(twoRowsShown.size(), 2);

    // an edited table: an empty inserted row, a picked colour, a typed cell, a selection and an open cell
    window->LoadElementsFile(own);
    SelectOnly(0);
    window->ThisBevelButtonTask(0);
    window->ThisBevelButtonTask(0);
    dialogs.colorAnswers = { qRgb(1, 2, 3) };
    // Two inserts make five rows, so rows 3 and 4 exist. The click lands five pixels from the
    // cell's right edge, in the part that opens the picker.
    window->ListBox1_CellClick(3, kColumnColor, List().columnWidth(kColumnColor) - 5, false);
    List().item(4, kColumnName)->setText(QStringLiteral("Typed"));
    SelectOnly(2);
    List().editItem(List().item(2, kColumnName));
    const auto editorOpen = [this] {
        // Qt makes an open cell editor a child of the table's viewport, so a visible child there
        // means that a cell is being edited.
        for (const QWidget* child : List().viewport()->findChildren<QWidget*>())
            if (child->isVisible())
                return true;
        return false;
    };
    ASSERT_TRUE(editorOpen());

    // fewer rows, then more rows than the table has
    window->LoadElementsFile(two);
    EXPECT_EQ(TableSnapshot(List()), twoRowsShown);
    EXPECT_FALSE(editorOpen());
    EXPECT_EQ(List().ListIndex(), -1);
    EXPECT_TRUE(List().selectedItems().isEmpty());
    EXPECT_FALSE(window->thisChanged);
    window->LoadElementsFile(own);
    EXPECT_EQ(TableSnapshot(List()), ownRows);

    // the reloaded cells still take edits
    List().item(0, kColumnClass)->setText(QStringLiteral("7"));
    EXPECT_EQ(Cell(0, kColumnClass), "007");
    EXPECT_TRUE(window->thisChanged);
}

TEST_F(WindowElementsFileEditorTest, RowTasksColourPickAndSort)
{
    // Task 0 inserts above the selected row, 1 below it, and 2 doubles it.
    window->ThisBevelButtonTask(0);
    EXPECT_EQ(dialogs.messages.size(), 1u); // no table yet
    Load("own.txt", kOwnLayout);
    SelectOnly(0);
    window->ThisBevelButtonTask(0); // above the first row
    EXPECT_EQ(Cell(0, kColumnName), "");
    EXPECT_EQ(Cell(1, kColumnName), "Grass");
    SelectOnly(3);
    window->ThisBevelButtonTask(1); // below the last row: appended
    EXPECT_EQ(List().rowCount(), 5);
    EXPECT_EQ(Cell(4, kColumnName), "");
    SelectOnly(2);
    // The rows are now empty, Grass, Hedge, Water, empty; the copy of Hedge goes in at row 3,
    // colour tag included.
    window->ThisBevelButtonTask(2);
    EXPECT_EQ(Cell(3, kColumnName), "Hedge");
    EXPECT_EQ(
        List().item(3, kColumnColor)->data(ElementsTableWidget::kColourTagRole).value<QRgb>(), qRgb(0xAB, 0xCD, 0xEF));
    EXPECT_FALSE(List().item(0, kColumnColor)); // an inserted row shows no swatch

    // the swatch half of the colour cell opens the picker; a cancel changes nothing
    dialogs.colorAnswers = { std::nullopt, qRgb(1, 2, 3) };
    const int width = List().columnWidth(kColumnColor);
    // The first click meets the cancel, so the text stays 008000; the second gets the colour 1, 2,
    // 3 and shows it as 010203.
    window->ListBox1_CellClick(1, kColumnColor, width - 5, false);
    EXPECT_EQ(Cell(1, kColumnColor), "008000");
    window->ListBox1_CellClick(1, kColumnColor, width - 5, false);
    EXPECT_EQ(Cell(1, kColumnColor), "010203");
    EXPECT_EQ(dialogs.colorPrompts.back(), "Select terrain-coloring color");
    EXPECT_EQ(dialogs.colorStarts.back(), qRgb(0, 0x80, 0));
    // an edited colour rewrites its text and swatch
    List().item(1, kColumnColor)->setText(QStringLiteral("FF00"));
    EXPECT_EQ(Cell(1, kColumnColor), "FF00FF");
    EXPECT_EQ(List().item(1, kColumnColor)->data(ElementsTableWidget::kColourTagRole).value<QRgb>(), qRgb(255, 0, 255));

    // the sort by Class: numbers by value, the empty rows first as text; a typed class without a number is 000
    List().item(2, kColumnClass)->setText(QStringLiteral("x"));
    window->ListBox1_HeaderPressed(kColumnClass);
    QStringList classes;
    for (int row = 0; row < List().rowCount(); ++row)
        classes.append(Cell(row, kColumnClass));
    // The two spaces in front come from two empty cells. Hedge at row 2 got 000 from the x, while
    // its copy kept 002.
    EXPECT_EQ(classes.join(u' '), "  000 001 002 003");

    // a dragged block moves whole rows
    List().MoveRows({ 3, 4 }, 1);
    // Before the move the rows were empty, empty, Hedge 000, Grass, Hedge 002, Water. Rows 3 and 4
    // go in front of row 1, so the second empty row slides to row 3.
    EXPECT_EQ(Cell(1, kColumnName), "Grass");
    EXPECT_EQ(Cell(2, kColumnName), "Hedge");
    EXPECT_EQ(Cell(3, kColumnName), "");
    EXPECT_FALSE(Cell(1, kColumnRawData).isEmpty());

    // the context menu offers what the state allows
    SelectOnly(1);
    // An empty clipboard keeps Paste out of the menu, and with no cut or clear in this test Undo
    // is missing too.
    QApplication::clipboard()->clear();
    QMenu menu;
    window->PopupMenuClipboardHandling(menu);
    QStringList entries;
    for (const QAction* entry : menu.actions())
        entries.append(entry->isSeparator() ? QStringLiteral("-") : entry->text());
    EXPECT_EQ(entries.join(u'|'), "Cu&t|&Copy|Clear|-|Select all|Select all with header");

    // drag reorder mode: no editing, no colour picker from a click
    window->CheckBoxDragReorderAction(true);
    EXPECT_EQ(List().editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_TRUE(List().DragReorder());
    window->CheckBoxDragReorderAction(false);
    EXPECT_FALSE(List().DragReorder());
}

} // namespace
