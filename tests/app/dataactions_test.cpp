#include <gtest/gtest.h>

#include "app/app_dataactions.h"
#include "editor/menus/menubar1.h"
#include "openmap_testing.h"
#include "windows/dataactions/windowdataactions.h"
#include "windows/dataactions/windowgraphicactions.h"

#include <QLineEdit>
#include <QTabWidget>

#include <algorithm>

// Edit > Find and Find next over an open map reach the data actions window by the editor's edit mode: Find shows
// it at the terrain tab with the selected terrain (terrain modes) or at the elevation tab; Find next presses the
// tab's "Search next" also while the window is hidden, and does nothing in the LOS and roof modes.
TEST(DataActionsCommands, FindAndFindNextFollowTheEditMode)
{
    QTemporaryDir root;
    const MapSetFiles files = WriteMapSet(root.path(), kMapTypeVH3);
    ScriptedApp scripted(root.path());
    scripted.app->settings.gWeAreLoadingOnStart = false;
    MenuBar1& menus = MenuBar1::Instance();
    InstallDataActions(*scripted.app, menus);
    scripted.app->OpenMap(files.data);
    ASSERT_NE(scripted.Map(), nullptr);
    WindowEditor& editor = scripted.Editor();
    editor.show();

    editor.state.thisMode = 7;
    editor.state.thisSelectedTerrain = 42;
    EXPECT_TRUE(menus.Dispatch(QStringLiteral("ActionsData"), -1, &editor));
    WindowDataActions& window = WindowDataActions::Instance();
    EXPECT_TRUE(window.isVisible());
    window.close();
    EXPECT_FALSE(window.isVisible());
    menus.Dispatch(QStringLiteral("EditFindFirst"), -1, &editor);
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.TabPanelActions()->currentIndex(), int(WindowDataActions::TabTerrain));
    QLineEdit* terrain = window.findChild<QLineEdit*>(QStringLiteral("EditFieldTerrFill"));
    EXPECT_EQ(terrain->text(), QStringLiteral("42"));
    // a terrain picked in the editor goes to the target field
    editor.SetSelectedTerrain(scripted.Map()->MapData.Data[0].TerrainElements[0]);
    EXPECT_EQ(terrain->text(), QString::number(scripted.Map()->MapData.Data[0].TerrainElements[0]));

    window.close();
    // the next tile from tile 1 on that holds the value of tile 0's first element, or -1
    const auto& tiles = scripted.Map()->MapData.Data;
    auto secondHit = [&tiles](bool elevation) {
        const std::int32_t value = elevation ? tiles[0].Elevations[0] : tiles[0].TerrainElements[0];
        for (std::size_t t = 1; t < tiles.size(); ++t) {
            const auto& values = elevation ? tiles[t].Elevations : tiles[t].TerrainElements;
            if (std::find(values.begin(), values.end(), value) != values.end())
                return int(t);
        }
        return -1;
    };
    window.findChild<QLineEdit*>(QStringLiteral("EditFieldElevFill"))->setText(QString::number(tiles[0].Elevations[0]));
    struct Case {
        int mode;
        int expected; // the window's search position after Find next
    };
    const int terrainSecond = secondHit(false);
    const int elevationSecond = secondHit(true);
    for (const Case& c : { Case { 7, 0 }, { 7, terrainSecond }, { 301, 0 }, { 301, elevationSecond },
             { 401, elevationSecond }, { 501, elevationSecond } }) {
        if (c.mode == 301 && c.expected == 0)
            window.thisLastSearchPos = -1;
        editor.state.thisMode = c.mode;
        menus.Dispatch(QStringLiteral("EditFindNext"), -1, &editor);
        EXPECT_EQ(window.thisLastSearchPos, c.expected) << c.mode;
        EXPECT_FALSE(window.isVisible());
    }
    editor.state.thisMode = 301;
    menus.Dispatch(QStringLiteral("EditFindFirst"), -1, &editor);
    EXPECT_EQ(window.TabPanelActions()->currentIndex(), int(WindowDataActions::TabElevation));

    // entry 13 keeps the window's place only when the program quits
    WindowCoordinatesClass& entry = scripted.app->settings.gCoordsWindows[WindowDataActions::kWindowNumber];
    const int width = entry.Width;
    window.resize(width + 50, window.height());
    window.close();
    EXPECT_EQ(entry.Width, width);
    CloseDataActionsOnQuit();
    EXPECT_EQ(entry.Width, width + 50);

    EXPECT_TRUE(menus.Dispatch(QStringLiteral("ActionsSetScaleFreeGraphics"), -1, &editor));
    ASSERT_TRUE(WindowGraphicActions::Exists());
    EXPECT_TRUE(WindowGraphicActions::Instance().isVisible());
    CloseDataActions();
}
