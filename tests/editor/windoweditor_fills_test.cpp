// The fill tools through the editor window: a press on the canvas fills the map, Edit > Undo takes the
// whole fill back, and the colour fill's settings window decides whether the colour fill runs.
#include <gtest/gtest.h>

#include "support/namedpalettes.h"
#include "editor/canvas/canvas1.h"
#include "editor/menus/menubar1.h"
#include "editor/windoweditor.h"
#include "model/appsettings.h"
#include "platform/userdialogs.h"
#include "windows/floodfillcolor/windowfloodfillcoloradjust.h"
#include "support/editorhooks.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSlider>
#include <QTimer>

#include <memory>

namespace {

// Drives the fill tools with mouse events sent to the canvas of a real editor window. A test calls
// OpenMap first, sets the tool and its values in the editor's state, then clicks and reads the
// terrain back.
class WindowEditorFillsTest : public ::testing::Test {
protected:
    WindowEditorFillsTest()
    {
        settings.SetDefaults(QStringLiteral("/tmp/"), QStringLiteral("1.0"));
        // Set before the editor is built, and needed by the tests that take a fill back.
        settings.gUndoEnabled = true;
        editor = std::make_unique<WindowEditor>(settings, menus, editorhooks::StandIns());
        editor->resize(520, 420);
    }

    // A map of 12 x 8 tiles, all terrain 1 and elevation 0, but for a wall of terrain 2 down element
    // column 20 that splits it.
    MapClass& OpenMap(int type = kMapTypeVH3)
    {
        auto map = std::make_unique<MapClass>();
        MapInitSettings init;
        init.defaultTerrainElement = 1;
        init.defaultElevation = 0;
        // EXPECT is used because ASSERT cannot stand in a function that returns a value.
        EXPECT_TRUE(map->MapInit(type, 12, 8, init));
        // Scale 5 makes an element 10 pixels wide, which Click relies on for its coordinates.
        map->SetScale(5);
        // Eight tiles of four elements give 32 rows, so the wall leaves no gap at the top or
        // bottom.
        for (int y = 0; y < 32; ++y)
            Terrain(*map, 20, y) = 2;
        editor->state.thisWindowMap = std::move(map);
        // Comes after the map is in place, so that the window's controls are adjusted to this map.
        editor->AdjustControlsOnThisWindow(true, true, true);
        return *editor->state.thisWindowMap;
    }
    // Returns a reference, so it serves for writing as well as reading. Nothing is range checked
    // here: x has to be 0 to 47 and y 0 to 31 on the map of OpenMap.
    static std::int32_t& Terrain(MapClass& map, int x, int y)
    {
        const MapElementPosition place = map.ElementPosition(x, y);
        return map.MapData.Data[std::size_t(place.tile)].TerrainElements[std::size_t(place.element)];
    }
    std::int32_t& Terrain(int x, int y) { return Terrain(*editor->state.thisWindowMap, x, y); }
    // A press and release on element column x, row y.
    void Click(int x, int y)
    {
        // Aims at the middle of the element: column 3, row 3 is pixel (35, 35).
        const QPoint point(x * 10 + 5, y * 10 + 5);
        for (QEvent::Type type : { QEvent::MouseButtonPress, QEvent::MouseButtonRelease }) {
            // A release reports no button as still held, as Qt does for a real one. sendEvent
            // returns only after the event was handled, so the result can be checked right after
            // Click.
            QMouseEvent event(type, QPointF(point), editor->Canvas()->mapToGlobal(QPointF(point)), Qt::LeftButton,
                type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(editor->Canvas(), &event);
        }
    }
    // Flattens the terrain and elevations of the whole map into one list, so that comparing two
    // snapshots shows a change anywhere, including one that undo left behind.
    std::vector<std::int32_t> Values()
    {
        std::vector<std::int32_t> values;
        for (const ElevationTileClass& tile : editor->state.thisWindowMap->MapData.Data) {
            values.insert(values.end(), tile.TerrainElements.begin(), tile.TerrainElements.end());
            values.insert(values.end(), tile.Elevations.begin(), tile.Elevations.end());
        }
        return values;
    }

    AppSettings settings;
    PalettesNamed palettes { settings };
    MenuBar1 menus;
    ScriptedDialogs dialogs;
    std::unique_ptr<WindowEditor> editor;
};

} // namespace

TEST_F(WindowEditorFillsTest, EachFillToolFillsWithOneClickAndOneUndoTakesItBack)
{
    MapClass& map = OpenMap();
    editor->show();
    struct Case {
        const char* what;
        int tool;
        int x, y;
    };
    // The bordering starts at column 22, to the right of the wall; the other tools start on the
    // left.
    for (const Case& c : { Case { "terrain fill", 108, 3, 3 }, Case { "colour fill", 109, 3, 3 },
             Case { "bordering", 110, 22, 5 }, Case { "elevation fill", 318, 3, 3 } }) {
        editor->state.thisMode = c.tool;
        editor->state.thisSelectedTerrain = 3;
        editor->state.thisSelectedElevation = 12;
        editor->state.thisSelectedPenSize = 1;
        // Cleared in each round, or ChangedData would still be set from the tool before.
        map.ClearChangeFlags();
        const std::vector<std::int32_t> before = Values();
        Click(c.x, c.y);
        EXPECT_TRUE(map.ChangedData) << c.what;
        EXPECT_NE(Values(), before) << c.what;
        editor->EditUndoAction();
        EXPECT_EQ(Values(), before) << c.what;
    }

    // What each left behind: the terrain fill stops at the wall; the bordering keeps its area's terrain and
    // paints the wall beside it, which is the only other terrain in reach.
    editor->state.thisMode = 108;
    // The terrain 3, elevation 12 and pen size 1 from the loop are still selected. Each fill below
    // is undone before the next one, so that each starts from the same map.
    Click(3, 3);
    // The far corner of the left part: last column before the wall, bottom row.
    EXPECT_EQ(Terrain(19, 31), 3);
    EXPECT_EQ(Terrain(20, 0), 2);
    EXPECT_EQ(Terrain(21, 0), 1);
    editor->EditUndoAction();
    editor->state.thisMode = 110;
    Click(22, 5);
    EXPECT_EQ(Terrain(22, 5), 1) << "the area keeps its terrain";
    EXPECT_EQ(Terrain(20, 9), 3) << "the wall beside the area takes the border";
    EXPECT_EQ(Terrain(19, 9), 1) << "beyond the wall the pen does not reach";
    editor->EditUndoAction();
    editor->state.thisMode = 318;
    Click(3, 3);
    // Tile 95 is the last of 12 x 8 and entry 15 its last element, so the fill has crossed the
    // wall to the opposite corner.
    EXPECT_EQ(map.MapData.Data[95].Elevations[15], 12) << "elevations are one area whatever the terrain";
}

TEST_F(WindowEditorFillsTest, OnVE2MapsTheElevationFillTakesWholeTiles)
{
    MapClass& map = OpenMap(kMapTypeVE2);
    // Tile 50 lies at column 2, row 4, as 4 * 12 + 2 = 50. Its other elevation makes it an island
    // that the fill has to go round on its way to tile 95.
    map.MapData.Data[50].Elevations[0] = 4;
    editor->state.thisMode = 318;
    editor->state.thisSelectedElevation = 9;
    Click(3, 3);
    EXPECT_EQ(map.MapData.Data[0].Elevations[0], 9);
    EXPECT_EQ(map.MapData.Data[0].Elevations[1], 0) << "entries 1 to 15 stay";
    EXPECT_EQ(map.MapData.Data[95].Elevations[0], 9);
    EXPECT_EQ(map.MapData.Data[50].Elevations[0], 4);
}

TEST_F(WindowEditorFillsTest, TheColourFillRunsOnlyWhenItsWindowSaysFloodFill)
{
    MapClass& map = OpenMap();
    editor->show();
    editor->services.floodFillColorAdjust = [this] { editor->ShowFloodFillColorAdjust(); };
    editor->state.thisMode = 109;
    editor->state.thisSelectedTerrain = 3;
    // The application's setting (9) and the editor's value (36) differ on purpose, so a mix-up or
    // an early write of either would show.
    settings.gFloodFillColorRedTolerance = 9;
    editor->state.thisFloodFillRedTolerance = 36;
    editor->state.thisFloodFillScanQuality = 2;
    // The close box: no fill, and nothing is marked changed.
    QTimer::singleShot(100, [] {
        if (QWidget* window = QApplication::activeModalWidget())
            window->close();
    });
    Click(3, 3);
    EXPECT_EQ(Terrain(3, 3), 1);
    EXPECT_FALSE(map.ChangedData);
    EXPECT_EQ(editor->state.thisFloodFillRedTolerance, 36);
    // Flood Fill with the window's settings: they are the editor's and the application's from now on.
    QTimer::singleShot(100, [] {
        // The cast gives null for any other window, and the ASSERT then leaves just this lambda.
        auto* window = qobject_cast<WindowFloodFillColorAdjust*>(QApplication::activeModalWidget());
        ASSERT_NE(window, nullptr);
        window->SliderTolerance(0)->setValue(20);
        window->PushButtonGo()->click();
    });
    Click(3, 3);
    EXPECT_EQ(Terrain(3, 3), 3);
    EXPECT_EQ(Terrain(19, 0), 3);
    EXPECT_EQ(Terrain(21, 0), 3) << "a background-less map is white: the fill covers the connected writable area";
    EXPECT_TRUE(map.ChangedData);
    // Only slider 0 was moved, yet the editor's blue tolerance and the application's red one are
    // both expected to be 20.
    EXPECT_EQ(editor->state.thisFloodFillBlueTolerance, 20);
    EXPECT_EQ(settings.gFloodFillColorRedTolerance, 20);
}

TEST_F(WindowEditorFillsTest, TheColourFillMeasuresTheBackgroundAsItIsNow)
{
    MapClass& map = OpenMap();
    // The layer has the map's exact pixel size, so each element of 10 x 10 pixels has its own
    // piece of background.
    editor->state.thisWindowLayer[0] = QImage(map.MapPixelWidth(), map.MapPixelHeight(), QImage::Format_RGB555);
    editor->state.thisWindowLayer[0].fill(QColor(0, 200, 0));
    editor->state.thisMode = 109;
    editor->state.thisSelectedTerrain = 3;
    // With tolerances of 0 only the very colour that was clicked on counts as the same.
    editor->state.thisFloodFillRedTolerance = 0;
    editor->state.thisFloodFillGreenTolerance = 0;
    editor->state.thisFloodFillBlueTolerance = 0;
    editor->state.thisFloodFillScanQuality = 1;
    Click(3, 3);
    EXPECT_EQ(Terrain(10, 3), 3);
    // Puts the terrain back to 1, so that a 3 found after the second click comes from the second
    // fill.
    editor->EditUndoAction();
    // The background changes between two fills: element (10, 3) turns red.
    {
        // The inner block ends the painter before the next click, so the layer is no longer being
        // painted on when the fill reads it.
        QPainter painter(&editor->state.thisWindowLayer[0]);
        // Element (10, 3) covers the pixels from (100, 30) to (109, 39).
        painter.fillRect(100, 30, 10, 10, Qt::red);
    }
    Click(3, 3);
    // A fill that reused colours measured for the first click would still give 3 here.
    EXPECT_EQ(Terrain(10, 3), 1);
    EXPECT_EQ(Terrain(9, 3), 3);
}
