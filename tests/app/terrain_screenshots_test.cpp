#include <gtest/gtest.h>

#include "app/app.h"
#include "app/app_openmap.h"
#include "app/app_terrain.h"
#include "app/menuapplication.h"
#include "editor/menus/menubar1.h"
#include "editor/windoweditor.h"
#include "model/appsettings.h"
#include "model/terrainelementlist.h"
#include "support/sampleshots.h"
#include "windows/terrain/windowterrain.h"

#include <QAction>
#include <QDir>
#include <QMenu>
#include <QTreeView>

// Opens the sample map with the terrain elements table beside it: flat and by category, categories expanded
// with false colours on, a terrain picked, a category protected and the list's contextual menu. Runs only
// when Q7V_VIEW_SHOTS names a folder and Q7V_VIEW_SAMPLE a sample map set's folder (under a display server).
TEST(TerrainScreenshots, TerrainTableOnTheSampleMap)
{
    const SampleShotRun run = SampleShotRunFrom("Q7V_VIEW_SHOTS", "Q7V_VIEW_SAMPLE");
    if (!run.skip.isEmpty())
        GTEST_SKIP() << qPrintable(run.skip);
    ASSERT_FALSE(run.dataFile.isEmpty());
    const QString& folder = run.folder;

    App app;
    SetShotDefaults(app.settings);
    app.settings.gTerrainShowHierarchical = false;
    app.settings.gTerrainShowAlwaysSorted = -99;
    FillSampleTerrains(app.gTerrainElementTable);
    // the menu bar's commands, as the running program binds them
    BindApplicationMenuHandlers(MenuBar1::Instance(), ApplicationMenuContextFor(app));
    WindowEditor& editor = WindowEditor::Instance();
    editor.setGeometry(30, 30, 900, 700);
    editor.show();
    Wait(300);
    OpenMapSet(editor, NewMapTableOf(app), run.DataFilePath(), false);
    ASSERT_NE(editor.state.thisWindowMap, nullptr);
    editor.state.thisMode = 101;

    PlaceWindow(app.settings, kWindowTerrain, QRect(950, 60, 330, 330));
    app.settings.gCoordsWindows[kWindowTerrain].FontSize = 11;
    // Ctrl+T: the Visibility menu's command.
    QAction* show = MenuBar1::Instance().Item(QStringLiteral("MenuVisibilityTerrain"));
    ASSERT_NE(show, nullptr);
    show->trigger();
    Wait(400);
    WindowTerrain& window = WindowTerrain::Instance();
    ASSERT_TRUE(window.isVisible());
    auto command = [](const char* name) {
        QAction* item = MenuBar1::Instance().Item(QString::fromLatin1(name));
        ASSERT_NE(item, nullptr);
        // as a click on the item: the menu's enabling is brought up to date before it acts. The terrain
        // commands' handlers answer False, as every application handler that leaves the command to others
        // may: what they did is checked on the table and its settings.
        MenuBar1::Instance().RefreshEnabling();
        EXPECT_TRUE(item->isEnabled()) << name;
        MenuBar1::Instance().Choose(item);
        Wait(200);
    };
    window.ListBox1_CellClick(3, 1); // Road, picked as the terrain to paint
    Wait(300);
    EXPECT_EQ(editor.state.thisSelectedTerrain, 3);
    EXPECT_TRUE(Shot(folder, QStringLiteral("terrain-01-flat-road-picked.png")));

    command("VisibilityWindowTerrainShowCategory");
    EXPECT_TRUE(app.settings.gTerrainShowHierarchical);
    editor.LayerMenuItemAction(5, true); // false colours
    command("VisibilityWindowTerrainAllExpand");
    Wait(300);
    EXPECT_TRUE(Shot(folder, QStringLiteral("terrain-02-by-category-expanded-false-colours.png")));

    // Only Water and Trees open: the map colours only their elements.
    command("VisibilityWindowTerrainAllCollapse");
    TerrainList& list = window.List();
    for (int row = list.RowCount() - 1; row >= 0; --row)
        if (list.Row(row).category == "Water" || list.Row(row).category == "Trees")
            list.SetExpanded(row, true);
    Wait(400);
    EXPECT_TRUE(Shot(folder, QStringLiteral("terrain-03-water-and-trees-expanded.png")));

    // Protect the water.
    for (int row = 0; row < list.RowCount(); ++row)
        if (list.Row(row).category == "Water")
            window.ListBox1_CellClick(row, list.ClassColumn() + 2);
    command("VisibilityWindowTerrainCategoriesBold");
    EXPECT_TRUE(app.settings.gTerrainCategoryBold);
    Wait(300);
    EXPECT_TRUE(Shot(folder, QStringLiteral("terrain-04-water-protected-bold-categories.png")));

    QMenu menu(&window);
    window.MouseDownConstructCMM(menu);
    menu.popup(window.mapToGlobal(QPoint(60, 80)));
    Wait(500);
    EXPECT_TRUE(Shot(folder, QStringLiteral("terrain-05-context-menu.png")));
    menu.close();
    command("VisibilityWindowTerrainShowAll");
    EXPECT_FALSE(app.settings.gTerrainShowHierarchical);
    command("VisibilityWindowTerrainSortByUseName");
    EXPECT_TRUE(Shot(folder, QStringLiteral("terrain-06-flat-sorted-used-name.png")));
}
