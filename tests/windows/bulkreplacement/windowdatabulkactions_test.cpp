// The bulk replacement window: its menu bar and enabling, the table files through the window, the row
// tasks, sort, undo, clipboard and context menu, the wheel, the layout, and the run as the window hands
// it to the editor.
#include <gtest/gtest.h>

#include "model/appsettings.h"
#include "platform/userdialogs.h"
#include "windows/bulkreplacement/bulkreplacementmenubar.h"
#include "windows/bulkreplacement/bulkreplacementrules.h"
#include "windows/bulkreplacement/windowdatabulkactions.h"
#include "windows/listeditorwindowtest.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QWheelEvent>

#include <memory>

namespace {

// Opens one bulk replacement window per test and stands in for the editor behind it. The window
// asks its services whether a map is open and hands them the rows of a run. Here both calls lead
// back into fixture fields, so a test sets hasMap beforehand and reads runs afterwards. Tests act
// through menu names with Choose or through button numbers with ThisBevelButtonTask, then look at
// the list, the undo record and the change mark.
class WindowDataBulkActionsTest : public ListEditorWindowTest<WindowDataBulkActions, DataBulkActionsServices> {
protected:
    WindowDataBulkActionsTest()
    {
        DataBulkActionsServices services = FileChoosers();
        // The lambda captures this and reads the field on each call, so a test can flip hasMap
        // while the window is already open.
        services.hasMap = [this] { return hasMap; };
        services.replaceTerrain = [this](const std::vector<TerrainTranslation>& rows) { runs.push_back(rows); };
        // The services are passed on here, so both hooks have to be filled in before this call.
        // hasMap is already true by then, because member initializers run ahead of the constructor
        // body.
        OpenWindow(services);
    }

    QTableWidget& List() const override { return *window->TranslationListBox(); }
    QString Cell(int row, int column) const { return window->CellText(row, column); }
    QString Heading(int column) const { return List().horizontalHeaderItem(column)->text(); }
    // Fills the list directly instead of through the window's commands. This leaves the change
    // mark as it was, so a test that needs a changed list calls MarkChanged itself.
    void Rows(const std::vector<std::array<const char*, 4>>& rows)
    {
        // Going down to zero rows first drops the old items, so no cell from an earlier filling
        // remains in the new rows.
        List().setRowCount(0);
        List().setRowCount(int(rows.size()));
        for (int row = 0; row < int(rows.size()); ++row)
            for (int column = 0; column < 4; ++column)
                window->SetCellText(row, column, QString::fromUtf8(rows[std::size_t(row)][std::size_t(column)]));
    }
    // Returns the column from top to bottom, which lets one comparison check row count, content
    // and order together. An empty list gives an empty QStringList.
    QStringList Column(int column) const
    {
        QStringList texts;
        for (int row = 0; row < List().rowCount(); ++row)
            texts << Cell(row, column);
        return texts;
    }
    // Returns the path so that it can serve directly as a chooser's answer. The local QFile closes
    // on return, so the bytes are on file before the window opens it. The mode has no text flag,
    // which keeps every \r as written.
    QString Write(const char* name, const QByteArray& bytes)
    {
        QFile file(Path(name));
        // EXPECT rather than ASSERT, because a fatal assertion returns without a value and does
        // not compile in a function that returns one.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return Path(name);
    }
    // A file that cannot be opened reads as empty, so a comparison with expected bytes fails for a
    // missing file just as for a changed one.
    QByteArray ReadAll(const QString& path) const
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    bool hasMap = true;
    // One outer element per run, one inner element per table row. An empty outer vector therefore
    // means that the editor was not called at all.
    std::vector<std::vector<TerrainTranslation>> runs;
};

} // namespace

TEST(MenuBar5BulkReplacement, TwentyThreeEntriesInOrder)
{
    MenuBar5BulkReplacement bar;
    QStringList names;
    for (const QAction* item : bar.AllItems())
        names << bar.NameOf(item);
    // AllItems gives a flat list in which each menu stands directly before its own entries,
    // separators included. These names are also the keys that Item, Choose and the enabling rules
    // work with, so renaming one affects more than this list.
    EXPECT_EQ(names,
        QStringList({ "FileMenu", "FileElementsNew", "FileElementsOpen", "FileElementsSave", "FileElementsSaveAs",
            "MenuFileClose", "UntitledMenu2", "FilePreferences", "FileQuit", "EditMenu", "EditUndo", "UntitledMenu1",
            "EditCut", "EditCopy", "EditPaste", "EditClear", "UntitledMenu0", "EditSelectAll",
            "EditSelectAllWithHeader", "VisibilityMenu", "MenuVisibilityShowEditor", "HelpMenu",
            "HelpBulkReplacement" }));
    EXPECT_EQ(bar.Item(QStringLiteral("MenuFileClose"))->text(), QStringLiteral("Close editing Translationtable-file"));
    EXPECT_EQ(bar.Item(QStringLiteral("MenuVisibilityShowEditor"))->shortcut(), QKeySequence(QStringLiteral("Ctrl+M")));
    for (const char* name : { "FileElementsSaveAs", "EditClear", "EditSelectAllWithHeader", "HelpBulkReplacement" })
        EXPECT_TRUE(bar.Item(QString::fromLatin1(name))->shortcut().isEmpty()) << name;
    // On macOS, Qt uses the role to move the entry into the application menu. The window context
    // limits the shortcut to the active window, so Quit entries in several windows do not make the
    // key ambiguous.
    EXPECT_EQ(bar.Item(QStringLiteral("FileQuit"))->menuRole(), QAction::QuitRole);
    EXPECT_EQ(bar.Item(QStringLiteral("FileQuit"))->shortcutContext(), Qt::WindowShortcut);

    // Preferences and Quit go on to the application's handlers
    int quits = 0;
    // The handler's result is true from the first call on, and the counter shows that a single
    // Choose runs it once and not twice.
    bar.AddApplicationHandler(QStringLiteral("FileQuit"), [&] { return ++quits > 0; });
    EXPECT_TRUE(bar.Choose(QStringLiteral("FileQuit")));
    EXPECT_EQ(quits, 1);
}

TEST(BulkReplacementRules, EnablingTable)
{
    struct Case {
        BulkReplacementState state;
        const char* item;
        bool enabled;
    };
    BulkReplacementState empty;
    BulkReplacementState rows;
    rows.rowCount = 3;
    // Each state is copied from a simpler one and differs in one field, so a wrong result points
    // to the field that caused it.
    BulkReplacementState selected = rows;
    selected.selectedCount = 1;
    BulkReplacementState changedNoPath = rows;
    changedNoPath.changed = true;
    BulkReplacementState pathUnchanged = rows;
    pathUnchanged.hasPath = true;
    BulkReplacementState saveable = pathUnchanged;
    saveable.changed = true;
    // Undo is decided by the line number alone here. Zero and above name a single deleted row, -99
    // stands for a whole saved list, and -1 and -2 leave the entry disabled. A plain test for >= 0
    // would lose the -99 case.
    const auto undo = [](int line) {
        BulkReplacementState state;
        state.undoLine = line;
        return state;
    };
    // Save needs a path and a change together: changedNoPath and pathUnchanged each lack one and
    // stay disabled, and only saveable has both. Paste, New and Open need no rows, while Cut, Copy
    // and Clear need a selection and not just rows.
    const Case cases[] = {
        { empty, "EditSelectAll", false }, { empty, "EditSelectAllWithHeader", false },
        { empty, "FileElementsSaveAs", false }, { empty, "EditCut", false }, { empty, "EditCopy", false },
        { empty, "EditClear", false }, { empty, "EditPaste", true }, { empty, "FileElementsNew", true },
        { empty, "FileElementsOpen", true }, { empty, "HelpBulkReplacement", true }, { rows, "EditSelectAll", true },
        { rows, "FileElementsSaveAs", true }, { rows, "EditCopy", false }, { selected, "EditCut", true },
        { selected, "EditClear", true }, { changedNoPath, "FileElementsSave", false },
        { pathUnchanged, "FileElementsSave", false }, { saveable, "FileElementsSave", true },
        { undo(-1), "EditUndo", false }, { undo(0), "EditUndo", true }, { undo(7), "EditUndo", true },
        { undo(-99), "EditUndo", true }, { undo(-2), "EditUndo", false }, { empty, "MenuVisibilityShowEditor", true },
    };
    for (const Case& c : cases)
        EXPECT_EQ(BulkMenuItemEnabled(QString::fromLatin1(c.item), c.state), c.enabled) << c.item;
}

TEST(BulkReplacementRules, LayoutAt540By365)
{
    const BulkReplacementLayout layout = BulkReplacementLayoutFor(QSize(540, 365));
    // The list covers y 35 to 329, one free pixel row follows at 330, and the strip begins at 331,
    // which is 34 above the bottom edge of 365. Buttons sit 3 and the progress bar 8 below the top
    // of the strip.
    EXPECT_EQ(layout.list, QRect(0, 35, 540, 295));
    EXPECT_EQ(layout.strip.top(), 331);
    EXPECT_EQ(layout.buttonTop, 334);
    EXPECT_EQ(layout.progressTop, 339);
    EXPECT_EQ(layout.progressWidth, 99);
}

TEST(BulkReplacementRules, ContextMenuGroups)
{
    BulkReplacementState state;
    EXPECT_TRUE(BulkContextMenuNames(state, false).isEmpty()) << "an empty list without clipboard or undo";
    state.rowCount = 2;
    state.selectedCount = 1;
    state.undoLine = 0;
    // The second argument tells whether the clipboard has something to paste. With all groups
    // present, a separator stands between each two of them and none at either end.
    EXPECT_EQ(BulkContextMenuNames(state, true),
        QStringList({ "EditUndo", "-", "EditCut", "EditCopy", "EditClear", "EditPaste", "-", "EditSelectAll",
            "EditSelectAllWithHeader" }));
    // Without an undo record the Undo entry goes together with its separator, so the menu does not
    // open with a line.
    state.undoLine = -1;
    EXPECT_EQ(BulkContextMenuNames(state, true),
        QStringList({ "EditCut", "EditCopy", "EditClear", "EditPaste", "-", "EditSelectAll", "EditSelectAllWithHeader" }));
    state.selectedCount = 0;
    state.undoLine = -99;
    EXPECT_EQ(BulkContextMenuNames(state, true),
        QStringList({ "EditUndo", "-", "EditPaste", "-", "EditSelectAll", "EditSelectAllWithHeader" }));
}

TEST_F(WindowDataBulkActionsTest, OpenSaveAndReopen)
{
    // Lines end in \r: the title, the headings, an empty line, "&", then the rows up to "#".
    // Whatever follows "#" is not read as a row.
    openAnswer = Write("table", "VH3 to VE2\rName\tOld\t\t\r\r&\rGrass\t5\t7\tgreen\r\t\t\t\r#\rtrailer\r");
    Choose("FileElementsOpen");
    EXPECT_EQ(window->EditFieldTranslationTable()->text(), QStringLiteral("VH3 to VE2"));
    EXPECT_EQ(window->thisTranslationTableFullPath, openAnswer);
    // The line made of tabs alone counts as a row with four empty cells, so two rows come back and
    // not one.
    EXPECT_EQ(Column(1), QStringList({ "5", "" }));
    EXPECT_EQ(Heading(1), QStringLiteral("Old"));
    // An empty heading in the file is shown as its column number counted from one, so column index
    // 2 gets "3".
    EXPECT_EQ(Heading(2), QStringLiteral("3"));
    EXPECT_FALSE(window->thisChanged);
    EXPECT_FALSE(Enabled("FileElementsSave")) << "nothing changed";

    window->SetCellText(0, 3, QStringLiteral("meadow"));
    window->MarkChanged(true);
    EXPECT_TRUE(window->windowTitle().endsWith(QStringLiteral(" \u2022")));
    EXPECT_TRUE(Enabled("FileElementsSave"));
    window->EditFieldTranslationTable()->setText(QStringLiteral("Renamed"));
    Choose("FileElementsSave");
    EXPECT_EQ(saveQuestions, 0) << "the file read last is written over";
    const QByteArray saved = ReadAll(openAnswer);
    // The numbers shown for empty headings are written out as real headings, the empty row is
    // kept, and the old trailer gives way to the program's own line. Only the beginning is
    // compared, since that line goes on after the "v".
    EXPECT_TRUE(saved.startsWith("Renamed\rName\tOld\t3\t4\t\r\r&\rGrass\t5\t7\tmeadow\r\t\t\t\r#\r"
                                 "created with Tolp's Q7V v"))
        << saved.constData();
    EXPECT_EQ(Heading(2), QStringLiteral("3")) << "a placeholder is not its column's digit (2) and stays";
    EXPECT_TRUE(window->thisChanged) << "saving keeps the change mark";
    EXPECT_EQ(window->thisTranslationTableFullPath, openAnswer);

    // Save as always asks; a cancel writes nothing
    Choose("FileElementsSaveAs");
    EXPECT_EQ(saveQuestions, 1);
}

TEST_F(WindowDataBulkActionsTest, RefusedFilesKeepTheListAndChangesAreAskedFor)
{
    Rows({ { "a", "1", "2", "" }, { "b", "3", "4", "" } });
    window->EditFieldTranslationTable()->setText(QStringLiteral("Mine"));
    window->MarkChanged(true);

    struct Case {
        const char* bytes;
        const char* message;
    };
    for (const Case& c : { Case { "", "empty file for input." }, Case { "One line", "no header informations found." } }) {
        openAnswer = Write("bad", c.bytes);
        // Answers the question about changed rows with "Continue", so that the command gets as far
        // as reading the file.
        dialogs.answers = { true };
        Choose("FileElementsOpen");
        // Fatal, because back() on an empty vector is undefined.
        ASSERT_FALSE(dialogs.messages.empty());
        EXPECT_EQ(dialogs.messages.back(), QString::fromLatin1(c.message));
        EXPECT_EQ(Column(0), QStringList({ "a", "b" })) << c.message;
        EXPECT_EQ(window->EditFieldTranslationTable()->text(), QStringLiteral("Mine"));
        EXPECT_EQ(Heading(0), QStringLiteral("Text input"));
    }
    // One question per round. The second shows that the refused first file left the change mark
    // set.
    EXPECT_EQ(dialogs.questions.size(), 2u) << "Open asks before changed rows go";

    // "Cancel" keeps them; New with "Continue" empties the list
    dialogs.answers = { false };
    Choose("FileElementsNew");
    EXPECT_EQ(List().rowCount(), 2);
    dialogs.answers = { true };
    Choose("FileElementsNew");
    EXPECT_EQ(List().rowCount(), 0);
    EXPECT_FALSE(window->thisChanged);
    EXPECT_EQ(window->EditFieldTranslationTable()->text(), QStringLiteral("Mine")) << "the title field stays";
}

TEST_F(WindowDataBulkActionsTest, SaveRefusesRowsThatWouldNotReadBack)
{
    const QString path = Write("kept", "old");
    // A line starting with "#" ends the rows when a table is read, so a first cell "#b" would cut
    // the list off at that row.
    Rows({ { "a", "1", "2", "" }, { "#b", "3", "4", "" } });
    saveAnswer = path;
    Choose("FileElementsSaveAs");
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_TRUE(dialogs.messages[0].contains(QStringLiteral("\"#b\"")));
    // The rows are checked before the target is opened for writing, otherwise the old content
    // would already be gone.
    EXPECT_EQ(ReadAll(path), QByteArray("old"));

    // Makes the rows valid again, so the next failure can only come from the missing folder.
    window->SetCellText(1, 0, QStringLiteral("b"));
    saveAnswer = dir.filePath(QStringLiteral("no/such/folder/table"));
    Choose("FileElementsSaveAs");
    ASSERT_EQ(dialogs.messages.size(), 2u) << "a failed write is told";
    EXPECT_TRUE(dialogs.messages[1].startsWith(QStringLiteral("Save Translation Table: file could not be created: ")));
}

TEST_F(WindowDataBulkActionsTest, ShowMeNowKeepsRowsAndForgetsTheRest)
{
    // ShowMeNow takes the window's position and size from this entry, so it has to be filled in
    // before the call.
    WindowCoordinatesClass& entry = settings.gCoordsWindows[WindowDataBulkActions::kWindowNumber];
    entry.Top = 120;
    entry.Left = 130;
    entry.Width = 600;
    entry.Height = 300;
    Rows({ { "a", "1", "2", "x" } });
    window->EditFieldTranslationTable()->setText(QStringLiteral("T"));
    // Path, undo line and change mark are all set, so that the disabled Save and Undo entries
    // below show a real reset and not a starting state.
    window->thisTranslationTableFullPath = QStringLiteral("/x");
    window->thisUndoLine = 0;
    window->MarkChanged(true);
    window->ShowMeNow();
    EXPECT_EQ(List().rowCount(), 1);
    EXPECT_EQ(window->EditFieldTranslationTable()->text(), QStringLiteral("T"));
    EXPECT_FALSE(window->windowTitle().contains(u'\u2022'));
    EXPECT_FALSE(Enabled("FileElementsSave"));
    EXPECT_FALSE(Enabled("EditUndo"));
    EXPECT_TRUE(Enabled("FileElementsSaveAs"));
    EXPECT_EQ(window->height(), WindowDataBulkActions::kMinimumHeight) << "a short height is raised";

    // closing only hides, and entry 17 is written on the real close only
    window->close();
    EXPECT_FALSE(window->isVisible());
    // The window itself is taller by now, so the unchanged 300 proves that hiding did not write
    // the entry.
    EXPECT_EQ(settings.gCoordsWindows[WindowDataBulkActions::kWindowNumber].Height, 300);
    settings.gAppIsQuitting = true;
    window->show();
    window->close();
    EXPECT_EQ(settings.gCoordsWindows[WindowDataBulkActions::kWindowNumber].Height, window->height());
}

TEST_F(WindowDataBulkActionsTest, RowTasksAndUndo)
{
    // The button numbers used here: 0 inserts above the selection, 1 below it, 2 duplicates, 3
    // deletes, 4 and 5 make the text smaller and larger.
    window->ThisBevelButtonTask(0);
    window->ThisBevelButtonTask(1);
    EXPECT_EQ(List().rowCount(), 2) << "on an empty list both append";
    Rows({ { "a", "1", "", "" }, { "b", "2", "", "" }, { "c", "3", "", "" }, { "d", "4", "", "" },
        { "e", "5", "", "" } });
    SelectOnly(0);
    window->ThisBevelButtonTask(0);
    EXPECT_EQ(Column(0), QStringList({ "", "a", "b", "c", "d", "e" }));
    SelectOnly(5);
    window->ThisBevelButtonTask(1);
    EXPECT_EQ(List().rowCount(), 7);
    EXPECT_EQ(Cell(6, 0), QString());
    // Row 3 holds "c" after the two insertions. The copy goes directly below its source, which
    // gives "c", "c" at rows 3 and 4.
    SelectOnly(3);
    window->ThisBevelButtonTask(2);
    EXPECT_EQ(Column(0), QStringList({ "", "a", "b", "c", "c", "d", "e", "" }));
    List().clearSelection();
    dialogs.messages.clear();
    window->ThisBevelButtonTask(2); // beeps, nothing changes
    EXPECT_EQ(List().rowCount(), 8);

    // one row: undo puts it back at its place
    SelectOnly(2);
    window->ThisBevelButtonTask(3);
    EXPECT_EQ(window->thisUndoLine, 2);
    // The record holds the row's four cells joined by three tabs, with empty cells kept, so undo
    // can refill each column.
    EXPECT_EQ(window->thisUndoElement, QStringLiteral("b\t2\t\t"));
    SelectOnly(0);
    window->ThisBevelButtonTask(3);
    EXPECT_EQ(window->thisUndoLine, 0) << "a second deletion replaces the record";
    Choose("EditUndo");
    EXPECT_EQ(Column(0), QStringList({ "", "a", "c", "c", "d", "e", "" }));
    EXPECT_FALSE(Enabled("EditUndo"));

    // several rows: the whole list comes back, nothing selected
    const QStringList before = Column(0);
    Choose("EditSelectAll");
    Choose("EditClear");
    EXPECT_EQ(List().rowCount(), 0);
    EXPECT_EQ(window->thisUndoLine, -99);
    Choose("EditUndo");
    EXPECT_EQ(Column(0), before);
    EXPECT_TRUE(List().selectionModel()->selectedRows().isEmpty());
    EXPECT_TRUE(window->thisChanged) << "undo leaves the change mark";

    // text size has no mark
    window->MarkChanged(false);
    // Compared relative to the starting size, so the test does not depend on the default.
    const int size = window->ListTextSize();
    window->ThisBevelButtonTask(5);
    EXPECT_EQ(window->ListTextSize(), size + 1);
    window->ThisBevelButtonTask(4);
    EXPECT_EQ(window->ListTextSize(), size);
    EXPECT_FALSE(window->thisChanged);
}

TEST_F(WindowDataBulkActionsTest, SortIsNumberAwareAndTolerant)
{
    // As text, "10" would come before "9", so 9 in front shows a numeric comparison. The 0x prefix
    // and the H suffix are both read as hexadecimal. For "abc" no place is fixed except that it
    // does not come first and is not lost.
    Rows({ { "r0", "10", "", "" }, { "r1", "9", "", "" }, { "r2", "0x0A", "", "" }, { "r3", "AH", "", "" },
        { "r4", "abc", "", "" } });
    window->SortByColumn(1, true);
    const QStringList sorted = Column(1);
    EXPECT_EQ(sorted.indexOf(QStringLiteral("9")), 0) << sorted.join(u',').toStdString();
    // 10, 0x0A and AH are the equal number 10 and keep their order
    EXPECT_LT(sorted.indexOf(QStringLiteral("10")), sorted.indexOf(QStringLiteral("0x0A")));
    EXPECT_LT(sorted.indexOf(QStringLiteral("0x0A")), sorted.indexOf(QStringLiteral("AH")));
    EXPECT_EQ(sorted.size(), 5);
    EXPECT_TRUE(window->thisChanged);

    // a sort that moves nothing still marks
    window->MarkChanged(false);
    // A single row cannot move, so the mark can only come from the sort command itself.
    Rows({ { "", "1", "", "" } });
    window->SortByColumn(1, true);
    EXPECT_TRUE(window->thisChanged);
}

TEST_F(WindowDataBulkActionsTest, ClipboardCommands)
{
    Rows({ { "a", "1", "2", "x" }, { "b", "3", "4", "y" } });
    SelectOnly(1);
    Choose("EditCopy");
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("b\t3\t4\ty"));
    // This selection also makes the next Cut put the headings on the clipboard as a first line,
    // which the plain copy above did not have.
    Choose("EditSelectAllWithHeader");
    Choose("EditCut");
    EXPECT_EQ(QApplication::clipboard()->text(),
        QStringLiteral("Text input\tInput type\tOutput type\tText output\ra\t1\t2\tx\rb\t3\t4\ty\r"));
    EXPECT_EQ(List().rowCount(), 0);
    // Cleared so that the mark checked below can only come from the paste.
    window->MarkChanged(false);
    // The final \r ends the row and does not begin another, so exactly one row is pasted.
    QApplication::clipboard()->setText(QStringLiteral("c\t5\t6\tz\r"));
    Choose("EditPaste");
    EXPECT_EQ(Column(0), QStringList({ "c" }));
    EXPECT_TRUE(window->thisChanged);

    // the context menu carries the Edit items' captions and reaches the same commands
    SelectOnly(0);
    QMenu menu;
    window->PopupMenuClipboardHandling(menu);
    QStringList captions;
    for (const QAction* entry : menu.actions())
        captions << (entry->isSeparator() ? QStringLiteral("-") : entry->text());
    EXPECT_EQ(captions,
        QStringList({ "&Undo", "-", "Cu&t", "&Copy", "Clear", "&Paste", "-", "Select all", "Select all with header" }));
    window->UnifiedCMMAction(QStringLiteral("clear"));
    EXPECT_EQ(List().rowCount(), 0) << "captions compare without regard to case";
}

TEST_F(WindowDataBulkActionsTest, WheelMovesTheSelection)
{
    Rows({ { "", "", "", "" }, { "", "", "", "" }, { "", "", "", "" }, { "", "", "", "" }, { "", "", "", "" } });
    SelectOnly(3);
    // One wheel notch is 120 in Qt, and a negative delta moves to higher rows. 3 + 4 = 7 wraps
    // around in 5 rows to row 2, where stopping at the end would give 4.
    QWheelEvent up(QPointF(50, 100), QPointF(50, 100), QPoint(), QPoint(0, -4 * 120), Qt::NoButton, Qt::NoModifier,
        Qt::NoScrollPhase, false);
    // sendEvent delivers before it returns, so an event on the stack is fine and the row can be
    // checked at once.
    QApplication::sendEvent(window.get(), &up);
    EXPECT_EQ(window->CurrentRow(), 2) << "+4 from row 3 of 5";
    SelectOnly(3);
    // 3 - 9 = -6, which wraps to row 4 after adding 5 twice. The result has to be brought back
    // into range, since % keeps the minus sign in C++.
    QWheelEvent down(QPointF(50, 100), QPointF(50, 100), QPoint(), QPoint(0, 9 * 120), Qt::NoButton, Qt::NoModifier,
        Qt::NoScrollPhase, false);
    QApplication::sendEvent(window.get(), &down);
    EXPECT_EQ(window->CurrentRow(), 4) << "-9 from row 3 of 5";
}

TEST_F(WindowDataBulkActionsTest, ReplaceReadsThePairsOnceOrBeeps)
{
    window->ThisBevelButtonTask(7);
    EXPECT_TRUE(runs.empty()) << "an empty list beeps";
    // 7 is the new value of the first row and the old value of the second. The rows are still
    // handed over as separate pairs in list order, all in one call.
    Rows({ { "", "5", "7", "" }, { "", "7", "9", "" }, { "", "stone", "12", "" } });
    hasMap = false;
    window->ThisBevelButtonTask(7);
    EXPECT_TRUE(runs.empty()) << "no map beeps";
    hasMap = true;
    window->ThisBevelButtonTask(7);
    ASSERT_EQ(runs.size(), 1u);
    ASSERT_EQ(runs[0].size(), 3u);
    EXPECT_EQ(runs[0][0].oldValue, 5);
    EXPECT_EQ(runs[0][1].newValue, 9);
    // The row with text is neither skipped nor does it stop the run; it goes to the editor as the
    // pair 0 and 12.
    EXPECT_EQ(runs[0][2].oldValue, 0) << "a text cell reads as 0";
    EXPECT_EQ(runs[0][2].newValue, 12);
    EXPECT_FALSE(window->ProgressBar1()->isVisible());
    EXPECT_FALSE(window->ProgressWheelReplaceMap()->isVisible());
    EXPECT_FALSE(window->thisChanged) << "the run leaves the list's mark";
    EXPECT_EQ(window->BevelButtonTasks(7)->text(), QStringLiteral("Replace"));
}
