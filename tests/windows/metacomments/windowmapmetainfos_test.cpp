// The meta comments window: its layout and stored geometry, the enabling and context menu rules, the row
// tasks with their undo, favourites and click routing, the clipboard, and the list it edits in place.
#include <gtest/gtest.h>

#include "model/appsettings.h"
#include "model/metacommentlist.h"
#include "resources/pictures.h"
#include "windows/common/windowhousekeeping.h"
#include "windows/elementsfileeditor/elementstablewidget.h"
#include "windows/metacomments/metacommentsrules.h"
#include "windows/metacomments/windowmapmetainfos.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QToolButton>

#include <memory>

TEST(MetaCommentsLayout, ListBarButtonsAndColumnsFollowTheSize)
{
    // The list ends 35 pixels above the bottom, 474 - 35 = 439, and one free pixel separates it
    // from the strip at 440. Buttons and switch sit 3 and 4 pixels below the strip's top. The
    // strip is 800 wide whatever the window's width.
    const MetaCommentsLayout layout = MetaCommentsLayoutFor(QSize(500, 474));
    EXPECT_EQ(layout.list, QRect(0, 0, 500, 439));
    EXPECT_EQ(layout.strip, QRect(0, 440, 800, 35));
    EXPECT_EQ(layout.buttonTop, 443);
    EXPECT_EQ(layout.switchTop, 444);
    struct Case {
        int width, key, value;
    };
    // The columns share the width less 20 pixels, and an odd pixel goes to the value column: 501
    // leaves 481, split into 240 and 241.
    for (const Case c : { Case { 500, 240, 240 }, { 501, 240, 241 }, { 64, 22, 22 } }) {
        const MetaCommentsLayout at = MetaCommentsLayoutFor(QSize(c.width, 300));
        EXPECT_EQ(at.keyColumnWidth, c.key) << c.width;
        EXPECT_EQ(at.valueColumnWidth, c.value) << c.width;
    }
}

// Each state is copied from an earlier one with a few fields changed, so a difference between two
// expected lists can be traced to those fields.
TEST(MetaCommentsRules, EnablingFollowsTheMapTheListAndTheUndo)
{
    struct Case {
        const char* what;
        MetaCommentsState state;
        QStringList enabled;
    };
    // Has rows and a change mark but no open map. Selecting still works, while saving, exporting
    // and importing must stay off.
    MetaCommentsState noMap;
    noMap.rowCount = 2;
    noMap.commentsChanged = true;
    MetaCommentsState rowsNoSelection = noMap;
    rowsNoSelection.mapOpen = true;
    rowsNoSelection.commentsChanged = false;
    MetaCommentsState onlyComments = rowsNoSelection;
    // A changed comment is enough to enable saving, although the map itself is not marked as
    // changed.
    onlyComments.commentsChanged = true;
    onlyComments.selectedCount = 1;
    MetaCommentsState empty;
    empty.mapOpen = true;
    empty.mapChanged = true;
    // The reverse case: saving is enabled by the map's own mark. Without rows there is nothing to
    // select or export, but importing into the empty list stays possible.
    empty.undoLine = -99;
    MetaCommentsState oneRowUndo = empty;
    // Row 0 is a valid undo position. Testing for "greater than zero" would lose the undo of a
    // deleted first row; -1 means no record and -99 a deletion of several rows.
    oneRowUndo.undoLine = 0;
    oneRowUndo.mapChanged = false;
    for (const Case& c : {
             Case { "no map", noMap, { "EditSelectAll", "EditSelectAllWithHeader" } },
             Case { "rows, none selected", rowsNoSelection,
                 { "EditSelectAll", "EditSelectAllWithHeader", "MenuFileSaveAs", "ExportExportMetaTXT",
                     "ExportExportMetaXML", "ExportExportMetaHTML", "ImportImportMapMetaXML", "AddAddMapMetaXML" } },
             Case { "only a comment changed", onlyComments,
                 { "EditSelectAll", "EditSelectAllWithHeader", "EditCopy", "EditClear", "EditCut", "MenuFileSave",
                     "MenuFileSaveAs", "ExportExportMetaTXT", "ExportExportMetaXML", "ExportExportMetaHTML",
                     "ImportImportMapMetaXML", "AddAddMapMetaXML" } },
             Case { "empty list, several rows deleted", empty,
                 { "EditUndo", "MenuFileSave", "MenuFileSaveAs", "ImportImportMapMetaXML", "AddAddMapMetaXML" } },
             Case { "one row deleted", oneRowUndo,
                 { "EditUndo", "MenuFileSaveAs", "ImportImportMapMetaXML", "AddAddMapMetaXML" } },
         }) {
        // Collected in the order of MetaEnabledItemNames, so the expected lists must keep that
        // order too.
        QStringList enabled;
        for (const QString& name : MetaEnabledItemNames())
            if (MetaMenuItemEnabled(name, c.state))
                enabled << name;
        EXPECT_EQ(enabled, c.enabled) << c.what;
    }
    EXPECT_EQ(MetaEnabledItemNames().size(), 13);
    // Pasting is not decided by this state; the context menu below takes it as a separate
    // argument.
    EXPECT_FALSE(MetaEnabledItemNames().contains(QStringLiteral("EditPaste")));
}

TEST(MetaCommentsRules, ContextMenuEntries)
{
    MetaCommentsState state;
    // The second argument alone brings in the paste entry, even for a list without rows.
    EXPECT_EQ(MetaContextMenuNames(state, true), QStringList { "EditPaste" });
    EXPECT_TRUE(MetaContextMenuNames(state, false).isEmpty());
    state.undoLine = -99;
    // A separator appears only between two groups that both have entries, so a missing group
    // leaves no stray line at the top or bottom.
    EXPECT_EQ(MetaContextMenuNames(state, true), (QStringList { "EditUndo", "-", "EditPaste" }));
    state.rowCount = 3;
    state.selectedCount = 1;
    state.currentRowValid = true;
    EXPECT_EQ(MetaContextMenuNames(state, true),
        (QStringList { "EditUndo", "-", "EditCut", "EditCopy", "EditClear", "EditPaste", "-", "EditSelectAll",
            "EditSelectAllWithHeader" }));
    // Takes back the undo record and the selection but keeps the three rows, which leaves the
    // select group on its own.
    state.undoLine = -1;
    state.currentRowValid = false;
    state.selectedCount = 0;
    EXPECT_EQ(MetaContextMenuNames(state, false), (QStringList { "EditSelectAll", "EditSelectAllWithHeader" }));
}

namespace {

// Runs the real window on a five-row list owned by the fixture. The services are set on the class,
// not on an instance, so they must be in place before the window is made and be taken away after
// it is gone.
class WindowMapMetaInfosTest : public ::testing::Test {
protected:
    WindowMapMetaInfosTest()
    {
        settings.SetDefaults(QStringLiteral("/tmp/"), QStringLiteral("1.0"));
        settings.gWeAreLoadingOnStart = false;
        settings.gCoordsWindows[kWindowMapMetaInfos].Top = 120;
        settings.gCoordsWindows[kWindowMapMetaInfos].Left = 130;
        MapMetaInfosServices services;
        services.list = &comments;
        services.isChanged = [this] { return changed; };
        // Keeps the current flag and also every call, so a test can check how often a command
        // marked the comments, not just that it did.
        services.markChanged = [this](bool value) {
            changed = value;
            marks.push_back(value);
        };
        services.mapOpen = [] { return true; };
        WindowMapMetaInfos::SetServices(std::move(services));
        // Keys and values are Mac Roman bytes, in which 0x8e is the e with an acute accent. The
        // rows are filled in before the window is made, because it shows the list on opening.
        comments.Rows = { { "Author", "Dave" }, { "Map\x8e", "Caf\x8e" }, { "Game", "VE2" }, { "Date", "1944" },
            { "War", "II" } };
        window = std::make_unique<WindowMapMetaInfos>(settings);
        // Takes the place of the pop-up, which would wait for a user. It records the entries and
        // answers the one whose text equals `choose`; a null answer means the menu was dismissed.
        window->runMenu = [this](QMenu& menu, QPoint) -> QAction* {
            shown.clear();
            for (QAction* entry : menu.actions())
                shown << (entry->isSeparator() ? QStringLiteral("-") : entry->text());
            for (QAction* entry : menu.actions())
                if (!entry->isSeparator() && entry->text() == choose)
                    return entry;
            return nullptr;
        };
        window->show();
        QApplication::processEvents();
    }
    ~WindowMapMetaInfosTest() override
    {
        // The window goes first, since the services it may still call refer to this fixture's
        // members. Clearing them afterwards keeps the next test from finding pointers to a fixture
        // that no longer exists.
        window.reset();
        WindowMapMetaInfos::SetServices({});
    }

    QTableWidget& List() const { return *window->List(); }
    QStringList Keys() const
    {
        QStringList keys;
        for (int row = 0; row < List().rowCount(); ++row)
            keys << window->CellText(row, 0);
        return keys;
    }
    // The keys as raw bytes in the list behind the window. Comparing these with Keys() tells a
    // change on screen from one that was written through.
    QList<QByteArray> StoredKeys() const
    {
        QList<QByteArray> keys;
        for (const MetaCommentRow& row : comments.Rows)
            keys << row.key;
        return keys;
    }
    void Select(std::initializer_list<int> rows)
    {
        List().clearSelection();
        // Adds whole rows through the selection model, which leaves Qt's current cell where it
        // was. What a command does next must therefore follow from the selection.
        for (int row : rows)
            List().selectionModel()->select(
                List().model()->index(row, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    QList<int> Selected() const
    {
        QList<int> rows;
        for (const QModelIndex& index : List().selectionModel()->selectedRows())
            rows << index.row();
        // The selection model reports rows in no particular order, so they are sorted before a
        // test compares them.
        std::sort(rows.begin(), rows.end());
        return rows;
    }
    // A point of row `row`: on its key cell's triangle, or in the middle of a cell.
    QPoint Triangle(int row) const
    {
        const QRect cell = List().visualRect(List().model()->index(row, 0));
        // Three pixels inside the right edge of the key column, where the triangle is drawn.
        return QPoint(cell.left() + List().columnWidth(0) - 3, cell.center().y());
    }
    QPoint Middle(int row, int column) const { return List().visualRect(List().model()->index(row, column)).center(); }
    // Whether the cell's inline editor is open.
    bool Editing(int row, int column) const
    {
        const QRect cell = List().visualRect(List().model()->index(row, column));
        // Inline editors are children of the viewport, and their geometry uses the same
        // coordinates as visualRect. An editor whose centre lies in the cell belongs to that cell.
        for (const QLineEdit* editor : List().viewport()->findChildren<QLineEdit*>())
            if (editor->isVisible() && cell.contains(editor->geometry().center()))
                return true;
        return false;
    }
    void Click(QPoint at, Qt::MouseButton button = Qt::LeftButton)
    {
        // The viewport, not the table, receives an item view's mouse events, and the points from
        // Triangle and Middle are in its coordinates.
        QTest::mouseClick(List().viewport(), button, {}, at);
        QApplication::processEvents();
    }

    AppSettings settings;
    MetaCommentList comments;
    bool changed = false;
    std::vector<bool> marks;
    QStringList shown; // the entries of the last pop-up
    QString choose; // the entry the pop-up answers
    std::unique_ptr<WindowMapMetaInfos> window;
};

} // namespace

TEST_F(WindowMapMetaInfosTest, ShowsTheListDecodedAndPlacesItsParts)
{
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Map meta comments"));
    EXPECT_EQ(Keys(), (QStringList { "Author", "Map\u00e9", "Game", "Date", "War" }));
    EXPECT_EQ(window->CellText(1, 1), QStringLiteral("Caf\u00e9"));
    EXPECT_TRUE(marks.empty()) << "opening marks nothing";

    window->centralWidget()->resize(500, 474);
    // Called directly, so the check holds whether or not the resize has already triggered a
    // layout.
    window->AdjustControlsToWindowSize();
    EXPECT_EQ(List().geometry(), QRect(0, 0, 500, 439));
    EXPECT_EQ(List().columnWidth(0), 240);
    EXPECT_EQ(List().columnWidth(1), 240);
    EXPECT_EQ(window->CanvasBorder()->geometry().top(), 440);
    const QWidget* content = window->centralWidget();
    for (int task = 0; task < 7; ++task)
        EXPECT_EQ(window->BevelButtonTasks(task)->mapTo(content, QPoint(0, 0)).y(), 443) << task;
    EXPECT_EQ(window->BevelButtonTasks(2)->mapTo(content, QPoint(0, 0)).x(), 82);
    EXPECT_EQ(window->CanvasEnableDragReorder()->mapTo(content, QPoint(0, 0)), QPoint(348, 444));
}

TEST_F(WindowMapMetaInfosTest, CloseHidesAndStoresPlaceAndTextSizeQuittingCloses)
{
    EXPECT_EQ(window->geometry().topLeft(), QPoint(130, 120));
    window->ThisBevelButtonTask(5);
    window->ThisBevelButtonTask(5);
    window->ThisBevelButtonTask(4);
    // The size reached here is the one the settings entry must hold after the close.
    EXPECT_EQ(window->ListTextSize(), 13);
    window->setGeometry(200, 210, 520, 480);
    window->close();
    EXPECT_FALSE(window->isVisible());
    const WindowCoordinatesClass& entry = settings.gCoordsWindows[kWindowMapMetaInfos];
    // Compared with the geometry the window really has, because a window system may adjust what
    // was asked for.
    EXPECT_EQ(QRect(entry.Left, entry.Top, entry.Width, entry.Height), window->geometry());
    EXPECT_EQ(entry.FontSize, 13);
    EXPECT_TRUE(marks.empty()) << "text size and hiding mark nothing";

    // Moves the hidden window away first. Without this, ShowMeNow could pass without restoring
    // anything.
    window->setGeometry(10, 10, 300, 300);
    window->ShowMeNow();
    EXPECT_EQ(window->geometry(), QRect(entry.Left, entry.Top, entry.Width, entry.Height));
    EXPECT_EQ(List().rowCount(), 5) << "the rows stay";

    settings.gAppIsQuitting = true;
    // While the application quits, the close must be accepted; otherwise this window would hold up
    // the exit.
    EXPECT_TRUE(window->close());
}

TEST_F(WindowMapMetaInfosTest, RowTasksWriteThroughAndMark)
{
    window->ThisBevelButtonTask(0); // nothing selected: appended
    EXPECT_EQ(List().rowCount(), 6);
    EXPECT_EQ(comments.MetaTagCount(), 6);
    Select({ 0 });
    // Task 0 inserts above the selected row, so the new empty row becomes row 0 and "Author" moves
    // to 1. The list now has seven rows, which makes 6 the last one below.
    window->ThisBevelButtonTask(0);
    EXPECT_EQ(Keys().first(), QString());
    Select({ 6 });
    window->ThisBevelButtonTask(1); // below the last: appended
    EXPECT_EQ(List().rowCount(), 8);
    Select({ 2 });
    // Duplicates the selected row right below itself: row 2 is copied to 3, and the original stays
    // current.
    window->ThisBevelButtonTask(2);
    EXPECT_EQ(window->CellText(3, 0), QStringLiteral("Map\u00e9"));
    EXPECT_EQ(comments.Rows[3], (MetaCommentRow { "Map\x8e", "Caf\x8e" })) << "Mac Roman bytes, as read";
    EXPECT_EQ(window->CurrentRow(), 2);
    // Four tasks changed the list, and each marked it exactly once.
    EXPECT_EQ(marks, (std::vector<bool> { true, true, true, true }));
    EXPECT_EQ(window->windowTitle(), TitleWithModifiedMark(QStringLiteral("Map meta comments"), true));

    List().clearSelection();
    window->ThisBevelButtonTask(2);
    // Deleting without a selected row must leave no undo record and set no mark, as the two checks
    // below show.
    window->ThisBevelButtonTask(3);
    EXPECT_EQ(List().rowCount(), 9) << "no current row: a beep";
    EXPECT_EQ(window->thisUndoLine, -1);
    EXPECT_EQ(marks.size(), 4u);

    // an inline edit: a character Mac Roman lacks is kept as "?"
    List().item(1, 1)->setText(QStringLiteral("Ende \u20ac \u4e00"));
    // Mac Roman has the euro sign, as 0xdb, but not the Chinese character. The cell is rewritten
    // from the stored bytes, so it shows the "?" at once, and that rewriting must not count as a
    // second edit.
    EXPECT_EQ(comments.Rows[1].value, QByteArray("Ende \xdb ?"));
    EXPECT_EQ(window->CellText(1, 1), QStringLiteral("Ende \u20ac ?"));
    EXPECT_EQ(marks.size(), 5u);
}

TEST_F(WindowMapMetaInfosTest, DeletionsUndoOnce)
{
    Select({ 2 });
    window->ThisBevelButtonTask(3);
    EXPECT_EQ(StoredKeys(), (QList<QByteArray> { "Author", "Map\x8e", "Date", "War" }));
    EXPECT_EQ(window->CurrentRow(), 2) << "the row that moved up";
    // A single deleted row is kept as text, with a tab between key and value, along with its
    // index.
    EXPECT_EQ(window->thisUndoElement, QStringLiteral("Game\tVE2"));
    // Command names are matched without regard to the "&" or to upper and lower case: other tests
    // pass "&Undo" and "select all with header".
    window->UnifiedCMMAction(QStringLiteral("&undo"));
    EXPECT_EQ(StoredKeys(), (QList<QByteArray> { "Author", "Map\x8e", "Game", "Date", "War" }));
    EXPECT_EQ(window->thisUndoLine, -1);

    // rows 1 and 3 together: the whole list comes back, none selected
    Select({ 1, 3 });
    window->ThisBevelButtonTask(3);
    EXPECT_EQ(StoredKeys(), (QList<QByteArray> { "Author", "Game", "War" }));
    // Two separate rows cannot be described by one index, so -99 tells the undo to put back the
    // whole former list.
    EXPECT_EQ(window->thisUndoLine, -99);
    window->RestoreFromUndo();
    EXPECT_EQ(StoredKeys(), (QList<QByteArray> { "Author", "Map\x8e", "Game", "Date", "War" }));
    EXPECT_EQ(comments.Rows[1].value, QByteArray("Caf\x8e"));
    EXPECT_TRUE(Selected().isEmpty());

    // two deletions: the second comes back, appended when its place is gone; a second undo does nothing
    Select({ 0 });
    window->ThisBevelButtonTask(3);
    Select({ 3 });
    // Replaces the record of the first deletion, so "Author" is lost for good. "War" was row 3 of
    // four; with three rows left, its index is just past the end and the row is appended.
    window->ThisBevelButtonTask(3);
    changed = false; // a save
    window->UnifiedCMMAction(QStringLiteral("&Undo"));
    window->UnifiedCMMAction(QStringLiteral("&Undo"));
    EXPECT_EQ(StoredKeys(), (QList<QByteArray> { "Map\x8e", "Game", "Date", "War" }));
    // The flag was cleared after the deletions, so it would be true again had either undo call
    // marked the comments.
    EXPECT_FALSE(changed) << "an undo marks nothing";

    // a replaced list (another map's data file, an import) drops the record; an added one keeps it
    Select({ 0 });
    window->ThisBevelButtonTask(3);
    comments.Rows.push_back({ "Added", "" });
    // The list was changed behind the window's back, and this call makes it show the new rows.
    // With false the record from row 0 survives, since the old rows are still there.
    window->ListRefilled(false);
    EXPECT_EQ(window->thisUndoLine, 0);
    EXPECT_EQ(Keys().last(), QStringLiteral("Added"));
    comments.Rows = { { "B", "b" } };
    // With true the rows belong to a new list, and the old record must go, or the undo below would
    // insert a foreign row.
    window->ListRefilled(true);
    EXPECT_EQ(window->thisUndoLine, -1);
    window->UnifiedCMMAction(QStringLiteral("&Undo"));
    EXPECT_EQ(StoredKeys(), QList<QByteArray> { "B" }) << "map A's row stays out of map B";
}

TEST_F(WindowMapMetaInfosTest, TriangleOpensFavouritesClickRouting)
{
    // plain click on the triangle: the favourites; the key becomes the pick, the value stays
    choose = QStringLiteral("MapName");
    // Answering with "MapName" replaces the key of row 1 only and counts as one change.
    Click(Triangle(1));
    EXPECT_EQ(shown.size(), 24);
    EXPECT_EQ(shown.first(), QStringLiteral("Author"));
    EXPECT_EQ(shown.last(), QStringLiteral("RevisionDate"));
    EXPECT_EQ(comments.Rows[1], (MetaCommentRow { "MapName", "Caf\x8e" }));
    EXPECT_EQ(marks, std::vector<bool> { true });
    // a dismissed pop-up changes nothing
    choose.clear();
    Click(Triangle(2));
    EXPECT_EQ(window->CellText(2, 0), QStringLiteral("Game"));

    // the context click on the triangle too picks a favourite, elsewhere it is the clipboard's
    shown.clear();
    // Nothing is chosen here, so only the number of entries tells that this was the favourites
    // menu.
    Click(Triangle(3), Qt::RightButton);
    EXPECT_EQ(shown.size(), 24);
    Select({ 0, 2, 4 });
    // Row 3 is not among the selected ones, which makes this the case where a context click could
    // have replaced the selection.
    Click(Middle(3, 1), Qt::RightButton);
    EXPECT_EQ(shown.first(), QStringLiteral("Cut"));
    EXPECT_EQ(Selected(), (QList<int> { 0, 2, 4 })) << "the context click keeps them";
    // a plain click lets them go and opens the cell
    Click(Middle(3, 1));
    // Selecting the row and opening the editor both come from the same single click.
    EXPECT_EQ(Selected(), QList<int> { 3 });
    EXPECT_TRUE(Editing(3, 1));

    // with drag reordering on, the triangle is text like any other: the click opens the key cell
    QTest::mouseClick(window->CanvasEnableDragReorder(), Qt::LeftButton);
    EXPECT_TRUE(window->ListBox1()->DragReorder());
    EXPECT_FALSE(window->ColumnsEditable());
    shown.clear();
    // The same spot that opened the favourites before must now raise no menu at all.
    Click(Triangle(0));
    EXPECT_TRUE(shown.isEmpty());
    EXPECT_TRUE(Editing(0, 0));
}

TEST_F(WindowMapMetaInfosTest, ClipboardCommands)
{
    QClipboard* clipboard = QApplication::clipboard();
    window->UnifiedCMMAction(QStringLiteral("select all with header"));
    window->UnifiedCMMAction(QStringLiteral("Copy"));
    // Rows end with a carriage return, the last one included, and the header line comes first.
    // Accented letters reach the clipboard decoded.
    EXPECT_EQ(clipboard->text(),
        QStringLiteral("Meta tag\tValue\rAuthor\tDave\rMap\u00e9\tCaf\u00e9\rGame\tVE2\rDate\t1944\rWar\tII\r"));
    window->UnifiedCMMAction(QStringLiteral("Select all"));
    window->UnifiedCMMAction(QStringLiteral("Copy"));
    // The plain command must also drop the header request left by the previous one.
    EXPECT_TRUE(clipboard->text().startsWith(QStringLiteral("Author\tDave\r")));
    EXPECT_TRUE(marks.empty()) << "selecting and copying mark nothing";

    List().setCurrentCell(2, 0, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    window->UnifiedCMMAction(QStringLiteral("Copy"));
    // A single copied row has no carriage return at its end, so it can be pasted as plain text.
    EXPECT_EQ(clipboard->text(), QStringLiteral("Game\tVE2"));

    // three lines over rows 1 and 2 of five: a third row is inserted after them
    clipboard->setText(QStringLiteral("A\ta\rB\tb\rC\tc\r"));
    Select({ 1, 2 });
    window->UnifiedCMMAction(QStringLiteral("Paste"));
    // "A" and "B" overwrite the two selected rows and "C" goes in before "Date", which is kept.
    // The whole paste sets one mark, not one per row.
    EXPECT_EQ(StoredKeys(), (QList<QByteArray> { "Author", "A", "B", "C", "Date", "War" }));
    EXPECT_EQ(marks, std::vector<bool> { true });

    // cut takes the rows out with an undo record
    Select({ 1, 2 });
    window->UnifiedCMMAction(QStringLiteral("Cut"));
    EXPECT_EQ(clipboard->text(), QStringLiteral("A\ta\rB\tb\r"));
    EXPECT_EQ(StoredKeys(), (QList<QByteArray> { "Author", "C", "Date", "War" }));
    // Two rows were cut, so the record is the one for a whole list, just as after a deletion of
    // several rows.
    EXPECT_EQ(window->thisUndoLine, -99);
}

TEST_F(WindowMapMetaInfosTest, SortingAndDraggingChangeTheStoredOrder)
{
    // the rows' order is the order the data file keeps: both mark the comments changed
    QTest::mouseClick(List().horizontalHeader()->viewport(), Qt::LeftButton, {},
        QPoint(List().columnViewportPosition(0) + 10, List().horizontalHeader()->height() / 2));
    // One click on the key header sorts upwards by key, and the stored rows follow the display at
    // once.
    EXPECT_EQ(StoredKeys(), (QList<QByteArray> { "Author", "Date", "Game", "Map\x8e", "War" }));
    EXPECT_EQ(marks, std::vector<bool> { true });

    QTest::mouseClick(window->CanvasEnableDragReorder(), Qt::LeftButton);
    // The target counts in the order before the move: 4 is the place in front of "War". Rows 0 and
    // 1 land there, behind "Game" and "Map\x8e".
    window->ListBox1()->MoveRows({ 0, 1 }, 4);
    // Emitted by hand in place of a finished mouse drag; the test expects the stored list to match
    // the moved rows after it.
    emit window->ListBox1()->rowsDragged();
    EXPECT_EQ(StoredKeys(), (QList<QByteArray> { "Game", "Map\x8e", "Author", "Date", "War" }));
    EXPECT_EQ(comments.Rows[1].value, QByteArray("Caf\x8e")) << "whole rows move";
    EXPECT_EQ(marks.size(), 2u);
}
