/*
 * Pins down the contents and behaviour of the editor's menu bar class. The first tests build a bar
 * and compare its menus, names, captions and shortcuts with literal tables, going through one
 * shared helper. The later ones drive it: looking items up by name and index, growing item arrays,
 * routing a command to a window's handler and then the application's, recomputing what is enabled,
 * and triggering an action. Each bar test starts from its own fresh bar, so handlers, rules and
 * added members cannot carry over from one test to the next.
 */
#include <gtest/gtest.h>

#include "editor/menus/menubar1.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QWidget>

#include <set>

namespace {

// One expected row of a menu. It holds bare pointers, which suffice because the tables below are
// string literals.
struct Entry {
    const char* name;
    // The user-visible text, including any & mnemonic mark; "-" stands for a separator, whatever
    // text the separator action itself carries.
    const char* caption;
    const char* shortcut; // Qt's portable text, "" for none
};

// The entries of one menu level as the user sees them, separators included.
void ExpectMenu(MenuBar1& menus, const char* menuName, std::initializer_list<Entry> expected)
{
    QMenu* menu = menus.Menu(QString::fromLatin1(menuName));
    // ASSERT in a void helper leaves just the helper, so a missing menu is reported and the
    // calling test still goes on to its next menu.
    ASSERT_NE(menu, nullptr) << menuName;
    const QList<QAction*> actions = menu->actions();
    // Must stop here on a mismatch: the loop below indexes the actions by the expected rows, and a
    // longer table would run past the end of the list.
    ASSERT_EQ(actions.size(), qsizetype(expected.size())) << menuName;
    int position = 0;
    for (const Entry& entry : expected) {
        // The position advances before the messages are built, so failures count from one: the
        // first row of FileMenu is reported as "FileMenu #1".
        const QAction* item = actions.at(position++);
        EXPECT_EQ(item->objectName(), QString::fromLatin1(entry.name)) << menuName << " #" << position;
        EXPECT_EQ(item->isSeparator() ? QStringLiteral("-") : item->text(), QString::fromUtf8(entry.caption))
            << entry.name;
        // Both sides are compared as key sequences, not as strings, so the platform's own way of
        // writing a shortcut does not matter. An empty text parses to an empty sequence, which
        // equals that of an action without a shortcut.
        EXPECT_EQ(item->shortcut(), QKeySequence(QString::fromLatin1(entry.shortcut), QKeySequence::PortableText))
            << entry.name;
    }
}

} // namespace

// Guards the totals of the bar. Adding or removing an item changes the numbers at the end, and
// adding a member to an item array changes the first and third but not the count of distinct
// names.
TEST(MenuBar1, HoldsEightMenusWithEveryItemOnce)
{
    MenuBar1 menus;
    QStringList captions;
    for (QMenu* menu : menus.TopLevelMenus())
        captions << menu->title();
    // The inner parentheses keep the preprocessor from splitting the braced list at its commas
    // into further macro arguments.
    EXPECT_EQ(
        captions, (QStringList { "&File", "&Edit", "Layers", "Roof", "Actions", "Visibility", "Colors", "Help" }));

    std::set<QString> names;
    int arrayMembers = 0;
    for (QAction* item : menus.AllItems()) {
        names.insert(item->objectName());
        // Adds 1 for an array member and 0 otherwise; IndexOf gives a negative number for an item
        // that belongs to no array.
        arrayMembers += menus.IndexOf(item) >= 0;
        // Members of one array share a name, so a lookup by bare name can identify just the single
        // items. It also catches duplicates: of two single items with the same name, at most one
        // could be the one returned.
        if (menus.IndexOf(item) < 0) {
            EXPECT_EQ(menus.Item(item->objectName()), item) << item->objectName().toStdString();
        }
    }
    EXPECT_EQ(menus.AllItems().size(), 291u);
    // The totals fit together: 291 items less 27 array members leaves 264 single names, and the
    // remaining 9 of the 273 are array names. Put the other way, the arrays repeat a name 27 - 9 =
    // 18 times, and 291 - 18 = 273.
    EXPECT_EQ(names.size(), 273u);
    EXPECT_EQ(arrayMembers, 27);
}

// Compares whole menu levels in order, so moving an entry fails as surely as renaming it. Submenus
// appear in their parent's table as one ordinary row, and their own contents are checked by a
// separate call.
TEST(MenuBar1, FirstLevelsHaveTheirItemsInOrderWithCaptionsAndShortcuts)
{
    MenuBar1 menus;
    // MenuFileImport and MenuFileExport are rows here and also the names under which their
    // submenus are fetched further down: a header item and its menu answer to the same name.
    ExpectMenu(menus, "FileMenu",
        { { "MenuFileNew", "New...", "Ctrl+N" }, { "MenuFileOpen", "Open...", "Ctrl+O" },
            { "MenuFileRecent", "Open recent", "" }, { "MenuFileSave", "Save", "Ctrl+S" },
            { "MenuFileSaveAs", "Save as...", "Ctrl+Shift+S" }, { "MenuFileClose", "Close", "Ctrl+W" },
            { "MenuFileSeperator2", "-", "" }, { "MenuFileScanNegatives", "Scan for negative values", "" },
            { "MenuFileGenerateLOS", "Generate LOS", "" }, { "MenuFileSeperator1", "-", "" },
            { "MenuFileImport", "Import", "" }, { "MenuFileAdd", "Add", "" }, { "MenuFileGenerate", "Generate", "" },
            { "MenuFileExport", "Export", "" }, { "MenuFileSeperator3", "-", "" },
            { "FilePreferences", "Preferences", "Ctrl+," }, { "FileQuit", "Quit", "Ctrl+Q" } });
    // The separators have names too and these are compared like the others, so the UntitledMenu
    // rows cannot be swapped with one another.
    ExpectMenu(menus, "EditMenu",
        { { "EditUndo", "&Undo", "Ctrl+Z" }, { "UntitledMenu3", "-", "" }, { "EditCut", "Cu&t", "Ctrl+X" },
            { "EditCopy", "&Copy", "Ctrl+C" }, { "EditPaste", "&Paste", "Ctrl+V" }, { "EditClear", "Clear", "" },
            { "EditDefineRoof", "Define as Roof", "Ctrl+D" }, { "UntitledMenu18", "-", "" },
            { "EditSelectAll", "Select all", "Ctrl+A" }, { "EditSelectAllWithHeader", "Select all with header", "" },
            { "UntitledMenu21", "-", "" }, { "EditFindFirst", "Find...", "Ctrl+F" },
            { "EditFindNext", "Find next", "Ctrl+G" }, { "UntitledMenu1", "-", "" },
            { "EditTree", "Select/Edit tree shadow patch...", "" },
            { "EditSelectTreeImage", "Select tree image overlay...", "" }, { "UntitledMenu17", "-", "" },
            { "EditElementsFile", "Edit external terrain elements file...", "" } });
    ExpectMenu(menus, "LayersMenu",
        { { "LayersBGMShow", "BGM", "" }, { "LayersAddedIntShow", "Added interior background picture", "" },
            { "LayersShadowShow", "Shadow", "" }, { "LayersTrunksShow", "Trunks", "" },
            { "LayersTreeImageShow", "Tree image", "" }, { "LayersColorShow", "Color", "" },
            { "LayersMinesShow", "Mines/Explosives", "" } });
    ExpectMenu(menus, "RoofMenu",
        { { "RoofRoofs", "Roofs", "Ctrl+R" }, { "RoofInteriors", "Interiors", "Ctrl+I" },
            { "RoofRoofsOverInteriors", "Roofs combined over Interiors", "Ctrl+B" },
            { "RoofBridgeBlown", "Bridge blown", "Ctrl+1" }, { "RoofBridgeRepaired", "Bridge repaired", "Ctrl+2" },
            { "RoofGirderBlown", "Girder blown", "Ctrl+3" }, { "RoofGirderUntouched", "Girder undamaged", "Ctrl+4" },
            { "RoofRectanglesorPolygons", "Rectangles or Polygons", "" },
            { "RoofIndexShow", "Roof index number show", "" }, { "RoofIndexHide", "Roof index number hide", "" },
            { "UntitledMenu16", "-", "" }, { "RoofGotoRoof", "Goto roof", "" },
            { "RoofGotoBridge", "Goto bridge", "" } });
    ExpectMenu(menus, "ActionsMenu",
        { { "ActionsData", "Data actions...", "" }, { "ActionsBulkData", "Data bulk replacement...", "" },
            { "ActionsBGM", "BGM actions", "" }, { "ActionsRoof", "Roof actions", "" },
            { "ActionsLOS", "LOS actions...", "" }, { "ActionsTreeLibrary", "Tree library actions", "" },
            { "ActionsScale", "Set scale", "" } });
    // Two File submenus with separators and submenus of their own.
    ExpectMenu(menus, "MenuFileImport",
        { { "ImportImportTXTFile", "Import Map### / TXT file...", "" },
            { "ImportImportTXTDataOnly", "Import Map### / TXT file, terrain datas only...", "" },
            { "ImportImportTXTElevationOnly", "Import Map### / TXT file, elevation values only...", "" },
            { "ImportImportMapMetaComments", "Import map meta comments", "" },
            { "ImportImportLOSFile", "Import LOS file...", "" }, { "ImportImportSeparator1", "-", "" },
            { "ImportImportBGMFile", "Import BGM file...", "" },
            { "ImportImportBackgroundPict", "Import background picture...", "" },
            { "ImportImportBackgroundTarga", "Import background as 16-bit TARGA...", "" },
            { "ImportImportSeparator2", "-", "" }, { "ImportImportOVMFile", "Import OVM file...", "" },
            { "ImportImportOverviewPict", "Import overview picture...", "" },
            { "ImportImportOverviewTarga", "Import overview as 16-bit TARGA...", "" },
            { "ImportImportSeparator3", "-", "" }, { "ImportImportMMMFile", "Import MMM file...", "" },
            { "ImportImportMinimapPict", "Import minimap picture...", "" },
            { "ImportImportMinimapTarga", "Import minimap as 16-bit TARGA...", "" },
            { "ImportImportSeparator4", "-", "" }, { "ImportImportRoofFile", "Import Roof file...", "" },
            { "ImportImportBridgFile", "Import Bridg### file...", "" },
            { "ImportImportBridgesAZP", "Import Bridges.AZP file...", "" } });
    ExpectMenu(menus, "MenuFileExport",
        { { "ExportExportTXTFile", "Export Map### / TXT file...", "" },
            { "ExportExportLOSFile", "Export LOS file...", "" },
            { "ExportExportMapMetaComments", "Export map meta comments", "" }, { "ExportExportSeparator1", "-", "" },
            { "ExportExportBackground", "Export BGM / background", "" },
            { "ExportExportInteriorBackPicture", "Export interior background picture", "" },
            { "ExportExportTreeImagePicture", "Export tree images overlay", "" },
            { "ExportExportGirderUndamagedPicture", "Export girder undamaged", "" },
            { "ExportExportElevationGreyscalePicture", "Export elevation greyscale picture...", "" },
            { "ExportExportElevationGreyscaleTARGA", "Export elevation greyscale as 16-bit TARGA...", "" },
            { "ExportExportScreenshotPicture", "Export map screenshot picture...", "" },
            { "ExportExportScreenshotTarga", "Export map screenshot as 16-bit TARGA...", "" },
            { "ExportExportSeparator2", "-", "" }, { "ExportExportOverview", "Export OVM", "" },
            { "ExportExportMinesOVM", "Export mines OVM picture", "" }, { "ExportExportSeparator3", "-", "" },
            { "ExportExportMMMFile", "Export MMM file...", "" },
            { "ExportExportMinimapPict", "Export minimap picture...", "" },
            { "ExportExportMinimapTarga", "Export minimap as 16-bit TARGA...", "" },
            { "ExportExportSeparator4", "-", "" }, { "ExportExportRoofFile", "Export Roof file...", "" },
            { "ExportExportBridgFile", "Export Bridg### file...", "" },
            { "ExportCreateEmptyRoof", "Create empty VH5/VHM/Kro Roof file...", "" } });
    // A submenu one level deeper, reached by name directly, without walking down through the
    // Actions menu.
    ExpectMenu(menus, "RoofActionsUpdateRoofGraphics",
        { { "UpdateUpdateRoofBoth", "from BGM and Interior-pict without changing their coordinates", "Ctrl+8" },
            { "UpdateUpdateRoofBGMOnly", "from BGM without changing their coordinates", "" },
            { "UpdateUpdateRoofInteriorOnly", "from Interior-pict without changing their coordinates", "" } });
    ExpectMenu(menus, "VisibilityMenu",
        { { "MenuVisibilityGrid", "Set grid", "" }, { "MenuVisibilityShowBorders", "Set terrain view...", "" },
            { "UntitledMenu12", "-", "" }, { "MenuVisibilityWindowTerrain", "Terrain elements table", "" },
            { "UntitledMenu2", "-", "" }, { "MenuVisibilityMapEditor", "Show map editor", "Ctrl+M" },
            { "MenuVisibilityTools", "Show tools", "Ctrl+Shift+T" },
            { "MenuVisibilityTerrain", "Show terrain elements table", "Ctrl+T" },
            { "MenuVisibilityLayers", "Show layer select", "" }, { "MenuVisibilityCoords", "Show coordinates", "" },
            { "MenuVisibilityRoofInfos", "Show roof informations", "" },
            { "MenuVisibilityBridgeInfos", "Show bridge informations", "" }, { "MenuVisibilityMMM", "Show MMM", "" },
            { "MenuVisibilityOVM", "Show OVM", "" }, { "MenuVisibilityShowProperties", "Show map properties", "" },
            { "MenuVisibilityShowMetaComments", "Show map meta-comments", "" }, { "UntitledMenu0", "-", "" },
            { "MenuVisibilityOptimized", "Optimized screen layout", "" },
            { "MenuVisibilityRestoreScreen", "Restore last saved screen layout", "" } });
    // The fresh bar holds a single placeholder row here.
    ExpectMenu(menus, "ColorThemeMenu", { { "MenuItemColorTheme", "not defined", "" } });
    // Name and caption are independent: the item named HelpNews2012MenuItem reads "News 2013".
    // Code finds items by name, so a caption can change without touching the lookups.
    ExpectMenu(menus, "HelpMenu",
        { { "HelpNews2012MenuItem", "News 2013", "" },
            { "HelpRecommPerfSettings", "Recommended performance settings", "" }, { "HelpMapSizes", "Map sizes", "" },
            { "HelpKnownLimits", "Known limits / expansions", "" }, { "HelpDesignRules", "Design rules", "" },
            { "HelpTerrainFileEditing", "Editing terrain elements files", "" },
            { "HelpWindowTools", "Window \"Tools\"", "" }, { "AppleAboutQ7V", "About Q7V...", "" } });
    // On macOS, Qt moves actions with these roles into the application menu. Setting the roles
    // explicitly keeps that from depending on Qt's guess from the caption text.
    EXPECT_EQ(menus.Item(QStringLiteral("FileQuit"))->menuRole(), QAction::QuitRole);
    EXPECT_EQ(menus.Item(QStringLiteral("FilePreferences"))->menuRole(), QAction::PreferencesRole);
}

// Covers the lookup by name plus index, and what the bar answers when a name or an index does not
// exist.
TEST(MenuBar1, ItemArraysAreFoundByIndexWhateverTheirPlace)
{
    MenuBar1 menus;
    // Index 1 stands above index 0 in the interior exports; lookups go by index, not by place.
    const QList<QAction*> inMenu = menus.Menu(QStringLiteral("ExportExportInteriorBackPicture"))->actions();
    // The topmost row carries index 1 and the row below it index 0. Code that took the row number
    // for the index would pick the wrong export.
    EXPECT_EQ(menus.IndexOf(inMenu.at(0)), 1);
    EXPECT_EQ(menus.Item(QStringLiteral("ExportInteriorBGMpict"), 0), inMenu.at(1));
    EXPECT_EQ(menus.Caption(QStringLiteral("ExportInteriorBGMpict"), 0),
        QStringLiteral("roof interiors over BGM as picture..."));

    // An index beyond the members and a negative one both give null, as does an unknown name with
    // or without an index, so callers have to check the result before using it.
    EXPECT_EQ(menus.Item(QStringLiteral("ExportMinesOVMPict"), 4), nullptr);
    EXPECT_EQ(menus.Item(QStringLiteral("ExportMinesOVMPict"), -1), nullptr);
    EXPECT_EQ(menus.Item(QStringLiteral("NoSuchItem")), nullptr);
    EXPECT_EQ(menus.Item(QStringLiteral("NoSuchItem"), 0), nullptr);
    // Setters tolerate what the bar does not hold.
    menus.SetEnabled(QStringLiteral("NoSuchItem"), false);
    // Neither setter has an expectation after it; the check is that the calls return although the
    // name or the index matches nothing.
    menus.SetChecked(QStringLiteral("ExportMinesOVMPict"), 9, true);
}

// Covers growing an array at run time, as a list of recent files needs: the new member's index,
// its row in the menu, and the refusal for an item that is no array.
TEST(MenuBar1, AddedArrayMembersTakeTheNextIndexAfterTheLastMember)
{
    MenuBar1 menus;
    // The fresh bar has one member, at index 0, so the two additions get 1 and 2.
    QAction* second = menus.AddArrayMember(QStringLiteral("MenuOpenRecent"), QStringLiteral("b.txt"));
    QAction* third = menus.AddArrayMember(QStringLiteral("MenuOpenRecent"), QStringLiteral("c.txt"));
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(menus.IndexOf(second), 1);
    EXPECT_EQ(menus.Item(QStringLiteral("MenuOpenRecent"), 2), third);
    // The members stay together ahead of the separator and the limit submenu.
    const QList<QAction*> recent = menus.Menu(QStringLiteral("MenuFileRecent"))->actions();
    // New members are inserted behind the last one rather than appended to the menu. Row 0 is the
    // original, rows 1 and 2 are the new ones, and the separator has moved down to row 3.
    EXPECT_EQ(recent.at(1), second);
    EXPECT_EQ(recent.at(2), third);
    EXPECT_EQ(recent.at(3)->objectName(), QStringLiteral("UntitledSeparatorMenuRecentBottom"));

    // This array already ends at index 1 in a fresh bar, so the addition gets 2: the number
    // follows from the last member, not from how many were added.
    EXPECT_EQ(menus.IndexOf(menus.AddArrayMember(QStringLiteral("MenuRecentSetMax"), QStringLiteral("2 entries"))), 2);
    // A single item cannot be extended into an array; the caller gets null back.
    EXPECT_EQ(menus.AddArrayMember(QStringLiteral("MenuFileSave"), QStringLiteral("x")), nullptr);
}

// Covers the route of a command. The window's handler runs first, and its return value decides
// whether the application's handler is called as well.
TEST(MenuBar1, DispatchOffersTheFrontWindowFirstThenTheApplication)
{
    MenuBar1 menus;
    QWidget window;
    // The handlers write to one shared log, so a single comparison at the end proves both who was
    // called and in which order.
    QStringList calls;
    menus.AddApplicationHandler(QStringLiteral("MenuVisibilityTools"), [&](int) {
        calls << QStringLiteral("app tools");
        return false;
    });
    menus.AddApplicationHandler(QStringLiteral("MenuVisibilityTerrain"), [&](int) {
        calls << QStringLiteral("app terrain");
        return false;
    });
    // One handler serves the whole array and is told the index of the chosen member.
    menus.AddApplicationHandler(QStringLiteral("MenuOpenRecent"), [&](int index) {
        calls << QStringLiteral("app recent %1").arg(index);
        return false;
    });
    // Returning true marks the command as handled, which keeps "app tools" out of the log for the
    // first dispatch.
    menus.AddWindowHandler(&window, QStringLiteral("MenuVisibilityTools"), [&](int) {
        calls << QStringLiteral("window tools");
        return true;
    });
    menus.AddWindowHandler(&window, QStringLiteral("MenuVisibilityTerrain"), [&](int) {
        calls << QStringLiteral("window terrain");
        return false; // passes the command on
    });

    EXPECT_TRUE(menus.Dispatch(QStringLiteral("MenuVisibilityTools"), -1, &window));
    menus.Dispatch(QStringLiteral("MenuVisibilityTerrain"), -1, &window);
    // The index is handed through as given: a fresh bar has no member 2 here, yet the handler
    // receives 2.
    menus.Dispatch(QStringLiteral("MenuOpenRecent"), 2, &window);
    QWidget other;
    // Handlers belong to the window they were added for. This second window has none, so the
    // command goes straight to the application.
    menus.Dispatch(QStringLiteral("MenuVisibilityTools"), -1, &other);
    // With no handler for the command in the window or the application, Dispatch reports false.
    EXPECT_FALSE(menus.Dispatch(QStringLiteral("MenuFileClose"), -1, &other));
    EXPECT_EQ(calls, (QStringList { "window tools", "window terrain", "app terrain", "app recent 2", "app tools" }));
}

// Three stages decide whether an item is enabled, and a later stage overrides an earlier one. The
// existence of a handler counts for the automatic stage; what the handler would return does not
// matter.
TEST(MenuBar1, EnablingRunsAutomaticFlagThenApplicationThenWindowRules)
{
    MenuBar1 menus;
    QWidget window;
    menus.AddWindowHandler(&window, QStringLiteral("EditCopy"), [](int) { return true; });
    menus.AddWindowHandler(&window, QStringLiteral("BGMactionsClearBGM"), [](int) { return true; });
    // No rule mentions this command, so the header expected open below has to get there through
    // the handler alone.
    menus.AddApplicationHandler(QStringLiteral("ActionsTreeLibraryMerge"), [](int) { return false; });
    // The application's rule and the window's rule disagree about EditCopy on purpose. Run in the
    // opposite order, they would leave it disabled.
    menus.SetApplicationEnableRules([](MenuBar1& bar) { bar.SetEnabled(QStringLiteral("EditCopy"), false); });
    menus.SetWindowEnableRules(&window, [](MenuBar1& bar) {
        bar.SetEnabled(QStringLiteral("EditCopy"), true);
        bar.SetEnabled(QStringLiteral("BGMactionsClearBGM"), true);
    });
    menus.RefreshEnabling(&window);

    EXPECT_TRUE(menus.IsEnabled(QStringLiteral("EditCopy"))); // the window's rule comes last
    EXPECT_FALSE(menus.IsEnabled(QStringLiteral("EditSelectAll"))); // automatic, but nobody handles it here
    EXPECT_FALSE(menus.IsEnabled(QStringLiteral("MenuFileSave"))); // not automatic and no rule
    // Headers without automatic enabling open exactly when one of their commands can be chosen.
    EXPECT_TRUE(menus.IsEnabled(QStringLiteral("ActionsBGM")));
    EXPECT_TRUE(menus.IsEnabled(QStringLiteral("ActionsTreeLibrary")));
    // No handler or rule in this test concerns a roof command, so this header stays closed.
    EXPECT_FALSE(menus.IsEnabled(QStringLiteral("ActionsRoof")));
    EXPECT_TRUE(menus.IsEnabled(QStringLiteral("FileMenu")));
}

// Shows that the bar asks the rules again at the moment of choosing, instead of relying on the
// state the action happens to be in.
TEST(MenuBar1, ChoosingRefusesDisabledCommandsAndLeavesCheckMarksToTheHandler)
{
    MenuBar1 menus;
    QWidget window;
    // A trigger names no window, so the bar is given the one that holds the handler and the rule.
    menus.SetMainWindow(&window);
    int runs = 0;
    bool allowed = false;
    menus.AddWindowHandler(&window, QStringLiteral("RoofRoofs"), [&](int) {
        ++runs;
        return true;
    });
    // The rule reads the flag by reference, so changing the flag later changes the outcome of the
    // next pass.
    menus.SetWindowEnableRules(&window, [&](MenuBar1& bar) { bar.SetEnabled(QStringLiteral("RoofRoofs"), allowed); });
    QAction* roofs = menus.Item(QStringLiteral("RoofRoofs"));
    // Qt ignores trigger() on a disabled action. Without this line the click would never reach the
    // bar, and the test would pass without checking the bar's own refusal.
    roofs->setEnabled(true); // a stale state from an earlier pass must not let the command through

    roofs->trigger();
    EXPECT_EQ(runs, 0);
    allowed = true;
    // Changing the flag does not touch the action itself. The rules must run again to enable it,
    // or Qt would drop the next trigger.
    menus.RefreshEnabling(&window); // as opening the menu does
    // Qt flips the mark of a checkable action by itself when it is triggered, so leaving the mark
    // to the handler means the bar has to put it back.
    roofs->trigger();
    EXPECT_EQ(runs, 1);
    // The handler set no check mark, so the click leaves none either.
    EXPECT_FALSE(roofs->isChecked());
}

// Cmd becomes Ctrl and Option becomes Alt, while the order of the modifiers stays as stored. Qt's
// portable text writes Ctrl for what is the Command key on a Mac.
TEST(MenuBar1, StoredShortcutsUseTheControlKeyForCommand)
{
    struct Case {
        const char* stored;
        const char* portable;
    };
    // The first element spells out its type so that the list's element type can be deduced; the
    // plain braces after it then convert to it.
    for (auto [stored, portable] : { Case { "Cmd+N", "Ctrl+N" }, { "Cmd+Shift+S", "Ctrl+Shift+S" },
             { "Cmd+,", "Ctrl+," }, { "Cmd+Shift+Alt+U", "Ctrl+Shift+Alt+U" }, { "Option+X", "Alt+X" } })
        EXPECT_EQ(PortableShortcut(QString::fromLatin1(stored)), QString::fromLatin1(portable)) << stored;
}
