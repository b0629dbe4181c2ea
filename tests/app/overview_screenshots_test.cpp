#include <gtest/gtest.h>

#include "app/app.h"
#include "app/app_graphics.h"
#include "app/app_openmap.h"
#include "app/app_save.h"
#include "app/menuapplication.h"
#include "editor/menus/menubar1.h"
#include "editor/windoweditor.h"
#include "model/appsettings.h"
#include "platform/userdialogs.h"
#include "support/sampleshots.h"
#include "support/screenshots.h"
#include "windows/layers/windowlayers.h"
#include "windows/overview/windowmmm.h"
#include "windows/overview/windowovm.h"

#include <QDir>
#include <QFile>
#include <QScrollBar>
#include <QTemporaryDir>

// As a new user would: the overview and minimap generated from the sample's background and shown, the
// overview scrolled with the mines on; the map expanded by one deployment tile a side, saved and opened
// again; then set to 8 pixels per metre with its background and roofs. Q7V_OVERVIEW_SHOTS names a folder and
// Q7V_VIEW_SAMPLE the sample map set's folder (under a display server); the sample is copied first.
TEST(OverviewScreenshots, GenerateShowExpandAndRescale)
{
    const SampleShotRun run = SampleShotRunFrom("Q7V_OVERVIEW_SHOTS", "Q7V_VIEW_SAMPLE");
    if (!run.skip.isEmpty())
        GTEST_SKIP() << qPrintable(run.skip);
    ASSERT_FALSE(run.dataFile.isEmpty());
    const QString& folder = run.folder;
    QTemporaryDir copy;
    for (const QString& name : QDir(run.sample).entryList(QDir::Files))
        ASSERT_TRUE(QFile::copy(QDir(run.sample).filePath(name), copy.filePath(name)));
    const QString dataFile = copy.filePath(run.dataFile);

    App app;
    SetShotDefaults(app.settings);
    FillSampleTerrains(app.gTerrainElementTable);
    app.gTerrainElementTable.Edit(2)->IsExplosive = true; // the fields hold mines in this run
    app.settings.gCoordsWindows[kWindowEditor] = {};
    BindApplicationMenuHandlers(MenuBar1::Instance(), ApplicationMenuContextFor(app));
    BindMapGraphicsCommands(MenuBar1::Instance());
    WindowEditor& editor = WindowEditor::Instance();
    editor.setGeometry(20, 30, 900, 700);
    editor.show();
    editor.activateWindow();
    Wait(300);
    OpenMapSet(editor, NewMapTableOf(app), dataFile, false);
    ASSERT_NE(editor.state.thisWindowMap, nullptr);
    MapClass* map = editor.state.thisWindowMap.get();
    MenuBar1& menus = MenuBar1::Instance();

    EXPECT_TRUE(menus.Dispatch(QStringLiteral("GenerateOVMfromBGM"), -1, &editor));
    EXPECT_TRUE(menus.Dispatch(QStringLiteral("GenerateMMMfromBGM"), -1, &editor));
    EXPECT_TRUE(map->ChangedOVM && map->ChangedMMM);

    app.settings.gCoordsWindows[WindowOVM::kWindowNumber] = {};
    app.settings.gCoordsWindows[WindowOVM::kWindowNumber].Left = 940;
    app.settings.gCoordsWindows[WindowOVM::kWindowNumber].Top = 30;
    app.settings.gCoordsWindows[WindowOVM::kWindowNumber].Width = 300;
    app.settings.gCoordsWindows[WindowOVM::kWindowNumber].Height = 300;
    app.settings.gCoordsWindows[WindowMMM::kWindowNumber] = {};
    app.settings.gCoordsWindows[WindowMMM::kWindowNumber].Left = 940;
    app.settings.gCoordsWindows[WindowMMM::kWindowNumber].Top = 420;
    menus.Dispatch(QStringLiteral("MenuVisibilityOVM"), -1, &editor);
    menus.Dispatch(QStringLiteral("MenuVisibilityMMM"), -1, &editor);
    ASSERT_TRUE(WindowOVM::Exists() && WindowMMM::Exists());
    WindowOVM& overview = WindowOVM::Instance();
    Wait(500);
    EXPECT_TRUE(Shot(folder, QStringLiteral("01-ovm-and-mmm.png")));

    // Scrolled down and right with the wheel's steps, the mines switched on from the Layers menu.
    overview.activateWindow();
    Wait(200);
    overview.MouseWheelAction(20, 30, Qt::NoModifier);
    EXPECT_TRUE(menus.Dispatch(QStringLiteral("LayersMinesShow"), -1, &overview));
    EXPECT_TRUE(app.settings.gLayerActiveExplosives);
    Wait(500);
    EXPECT_TRUE(Shot(folder, QStringLiteral("02-ovm-scrolled-mines.png")));

    // One deployment tile a side, answered Yes; then saved and opened again.
    ScriptedDialogs dialogs;
    dialogs.answers = { true };
    const int width = map->MapXTiles;
    editor.activateWindow();
    editor.ExpandShrinkMap(12, 12, 12, 12, true, true, true, true, true, true, true, true, false);
    EXPECT_EQ(map->MapXTiles, width + 6);
    Wait(500);
    EXPECT_TRUE(Shot(folder, QStringLiteral("03-expanded.png")));
    SaveItAll(editor, false, true);
    EXPECT_FALSE(map->AnyChangeFlagSet());
    OpenMapSet(editor, NewMapTableOf(app), dataFile, false);
    map = editor.state.thisWindowMap.get();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->MapXTiles, width + 6);
    EXPECT_FALSE(map->AnyChangeFlagSet());
    EXPECT_TRUE(dialogs.messages.empty()) << qPrintable(dialogs.messages.front());

    // 8 pixels per metre with the background and roofs.
    EXPECT_TRUE(menus.Dispatch(QStringLiteral("ActionsSetScale8WithBGMRoofs"), -1, &editor));
    EXPECT_EQ(map->MapWidthOfElement, 16);
    EXPECT_EQ(editor.state.thisWindowLayer[0].width(), map->MapPixelWidth());
    menus.Dispatch(QStringLiteral("GenerateOVMfromBGM"), -1, &editor);
    menus.Dispatch(QStringLiteral("GenerateMMMfromBGM"), -1, &editor);
    overview.RepaintCanvas();
    Wait(500);
    EXPECT_TRUE(Shot(folder, QStringLiteral("04-scale-8.png")));
}
