/*
 * Walks one editor window through a chain of LOS steps that build on each other: no map, a map
 * without a table, a generated table, a cancelled second run, the overlay, edits to one layer, and
 * a cancelled run over a large map. The table held in the editor's state links them. The menu
 * command that generates LOS returns only when the run is over, so timers started beforehand act
 * on the progress window meanwhile.
 */
#include <gtest/gtest.h>

#include "support/sampleshots.h"

#include "app/app.h"
#include "app/app_openmap.h"
#include "editor/canvas/canvas1.h"
#include "editor/windoweditor.h"
#include "editor/windoweditor_newmap.h"
#include "model/appsettings.h"
#include "model/terrainelementlist.h"
#include "windows/dialogs/windowprogress.h"
#include "windows/losactions/windowlosactions.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <cmath>
#include <cstdio>

// Generates the sample map's LOS from the menu, cancels a second run, and looks at the LOS actions
// window in its three states and at the LOS overlay, saving a picture of the screen for each. Runs only
// when Q7V_LOS_SHOTS names a folder and Q7V_VIEW_SAMPLE a sample map set's folder (under a display
// server).
TEST(LosScreenshots, GenerateCancelAndTheLosActionsWindow)
{
    const SampleShotRun run = SampleShotRunFrom("Q7V_LOS_SHOTS", "Q7V_VIEW_SAMPLE");
    if (!run.skip.isEmpty())
        GTEST_SKIP() << qPrintable(run.skip);
    ASSERT_FALSE(run.dataFile.isEmpty());
    const QString& folder = run.folder;

    App app;
    SetShotDefaults(app.settings);
    FillSampleTerrains(app.gTerrainElementTable);
    PlaceWindow(app.settings, kWindowEditor, QRect(30, 30, 1000, 760));
    PlaceWindow(app.settings, kWindowLosActions, QRect(1060, 120, 570, 284));
    WindowEditor& editor = WindowEditor::Instance();
    editor.setGeometry(30, 30, 1000, 760);
    editor.show();
    Wait(300);

    WindowLosActions& window = WindowLosActions::Instance();
    auto tabs = [&](const char* state) {
        for (int tab = 0; tab < 3; ++tab) {
            window.TabPanelActions()->setCurrentIndex(tab);
            window.raise();
            Wait(250);
            EXPECT_TRUE(Shot(folder, QStringLiteral("los-%1-tab%2.png").arg(QLatin1String(state)).arg(tab + 1)));
        }
        window.TabPanelActions()->setCurrentIndex(0);
    };
    editor.RunMenuHandler(QStringLiteral("ActionsLOS"));
    Wait(300);
    tabs("1-no-map");

    OpenMapSet(editor, NewMapTableOf(app), run.DataFilePath(), false);
    ASSERT_NE(editor.state.thisWindowMap, nullptr);
    tabs("2-map-no-table");
    window.PopupMenuDistance(1)->showPopup();
    Wait(300);
    EXPECT_TRUE(Shot(folder, QStringLiteral("los-3-distance-popup.png")));
    window.PopupMenuDistance(1)->hidePopup();
    Wait(300);

    // File > Generate LOS to the end
    editor.RunMenuHandler(QStringLiteral("MenuFileGenerateLOS"));
    ASSERT_NE(editor.state.thisWindowLOS, nullptr);
    EXPECT_TRUE(editor.state.thisWindowMap->ChangedLos);
    // Kept only for its address: the editor's state owns the table, and the same address later
    // shows that the table was not replaced.
    const LosDataClass* generated = editor.state.thisWindowLOS.get();

    // a second run, cancelled from its progress window as it begins: the table stays
    bool pressed = false;
    // The menu command below does not return before the run ends, so the click on Cancel has to
    // come from a timer. It polls each millisecond because the progress window exists only once
    // the run has begun.
    QTimer cancel;
    QObject::connect(&cancel, &QTimer::timeout, [&] {
        WindowProgress* progress = app.Progress();
        if (!progress || pressed)
            return;
        // Set before the wait, so that a timeout arriving during it returns at once instead of
        // clicking a second time.
        pressed = true;
        Wait(400);
        EXPECT_TRUE(Shot(folder, QStringLiteral("los-4-progress.png")));
        progress->findChild<QPushButton*>(QStringLiteral("PushButtonCancel"))->click();
    });
    cancel.start(1);
    editor.RunMenuHandler(QStringLiteral("MenuFileGenerateLOS"));
    cancel.stop();
    EXPECT_TRUE(pressed);
    EXPECT_EQ(editor.state.thisWindowLOS.get(), generated);

    tabs("5-map-and-table");

    // the LOS overlay from a viewer tile by the village, picked with the canvas's view point tool, in two
    // layers
    if (auto* bar = editor.findChild<QScrollBar*>(QStringLiteral("ScrollBarHorizontal")))
        bar->setValue(bar->maximum() / 3);
    if (auto* bar = editor.findChild<QScrollBar*>(QStringLiteral("ScrollBarVertical")))
        bar->setValue(bar->maximum() / 3);
    Wait(200);
    const int megaTilesX = generated->MegaTilesX();
    // Row 6, column 8 in row order: on a map 30 mega tiles wide this is 6 * 30 + 8 = 188. The
    // click position below uses the same 8 and 6 and must change with it.
    const int viewer = 6 * megaTilesX + 8;
    const MapClass& map = *editor.state.thisWindowMap;
    // The middle of that mega tile in canvas pixels. The scroll offset is subtracted, so the bars
    // must have moved before: with mega tiles 40 wide and an offset of 100, x is 320 + 20 - 100 =
    // 240.
    const QPoint centre(8 * map.GetMapWidthOfMegaTile() + map.GetMapWidthOfMegaTile() / 2 - editor.state.thisXOffset,
        6 * map.GetMapHeightOfMegaTile() + map.GetMapHeightOfMegaTile() / 2 - editor.state.thisYOffset);
    editor.SetLosEditMode(19);
    QWidget* canvas = editor.Canvas();
    const QPointF at = QPointF(centre);
    QMouseEvent press(QEvent::MouseButtonPress, at, canvas->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, {});
    QApplication::sendEvent(canvas, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, canvas->mapToGlobal(at), Qt::LeftButton, {}, {});
    QApplication::sendEvent(canvas, &release);
    EXPECT_EQ(editor.state.thisDeployHighlighted, viewer);
    for (int view : { 0, 3 }) {
        editor.SetLosEditMode(70 + view);
        editor.Canvas1Refresh();
        editor.raise();
        Wait(300);
        EXPECT_TRUE(Shot(folder, QStringLiteral("los-6-overlay-layer%1.png").arg(view)));
    }

    // layer 0 switched off, then copied from layer 3
    window.TabPanelActions()->setCurrentIndex(1);
    window.PushButtonInitOFF(0)->click();
    editor.SetLosEditMode(70);
    editor.Canvas1Refresh();
    window.raise();
    Wait(300);
    EXPECT_TRUE(Shot(folder, QStringLiteral("los-7-layer0-off.png")));
    window.TabPanelActions()->setCurrentIndex(2);
    // Both ends of the copy are picked before the button is pressed. Layer 0 was just switched
    // off, so what its overlay shows afterwards comes from layer 3.
    window.RadioButtonSource(3)->click();
    window.RadioButtonDestination(0)->click();
    window.PushButtonCopyDoIt()->click();
    editor.Canvas1Refresh();
    Wait(300);
    EXPECT_TRUE(Shot(folder, QStringLiteral("los-8-layer3-copied-to-0.png")));

    // a map at the size limit, 600 x 400 tiles of hills, woods and houses: the original way's progress
    // while it runs, then Esc; the table of the sample map stays
    editor.state.thisWindowMap->ClearChangeFlags();
    editor.setWindowModified(false);
    app.settings.gNewCreateWidth = 600;
    app.settings.gNewCreateHeight = 400;
    ASSERT_TRUE(CreateNewMap(editor, NewMapTableOf(app)));
    MapClass& large = *editor.state.thisWindowMap;
    ASSERT_EQ(large.MapXTiles, 600);
    for (int y = 0; y < large.MapYTiles; ++y) {
        for (int x = 0; x < large.MapXTiles; ++x) {
            ElevationTileClass& tile = large.MapData.Data[std::size_t(x + y * large.MapXTiles)];
            // Smooth waves around 30, staying within 0 to 60: at x 0 the sine is 0 and the height
            // 30; at x 63, y 0 the product is just under 30, is cut to 29 and gives 59.
            const int hill = 30 + int(30 * std::sin(x / 40.0) * std::cos(y / 30.0));
            // Blocks of 7 by 5 tiles form diagonal bands of 6, blocks of 11 by 13 bands of 5, and
            // 6 wins where both match. At y 0, x 0 gives 6, x 187 gives 5 and x 14 gives 1.
            const int terrain = (x / 7 + y / 5) % 9 == 0 ? 6 : (x / 11 + y / 13) % 17 == 0 ? 5 : 1;
            tile.TerrainElements.fill(terrain);
            tile.Elevations.fill(hill);
        }
    }
    // A reference to the owner, so get() after the run reads whatever is held then, while `before`
    // keeps the earlier address.
    const std::unique_ptr<LosDataClass>& heldTable = editor.state.thisWindowLOS;
    const LosDataClass* before = heldTable.get();
    const bool losFlag = large.ChangedLos;
    app.settings.gLOSCalcStyle = 0;
    QElapsedTimer clock;
    // Negative until Esc is sent; it both stops further pictures and tells the check after the run
    // that the cancel took place.
    qint64 escapeAt = -1;
    int shots = 0;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        WindowProgress* progress = app.Progress();
        // The pictures fall due at 800 and 1600 ms, and Esc follows the second.
        if (!progress || escapeAt >= 0 || clock.elapsed() < 800 * (shots + 1))
            return;
        ++shots;
        EXPECT_TRUE(Shot(folder, QStringLiteral("los-9-large-progress-%1.png").arg(shots)));
        if (shots < 2)
            return;
        escapeAt = clock.elapsed();
        QTest::keyClick(progress, Qt::Key_Escape);
    });
    // A timeout needs events to be processed, so none can come before the clock is started on the
    // next line.
    watch.start(50);
    clock.start();
    editor.RunMenuHandler(QStringLiteral("MenuFileGenerateLOS"));
    const qint64 returnedAt = clock.elapsed();
    watch.stop();
    ASSERT_GE(escapeAt, 0) << "the run ended before it was cancelled";
    // The delay between Esc and the return is only printed, not judged, since it depends on the
    // machine.
    std::printf("large map: Esc after %lld ms, the run stopped %lld ms later\n", escapeAt, returnedAt - escapeAt);
    EXPECT_EQ(heldTable.get(), before);
    EXPECT_EQ(large.ChangedLos, losFlag);
    Wait(300);
    EXPECT_TRUE(Shot(folder, QStringLiteral("los-10-large-cancelled.png")));

    editor.state.thisWindowMap->ClearChangeFlags();
    editor.setWindowModified(false);
}
