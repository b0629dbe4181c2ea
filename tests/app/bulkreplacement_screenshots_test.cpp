/*
 * Checks a bulk replacement and its undo by comparing tile data, and saves pictures along the way.
 * A small translation table is written to a temporary folder and loaded through a scripted file
 * chooser; the replacement then changes the editor's open map, and the editor's own undo takes it
 * back. A copy of the tiles made before the replacement serves both comparisons. Settings and menu
 * handlers are set up before the map is opened and the command is dispatched.
 */
#include <gtest/gtest.h>

#include "support/sampleshots.h"
#include "support/screenshots.h"

#include "app/app.h"
#include "app/app_bulkreplacement.h"
#include "app/app_graphics.h"
#include "app/app_openmap.h"
#include "app/filechooser.h"
#include "app/menuapplication.h"
#include "editor/menus/menubar1.h"
#include "editor/windoweditor.h"
#include "model/appsettings.h"
#include "platform/userdialogs.h"
#include "windows/bulkreplacement/bulkreplacementmenubar.h"
#include "windows/bulkreplacement/windowdatabulkactions.h"

#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QTableWidget>
#include <QTemporaryDir>

// The bulk replacement on the sample map as a new user meets it: Actions > "Data bulk replacement...", a
// translation table opened, the map replaced with a scripted "Yes", the map looked at, Undo, the Edit menu.
// Runs only when Q7V_VIEW_SHOTS names a folder and Q7V_VIEW_SAMPLE a sample map set's folder (under a display
// server).
TEST(BulkReplacementScreenshots, SampleMap)
{
    const SampleShotRun run = SampleShotRunFrom("Q7V_VIEW_SHOTS", "Q7V_VIEW_SAMPLE");
    if (!run.skip.isEmpty())
        GTEST_SKIP() << qPrintable(run.skip);
    ASSERT_FALSE(run.dataFile.isEmpty());
    QTemporaryDir work;
    const QString table = work.filePath(QStringLiteral("VH3 to VE2"));
    {
        // The inner block closes the file at its end, so the whole table is on disk before the
        // window reads it.
        QFile file(table);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Lines end in a bare carriage return and fields are parted by tabs. Three rows stand
        // between the header and the "#" line, which gives the row count of 3 checked below.
        file.write("Sample swaps\rText input\tInput type\tOutput type\tText output\t\r\r&\r"
                   "Grass\t1\t2\tRoad\rRoad\t2\t1\tGrass\rWater\t4\t3\tWood\r#\rcreated by hand\r");
    }

    App app;
    SetShotDefaults(app.settings);
    PlaceWindow(app.settings, kWindowEditor, QRect(20, 30, 900, 700));
    PlaceWindow(app.settings, kWindowDataBulkActions, QRect(600, 120, 540, 420));
    BindApplicationMenuHandlers(MenuBar1::Instance(), ApplicationMenuContextFor(app));
    BindMapGraphicsCommands(MenuBar1::Instance());
    InstallDataBulkActions(app, MenuBar1::Instance());
    WindowEditor& editor = WindowEditor::Instance();
    editor.setGeometry(20, 30, 900, 700);
    editor.show();
    Wait(300);
    OpenMapSet(editor, NewMapTableOf(app), run.DataFilePath(), false);
    ASSERT_NE(editor.state.thisWindowMap, nullptr);
    // A copy, not a reference: the replacement changes the map's own tiles, and both comparisons
    // need the old values.
    const std::vector<ElevationTileClass> before = editor.state.thisWindowMap->MapData.Data;

    MenuBar1& menus = MenuBar1::Instance();
    menus.RefreshEnabling(&editor);
    ASSERT_TRUE(menus.Dispatch(QStringLiteral("ActionsBulkData"), -1, &editor));
    Wait(300);
    WindowDataBulkActions& window = WindowDataBulkActions::Instance();
    ASSERT_TRUE(window.isVisible());
    ScriptedFileChoosers choosers;
    choosers.openAnswers = { table };
    window.Menus().Choose(QStringLiteral("FileElementsOpen"));
    ASSERT_EQ(window.TranslationListBox()->rowCount(), 3);
    window.TranslationListBox()->selectRow(1);
    Wait(400);
    EXPECT_TRUE(Shot(run.folder, QStringLiteral("bulk-01-table-opened.png")));

    ScriptedDialogs dialogs;
    // One "Yes" is enough, as the replacement asks a single question; the count is checked below.
    dialogs.answers = { true };
    window.ThisBevelButtonTask(7);
    editor.Canvas1Refresh();
    Wait(400);
    EXPECT_EQ(dialogs.questions.size(), 1u);
    EXPECT_TRUE(Shot(run.folder, QStringLiteral("bulk-02-replaced.png")));
    bool changed = false;
    const auto& after = editor.state.thisWindowMap->MapData.Data;
    // Stops at the first tile that differs, since one is enough to prove a change. Indexing the
    // copy with the same t relies on the tile count staying the same.
    for (std::size_t t = 0; t < after.size() && !changed; ++t)
        changed = !after[t].HasSameValues(before[t]);
    EXPECT_TRUE(changed);

    editor.EditUndoAction();
    editor.Canvas1Refresh();
    Wait(400);
    EXPECT_TRUE(Shot(run.folder, QStringLiteral("bulk-03-undone.png")));
    // Unlike the check after replacing, this one needs every tile to match: a single difference
    // turns the flag false for good.
    bool same = true;
    for (std::size_t t = 0; t < before.size(); ++t)
        same = same && editor.state.thisWindowMap->MapData.Data[t].HasSameValues(before[t]);
    EXPECT_TRUE(same);

    window.raise();
    window.activateWindow();
    window.Menus().RefreshEnabling();
    // popup() returns at once, where exec() would block until the menu closed and no picture could
    // be taken. It takes screen coordinates, hence the mapping from the window's own.
    window.menuBar()->actions().at(1)->menu()->popup(window.mapToGlobal(QPoint(40, 22)));
    Wait(400);
    EXPECT_TRUE(Shot(run.folder, QStringLiteral("bulk-04-edit-menu.png")));
    window.menuBar()->actions().at(1)->menu()->close();
    EXPECT_TRUE(dialogs.messages.empty());
}
