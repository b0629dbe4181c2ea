/*
 * Tests the operations behind the color theme list: adding, deleting, using and applying a theme,
 * and judging a color picked for a swatch. The list operations change the themes in AppSettings
 * and then call PreferencesServices so that the menu follows. FakeColorsMenu supplies those
 * services, rebuilding its entries from the same settings and recording which positions were used.
 * Themes are addressed by position, so the tests check after each change that list and menu still
 * agree.
 */
#include <gtest/gtest.h>

#include "model/appsettings.h"
#include "platform/userdialogs.h"
#include "windows/preferences/colorthemetasks.h"
#include "windows/preferences/preferencesservices.h"

#include <vector>

namespace {

// Gives the two default themes, with the one at position 0 in use; the counts and positions in the
// tests build on that.
AppSettings Defaults()
{
    AppSettings settings;
    settings.SetDefaults(QStringLiteral("/q7v/"), QStringLiteral("v1.0"));
    return settings;
}

// The Colors menu as the services see it: rebuilt from the list, entry k for the theme at position k, checked for
// the theme in use; "Use" through an entry works on its position.
struct FakeColorsMenu {
    AppSettings& settings;
    std::vector<QString> entries;
    int checked = -1;
    int rebuilds = 0;
    // Positions passed to useColorTheme, in order, so a test can tell a theme merely changed from
    // one used anew.
    std::vector<int> used;
    PreferencesServices services;

    explicit FakeColorsMenu(AppSettings& s)
        : settings(s)
    {
        services.populateColorThemeMenu = [this] {
            ++rebuilds;
            entries.clear();
            checked = -1;
            // The menu may hold fewer entries than there are themes, as gMaxMenuItemCount caps it.
            // If no listed theme is selected, checked stays -1.
            for (int k = 0; k < settings.gColorThemeCount() && k < settings.gMaxMenuItemCount; ++k) {
                entries.push_back(settings.gColorThemes[size_t(k)].Name);
                if (settings.gColorThemes[size_t(k)].IsSelected)
                    checked = k;
            }
        };
        services.useColorTheme = [this](int position) {
            used.push_back(position);
            // The flags are cleared first so that the previous theme does not stay selected beside
            // the new one. The position is used as it comes: -1 cast to size_t would index far
            // outside the list, so callers have to turn such rows away before.
            for (ColorThemeClass& theme : settings.gColorThemes)
                theme.IsSelected = false;
            settings.gColorThemes[size_t(position)].TransferThemeToGlobalProperties(settings);
            checked = position;
        };
        services.colorThemeInUse = [this](int position) { return position == checked; };
        // Fills the menu once up front, so entries and the checked position match the settings
        // before a test's first step.
        services.populateColorThemeMenu();
        rebuilds = 0;
    }
};

// Returns a copy, which keeps its values when the theme changes later.
std::array<QRgb, kThemeColorCount> ColorsOf(const AppSettings& settings, int position)
{
    return settings.gColorThemes[size_t(position)].ThemeColor;
}

} // namespace

TEST(ColorThemeTasks, AddAppendsADefaultThemeUpToTheLimitAndTheMenuFollowsAtOnce)
{
    AppSettings settings = Defaults();
    FakeColorsMenu menu(settings);
    ScriptedDialogs dialogs;
    ASSERT_TRUE(AddColorTheme(settings, menu.services));
    ASSERT_EQ(settings.gColorThemeCount(), 3);
    EXPECT_EQ(settings.gColorThemes[2].Name, QStringLiteral("UserDefined Theme"));
    EXPECT_FALSE(settings.gColorThemes[2].IsSelected);
    EXPECT_EQ(ColorsOf(settings, 2), ColorsOf(settings, 0));
    EXPECT_EQ(menu.entries.size(), 3u) << "the new theme has its menu entry at once";

    // Stops at 254 so that the next call adds theme 255, the last one allowed, without a message.
    // The call after it is refused and leaves the count alone.
    while (settings.gColorThemeCount() < 254)
        AddColorTheme(settings, menu.services);
    EXPECT_TRUE(AddColorTheme(settings, menu.services));
    EXPECT_EQ(settings.gColorThemeCount(), 255);
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_FALSE(AddColorTheme(settings, menu.services));
    EXPECT_EQ(settings.gColorThemeCount(), 255);
    EXPECT_EQ(dialogs.messages,
        std::vector<QString> { QStringLiteral("The number of color themes is limited to 255 themes.") });
}

TEST(ColorThemeTasks, DeleteRefusesTheDefaultsAndNoRowAndTheMenuEntriesKeepTheirThemes)
{
    AppSettings settings = Defaults();
    FakeColorsMenu menu(settings);
    ScriptedDialogs dialogs;
    for (const char* name : { "A", "B", "C", "D" }) {
        AddColorTheme(settings, menu.services);
        // The name is written straight into the settings after the menu was rebuilt, so the
        // entries lag behind until the explicit rebuild below.
        settings.gColorThemes.back().Name = QString::fromLatin1(name);
    }
    menu.services.populateColorThemeMenu();

    for (int row : { 0, 1 }) {
        EXPECT_FALSE(DeleteColorTheme(settings, menu.services, row));
        EXPECT_EQ(dialogs.messages.back(),
            QStringLiteral("At least the two default themes must remain in the list, but you can change them."));
    }
    dialogs.messages.clear();
    EXPECT_FALSE(DeleteColorTheme(settings, menu.services, -1));
    // With two defaults and four added themes the rows run from 0 to 5, so 6 is the first one past
    // the end.
    EXPECT_FALSE(DeleteColorTheme(settings, menu.services, 6));
    EXPECT_TRUE(dialogs.messages.empty()) << "no row: nothing said";
    EXPECT_EQ(settings.gColorThemeCount(), 6);

    // Deleting C (row 4): entry 4 is now D's, and "Use" through it uses D.
    ASSERT_TRUE(DeleteColorTheme(settings, menu.services, 4));
    EXPECT_EQ(settings.gColorThemeCount(), 5);
    // A, B, C and D stood at 2, 3, 4 and 5. With C gone D moves down to 4, and the menu has to be
    // rebuilt for its entry 4 to mean D.
    EXPECT_EQ(menu.entries,
        (std::vector<QString> { QStringLiteral("DavevOre Theme"), QStringLiteral("ZuvoRud Theme"), QStringLiteral("A"),
            QStringLiteral("B"), QStringLiteral("D") }));
    ASSERT_TRUE(UseColorTheme(settings, menu.services, 4));
    EXPECT_TRUE(settings.gColorThemes[4].IsSelected);
    EXPECT_EQ(settings.gColorThemes[4].Name, QStringLiteral("D"));
}

TEST(ColorThemeTasks, UseTakesTheRowsPositionNotItsName)
{
    AppSettings settings = Defaults();
    FakeColorsMenu menu(settings);
    AddColorTheme(settings, menu.services);
    AddColorTheme(settings, menu.services); // two themes "UserDefined Theme"
    // Makes theme 3 differ from its namesake at 2. Color 3 of a theme ends up in
    // gColorTerrainPattern, so that setting reveals which of the two was used.
    settings.gColorThemes[3].ThemeColor[3] = qRgb(1, 2, 3);
    menu.services.populateColorThemeMenu();

    ASSERT_TRUE(UseColorTheme(settings, menu.services, 3));
    EXPECT_EQ(menu.used, std::vector<int> { 3 });
    EXPECT_EQ(settings.gColorTerrainPattern, qRgb(1, 2, 3));
    EXPECT_FALSE(settings.gColorThemes[2].IsSelected);
    EXPECT_TRUE(settings.gColorThemes[3].IsSelected);

    // A theme added since, with no name of its own, can be used too; no row uses nothing.
    AddColorTheme(settings, menu.services);
    // Two defaults and three added themes put the newest at position 4.
    EXPECT_TRUE(UseColorTheme(settings, menu.services, 4));
    EXPECT_FALSE(UseColorTheme(settings, menu.services, -1));
    EXPECT_EQ(menu.used, (std::vector<int> { 3, 4 }));
}

TEST(ColorThemeTasks, ApplyWritesTheThemeAndOnlyTheThemeInUseIsUsedAnew)
{
    AppSettings settings = Defaults();
    FakeColorsMenu menu(settings);
    // The new set differs from theme 0 in color 3 alone, the one seen through
    // gColorTerrainPattern.
    std::array<QRgb, kThemeColorCount> colors = ColorsOf(settings, 0);
    colors[3] = qRgb(10, 200, 30);

    // Theme 1 is not checked: it changes, its menu caption follows, the colours in use stay.
    const QRgb before = settings.gColorTerrainPattern;
    ASSERT_TRUE(ApplyColorTheme(settings, menu.services, 1, QStringLiteral("Snow 2"), colors));
    EXPECT_EQ(settings.gColorThemes[1].Name, QStringLiteral("Snow 2"));
    EXPECT_EQ(ColorsOf(settings, 1), colors);
    EXPECT_EQ(menu.entries[1], QStringLiteral("Snow 2"));
    EXPECT_EQ(settings.gColorTerrainPattern, before);
    EXPECT_TRUE(menu.used.empty());

    // Theme 0 is checked: it is used anew the way "Use" goes, so the new fill colour is drawn at once.
    ASSERT_TRUE(ApplyColorTheme(settings, menu.services, 0, QStringLiteral("DavevOre Theme"), colors));
    EXPECT_EQ(menu.used, std::vector<int> { 0 });
    EXPECT_EQ(settings.gColorTerrainPattern, qRgb(10, 200, 30));

    // No row: no theme is written.
    EXPECT_FALSE(ApplyColorTheme(settings, menu.services, -1, QStringLiteral("x"), colors));
    // With two themes, row 2 is one past the end, and applying to it must not append a theme.
    EXPECT_FALSE(ApplyColorTheme(settings, menu.services, 2, QStringLiteral("x"), colors));
    EXPECT_EQ(settings.gColorThemeCount(), 2);
}

TEST(ColorThemeTasks, SwatchColoursWhiteRefusedBelow14AndTheTransparencyWarning)
{
    const QRgb white = qRgb(255, 255, 255);
    const QRgb red = qRgb(255, 0, 0);
    const QString refusal = QStringLiteral("sorry, white color is reserved for transparency, dont use it!");
    struct Case {
        int index;
        std::optional<QRgb> chosen;
        // The color swatch 14 has at the moment, which a pick for a later swatch is compared with.
        QRgb swatch14;
        bool take;
        QString message;
    };
    const QString warning15 = QStringLiteral("selecting this color will make the 'name' transparent.");
    // White is refused for 0 and 13 but taken from 14 on. From 15 on a pick equal to swatch 14 is
    // taken with a warning, as with red on red for 18, while 15 takes white silently when swatch
    // 14 is red. Swatch 13 takes red on red without a word. A cancelled pick is not taken and
    // gives no message.
    for (const Case& c : std::vector<Case> {
             { 13, white, white, false, refusal }, { 0, white, red, false, refusal }, { 14, white, red, true, {} },
             { 15, white, red, true, {} }, { 15, white, white, true, warning15 }, { 18, red, red, true, warning15 },
             { 13, red, red, true, {} }, // below 15 no warning about swatch 14
             { 16, std::nullopt, red, false, {} }, // cancelled
         }) {
        const SwatchDecision decision = JudgeSwatchColor(c.index, c.chosen, c.swatch14, QStringLiteral("name"));
        EXPECT_EQ(decision.take, c.take) << c.index;
        EXPECT_EQ(decision.message, c.message) << c.index;
    }
}
