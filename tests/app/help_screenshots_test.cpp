#include <gtest/gtest.h>

#include "app/app.h"
#include "app/menuapplication.h"
#include "editor/menus/menubar1.h"
#include "editor/windoweditor.h"
#include "platform/userdialogs.h"
#include "support/screenshots.h"
#include "windows/common/cursorsandclicks.h"
#include "windows/help/helptopiclist.h"
#include "windows/help/helptopics.h"
#include "windows/help/helpwidgets.h"
#include "windows/help/windowhelp.h"
#include "windows/tools/windowtools.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QScreen>
#include <QTemporaryDir>
#include <QToolButton>

// The help window as a new user meets it, on a real screen: every Help menu item, each topic of the list, a tool
// pages opened by Alt-clicks on the tool palette and the three file format pages, at the design size, at the
// smallest size and after two clicks on the larger-text button. Runs only when Q7V_HELP_SHOTS names a folder
// (under a display server).
TEST(HelpScreenshots, TopicsAtEachSizeAsANewUserSeesThem)
{
    const QString folder = qEnvironmentVariable("Q7V_HELP_SHOTS");
    if (folder.isEmpty() || QGuiApplication::platformName() == QLatin1String("offscreen"))
        GTEST_SKIP() << "set Q7V_HELP_SHOTS and run under a display server";
    QDir().mkpath(folder);

    // a new user: no preferences file
    QTemporaryDir home;
    App app;
    ScriptedDialogs dialogs;
    app.SetPreferencesFilePath(home.filePath("Q7V.ini"));
    BindApplicationMenuHandlers(MenuBar1::Instance(), ApplicationMenuContextFor(app));
    WindowEditor::Instance();
    app.Event_Open();
    Wait(300);

    // Each shot shows the help window in front, as it draws itself, with the selected row's topic on show.
    auto shot = [&folder](const QString& name) {
        WindowHelp& help = WindowHelp::Instance();
        help.raise();
        Wait(250);
        const QRect frame = help.frameGeometry();
        const QImage screen = QGuiApplication::primaryScreen()
                                  ->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height())
                                  .toImage();
        EXPECT_TRUE(screen.save(folder + "/" + name + ".png")) << name.toStdString();
        // The window's content on the screen is what it draws, nothing over it.
        const QImage drawn = help.grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QRect content(help.geometry().topLeft() - frame.topLeft(), drawn.size());
        EXPECT_TRUE(screen.copy(content).convertToFormat(QImage::Format_RGB32) == drawn) << name.toStdString();
        const HelpTopicList* list = help.ListBoxMainLeft();
        QStringList topics;
        for (const HelpTopicBox* box : help.findChildren<HelpTopicBox*>())
            if (box->isVisible())
                topics << box->title();
        EXPECT_EQ(topics, QStringList { list->RowText(list->ListIndex()) }) << name.toStdString();
    };
    auto sized = [](int width, int height) {
        AppSettings& settings = App::Instance().settings;
        settings.gCoordsWindows[kWindowHelp].Width = width;
        settings.gCoordsWindows[kWindowHelp].Height = height;
        WindowHelp::Instance().InitMe();
        Wait(200);
    };

    struct Stage {
        const char* name;
        QSize size;
        int clicks;
    };
    for (auto [stage, size, clicks] :
        { Stage { "design", { 728, 415 }, 0 }, { "smallest", { 550, 350 }, 0 }, { "larger", { 728, 415 }, 2 } }) {
        MenuBar1& menus = MenuBar1::Instance();
        int number = 0;
        for (const char* item : { "HelpNews2012MenuItem", "HelpRecommPerfSettings", "HelpMapSizes", "HelpKnownLimits",
                 "HelpDesignRules", "HelpTerrainFileEditing", "HelpWindowTools" }) {
            menus.Dispatch(QString::fromLatin1(item), -1, &WindowEditor::Instance());
            sized(size.width(), size.height());
            if (number == 0)
                for (int click = 0; click < clicks; ++click)
                    WindowHelp::Instance().ControlAs<QToolButton>("BevelButtonFontSizeIncrase")->click();
            shot(QStringLiteral("%1-menu-%2-%3").arg(stage).arg(++number).arg(QLatin1String(item)));
        }
        HelpTopicList* list = WindowHelp::Instance().ListBoxMainLeft();
        for (int row = 0; row <= kHelpRowFileFormatsFolder; ++row) {
            list->SetListIndex(row);
            shot(QStringLiteral("%1-row-%2").arg(stage).arg(row, 2, 10, QLatin1Char('0')));
        }
        // Alt-clicks on palette buttons: the terrain flood fill, the roof polygon tool and LOS pointing
        WindowTools& tools = WindowTools::Instance();
        tools.isAltClick = [] { return true; };
        for (int button : { 8, 28, 19 }) {
            tools.BevelButtonToolAction(button);
            shot(QStringLiteral("%1-tool-%2").arg(stage).arg(button));
        }
        tools.isAltClick = gmIsAltClick;
        list->SetExpanded(kHelpRowToolsFolder, false);
        list->SetExpanded(kHelpRowFileFormatsFolder, true);
        for (int child = 1; child <= 3; ++child) {
            list->SetListIndex(kHelpRowFileFormatsFolder + child);
            shot(QStringLiteral("%1-fileformat-%2").arg(stage).arg(child));
        }
        WindowHelp::Instance().close();
        Wait(200);
    }
}
