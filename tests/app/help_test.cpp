/*
 * Runs the whole program against a throwaway preferences file and checks how the help window is
 * opened, placed, closed and restored. Each test that needs the program builds a StartedProgram,
 * then drives the window through menu commands, OpenHelpAt or palette buttons and reads the result
 * back through List, Shown and Place. The windows are reached through Instance and Exists, so
 * tests share them by name and not by pointer. A closed window is gone only once its deferred
 * delete has run, so EndClosedWindows has to come before a test asks whether the window exists.
 */
#include <gtest/gtest.h>

#include "app/app.h"
#include "app/menuapplication.h"
#include "editor/menus/editcaptions.h"
#include "editor/menus/menubar1.h"
#include "editor/windoweditor.h"
#include "formats/preferencesfile.h"
#include "platform/userdialogs.h"
#include "windows/help/helptopiclist.h"
#include "windows/help/helptopics.h"
#include "windows/help/windowhelp.h"
#include "windows/tools/windowtools.h"

#include <QApplication>
#include <QFile>
#include <QGroupBox>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The running program on a preferences file written from defaults changed by `change`, its menu handlers bound.
struct StartedProgram {
    // Declared first so that it is destroyed last: the folder with the preferences file outlives
    // the application that uses it.
    QTemporaryDir folder;
    std::unique_ptr<App> app;
    std::unique_ptr<ScriptedDialogs> dialogs;

    // The change goes into the settings before they are written, so a test's values reach the
    // program through the file, as a user's saved preferences would. An empty function leaves the
    // defaults.
    explicit StartedProgram(const std::function<void(AppSettings&)>& change = {})
    {
        AppSettings settings;
        settings.SetDefaults(folder.path() + "/", "v1");
        if (change)
            change(settings);
        const QString path = folder.filePath("Q7V.ini");
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(PreferencesFileContent(settings));
        // Closing flushes the content to disk; without it the program could find an empty or
        // partial file at start-up.
        file.close();
        app = std::make_unique<App>();
        dialogs = std::make_unique<ScriptedDialogs>();
        // The path, the menu handlers and the editor window are all in place before Event_Open
        // runs the start-up.
        app->SetPreferencesFilePath(path);
        BindApplicationMenuHandlers(MenuBar1::Instance(), ApplicationMenuContextFor(*app));
        WindowEditor::Instance();
        app->Event_Open();
    }
    ~StartedProgram()
    {
        // The dialogs are released while the application still exists, the reverse of the order in
        // which the two were made.
        dialogs.reset();
        app.reset();
    }

    // A reference into the live settings: a test can read what the window stored or change it
    // before InitMe. It is valid only as long as the application lives.
    WindowCoordinatesClass& Entry() const { return app->settings.gCoordsWindows[kWindowHelp]; }
};

// Asks the window for its list on each call, because a reference kept across a close would dangle.
// It also makes the window when there is none, so check Exists before calling it.
HelpTopicList& List()
{
    return *WindowHelp::Instance().ListBoxMainLeft();
}

// Titles of the group boxes not hidden, in control order. A test expects exactly one title, which
// proves both that the right topic is shown and that the previous one was hidden.
QStringList Shown()
{
    QStringList shown;
    WindowHelp& help = WindowHelp::Instance();
    // isHidden looks at the box's own flag, whereas isVisible would also be false for every box
    // while the window itself is not shown.
    for (int position = 0; position < help.ControlCount(); ++position)
        if (auto* box = qobject_cast<QGroupBox*>(help.ControlAt(position).widget); box && !box->isHidden())
            shown << box->title();
    return shown;
}

// Where the user put the window: the place of its client area, as the window layout keeps it.
void MoveTo(int left, int top)
{
    WindowHelp& help = WindowHelp::Instance();
    help.setGeometry(QRect(QPoint(left, top), help.geometry().size()));
}

// The counterpart of MoveTo: geometry leaves out the window frame, so the two compare exactly
// whatever the title bar's height.
QPoint Place()
{
    return WindowHelp::Instance().geometry().topLeft();
}

// Delivers the pending deletes of all objects, as the null receiver stands for any. Outside a
// running event loop processEvents does not deliver them, so the closed window would still exist.
void EndClosedWindows()
{
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

TEST(Help, MenuItemsOpenTheirTopicsAtTheSavedPlaceExceptTheNews)
{
    StartedProgram program;
    struct Case {
        const char* item;
        int row;
        const char* topic;
        bool savedPlace;
    };
    for (auto [item, row, topic, savedPlace] : { Case { "HelpMapSizes", 2, "Map sizes", true },
             { "HelpKnownLimits", 3, "Limits", true }, { "HelpDesignRules", 5, "Map-data design rules", true },
             { "HelpTerrainFileEditing", 7, "Editing Terrain-Element files", true },
             { "HelpRecommPerfSettings", 9, "Performance MacOS-X", true },
             { "HelpWindowTools", 11, "Window \"Tools\"", true },
             { "HelpNews2012MenuItem", 0, "News Q7V v1.19 (2013)", false } }) {
        // the user moved the window since it was last placed
        WindowHelp::Instance().show();
        // A place that differs from the default 100, 100, so the check below can tell whether the
        // command moved the window or left it alone.
        MoveTo(333, 222);
        // Row 4 is in none of the cases, so the expected row can only come from the command.
        List().SetListIndex(4);
        EXPECT_TRUE(MenuBar1::Instance().Dispatch(QString::fromLatin1(item), -1, &WindowEditor::Instance())) << item;
        WindowHelp& help = WindowHelp::Instance();
        EXPECT_TRUE(help.isVisible()) << item;
        EXPECT_EQ(List().ListIndex(), row) << item;
        EXPECT_EQ(Shown(), QStringList { QString::fromLatin1(topic) }) << item;
        EXPECT_EQ(Place(), savedPlace ? QPoint(100, 100) : QPoint(333, 222)) << item;
        EXPECT_EQ(help.ContentSize(), QSize(728, 415)) << item;
    }
    EXPECT_FALSE(List().Expanded(kHelpRowToolsFolder)) << "the tools topic opens the folder's own page";

    // a closed window is made anew for the command
    WindowHelp::Instance().close();
    EndClosedWindows();
    // Without this the next check could pass on the old window instead of a new one.
    ASSERT_FALSE(WindowHelp::Exists());
    MenuBar1::Instance().Dispatch("HelpMapSizes", -1, &WindowEditor::Instance());
    ASSERT_TRUE(WindowHelp::Exists());
    EXPECT_TRUE(WindowHelp::Instance().isVisible());
    EXPECT_EQ(List().ListIndex(), kHelpRowMapSizes);
}

TEST(Help, OtherWindowsOpenTheirRows)
{
    StartedProgram program;
    struct Case {
        int row;
        bool savedPlace;
        const char* topic;
    };
    // meta comments, the elements file editor's two, the preferences' performance button, bulk replacement
    for (auto [row, savedPlace, topic] : { Case { 4, true, "Expansions" }, { 6, true, "Terrain-Element files" },
             { 7, true, "Editing Terrain-Element files" }, { 9, false, "Performance MacOS-X" },
             { 10, true, "Bulk replacement" } }) {
        // Moved before each case, since a case with savedPlace true leaves the window at 100, 100,
        // where the next one could not show a difference.
        MoveTo(300, 250);
        EXPECT_TRUE(OpenHelpAt(row, savedPlace));
        EXPECT_EQ(List().ListIndex(), row);
        EXPECT_EQ(Shown(), QStringList { QString::fromLatin1(topic) });
        EXPECT_EQ(Place(), savedPlace ? QPoint(100, 100) : QPoint(300, 250)) << row;
    }
}

TEST(Help, ToolButtonsOpenTheirToolPages)
{
    // Buttons 1 to 30 map to the button number plus 11, the row of the tools folder: button 8
    // gives row 19. Anything outside that range gives -1. The rows hold only while the folder is
    // expanded.
    EXPECT_EQ(HelpRowOfToolButton(0), -1) << "button 0 opens the preferences, never help";
    EXPECT_EQ(HelpRowOfToolButton(1), 12);
    EXPECT_EQ(HelpRowOfToolButton(8), 19);
    EXPECT_EQ(HelpRowOfToolButton(30), 41);
    EXPECT_EQ(HelpRowOfToolButton(31), -1);
    EXPECT_EQ(HelpRowOfToolButton(-1), -1);

    StartedProgram program;
    WindowHelp::Instance().close();
    EndClosedWindows();
    // as the palette's Alt-click opens them: where the window is, the folder expanded when it is collapsed
    ASSERT_TRUE(OpenHelpAt(HelpRowOfToolButton(1), false));
    EXPECT_TRUE(List().Expanded(kHelpRowToolsFolder));
    // The collapsed list has 13 rows; the tools folder adds 32 pages, which makes 45 and moves
    // "File formats" from row 12 to row 44.
    EXPECT_EQ(List().ListCount(), 45);
    EXPECT_EQ(List().ListIndex(), 12);
    EXPECT_EQ(Shown(), QStringList { "Terrain pointing" });
    List().SetExpanded(44, true); // "File formats" open too
    ASSERT_TRUE(OpenHelpAt(HelpRowOfToolButton(30), false));
    // 45 rows plus the three file format pages. Had the call toggled the folder instead of only
    // expanding it, its 32 pages would be missing.
    EXPECT_EQ(List().ListCount(), 48) << "an expanded folder stays as it is";
    EXPECT_EQ(List().ListIndex(), 41);
    EXPECT_EQ(Shown(), QStringList { "Roof erase tool" });
    // With the folder collapsed the list is too short to have a row 41, so the call must expand it
    // before it selects.
    List().SetExpanded(kHelpRowToolsFolder, false);
    ASSERT_TRUE(OpenHelpAt(HelpRowOfToolButton(30), false));
    EXPECT_EQ(List().ListIndex(), 41);
    EXPECT_EQ(List().RowText(44), "File formats");
}

TEST(Help, AltClickOnAPaletteButtonOpensItsToolPageAndKeepsTheTool)
{
    StartedProgram program;
    WindowHelp::Instance().close();
    EndClosedWindows();
    WindowTools& tools = WindowTools::Instance();
    // Stands in for the keyboard state, so that the palette takes every button press below as an
    // Alt-click.
    tools.isAltClick = [] { return true; };
    // Taken before the first click, to compare with the mode after all three.
    const int mode = WindowEditor::Instance().state.thisMode;
    struct Case {
        int button;
        int row;
        const char* page;
    };
    // The first case starts with no window and so has to make it and expand the folder; the other
    // two find both ready and must leave the 45 rows as they are.
    for (auto [button, row, page] :
        { Case { 1, 12, "Terrain pointing" }, { 30, 41, "Roof erase tool" }, { 8, 19, "Terrain flood fill tool" } }) {
        tools.BevelButtonToolAction(button);
        ASSERT_TRUE(WindowHelp::Exists()) << button;
        EXPECT_TRUE(WindowHelp::Instance().isVisible()) << button;
        EXPECT_TRUE(List().Expanded(kHelpRowToolsFolder)) << button;
        EXPECT_EQ(List().ListCount(), 45) << button;
        EXPECT_EQ(List().ListIndex(), row) << button;
        EXPECT_EQ(Shown(), QStringList { QString::fromLatin1(page) }) << button;
    }
    EXPECT_EQ(WindowEditor::Instance().state.thisMode, mode) << "an Alt-click does not switch the tool";
    // button 0 opens the preferences, never help
    WindowHelp::Instance().close();
    // The window must be gone first, or the check could not tell that button 0 leaves help
    // unopened.
    EndClosedWindows();
    tools.BevelButtonToolAction(0);
    EXPECT_FALSE(WindowHelp::Exists());
}

TEST(Help, StartUpMakesTheWindowShownAsSaved)
{
    {
        // The inner block ends this program before the second one starts, so the window found
        // later belongs to the second run.
        StartedProgram program([](AppSettings& s) {
            s.gCoordsWindows[kWindowHelp].VisibleAtStartup = true;
            s.gCoordsWindows[kWindowHelp].Left = 210;
            s.gCoordsWindows[kWindowHelp].FontSize = 13;
        });
        ASSERT_TRUE(WindowHelp::Exists());
        EXPECT_TRUE(WindowHelp::Instance().isVisible());
        EXPECT_EQ(Place().x(), 210);
        EXPECT_EQ(WindowHelp::Instance().Control("EditFieldDesignRules")->font().pointSize(), 13);
        // start-up stores nothing of its own placing
        EXPECT_EQ(program.Entry().Left, 210);
    }
    EXPECT_FALSE(WindowHelp::Exists()) << "the application takes its windows with it";

    StartedProgram hidden;
    // With default preferences start-up still makes the window, but leaves it hidden.
    ASSERT_TRUE(WindowHelp::Exists());
    EXPECT_FALSE(WindowHelp::Instance().isVisible());
}

TEST(Help, AWindowShownAtStartUpComesInFrontOfTheEditor)
{
    StartedProgram program([](AppSettings& s) { s.gCoordsWindows[kWindowHelp].VisibleAtStartup = true; });
    // A map handed over at start-up brings the editor to the front, as opening a map does.
    WindowEditor::Instance().ShowMeNow();
    QCoreApplication::processEvents();
    // A precondition: if the editor were not in front here, the last check would prove nothing.
    // Activation arrives as an event, hence the processEvents call before each look.
    ASSERT_EQ(QApplication::activeWindow(), &WindowEditor::Instance());
    // After it the windows that the start-up showed come in front of it again.
    program.app->BringStartUpWindowsForward();
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::activeWindow(), &WindowHelp::Instance());
}

TEST(Help, RestoringTheScreenLayoutPutsTheWindowBack)
{
    StartedProgram program;
    program.Entry().Left = 400;
    program.Entry().Width = 600;
    // Changing the entry alone does not move the window; InitMe applies it.
    WindowHelp::Instance().InitMe();
    EXPECT_EQ(Place().x(), 400);
    MenuBar1::Instance().Dispatch("MenuVisibilityRestoreScreen", -1, &WindowEditor::Instance());
    EXPECT_EQ(Place(), QPoint(100, 100));
    EXPECT_EQ(WindowHelp::Instance().ContentSize(), QSize(728, 415));
    // The restore resets the stored entry as well as the window on screen.
    EXPECT_EQ(program.Entry().Left, 100);

    // with the window closed, the restore makes it (hidden)
    WindowHelp::Instance().close();
    EndClosedWindows();
    MenuBar1::Instance().Dispatch("MenuVisibilityRestoreScreen", -1, &WindowEditor::Instance());
    ASSERT_TRUE(WindowHelp::Exists());
    EXPECT_FALSE(WindowHelp::Instance().isVisible());
}

TEST(Help, CtrlWClosesTheWindowWhichStoresItsPlaceAndComesBackFresh)
{
    StartedProgram program;
    ASSERT_TRUE(OpenHelpAt(kHelpRowLimits, true));
    WindowHelp* help = &WindowHelp::Instance();
    List().SetExpanded(kHelpRowFileFormatsFolder, true);
    // The stored height is that of the content, so whatever the window has beyond its content is
    // added here; the content then comes out at exactly 380.
    help->setGeometry(120, 140, 640, 380 + (help->height() - help->ContentSize().height()));
    help->activateWindow();
    QApplication::processEvents();
    ASSERT_EQ(QApplication::activeWindow(), help);
    // Brings the enabled states up to date for the help window, now the active one, before Close
    // is checked and its shortcut pressed.
    MenuBar1::Instance().RefreshEnabling(help);
    EXPECT_TRUE(MenuBar1::Instance().IsEnabled("MenuFileClose"));

    QTest::keyClick(help, Qt::Key_W, Qt::ControlModifier);
    EndClosedWindows();
    EXPECT_FALSE(WindowHelp::Exists());
    EXPECT_EQ(QRect(program.Entry().Left, program.Entry().Top, program.Entry().Width, program.Entry().Height),
        QRect(120, 140, 640, 380));
    EXPECT_TRUE(WindowEditor::Exists()) << "the editor window stays open";

    // the next use builds it anew: folders collapsed, the news selected, at the stored place
    WindowHelp& fresh = WindowHelp::Instance();
    // 13 rows means both folders are collapsed; the file formats folder expanded above would have
    // made it 16.
    EXPECT_EQ(List().ListCount(), 13);
    EXPECT_EQ(List().ListIndex(), 0);
    EXPECT_EQ(Place(), QPoint(120, 140));
    EXPECT_EQ(fresh.ContentSize(), QSize(640, 380));
}

TEST(Help, ComingToTheFrontGivesTheEditItemsTheirPlainCaptions)
{
    StartedProgram program;
    MenuBar1& menus = MenuBar1::Instance();
    // Sets a caption other than the plain one, so that the change below is visible.
    SetMenubarItemEditCaptions(menus, 25, false, false, false);
    ASSERT_EQ(menus.Caption("EditCut"), "Cut Roof");
    ASSERT_TRUE(OpenHelpAt(kHelpRowNews, false));
    // The captions change when the window becomes active, so the activation event has to be
    // delivered first.
    QApplication::processEvents();
    EXPECT_EQ(menus.Caption("EditCut"), "Cut");
    EXPECT_EQ(menus.Caption("EditDefineRoof"), "Define as Roof");
}
