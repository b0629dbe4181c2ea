/*
 * Drives the application from start-up to quitting, with ScriptedDialogs answering in the user's
 * place, and checks settings, menu bar, editor window and opened documents. StartedApp builds the
 * application, puts the scripted dialogs over it and sets the preferences path; the test then
 * calls Event_Open itself where it needs a full start. Preferences come from WritePreferences,
 * from raw bytes or from a path without a file, in temporary folders. The menu bar and the editor
 * are reached through Instance() and not through the App, so a test that compares check marks over
 * several starts has to put them back in between.
 */
#include <gtest/gtest.h>

#include "app/app.h"
#include "app/documents.h"
#include "editor/menus/menubar1.h"
#include "editor/windoweditor.h"
#include "formats/preferencesfile.h"
#include "platform/systeminfo.h"
#include "platform/userdialogs.h"
#include "windows/elementsfileeditor/windowelementsfileeditor.h"
#include "windows/tools/bevelbuttontool.h"
#include "windows/tools/windowtools.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QFileInfo>
#include <QScrollBar>
#include <QTemporaryDir>

namespace {

// Records what happens to the splash window while the start-up work runs.
class SplashWatcher : public QObject {
public:
    QStringList events;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // A filter installed on the application sees the events of all its objects, so the splash
        // window is picked out by its object name.
        if (watched->objectName() == QLatin1String("WindowSplash")) {
            if (event->type() == QEvent::Show)
                events << "shown";
            if (event->type() == QEvent::Close)
                events << "closed";
        }
        // False lets the event travel on to its receiver, so watching does not alter the start-up.
        return false;
    }
};

// The preferences file as the program writes it, from defaults changed by `change`.
QString WritePreferences(const QTemporaryDir& folder, const std::function<void(AppSettings&)>& change)
{
    AppSettings settings;
    settings.SetDefaults(folder.path() + "/", "v1");
    // Runs after SetDefaults, which would otherwise overwrite the changed values.
    change(settings);
    const QString path = folder.filePath("Q7V.ini");
    QFile file(path);
    // EXPECT and not ASSERT: a failing ASSERT returns without a value, which does not compile in a
    // function that returns a path.
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    // The bytes may still be buffered here; the QFile's destructor flushes and closes the file on
    // return, before the caller starts an application on it.
    file.write(PreferencesFileContent(settings));
    return path;
}

struct StartedApp {
    // Declared first and so destroyed last: the application is gone before its folder is removed.
    QTemporaryDir folder;
    ScriptedDialogs* dialogs = nullptr;
    std::unique_ptr<App> app;
    std::unique_ptr<ScriptedDialogs> scripted;

    explicit StartedApp(const QString& preferences = {}, std::deque<bool> answers = {})
    {
        // The application is built before the scripted dialogs. These install themselves in their
        // constructor, so they are the ones in use afterwards, and they remember whichever were in
        // use before.
        app = std::make_unique<App>();
        scripted = std::make_unique<ScriptedDialogs>(); // answers in place of the real dialogs
        scripted->answers = std::move(answers);
        // Without a path given, the name of a file that does not exist in the fresh folder is
        // used, so such a start finds no preferences.
        app->SetPreferencesFilePath(preferences.isEmpty() ? folder.filePath("missing.ini") : preferences);
    }
    ~StartedApp()
    {
        // The reverse of the order of construction: the scripted dialogs hand back to their
        // predecessor while the application still exists.
        scripted.reset();
        app.reset();
    }
};

} // namespace

TEST(StartUp, SplashShowsAndClosesWhileTheStartUpWorkRuns)
{
    StartedApp started;
    SplashWatcher watcher;
    // Has to be in place before Event_Open, since the splash window is shown and closed within
    // that call.
    qApp->installEventFilter(&watcher);
    started.app->Event_Open();
    qApp->removeEventFilter(&watcher);
    // Stops the test here when events are missing, because front() and at(1) need two entries.
    ASSERT_GE(watcher.events.size(), 2);
    EXPECT_EQ(watcher.events.front(), "shown");
    EXPECT_EQ(watcher.events.at(1), "closed");
    // Passes both when there is no splash window any more and when it still exists but is hidden.
    EXPECT_FALSE(started.app->Splash() && started.app->Splash()->isVisible());
    EXPECT_FALSE(started.app->settings.gWeAreLoadingOnStart);
}

TEST(StartUp, WithoutPreferencesFileTheDefaultsHold)
{
    StartedApp started;
    started.app->Event_Open();
    const AppSettings& settings = started.app->settings;
    EXPECT_TRUE(started.scripted->questions.empty()); // the built-in descriptions are valid
    EXPECT_EQ(settings.gAppName, "Q7V");
    EXPECT_EQ(settings.gRecentOpenedActualMax, 16);
    EXPECT_EQ(settings.gRecentOpenedCount(), 0);
    ASSERT_EQ(settings.gColorThemeCount(), 2);
    EXPECT_EQ(settings.gColorThemes[0].Name, "DavevOre Theme");
    EXPECT_TRUE(settings.gColorThemes[0].IsSelected);
    // slot 0's file beside the program is missing: nothing is loaded, and the tool palette's top button says so
    EXPECT_EQ(settings.gTerrainElemActual, -1);
    EXPECT_EQ(started.app->gTerrainElementTable.ListRegularCount(), 0);
    EXPECT_EQ(WindowTools::Instance().Tool(0)->Caption(), "elements ?");
    EXPECT_FALSE(settings.gPattern[0].isNull());
    EXPECT_FALSE(settings.gTreeImageActualPict.isNull());
    EXPECT_TRUE(settings.gWeAreInFirstActivation);

    MenuBar1& menus = MenuBar1::Instance();
    // The valid indexes are 0 to 96, so the caption checked last below is that of the last item.
    // Index 1 has the singular form.
    ASSERT_EQ(menus.Array("MenuRecentSetMax").size(), 97);
    EXPECT_EQ(menus.Caption("MenuRecentSetMax", 1), "1 entry");
    EXPECT_EQ(menus.Caption("MenuRecentSetMax", 2), "2 entries");
    EXPECT_EQ(menus.Caption("MenuRecentSetMax", 96), "96 entries");
    EXPECT_EQ(menus.Item("VisibilityWindowTerrainSortByUseLevelName")->shortcut(), QKeySequence("Ctrl+Shift+Alt+L"));
}

TEST(StartUp, PreferencesWrittenAtQuitComeBackAtTheNextStart)
{
    // The folder belongs to the test and not to a StartedApp, so the file outlives the first
    // application and is there for the second.
    QTemporaryDir folder;
    const QString path = folder.filePath("Q7V.ini");
    QByteArray written;
    {
        StartedApp first(path);
        first.app->Event_Open();
        AppSettings& s = first.app->settings;
        // No file yet: exactly the defaults, but for the slot whose elements file is missing beside the program.
        AppSettings defaults;
        defaults.SetDefaults(gmGetProgramHomeFolder(), gmGetAppVersionString());
        defaults.gTerrainElemActual = -1;
        // Compares the two settings as the text the program would save, so all keys in the file
        // are covered at once.
        EXPECT_EQ(PreferencesFileContent(s), PreferencesFileContent(defaults));

        // one change in each key family
        s.gDefaultVE2Slot = 123;
        s.gKeyToolSelect[30] = "z";
        s.gRecentOpened = { RecentMapClass::FromPath("/maps/a/Map.txt"), RecentMapClass::FromPath("/maps/b/Map.txt") };
        // the entry of a window that the start-up does not build, so that no window stores its own place over it
        WindowCoordinatesClass& inspector = s.gCoordsWindows[kWindowBridgeInspector];
        inspector.Top = 50, inspector.Left = 60, inspector.Width = 500, inspector.Height = 300;
        s.gTerrainElemFileSlot[8].AbsolutePath = folder.filePath("mine.txt");
        s.gTerrainElemFileSlot[2].TextButtonTools = "VH4 ü";
        auto described = std::make_unique<TerrainElemFileStructureClass>();
        described->FileID = "XYZ";
        described->SpriteIdxColumn = 12;
        // Three steps along the successor chain lead to the place of the fourth description. The
        // chain owns its links, so the new one is moved in.
        s.gTerrainElemStructure->successor->successor->successor = std::move(described);
        // The defaults hold two themes, at indexes 0 and 1, so the added one is found at index 2
        // in the next line.
        s.gColorThemes.emplace_back().InitTheme();
        s.gColorThemes[2].Name = "Desert";
        s.gColorThemes[2].ThemeColor[18] = qRgb(0x12, 0xAB, 0x0F);
        s.gTerrainPatches->Name = "Oak";
        s.gTerrainPatches->TerrainElements[1][1] = 77;
        // Quitting is what writes the preferences; without success there would be no file to read
        // back.
        ASSERT_TRUE(first.app->QuitProgram());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // Kept in memory, because the second application works on the same path.
        written = file.readAll();
    }
    StartedApp second(path);
    second.app->Event_Open();
    AppSettings& s = second.app->settings;
    EXPECT_TRUE(second.scripted->questions.empty());
    // Equal text shows that the values read are written again unchanged. It would also be equal if
    // a changed value had been left out of the file in the first place, which is why single values
    // are checked one by one below.
    EXPECT_EQ(PreferencesFileContent(s), written);
    EXPECT_EQ(s.gDefaultVE2Slot, 123);
    ASSERT_EQ(s.gRecentOpenedCount(), 2);
    EXPECT_EQ(s.gRecentOpened[1].FullPath, "/maps/b/Map.txt");
    // The caption is the file name alone. Both recent entries are called Map.txt, so the full path
    // above is what tells them apart.
    EXPECT_EQ(MenuBar1::Instance().Caption("MenuOpenRecent", 1), "Map.txt");
    EXPECT_EQ(s.gCoordsWindows[kWindowBridgeInspector].Width, 500);
    EXPECT_EQ(s.gTerrainElemFileSlot[2].TextButtonTools, "VH4 ü");
    ASSERT_TRUE(s.gTerrainElemStructure->successor->successor->successor);
    EXPECT_EQ(s.gTerrainElemStructure->successor->successor->successor->SpriteIdxColumn, 12);
    ASSERT_EQ(s.gColorThemeCount(), 3);
    EXPECT_EQ(MenuBar1::Instance().Caption("MenuItemColorTheme", 2), "Desert");
    EXPECT_EQ(s.gTerrainPatches->TerrainElements[1][1], 77);
    EXPECT_FALSE(s.gTreeImageActualPict.isNull()) << "the built-in sample tree the file names";
}

namespace {

// Every checked item of the menu bar, by name (with its index for the members of an item array), sorted.
std::string CheckedItems()
{
    const MenuBar1& menus = MenuBar1::Instance();
    QStringList checked;
    // An item outside any array has a negative index and appears by its bare name, as
    // LayersBGMShow; a member of an array gets its index added, as MenuItemColorTheme(0).
    for (const QAction* item : menus.AllItems())
        if (item->isCheckable() && item->isChecked())
            checked << (menus.IndexOf(item) < 0 ? menus.NameOf(item)
                                                : menus.NameOf(item) + QString("(%1)").arg(menus.IndexOf(item)));
    // Makes the result independent of the order of the items in the menus.
    checked.sort();
    return checked.join(' ').toStdString();
}

// The check marks of every item, to start each case from the bar as the program builds it; the items
// that start-up adds (the recent list's lengths, the colour themes) start unchecked.
QHash<const QAction*, bool> CheckMarks()
{
    QHash<const QAction*, bool> marks;
    // The marks are keyed by the item's address, so an item created after this call is not found
    // in the table later.
    for (const QAction* item : MenuBar1::Instance().AllItems())
        marks.insert(item, item->isChecked());
    return marks;
}

void RestoreCheckMarks(const QHash<const QAction*, bool>& marks)
{
    for (QAction* item : MenuBar1::Instance().AllItems())
        item->setChecked(marks.value(item, false));
}

std::string Sorted(QStringList names)
{
    // The same sorting and joining as in CheckedItems, so comparing the two strings compares the
    // sets of names, and a failure prints both lists.
    names.sort();
    return names.join(' ').toStdString();
}

} // namespace

// The editor window exists before the start-up work, but it opens after the preferences file was read:
// every check mark of the menu bar, the editor's defaults and its place come from that file. The
// marks stand before any menu is shown, and the enabling pass before a menu opens adds only the
// application's own (the length of the recent list, the display of the terrain table).
TEST(StartUp, EditorOpensWithTheSettingsOfThePreferencesFile)
{
    struct Case {
        const char* name;
        int rectsOrPolygons;
        bool colouring;
        bool roofNumbers;
        QStringList checked;
    };
    // The marks expected in all three cases; each case adds those that its own settings lead to.
    const QStringList always = { "MenuVisibilityGridNone", "MenuVisibilityNumbersOff", "MenuVisibilityBordersOn",
        "LayersBGMShow", "MenuItemColorTheme(0)" };
    const QHash<const QAction*, bool> built = CheckMarks();
    // Covers the three values of gShowRectsOrPolygons: 0 checks the item for rectangles, 1 the one
    // for polygons and 2 the one for both.
    for (const Case& c : {
             Case { "polygons, colours, roof numbers", 1, true, true,
                 { "LayersColorShow", "ShowPolygonsOnly", "RoofIndexShow" } },
             Case { "both outlines, no colours", 2, false, false, { "ShowRectanglesAndPolygons", "RoofIndexHide" } },
             Case { "rectangles", 0, false, false, { "ShowRectanglesOnly", "RoofIndexHide" } },
         }) {
        SCOPED_TRACE(c.name);
        RestoreCheckMarks(built);
        QTemporaryDir folder;
        const QString preferences = WritePreferences(folder, [&](AppSettings& s) {
            s.gShowRectsOrPolygons = c.rectsOrPolygons;
            s.gLayerTerrainColoringByDefault = c.colouring;
            // The two roof settings are kept as opposites, so one of the two menu items is
            // checked: with roofNumbers true, show is true and hide is false.
            s.RoofIndexShowChecked = c.roofNumbers;
            s.RoofIndexHideChecked = !c.roofNumbers;
            s.gDefaultElevation = 37;
            s.gDefaultTerrainElement = 12;
            s.gPreferedShowCoordinates = false;
            s.gLiveScroll = false;
            s.gFloodFillColorRedTolerance = 90;
            s.gCoordsWindows[kWindowEditor].Left = 70;
            s.gCoordsWindows[kWindowEditor].Top = 80;
            s.gCoordsWindows[kWindowEditor].Width = 700;
            s.gCoordsWindows[kWindowEditor].Height = 500;
        });
        StartedApp started(preferences);
        started.app->PrepareStartUp();
        started.app->Event_Open();

        // Compared before RefreshEnabling, which adds further marks; after it this list would be
        // too short.
        EXPECT_EQ(CheckedItems(), Sorted(always + c.checked));
        MenuBar1::Instance().RefreshEnabling(&WindowEditor::Instance());
        // The 16 is the default length of the recent list, which the preferences of these cases
        // leave as it is.
        EXPECT_EQ(CheckedItems(),
            Sorted(always + c.checked
                + QStringList { "MenuRecentSetMax(16)", "VisibilityWindowTerrainCategoriesItalics",
                    "VisibilityWindowTerrainShowCategory", "VisibilityWindowTerrainShowUnsedAndUsed" }));
        const AppSettings& settings = started.app->settings;
        EXPECT_EQ(settings.gShowRectsOrPolygons, c.rectsOrPolygons);
        // The file holds the default for colouring; this checks that the start carried it over
        // into the state of the active layer.
        EXPECT_EQ(settings.gLayerActiveFalschfarben, c.colouring);
        EXPECT_TRUE(settings.gLayerActiveBGM);

        const WindowEditor& editor = WindowEditor::Instance();
        const WindowEditorState& state = editor.state;
        EXPECT_EQ(state.thisSelectedElevation, 37);
        EXPECT_EQ(state.thisSelectedTerrain, 12);
        EXPECT_FALSE(state.thisCoordinatesOn);
        EXPECT_EQ(state.thisFloodFillRedTolerance, 90);
        EXPECT_EQ(state.thisRoofNumbering, c.roofNumbers);
        // QRect takes left, top, width, height, so Left 70 comes before Top 80.
        EXPECT_EQ(editor.geometry(), QRect(70, 80, 700, 500));
        // With gLiveScroll off, no scroll bar may track: a bar then reports its new value when the
        // slider is released, not during the drag.
        for (const QScrollBar* bar : editor.findChildren<QScrollBar*>())
            EXPECT_FALSE(bar->hasTracking()) << bar->objectName().toStdString();
        EXPECT_TRUE(editor.isVisible());
    }
}

TEST(StartUp, PreferencesBesideTheProgramAreReadWhileTheUserFolderIsMissing)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    // qgetenv gives a null array for an unset variable and an empty one for a variable set to
    // nothing; the end of the test uses that difference to put back exactly what was there.
    const QByteArray previous = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath("config")));
    App app;
    app.settings.gPreferencesFileName = "Q7V.ini";
    const QString userFolder = gmGetPreferencesFolder();
    // Confirms that the changed variable took effect before anything is created, so the folder
    // made below lies inside the temporary one.
    ASSERT_TRUE(userFolder.startsWith(home.filePath("config")));

    // The order of these calls matters: the plain call must come while the user's folder is
    // missing, the call with true creates the folder, and the last plain call then gives a
    // different path from the first.
    EXPECT_EQ(app.PreferencesFilePath(), gmGetProgramHomeFolder() + "Q7V.ini");
    EXPECT_FALSE(QFileInfo::exists(userFolder)) << "reading makes no folder";
    EXPECT_EQ(app.PreferencesFilePath(true), userFolder + "/Q7V.ini");
    EXPECT_TRUE(QFileInfo(userFolder).isDir()) << "writing makes the user's folder";
    EXPECT_EQ(app.PreferencesFilePath(), userFolder + "/Q7V.ini") << "once it exists, the user's file is read";

    if (previous.isNull())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", previous);
}

TEST(StartUp, DamagedOrForeignPreferencesStillStartAndQuit)
{
    QByteArray noise;
    quint32 state = 2024;
    for (int i = 0; i < 4096; ++i) {
        // Unsigned arithmetic wraps at 32 bits, so each run produces the same bytes. From 2024 the
        // first state is 131874305, whose top byte is 7. The top byte is taken because the low
        // bits of such a generator repeat after short periods.
        state = state * 1103515245u + 12345u;
        noise += char(state >> 24);
    }
    struct Case {
        const char* name;
        QByteArray content;
    };
    for (const auto& [name, content] : { Case { "binary noise", noise },
             Case { "another program's settings", "[General]\ngeometry=@ByteArray(x)\nname = value\n" },
             Case { "absurd numbers and a damaged description",
                 "4 = 3\n1503 = /no/such/file.txt\n161 = 0\n64 = -5\n1610 = 14\n1611 = 999999\n1012 = -70000\n" } }) {
        SCOPED_TRACE(name);
        QTemporaryDir folder;
        const QString path = folder.filePath("Q7V.ini");
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        // Closes the file so that its content is on disk before the start; the same object is
        // opened again after quitting to read what replaced it.
        file.close();
        StartedApp started(path); // every repair question is answered No
        started.app->Event_Open();
        const AppSettings& s = started.app->settings;
        EXPECT_FALSE(s.gWeAreLoadingOnStart);
        EXPECT_FALSE(started.app->Splash() && started.app->Splash()->isVisible());
        // Whatever slot number the file held, the result must be -1 for no loaded file or a number
        // up to 10.
        EXPECT_GE(s.gTerrainElemActual, -1);
        EXPECT_LE(s.gTerrainElemActual, 10);
        // Both counts must come out positive even where the file holds zero or negative numbers.
        EXPECT_GT(s.gProgressBarStepCount, 0);
        EXPECT_GT(s.gMaxMenuItemCount, 0);
        EXPECT_TRUE(started.app->QuitProgram());
        // quitting put a file of the program's own in place of the damaged one
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_TRUE(file.readAll().startsWith("// this is the preferences file of Q7V"));
    }
}

TEST(StartUp, OnlyTheDamagedStructureDescriptionIsOfferedForRepair)
{
    QTemporaryDir folder;
    const QString preferences = WritePreferences(
        folder, [](AppSettings& settings) { settings.gTerrainElemStructure->successor->LevelColumn = 41; });
    // The script holds a single Yes. A second question would be answered No and would also break
    // the count of questions below.
    StartedApp started(preferences, { true });
    started.app->Event_Open();
    // An assertion, since the next line reads the first element.
    ASSERT_EQ(started.scripted->questions.size(), 1u);
    EXPECT_TRUE(started.scripted->questions[0].startsWith("The VH3 terrain element file structure description"));
    // Checks the description itself, so asking the question is not enough: the Yes must have led
    // to a valid structure.
    EXPECT_TRUE(started.app->settings.gTerrainElemStructure->successor->CheckForValidVH3Structure());
}

TEST(StartUp, ElementsFileOfTheLastSlotIsLoaded)
{
    QTemporaryDir folder;
    const QString elements = folder.filePath("Mine.txt");
    QFile file(elements);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The lines between the one with "&" and the one with "#" are the entries, here Grass and Mud,
    // which gives the 2 expected below.
    file.write(
        "Q7V\tterrain elements\r\n&\r\nGrass\t1\t0\t0\tground\t00FF00\t0\r\nMud\t2\t0\t0\tground\t806040\t0\r\n#\r\n");
    file.close();
    struct Case {
        int slot;
        QString path;
        int actual;
        int entries;
    };
    // Slot 7 names the file written above and loads its two entries. An empty path and a path
    // without a file both end with no active slot (-1) and an empty table.
    for (const Case& test :
        { Case { 7, elements, 7, 2 }, Case { 9, QString(), -1, 0 }, Case { 0, folder.filePath("none.txt"), -1, 0 } }) {
        // Each round writes the same preferences file anew; opening it for writing empties it
        // first, so nothing remains from the round before.
        const QString preferences = WritePreferences(folder, [&](AppSettings& settings) {
            settings.gTerrainElemActual = test.slot;
            // Guards the array access: a slot number at or beyond the count has no element to take
            // a path.
            if (test.slot < kTerrainElemFileSlotCount)
                settings.gTerrainElemFileSlot[std::size_t(test.slot)].AbsolutePath = test.path;
        });
        StartedApp started(preferences);
        started.app->Event_Open();
        EXPECT_EQ(started.app->settings.gTerrainElemActual, test.actual) << test.slot;
        EXPECT_EQ(started.app->gTerrainElementTable.ListRegularCount(), test.entries) << test.slot;
    }
}

TEST(Activation, NothingDuringStartUpThenTheFirstOnlyClearsTheFlag)
{
    StartedApp started;
    AppSettings& settings = started.app->settings;
    // Event_Open is not called in this test, so the two flags are set by hand to the state of a
    // running start-up.
    settings.gWeAreLoadingOnStart = true;
    settings.gWeAreInFirstActivation = true;
    started.app->Event_Activate();
    // An activation during loading must not use up the first one; the flag falls with the next
    // activation, once loading is over.
    EXPECT_TRUE(settings.gWeAreInFirstActivation);
    settings.gWeAreLoadingOnStart = false;
    started.app->Event_Activate();
    EXPECT_FALSE(settings.gWeAreInFirstActivation);
}

TEST(Documents, HandedOverFilesOpenTheirDataFile)
{
    QTemporaryDir folder;
    const QString base = folder.filePath("Foo");
    struct Case {
        QString document;
        QString dataFile;
    };
    // No data file exists yet, so the document's ending, in whichever case, is replaced by .TXT,
    // while .txt and .tga names are returned as they are. A .los file gives the empty text, and a
    // name made up of nothing but an ending is left alone.
    for (const auto& [document, dataFile] : {
             Case { base + ".bgm", base + ".TXT" },
             Case { base + ".Rfm", base + ".TXT" },
             Case { base + ".OVM", base + ".TXT" },
             Case { base + ".txt", base + ".txt" },
             Case { base + ".tga", base + ".tga" },
             Case { base + ".los", QString() },
             Case { ".bgm", ".bgm" },
         })
        EXPECT_EQ(DataFileForDocument(document), dataFile) << document.toStdString();

    // a data file written in lower case is found from an upper-case name
    QFile lower(base + ".txt");
    // Created after the table above, whose cases expect the upper-case ending because no file is
    // there.
    ASSERT_TRUE(lower.open(QIODevice::WriteOnly));
    lower.close();
    EXPECT_EQ(DataFileForDocument(base + ".MMM"), base + ".txt");
}

TEST(Documents, LosFileAsksForTheDataFile)
{
    StartedApp started;
    int asked = 0;
    // Takes the place of the file choice and counts its calls, so the test can tell which
    // documents asked.
    started.app->chooseDataFile = [&asked] {
        ++asked;
        return QString("/maps/Chosen.txt");
    };
    started.app->Event_OpenDocument("/maps/Foo.los");
    started.app->Event_OpenDocument("/maps/Foo.BGM");
    // Two documents were opened but one question asked: Foo.BGM leads to Foo.TXT by its name
    // alone.
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(started.app->OpenedMaps(), QStringList({ "/maps/Chosen.txt", "/maps/Foo.TXT" }));
}

namespace {

// A window with unsaved work that asks before it closes, as the editor does.
class UnsavedWindow : public QWidget {
protected:
    void closeEvent(QCloseEvent* event) override
    {
        // False stands for Cancel. Ignoring the event then keeps the window open, and an event
        // left accepted lets it close.
        if (!Dialogs().AskUserUnsavedChanges("The map has unsaved changes."))
            event->ignore();
    }
};

} // namespace

TEST(Quit, CancelledAtTheUnsavedChangesQuestionClearsTheQuitFlag)
{
    // One answer for each attempt to quit: false cancels the first, true lets the second go on
    // without saving.
    StartedApp started({}, { false, true });
    started.app->SetPreferencesFilePath(started.folder.filePath("written.ini"));
    UnsavedWindow window;
    window.show();
    EXPECT_FALSE(started.app->QuitProgram());
    EXPECT_FALSE(started.app->settings.gAppIsQuitting);
    EXPECT_TRUE(window.isVisible());
    // A cancelled quit must not write preferences. That the file is missing here also makes its
    // existence after the second attempt meaningful.
    EXPECT_FALSE(QFileInfo::exists(started.folder.filePath("written.ini")));

    EXPECT_TRUE(started.app->QuitProgram());
    EXPECT_TRUE(started.app->settings.gAppIsQuitting);
    EXPECT_FALSE(window.isVisible());
    EXPECT_TRUE(QFileInfo::exists(started.folder.filePath("written.ini"))); // quitting writes the preferences
}

TEST(EditorWindow, ClosingItHidesTheElementsFileEditorUnlessTheProgramQuits)
{
    StartedApp started;
    WindowEditor& editor = WindowEditor::CreateForStartUp();
    WindowElementsFileEditor& elements = WindowElementsFileEditor::Instance();
    elements.show();
    // The quitting case comes first because it leaves the elements window visible, so the same
    // window can serve the second case. In the other order it would already be hidden.
    started.app->settings.gAppIsQuitting = true;
    editor.Event_Close();
    EXPECT_TRUE(elements.isVisible());

    started.app->settings.gAppIsQuitting = false;
    editor.Event_Close();
    EXPECT_FALSE(elements.isVisible());
}
