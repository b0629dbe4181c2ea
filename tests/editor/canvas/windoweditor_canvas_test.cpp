// The canvas input through the editor window's widgets: mouse and key events as the window system
// delivers them, the edit mode setters and the drawing into the screen image.
#include <gtest/gtest.h>

#include "support/namedpalettes.h"
#include "editor/canvas/canvas1.h"
#include "editor/canvas/canvascontroller.h"
#include "editor/menus/menubar1.h"
#include "editor/windoweditor.h"
#include "model/appsettings.h"
#include "model/losdataclass.h"
#include "platform/userdialogs.h"
#include "support/editorhooks.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QMessageBox>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTimer>

#include <cmath>
#include <cstdlib>
#include <memory>

namespace {

class WindowEditorCanvasTest : public ::testing::Test {
protected:
    WindowEditorCanvasTest()
    {
        settings.SetDefaults(QStringLiteral("/tmp/"), QStringLiteral("1.0"));
        editor = std::make_unique<WindowEditor>(settings, menus, editorhooks::StandIns());
        editor->resize(520, 420);
    }

    // A map of 30 x 20 tiles (1200 x 800 pixels), all terrain 1 and elevation 0.
    MapClass& OpenMap(int type = kMapTypeVH3, int xTiles = 30, int yTiles = 20)
    {
        auto map = std::make_unique<MapClass>();
        MapInitSettings init;
        init.defaultTerrainElement = 1;
        init.defaultElevation = 0;
        EXPECT_TRUE(map->MapInit(type, xTiles, yTiles, init));
        map->SetScale(5);
        editor->state.thisWindowMap = std::move(map);
        editor->AdjustControlsOnThisWindow(true, true, true);
        return *editor->state.thisWindowMap;
    }

    Canvas1& Canvas() { return *editor->Canvas(); }
    int& Terrain(int tile, int element)
    {
        return editor->state.thisWindowMap->MapData.Data[std::size_t(tile)].TerrainElements[std::size_t(element)];
    }

    void Mouse(QEvent::Type type, QPoint point, Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers = {})
    {
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, QPointF(point), Canvas().mapToGlobal(QPointF(point)), button, buttons, modifiers);
        QApplication::sendEvent(&Canvas(), &event);
    }
    void Press(QPoint point) { Mouse(QEvent::MouseButtonPress, point, Qt::LeftButton); }
    void DragTo(QPoint point) { Mouse(QEvent::MouseMove, point, Qt::LeftButton); }
    void Release(QPoint point) { Mouse(QEvent::MouseButtonRelease, point, Qt::NoButton); }
    void Key(QWidget* target, int key, Qt::KeyboardModifiers modifiers = {}, const QString& text = {})
    {
        QKeyEvent event(QEvent::KeyPress, key, modifiers, text);
        QApplication::sendEvent(target, &event);
    }

    AppSettings settings;
    PalettesNamed palettes { settings };
    MenuBar1 menus;
    ScriptedDialogs dialogs;
    std::unique_ptr<WindowEditor> editor;
};

// Messages in real modal boxes, closed as soon as they show.
class ModalDialogs : public ScriptedDialogs {
public:
    int shown = 0;
    void AskUserOkay(const QString& message) override
    {
        ScriptedDialogs::AskUserOkay(message);
        QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Q7V"), message, QMessageBox::Ok);
        QTimer::singleShot(50, &box, &QMessageBox::accept);
        box.exec();
        ++shown;
    }
};

} // namespace

TEST_F(WindowEditorCanvasTest, APressADragBeyondTheCanvasAndTheReleaseThroughTheWidget)
{
    OpenMap();
    editor->show();
    editor->state.thisMode = 103;
    editor->state.thisSelectedTerrain = 7;
    const QSize canvas = Canvas().size();
    ASSERT_GT(canvas.width(), 100);
    const QImage before = editor->state.thisCanvas1Contents.copy();

    Press(QPoint(55, 55)); // tile 31, element 5
    EXPECT_EQ(Terrain(31, 5), 7);
    EXPECT_TRUE(editor->state.thisCanvas1DirectDrawAction);
    EXPECT_TRUE(editor->state.thisUndoTotalDataLoaded);
    EXPECT_NE(editor->state.thisCanvas1Contents.copy(50, 50, 10, 10), before.copy(50, 50, 10, 10))
        << "the stroke is drawn into the screen image at once";
    EXPECT_TRUE(editor->isWindowModified());

    DragTo(QPoint(-40, -30)); // left of and above the canvas: its corner
    EXPECT_EQ(Terrain(0, 0), 7);
    DragTo(QPoint(canvas.width() + 300, 5)); // right of it: its last column
    const int x = canvas.width() - 1;
    EXPECT_EQ(Terrain(x / 40, (x % 40) / 10), 7);
    EXPECT_EQ(Terrain(x / 40 + 1, 0), 1);

    Release(QPoint(canvas.width() + 300, 5));
    EXPECT_FALSE(editor->state.thisCanvas1DirectDrawAction);
    EXPECT_FALSE(Canvas().GestureActive());
    // After the release the screen image is the map view composed anew, stroke included.
    const QImage after = editor->state.thisCanvas1Contents.copy();
    editor->Canvas1Refresh();
    EXPECT_EQ(editor->state.thisCanvas1Contents, after);

    // Edit > Undo takes the whole stroke back.
    editor->EditUndoAction();
    EXPECT_EQ(Terrain(31, 5), 1);
    EXPECT_EQ(Terrain(0, 0), 1);
    EXPECT_FALSE(editor->state.thisUndoTotalDataLoaded);
}

namespace {

// Every terrain value and elevation of the open map.
std::vector<int> MapValues(const WindowEditor& editor)
{
    std::vector<int> values;
    for (const ElevationTileClass& tile : editor.state.thisWindowMap->MapData.Data) {
        values.insert(values.end(), tile.TerrainElements.begin(), tile.TerrainElements.end());
        values.insert(values.end(), tile.Elevations.begin(), tile.Elevations.end());
    }
    return values;
}

// The pixels after `from` up to `to`, as a pointer moving one pixel at a time reports them. Each is the
// pixel nearest the straight line; the ways below avoid the ties a line of an even length may have.
std::vector<QPoint> PixelsOfTheWay(QPoint from, QPoint to)
{
    std::vector<QPoint> pixels;
    const QPoint d = to - from;
    const int steps = std::max(std::abs(d.x()), std::abs(d.y()));
    for (int i = 1; i <= steps; ++i)
        pixels.push_back(
            from + QPoint(int(std::lround(double(d.x()) * i / steps)), int(std::lround(double(d.y()) * i / steps))));
    return pixels;
}

} // namespace

// The system reports a fast drag as a few far moves. The pencils paint the way between them as if every
// pixel had been reported, and the stroke stays one undo step.
TEST_F(WindowEditorCanvasTest, AFarMoveOfAPencilPaintsTheWholeWayAsADenseOneWould)
{
    editor->show();
    // The pen of size 1 along a row: every element from the press to the move, and nothing beside them.
    OpenMap();
    editor->state.thisMode = 103;
    editor->state.thisSelectedPenSize = 1;
    editor->state.thisSelectedTerrain = 7;
    Press(QPoint(15, 25));
    DragTo(QPoint(395, 25));
    Release(QPoint(395, 25));
    for (int column = 0; column < 44; ++column) {
        EXPECT_EQ(Terrain(column / 4, 8 + column % 4), 1 <= column && column <= 39 ? 7 : 1) << column;
        EXPECT_EQ(Terrain(column / 4, 4 + column % 4) + Terrain(column / 4, 12 + column % 4), 2) << column;
    }

    struct Case {
        int mode;
        int mapType;
        int penSize;
        int xTiles;
        std::vector<QPoint> way; // the press, then each move
    };
    const std::vector<QPoint> row { { 15, 25 }, { 395, 25 } };
    const std::vector<QPoint> slope { { 15, 25 }, { 315, 125 } }; // one pixel down for three across
    const std::vector<QPoint> diagonal { { 305, 15 }, { 15, 305 } };
    // On a map 80 pixels wide, narrower than the canvas can be: the first move ends beside the map, the
    // second stays there and the third comes back onto it.
    const std::vector<QPoint> offTheMap { { 15, 215 }, { 200, 26 }, { 210, 115 }, { 25, 304 } };
    const Case cases[] = {
        { 103, kMapTypeVH3, 1, 30, row },
        { 103, kMapTypeVH3, 2, 30, slope },
        { 103, kMapTypeVH3, 3, 30, diagonal },
        { 103, kMapTypeVH3, 16, 30, slope },
        { 313, kMapTypeVH3, 1, 30, diagonal },
        { 313, kMapTypeVH3, 2, 30, row },
        { 313, kMapTypeVH3, 5, 30, slope },
        { 313, kMapTypeVE2, 1, 30, slope },
        { 313, kMapTypeVE2, 3, 30, diagonal },
        // Last: the window shrinks to the narrow map.
        { 103, kMapTypeVH3, 1, 2, offTheMap },
        { 313, kMapTypeVH3, 16, 2, offTheMap },
    };
    for (const Case& c : cases) {
        const QString name = QStringLiteral("mode %1, type %2, pen %3, %4 tiles wide, %5 moves")
                                 .arg(c.mode)
                                 .arg(c.mapType)
                                 .arg(c.penSize)
                                 .arg(c.xTiles)
                                 .arg(c.way.size() - 1);
        SCOPED_TRACE(name.toStdString());
        OpenMap(c.mapType, c.xTiles, 20);
        for (QPoint point : c.way)
            ASSERT_TRUE(Canvas().rect().contains(point)) << point.x() << ", " << point.y();
        editor->state.thisMode = c.mode;
        editor->state.thisSelectedPenSize = c.penSize;
        editor->state.thisSelectedTerrain = 7;
        editor->state.thisSelectedElevation = 9;
        const std::vector<int> before = MapValues(*editor);

        Press(c.way.front());
        for (std::size_t i = 1; i < c.way.size(); ++i)
            DragTo(c.way[i]);
        Release(c.way.back());
        const std::vector<int> far = MapValues(*editor);
        EXPECT_NE(far, before);

        ASSERT_TRUE(editor->state.thisUndoTotalDataLoaded);
        editor->EditUndoAction();
        EXPECT_EQ(MapValues(*editor), before) << "one undo step takes the whole stroke back";

        Press(c.way.front());
        for (std::size_t i = 1; i < c.way.size(); ++i)
            for (QPoint pixel : PixelsOfTheWay(c.way[i - 1], c.way[i]))
                DragTo(pixel);
        Release(c.way.back());
        EXPECT_EQ(far, MapValues(*editor));
    }
}

// The relative tools raise or lower by one each event: a far move acts where it ends, not on its way.
TEST_F(WindowEditorCanvasTest, AFarMoveOfARelativeElevationToolActsOnlyWhereItEnds)
{
    OpenMap();
    editor->show();
    editor->state.thisMode = 315;
    editor->state.thisSelectedPenSize = 1;
    const std::vector<int> before = MapValues(*editor);
    Press(QPoint(15, 25)); // tile 0, element 9
    DragTo(QPoint(395, 25)); // tile 9, element 11
    Release(QPoint(395, 25));
    std::vector<int> expected = before;
    expected[0 * 32 + 16 + 9] = 1;
    expected[9 * 32 + 16 + 11] = 1;
    EXPECT_EQ(MapValues(*editor), expected);
}

TEST_F(WindowEditorCanvasTest, AModalMessageDuringAPressEndsTheGestureAndTheCanvasPaintsAgain)
{
    ModalDialogs modal;
    OpenMap();
    editor->show();
    editor->state.thisMode = 421; // a LOS tool, and no LOS table
    Press(QPoint(55, 55));
    EXPECT_EQ(modal.shown, 1);
    EXPECT_EQ(modal.messages, std::vector<QString> { CanvasController::NoLosTableText() });
    EXPECT_FALSE(Canvas().GestureActive()) << "the message took the mouse: the gesture has ended";
    EXPECT_FALSE(editor->state.thisCanvas1DirectDrawAction);

    // The button came up while the message was shown: further moves are no drag steps.
    DragTo(QPoint(95, 55));
    EXPECT_EQ(modal.shown, 1);

    // The canvas paints its screen image again.
    editor->state.thisMode = 103;
    editor->Canvas1Refresh();
    const QImage shown = Canvas().grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(shown.copy(0, 0, 100, 100), editor->state.thisCanvas1Contents.copy(0, 0, 100, 100));

    // A pen stroke whose release never arrives ends when the window is blocked.
    Press(QPoint(55, 55));
    ASSERT_TRUE(editor->state.thisCanvas1DirectDrawAction);
    modal.AskUserOkay(QStringLiteral("a message from elsewhere"));
    EXPECT_FALSE(editor->state.thisCanvas1DirectDrawAction);
    EXPECT_FALSE(Canvas().GestureActive());
}

TEST_F(WindowEditorCanvasTest, TabAndShiftTabReachTheKeysOfTheMap)
{
    MapClass& map = OpenMap();
    for (int i = 0; i < 3; ++i) {
        RoofCoordinatesClass roof;
        roof.Left = 300 * i;
        roof.Top = 200 * i;
        roof.Width = roof.Height = 50;
        map.Roof.Append(roof);
    }
    map.RoofCount = 3;
    editor->show();
    EXPECT_EQ(editor->focusWidget(), &Canvas()) << "the map has the keys from the start";
    Key(&Canvas(), Qt::Key_Tab);
    EXPECT_EQ(editor->state.thisRoofHighlighted, map.GetRoof(0));
    Key(&Canvas(), Qt::Key_Tab);
    EXPECT_EQ(editor->state.thisRoofHighlighted, map.GetRoof(1));
    Key(&Canvas(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(editor->state.thisRoofHighlighted, map.GetRoof(0));
    Key(&Canvas(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(editor->state.thisRoofHighlighted, map.GetRoof(2));
    EXPECT_EQ(editor->focusWidget(), &Canvas()) << "the focus stays on the map";
    EXPECT_GT(editor->findChild<QScrollBar*>(QStringLiteral("ScrollBarVertical"))->value(), 0)
        << "the view moved to the roof";

    // The arrow keys scroll by 40 x 3 pixels; letters are shortcuts.
    QScrollBar* horizontal = editor->findChild<QScrollBar*>(QStringLiteral("ScrollBarHorizontal"));
    horizontal->setValue(0);
    Key(&Canvas(), Qt::Key_Right);
    EXPECT_EQ(horizontal->value(), 120);
    EXPECT_EQ(editor->state.thisXOffset, 120);
    Key(&Canvas(), Qt::Key_B, {}, QStringLiteral("b"));
    EXPECT_EQ(editor->state.thisMode, 103);
}

TEST_F(WindowEditorCanvasTest, TheModeSettersAndTheirRefusals)
{
    OpenMap();
    bool vorazoTools = true;
    editor->services.setToolsForVorazoBridge = [&](bool on) { vorazoTools = on; };
    editor->SetTerrainEditMode(1);
    EXPECT_EQ(editor->state.thisMode, 101);
    EXPECT_FALSE(vorazoTools);

    // Vorazo bridge data only on VE2 maps.
    editor->SetVorazoBridgeEditMode(2);
    EXPECT_EQ(editor->state.thisMode, 101);
    EXPECT_FALSE(vorazoTools);
    OpenMap(kMapTypeVE2);
    editor->SetVorazoBridgeEditMode(2);
    EXPECT_EQ(editor->state.thisMode, 202);
    EXPECT_TRUE(vorazoTools);
    editor->SetVorazoBridgeEditMode(5);
    EXPECT_EQ(editor->state.thisMode, 205);
    EXPECT_TRUE(vorazoTools) << "tools 3 to 10 leave the palette as it is";

    // LOS: without a table the message, and nothing changes.
    editor->state.thisGrid = 40;
    editor->SetLosEditMode(21);
    EXPECT_EQ(editor->state.thisMode, 205);
    EXPECT_EQ(editor->state.thisGrid, 40);
    EXPECT_EQ(dialogs.messages,
        std::vector<QString> { QStringLiteral("you must load a LOS-file or generate LOS before editing it!") });
    editor->state.thisWindowLOS = std::make_unique<LosDataClass>();
    editor->SetTerrainEditMode(3);
    editor->SetLosEditMode(72);
    EXPECT_EQ(editor->state.thisLOSView, 2);
    EXPECT_EQ(editor->state.thisMode, 419);
    EXPECT_EQ(editor->state.thisGrid, 0);
    editor->SetLosEditMode(22);
    editor->SetLosEditMode(71);
    EXPECT_EQ(editor->state.thisMode, 422);
    EXPECT_EQ(editor->state.thisLOSView, 1);

    // Hiding the terrain window follows the setting, and only for elevation, LOS and roof modes.
    int hidden = 0;
    editor->services.hideTerrainTable = [&] { ++hidden; };
    settings.gWindowTerrainHideToggle = false;
    editor->SetElevationEditMode(13);
    EXPECT_EQ(hidden, 0);
    settings.gWindowTerrainHideToggle = true;
    editor->SetTerrainEditMode(3);
    EXPECT_EQ(hidden, 0);
    editor->SetElevationEditMode(13);
    EXPECT_EQ(editor->state.thisMode, 313);
    EXPECT_EQ(hidden, 1);
    EXPECT_EQ(Canvas().cursor().shape(), Qt::BitmapCursor) << "the elevation pen's own cursor";
    editor->SetTerrainEditMode(1);
    EXPECT_EQ(Canvas().cursor().shape(), Qt::ArrowCursor);
}

TEST_F(WindowEditorCanvasTest, TypedElevationsAndThePointerLineShowOnTheCanvas)
{
    OpenMap();
    editor->show();
    editor->state.thisMode = 313;
    editor->state.thisSelectedElevation = 3;
    Press(QPoint(55, 55));
    Release(QPoint(55, 55));
    editor->Canvas1Refresh();
    const QImage before = editor->state.thisCanvas1Contents.copy(40, 40, 40, 40);
    Canvas().setFocus();
    Key(&Canvas(), Qt::Key_4, {}, QStringLiteral("4"));
    EXPECT_NE(editor->state.thisCanvas1Contents.copy(40, 40, 40, 40), before) << "the first digit shows on black";
    Key(&Canvas(), Qt::Key_2, {}, QStringLiteral("2"));
    EXPECT_EQ(editor->state.thisWindowMap->MapData.Data[31].Elevations[5], 42);

    editor->SetRoofEditMode(28);
    Press(QPoint(100, 100));
    Release(QPoint(100, 100));
    Mouse(QEvent::MouseMove, QPoint(200, 150), Qt::NoButton);
    EXPECT_TRUE(Canvas().HasPointerLine());
    editor->Canvas1Refresh();
    EXPECT_FALSE(Canvas().HasPointerLine()) << "a full repaint removes the line";
}

TEST_F(WindowEditorCanvasTest, TheTreePatchToolStampsTerrainAndPicture)
{
    OpenMap(kMapTypeVH3, 6, 6);
    QImage background(240, 240, QImage::Format_RGB32);
    background.fill(qRgb(200, 100, 50));
    editor->state.thisWindowLayer[0] = background;
    // A 3 x 1 picture: black (shadow), green (trunk), white (nothing).
    QImage tree(3, 1, QImage::Format_RGB32);
    tree.setPixel(0, 0, qRgb(0, 0, 0));
    tree.setPixel(1, 0, qRgb(0, 128, 0));
    tree.setPixel(2, 0, qRgb(255, 255, 255));
    auto patch = std::make_shared<TerrainPatchClass>();
    patch->Width = patch->Height = 1;
    patch->TerrainElements[0][0] = 6;
    patch->ImageSource = 1;
    patch->ImageLocal = std::make_shared<GraphicsCutOutClass>();
    patch->ImageLocal->ImageCutOut = tree;
    patch->ImageLocal->Opacity = 50;
    settings.gTerrainPatches = patch;
    settings.gTerrainPatchActual = patch;
    editor->state.thisMode = 107;
    Press(QPoint(55, 55)); // tile 7, element 5: map pixel (50, 50)
    Release(QPoint(55, 55));
    EXPECT_EQ(Terrain(7, 5), 6);
    const auto& layers = editor->state.thisWindowLayer;
    ASSERT_FALSE(layers[2].isNull());
    ASSERT_FALSE(layers[3].isNull());
    EXPECT_EQ(QColor(layers[2].pixel(50, 50)), QColor(128, 128, 128)) << "white shadow halved, rounded";
    EXPECT_EQ(QColor(layers[1].pixel(50, 50)), QColor(100, 50, 25)) << "the shaded background halved";
    EXPECT_EQ(QColor(layers[3].pixel(51, 50)), QColor(0, 128, 0)) << "the trunk colour";
    EXPECT_EQ(QColor(layers[3].pixel(52, 50)), QColor(255, 255, 255));
    EXPECT_TRUE(editor->state.thisUndoGraphicsPatch[2]);
    EXPECT_TRUE(editor->state.thisUndoDataPatch);
    const MapClass& map = *editor->state.thisWindowMap;
    EXPECT_TRUE(map.ChangedShadow && map.ChangedTrunk && map.ChangedData);
}

// The jump puts a map pixel at the same fraction of the canvas as of the map: a map 960 pixels wide in a
// canvas 400 wide scrolls 280 for x = 480, 58 for 100, 0 for 0 and 560 for 960. Computed in 64 bits: on a
// map 48,000 pixels wide x times the range passes 32 bits.
TEST_F(WindowEditorCanvasTest, JumpsScrollInProportionToTheMap)
{
    OpenMap(kMapTypeVH3, 24, 24);
    editor->show();
    QScrollBar* horizontal = editor->findChild<QScrollBar*>(QStringLiteral("ScrollBarHorizontal"));
    QScrollBar* vertical = editor->findChild<QScrollBar*>(QStringLiteral("ScrollBarVertical"));
    // A canvas 400 pixels wide.
    editor->resize(editor->width() + 400 - Canvas().width(), editor->height());
    QApplication::processEvents();
    editor->AdjustControlsOnThisWindow(true, true, true);
    ASSERT_EQ(Canvas().width(), 400);
    ASSERT_EQ(horizontal->maximum(), 560);
    const std::pair<int, int> examples[] = { { 480, 280 }, { 100, 58 }, { 0, 0 }, { 960, 560 } };
    for (const auto& [x, value] : examples) {
        editor->JumpToRoofOrBridge(x, 0);
        EXPECT_EQ(horizontal->value(), value) << x;
        EXPECT_EQ(editor->state.thisXOffset, value) << x;
    }

    // Bridges: only 0 and 1, and only defined ones.
    MapClass& map = *editor->state.thisWindowMap;
    map.Bridge[1].Left = 480;
    map.Bridge[1].Top = 0;
    editor->RunMenuHandler(QStringLiteral("RoofGotoBridgeBlownRepaired"), 1);
    EXPECT_EQ(horizontal->value(), 280);
    editor->JumpToBridge(0);
    editor->JumpToBridge(2);
    EXPECT_EQ(horizontal->value(), 280);

    // Roofs outside 0 ... RoofCount - 1 do nothing: no scrolling, the highlight stays.
    RoofCoordinatesClass roof;
    roof.Left = 100;
    roof.Top = 10;
    roof.Width = roof.Height = 20;
    map.Roof.Append(roof);
    map.Roof.Append(roof)->Left = 960;
    map.RoofCount = 2;
    editor->state.thisRoofHighlighted = nullptr;
    for (int index : { -1, 2 })
        editor->JumpToRoof(index, true);
    EXPECT_EQ(editor->state.thisRoofHighlighted, nullptr);
    EXPECT_EQ(horizontal->value(), 280);
    editor->JumpToRoof(1, false);
    EXPECT_EQ(horizontal->value(), 560);
    EXPECT_EQ(editor->state.thisRoofHighlighted, nullptr);
    editor->RunMenuHandler(QStringLiteral("RoofGotoRoof0"), 0);
    EXPECT_EQ(horizontal->value(), 58);
    EXPECT_EQ(editor->state.thisRoofHighlighted, map.GetRoof(0));

    // A map 48,000 pixels wide.
    OpenMap(kMapTypeVH3, 1200, 24);
    const qint64 maximum = horizontal->maximum();
    ASSERT_GT(maximum, 46000);
    editor->JumpToRoofOrBridge(47000, 0);
    EXPECT_EQ(horizontal->value(), int(47000 * maximum / 48000));
    EXPECT_GE(vertical->value(), 0);
}

// Tab from the last roof goes to the first, Shift+Tab from the first to the last, also when Backtab comes
// without its Shift; with no roof highlighted Tab goes to roof 0.
TEST_F(WindowEditorCanvasTest, TabWrapsAroundTheRoofList)
{
    MapClass& map = OpenMap();
    for (int i = 0; i < 3; ++i) {
        RoofCoordinatesClass roof;
        roof.Left = 100 * i;
        roof.Top = 50 * i;
        roof.Width = roof.Height = 20;
        map.Roof.Append(roof);
    }
    map.RoofCount = 3;
    editor->show();
    editor->state.thisRoofHighlighted = map.GetRoof(2);
    Key(&Canvas(), Qt::Key_Tab);
    EXPECT_EQ(editor->state.thisRoofHighlighted, map.GetRoof(0));
    Key(&Canvas(), Qt::Key_Backtab);
    EXPECT_EQ(editor->state.thisRoofHighlighted, map.GetRoof(2));
    editor->state.thisRoofHighlighted = nullptr;
    Key(&Canvas(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(editor->state.thisRoofHighlighted, map.GetRoof(0));
}
