/*
 * Drives the tool palette and the coordinates window by code and checks the effect on a real
 * WindowEditor. The fixture joins settings, menus, editor and host, and each test makes the window
 * it needs on top of that host. A choice in a window reaches the editor's state through the host;
 * in the minimap test the editor's scroll position also comes back as an outline.
 */
#include <gtest/gtest.h>

#include "support/namedpalettes.h"
#include "editor/canvas/canvas1.h"
#include "editor/menus/menubar1.h"
#include "editor/windoweditor.h"
#include "editor/windoweditor_graphics.h"
#include "editor/windoweditorhost.h"
#include "model/appsettings.h"
#include "platform/userdialogs.h"
#include "windows/navigation/canvasmmm.h"
#include "windows/navigation/windownavigation.h"
#include "windows/tools/windowtools.h"
#include "support/editorhooks.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollBar>

#include <memory>

namespace {

// Sends a left press and its release straight to the widget, at a point in its own coordinates.
// sendEvent runs the handlers before it returns, so a test can check the result at once.
void Press(QWidget* widget, QPoint at)
{
    for (QEvent::Type type : { QEvent::MouseButtonPress, QEvent::MouseButtonRelease }) {
        QMouseEvent event(type, QPointF(at), widget->mapToGlobal(QPointF(at)), Qt::LeftButton,
            type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(widget, &event);
    }
}

// The palette and the coordinates window on a real editor window, through the editor's host.
class WindowEditorHostTest : public ::testing::Test {
protected:
    WindowEditorHostTest()
    {
        settings.SetDefaults(QStringLiteral("/tmp/"), QStringLiteral("1.0"));
        settings.gWeAreLoadingOnStart = false;
        editor = std::make_unique<WindowEditor>(settings, menus, editorhooks::StandIns());
        // The lambda reads the editor pointer at each call instead of handing over a fixed
        // address.
        host = std::make_unique<WindowEditorHost>(
            settings, [this] { return editor.get(); }, &menus);
    }

    ~WindowEditorHostTest() override
    {
        // This body runs before the members are destroyed, so the window goes while the settings
        // and the host it was given still exist. Clearing both static pointers keeps the next test
        // from meeting dead objects.
        if (WindowNavigation::Exists())
            delete &WindowNavigation::Instance();
        WindowNavigation::SetApplicationSettings(nullptr);
        WindowNavigation::SetHost(nullptr);
    }

    // A map of 60 x 40 tiles (2400 x 1600 pixels) with a minimap of 240 x 160, far larger than the canvas.
    void OpenMapWithMinimap()
    {
        auto map = std::make_unique<MapClass>();
        ASSERT_TRUE(map->MapInit(kMapTypeVH3, 60, 40, MapInitSettingsFrom(settings)));
        editor->state.thisWindowMap = std::move(map);
        editor->state.thisWindowMiniMapPicture = QImage(240, 160, QImage::Format_RGB32);
        editor->state.thisWindowMiniMapPicture.fill(Qt::darkGreen);
        editor->resize(700, 500);
        editor->AdjustControlsOnThisWindow(true, true, true);
    }

    QScrollBar* Bar(const char* name) { return editor->findChild<QScrollBar*>(QString::fromLatin1(name)); }

    // The order of the members matters: they are destroyed from last to first, so the host goes
    // before the editor, and the editor before the menus and settings it was built with.
    AppSettings settings;
    PalettesNamed palettes { settings };
    MenuBar1 menus;
    ScriptedDialogs dialogs;
    std::unique_ptr<WindowEditor> editor;
    std::unique_ptr<WindowEditorHost> host;
};

} // namespace

TEST_F(WindowEditorHostTest, PaletteSetsTheEditorsModeAndValues)
{
    WindowTools tools(settings, *host);
    tools.isAltClick = [] { return false; };
    tools.show();
    tools.BevelButtonToolAction(13);
    EXPECT_EQ(editor->state.thisMode, 313);
    tools.BevelButtonToolAction(4);
    EXPECT_EQ(editor->state.thisMode, 104);

    // without a LOS table the LOS tools are refused with the message
    tools.BevelButtonToolAction(21);
    EXPECT_EQ(editor->state.thisMode, 104);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages.front(),
        "LOS-editing is currently disabled. You must load a LOS-file, or generate new LOS, to enable LOS-editing!");
    // A default-built table is enough to lift the refusal.
    editor->state.thisWindowLOS = std::make_unique<LosDataClass>();
    tools.Tool(24)->Menu()->actions().at(4)->trigger();
    EXPECT_EQ(editor->state.thisLOSWritingStyle, 4);
    tools.Tool(20)->Menu()->actions().at(3)->trigger();
    EXPECT_EQ(editor->state.thisLOSView, 3);
    EXPECT_EQ(editor->state.thisMode, 419);

    // The row is found by its text, and the stored pen size is 5 although the row reads 7. In the
    // elevation menu below, row and value are the same number.
    tools.PopupMenuPensize()->setCurrentIndex(tools.PopupMenuPensize()->findText("7"));
    EXPECT_EQ(editor->state.thisSelectedPenSize, 5);
    tools.PopupMenuElevation()->setCurrentIndex(200);
    EXPECT_EQ(editor->state.thisSelectedElevation, 200);
}

TEST_F(WindowEditorHostTest, TreePatchMenuComesFromTheStoredPatches)
{
    settings.gTerrainPatches = std::make_shared<TerrainPatchClass>();
    TerrainPatchClass& oak = *settings.gTerrainPatches;
    oak.Name = QStringLiteral("Oak");
    oak.successor = std::make_shared<TerrainPatchClass>();
    TerrainPatchClass& library = *oak.successor;
    library.Name = QStringLiteral("Forest library");
    library.ImageSource = 25; // not loaded: no members, no row
    library.successor = std::make_shared<TerrainPatchClass>();
    library.successor->Name = QStringLiteral("Birch");
    WindowTools tools(settings, *host);
    tools.isAltClick = [] { return false; };
    // The chain holds three patches but the menu only two rows, so row 1 is the third patch,
    // Birch. A row number must not be used as a position in the chain.
    BevelButtonTool* seven = tools.Tool(7);
    ASSERT_EQ(seven->RowCount(), 2);
    EXPECT_EQ(seven->RowText(1), "Birch");
    seven->Menu()->actions().at(1)->trigger();
    EXPECT_EQ(settings.gTerrainPatchActual, library.successor);
    EXPECT_EQ(editor->state.thisMode, 107);
}

TEST_F(WindowEditorHostTest, MinimapPressScrollsTheEditorAndTheOutlineFollows)
{
    OpenMapWithMinimap();
    WindowNavigation::SetApplicationSettings(&settings);
    WindowNavigation::SetHost(host.get());
    WindowNavigation& window = WindowNavigation::Instance();
    window.show();
    CreateNewMinimapOnCoordinatesWindow(*editor);
    EXPECT_EQ(window.Canvas()->size(), QSize(240, 160));
    EXPECT_EQ(window.size(), QSize(250, 253));
    ASSERT_TRUE(window.MonitoringMap.has_value());
    EXPECT_EQ(window.MonitoringMap->pixel(5, 5), QColor(Qt::darkGreen).rgb());

    const int maximum = Bar("ScrollBarHorizontal")->maximum();
    // With a maximum of 0 the half-way checks below would hold without any scrolling.
    ASSERT_GT(maximum, 0);
    // (120, 80) is the middle of the 240 x 160 minimap, so both bars must go to half their range.
    Press(window.Canvas(), QPoint(120, 80));
    EXPECT_EQ(Bar("ScrollBarHorizontal")->value(), maximum / 2);
    EXPECT_EQ(editor->state.thisXOffset, maximum / 2);
    EXPECT_EQ(editor->state.thisYOffset, Bar("ScrollBarVertical")->maximum() / 2);
    // the outline stands where the canvas now looks, in minimap pixels
    EXPECT_EQ(editor->state.thisMiniMapXOffset, 240 * editor->state.thisXOffset / 2400);
    // Multiplying first matters in whole numbers: 160 * 450 / 1600 is 45, while 160 / 1600 alone
    // is 0.
    EXPECT_EQ(editor->state.thisMiniMapYOffset, 160 * editor->state.thisYOffset / 1600);
    EXPECT_EQ(editor->state.thisMiniMapRectWidth, 240 * editor->Canvas()->width() / 2400);
    EXPECT_EQ(
        host->MiniMapOutline().topLeft(), QPoint(editor->state.thisMiniMapXOffset, editor->state.thisMiniMapYOffset));

    // a map without a minimap shows no other map's picture
    editor->state.thisWindowMiniMapPicture = QImage();
    CreateNewMinimapOnCoordinatesWindow(*editor);
    EXPECT_EQ(window.MonitoringMap->pixel(5, 5), qRgb(255, 255, 255));

    // closing the window stops the read-outs
    editor->state.thisCoordinatesOn = true;
    window.close();
    EXPECT_FALSE(editor->state.thisCoordinatesOn);
}

TEST_F(WindowEditorHostTest, PaletteTakesTheMenuCommandsWhileInFront)
{
    // The palette is made with new because WA_DeleteOnClose lets Qt delete it; an object on the
    // stack would be destroyed twice.
    auto* tools = new WindowTools(settings, *host);
    tools->setAttribute(Qt::WA_DeleteOnClose);
    tools->show();
    EXPECT_TRUE(menus.HasWindowHandler(tools, "MenuFileClose"));
    EXPECT_TRUE(menus.HasWindowHandler(tools, "MenuVisibilityTerrain"));
    // the menu bar's shortcuts act in the palette too
    EXPECT_TRUE(tools->actions().contains(menus.Item("MenuFileClose")));
    // File > Close with the palette in front closes the palette only
    QPointer<WindowTools> alive(tools);
    menus.Dispatch("MenuFileClose", -1, tools);
    // Closing only posts the deletion, and no event loop runs here, so the posted event is
    // delivered by hand before the QPointer is checked.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(alive.isNull());
}
