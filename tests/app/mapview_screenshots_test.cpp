/*
 * Paints one map in many edit modes by writing mode, grid and highlight values straight into the
 * editor's state and saving a picture after each change. These values stay until they are
 * overwritten, so a block switches off what would otherwise show in the next one's pictures. The
 * LOS table, the roof, the bridge and the bridge data are made up here to fit the open map, which
 * must therefore be loaded first.
 */
#include <gtest/gtest.h>

#include "support/sampleshots.h"

#include "app/app.h"
#include "app/app_openmap.h"
#include "editor/paint/canvaspaint_editor.h"
#include "editor/windoweditor.h"
#include "model/appsettings.h"
#include "model/terrainelementlist.h"
#include "resources/pictures.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QScreen>
#include <QScrollBar>

// Opens the sample map and shows it in the edit modes and with the layers a map maker switches
// between, saving a picture of the screen for each. Runs only when Q7V_VIEW_SHOTS names a folder and
// Q7V_VIEW_SAMPLE a sample map set's folder (under a display server).
TEST(MapViewScreenshots, ModesAndLayersOfTheSampleMap)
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
    PlaceWindow(app.settings, kWindowEditor, QRect(30, 30, 1100, 820));
    WindowEditor& editor = WindowEditor::Instance();
    editor.setGeometry(30, 30, 1100, 820);
    editor.show();
    Wait(300);
    OpenMapSet(editor, NewMapTableOf(app), run.DataFilePath(), false);
    ASSERT_NE(editor.state.thisWindowMap, nullptr);
    WindowEditorState& state = editor.state;
    AppSettings& settings = app.settings;
    // The village, the road and the ford.
    if (auto* bar = editor.findChild<QScrollBar*>(QStringLiteral("ScrollBarHorizontal")))
        bar->setValue(bar->maximum() * 2 / 5);
    if (auto* bar = editor.findChild<QScrollBar*>(QStringLiteral("ScrollBarVertical")))
        bar->setValue(bar->maximum() / 2);
    // The state is written directly, so the canvas is asked to repaint here; the wait gives it
    // time before the screen is taken.
    auto show = [&](const char* name) {
        editor.Canvas1Refresh();
        Wait(300);
        EXPECT_TRUE(Shot(folder, QLatin1StringView(name)));
    };

    state.thisMode = 0;
    show("mapview-01-background.png");

    state.thisMode = 101;
    state.thisSelectedTerrain = 3; // the road
    show("mapview-02-terrain-selected-road.png");
    editor.LayerMenuItemAction(5, true); // false colours
    show("mapview-03-terrain-false-colours.png");
    state.thisGrid = state.thisWindowMap->GetMapWidthOfTile();
    state.thisGridNumbering = true;
    show("mapview-04-terrain-tile-grid-numbers.png");
    state.thisGrid = state.thisWindowMap->GetMapWidthOfMegaTile();
    show("mapview-05-terrain-megatile-grid-numbers.png");
    editor.LayerMenuItemAction(5, false);
    state.thisGrid = 0;
    state.thisGridNumbering = false;

    state.thisMode = 301;
    show("mapview-06-elevation-contours.png");
    state.thisGrid = state.thisWindowMap->MapWidthOfElement;
    // Row 17, column 22 in row order; on a map 100 tiles wide that is 1722.
    state.thisTileHighlighted = state.thisWindowMap->MapXTiles * 17 + 22;
    state.thisElementHighlighted = 5;
    state.thisEditFieldText = QStringLiteral("7");
    show("mapview-07-elevation-grid-typed-value.png");
    state.thisGrid = 0;
    state.thisEditFieldText.clear();

    auto los = std::make_unique<LosDataClass>();
    ASSERT_EQ(los->Build(state.thisWindowMap->MapXTiles, state.thisWindowMap->MapYTiles),
        LosDataClass::BuildResult::Built);
    const int viewer = los->MegaTilesX() * 6 + 7;
    for (int target = 0; target < los->MegaTilesCount(); ++target) {
        // Offsets from the viewer at column 7, row 6. Mega tiles up to 3 away are marked as seen,
        // the viewer's own included, but `dx > -3` drops the one exactly 3 to the left. At 30 mega
        // tiles a row, target 190 has dx 3, dy 0 and is marked, while 184 has dx -3 and is not.
        const int dx = target % los->MegaTilesX() - 7, dy = target / los->MegaTilesX() - 6;
        if (dx * dx + dy * dy <= 9 && dx > -3)
            los->SetFlag(viewer, target, SoldierViewingSoldier, true);
    }
    state.thisWindowLOS = std::move(los);
    state.thisDeployHighlighted = viewer;
    state.thisLOSView = 0;
    state.thisMode = 470;
    show("mapview-08-los-viewer.png");

    state.thisMode = 0;
    settings.gTreeImageActualPict = Pictures::testtreeVE2(); // the default sample tree
    ASSERT_FALSE(settings.gTreeImageActualPict.isNull());
    editor.LayerMenuItemAction(4, true); // tree images: the template picture on every wood element
    show("mapview-09-tree-template-overlay.png");
    editor.LayerMenuItemAction(4, false);

    // A roof and the two states of a bridge in the roof modes, with their numbers and labels.
    MapClass& map = *state.thisWindowMap;
    const QImage& background = state.thisWindowLayer[0];
    RoofCoordinatesClass roof;
    roof.Left = 820;
    roof.Top = 560;
    roof.Width = 60;
    roof.Height = 40;
    roof.ExteriorPic = QImage(60, 40, QImage::Format_RGB32);
    roof.ExteriorPic.fill(QColor(150, 60, 50));
    roof.VertexCount = 4;
    // Vertices are in map pixels like Left and Top, not relative to them, and lie within the
    // rectangle from 820, 560 to 880, 600.
    roof.XVertex[0] = 820;
    roof.YVertex[0] = 560;
    roof.XVertex[1] = 880;
    roof.YVertex[1] = 570;
    roof.XVertex[2] = 870;
    roof.YVertex[2] = 600;
    roof.XVertex[3] = 825;
    roof.YVertex[3] = 595;
    map.Roof.Append(roof);
    map.RoofCount = 1;
    map.BridgeCount = 1;
    // Top comes before Left in this list, the reverse of QImage::copy, which takes x first: 640
    // down and 1240 across in both.
    map.Bridge[0] = BridgeCoordinatesClass { 640, 1240, 80, 50, 1, background.copy(1240, 640, 80, 50) };
    // The copied picture could not be told from the ground it came from, so it is inverted; the
    // copy has its own pixels and the layer stays as it was.
    map.Bridge[0].ImageBridge.invertPixels();
    state.thisWindowRoofsShow = true;
    state.thisWindowBridgeShow = { true, false };
    state.thisRoofNumbering = true;
    settings.gShowRectsOrPolygons = 2;
    state.thisRoofHighlighted = map.GetRoof(0);
    state.thisMode = 525;
    show("mapview-10-roof-mode-outlines-labels.png");
    state.thisRoofHighlighted = nullptr;
    state.thisWindowRoofsShow = false;
    state.thisWindowBridgeShow = { false, false };

    // The same ground as a VE2 map: one elevation per tile, Vorazo bridge data on the tiles of the ford.
    const int mapType = map.MapType;
    // Only the type is changed, on the same map data, and the old value is kept to be put back at
    // the end.
    map.MapType = kMapTypeVE2;
    map.MapBridgeData.Reset(map.MapMaxTile() + 1);
    for (int row = 15; row <= 17; ++row)
        for (int column = 31; column <= 34; ++column) {
            // Rows 15 to 17 and columns 31 to 34 make 12 tiles; on a map 100 wide the first is
            // 1531. The tile highlighted below, row 16 and column 33, lies among them.
            const int tile = row * map.MapXTiles + column;
            map.MapBridgeData.Create(tile) = map.MapData.Data[std::size_t(tile)];
        }
    state.thisTileHighlighted = 16 * map.MapXTiles + 33;
    state.thisSelectedTerrain = 4; // water
    state.thisMode = 202;
    editor.LayerMenuItemAction(5, true);
    show("mapview-11-ve2-bridge-data.png");
    editor.LayerMenuItemAction(5, false);
    state.thisMode = 301;
    state.thisGrid = map.GetMapWidthOfTile();
    show("mapview-12-ve2-elevation.png");
    state.thisGrid = 0;
    // The bridge data is emptied while the map still has the VE2 type, and the type is restored
    // before the last repaint.
    map.MapBridgeData.Reset(0);
    map.MapType = mapType;
    state.thisMode = 100;
    editor.Canvas1Refresh();
    map.ClearChangeFlags();
}
