/*
 * Drives the preferences window through its own lookups and through real Qt clicks, then compares
 * control states with settings, or settings with the controls just changed. Most tests take fresh
 * settings from Defaults(), adjust them, and only then construct the window, because construction
 * fills the controls from them. Services are lambdas that count or record calls, so a test can see
 * what the window asked of the rest of the program. Controls are found by name plus array index,
 * with -1 meaning a control that is not in an array. The handler trace and the application
 * settings and services are static in WindowPreferences, so a test that sets them must reset them
 * before its locals go.
 */
#include <gtest/gtest.h>

#include "formats/elementsfile.h"
#include "formats/preferencesfile.h"
#include "model/appsettings.h"
#include "platform/userdialogs.h"
#include "resources/pictures.h"
#include "windows/preferences/preferencescanvas.h"
#include "windows/preferences/windowpreferences.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>

#include <algorithm>
#include <map>
#include <memory>

namespace {

// Returns a fresh object, so a change in one test cannot reach another. The folder given here
// comes back in the controls: slot 0 of the terrain elements shows "/q7v/VE2Elements.txt" after
// filling.
AppSettings Defaults()
{
    AppSettings settings;
    settings.SetDefaults(QStringLiteral("/q7v/"), QStringLiteral("v1.0"));
    // Closing a window stores its placement only while this is false, so a test about stored
    // placements depends on it.
    settings.gWeAreLoadingOnStart = false; // the program has started
    return settings;
}

// Every handler the windows run, in order, while the recorder lives.
struct HandlerRecorder {
    // Handler name and array index in the order of the calls. The index is -1 for a control
    // outside an array.
    std::vector<std::pair<QString, int>> calls;
    HandlerRecorder()
    {
        // The callback captures this, so the recorder has to stay at its address while it is
        // registered. The trace is static and serves windows built later too, which lets a
        // recorder made before the window catch the handlers run during construction.
        WindowPreferences::SetHandlerTrace(
            [this](const QString& handler, int index) { calls.emplace_back(handler, index); });
    }
    // An empty function removes the callback. Without this the static trace would still point into
    // the destroyed recorder, and the next window would write through it.
    ~HandlerRecorder() { WindowPreferences::SetHandlerTrace({}); }
    // Ignores the index, so a handler run once for each member of a four-member array counts as 4.
    int Count(const QString& handler) const
    {
        return int(std::count_if(calls.begin(), calls.end(), [&](const auto& call) { return call.first == handler; }));
    }
};

QString RowText(const WindowPreferences& window, const char* name)
{
    const auto* popup = window.ControlAs<QComboBox>(QString::fromLatin1(name));
    return popup ? popup->currentText() : QStringLiteral("<none>");
}

// Qt uses -1 for a pop-up with no chosen row, which several tests expect. A failed lookup
// therefore gives -99, so a mistyped name cannot pass as "no row".
int Row(const WindowPreferences& window, const char* name)
{
    const auto* popup = window.ControlAs<QComboBox>(QString::fromLatin1(name));
    return popup ? popup->currentIndex() : -99;
}

// A failed lookup reads as unchecked. Asking for QAbstractButton lets one helper serve check boxes
// and radio buttons alike.
bool Checked(const WindowPreferences& window, const char* name, int index = -1)
{
    const auto* button = window.ControlAs<QAbstractButton>(QString::fromLatin1(name), index);
    return button && button->isChecked();
}

// Scans the whole array instead of stopping at the first checked member, so it also proves that
// the members exclude each other. With members 1 and 3 both checked it records a failure and
// returns 3; with none checked it returns -1. The cast requires an array made of buttons.
int ChosenRadio(const WindowPreferences& window, const char* name)
{
    int chosen = -1;
    for (QWidget* member : window.Array(QString::fromLatin1(name)))
        if (static_cast<QAbstractButton*>(member)->isChecked()) {
            EXPECT_EQ(chosen, -1) << name << ": two members chosen";
            chosen = WindowPreferences::IndexOf(member);
        }
    return chosen;
}

// Sends a press without a release, so the handlers tested with it must react to the press itself.
// sendEvent delivers synchronously and does not take ownership, which is why the event can live on
// the stack and the effects can be checked right after the call.
void RightClick(QWidget* widget)
{
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), widget->mapToGlobal(QPointF(5, 5)), Qt::RightButton,
        Qt::RightButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
}

} // namespace

// Checks the built widget tree against the control table: page, parent, rectangle and array index
// of the controls, then the lookups that must fail.
TEST(WindowPreferences, BuildsEveryControlOfItsPagesOnePageEachInsideItsParent)
{
    AppSettings settings = Defaults();
    PreferencesServices services;
    WindowPreferences window(settings, services);
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Preferences"));
    ASSERT_TRUE(window.TabPanelPrefs());
    ASSERT_EQ(window.TabPanelPrefs()->count(), 9);
    // Pages count from 1 in PreferencesPageCaption and PageOf, while tabs count from 0, hence the
    // page - 1 here and below.
    for (int page = 1; page <= 9; ++page)
        EXPECT_EQ(window.TabPanelPrefs()->tabText(page - 1), QString::fromLatin1(PreferencesPageCaption(page)));
    EXPECT_EQ(window.TabPanelPrefs()->currentIndex(), 0);

    std::map<int, int> perPage;
    // ControlRect gives positions relative to the window's central widget, even for a control
    // inside a group box, so a parent's rectangle and its child's can be compared without
    // translation.
    const QRect panel = window.ControlRect(window.TabPanelPrefs());
    for (QWidget* control : window.Controls()) {
        // The panel holds the pages and lies on none of them, so it has no place in the count per
        // page.
        if (control == window.TabPanelPrefs())
            continue;
        const int page = window.PageOf(control);
        ++perPage[page];
        SCOPED_TRACE(control->objectName().toStdString() + " " + std::to_string(WindowPreferences::IndexOf(control)));
        // On its own page only, and inside its parent's rectangle (the panel's for the panel's children).
        QWidget* pageWidget = window.TabPanelPrefs()->widget(page - 1);
        // Asks all nine pages, so a control that landed on a wrong page fails twice: once for the
        // page that has it and once for the page that lacks it.
        for (int other = 0; other < 9; ++other)
            EXPECT_EQ(window.TabPanelPrefs()->widget(other)->isAncestorOf(control), other == page - 1);
        // Null means that the control stands directly on its page. The panel's rectangle then
        // serves as the outer bound.
        QWidget* parent = window.ParentControlOf(control);
        const QRect outer = parent ? window.ControlRect(parent) : panel;
        EXPECT_TRUE(outer.contains(window.ControlRect(control))) << "in " << (parent ? "group" : "panel");
        if (parent) {
            EXPECT_EQ(window.PageOf(parent), page);
            EXPECT_TRUE(parent->isAncestorOf(control));
        }
        EXPECT_TRUE(pageWidget->isAncestorOf(control));
    }
    // The counts add up to 348. With the tab panel that makes 349, the highest sequence number
    // that the row test allows, so adding a control means changing both tests.
    EXPECT_EQ(perPage,
        (std::map<int, int> {
            { 1, 37 }, { 2, 44 }, { 3, 12 }, { 4, 44 }, { 5, 45 }, { 6, 47 }, { 7, 38 }, { 8, 69 }, { 9, 12 } }));

    struct Array {
        const char* name;
        int members;
    };
    for (auto [name, members] : { Array { "StaticTextVE2", 11 }, { "RadioButtonVE2", 11 }, { "PushButtonVE2", 11 },
             { "CheckBoxGeneralStartup", 18 }, { "RadioButtonPreferedVHversion", 4 },
             { "RadioButtonToolsVerticalHorizontal", 2 }, { "RadioButtonGeneralPreferedRoofCursor", 5 },
             { "CanvasGeneralPreferedRoofCursor", 5 }, { "RadioButtonGreyScalePreferedImport", 4 } }) {
        const QList<QWidget*> array = window.Array(QString::fromLatin1(name));
        // Has to be an ASSERT, because the loop below indexes up to the expected member count and
        // would run past a shorter list.
        ASSERT_EQ(array.size(), members) << name;
        for (int i = 0; i < members; ++i)
            EXPECT_EQ(WindowPreferences::IndexOf(array[i]), i) << name;
    }
    // The rules of this pages: 0, 1 and 4 on Map, 2 on General, 5 on LOS.
    for (auto [index, page] : { std::pair { 0, 2 }, { 1, 2 }, { 2, 1 }, { 4, 2 }, { 5, 3 } })
        EXPECT_EQ(window.PageOf(window.Control(QStringLiteral("SeparatorGeneral"), index)), page) << index;

    // Looking up what the window does not hold finds nothing.
    EXPECT_EQ(window.Control(QStringLiteral("NoSuchControl")), nullptr);
    // The array has 11 members, 0 to 10, so 11 is the first index past its end.
    EXPECT_EQ(window.Control(QStringLiteral("RadioButtonVE2"), 11), nullptr);
    // Leaving out the index asks for a control outside an array. An array's name alone finds
    // nothing, and the next line checks the reverse: a single control is not its own member 0.
    EXPECT_EQ(window.Control(QStringLiteral("RadioButtonVE2")), nullptr);
    EXPECT_EQ(window.Control(QStringLiteral("PushButtonReload"), 0), nullptr);
    EXPECT_TRUE(window.Array(QStringLiteral("PushButtonReload")).isEmpty());
    EXPECT_EQ(window.Control(QStringLiteral("RectangleColor"), 19), nullptr);

    // The roof cursor pictures, member 3 and 4 in that order.
    EXPECT_EQ(window.ControlAs<PreferencesCanvas>(QStringLiteral("CanvasGeneralPreferedRoofCursor"), 3)->Backdrop(),
        Pictures::imageColorCursor162Mac());
    EXPECT_EQ(window.ControlAs<PreferencesCanvas>(QStringLiteral("CanvasGeneralPreferedRoofCursor"), 4)->Backdrop(),
        Pictures::imageColorCursor161Mac());
}

// Checks the static table that the window is built from, without building a window.
TEST(WindowPreferences, RowsAreInCreationOrderAndSplitIntoSevenRuns)
{
    // Starting at 0 and demanding a greater number each time makes the sequence numbers positive,
    // strictly ascending and free of duplicates. Gaps would pass.
    int previous = 0;
    for (const ControlRow& row : PreferencesControlRows()) {
        EXPECT_GT(row.sequence, previous) << row.name;
        EXPECT_LE(row.sequence, 349) << row.name;
        previous = row.sequence;
    }
    size_t total = 0;
    // A run covers 50 sequence numbers: run 0 holds 1 to 50, run 1 holds 51 to 100, and run 6
    // holds 301 to 350, which is enough for the limit of 349.
    for (int run = 0; run < 7; ++run) {
        for (const ControlRow* row : PreferencesControlRun(run)) {
            EXPECT_GT(row->sequence, 50 * run);
            EXPECT_LE(row->sequence, 50 * run + 50);
        }
        total += PreferencesControlRun(run).size();
    }
    // The ranges do not overlap, so no row fits into two runs, and a row left out of its run would
    // make the sum fall short.
    EXPECT_EQ(total, PreferencesControlRows().size());
    EXPECT_EQ(PreferencesControlRows().front().kind, ControlKind::TabPanel);
    // A parent comes before its children, and array members in index order.
    std::map<std::string, int> made;
    // Highest index seen so far for each array name. An array not yet seen counts as -1, so its
    // first member may have index 0. Indices must rise but need not be consecutive.
    std::map<std::string, int> lastIndex;
    for (const ControlRow& row : PreferencesControlRows()) {
        // Building in table order needs the parent to exist already, so its name must have
        // appeared in an earlier row.
        if (row.parent) {
            EXPECT_TRUE(made.count(row.parent)) << row.name;
        }
        if (row.index >= 0) {
            EXPECT_GT(row.index, lastIndex.count(row.name) ? lastIndex[row.name] : -1) << row.name;
            lastIndex[row.name] = row.index;
        }
        made[row.name] = row.sequence;
    }
}

// Follows clicks on array members to the shared handler and on to the services, first with the
// left button and then with the right.
TEST(WindowPreferences, ArrayMembersReachTheirOneHandlerWithTheirIndex)
{
    QTemporaryDir folder;
    const QString elements = folder.filePath(QStringLiteral("slot3.txt"));
    {
        // The inner block closes the file, which flushes it to disk before the window's loader
        // opens it by path.
        QFile file(elements);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("Q7V\tVersion\r\n&\r\nGrass\t1\r\n#\r\n");
    }
    AppSettings settings = Defaults();
    // Starts with no slot in use, so the later value 3 can only come from the click.
    settings.gTerrainElemActual = -1;
    // Slot 3 will be chosen and slot 5 will be emptied. Both need a path at the start, or emptying
    // slot 5 would change nothing.
    settings.gTerrainElemFileSlot[3].AbsolutePath = elements;
    settings.gTerrainElemFileSlot[5].AbsolutePath = elements;
    TerrainElementListClass table;
    const TerrainElemFileStructureClass layouts = TerrainElemFileStructureClass::DefaultChain();
    QStringList requests;
    std::vector<int> textWindows;
    PreferencesServices services;
    // The loader works on the local table and holds the address of layouts, so both are declared
    // before the window and outlive it.
    services.loadTerrainElements = [&](const QString& path) {
        return LoadTerrainElements(table, path, ElementsFileReadOptions { &layouts, {}, false });
    };
    // Returns an empty path, as if the user had left the dialog without choosing a file. The test
    // needs only the title that was asked for.
    services.chooseOpenFile = [&](const QString& title, const QString&, const QString&, const QString&) {
        requests << title;
        return QString();
    };
    services.showUITexts = [&](int slot) { textWindows.push_back(slot); };
    WindowPreferences window(settings, services);
    ScriptedDialogs dialogs;
    // Created after the window, so the handlers run while the window was built and filled are not
    // in the list. Being declared last, it is also destroyed first and removes the trace before
    // the window goes.
    HandlerRecorder recorder;

    window.ControlAs<QRadioButton>(QStringLiteral("RadioButtonVE2"), 3)->click();
    window.ControlAs<QPushButton>(QStringLiteral("PushButtonVE2"), 8)->click();
    // Compares the full list, so a second call for the same click, or a call for the radio button
    // that lost its choice, would fail.
    EXPECT_EQ(recorder.calls,
        (std::vector<std::pair<QString, int>> { { "RadioButtonVE2_Action", 3 }, { "PushButtonVE2_Action", 8 } }));
    EXPECT_EQ(settings.gTerrainElemActual, 3);
    // The file written above holds one element, Grass. A count of 1 shows that choosing the slot
    // loaded its file and did not merely store the index.
    EXPECT_EQ(table.ListRegularCount(), 1);
    EXPECT_EQ(requests, QStringList({ "Search for a Terrain-Elements file" }));

    // A contextual click on slot 5's radio button empties the slot without choosing the button.
    recorder.calls.clear();
    RightClick(window.Control(QStringLiteral("RadioButtonVE2"), 5));
    EXPECT_EQ(recorder.calls, (std::vector<std::pair<QString, int>> { { "RadioButtonVE2_Action", 5 } }));
    EXPECT_TRUE(settings.gTerrainElemFileSlot[5].AbsolutePath.isEmpty());
    // Slot 3 was in use until now. Emptying another slot still ends with no slot in use.
    EXPECT_EQ(settings.gTerrainElemActual, -1);
    EXPECT_FALSE(Checked(window, "RadioButtonVE2", 5));
    EXPECT_TRUE(window.ControlAs<QRadioButton>(QStringLiteral("RadioButtonVE2"), 5)->text().isEmpty());
    EXPECT_TRUE(dialogs.messages.empty());

    // A contextual click on slot 7's label opens the interface texts for slot 7; a plain click nothing.
    RightClick(window.Control(QStringLiteral("StaticTextVE2"), 7));
    EXPECT_EQ(textWindows, std::vector<int> { 7 });
}

// Covers the shared instance, which takes its settings and services from static pointers because
// Instance() has no parameters.
TEST(WindowPreferences, AccessorBuildsOnceAndAgainAfterAClose)
{
    AppSettings settings = Defaults();
    PreferencesServices services;
    WindowPreferences::SetApplicationSettings(&settings);
    WindowPreferences::SetApplicationServices(&services);
    // Has to exist before the first Instance() call, since the Open handlers run while the window
    // is being built.
    HandlerRecorder recorder;

    WindowPreferences& first = WindowPreferences::Instance();
    // A second request must return the same object. The single list of Open calls below confirms
    // that nothing was built twice.
    EXPECT_EQ(&WindowPreferences::Instance(), &first);
    EXPECT_FALSE(first.isVisible());
    std::vector<std::pair<QString, int>> opens;
    for (const auto& call : recorder.calls)
        if (call.first.endsWith(QStringLiteral("_Open")))
            opens.push_back(call);
    // The ten controls with an Open handler, in creation order.
    const std::vector<std::pair<QString, int>> oncePerMember { { "ListBoxThemes_Open", -1 },
        { "RadioButtonPreferedVHversion_Open", 0 }, { "RadioButtonPreferedVHversion_Open", 1 },
        { "RadioButtonPreferedVHversion_Open", 2 }, { "PopupMenuMMMPixelsPerMegaTile_Open", -1 },
        { "RadioButtonGreyScalePreferedImport_Open", 0 }, { "RadioButtonGreyScalePreferedImport_Open", 1 },
        { "RadioButtonGreyScalePreferedImport_Open", 2 }, { "RadioButtonGreyScalePreferedImport_Open", 3 },
        { "RadioButtonPreferedVHversion_Open", 3 } };
    // Creation order does not keep an array together: member 3 of the version radio buttons is
    // created after the four greyscale ones. The comparison includes this order, so moving rows in
    // the control table can break it.
    EXPECT_EQ(opens, oncePerMember);

    // Closed, it is gone: the next request builds a new window, whose Open handlers run again.
    first.ShowMeNow();
    // Leaves the first window on another page, so that page 0 in the second one proves a new
    // window and not the old one shown again.
    first.TabPanelPrefs()->setCurrentIndex(3);
    // Drops the calls of the first window, so the counts of 4 below belong to the second alone.
    recorder.calls.clear();
    // Closing ends the shared instance, so first must not be used as a window from here on.
    EXPECT_TRUE(first.close());
    EXPECT_FALSE(WindowPreferences::Exists());
    WindowPreferences& second = WindowPreferences::Instance();
    EXPECT_TRUE(WindowPreferences::Exists());
    EXPECT_NE(&second, &first);
    EXPECT_EQ(recorder.Count(QStringLiteral("RadioButtonPreferedVHversion_Open")), 4);
    EXPECT_EQ(recorder.Count(QStringLiteral("RadioButtonGreyScalePreferedImport_Open")), 4);
    EXPECT_EQ(second.TabPanelPrefs()->currentIndex(), 0);
    EXPECT_FALSE(second.isVisible());

    // This window was never shown or closed, so the test deletes it itself, while the settings and
    // services it was built with still exist.
    delete &second;
    QApplication::processEvents();
    // Both pointers refer to locals of this test. Left in place they would dangle, and a later
    // Instance() call would read freed stack memory.
    WindowPreferences::SetApplicationSettings(nullptr);
    WindowPreferences::SetApplicationServices(nullptr);
}

// Builds a window at several stored sizes and checks which controls stretch with it and which keep
// their width.
TEST(WindowPreferences, ControlsFollowTheWindowsSize)
{
    AppSettings settings = Defaults();
    PreferencesServices services;
    auto check = [&](int width, int height) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        // The stored placement decides the size at which ShowMeNow opens the window, so it must be
        // set before that. Each run overwrites both values, so what the previous window stored on
        // closing does not matter.
        settings.gCoordsWindows[kWindowPreferences].Width = width;
        settings.gCoordsWindows[kWindowPreferences].Height = height;
        WindowPreferences window(settings, services);
        window.ShowMeNow();
        QApplication::processEvents();
        // Growth beyond the smallest size of 540 by 460, never negative. A stored 640 by 560 gives
        // 100 for both, so the panel should measure 620 by 552. A stored width of 400 is raised to
        // 540 and gives 0.
        const int wider = std::max(width, 540) - 540;
        const int taller = std::max(height, 460) - 460;
        EXPECT_EQ(window.ContentSize(), QSize(540 + wider, 460 + taller));
        // The panel keeps its margins at any size: 10 + 520 + 10 makes 540 across, and 4 + 452 + 4
        // makes 460 down.
        EXPECT_EQ(window.ControlRect(window.TabPanelPrefs()), QRect(10, 4, 520 + wider, 452 + taller));
        // The expected top is taken from the control itself, so this checks the left edge, width
        // and height only.
        for (QWidget* radio : window.Array(QStringLiteral("RadioButtonVE2")))
            EXPECT_EQ(window.ControlRect(radio), QRect(190, window.ControlRect(radio).top(), 330 + wider, 20));
        for (int i : { 0, 1, 2, 4 })
            EXPECT_EQ(window.ControlRect(window.Control(QStringLiteral("SeparatorGeneral"), i)).width(), 500 + wider)
                << i;
        // Unlike the separators above, this one keeps its width however wide the window is. The
        // greyscale group box below does the same.
        EXPECT_EQ(window.ControlRect(window.Control(QStringLiteral("SeparatorGeneral"), 5)).width(), 500);
        for (auto [box, top] :
            { std::pair { "GroupBoxGeneralPreferedVHversion", 160 }, { "GroupBoxGeneralPreferedRoofCursor", 347 } })
            EXPECT_EQ(window.ControlRect(window.Control(QString::fromLatin1(box))), QRect(25, top, 490 + wider, 34))
                << box;
        EXPECT_EQ(window.ControlRect(window.Control(QStringLiteral("GroupBoxGeneralGreyScaleImport"))).width(), 490);
        // The window's controls stand where their rectangles say, whatever Qt widget holds them.
        QWidget* content = window.centralWidget();
        // A new window opens on its first page, so only controls up to that page are measured.
        for (QWidget* control : window.Controls())
            if (control->isVisibleTo(&window) && window.PageOf(control) <= 1) {
                // mapTo carries the widget's corner through its nested parents to the central
                // widget, the same origin that ControlRect uses.
                EXPECT_EQ(QRect(control->mapTo(content, QPoint()), control->size()), window.ControlRect(control))
                    << control->objectName().toStdString();
            }
        window.close();
    };
    check(540, 460);
    check(640, 560);
    // A placement below the smallest size takes the smallest height; the width too cannot go below it.
    check(540, 300);
    check(400, 460);
}

// Closes three windows in turn on the same settings: one untouched, one moved and resized, and one
// closed while the program counts as starting.
TEST(WindowPreferences, ClosingStoresThePlacementTheUserGaveIt)
{
    AppSettings settings = Defaults();
    PreferencesServices services;
    int themeMenus = 0;
    services.populateColorThemeMenu = [&] { ++themeMenus; };
    // A copy, not a reference, because closing writes to the original.
    const WindowCoordinatesClass before = settings.gCoordsWindows[kWindowPreferences];
    {
        WindowPreferences window(settings, services);
        window.ShowMeNow();
        QApplication::processEvents();
        window.close();
    }
    // Opening and closing without moving must give back exactly the stored numbers. Any drift,
    // such as a frame offset, would shift the window a little each time it is used.
    EXPECT_EQ(settings.gCoordsWindows[kWindowPreferences], before);
    // The theme menu is rebuilt exactly once over the whole life of the first window.
    EXPECT_EQ(themeMenus, 1);
    {
        WindowPreferences window(settings, services);
        window.ShowMeNow();
        QApplication::processEvents();
        window.setGeometry(150, 120, 700, 500);
        // Lets the move and resize take effect before the window reads its geometry on closing.
        QApplication::processEvents();
        window.close();
    }
    const WindowCoordinatesClass& after = settings.gCoordsWindows[kWindowPreferences];
    EXPECT_EQ(QRect(after.Left, after.Top, after.Width, after.Height), QRect(150, 120, 700, 500));
    // Nothing is stored while the program starts.
    settings.gWeAreLoadingOnStart = true;
    {
        WindowPreferences window(settings, services);
        window.ShowMeNow();
        window.setGeometry(170, 130, 720, 520);
        window.close();
    }
    // The third window stood at 170 when it closed. The 150 from the second one must survive,
    // since the loading flag was set.
    EXPECT_EQ(settings.gCoordsWindows[kWindowPreferences].Left, 150);
}

// Filling sets the controls from code, which can run their change handlers. The test makes sure
// that none of this alters the default settings.
TEST(WindowPreferences, FillingWithTheDefaultsShowsThemAndChangesNoSetting)
{
    AppSettings settings = Defaults();
    // Comparing the preferences file written before and after covers the saved settings in one
    // step. The type for new maps is compared on its own.
    const QByteArray before = PreferencesFileContent(settings);
    const int newCreateType = settings.gNewCreateType;
    PreferencesServices services;
    WindowPreferences window(settings, services);

    EXPECT_EQ(
        RowText(window, "PopupMenuMaxMenuItems"), QStringLiteral("255 entries (recommended for MacOS-9 or older)"));
    EXPECT_EQ(RowText(window, "PopupMenuColorDepth"), QStringLiteral("32-bit (recommended for PCs and i386-Macs)"));
    // With the default depth of 32 the pop-up is disabled; the stored depths 8 and 24 in the next
    // test leave it enabled.
    EXPECT_FALSE(window.Control(QStringLiteral("PopupMenuColorDepth"))->isEnabled());
    EXPECT_EQ(RowText(window, "PopupMenuClipoutColorDepth"), QStringLiteral("16-bit (recommended for PPC-Macs)"));
    // The rows begin at -1, so terrain 0 is row 1.
    EXPECT_EQ(Row(window, "PopupMenuDefaultTerrain"), 1);
    EXPECT_EQ(RowText(window, "PopupMenuDefaultTerrain"), QStringLiteral("0"));
    EXPECT_EQ(RowText(window, "PopupMenuDefaultElevation"), QStringLiteral("10"));
    EXPECT_EQ(RowText(window, "PopupMenuMapMouseWheelResolution"), QStringLiteral("3"));
    EXPECT_EQ(RowText(window, "PopupMenuMapArrowKeyResolution"), QStringLiteral("40"));
    EXPECT_EQ(ChosenRadio(window, "RadioButtonGeneralPreferedRoofCursor"), 1);
    EXPECT_EQ(window.TabPanelPrefs()->tabBar()->font().pixelSize(), 10);
    EXPECT_EQ(ChosenRadio(window, "RadioButtonPreferedVHversion"), 3);
    EXPECT_EQ(window.ControlAs<QRadioButton>(QStringLiteral("RadioButtonPreferedVHversion"), 3)->text(),
        QStringLiteral("VH:Gnab"));
    EXPECT_EQ(ChosenRadio(window, "RadioButtonGreyScalePreferedImport"), 1);
    EXPECT_EQ(ChosenRadio(window, "RadioButtonToolsVerticalHorizontal"), 0);
    EXPECT_EQ(ChosenRadio(window, "RadioButtonVE2"), settings.gTerrainElemActual);
    EXPECT_EQ(RowText(window, "PopupMenuDefaultLOS"), QStringLiteral("emulating the game's own LOS calculation"));
    EXPECT_EQ(RowText(window, "PopupMenuElementsFontSize"), QStringLiteral("10"));
    // The check box is the reverse of its setting: checked means that gIgnoreMapSizeLimits is
    // false.
    EXPECT_TRUE(Checked(window, "CheckBoxGeneralMapSizeControlling"));
    EXPECT_EQ(Checked(window, "CheckBoxTerrainCategoryItalic"), settings.gTerrainCategoryItalic);
    EXPECT_FALSE(Checked(window, "CheckBoxTerrainKeepSorting"));
    for (int i = 0; i < kWindowCount; ++i)
        EXPECT_EQ(Checked(window, "CheckBoxGeneralStartup", i), settings.gCoordsWindows[size_t(i)].VisibleAtStartup);
    for (int i = 0; i < kTerrainElemFileSlotCount; ++i)
        EXPECT_EQ(window.ControlAs<QLabel>(QStringLiteral("StaticTextVE2"), i)->text(),
            settings.gTerrainElemFileSlot[size_t(i)].TextPrefsWindow);
    EXPECT_EQ(window.ControlAs<QRadioButton>(QStringLiteral("RadioButtonVE2"), 0)->text(),
        QStringLiteral("/q7v/VE2Elements.txt"));
    EXPECT_FALSE(window.WeAreInitializingOnStart);

    // The settings are compared only after the whole window has been filled, so a write by any of
    // its controls shows up here.
    EXPECT_EQ(PreferencesFileContent(settings), before);
    EXPECT_EQ(settings.gNewCreateType, newCreateType);
}

TEST(WindowPreferences, FillingShowsStoredValuesAsThePagesSay)
{
    // One stored state and what the window must make of it. stored runs before the window is
    // constructed, and shown runs after it has been filled and also sees the settings, to tell
    // whether filling changed them.
    struct Case {
        const char* what;
        std::function<void(AppSettings&)> stored;
        std::function<void(const WindowPreferences&, const AppSettings&)> shown;
    };
    const std::vector<Case> cases = {
        { "menu limit 120", [](AppSettings& s) { s.gMaxMenuItemCount = 120; },
            [](const WindowPreferences& w, const AppSettings& s) {
                // A value without a row leaves the pop-up with none chosen and stays in the
                // settings, so opening the window does not lose it.
                EXPECT_EQ(Row(w, "PopupMenuMaxMenuItems"), -1);
                EXPECT_EQ(s.gMaxMenuItemCount, 120);
            } },
        { "menu limit 2000000", [](AppSettings& s) { s.gMaxMenuItemCount = 2000000; },
            [](const WindowPreferences& w, const AppSettings& s) {
                EXPECT_EQ(Row(w, "PopupMenuMaxMenuItems"), -1);
                EXPECT_EQ(s.gMaxMenuItemCount, 2000000);
            } },
        { "menu limit 2000001", [](AppSettings& s) { s.gMaxMenuItemCount = 2000001; },
            [](const WindowPreferences& w, const AppSettings&) {
                // Values above 2000000 show as unlimited. Exactly 2000000 does not, as the case
                // before shows.
                EXPECT_EQ(RowText(w, "PopupMenuMaxMenuItems"), QStringLiteral("unlimited"));
            } },
        { "depth 8", [](AppSettings& s) { s.gInternalColorDepth = 8; },
            [](const WindowPreferences& w, const AppSettings& s) {
                EXPECT_EQ(Row(w, "PopupMenuColorDepth"), -1);
                EXPECT_TRUE(w.Control(QStringLiteral("PopupMenuColorDepth"))->isEnabled());
                EXPECT_EQ(s.gInternalColorDepth, 8);
            } },
        { "depth 24", [](AppSettings& s) { s.gInternalColorDepth = 24; },
            [](const WindowPreferences& w, const AppSettings&) {
                // Unlike 8, a depth of 24 does get a row: it is shown as 16-bit.
                EXPECT_EQ(RowText(w, "PopupMenuColorDepth"), QStringLiteral("16-bit"));
                EXPECT_TRUE(w.Control(QStringLiteral("PopupMenuColorDepth"))->isEnabled());
            } },
        { "clipout depth 48", [](AppSettings& s) { s.gInternalColorDepthClipouts = 48; },
            [](const WindowPreferences& w, const AppSettings& s) {
                EXPECT_EQ(Row(w, "PopupMenuClipoutColorDepth"), -1);
                EXPECT_EQ(s.gInternalColorDepthClipouts, 48);
            } },
        { "terrain -1, elevation 255",
            [](AppSettings& s) {
                s.gDefaultTerrainElement = -1;
                s.gDefaultElevation = 255;
            },
            [](const WindowPreferences& w, const AppSettings&) {
                EXPECT_EQ(RowText(w, "PopupMenuDefaultTerrain"), QStringLiteral("-1"));
                EXPECT_EQ(RowText(w, "PopupMenuDefaultElevation"), QStringLiteral("255"));
            } },
        { "terrain 300 kept", [](AppSettings& s) { s.gDefaultTerrainElement = 300; },
            [](const WindowPreferences& w, const AppSettings& s) {
                EXPECT_EQ(Row(w, "PopupMenuDefaultTerrain"), -1);
                EXPECT_EQ(s.gDefaultTerrainElement, 300);
            } },
        { "terrain 255 kept", [](AppSettings& s) { s.gDefaultTerrainElement = 255; },
            [](const WindowPreferences& w, const AppSettings& s) {
                // 255 has no row among the terrains, although it is a valid row among the
                // elevations.
                EXPECT_EQ(Row(w, "PopupMenuDefaultTerrain"), -1);
                EXPECT_EQ(s.gDefaultTerrainElement, 255);
            } },
        { "wheel 0, arrows 257",
            [](AppSettings& s) {
                // Both values lie just outside their pop-ups, since the arrow rows end at 256.
                // These two settings are an exception: filling replaces a bad value with 3 or 40
                // and writes it back, instead of leaving the pop-up without a row.
                s.gMouseWheelResolution = 0;
                s.gArrowKeyResolution = 257;
            },
            [](const WindowPreferences& w, const AppSettings& s) {
                EXPECT_EQ(RowText(w, "PopupMenuMapMouseWheelResolution"), QStringLiteral("3"));
                EXPECT_EQ(RowText(w, "PopupMenuMapArrowKeyResolution"), QStringLiteral("40"));
                EXPECT_EQ(s.gMouseWheelResolution, 3);
                EXPECT_EQ(s.gArrowKeyResolution, 40);
            } },
        { "wheel 41, arrows 0",
            [](AppSettings& s) {
                s.gMouseWheelResolution = 41;
                s.gArrowKeyResolution = 0;
            },
            [](const WindowPreferences&, const AppSettings& s) {
                EXPECT_EQ(s.gMouseWheelResolution, 3);
                EXPECT_EQ(s.gArrowKeyResolution, 40);
            } },
        { "greyscale way 7", [](AppSettings& s) { s.gGreyScaleImportCalc = 7; },
            [](const WindowPreferences& w, const AppSettings& s) {
                EXPECT_EQ(ChosenRadio(w, "RadioButtonGreyScalePreferedImport"), -1);
                EXPECT_EQ(s.gGreyScaleImportCalc, 7);
            } },
        { "no slot in use", [](AppSettings& s) { s.gTerrainElemActual = -1; },
            [](const WindowPreferences& w, const AppSettings&) { EXPECT_EQ(ChosenRadio(w, "RadioButtonVE2"), -1); } },
        { "slot 3 in use", [](AppSettings& s) { s.gTerrainElemActual = 3; },
            [](const WindowPreferences& w, const AppSettings& s) {
                EXPECT_EQ(ChosenRadio(w, "RadioButtonVE2"), 3);
                EXPECT_EQ(s.gTerrainElemActual, 3);
            } },
        { "terrain font 30, sorting -1, tools style 2",
            [](AppSettings& s) {
                s.gCoordsWindows[kWindowTerrain].FontSize = 30;
                s.gTerrainShowAlwaysSorted = -1;
                s.gWindowToolsStyle = 2;
            },
            [](const WindowPreferences& w, const AppSettings& s) {
                EXPECT_EQ(Row(w, "PopupMenuElementsFontSize"), -1);
                EXPECT_EQ(s.gCoordsWindows[kWindowTerrain].FontSize, 30);
                // The sorting setting holds numbers: -1 counts as on, while -99 is stored when the
                // box is switched off.
                EXPECT_TRUE(Checked(w, "CheckBoxTerrainKeepSorting"));
                EXPECT_EQ(s.gTerrainShowAlwaysSorted, -1);
                EXPECT_EQ(ChosenRadio(w, "RadioButtonToolsVerticalHorizontal"), -1);
            } },
        { "terrain font 12", [](AppSettings& s) { s.gCoordsWindows[kWindowTerrain].FontSize = 12; },
            [](const WindowPreferences& w, const AppSettings&) {
                EXPECT_EQ(RowText(w, "PopupMenuElementsFontSize"), QStringLiteral("12"));
            } },
        { "size limit ignored", [](AppSettings& s) { s.gIgnoreMapSizeLimits = true; },
            [](const WindowPreferences& w, const AppSettings& s) {
                EXPECT_FALSE(Checked(w, "CheckBoxGeneralMapSizeControlling"));
                EXPECT_TRUE(s.gIgnoreMapSizeLimits);
            } },
    };
    PreferencesServices services;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // New settings and a new window for each case, so a value corrected in one case cannot
        // help or harm the next.
        AppSettings settings = Defaults();
        c.stored(settings);
        WindowPreferences window(settings, services);
        c.shown(window, settings);
    }
}

// Filling the version radio buttons may change the stored version and the type of the next new
// map, so this test checks both settings besides the choice shown.
TEST(WindowPreferences, FillingChoosesTheVersionRadioAndTheNextNewMapTakesIt)
{
    // radio is the member expected to be chosen, or -1 for none, and after is the version left in
    // the settings once the window is filled.
    struct Case {
        int stored;
        bool allow2012;
        int radio;
        int after;
    };
    PreferencesServices services;
    // Members 0 to 2 stand for versions 2, 3 and 6. Member 3 stands for 7 with the 2012 features
    // and for 3 without them. A stored 5 therefore chooses member 1 and becomes 3, while a stored
    // 8 chooses member 3 and becomes 7 or 3. Versions 0 and 1 have no button and stay as they are.
    for (auto [stored, allow2012, radio, after] :
        { Case { 0, true, -1, 0 }, { 1, false, -1, 1 }, { 2, true, 0, 2 }, { 4, true, 1, 3 }, { 5, false, 1, 3 },
            { 6, true, 2, 6 }, { 7, true, 3, 7 }, { 7, false, 3, 3 }, { 8, true, 3, 7 }, { 8, false, 3, 3 } }) {
        SCOPED_TRACE(std::to_string(stored) + (allow2012 ? " with 2012" : " without 2012"));
        AppSettings settings = Defaults();
        settings.gAllowNewFeatures2012 = allow2012;
        settings.gPreferedVHversion = stored;
        // 99 matches no expected version, so it shows whether filling wrote the type at all.
        settings.gNewCreateType = 99;
        WindowPreferences window(settings, services);
        EXPECT_EQ(ChosenRadio(window, "RadioButtonPreferedVHversion"), radio);
        EXPECT_EQ(settings.gPreferedVHversion, after);
        // A version shown by a radio button becomes the next new map's type; one shown by none leaves it.
        EXPECT_EQ(settings.gNewCreateType, radio >= 0 ? after : 99);
        // The last button's caption follows the same option that decides its version.
        EXPECT_EQ(window.ControlAs<QRadioButton>(QStringLiteral("RadioButtonPreferedVHversion"), 3)->text(),
            allow2012 ? QStringLiteral("VH:Gnab") : QStringLiteral("VH3"));
    }
}

// Changes controls on one window in sequence and reads the settings after each step. Later steps
// build on earlier ones, so their order matters.
TEST(WindowPreferences, ControlsStoreTheirSettingsWhenChanged)
{
    AppSettings settings = Defaults();
    int menuTexts = 0;
    int refills = 0;
    int fontSizes = 0;
    PreferencesServices services;
    services.adjustMenuTextToDefaultValues = [&] { ++menuTexts; };
    services.reFillListBox = [&] { ++refills; };
    services.terrainWindowVisible = [] { return true; };
    services.adjustFontSizeToGlobalProperties = [&] { ++fontSizes; };
    WindowPreferences window(settings, services);
    // Clears what filling may have added, so the count of 2 below comes from the terrain and
    // elevation changes alone. The other two counters are not reset, so their later value of 1
    // also shows that filling left them untouched.
    menuTexts = 0;

    // Row 0 is terrain -1. The elevation rows have no such offset, so row 255 there is elevation
    // 255.
    window.ControlAs<QComboBox>(QStringLiteral("PopupMenuDefaultTerrain"))->setCurrentIndex(0);
    EXPECT_EQ(settings.gDefaultTerrainElement, -1);
    window.ControlAs<QComboBox>(QStringLiteral("PopupMenuDefaultElevation"))->setCurrentIndex(255);
    EXPECT_EQ(settings.gDefaultElevation, 255);
    EXPECT_EQ(menuTexts, 2);
    // The box starts checked, so this click clears it and turns the ignoring of the limits on.
    window.ControlAs<QCheckBox>(QStringLiteral("CheckBoxGeneralMapSizeControlling"))->click();
    EXPECT_TRUE(settings.gIgnoreMapSizeLimits);
    window.ControlAs<QRadioButton>(QStringLiteral("RadioButtonPreferedVHversion"), 2)->click();
    EXPECT_EQ(settings.gPreferedVHversion, 6);
    EXPECT_EQ(settings.gNewCreateType, 6);
    // These rows start at 1, so row 255 stores 256. The pen size below works the same way: row 4
    // stores 5.
    window.ControlAs<QComboBox>(QStringLiteral("PopupMenuMapArrowKeyResolution"))->setCurrentIndex(255);
    EXPECT_EQ(settings.gArrowKeyResolution, 256);
    window.ControlAs<QComboBox>(QStringLiteral("PopupMenuMapCutOutPenSizeLineNew"))->setCurrentIndex(4);
    EXPECT_EQ(settings.gPenSizeCutOutNewLine, 5);
    // The pop-up is disabled at the default depth, but that blocks only the user. Setting the row
    // from code still runs the handler.
    window.ControlAs<QComboBox>(QStringLiteral("PopupMenuColorDepth"))->setCurrentIndex(0);
    EXPECT_EQ(settings.gInternalColorDepth, 16);
    window.ControlAs<QComboBox>(QStringLiteral("PopupMenuDefaultLOS"))->setCurrentIndex(2);
    EXPECT_EQ(settings.gLOSCalcStyle, 2);
    window.ControlAs<QCheckBox>(QStringLiteral("CheckBoxGeneralLOSDistance"))->click();
    EXPECT_TRUE(settings.gLOSPreferDistanceRestriction);

    // The fallback pop-ups choose a row of their own when a change leaves them without one.
    auto* wheel = window.ControlAs<QComboBox>(QStringLiteral("PopupMenuMapMouseWheelResolution"));
    // Clearing the row counts as a change in Qt, so the handler runs and picks a new row, which in
    // turn stores its value.
    wheel->setCurrentIndex(-1);
    EXPECT_EQ(wheel->currentText(), QStringLiteral("3"));
    EXPECT_EQ(settings.gMouseWheelResolution, 3);
    auto* arrows = window.ControlAs<QComboBox>(QStringLiteral("PopupMenuMapArrowKeyResolution"));
    arrows->setCurrentIndex(-1);
    // The fallback here is 41, not the 40 used when filling: row 40 holds 41 because the rows
    // start at 1.
    EXPECT_EQ(arrows->currentText(), QStringLiteral("41"));
    EXPECT_EQ(settings.gArrowKeyResolution, 41);
    auto* anchor = window.ControlAs<QComboBox>(QStringLiteral("PopupMenuMapCutOutPenSizeAnchor"));
    // Moves away from the fallback first, so the final 1 must come from clearing the row and not
    // from the starting value.
    anchor->setCurrentIndex(3);
    anchor->setCurrentIndex(-1);
    EXPECT_EQ(settings.gPenSizeCutOutAsterix, 1);
    // A plain pop-up left with no row stores nothing.
    window.ControlAs<QComboBox>(QStringLiteral("PopupMenuDefaultTerrain"))->setCurrentIndex(-1);
    EXPECT_EQ(settings.gDefaultTerrainElement, -1);

    // The terrain table's options refill it only when they change.
    window.ControlAs<QCheckBox>(QStringLiteral("CheckBoxTerrainCategoryBold"))->click();
    EXPECT_EQ(settings.gTerrainCategoryBold, true);
    EXPECT_EQ(refills, 1);
    // Here the row number is the font size itself, so row 12 stores 12.
    window.ControlAs<QComboBox>(QStringLiteral("PopupMenuElementsFontSize"))->setCurrentIndex(12);
    EXPECT_EQ(settings.gCoordsWindows[kWindowTerrain].FontSize, 12);
    EXPECT_EQ(fontSizes, 1);
    auto* sorting = window.ControlAs<QCheckBox>(QStringLiteral("CheckBoxTerrainKeepSorting"));
    // Two clicks go through both states: the first stores -1 for on, the second -99 for off.
    sorting->click();
    EXPECT_EQ(settings.gTerrainShowAlwaysSorted, -1);
    sorting->click();
    EXPECT_EQ(settings.gTerrainShowAlwaysSorted, -99);

    // A greyscale way outside the radio buttons: choosing one stores its index.
    window.ControlAs<QRadioButton>(QStringLiteral("RadioButtonGreyScalePreferedImport"), 3)->click();
    EXPECT_EQ(settings.gGreyScaleImportCalc, 3);
}
