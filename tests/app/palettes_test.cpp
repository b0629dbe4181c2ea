#include <gtest/gtest.h>

#include "app/app.h"
#include "app/menuapplication.h"
#include "editor/menus/menubar1.h"
#include "editor/windoweditor.h"
#include "formats/preferencesfile.h"
#include "platform/userdialogs.h"
#include "windows/common/floatingpalette.h"
#include "windows/layers/windowlayers.h"
#include "windows/navigation/windownavigation.h"
#include "windows/terrain/windowterrain.h"
#include "windows/tools/windowtools.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QTemporaryDir>
#include <QWindow>

namespace {

// An application started on a preferences file written from defaults changed by `change`.
struct StartedWithPreferences {
    QTemporaryDir folder;
    std::unique_ptr<App> app;
    std::unique_ptr<ScriptedDialogs> dialogs;

    explicit StartedWithPreferences(const std::function<void(AppSettings&)>& change)
    {
        AppSettings settings;
        settings.SetDefaults(folder.path() + "/", "v1");
        change(settings);
        const QString path = folder.filePath("Q7V.ini");
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(PreferencesFileContent(settings));
        file.close();
        app = std::make_unique<App>();
        dialogs = std::make_unique<ScriptedDialogs>();
        app->SetPreferencesFilePath(path);
        // the program makes its editor window before it starts up, and opens it during the start-up work
        WindowEditor::CreateForStartUp();
        app->Event_Open();
    }
    ~StartedWithPreferences()
    {
        dialogs.reset();
        app.reset();
    }
};

} // namespace

TEST(Palettes, StartUpShowsThemAsSavedInTheSavedArrangement)
{
    {
        StartedWithPreferences started([](AppSettings& s) {
            s.gWindowToolsStyle = 1;
            WindowCoordinatesClass& tools = s.gCoordsWindows[kWindowTools];
            tools.Top = 200;
            tools.Left = 120;
            tools.Width = 876;
            tools.Height = 50;
            s.gCoordsWindows[kWindowNavigation].VisibleAtStartup = true;
        });
        ASSERT_TRUE(WindowTools::Exists());
        WindowTools& tools = WindowTools::Instance();
        EXPECT_TRUE(tools.isVisible());
        EXPECT_EQ(tools.MacProcID, 1993);
        EXPECT_EQ(tools.geometry(), QRect(120, 200, 876, 50));
        EXPECT_EQ(tools.Tool(30)->pos(), QPoint(835, 27));
        ASSERT_TRUE(WindowNavigation::Exists());
        EXPECT_TRUE(WindowNavigation::Instance().isVisible());
        // start-up stored nothing of its own placing
        EXPECT_EQ(started.app->settings.gCoordsWindows[kWindowTools].Top, 200);
    }
    // the application takes its windows with it
    EXPECT_FALSE(WindowTools::Exists());
    EXPECT_FALSE(WindowNavigation::Exists());

    StartedWithPreferences hidden([](AppSettings& s) { s.gCoordsWindows[kWindowTools].VisibleAtStartup = false; });
    EXPECT_FALSE(WindowTools::Instance().isVisible());
    EXPECT_EQ(WindowTools::Instance().MacProcID, 0);
    EXPECT_FALSE(WindowNavigation::Instance().isVisible());
}

TEST(Palettes, VisibilityCommandsShowThem)
{
    StartedWithPreferences started([](AppSettings& s) {
        s.gCoordsWindows[kWindowTools].VisibleAtStartup = false;
        s.gCoordsWindows[kWindowNavigation].Left = 333;
    });
    MenuBar1& menus = MenuBar1::Instance();
    WindowEditor& editor = WindowEditor::Instance();
    menus.Dispatch("MenuVisibilityTools", -1, &editor);
    EXPECT_TRUE(WindowTools::Instance().isVisible());
    // without a map the coordinates window stays hidden and the read-outs off
    editor.state.thisCoordinatesOn = false;
    menus.Dispatch("MenuVisibilityCoords", -1, &editor);
    EXPECT_FALSE(WindowNavigation::Instance().isVisible());
    EXPECT_FALSE(editor.state.thisCoordinatesOn);
    editor.state.thisWindowMap = std::make_unique<MapClass>();
    ASSERT_TRUE(editor.state.thisWindowMap->MapInit(kMapTypeVH3, 6, 6, MapInitSettingsFrom(started.app->settings)));
    menus.Dispatch("MenuVisibilityCoords", -1, &editor);
    EXPECT_TRUE(WindowNavigation::Instance().isVisible());
    EXPECT_EQ(WindowNavigation::Instance().geometry().left(), 333);
    EXPECT_TRUE(editor.state.thisCoordinatesOn);
    // the application's own handler too, with the palette closed
    WindowTools::Instance().close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(WindowTools::Exists());
    MenuBar1 applicationMenus;
    BindApplicationMenuHandlers(applicationMenus, ApplicationMenuContext {});
    applicationMenus.Dispatch("MenuVisibilityTools", -1, &WindowNavigation::Instance());
    EXPECT_TRUE(WindowTools::Exists() && WindowTools::Instance().isVisible());
}

TEST(Palettes, CanvasAndEditModesReachThePaletteAndTheReadOuts)
{
    StartedWithPreferences started([](AppSettings&) {});
    WindowEditor& editor = WindowEditor::Instance();
    ASSERT_TRUE(editor.services.toolsVisible());
    WindowTools& tools = WindowTools::Instance();
    // a tool key presses the tool's button as a click would
    editor.services.pressTool(13);
    EXPECT_TRUE(tools.Tool(13)->Value());
    EXPECT_EQ(editor.state.thisMode, 313);
    editor.services.showSelectedElevation(77);
    EXPECT_EQ(tools.PopupMenuElevation()->currentText(), "77");

    // Vorazo bridge data on a VE2 map: the tools that do not apply are disabled and 6 is the brush
    editor.state.thisWindowMap = std::make_unique<MapClass>();
    ASSERT_TRUE(editor.state.thisWindowMap->MapInit(kMapTypeVE2, 6, 6, MapInitSettingsFrom(started.app->settings)));
    tools.BevelButtonToolAction(2);
    EXPECT_EQ(editor.state.thisMode, 202);
    for (int tool : { 5, 7, 8, 9, 10 })
        EXPECT_FALSE(tools.Tool(tool)->isEnabled()) << tool;
    EXPECT_EQ(tools.Tool(6)->HelpTag(), "brush terrain");
    tools.BevelButtonToolAction(1);
    EXPECT_TRUE(tools.Tool(8)->isEnabled());
    EXPECT_EQ(tools.Tool(6)->HelpTag(), "set terrain line");

    WindowNavigation& coordinates = WindowNavigation::Instance();
    CoordinatesReadout readout;
    readout.pixel = QStringLiteral("Pixel x=12 y=34");
    readout.cutOutVisible = true;
    readout.cutOut = QStringLiteral("(x0=1 y0=2 w=3 h=4)");
    editor.services.showCoordinatesReadout(readout);
    EXPECT_EQ(coordinates.StaticTextPixelPos()->text(), "Pixel x=12 y=34");
    EXPECT_EQ(coordinates.StaticTextCutOut()->text(), "(x0=1 y0=2 w=3 h=4)");
    EXPECT_FALSE(coordinates.StaticTextCutOut()->isHidden());
    EXPECT_EQ(coordinates.StaticTextTerrain()->text(), "Terrain"); // a line not written keeps its text
}

namespace {

// Where the editor window's title and menu bars lie now, its title bar as its frame has it.
QRect EditorTop(const WindowEditor& editor)
{
    return EditorTitleAndMenuBar(&editor, editor.geometry().top() - editor.frameGeometry().top());
}

// A palette's content and its title bar above it.
QRect WithTitleBar(const QWidget& palette)
{
    return palette.geometry().adjusted(0, palette.frameGeometry().top() - palette.geometry().top(), 0, 0);
}

} // namespace

TEST(Palettes, FloatAboveTheEditorAsItsToolWindowsClearOfItsMenuBar)
{
    StartedWithPreferences started([](AppSettings& s) {
        // The tools palette beside the editor's top, the terrain table and the layers palette over its menu bar.
        s.gCoordsWindows[kWindowTools].Top = 10;
        WindowCoordinatesClass& terrain = s.gCoordsWindows[kWindowTerrain];
        terrain.VisibleAtStartup = true;
        terrain.Top = 45;
        terrain.Left = 150;
        WindowCoordinatesClass& layers = s.gCoordsWindows[kWindowLayers];
        layers.VisibleAtStartup = true;
        layers.Top = 50;
        layers.Left = 300;
        s.gLayerBoundToWindow = -1;
    });
    QCoreApplication::processEvents();
    WindowEditor& editor = WindowEditor::Instance();
    ASSERT_TRUE(editor.isVisible());
    WindowTools& tools = WindowTools::Instance();
    WindowTerrain& terrain = WindowTerrain::Instance();
    WindowLayers& layers = WindowLayers::Instance();
    struct Palette {
        QWidget* window;
        const FloatingPaletteLink& link;
    };
    for (const Palette& palette : { Palette { &tools, tools.Link() }, Palette { &terrain, terrain.Link() },
             Palette { &layers, layers.Link() } }) {
        const std::string name = palette.window->objectName().toStdString();
        EXPECT_TRUE(palette.window->isVisible()) << name;
        EXPECT_EQ(palette.window->windowType(), Qt::Tool) << name;
        ASSERT_NE(palette.window->windowHandle(), nullptr) << name;
        EXPECT_EQ(palette.window->windowHandle()->transientParent(), editor.windowHandle()) << name;
        EXPECT_TRUE(palette.link.FloatsOver(&editor)) << name;
        EXPECT_FALSE(WithTitleBar(*palette.window).intersects(EditorTop(editor))) << name;
    }
    // The tools palette beside the editor stays where it was saved; the others keep their saved places too.
    EXPECT_EQ(tools.geometry().topLeft(), QPoint(10, 10));
    const AppSettings& settings = started.app->settings;
    EXPECT_EQ(QPoint(settings.gCoordsWindows[kWindowTerrain].Left, settings.gCoordsWindows[kWindowTerrain].Top),
        QPoint(150, 45));
    EXPECT_EQ(QPoint(settings.gCoordsWindows[kWindowLayers].Left, settings.gCoordsWindows[kWindowLayers].Top),
        QPoint(300, 50));

    // Maximised, the editor's menu bar runs under the tools palette, which moves below it, and comes back.
    editor.showMaximized();
    QCoreApplication::processEvents();
    ASSERT_TRUE(editor.isMaximized());
    EXPECT_GT(tools.geometry().top(), 10);
    EXPECT_FALSE(WithTitleBar(tools).intersects(EditorTop(editor)));
    EXPECT_FALSE(WithTitleBar(terrain).intersects(EditorTop(editor)));
    editor.showNormal();
    QCoreApplication::processEvents();
    EXPECT_EQ(tools.geometry().topLeft(), QPoint(10, 10));
    EXPECT_EQ(settings.gCoordsWindows[kWindowTools].Top, 10);
}

TEST(Palettes, FileCloseLeavesAnEmptyEditorWindowWithItsMenuBarAndThePalettesOverIt)
{
    StartedWithPreferences started([](AppSettings&) {});
    QPointer<WindowEditor> editor(&WindowEditor::Instance());
    editor->state.thisWindowMap = std::make_unique<MapClass>();
    ASSERT_TRUE(editor->state.thisWindowMap->MapInit(kMapTypeVH3, 6, 6, MapInitSettingsFrom(started.app->settings)));
    editor->state.thisWindowMap->ChangedData = true;
    MenuBar1& menus = MenuBar1::Instance();

    // "Cancel" at the unsaved-changes question keeps the window and its map.
    started.dialogs->answers = { false };
    menus.Dispatch(QStringLiteral("MenuFileClose"), -1, editor);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(editor.isNull());
    EXPECT_EQ(&WindowEditor::Instance(), editor.data());
    EXPECT_NE(editor->state.thisWindowMap, nullptr);

    // Closed: a new editor window with no map takes its place at once, its menu bar with it, and the
    // coordinates window drops the closed map's minimap.
    QImage minimap(40, 30, QImage::Format_RGB32);
    minimap.fill(Qt::darkGreen);
    WindowNavigation::Instance().SetMonitoringMap(&minimap);
    started.dialogs->answers = { true };
    menus.Dispatch(QStringLiteral("MenuFileClose"), -1, editor);
    QCoreApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(editor.isNull());
    ASSERT_TRUE(WindowEditor::Exists());
    WindowEditor& fresh = WindowEditor::Instance();
    EXPECT_TRUE(fresh.isVisible());
    EXPECT_EQ(fresh.state.thisWindowMap, nullptr);
    ASSERT_NE(fresh.menuWidget(), nullptr);
    EXPECT_TRUE(fresh.menuWidget()->isVisible());
    EXPECT_EQ(fresh.menuWidget()->actions().size(), menus.TopLevelMenus().size());
    // The tools palette, still shown, floats over the new window.
    WindowTools& tools = WindowTools::Instance();
    EXPECT_TRUE(tools.isVisible());
    EXPECT_EQ(tools.windowHandle()->transientParent(), fresh.windowHandle());
    EXPECT_TRUE(tools.Link().FloatsOver(&fresh));
    ASSERT_TRUE(WindowNavigation::Instance().MonitoringMap.has_value());
    EXPECT_EQ(WindowNavigation::Instance().MonitoringMap->pixel(0, 0), qRgb(0xFF, 0xFF, 0xFF));
}
