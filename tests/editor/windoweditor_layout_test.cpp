/*
 * Checks how the editor window fits itself to a map and how scrolling, stored geometry, the layers
 * palette and the inspectors follow. Opening a map through the fixture sets the background and the
 * map and then lays the window out, and tests then change the window, its scroll bars or its
 * settings and read the result from the editor's state. Move, resize, wheel and close events are
 * sent directly to the editor, so their handlers have run before the next check.
 */
#include <gtest/gtest.h>

#include "support/namedpalettes.h"
#include "editor/canvas/canvas1.h"
#include "editor/menus/menubar1.h"
#include "editor/windoweditor.h"
#include "model/appsettings.h"
#include "platform/userdialogs.h"
#include "support/editorhooks.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMoveEvent>
#include <QResizeEvent>
#include <QScrollBar>
#include <QWheelEvent>

#include <memory>

namespace {

// Starts with a window of 700 x 500 and no map, which gives the tests one known size to measure
// shrinking against.
class WindowEditorLayoutTest : public ::testing::Test {
protected:
    WindowEditorLayoutTest()
    {
        settings.SetDefaults(QStringLiteral("/tmp/"), QStringLiteral("1.0"));
        settings.gWeAreLoadingOnStart = false; // start-up is over
        editor = std::make_unique<WindowEditor>(settings, menus, editorhooks::StandIns());
        editor->resize(700, 500);
    }

    // A map of xTiles x yTiles at scale 5 (40 pixels a tile), its background a plain colour.
    MapClass& OpenMap(int xTiles, int yTiles, QColor colour = QColor(200, 40, 40))
    {
        auto map = std::make_unique<MapClass>();
        EXPECT_TRUE(map->MapInit(kMapTypeVH3, xTiles, yTiles, MapInitSettingsFrom(settings)));
        QImage background(map->MapPixelWidth(), map->MapPixelHeight(), QImage::Format_RGB888);
        background.fill(colour);
        // Layer and map must both be in place before the controls are adjusted, because that call
        // sizes the window and draws the canvas from them. The background takes its size from the
        // map before the map is moved away.
        editor->state.thisWindowLayer[0] = background;
        editor->state.thisWindowMap = std::move(map);
        editor->AdjustControlsOnThisWindow(true, true, true);
        return *editor->state.thisWindowMap;
    }

    // Finds the bar by its object name and dereferences the result at once, so the names here must
    // match those the editor gives its bars.
    QScrollBar& Bar(Qt::Orientation orientation)
    {
        return *editor->findChild<QScrollBar*>(orientation == Qt::Horizontal ? QStringLiteral("ScrollBarHorizontal")
                                                                             : QStringLiteral("ScrollBarVertical"));
    }
    QSize CanvasSize() { return editor->Canvas()->size(); }
    QPoint Offsets() { return { editor->state.thisXOffset, editor->state.thisYOffset }; }

    // Old and new values in the event are the same, so a handler can learn the new geometry only
    // from the window. Any type but Move is sent as a resize.
    void Send(QEvent::Type type)
    {
        if (type == QEvent::Move) {
            QMoveEvent event(editor->pos(), editor->pos());
            QApplication::sendEvent(editor.get(), &event);
        }
        else {
            QResizeEvent event(editor->size(), editor->size());
            QApplication::sendEvent(editor.get(), &event);
        }
    }
    void Wheel(QPoint angle, Qt::KeyboardModifiers modifiers = {})
    {
        // As it reaches the window from the canvas, which leaves the wheel to its window.
        QWheelEvent event(QPointF(50, 50), editor->mapToGlobal(QPointF(50, 50)), QPoint(), angle, Qt::NoButton,
            modifiers, Qt::NoScrollPhase, false);
        QApplication::sendEvent(editor.get(), &event);
    }
    // A reference into the settings, so tests can both read what the window stored and plant
    // values for it to read or overwrite.
    WindowCoordinatesClass& Entry() { return settings.gCoordsWindows[kWindowEditor]; }
    QRect Stored() { return QRect(Entry().Left, Entry().Top, Entry().Width, Entry().Height); }

    AppSettings settings;
    PalettesNamed palettes { settings };
    MenuBar1 menus;
    ScriptedDialogs dialogs;
    std::unique_ptr<WindowEditor> editor;
};

} // namespace

// Runs four layouts in one window: a map too large for it, a small one, a widening by the user,
// and a large one again. The order matters, as each starts from the size the one before it left.
TEST_F(WindowEditorLayoutTest, WindowShrinksToASmallMapAndNeverGrowsBack)
{
    OpenMap(60, 40); // 2400 x 1600: larger than the window
    const QSize large = CanvasSize();
    EXPECT_EQ(editor->size(), QSize(700, 500));
    EXPECT_EQ(Bar(Qt::Horizontal).maximum(), 2400 - large.width());
    EXPECT_EQ(Bar(Qt::Vertical).maximum(), 1600 - large.height());
    // Whole mega-tiles of 120 pixels a page.
    EXPECT_EQ(Bar(Qt::Horizontal).pageStep(), large.width() / 120 * 120);

    OpenMap(10, 8); // 400 x 320
    EXPECT_EQ(CanvasSize(), QSize(400, 320));
    EXPECT_LT(editor->width(), 700);
    EXPECT_LT(editor->height(), 500);
    EXPECT_EQ(Bar(Qt::Horizontal).maximum(), 0);
    EXPECT_EQ(Bar(Qt::Vertical).maximum(), 0);
    // The window stored what it became.
    EXPECT_EQ(Stored(), editor->geometry());

    // A user's widening snaps back to the map's width.
    const QSize fitted = editor->size();
    // Setting the size stands for the user's drag; the event sent next lets the window react to
    // it.
    editor->resize(fitted + QSize(150, 100));
    Send(QEvent::Resize);
    EXPECT_EQ(editor->size(), fitted);
    EXPECT_EQ(CanvasSize(), QSize(400, 320));

    // A larger map leaves the window as it is.
    OpenMap(60, 40);
    EXPECT_EQ(editor->size(), fitted);
    EXPECT_EQ(CanvasSize(), QSize(400, 320));
    // The map is 2400 pixels wide and the canvas stays at 400, so 2000 are left to scroll.
    EXPECT_EQ(Bar(Qt::Horizontal).maximum(), 2000);
}

// Here the canvas is larger than the map, so there is nothing to scroll and the offsets must stay
// at zero even when the wheel asks for more.
TEST_F(WindowEditorLayoutTest, MapSmallerThanTheLeastWindowIsDrawnFromTheTopLeftCorner)
{
    OpenMap(2, 1); // 80 x 40 pixels: the window stops at its least size
    EXPECT_EQ(editor->size(), editor->minimumSize());
    EXPECT_GT(CanvasSize().width(), 80);
    EXPECT_GT(CanvasSize().height(), 40);
    EXPECT_EQ(Bar(Qt::Horizontal).maximum(), 0);
    EXPECT_EQ(Bar(Qt::Vertical).maximum(), 0);
    EXPECT_EQ(Offsets(), QPoint(0, 0));
    editor->MouseWheelAction(5, 5, {});
    EXPECT_EQ(Offsets(), QPoint(0, 0));
    const QImage& screen = editor->state.thisCanvas1Contents;
    // Stops the test if the canvas picture has another size. Both pixels read below lie inside the
    // map's 80 x 40, the second near its far corner.
    ASSERT_EQ(screen.size(), CanvasSize());
    EXPECT_EQ(QColor(screen.pixel(2, 2)), QColor(200, 40, 40));
    EXPECT_EQ(QColor(screen.pixel(70, 30)), QColor(200, 40, 40));
}

// Adjusting the controls without a map must neither draw nor shrink the window.
TEST_F(WindowEditorLayoutTest, WithoutAMapTheBarsStandAtZeroAndNothingIsDrawn)
{
    editor->AdjustControlsOnThisWindow(true, true, true);
    for (Qt::Orientation orientation : { Qt::Horizontal, Qt::Vertical }) {
        EXPECT_EQ(Bar(orientation).maximum(), 0);
        EXPECT_EQ(Bar(orientation).value(), 0);
    }
    EXPECT_TRUE(editor->state.thisCanvas1Contents.isNull());
    EXPECT_EQ(editor->size(), QSize(700, 500));
}

TEST_F(WindowEditorLayoutTest, WheelStepsScrollByTheWheelResolution)
{
    OpenMap(60, 40);
    struct Case {
        QPoint delta;
        Qt::KeyboardModifiers modifiers;
        QPoint offsets;
    };
    // One step moves 3 pixels here. Control doubles it to 6, and Shift swaps the axes, so a
    // vertical step of 1 with Shift scrolls 3 across. The last case would go to -12 and stops at
    // 0.
    for (const Case& c : { Case { { 0, 1 }, {}, { 0, 3 } }, Case { { 2, 0 }, {}, { 6, 0 } },
             Case { { 0, 1 }, Qt::ControlModifier, { 0, 6 } }, Case { { 0, 1 }, Qt::ShiftModifier, { 3, 0 } },
             Case { { 1, 0 }, Qt::ShiftModifier, { 0, 3 } }, Case { { 0, -4 }, {}, { 0, 0 } } }) {
        // Every case starts at the origin, otherwise the offsets would add up from case to case.
        Bar(Qt::Horizontal).setValue(0);
        Bar(Qt::Vertical).setValue(0);
        EXPECT_TRUE(editor->MouseWheelAction(c.delta.x(), c.delta.y(), c.modifiers));
        EXPECT_EQ(Offsets(), c.offsets) << c.delta.x() << "," << c.delta.y() << " " << int(c.modifiers);
    }

    // A notch towards the user scrolls down by a step for each line the desktop scrolls per notch; half notches
    // add up.
    settings.gMouseWheelResolution = 5;
    const int lines = QApplication::wheelScrollLines();
    // Starting at 100 leaves room in both directions. With 3 lines a notch the first turn goes to
    // 100 + 5 x 3 = 115, and the two half notches bring it back to 100.
    Bar(Qt::Vertical).setValue(100);
    Wheel(QPoint(0, -120));
    EXPECT_EQ(Offsets().y(), 100 + 5 * lines);
    Wheel(QPoint(0, 60));
    Wheel(QPoint(0, 60));
    EXPECT_EQ(Offsets().y(), 100);
    // With Shift the notch acts on the horizontal bar, which already stands at 0 and cannot go
    // lower; the vertical offset must not move instead.
    Wheel(QPoint(0, 120), Qt::ShiftModifier);
    EXPECT_EQ(Offsets(), QPoint(0, 100));
    Bar(Qt::Horizontal).setValue(300);
    Wheel(QPoint(0, 120), Qt::ShiftModifier);
    EXPECT_EQ(Offsets(), QPoint(300 - 5 * lines, 100));
}

// The horizontal scroll made while the coordinates are off leaves the frame at 0. The next scroll
// with them on recalculates both axes, so the earlier move shows then.
TEST_F(WindowEditorLayoutTest, ScrollingMovesTheMinimapFrameOnlyWithTheCoordinatesOn)
{
    OpenMap(60, 40);
    editor->state.thisWindowMiniMapPicture = QImage(160, 107, QImage::Format_RGB32);
    editor->state.thisCoordinatesOn = false;
    Bar(Qt::Horizontal).setValue(1000);
    EXPECT_EQ(editor->state.thisMiniMapXOffset, 0);

    editor->state.thisCoordinatesOn = true;
    Bar(Qt::Vertical).setValue(500);
    const QSize canvas = CanvasSize();
    // 1000 x 160 / 2400 is 66.7 and 500 x 107 / 1600 is 33.4; both are cut to whole pixels.
    EXPECT_EQ(editor->state.thisMiniMapXOffset, 66);
    EXPECT_EQ(editor->state.thisMiniMapYOffset, 33);
    EXPECT_EQ(editor->state.thisMiniMapRectWidth, canvas.width() * 160 / 2400);
    EXPECT_EQ(editor->state.thisMiniMapRectHeight, canvas.height() * 107 / 1600);
}

TEST_F(WindowEditorLayoutTest, BackBufferIsKeptWhileTheCanvasKeepsItsSize)
{
    OpenMap(60, 40);
    // Reading through constBits makes no copy of the shared picture data, so an equal address
    // later means the same buffer was drawn into again.
    const uchar* bits = editor->state.thisCanvas1Contents.constBits();
    Bar(Qt::Vertical).setValue(40);
    editor->Canvas1Refresh();
    EXPECT_EQ(editor->state.thisCanvas1Contents.constBits(), bits);
    editor->resize(600, 450);
    Send(QEvent::Resize);
    EXPECT_EQ(editor->state.thisCanvas1Contents.size(), CanvasSize());
}

// InitMe expects one move and one resize report to follow it and must not take them for the
// user's. The test sends exactly those two, then a third event that has to be stored.
TEST_F(WindowEditorLayoutTest, InitMeAppliesTheStoredGeometryAndItsLateReportsStoreNothing)
{
    Entry().Left = 60;
    Entry().Top = 50;
    Entry().Width = 600;
    Entry().Height = 450;
    editor->InitMe();
    EXPECT_EQ(editor->geometry(), QRect(60, 50, 600, 450));

    // X11 reports the geometry after InitMe has returned: that is no change of the user's.
    Entry().Width = 333;
    Send(QEvent::Move);
    Send(QEvent::Resize);
    EXPECT_EQ(Entry().Width, 333);

    // The next geometry is the user's.
    editor->move(90, 70);
    Send(QEvent::Move);
    EXPECT_EQ(Stored(), QRect(90, 70, 600, 450));

    // During start-up nothing is stored.
    settings.gWeAreLoadingOnStart = true;
    editor->move(120, 80);
    Send(QEvent::Move);
    EXPECT_EQ(Stored(), QRect(90, 70, 600, 450));
}

// A changed map makes closing ask the user. The answer No keeps the window open, and the geometry
// must be stored all the same.
TEST_F(WindowEditorLayoutTest, ClosingStoresTheGeometryEvenWhenTheUserCancels)
{
    OpenMap(60, 40).ChangedData = true;
    // No move event is sent by hand after this, so the close has to read the position from the
    // window itself.
    editor->move(140, 90);
    dialogs.answers = { false };
    QCloseEvent close;
    QApplication::sendEvent(editor.get(), &close);
    EXPECT_FALSE(close.isAccepted());
    EXPECT_EQ(Stored(), editor->geometry());
    // Marks the map as unchanged again before the fixture destroys the editor.
    editor->state.thisWindowMap->ChangedData = false;
}

// The editor passes on the number of the window the palette is bound to, whichever it is, and
// makes no call for -1, which binds it to none.
TEST_F(WindowEditorLayoutTest, LayersPaletteFollowsTheWindowItIsBoundTo)
{
    QList<int> placed;
    editor->services.layersFollowParentWindow = [&placed](int window) { placed << window; };
    struct Case {
        int boundTo;
        QEvent::Type event;
        QList<int> placed;
    };
    for (const Case& c : { Case { -1, QEvent::Move, {} }, Case { 0, QEvent::Move, { 0 } },
             Case { 0, QEvent::Resize, { 0 } }, Case { 1, QEvent::Move, { 1 } }, Case { 8, QEvent::Resize, { 8 } } }) {
        placed.clear();
        settings.gLayerBoundToWindow = c.boundTo;
        Send(c.event);
        EXPECT_EQ(placed, c.placed) << c.boundTo;
    }
}

// A repaint may refill the open inspectors, and a refill can drop the cut-out rectangle the user
// is drawing. Which one does depends on the inspector, on whether it is shown, and on whether it
// was asked for or merely refilled.
TEST_F(WindowEditorLayoutTest, RepaintRefillsTheInspectorsAndKeepsABridgeCutOut)
{
    MapClass& map = OpenMap(60, 40);
    map.Bridge[1] = BridgeCoordinatesClass { 80, 80, 100, 60, 1, QImage(100, 60, QImage::Format_RGB32) };
    QStringList refills;
    bool roofInspectorShown = false;
    editor->services.roofInspectorVisible = [&roofInspectorShown] { return roofInspectorShown; };
    editor->services.bridgeInspectorVisible = [] { return true; };
    // The flag tells a plain refill, recorded as 0, from showing the inspector on purpose,
    // recorded as 1.
    editor->services.showRoofInspector = [&refills](bool show) { refills << QStringLiteral("roof %1").arg(show); };
    editor->services.showBridgeInspector = [&refills](bool show) { refills << QStringLiteral("bridge %1").arg(show); };
    WindowEditorState& s = editor->state;
    // Draws the rectangle anew for each part, because a part may have dropped it; -1 in its right
    // edge then means that there is no cut-out.
    const auto drawCutOut = [&s] {
        s.thisCutOutX0 = 100;
        s.thisCutOutY0 = 100;
        s.thisCutOutX1 = 180;
        s.thisCutOutY1 = 150;
    };

    // A bridge picture being cut out while the bridge inspector is open survives every repaint.
    drawCutOut();
    editor->AdjustControlsOnThisWindow(true, false, false);
    EXPECT_EQ(s.thisCutOutX1, 180);
    EXPECT_EQ(refills, QStringList { QStringLiteral("bridge 0") });

    // Showing the inspector on purpose drops it.
    refills.clear();
    editor->RunMenuHandler(QStringLiteral("MenuVisibilityBridgeInfos"));
    EXPECT_EQ(s.thisCutOutX1, -1);
    // Looks for the one entry among the refills, since the command may also cause others.
    EXPECT_TRUE(refills.contains(QStringLiteral("bridge 1")));

    // The roof inspector's refill, while it shows the highlighted roof, drops the cut-out; hidden, it leaves it.
    map.Bridge[1].Init();
    RoofCoordinatesClass roof;
    roof.Left = roof.Top = 40;
    roof.Width = roof.Height = 40;
    map.Roof.Append(roof);
    // The count is kept apart from the list, so it has to be brought up to date after a roof is
    // appended.
    map.RoofCount = map.Roof.Size();
    s.thisRoofHighlighted = map.GetRoof(0);
    drawCutOut();
    refills.clear();
    editor->AdjustControlsOnThisWindow(true, false, false);
    EXPECT_EQ(s.thisCutOutX1, 180);
    EXPECT_TRUE(refills.isEmpty());
    // The service reads this variable through a reference, so the next repaint finds the roof
    // inspector open.
    roofInspectorShown = true;
    editor->AdjustControlsOnThisWindow(true, false, false);
    EXPECT_EQ(s.thisCutOutX1, -1);
    EXPECT_EQ(refills, QStringList { QStringLiteral("roof 0") });
}
