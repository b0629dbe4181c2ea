/*
 * These tests drive a real App in-process and check how the preferences window works with the
 * menus, the tool palette, the terrain table and the settings. PreferencesApp supplies an App
 * whose preferences file lies in a temporary folder, plus scripted dialogs and file choosers, so
 * nothing waits for a user. Tests of a saved state write the file first and then run Event_Open,
 * while the others set up the settings directly. Commands go in through MenuBar1::Dispatch or
 * through clicks on controls, and the results are read from the window singletons and from
 * app->settings.
 */
#include <gtest/gtest.h>

#include "app/app.h"
#include "app/app_preferences.h"
#include "app/filechooser.h"
#include "editor/menus/editcaptions.h"
#include "editor/menus/menubar1.h"
#include "editor/windoweditor.h"
#include "formats/preferencesfile.h"
#include "platform/userdialogs.h"
#include "windows/preferences/windowpreferences.h"
#include "windows/terrain/windowterrain.h"
#include "windows/tools/windowtools.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTreeView>

namespace {

// The running program's application object, its questions answered by a script, its preferences file in a
// folder of its own.
struct PreferencesApp {
    // Declared first and therefore destroyed last: the folder, which QTemporaryDir deletes with
    // its contents, outlasts the App that has its preferences file there.
    QTemporaryDir folder;
    std::unique_ptr<App> app = std::make_unique<App>();
    ScriptedDialogs dialogs;
    ScriptedFileChoosers choosers;

    // The path is set before a test can call PrepareStartUp or Event_Open, so start-up works on
    // the temporary file.
    PreferencesApp() { app->SetPreferencesFilePath(folder.filePath(QStringLiteral("Q7V.ini"))); }
    // Members are destroyed in reverse order, which would take the scripted choosers and dialogs
    // away before the App. Resetting the App here makes it go first, while they still exist.
    ~PreferencesApp() { app.reset(); }

    // Saves default settings, altered by the callback, as the file the App was pointed to. Call it
    // before Event_Open, or start-up won't see the values. A failing ASSERT leaves just this
    // function, and the calling test carries on. The QFile is flushed and closed when it goes out
    // of scope.
    void WritePreferences(const std::function<void(AppSettings&)>& change)
    {
        AppSettings settings;
        // Defaults come first so that the callback needs to name only the values its test is
        // about.
        settings.SetDefaults(folder.path() + u'/', QStringLiteral("v1"));
        change(settings);
        QFile file(folder.filePath(QStringLiteral("Q7V.ini")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(PreferencesFileContent(settings));
    }
};

} // namespace

TEST(PreferencesInTheProgram, FileMenuShowsTheWindowAndAboutShowsItsAboutPage)
{
    PreferencesApp program;
    program.app->PrepareStartUp();
    // This test runs PrepareStartUp without Event_Open, so the loading flag is cleared by hand
    // before commands are dispatched.
    program.app->settings.gWeAreLoadingOnStart = false;
    MenuBar1& menus = MenuBar1::Instance();

    menus.Dispatch(QStringLiteral("FilePreferences"), -1, nullptr);
    ASSERT_TRUE(WindowPreferences::Exists());
    WindowPreferences& window = WindowPreferences::Instance();
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.TabPanelPrefs()->currentIndex(), 0);
    // The window carries the shared menu bar.
    const auto* bar = qobject_cast<const QMenuBar*>(window.menuWidget());
    ASSERT_TRUE(bar);
    EXPECT_FALSE(bar->actions().isEmpty());

    // Leaves page 0, so that a repeated "FilePreferences" that went back to the first page would
    // show up. The open window has to stay the same object and stay on page 2.
    window.TabPanelPrefs()->setCurrentIndex(2);
    menus.Dispatch(QStringLiteral("FilePreferences"), -1, nullptr);
    EXPECT_EQ(&WindowPreferences::Instance(), &window);
    EXPECT_EQ(window.TabPanelPrefs()->currentIndex(), 2);
    // In contrast to "FilePreferences", this command changes the page of a window that is already
    // open, here from 2 to 8.
    menus.Dispatch(QStringLiteral("AppleAboutQ7V"), -1, nullptr);
    EXPECT_EQ(window.TabPanelPrefs()->currentIndex(), 8);
    // The tool palette's first button shows the "Elements File" page.
    WindowPreferences::ShowAt(3);
    EXPECT_EQ(window.TabPanelPrefs()->currentIndex(), 3);

    // File > Close with the window in front closes it; the next request builds a new one at "General".
    menus.Dispatch(QStringLiteral("MenuFileClose"), -1, &window);
    EXPECT_FALSE(WindowPreferences::Exists());
    menus.Dispatch(QStringLiteral("FilePreferences"), -1, nullptr);
    EXPECT_NE(&WindowPreferences::Instance(), &window);
    EXPECT_EQ(WindowPreferences::Instance().TabPanelPrefs()->currentIndex(), 0);
}

TEST(PreferencesInTheProgram, ActivatingTheWindowGivesTheEditMenuItsPlainCaptions)
{
    PreferencesApp program;
    MenuBar1& menus = MenuBar1::Instance();
    // Mode 25 gives the roof captions. The assertion after it makes sure that "Cut Roof" is really
    // in place, as otherwise the plain "Cut" expected later could have been there all along.
    SetMenubarItemEditCaptions(menus, 25, false, false, false);
    ASSERT_EQ(menus.Caption(QStringLiteral("EditCut")), QStringLiteral("Cut Roof"));
    // The handler is called directly, so the test doesn't depend on a window system granting
    // focus.
    WindowPreferences::Instance().Event_Activate();
    EXPECT_EQ(menus.Caption(QStringLiteral("EditCut")), QStringLiteral("Cut"));
    EXPECT_EQ(menus.Caption(QStringLiteral("EditClear")), QStringLiteral("Clear"));
}

TEST(PreferencesInTheProgram, SearchPicksAnElementsFileThroughTheProgramsChooser)
{
    PreferencesApp program;
    const QString path = program.folder.filePath(QStringLiteral("MyElements.txt"));
    {
        // The inner block closes the file, which puts its contents on disk before the program
        // reads it.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The three rows between the "&" and "#" lines are the elements that ListRegularCount has
        // to report as 3.
        file.write("Q7V\tVersion\r\n&\r\nGrass\t1\r\nHedge\t2\r\nTree\t3\r\n#\r\n");
    }
    AppSettings& settings = program.app->settings;
    settings.SetDefaults(program.folder.path() + u'/', QStringLiteral("v1"));
    // Starts with no slot chosen, so the 8 expected below can only come from the search.
    settings.gTerrainElemActual = -1;
    // The scripted chooser returns this path in place of showing a dialog, and records the request
    // for the checks below.
    program.choosers.openAnswers = { path };

    WindowPreferences& window = WindowPreferences::Instance();
    // The control's index is also the slot number: button 8 fills gTerrainElemFileSlot[8] and
    // checks radio button 8.
    window.ControlAs<QPushButton>(QStringLiteral("PushButtonVE2"), 8)->click();
    ASSERT_EQ(program.choosers.openRequests.size(), 1u);
    const OpenFileRequest& request = program.choosers.openRequests[0];
    EXPECT_EQ(request.title, QStringLiteral("Search for a Terrain-Elements file"));
    EXPECT_EQ(request.prompt, QStringLiteral("select a plain ASCII terrain elements file."));
    EXPECT_EQ(request.filter, QStringLiteral("special/TXT;any file"));
    EXPECT_EQ(settings.gTerrainElemActual, 8);
    EXPECT_EQ(settings.gTerrainElemFileSlot[8].AbsolutePath, path);
    EXPECT_EQ(program.app->gTerrainElementTable.ListRegularCount(), 3);
    EXPECT_TRUE(window.ControlAs<QRadioButton>(QStringLiteral("RadioButtonVE2"), 8)->isChecked());
    EXPECT_TRUE(program.dialogs.messages.empty());
}

TEST(PreferencesInTheProgram, StartUpBuildsTheWindowAndShowsItAsSaved)
{
    // Each pass has its own App and folder, so the second start-up inherits nothing from the
    // first.
    for (bool visible : { false, true }) {
        SCOPED_TRACE(visible);
        PreferencesApp program;
        program.WritePreferences([visible](AppSettings& settings) {
            // Visibility and position are saved separately: the window is built at (210, 90) in
            // both passes, also when it stays hidden.
            settings.gCoordsWindows[kWindowPreferences].VisibleAtStartup = visible;
            settings.gCoordsWindows[kWindowPreferences].Left = 210;
            settings.gCoordsWindows[kWindowPreferences].Top = 90;
        });
        program.app->Event_Open();
        ASSERT_TRUE(WindowPreferences::Exists());
        EXPECT_EQ(WindowPreferences::Instance().isVisible(), visible);
        EXPECT_EQ(WindowPreferences::Instance().geometry().topLeft(), QPoint(210, 90));
    }
    // The last App was destroyed at the end of the loop body, and its preferences window must be
    // gone with it.
    EXPECT_FALSE(WindowPreferences::Exists());
}

TEST(PreferencesInTheProgram, ThePalettesFirstButtonOpensTheElementsPageAndItsCaptionFollowsASearch)
{
    PreferencesApp program;
    program.WritePreferences([](AppSettings&) {});
    WindowEditor::CreateForStartUp();
    program.app->Event_Open();
    ASSERT_TRUE(WindowTools::Exists());
    WindowTools& tools = WindowTools::Instance();

    // Button 0 is the palette's way to the page that ShowAt(3) opens, and it also has to build the
    // window if there is none.
    tools.Tool(0)->click();
    ASSERT_TRUE(WindowPreferences::Exists());
    WindowPreferences& window = WindowPreferences::Instance();
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.TabPanelPrefs()->currentIndex(), 3);

    const QString path = program.folder.filePath(QStringLiteral("Own.txt"));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("Q7V\tVersion\r\n&\r\nGrass\t1\r\n#\r\n");
    }
    program.choosers.openAnswers = { path };
    window.ControlAs<QPushButton>(QStringLiteral("PushButtonVE2"), 9)->click();
    EXPECT_EQ(program.app->settings.gTerrainElemActual, 9);
    EXPECT_EQ(tools.Tool(0)->Caption(), program.app->settings.gTerrainElemFileSlot[9].TextButtonTools);
    // The slot's own text is compared first and the literal second, so a wrong default text can be
    // told from a caption that wasn't updated.
    EXPECT_EQ(tools.Tool(0)->Caption(), QStringLiteral("user def 3"));

    // A contextual click forgets the slot: the palette reads "elements ?".
    QMouseEvent press(
        QEvent::MouseButtonPress, QPointF(4, 4), QPointF(4, 4), Qt::RightButton, Qt::RightButton, Qt::NoModifier);
    // sendEvent delivers the press before it returns, so the caption can be checked on the next
    // line without running an event loop.
    QApplication::sendEvent(window.Control(QStringLiteral("RadioButtonVE2"), 9), &press);
    EXPECT_EQ(tools.Tool(0)->Caption(), QStringLiteral("elements ?"));
}

TEST(PreferencesInTheProgram, TheElementsPageShowsAndRefillsTheTerrainTable)
{
    PreferencesApp program;
    // The table starts hidden, so its appearance later is due to the load. With the three list
    // options off, the list has a row for each table entry, which the row counts below rely on.
    program.WritePreferences([](AppSettings& settings) {
        settings.gCoordsWindows[kWindowTerrain].VisibleAtStartup = false;
        settings.gTerrainShowHierarchical = false;
        settings.gTerrainShowOnlyUsed = false;
        settings.gTerrainAddMinusOne = false;
    });
    WindowEditor::CreateForStartUp();
    program.app->Event_Open();
    ASSERT_TRUE(WindowTerrain::Exists());
    WindowTerrain& table = WindowTerrain::Instance();
    ASSERT_FALSE(table.isVisible());

    // Another elements file loaded from the page shows the table with its elements.
    const QString path = program.folder.filePath(QStringLiteral("Own.txt"));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("Q7V\tVersion\r\n&\r\nGrass\t1\r\nHedge\t2\r\nTree\t3\r\n#\r\n");
    }
    program.choosers.openAnswers = { path };
    WindowPreferences& window = WindowPreferences::Instance();
    window.ControlAs<QPushButton>(QStringLiteral("PushButtonVE2"), 9)->click();
    ASSERT_EQ(program.app->settings.gTerrainElemActual, 9);
    EXPECT_TRUE(table.isVisible());
    EXPECT_EQ(table.List().RowCount(), program.app->gTerrainElementTable.ListAllCount());

    // The -1 entry switched on appears in the table at once.
    const int rows = table.List().RowCount();
    auto* minusOne = window.ControlAs<QCheckBox>(QStringLiteral("CheckBoxElementsAddMinusOne"));
    ASSERT_TRUE(minusOne);
    // setChecked signals only a change of state. Unchecking first guarantees that the next call is
    // a change, whatever the box showed before.
    minusOne->setChecked(false);
    minusOne->setChecked(true);
    EXPECT_EQ(table.List().RowCount(), rows + 1);

    // A new text size reaches the visible table's list.
    auto* size = window.ControlAs<QComboBox>(QStringLiteral("PopupMenuElementsFontSize"));
    ASSERT_TRUE(size);
    // Picks a size other than the current one, as a combo box reports no change when its index
    // stays the same: 16 becomes 18, and any other size becomes 16.
    const int newSize = program.app->settings.gCoordsWindows[kWindowTerrain].FontSize == 16 ? 18 : 16;
    // The popup's index is the pixel size itself, so index 16 stands for 16 pixels.
    size->setCurrentIndex(newSize);
    EXPECT_EQ(table.ListBox1()->font().pixelSize(), newSize);
}
