/*
 * Checks the application-wide menu commands with no editor window passed in: handlers are bound to
 * a menu bar of the test's own, commands are dispatched by item name and index, and the outcome is
 * read from the settings, the captions and the check marks. Settings and menus are separate
 * states: a populate call builds entries from the settings, and a refresh brings enabling,
 * visibility and check marks into line with them.
 */
#include <gtest/gtest.h>

#include "support/namedwindow.h"
#include "windows/help/windowhelp.h"
#include "app/menuapplication.h"
#include "editor/menus/menubar1.h"
#include "model/appsettings.h"

#include <QAction>
#include <QMenu>

namespace {

// Gives each test fresh settings, a bar with the application handlers bound, and a list of the
// paths those handlers asked to open. No map is loaded, as the openMap callback only records.
// `settings` is declared first because the help window is constructed from it.
class ApplicationMenusTest : public ::testing::Test {
protected:
    ApplicationMenusTest()
    {
        settings.SetDefaults(QStringLiteral("/tmp/"), QStringLiteral("1.0"));
        ApplicationMenuContext context;
        context.settings = &settings;
        context.openMap = [this](const QString& path) { opened << path; };
        BindApplicationMenuHandlers(menus, context);
    }

    void Recent(std::initializer_list<const char*> paths)
    {
        settings.gRecentOpened.clear();
        for (const char* path : paths)
            settings.gRecentOpened.push_back(RecentMapClass::FromPath(QString::fromLatin1(path)));
        PopulateOpenRecentMenu(menus, settings);
    }

    // The visible entries of File > Open recent, as the user reads them.
    QStringList RecentCaptions() const
    {
        // A separator is written as a bar plus its text, so one that wrongly carried text would
        // show in the comparison.
        QStringList captions;
        for (QAction* item : menus.Menu(QStringLiteral("MenuFileRecent"))->actions())
            if (item->isVisible())
                captions << (item->isSeparator() ? QStringLiteral("|") + item->text() : item->text()); // a line, no text
        return captions;
    }

    AppSettings settings;
    // the screen layout's restore makes the help window when there is none
    NamedToWindow<WindowHelp> help { settings };
    MenuBar1 menus;
    QStringList opened;
};

} // namespace

// Each application command names an item of the bar; the running program binds every one (the wiring test).
TEST_F(ApplicationMenusTest, EveryApplicationCommandHasItsItem)
{
    const QStringList& names = ApplicationBoundItemNames();
    // The second count is over a set, so a name listed twice would make it fall below 109.
    EXPECT_EQ(names.size(), 109);
    EXPECT_EQ(QSet<QString>(names.begin(), names.end()).size(), 109);
    // A name may stand for a single item or for an array, which is looked up by its member 0.
    for (const QString& name : names)
        EXPECT_TRUE(menus.Item(name) || menus.Item(name, 0)) << name.toStdString();
}

TEST_F(ApplicationMenusTest, OpenRecentShowsTheListThenClearAndOpensTheEntryChosen)
{
    Recent({});
    EXPECT_EQ(RecentCaptions(), (QStringList { "none", "|", "set menu limit" }));

    // Two maps with one file name in different folders: each entry opens its own.
    Recent({ "/maps/a/Map.txt", "/maps/b/Map.txt", "/maps/R&D.txt" });
    // Qt takes a single & in a menu text as the mark of a shortcut letter, so R&D is written R&&D
    // to be shown as it is.
    EXPECT_EQ(RecentCaptions(),
        (QStringList { "Map.txt", "Map.txt", "R&&D.txt", "|", "clear this menu", "|", "set menu limit" }));
    // Indexes count the entries from 0, so 1 is the second Map.txt and 2 is R&D; only the full
    // path tells the two equal captions apart.
    menus.Dispatch(QStringLiteral("MenuOpenRecent"), 1, nullptr);
    menus.Dispatch(QStringLiteral("MenuOpenRecent"), 2, nullptr);
    menus.Dispatch(QStringLiteral("MenuOpenRecent"), 3, nullptr); // the separator entry opens nothing
    EXPECT_EQ(opened, (QStringList { "/maps/b/Map.txt", "/maps/R&D.txt" }));

    // A shorter list hides the surplus entries, which never open a stale path.
    Recent({ "/maps/c.txt" });
    EXPECT_EQ(RecentCaptions(), (QStringList { "c.txt", "|", "clear this menu", "|", "set menu limit" }));
    // Index 4 was the clear entry of the longer list and is now past the three entries that are
    // left, so nothing may open.
    menus.Dispatch(QStringLiteral("MenuOpenRecent"), 4, nullptr);
    EXPECT_EQ(opened.size(), 2);

    menus.Dispatch(QStringLiteral("MenuOpenRecent"), 2, nullptr); // "clear this menu"
    EXPECT_TRUE(settings.gRecentOpened.empty());
    EXPECT_EQ(RecentCaptions(), (QStringList { "none", "|", "set menu limit" }));
}

TEST_F(ApplicationMenusTest, RecentListLengthCheckFollowsTheChoice)
{
    // Here the index of an entry is the limit it stands for, so a member 2 is needed to move the
    // choice from 1 to 2.
    menus.AddArrayMember(QStringLiteral("MenuRecentSetMax"), QStringLiteral("2 entries"));
    settings.gRecentOpenedActualMax = 1;
    menus.RefreshEnabling(nullptr);
    EXPECT_TRUE(menus.IsChecked(QStringLiteral("MenuRecentSetMax"), 1));
    menus.Dispatch(QStringLiteral("MenuRecentSetMax"), 2, nullptr);
    EXPECT_EQ(settings.gRecentOpenedActualMax, 2);
    menus.RefreshEnabling(nullptr);
    EXPECT_FALSE(menus.IsChecked(QStringLiteral("MenuRecentSetMax"), 1));
    EXPECT_TRUE(menus.IsChecked(QStringLiteral("MenuRecentSetMax"), 2));
}

TEST_F(ApplicationMenusTest, ApplicationRulesFollowTheSettings)
{
    // With no paths, entry 0 is the caption "none" and must be disabled; further down, with one
    // path, the same entry is enabled.
    Recent({});
    settings.gAllowNewFeatures2012 = false;
    settings.gTerrainShowAlwaysSorted = 9;
    menus.RefreshEnabling(nullptr);
    EXPECT_FALSE(menus.IsEnabled(QStringLiteral("MenuOpenRecent"), 0));
    EXPECT_FALSE(menus.Item(QStringLiteral("ActionsScale"))->isVisible());
    EXPECT_FALSE(menus.IsEnabled(QStringLiteral("MenuVisibilityMapEditor")));
    EXPECT_FALSE(menus.IsEnabled(QStringLiteral("MenuVisibilityWindowTerrain")));
    EXPECT_TRUE(menus.IsChecked(QStringLiteral("VisibilityWindowTerrainSortByUseName")));
    EXPECT_FALSE(menus.IsChecked(QStringLiteral("VisibilityWindowTerrainSortByClass")));
    EXPECT_TRUE(menus.IsEnabled(QStringLiteral("MenuFileOpen")));
    EXPECT_TRUE(menus.IsEnabled(QStringLiteral("HelpMapSizes")));

    Recent({ "/maps/a.txt" });
    settings.gAllowNewFeatures2012 = true;
    settings.gTerrainShowAlwaysSorted = 6; // no item stands for 6
    menus.RefreshEnabling(nullptr);
    EXPECT_TRUE(menus.IsEnabled(QStringLiteral("MenuOpenRecent"), 0));
    EXPECT_TRUE(menus.Item(QStringLiteral("ActionsScale"))->isVisible());
    EXPECT_FALSE(menus.IsChecked(QStringLiteral("VisibilityWindowTerrainSortByUseName")));
}

TEST_F(ApplicationMenusTest, ColourThemesFillTheColorsMenuAndOneIsChecked)
{
    PopulateColorThemeMenu(menus, settings);
    const int themes = settings.gColorThemeCount();
    ASSERT_GE(themes, 1);
    // Array members can outnumber the themes, so hidden ones are passed over before counting.
    QStringList captions;
    for (QAction* item : menus.Array(QStringLiteral("MenuItemColorTheme")))
        if (item->isVisible())
            captions << item->text();
    EXPECT_EQ(captions.size(), themes);
    EXPECT_EQ(captions.first(), settings.gColorThemes[0].Name);

    const int last = themes - 1;
    EXPECT_TRUE(menus.Dispatch(QStringLiteral("MenuItemColorTheme"), last, nullptr));
    EXPECT_TRUE(settings.gColorThemes[last].IsSelected);
    for (int index = 0; index < themes; ++index)
        EXPECT_EQ(menus.IsChecked(QStringLiteral("MenuItemColorTheme"), index), index == last) << index;

    // An index without a theme selects none and leaves the check marks alone.
    EXPECT_TRUE(menus.Dispatch(QStringLiteral("MenuItemColorTheme"), themes, nullptr));
    for (const ColorThemeClass& theme : settings.gColorThemes)
        EXPECT_FALSE(theme.IsSelected);
    EXPECT_TRUE(menus.IsChecked(QStringLiteral("MenuItemColorTheme"), last));

    // With every theme deleted only "not defined" is left, unchecked.
    settings.gColorThemes.clear();
    PopulateColorThemeMenu(menus, settings);
    QStringList left;
    for (QAction* item : menus.Array(QStringLiteral("MenuItemColorTheme")))
        if (item->isVisible())
            left << item->text() + (item->isChecked() ? QStringLiteral(" checked") : QString());
    EXPECT_EQ(left, QStringList { QStringLiteral("not defined") });
}

TEST_F(ApplicationMenusTest, RestoreScreenLayoutBringsBackTheStartUpEntries)
{
    // A copy, not a reference, since the table itself is altered below. The fixture has only just
    // set the defaults, so it holds the start-up entries.
    const auto saved = settings.gCoordsWindows;
    WindowCoordinatesClass& tools = settings.gCoordsWindows[kWindowTools];
    tools.Left += 50;
    tools.Width += 3;
    tools.VisibleAtStartup = !tools.VisibleAtStartup;
    settings.gCoordsWindows[kWindowEditor].Top += 9;
    menus.Dispatch(QStringLiteral("MenuVisibilityRestoreScreen"), -1, nullptr);
    // The whole table is compared, so a change to any other window's entry would fail as well.
    EXPECT_EQ(settings.gCoordsWindows, saved);
}
