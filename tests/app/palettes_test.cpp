#include <gtest/gtest.h>

#include "app/app.h"
#include "app/menuapplication.h"
#include "editor/menus/menubar1.h"
#include "editor/windoweditor.h"
#include "formats/preferencesfile.h"
#include "platform/userdialogs.h"
#include "windows/navigation/windownavigation.h"
#include "windows/tools/windowtools.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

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
        // the program makes its editor window before it starts up
        WindowEditor::Instance();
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
            tools.Top = 60;
            tools.Left = 120;
            tools.Width = 876;
            tools.Height = 50;
            s.gCoordsWindows[kWindowNavigation].VisibleAtStartup = true;
        });
        ASSERT_TRUE(WindowTools::Exists());
        WindowTools& tools = WindowTools::Instance();
        EXPECT_TRUE(tools.isVisible());
        EXPECT_EQ(tools.MacProcID, 1993);
        EXPECT_EQ(tools.geometry(), QRect(120, 60, 876, 50));
        EXPECT_EQ(tools.Tool(30)->pos(), QPoint(835, 27));
        ASSERT_TRUE(WindowNavigation::Exists());
        EXPECT_TRUE(WindowNavigation::Instance().isVisible());
        // start-up stored nothing of its own placing
        EXPECT_EQ(started.app->settings.gCoordsWindows[kWindowTools].Top, 60);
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
