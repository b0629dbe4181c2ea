/*
 * Builds an editor window around a map made in memory, then opens its menus one at a time and
 * grabs the whole primary screen while each is open. The settings, palettes and menu bar are set
 * up first, because the editor is constructed from them and the recent-map and colour theme menus
 * are filled from the settings. A first loop goes through the top-level menus and a second through
 * three chosen submenus; one counter runs through both, so the picture names sort in the order
 * taken.
 */
#include <gtest/gtest.h>

#include "support/namedpalettes.h"
#include "support/screenshots.h"

#include "app/menuapplication.h"
#include "editor/canvas/canvas1.h"
#include "editor/menus/menubar1.h"
#include "editor/windoweditor.h"
#include "model/appsettings.h"
#include "support/editorhooks.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QScreen>

// Opens each menu of the editor window on a real screen and saves a picture of the screen, so the menus can be
// looked at as the user sees them. Runs only when Q7V_MENU_SHOTS names a folder (under a display server).
TEST(MenuScreenshots, EachMenuOpenOnTheEditor)
{
    const QString folder = qEnvironmentVariable("Q7V_MENU_SHOTS");
    // An unset variable reads as an empty string, so it skips just as an empty one does.
    if (folder.isEmpty() || QGuiApplication::platformName() == QLatin1String("offscreen"))
        GTEST_SKIP() << "set Q7V_MENU_SHOTS and run under a display server";
    // Makes missing parent folders too and accepts a folder that exists; saving a picture would
    // not create it.
    QDir().mkpath(folder);

    AppSettings settings;
    PalettesNamed palettes { settings };
    settings.SetDefaults(QStringLiteral("/tmp/"), QStringLiteral("1.0"));
    settings.gAllowNewFeatures2012 = true;
    // Set before PopulateOpenRecentMenu runs, so that the recent-map menu photographed last has
    // entries.
    settings.gRecentOpened = { RecentMapClass::FromPath(QStringLiteral("/maps/north/Map101.txt")),
        RecentMapClass::FromPath(QStringLiteral("/maps/Hill 112.txt")) };
    MenuBar1 menus;
    ApplicationMenuContext context;
    context.settings = &settings;
    context.editorHasMap = [] { return true; }; // the editor below holds a map
    BindApplicationMenuHandlers(menus, context);
    PopulateOpenRecentMenu(menus, settings);
    PopulateColorThemeMenu(menus, settings);

    WindowEditor editor(settings, menus, editorhooks::StandIns());
    auto map = std::make_unique<MapClass>();
    ASSERT_TRUE(map->MapInit(kMapTypeVH3, 30, 24, MapInitSettingsFrom(settings)));
    map->MapName = QByteArrayLiteral("Hill 112");
    QImage background(map->MapPixelWidth(), map->MapPixelHeight(), QImage::Format_RGB888);
    background.fill(QColor(96, 120, 72));
    QPainter painter(&background);
    painter.setPen(QColor(70, 90, 50));
    // Lines at 0, 40, 80 and so on give the plain background a visible grid.
    for (int x = 0; x < background.width(); x += 40)
        painter.drawLine(x, 0, x, background.height());
    for (int y = 0; y < background.height(); y += 40)
        painter.drawLine(0, y, background.width(), y);
    // Painting ends before the image is handed to the layer and the canvas, so both get the
    // finished picture.
    painter.end();
    // The local pointer is null from here on; the map is reached through the editor's state.
    editor.state.thisWindowMap = std::move(map);
    editor.state.thisWindowLayer[0] = background;
    editor.Canvas()->SetScreenImage(background);
    editor.setGeometry(40, 40, 900, 640);
    editor.show();
    editor.activateWindow();
    editor.AdjustPopupMenusOnThisWindow();
    editor.AdjustControlsOnThisWindow(true, true, true);
    Wait(500);

    QMenuBar* bar = editor.menuBar();
    int number = 1;
    for (QMenu* menu : menus.TopLevelMenus()) {
        bar->setActiveAction(menu->menuAction());
        Wait(400);
        // The number is padded to two digits, so 1 becomes "01" and picture 10 sorts after picture
        // 09.
        const QString name
            = QStringLiteral("%1/%2-%3.png").arg(folder).arg(number++, 2, 10, QLatin1Char('0')).arg(menu->objectName());
        EXPECT_TRUE(QGuiApplication::primaryScreen()->grabWindow(0).save(name)) << name.toStdString();
        menu->hide();
        Wait(200);
    }
    // Two submenus that hold the most: File > Export and Visibility > Terrain elements table.
    for (auto [top, sub] : { std::pair { "FileMenu", "MenuFileExport" }, { "ActionsMenu", "ActionsRoof" },
             { "FileMenu", "MenuFileRecent" } }) {
        QMenu* menu = menus.Menu(QString::fromLatin1(top));
        bar->setActiveAction(menu->menuAction());
        Wait(300);
        menu->setActiveAction(menus.Menu(QString::fromLatin1(sub))->menuAction());
        // The entry's rectangle is relative to its menu, so the menu's screen position is added to
        // place the submenu at the entry's top right corner.
        menus.Menu(QString::fromLatin1(sub))
            ->popup(menu->actionGeometry(menus.Menu(QString::fromLatin1(sub))->menuAction()).topRight() + menu->pos());
        Wait(400);
        const QString name = QStringLiteral("%1/%2-%3.png")
                                 .arg(folder)
                                 .arg(number++, 2, 10, QLatin1Char('0'))
                                 .arg(QString::fromLatin1(sub));
        EXPECT_TRUE(QGuiApplication::primaryScreen()->grabWindow(0).save(name));
        menus.Menu(QString::fromLatin1(sub))->hide();
        menu->hide();
        Wait(200);
    }
    editor.state.thisWindowMap->ChangedData = false;
}
