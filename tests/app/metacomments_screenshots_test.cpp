#include <gtest/gtest.h>

#include "support/sampleshots.h"
#include "support/screenshots.h"

#include "app/app.h"
#include "app/app_graphics.h"
#include "app/app_metacomments.h"
#include "app/app_openmap.h"
#include "app/filechooser.h"
#include "app/menuapplication.h"
#include "editor/menus/menubar1.h"
#include "editor/windoweditor.h"
#include "editor/windoweditor_metacomments.h"
#include "model/appsettings.h"
#include "platform/userdialogs.h"
#include "windows/metacomments/windowmapmetainfos.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QTableWidget>
#include <QTemporaryDir>

// The meta comments of a copy of the sample map as a new user edits them: Visibility > "Show map
// meta-comments", a row added and given a favourite key and a value, File > Save, the map opened again, the
// comments exported as XML and imported back in place of the list. Runs only when Q7V_VIEW_SHOTS names a
// folder and Q7V_VIEW_SAMPLE a sample map set's folder (under a display server).
TEST(MetaCommentsScreenshots, SampleMap)
{
    const SampleShotRun run = SampleShotRunFrom("Q7V_VIEW_SHOTS", "Q7V_VIEW_SAMPLE");
    if (!run.skip.isEmpty())
        GTEST_SKIP() << qPrintable(run.skip);
    ASSERT_FALSE(run.dataFile.isEmpty());
    // a copy: the save writes the data file
    QTemporaryDir work;
    for (const QString& name : QDir(run.sample).entryList(QDir::Files))
        ASSERT_TRUE(QFile::copy(QDir(run.sample).filePath(name), work.filePath(name)));
    const QString dataFile = work.filePath(run.dataFile);

    App app;
    SetShotDefaults(app.settings);
    PlaceWindow(app.settings, kWindowEditor, QRect(20, 30, 700, 600));
    PlaceWindow(app.settings, kWindowMapMetaInfos, QRect(560, 90, 500, 474));
    MenuBar1& menus = MenuBar1::Instance();
    BindApplicationMenuHandlers(menus, ApplicationMenuContextFor(app));
    BindMetaCommentCommands(menus, app.settings);
    BindMapFileCommands(menus, app);
    BindMapGraphicsCommands(menus);
    WindowEditor& editor = WindowEditor::Instance();
    editor.setGeometry(20, 30, 700, 600);
    editor.show();
    Wait(300);
    OpenMapSet(editor, NewMapTableOf(app), dataFile, false);
    ASSERT_NE(editor.state.thisWindowMap, nullptr);
    const int rowsBefore = OpenMapMetaComments::Instance().list.MetaTagCount();

    menus.Dispatch(QStringLiteral("MenuVisibilityShowMetaComments"), -1, &editor);
    Wait(300);
    WindowMapMetaInfos& window = WindowMapMetaInfos::Instance();
    ASSERT_TRUE(window.isVisible());
    QTableWidget& list = *window.List();
    ASSERT_EQ(list.rowCount(), rowsBefore);
    EXPECT_TRUE(Shot(run.folder, QStringLiteral("meta-01-window.png")));

    // a new row below the last, its key from the favourites: the pop-up is shown, then "MapName" taken
    list.setCurrentCell(rowsBefore - 1, 0, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    window.ThisBevelButtonTask(1);
    const int added = rowsBefore;
    ASSERT_EQ(list.rowCount(), added + 1);
    window.runMenu = [&run](QMenu& menu, QPoint at) -> QAction* {
        menu.popup(at);
        Wait(400);
        EXPECT_TRUE(Shot(run.folder, QStringLiteral("meta-02-favourites.png")));
        menu.close();
        for (QAction* entry : menu.actions())
            if (entry->text() == QLatin1String("MapName"))
                return entry;
        return nullptr;
    };
    const QRect key = list.visualRect(list.model()->index(added, 0));
    window.ListBox1_CellClick(added, 0, list.columnWidth(0) - 6, false,
        list.viewport()->mapToGlobal(QPoint(key.left() + list.columnWidth(0) - 6, key.bottom())));
    list.item(added, 1)->setText(QStringLiteral("Bocage near Saint-L\u00f4"));
    list.setCurrentCell(added, 1, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    Wait(300);
    EXPECT_EQ(window.CellText(added, 0), QStringLiteral("MapName"));
    EXPECT_TRUE(editor.state.MapHasUnsavedChanges());
    EXPECT_TRUE(Shot(run.folder, QStringLiteral("meta-03-edited.png")));

    // File > Save with the comments window in front writes the data file in place
    ScriptedFileChoosers choosers;
    ScriptedDialogs dialogs;
    window.raise();
    window.activateWindow();
    Wait(200);
    menus.RefreshEnabling(&window);
    EXPECT_TRUE(menus.IsEnabled(QStringLiteral("MenuFileSave")));
    menus.Dispatch(QStringLiteral("MenuFileSave"), -1, &window);
    Wait(300);
    EXPECT_FALSE(editor.state.MapHasUnsavedChanges());
    EXPECT_TRUE(choosers.saveRequests.empty());
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Map meta comments"));

    // opened again: the comments come from the data file
    app.OpenMap(dataFile);
    Wait(300);
    ASSERT_EQ(list.rowCount(), added + 1);
    EXPECT_EQ(window.CellText(added, 0), QStringLiteral("MapName"));
    EXPECT_EQ(window.CellText(added, 1), QStringLiteral("Bocage near Saint-L\u00f4"));

    // exported as XML, the list emptied, and imported back
    const QString xml = work.filePath(QStringLiteral("SampleMeta.xml"));
    choosers.saveAnswers = { xml };
    menus.Dispatch(QStringLiteral("ExportExportMetaXML"), -1, &window);
    ASSERT_TRUE(QFile::exists(xml));
    window.UnifiedCMMAction(QStringLiteral("Select all"));
    window.UnifiedCMMAction(QStringLiteral("Clear"));
    EXPECT_EQ(list.rowCount(), 0);
    choosers.openAnswers = { xml };
    menus.Dispatch(QStringLiteral("ImportImportMapMetaXML"), -1, &window);
    Wait(300);
    ASSERT_EQ(list.rowCount(), added + 1);
    EXPECT_EQ(window.CellText(added, 1), QStringLiteral("Bocage near Saint-L\u00f4"));
    list.setCurrentCell(0, 0, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    EXPECT_TRUE(Shot(run.folder, QStringLiteral("meta-04-imported.png")));

    // the Edit menu and the clipboard pop-up with the window in front
    window.raise();
    window.activateWindow();
    Wait(200);
    menus.RefreshEnabling(&window);
    QMenu* edit = window.menuBar()->actions().at(1)->menu();
    edit->popup(window.mapToGlobal(QPoint(40, 22)));
    Wait(400);
    EXPECT_TRUE(Shot(run.folder, QStringLiteral("meta-05-edit-menu.png")));
    edit->close();
    window.runMenu = [&run](QMenu& menu, QPoint at) -> QAction* {
        menu.popup(at);
        Wait(400);
        EXPECT_TRUE(Shot(run.folder, QStringLiteral("meta-06-clipboard-menu.png")));
        menu.close();
        return nullptr;
    };
    window.PopupMenuClipboardHandling(list.viewport()->mapToGlobal(list.visualRect(list.model()->index(1, 1)).center()));
    EXPECT_TRUE(dialogs.messages.empty());
}
