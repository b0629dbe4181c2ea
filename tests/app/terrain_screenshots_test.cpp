#include <gtest/gtest.h>

#include "app/app.h"
#include "app/app_openmap.h"
#include "app/app_terrain.h"
#include "app/menuapplication.h"
#include "editor/menus/menubar1.h"
#include "editor/windoweditor.h"
#include "model/appsettings.h"
#include "model/terrainelementlist.h"
#include "support/screenshots.h"
#include "windows/terrain/windowterrain.h"

#include <QAction>
#include <QDir>
#include <QMenu>
#include <QTreeView>

namespace {

// The terrains of the sample map, grouped as an elements file would group them.
void FillSampleTerrains(TerrainElementListClass& table)
{
    struct Terrain {
        int number;
        const char* name;
        const char* category;
        QRgb colour;
        bool tree;
    };
    for (const Terrain& t : { Terrain { 1, "Meadow", "Open ground", 0x9CD35A, false },
             Terrain { 2, "Field", "Open ground", 0xE8D36A, false }, Terrain { 3, "Road", "Roads", 0xA0785A, false },
             Terrain { 4, "Water", "Water", 0x3A6AD0, false }, Terrain { 5, "House", "Buildings", 0xD04A3A, false },
             Terrain { 6, "Wood", "Trees", 0x2E6A2C, true }, Terrain { 7, "Bank", "Water", 0x7A8A50, false } }) {
        TerrainElementClass entry;
        entry.ClassNumber = t.number;
        entry.Name = t.name;
        entry.Category = t.category;
        entry.Couleur = t.colour;
        entry.IsTree = t.tree;
        entry.Overwriteable = true;
        table.AppendRegular(entry);
    }
}

} // namespace

// Opens the sample map with the terrain elements table beside it: flat and by category, categories expanded
// with false colours on, a terrain picked, a category protected and the list's contextual menu. Runs only
// when Q7V_VIEW_SHOTS names a folder and Q7V_VIEW_SAMPLE a sample map set's folder (under a display server).
TEST(TerrainScreenshots, TerrainTableOnTheSampleMap)
{
    const QString folder = qEnvironmentVariable("Q7V_VIEW_SHOTS");
    const QString sample = qEnvironmentVariable("Q7V_VIEW_SAMPLE");
    if (folder.isEmpty() || sample.isEmpty() || QGuiApplication::platformName() == QLatin1String("offscreen"))
        GTEST_SKIP() << "set Q7V_VIEW_SHOTS and Q7V_VIEW_SAMPLE and run under a display server";
    QDir().mkpath(folder);
    const QString dataFile = QDir(sample).entryList({ QStringLiteral("*.txt") }).value(0);
    ASSERT_FALSE(dataFile.isEmpty());

    App app;
    app.settings.SetDefaults(QDir::tempPath() + QStringLiteral("/"), QStringLiteral("shots"));
    app.settings.gWeAreLoadingOnStart = false;
    app.settings.gTerrainShowHierarchical = false;
    app.settings.gTerrainShowAlwaysSorted = -99;
    FillSampleTerrains(app.gTerrainElementTable);
    // the menu bar's commands, as the running program binds them
    BindApplicationMenuHandlers(MenuBar1::Instance(), ApplicationMenuContextFor(app));
    WindowEditor& editor = WindowEditor::Instance();
    editor.setGeometry(30, 30, 900, 700);
    editor.show();
    Wait(300);
    OpenMapSet(editor, NewMapTableOf(app), QDir(sample).filePath(dataFile), false);
    ASSERT_NE(editor.state.thisWindowMap, nullptr);
    editor.state.thisMode = 101;

    WindowCoordinatesClass& entry = app.settings.gCoordsWindows[kWindowTerrain];
    entry.Left = 950;
    entry.Top = 60;
    entry.Width = 330;
    entry.Height = 330;
    entry.FontSize = 11;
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
        // as a click on the item: the menu's enabling is brought up to date before it acts
        EXPECT_TRUE(MenuBar1::Instance().Choose(item)) << name;
        Wait(200);
    };
    window.ListBox1_CellClick(2, 1); // Road, picked as the terrain to paint
    Wait(300);
    EXPECT_EQ(editor.state.thisSelectedTerrain, 3);
    EXPECT_TRUE(Shot(folder, QStringLiteral("terrain-01-flat-road-picked.png")));

    command("VisibilityWindowTerrainShowCategory");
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
    Wait(300);
    EXPECT_TRUE(Shot(folder, QStringLiteral("terrain-04-water-protected-bold-categories.png")));

    QMenu menu(&window);
    window.MouseDownConstructCMM(menu);
    menu.popup(window.mapToGlobal(QPoint(60, 80)));
    Wait(500);
    EXPECT_TRUE(Shot(folder, QStringLiteral("terrain-05-context-menu.png")));
    menu.close();
    command("VisibilityWindowTerrainShowAll");
    command("VisibilityWindowTerrainSortByUseName");
    EXPECT_TRUE(Shot(folder, QStringLiteral("terrain-06-flat-sorted-used-name.png")));
}
