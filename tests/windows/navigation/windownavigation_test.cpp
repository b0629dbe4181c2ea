/*
 * Drives a minimap window with synthesised mouse events and direct calls, then compares what it
 * asked of a fake editor host, what it painted and what it stored in the settings. The fixture
 * gives each test fresh settings and a fresh host, and most tests build the window on first use
 * through Window(), which drops the calls made while building and showing it. From then on
 * host.Take() hands over the calls made since the last Take, so the lists compared with it hold
 * just the latest step, in order.
 */
#include <gtest/gtest.h>

#include "model/appsettings.h"
#include "windows/fakeeditorhost.h"
#include "windows/navigation/canvasmmm.h"
#include "windows/navigation/windownavigation.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>

#include <memory>

namespace {

// Sends a press and then a release straight to the widget, so neither an event loop nor a real
// pointer is needed. Qt's buttons argument is the state after the event, hence left on the press
// and none on the release.
void PressAt(QWidget* widget, QPoint at)
{
    for (QEvent::Type type : { QEvent::MouseButtonPress, QEvent::MouseButtonRelease }) {
        QMouseEvent event(type, QPointF(at), widget->mapToGlobal(QPointF(at)), Qt::LeftButton,
            type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(widget, &event);
    }
}

class WindowNavigationTest : public ::testing::Test {
protected:
    WindowNavigationTest()
    {
        settings.SetDefaults(QStringLiteral("/tmp/"), QStringLiteral("1.0"));
        settings.gWeAreLoadingOnStart = false;
        // A yellow that differs from the green, red and white used for the pictures, so a pixel
        // that equals it must belong to the outline.
        settings.gColorMonitoring = qRgb(246, 230, 6);
    }

    // Building on the first call lets a test change the settings beforehand; later calls return
    // the same window with its state kept.
    WindowNavigation& Window()
    {
        if (!window) {
            window = std::make_unique<WindowNavigation>(settings, host);
            window->show();
            host.Take();
        }
        return *window;
    }

    // The minimap canvas as it is painted now.
    QImage Painted() { return Window().Canvas()->grab().toImage().convertToFormat(QImage::Format_RGB32); }

    AppSettings settings;
    FakeEditorHost host;
    // Declared after settings and host, so it is destroyed before them, while the objects handed
    // to its constructor still exist.
    std::unique_ptr<WindowNavigation> window;
};

} // namespace

TEST_F(WindowNavigationTest, BuiltHiddenWithItsReadOutsAndMinimap)
{
    // Built directly, because Window() would show it. No other window exists in this test, so the
    // menu handler found at the end was registered by this constructor.
    WindowNavigation built(settings, host);
    EXPECT_FALSE(built.isVisible());
    EXPECT_EQ(built.windowTitle(), "Coordinates");
    EXPECT_EQ(built.geometry(), QRect(35, 465, 200, 233));
    EXPECT_EQ(built.minimumSize(), QSize(200, 64));
    QStringList order;
    // children() also holds objects that are not widgets, so these are skipped. The joined names
    // pin both which widgets exist and their order.
    for (QObject* child : built.children())
        if (child->isWidgetType())
            order << child->objectName();
    EXPECT_EQ(order.join(' '),
        "StaticTextPixelPos StaticTextDeploy StaticTextETile CanvasMMM StaticTextCutOut StaticTextTerrain");
    // isHidden() is true for a widget hidden explicitly. isVisible() would be false for each child
    // here, as the window itself is not shown.
    EXPECT_TRUE(built.StaticTextCutOut()->isHidden());
    EXPECT_EQ(built.StaticTextPixelPos()->text(), "Pixel");
    EXPECT_EQ(built.StaticTextDeploy()->text(), "Deloyment");
    EXPECT_EQ(built.StaticTextETile()->text(), "E-Tile #");
    EXPECT_EQ(built.StaticTextTerrain()->text(), "Terrain");
    EXPECT_EQ(built.StaticTextCutOut()->geometry(), QRect(3, 19, 300, 16));
    EXPECT_EQ(built.Canvas()->geometry(), QRect(3, 90, 140, 140));
    EXPECT_EQ(built.Canvas()->focusPolicy(), Qt::NoFocus);
    EXPECT_FALSE(built.MonitoringMap.has_value());
    EXPECT_EQ(host.menuHandlers.keys(), QStringList { "MenuFileClose" });
}

TEST_F(WindowNavigationTest, PressOnTheMinimapScrollsTheEditor)
{
    struct Case {
        int x;
        int value;
    };
    // On a canvas 140 wide with a bar running to 2000, x becomes x * 2000 / 140: 70 gives 1000,
    // and 139 gives 1985.7, cut to 1985.
    for (auto [x, value] : { Case { 0, 0 }, Case { 70, 1000 }, Case { 139, 1985 } }) {
        PressAt(Window().Canvas(), QPoint(x, 0));
        EXPECT_EQ(host.Take(),
            QStringList({ QStringLiteral("SetScrollBarValue(h,%1)").arg(value), "SetFocus", "SetScrollBarValue(v,0)",
                "SetFocus" }))
            << x;
    }
    // a map no wider than the editor's canvas scrolls only up and down; no bar at all, not that way
    host.horizontal = EditorScrollBar { 0, 0 };
    // With a bar from 0 to 0 the horizontal call drops out together with its SetFocus. The y of 35
    // is a quarter of 140 and gives 250.
    PressAt(Window().Canvas(), QPoint(70, 35));
    EXPECT_EQ(host.Take(), QStringList({ "SetScrollBarValue(v,250)", "SetFocus" }));
    host.vertical.reset();
    PressAt(Window().Canvas(), QPoint(70, 35));
    EXPECT_TRUE(host.Take().isEmpty());

    // without a map, or without the editor, nothing happens, and the press is taken all the same
    host.horizontal = EditorScrollBar { 0, 2000 };
    host.map = false;
    // Calls the handler itself to see its return value, which PressAt does not pass on. The Take
    // at the end covers both of these calls.
    EXPECT_TRUE(Window().CanvasMMM_MouseDown(70, 35));
    host.map = true;
    host.editorExists = false;
    EXPECT_TRUE(Window().CanvasMMM_MouseDown(70, 35));
    EXPECT_TRUE(host.Take().isEmpty());
}

TEST_F(WindowNavigationTest, MinimapIsACopyWithTheOutlineOverIt)
{
    const QRgb outline = settings.gColorMonitoring;
    // Both ways of painting must give the same pixels, so the setting is switched between passes
    // on one and the same window.
    for (bool offscreen : { true, false }) {
        settings.gOffscreenPainting = offscreen;
        QImage minimap(140, 140, QImage::Format_RGB32);
        minimap.fill(qRgb(40, 120, 40));
        Window().SetMonitoringMap(&minimap);
        minimap.fill(Qt::red); // the owner's later changes do not show
        QImage painted = Painted();
        EXPECT_EQ(painted.pixel(0, 0), qRgb(40, 120, 40)) << offscreen;
        // the outline (10, 20) 30 x 15 runs along its outermost pixels
        EXPECT_EQ(painted.pixel(10, 20), outline) << offscreen;
        // The far corner is 10 + 30 - 1 = 39 and 20 + 15 - 1 = 34. The pixel one further on both
        // axes and one inside the frame stay green, so the outline is neither too large nor
        // filled.
        EXPECT_EQ(painted.pixel(39, 34), outline) << offscreen;
        EXPECT_EQ(painted.pixel(40, 35), qRgb(40, 120, 40)) << offscreen;
        EXPECT_EQ(painted.pixel(20, 27), qRgb(40, 120, 40)) << offscreen;
    }

    // no picture: white at the canvas's size, the outline still over it
    Window().Canvas()->resize(100, 60);
    Window().SetMonitoringMap(nullptr);
    // ASSERT ends the test if the optional is empty, before the next line dereferences it.
    ASSERT_TRUE(Window().MonitoringMap.has_value());
    EXPECT_EQ(Window().MonitoringMap->size(), QSize(100, 60));
    const QImage painted = Painted();
    EXPECT_EQ(painted.pixel(5, 5), qRgb(255, 255, 255));
    EXPECT_EQ(painted.pixel(10, 20), outline);
}

TEST_F(WindowNavigationTest, FitsItselfAroundTheMinimap)
{
    // The window is 6 wider and 93 higher than the canvas, which fits the canvas's offset of 3 and
    // 90 plus 3 on the right and below: 300 + 6 = 306 and 200 + 93 = 293.
    Window().FitToMinimap(QSize(300, 200));
    EXPECT_EQ(Window().Canvas()->size(), QSize(300, 200));
    EXPECT_EQ(Window().size(), QSize(306, 293));
    Window().FitToMinimap(QSize(120, 90));
    // 120 + 6 = 126 is raised to a least width of 250, while the height is still 90 + 93 = 183.
    EXPECT_EQ(Window().size(), QSize(250, 183));
}

TEST_F(WindowNavigationTest, GeometryIsStoredAsItIs)
{
    WindowCoordinatesClass& entry = settings.gCoordsWindows[WindowNavigation::kWindowNumber];
    for (QRect geometry : { QRect(-20, 0, 230, 300), QRect(5, 36, 200, 100) }) {
        Window().setGeometry(geometry);
        EXPECT_EQ(QRect(entry.Left, entry.Top, entry.Width, entry.Height), geometry);
    }
    // its own placement stores nothing
    entry.Top = 1;
    entry.Left = 2;
    entry.Width = 200;
    entry.Height = 100;
    Window().InitMe();
    EXPECT_EQ(Window().geometry(), QRect(2, 1, 200, 100));
    entry.Left = 40;
    // The window already has this geometry, so nothing moves and the changed Left of 40 must
    // survive; a write would put 2 back.
    Window().setGeometry(2, 1, 200, 100);
    EXPECT_EQ(entry.Left, 40);
}

TEST_F(WindowNavigationTest, ClosingTurnsTheReadOutsOffAndStoresTheGeometry)
{
    settings.gLayerBoundToWindow = 2;
    Window().setGeometry(60, 70, 220, 240);
    EXPECT_TRUE(host.Take().contains("LayersFollowParentWindow(2)"));
    // Emptied after the move has stored its values, so the width of 220 found at the end must have
    // been written by closing.
    settings.gCoordsWindows[WindowNavigation::kWindowNumber] = {};
    EXPECT_FALSE(host.menuHandlers.value("MenuFileClose")());
    EXPECT_FALSE(Window().isVisible());
    EXPECT_EQ(host.Take(), QStringList { "SetCoordinatesOn(0)" });
    EXPECT_EQ(settings.gCoordsWindows[WindowNavigation::kWindowNumber].Width, 220);
}

TEST_F(WindowNavigationTest, OneWindowForTheProgram)
{
    WindowNavigation::SetApplicationSettings(&settings);
    WindowNavigation::SetHost(&host);
    WindowNavigation* first = &WindowNavigation::Instance();
    EXPECT_EQ(&WindowNavigation::Instance(), first);
    EXPECT_FALSE(first->isVisible());
    first->close();
    // No event loop runs here, so the deletion that closing posted has to be carried out by hand
    // before Exists() can turn false.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(WindowNavigation::Exists());
    // settings and host die with this fixture, so the static pointers must not outlive the test.
    WindowNavigation::SetApplicationSettings(nullptr);
    WindowNavigation::SetHost(nullptr);
}
