#include <gtest/gtest.h>

#include "app/app.h"
#include "app/app_graphics.h"
#include "app/app_openmap.h"
#include "app/app_roofinspector.h"
#include "app/menuapplication.h"
#include "editor/menus/menubar1.h"
#include "editor/windoweditor.h"
#include "model/appsettings.h"
#include "model/mapclass.h"
#include "support/sampleshots.h"
#include "support/screenshots.h"
#include "windows/roofinspector/roofinspectormenubar.h"
#include "windows/roofinspector/windowroofinspector.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>

namespace {

// Roofs over three places of the sample map: the first with its exterior picture cut from the background and an
// interior picture, the others with the exterior picture only; each polygon a gable-ended outline.
void AddSampleRoofs(MapClass& map, const QImage& background)
{
    const QRect places[] = { { 200, 160, 90, 60 }, { 420, 240, 70, 50 }, { 640, 120, 60, 80 } };
    for (const QRect& r : places) {
        RoofCoordinatesClass roof;
        roof.Left = r.left();
        roof.Top = r.top();
        roof.Width = r.width();
        roof.Height = r.height();
        roof.VisibleWidth = r.width();
        roof.VertexCount = 5;
        const int x0 = r.left(), x1 = r.left() + r.width(), y0 = r.top(), y1 = r.top() + r.height();
        const QPoint outline[5] = { { x0, y0 + 6 }, { (x0 + x1) / 2, y0 }, { x1, y0 + 6 }, { x1, y1 }, { x0, y1 } };
        for (int i = 0; i < 5; ++i) {
            roof.XVertex[std::size_t(i)] = outline[i].x();
            roof.YVertex[std::size_t(i)] = outline[i].y();
        }
        roof.ExteriorPic = background.copy(r).convertToFormat(QImage::Format_RGB32);
        roof.ImageCount = 1;
        if (map.Roof.Size() == 0) {
            roof.ImageCount = 2;
            roof.InteriorPic = QImage(r.size(), QImage::Format_RGB32);
            for (int y = 0; y < r.height(); ++y)
                for (int x = 0; x < r.width(); ++x)
                    roof.InteriorPic.setPixel(x, y, (x / 6 + y / 6) % 2 ? qRgb(196, 170, 120) : qRgb(150, 120, 80));
        }
        roof.ExteriorOffset = 0x1F40 * (map.Roof.Size() + 1);
        roof.InteriorOffset = roof.ImageCount > 1 ? roof.ExteriorOffset + 2 * r.width() * r.height() : -1;
        map.Roof.Append(roof);
    }
    map.RoofCount = map.Roof.Size();
}

} // namespace

// A map maker goes to a roof of the sample map, opens "Roof Informations", changes a vertex, stores it back and
// undoes it in the editor; then opens each menu of the inspector. Runs only when Q7V_INSPECTOR_SHOTS names a
// folder and Q7V_VIEW_SAMPLE a sample map set's folder (under a display server).
TEST(RoofInspectorScreenshots, ChangeAVertexStoreItBackAndUndoIt)
{
    const SampleShotRun run = SampleShotRunFrom("Q7V_INSPECTOR_SHOTS", "Q7V_VIEW_SAMPLE");
    if (!run.skip.isEmpty())
        GTEST_SKIP() << qPrintable(run.skip);
    ASSERT_FALSE(run.dataFile.isEmpty());
    const QString& folder = run.folder;

    App app;
    WindowEditor& editor = OpenSampleInEditor(app, run, QRect(20, 30, 720, 700));
    PlaceWindow(app.settings, WindowRoofInspector::kWindowNumber, QRect(760, 60, 570, 423));
    // the inspector's menu bar's commands, as the running program binds them
    InstallRoofInspector(app);
    ASSERT_NE(editor.state.thisWindowMap, nullptr);
    MapClass& map = *editor.state.thisWindowMap;
    AddSampleRoofs(map, editor.state.thisWindowLayer[0]);
    editor.SetRoofEditMode(25);

    // Go to the first roof, as a click on it in the roof mode selects it, and open the inspector from the menu.
    RoofCoordinatesClass* roof = map.GetRoof(0);
    editor.state.thisRoofHighlighted = roof;
    editor.JumpToRoofOrBridge(roof->Left, roof->Top);
    ASSERT_TRUE(editor.Menus().Choose(editor.Menus().Item(QStringLiteral("MenuVisibilityRoofInfos"))));
    ASSERT_TRUE(WindowRoofInspector::Exists());
    WindowRoofInspector& inspector = WindowRoofInspector::Instance();
    inspector.activateWindow();
    Wait(500);
    EXPECT_EQ(inspector.StaticTextRoofTitle->text(), QStringLiteral("This Roof is #0"));
    EXPECT_TRUE(Shot(folder, QStringLiteral("roofinspector-1-roof-shown.png")));

    // Vertex #1, the gable's ridge, one pixel further up: typed as the user types it.
    const int ridge = roof->YVertex[1];
    QLineEdit* field = inspector.EditFieldVY[1];
    QTest::mouseClick(field, Qt::LeftButton);
    field->selectAll();
    QTest::keyClicks(field, QString::number(ridge - 1));
    Wait(300);
    EXPECT_TRUE(inspector.thisChangesMade);
    EXPECT_TRUE(Shot(folder, QStringLiteral("roofinspector-2-vertex-changed.png")));

    QTest::mouseClick(inspector.PushButtonWriteBack, Qt::LeftButton);
    Wait(300);
    EXPECT_EQ(roof->YVertex[1], ridge - 1);
    EXPECT_TRUE(map.ChangedRoof);
    EXPECT_TRUE(Shot(folder, QStringLiteral("roofinspector-3-stored-back.png")));

    editor.activateWindow();
    Wait(300);
    ASSERT_TRUE(editor.Menus().Choose(editor.Menus().Item(QStringLiteral("EditUndo"))));
    Wait(300);
    EXPECT_EQ(roof->YVertex[1], ridge);
    EXPECT_EQ(inspector.EditFieldVY[1]->text(), QString::number(ridge));
    EXPECT_TRUE(Shot(folder, QStringLiteral("roofinspector-4-undone.png")));

    // Each menu of the inspector open, then the submenu of the roof actions.
    inspector.activateWindow();
    inspector.raise();
    Wait(300);
    MenuBar2RoofInspector& menus = inspector.Menus();
    QMenuBar* bar = inspector.menuBar();
    int number = 5;
    for (QMenu* menu : menus.TopLevelMenus()) {
        bar->setActiveAction(menu->menuAction());
        Wait(400);
        EXPECT_TRUE(Shot(folder, QStringLiteral("roofinspector-%1-%2.png").arg(number++).arg(menu->objectName())));
        menu->hide();
        Wait(200);
    }
    QMenu* roofMenu = menus.Menu(QStringLiteral("RoofMenu"));
    QMenu* update = menus.Menu(QStringLiteral("RoofActionsUpdateRoofGraphics"));
    bar->setActiveAction(roofMenu->menuAction());
    Wait(300);
    roofMenu->setActiveAction(update->menuAction());
    update->popup(roofMenu->actionGeometry(update->menuAction()).topRight() + roofMenu->pos());
    Wait(400);
    EXPECT_TRUE(Shot(folder, QStringLiteral("roofinspector-%1-update-submenu.png").arg(number)));
    update->hide();
    roofMenu->hide();
    map.ClearChangeFlags();
}
