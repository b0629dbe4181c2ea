/*
 * Runs one menu command against a scripted application and then checks the geometry of the windows
 * it shows. The expected places come from the screen's available area and from the sizes the
 * windows really have, one building on another: navigation on the tools window, map properties on
 * navigation, terrain on layers, the editor on both tools and layers. An offset measured once on
 * the tools window is taken off the reported positions before they are compared.
 */
#include <gtest/gtest.h>

#include "app/menuapplication.h"
#include "editor/menus/menubar1.h"
#include "editor/windoweditor.h"
#include "openmap_testing.h"
#include "windows/layers/windowlayers.h"
#include "windows/mapproperties/windowmapproperties.h"
#include "windows/navigation/windownavigation.h"
#include "windows/terrain/windowterrain.h"
#include "windows/tools/windowtools.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTemporaryDir>

// "Optimized screen layout" from the Visibility menu: the five floating windows and the editor shown and placed
// by the layout's rules over the screen's available area, the layers palette's binding as it was.
TEST(OptimizedScreenLayout, TheMenuCommandShowsAndPlacesTheWindows)
{
    QTemporaryDir home;
    ScriptedApp scripted(home.path());
    AppSettings& settings = scripted.app->settings;
    settings.gLayerBoundToWindow = 2;
    MenuBar1& menus = MenuBar1::Instance();
    BindApplicationMenuHandlers(menus, ApplicationMenuContextFor(*scripted.app));
    WindowEditor& editor = scripted.Editor();
    // Starts off, so that the true expected after the command has to come from the command itself.
    editor.state.thisCoordinatesOn = false;

    menus.Dispatch(QStringLiteral("MenuVisibilityOptimized"));

    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    WindowTools& tools = WindowTools::Instance();
    WindowNavigation& navigation = WindowNavigation::Instance();
    WindowMapProperties& properties = WindowMapProperties::Instance();
    WindowLayers& layers = WindowLayers::Instance();
    WindowTerrain& terrain = WindowTerrain::Instance();
    for (QWidget* window :
        std::initializer_list<QWidget*> { &tools, &navigation, &properties, &layers, &terrain, &editor })
        EXPECT_TRUE(window->isVisible()) << window->windowTitle().toStdString();
    EXPECT_TRUE(editor.state.thisCoordinatesOn);
    EXPECT_EQ(settings.gLayerBoundToWindow, 2);

    // The places asked for, as the platform reports them back: every window shifted alike by its frame.
    const int right = available.left() + available.width() - 96;
    const QPoint shift = tools.geometry().topLeft() - QPoint(available.left() + 4, 44);
    // The bound matters because the tools window serves as the reference: without it, a badly
    // misplaced tools window would pass as a large frame offset.
    EXPECT_LE(shift.manhattanLength(), 8);
    auto placed = [shift](const QWidget& window) { return window.geometry().topLeft() - shift; };
    const int toolsLeft = available.left() + 4;
    EXPECT_EQ(placed(navigation), QPoint(toolsLeft + tools.width() + 8, available.height() - navigation.height()));
    EXPECT_EQ(placed(properties),
        QPoint(placed(navigation).x() + navigation.width() + 8, available.height() - properties.height()));
    EXPECT_EQ(placed(layers), QPoint(right - layers.width() + 16, 30));
    EXPECT_EQ(placed(terrain), QPoint(placed(layers).x(), 44 + layers.height() + 4));
    EXPECT_EQ(terrain.width(), layers.width());
    const int editorLeft = toolsLeft + tools.width() + 4;
    // The editor fills the gap between tools and layers. With available left 0 and width 1280,
    // tools 60 wide and layers 200 wide, right is 1184, the editor starts at 68 and is 912 wide,
    // so it ends at 980, 20 short of the layers at 1000.
    EXPECT_EQ(QRect(placed(editor), editor.size()),
        QRect(editorLeft, 54, right - layers.width() - editorLeft - 4, tools.height() - 80));
}
