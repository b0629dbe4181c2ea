#include <gtest/gtest.h>

#include "support/sampleshots.h"
#include "support/terrainandelevations.h"

#include "app/app.h"
#include "app/app_openmap.h"
#include "editor/canvas/canvas1.h"
#include "editor/windoweditor.h"
#include "model/appsettings.h"
#include "model/terrainelementlist.h"
#include "windows/floodfillcolor/windowfloodfillcoloradjust.h"
#include "windows/navigation/windownavigation.h"
#include "windows/tools/windowtools.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QSlider>
#include <QTimer>

#include <climits>
#include <functional>
#include <optional>

// Each fill tool used with the mouse on the sample map as a map maker uses it, a picture of the screen before
// and after each fill and after Edit > Undo, and the colour fill's settings window as it opens. Runs only when
// Q7V_VIEW_SHOTS names a folder and Q7V_VIEW_SAMPLE a sample map set's folder (under a display server).
TEST(FillScreenshots, EachFillToolWithTheMouseAndUndo)
{
    const SampleShotRun run = SampleShotRunFrom("Q7V_VIEW_SHOTS", "Q7V_VIEW_SAMPLE");
    if (!run.skip.isEmpty())
        GTEST_SKIP() << qPrintable(run.skip);
    ASSERT_FALSE(run.dataFile.isEmpty());
    const QString& folder = run.folder;

    App app;
    SetShotDefaults(app.settings);
    FillSampleTerrains(app.gTerrainElementTable);
    app.settings.gCoordsWindows[kWindowEditor] = {};
    PlaceWindow(app.settings, kWindowEditor, QRect(150, 30, 1000, 760));
    app.settings.gCoordsWindows[kWindowNavigation].Left = 1180; // clear of the palette and the map
    app.settings.gCoordsWindows[kWindowNavigation].Top = 40;
    WindowEditor& editor = WindowEditor::Instance();
    editor.setGeometry(150, 30, 1000, 760);
    editor.show();
    Wait(300);
    OpenMapSet(editor, NewMapTableOf(app), run.DataFilePath(), false);
    ASSERT_NE(editor.state.thisWindowMap, nullptr);
    WindowEditorState& state = editor.state;
    MapClass& map = *state.thisWindowMap;
    WindowTools& tools = WindowTools::Instance();
    tools.ShowMeNow();
    tools.move(10, 40);
    if (WindowNavigation::Exists())
        WindowNavigation::Instance().move(1180, 40);
    if (auto* bar = editor.findChild<QScrollBar*>(QStringLiteral("ScrollBarHorizontal")))
        bar->setValue(bar->maximum() / 3);
    if (auto* bar = editor.findChild<QScrollBar*>(QStringLiteral("ScrollBarVertical")))
        bar->setValue(bar->maximum() / 3);
    editor.LayerMenuItemAction(5, true); // false colours show the terrain
    Canvas1& canvas = *editor.Canvas();
    auto shot = [&](const QString& name) {
        editor.Canvas1Refresh();
        Wait(400);
        EXPECT_TRUE(Shot(folder, name + QStringLiteral(".png"))) << qPrintable(name);
    };
    auto click = [&](QPoint point) {
        for (QEvent::Type type : { QEvent::MouseButtonPress, QEvent::MouseButtonRelease }) {
            QMouseEvent event(type, QPointF(point), canvas.mapToGlobal(QPointF(point)), Qt::LeftButton,
                type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(&canvas, &event);
        }
    };
    // A canvas point inside an area of `terrain` (the square of `reach` elements around it all of it), nearest
    // the view's centre.
    auto inside = [&](int terrain, int reach) -> std::optional<QPoint> {
        const int size = map.MapWidthOfElement;
        const QSize view = canvas.size();
        std::optional<QPoint> best;
        int bestDistance = INT_MAX;
        for (int y = 2; y < view.height() / size - 2; ++y)
            for (int x = 2; x < view.width() / size - 2; ++x) {
                const int ex = (state.thisXOffset / size) + x, ey = (state.thisYOffset / size) + y;
                bool all = ex + reach < 4 * map.MapXTiles && ey + reach < 4 * map.MapYTiles;
                for (int dy = -reach; all && dy <= reach; ++dy)
                    for (int dx = -reach; all && dx <= reach; ++dx) {
                        const MapElementPosition p = map.ElementPosition(ex + dx, ey + dy);
                        all = map.MapData.Data[std::size_t(p.tile)].TerrainElements[std::size_t(p.element)] == terrain;
                    }
                const QPoint point(ex * size - state.thisXOffset + size / 2, ey * size - state.thisYOffset + size / 2);
                const int distance = std::abs(point.x() - view.width() / 2) + std::abs(point.y() - view.height() / 2);
                if (all && distance < bestDistance) {
                    best = point;
                    bestDistance = distance;
                }
            }
        return best;
    };
    // One fill with the mouse: before, after, and after Undo, which must bring the map back.
    auto fill = [&](const QString& name, int tool, int terrain, int reach, const std::function<void()>& choose) {
        editor.services.pressTool(tool);
        choose();
        const std::optional<QPoint> point = inside(terrain, reach);
        ASSERT_TRUE(point.has_value()) << qPrintable(name);
        const std::vector<std::int32_t> before = TerrainAndElevations(map);
        shot(name + QStringLiteral("-1-before"));
        click(*point);
        EXPECT_NE(TerrainAndElevations(map), before) << qPrintable(name);
        EXPECT_TRUE(map.ChangedData);
        shot(name + QStringLiteral("-2-after"));
        editor.EditUndoAction();
        EXPECT_EQ(TerrainAndElevations(map), before) << qPrintable(name) << ": one Undo takes the fill back";
        shot(name + QStringLiteral("-3-undone"));
    };

    fill(QStringLiteral("fill-terrain"), 8, 2, 2, [&] { editor.SetSelectedTerrain(6); }); // a field becomes wood

    // The colour fill asks for its settings first: a picture of the window, a wider tolerance, Flood Fill.
    bool windowSeen = false;
    QTimer::singleShot(600, [&] {
        auto* window = qobject_cast<WindowFloodFillColorAdjust*>(QApplication::activeModalWidget());
        if (!window)
            return;
        windowSeen = true;
        window->move(editor.x() + 300, editor.y() + 150);
        Wait(400);
        EXPECT_TRUE(Shot(folder, QStringLiteral("fill-colour-0-window.png")));
        EXPECT_TRUE(window->grab().save(folder + QStringLiteral("/fill-colour-0-window-alone.png")));
        window->CheckBoxStayConnected()->setChecked(false);
        window->SliderTolerance(2)->setValue(80);
        Wait(300);
        EXPECT_TRUE(window->grab().save(folder + QStringLiteral("/fill-colour-0-window-blue-apart.png")));
        window->PushButtonGo()->click();
    });
    fill(QStringLiteral("fill-colour"), 9, 2, 2, [&] { editor.SetSelectedTerrain(3); });
    EXPECT_TRUE(windowSeen);

    fill(QStringLiteral("fill-bordering-pen1"), 10, 5, 0, [&] {
        editor.SetSelectedTerrain(3); // a road around a house
        state.thisSelectedPenSize = 1;
    });
    fill(QStringLiteral("fill-bordering-pen5"), 10, 2, 2, [&] {
        editor.SetSelectedTerrain(4); // water around a field
        state.thisSelectedPenSize = 4; // the palette's "5"
    });

    editor.LayerMenuItemAction(5, false);
    fill(QStringLiteral("fill-elevation"), 18, 2, 2, [&] { state.thisSelectedElevation = 40; });
    map.ClearChangeFlags();
}
