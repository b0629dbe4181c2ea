#include <gtest/gtest.h>

#include "app/app.h"
#include "app/app_openmap.h"
#include "editor/canvas/canvas1.h"
#include "editor/canvas/canvascontroller.h"
#include "editor/menus/menubar1.h"
#include "editor/windoweditor.h"
#include "model/appsettings.h"
#include "model/mapclass.h"
#include "support/sampleshots.h"
#include "support/screenshots.h"

#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>

// A map maker marks a rectangle on the sample map's background with the rectangle tool and makes it a roof
// through Edit > Define as Roof, marks a polygon around another part with the polygon tool and makes that a
// roof, deletes the rectangle roof with the delete tool and takes the deletion back with Edit > Undo. A
// picture of the screen is saved at each step. Runs only when Q7V_DEFINE_SHOTS names a folder and
// Q7V_VIEW_SAMPLE a sample map set's folder (under a display server).
TEST(DefineRoofScreenshots, DefineARectangleAndAPolygonRoofDeleteOneAndUndo)
{
    const SampleShotRun run = SampleShotRunFrom("Q7V_DEFINE_SHOTS", "Q7V_VIEW_SAMPLE");
    if (!run.skip.isEmpty())
        GTEST_SKIP() << qPrintable(run.skip);
    ASSERT_FALSE(run.dataFile.isEmpty());
    const QString& folder = run.folder;

    App app;
    app.settings.SetDefaults(QDir::tempPath() + QStringLiteral("/"), QStringLiteral("shots"));
    WindowEditor& editor = WindowEditor::Instance();
    editor.setGeometry(30, 30, 1100, 820);
    editor.show();
    Wait(300);
    OpenMapSet(editor, NewMapTableOf(app), run.DataFilePath(), false);
    ASSERT_NE(editor.state.thisWindowMap, nullptr);
    WindowEditorState& state = editor.state;
    MapClass& map = *state.thisWindowMap;
    MenuBar1& menus = editor.Menus();
    const int before = map.RoofCount;
    state.thisRoofNumbering = true;

    if (auto* scroll = editor.findChild<QScrollBar*>(QStringLiteral("ScrollBarHorizontal")))
        scroll->setValue(200);
    if (auto* scroll = editor.findChild<QScrollBar*>(QStringLiteral("ScrollBarVertical")))
        scroll->setValue(200);
    editor.AdjustControlsOnThisWindow(true, true, false);

    QMenuBar* bar = editor.menuBar();
    QMenu* editMenu = menus.Menu(QStringLiteral("EditMenu"));
    ASSERT_NE(editMenu, nullptr);
    auto shot = [&](const char* name, bool withEditMenu) {
        editor.Canvas1Refresh();
        Wait(200);
        if (withEditMenu) {
            editor.Event_EnableMenuItems();
            bar->setActiveAction(editMenu->menuAction());
            Wait(400);
        }
        EXPECT_TRUE(Shot(folder, QLatin1StringView(name)));
        if (withEditMenu) {
            editMenu->hide();
            Wait(200);
        }
    };
    auto choose = [&](const char* item) { return menus.Choose(menus.Item(QLatin1StringView(item))); };
    CanvasController& canvas = editor.Controller();
    const QSize canvasSize = editor.Canvas()->size();
    auto press = [&](QPoint at) {
        canvas.Canvas1_MouseDown(at, {});
        canvas.Canvas1_MouseUp();
    };

    // The rectangle tool, a drag from (120, 100) to (260, 190) on the canvas.
    editor.SetRoofEditMode(25);
    editor.SetRoofEditMode(27);
    canvas.Canvas1_MouseDown(QPoint(120, 100), {});
    for (int step = 1; step <= 10; ++step)
        canvas.Canvas1_MouseDrag(QPoint(120 + 14 * step, 100 + 9 * step), canvasSize, {});
    canvas.Canvas1_MouseUp();
    shot("defineroof-1-rectangle-marked.png", true);
    ASSERT_TRUE(choose("EditDefineRoof"));
    ASSERT_EQ(map.RoofCount, before + 1);
    EXPECT_EQ(map.GetRoof(before)->Width, 141);
    shot("defineroof-2-rectangle-roof.png", false);

    // The polygon tool: five presses, the last one near the first vertex closes the polygon.
    editor.SetRoofEditMode(28);
    for (QPoint at : { QPoint(380, 120), QPoint(520, 110), QPoint(560, 230), QPoint(450, 290), QPoint(360, 220) })
        press(at);
    press(QPoint(382, 122));
    EXPECT_TRUE(state.thisCutOutPolygonDone);
    shot("defineroof-3-polygon-marked.png", true);
    ASSERT_TRUE(choose("EditDefineRoof"));
    ASSERT_EQ(map.RoofCount, before + 2);
    EXPECT_EQ(map.GetRoof(before + 1)->VertexCount, 5);
    shot("defineroof-4-polygon-roof.png", false);

    // The delete tool on the rectangle roof, then Edit > Undo.
    editor.SetRoofEditMode(30);
    press(QPoint(150, 130));
    EXPECT_EQ(map.RoofCount, before + 1);
    shot("defineroof-5-rectangle-roof-deleted.png", true);
    ASSERT_TRUE(choose("EditUndo"));
    EXPECT_EQ(map.RoofCount, before + 2);
    editor.SetRoofEditMode(25);
    press(QPoint(150, 130));
    shot("defineroof-6-undone-and-selected.png", false);
    map.ClearChangeFlags();
}
