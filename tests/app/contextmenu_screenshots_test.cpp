#include <gtest/gtest.h>

#include "app/app.h"
#include "app/app_openmap.h"
#include "editor/canvas/canvas1.h"
#include "editor/menus/menubar1.h"
#include "editor/windoweditor.h"
#include "model/appsettings.h"
#include "model/terrainelementlist.h"
#include "support/sampleshots.h"
#include "windows/navigation/windownavigation.h"
#include "windows/tools/windowtools.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QDir>
#include <QMenu>
#include <QScrollBar>

// Right-clicks the canvas of the sample map in a terrain, an elevation, a LOS and a roof mode, with the tools
// chosen on the palette as a map maker would, and saves a picture of the screen with each menu open (and the
// roof menu's "Goto roof" submenu). Runs only when Q7V_VIEW_SHOTS names a folder and Q7V_VIEW_SAMPLE a sample
// map set's folder, under a display server:
//     xvfb-run -s "-screen 0 1920x1080x24" tests/tests_app --gtest_filter=ContextMenuScreenshots.*
TEST(ContextMenuScreenshots, TheMenuOfEachEditMode)
{
    const SampleShotRun run = SampleShotRunFrom("Q7V_VIEW_SHOTS", "Q7V_VIEW_SAMPLE");
    if (!run.skip.isEmpty())
        GTEST_SKIP() << qPrintable(run.skip);
    ASSERT_FALSE(run.dataFile.isEmpty());
    const QString& folder = run.folder;

    App app;
    AppSettings& settings = app.settings;
    SetShotDefaults(settings);
    FillSampleTerrains(app.gTerrainElementTable);
    PlaceWindow(settings, kWindowEditor, QRect(200, 40, 1100, 820));
    WindowEditor& editor = WindowEditor::Instance();
    editor.ShowMeNow();
    editor.setGeometry(200, 40, 1100, 820);
    Wait(300);
    OpenMapSet(editor, NewMapTableOf(app), run.DataFilePath(), false);
    ASSERT_NE(editor.state.thisWindowMap, nullptr);
    WindowEditorState& state = editor.state;
    MapClass& map = *state.thisWindowMap;
    if (auto* bar = editor.findChild<QScrollBar*>(QStringLiteral("ScrollBarHorizontal")))
        bar->setValue(bar->maximum() * 2 / 5);
    if (auto* bar = editor.findChild<QScrollBar*>(QStringLiteral("ScrollBarVertical")))
        bar->setValue(bar->maximum() / 2);

    WindowTools& tools = WindowTools::Instance();
    tools.ShowMeNow();
    tools.move(10, 40);
    auto chooseTool = [&tools](int tool) {
        tools.Tool(tool)->SetValue(true);
        tools.BevelButtonToolAction(tool);
    };
    QMenu& menu = *editor.ContextualMenuEditing();
    auto rightClick = [&](QPoint point, const char* name) {
        editor.Canvas1Refresh();
        Wait(200);
        QContextMenuEvent event(QContextMenuEvent::Mouse, point, editor.Canvas()->mapToGlobal(point));
        QApplication::sendEvent(editor.Canvas(), &event);
        Wait(400);
        EXPECT_TRUE(menu.isVisible()) << name;
        EXPECT_TRUE(Shot(folder, QLatin1StringView(name)));
    };

    if (WindowNavigation::Exists())
        WindowNavigation::Instance().move(1320, 40);

    // Terrain, just switched to: the tools to choose from.
    chooseTool(1);
    rightClick(QPoint(420, 330), "contextmenu-00-terrain-tools.png");
    menu.close();

    // Terrain, the pick tool: the other drawing tools, three terrains chosen before and the one under the pointer.
    chooseTool(1);
    chooseTool(4);
    for (int terrain : { 3, 4, 6, 2 })
        editor.ContextualMenuEditingDoMenuAction({ CanvasMenuAction::Kind::Terrain, terrain });
    rightClick(QPoint(420, 330), "contextmenu-01-terrain-pick-tool.png");
    // Choosing "004 Water" selects it; the next menu marks it.
    for (QAction* item : menu.actions())
        if (item->text().startsWith(QLatin1String("004 ")))
            item->trigger();
    menu.close();
    EXPECT_EQ(state.thisSelectedTerrain, 4);
    rightClick(QPoint(420, 330), "contextmenu-01b-terrain-after-choice.png");
    menu.close();

    // Elevation: the highlighted element's, around the selected one and around the one under the pointer.
    chooseTool(13);
    state.thisSelectedElevation = 12;
    state.thisTileHighlighted = map.MapXTiles * 17 + 22;
    state.thisElementHighlighted = 5;
    rightClick(QPoint(520, 260), "contextmenu-02-elevation.png");
    menu.close();

    // LOS, with a LOS table built for the map.
    auto los = std::make_unique<LosDataClass>();
    ASSERT_EQ(los->Build(map.MapXTiles, map.MapYTiles), LosDataClass::BuildResult::Built);
    state.thisWindowLOS = std::move(los);
    chooseTool(19);
    rightClick(QPoint(300, 200), "contextmenu-03-los.png");
    menu.close();

    // Roofs: two roofs made here, the roof pictures shown; the right-click highlights the roof under it.
    const int left = state.thisXOffset + 380;
    const int top = state.thisYOffset + 300;
    for (int n = 0; n < 2; ++n) {
        RoofCoordinatesClass roof;
        roof.Left = left + n * 120;
        roof.Top = top;
        roof.Width = 60;
        roof.Height = 40;
        roof.ExteriorPic = QImage(60, 40, QImage::Format_RGB32);
        roof.ExteriorPic.fill(n == 0 ? QColor(150, 60, 50) : QColor(90, 90, 110));
        map.Roof.Append(roof);
    }
    map.RoofCount = map.Roof.Size();
    chooseTool(25);
    if (!state.thisWindowRoofsShow)
        editor.RunMenuHandler(QStringLiteral("RoofRoofs"));
    rightClick(QPoint(400, 320), "contextmenu-04-roof.png");
    if (QAction* gotoRoof = editor.Menus().Item(QStringLiteral("RoofGotoRoof"))) {
        menu.setActiveAction(gotoRoof);
        Wait(600);
        EXPECT_TRUE(Shot(folder, QStringLiteral("contextmenu-05-roof-goto-submenu.png")));
    }
    menu.close();

    state.thisMode = 100;
    map.ClearChangeFlags();
}
