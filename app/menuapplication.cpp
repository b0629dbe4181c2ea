/*
 * Connects menu commands to the work they start and keeps the menus in step with the settings. The
 * handlers are bound once and share one context, through which they reach the settings and the
 * application's hooks. The recent-map and colour theme menus are rebuilt from lists in the
 * settings, and their handlers later turn the index of the chosen entry back into a map or theme.
 * Check marks and enabled states are mostly worked out afresh by the enabling rules. Screen
 * layouts are restored by resetting the stored window entries first and then letting the windows
 * read them.
 */
#include "app/menuapplication.h"

#include "app/app_terrain.h"
#include "editor/menus/menubar1.h"
#include "editor/paint/paintpatterns.h"
#include "editor/windoweditor.h"
#include "model/appsettings.h"
#include "windows/bridgeinspector/windowbridgeinspector.h"
#include "windows/bulkreplacement/windowdatabulkactions.h"
#include "windows/dataactions/windowdataactions.h"
#include "windows/elementsfileeditor/windowelementsfileeditor.h"
#include "windows/help/helptopics.h"
#include "windows/help/windowhelp.h"
#include "windows/layers/windowlayers.h"
#include "windows/losactions/windowlosactions.h"
#include "windows/mapproperties/windowmapproperties.h"
#include "windows/metacomments/windowmapmetainfos.h"
#include "windows/navigation/windownavigation.h"
#include "windows/newmap/windownewmapdialog.h"
#include "windows/overview/windowovm.h"
#include "windows/preferences/windowpreferences.h"
#include "windows/terrain/windowterrain.h"
#include "windows/tools/windowtools.h"
#include "windows/trees/windowtrees.h"

#include <QAction>

#include <algorithm>
#include <memory>

namespace {

// Serves both as the caption of the entry and as the text by which the Open recent handler
// recognises it, so both uses must stay the same string.
const QString kClearThisMenu = QStringLiteral("clear this menu");
// The key under which PopulateOpenRecentMenu stores a path on an entry and OpenRecentPath reads it
// back.
const char* const kPathProperty = "recentMapPath";

QString MenuCaption(QString text)
{
    // A file name may hold "&", which a menu would take for the mnemonic mark.
    return text.replace(QLatin1Char('&'), QLatin1String("&&"));
}

} // namespace

const QStringList& ApplicationBoundItemNames()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. The names are plain strings that the compiler cannot check: a spelling such as
    // "ShowUnsedAndUsed" has to match wherever the item is addressed, as in the enabling rules
    // below.
    static const QStringList names = { "MenuFileOpen", "MenuFileNew", "ImportImportLOSFile", "ExportExportLOSFile",
        "ImportImportBackgroundPict", "ImportImportBackgroundTarga", "ImportImportOverviewPict",
        "ImportImportMinimapPict", "ImportImportOverviewTarga", "ImportImportMinimapTarga", "ExportExportBGMFile",
        "ExportExportBackgroundTarga", "ExportExportOVMFile", "ExportExportMMMFile", "ExportExportOverviewTarga",
        "ExportExportMinimapTarga", "ExportExportBackgroundPict", "ExportExportOverviewPict", "ExportExportMinimapPict",
        "ExportExportTXTFile", "ImportImportTXTFile", "ExportExportRoofFile", "ExportExportBridgFile", "MenuFileSave",
        "MenuFileSaveAs", "FilePreferences", "MenuItemColorTheme", "AppleAboutQ7V", "HelpMapSizes", "HelpKnownLimits",
        "MenuOpenRecent", "ExportCreateEmptyRoof", "MenuVisibilityMMM", "MenuVisibilityOVM",
        "MenuVisibilityShowProperties", "EditTree", "ExportExportElevationGreyscalePicture",
        "ExportExportElevationGreyscaleTARGA", "ExportInteriorBGMpict", "ExportExportShadowPicture",
        "ExportExportTrunkPicture", "ExportExportShadowTarga", "ExportExportTrunkTarga", "ExportExportCombinedPicture",
        "ExportExportCombinedTarga", "ExportExportCombinedBGM", "ExportExportScreenshotPicture",
        "MenuVisibilityRestoreScreen", "ExportExportScreenshotTarga", "MenuVisibilityOptimized",
        "MenuVisibilityTerrain", "MenuVisibilityTools", "HelpDesignRules", "VisibilityWindowTerrainSortByClass",
        "VisibilityWindowTerrainSortByName", "VisibilityWindowTerrainSortByHeight",
        "VisibilityWindowTerrainSortByLevel", "VisibilityWindowTerrainSortByCategory", "VisibilityWindowTerrainShowAll",
        "VisibilityWindowTerrainShowCategory", "VisibilityWindowTerrainIncreaseSize",
        "VisibilityWindowTerrainDecreaseSize", "VisibilityWindowTerrainCategoriesItalics",
        "VisibilityWindowTerrainCategoriesBold", "VisibilityWindowTerrainAllExpand",
        "VisibilityWindowTerrainAllCollapse", "VisibilityWindowTerrainExpandInvert",
        "VisibilityWindowTerrainProtectAllOn", "VisibilityWindowTerrainProtectAllOff",
        "VisibilityWindowTerrainProtectAllInvert", "EditElementsFile", "HelpTerrainFileEditing",
        "MenuVisibilityShowMetaComments", "ExportExportMetaXML", "ExportExportMetaTXT", "ExportExportMetaHTML",
        "ActionsTreeLibraryMerge", "MenuVisibilityMapEditor", "ImportImportTXTDataOnly", "ImportImportTXTElevationOnly",
        "VisibilityWindowTerrainShowOnlyUsed", "VisibilityWindowTerrainShowUnsedAndUsed",
        "VisibilityWindowTerrainSortByUsed", "VisibilityWindowTerrainSortByUseClass",
        "VisibilityWindowTerrainSortByUseName", "HelpRecommPerfSettings", "VisibilityWindowTerrainSortByUseLevelName",
        "ImportImportMapMetaXML", "AddAddMapMetaXML", "ExportMinesOVMPict", "ImportImportOVMFile", "GenerateOVMfromBGM",
        "GenerateMMMfromOVM", "EditFindFirst", "EditFindNext", "GenerateMMMfromBGM", "ExportTreeImagesBGMpict",
        "EditSelectTreeImage", "GenerateOVMfromBGMWithTreeImages", "GenerateMMMfromBGMWithTreeImages",
        "GenerateOVMfromBGMWithGirder", "GenerateOVMfromBGMWithGirderAndTreeImages", "GenerateMMMfromBGMWithGirder",
        "GenerateMMMfromBGMWithGirderAndTreeImages", "ExportGirderUndamagedPict", "MenuRecentSetMax", "HelpWindowTools",
        "FileQuit", "HelpNews2012MenuItem" };
    return names;
}

void BindApplicationMenuHandlers(MenuBar1& menus, ApplicationMenuContext context)
{
    // The handlers outlive this call, so the context moves into shared ownership: each lambda that
    // needs it holds the same copy and keeps it alive. The settings inside it and the menu bar are
    // held as plain pointers and must live as long as the handlers can run.
    auto shared = std::make_shared<ApplicationMenuContext>(std::move(context));
    MenuBar1* bar = &menus;

    // The commands whose work lives with the application object and the menus themselves; the others are bound
    // where their work lives (the open and save road, the graphics, meta comment and tree library commands).
    menus.AddApplicationHandler(QStringLiteral("MenuFileOpen"), [shared](int) {
        if (shared->openMap)
            shared->openMap(QString());
        return false;
    });
    menus.AddApplicationHandler(QStringLiteral("MenuOpenRecent"), [shared, bar](int index) {
        // The entry knows its map's path: two maps with one file name each open their own.
        const QString path = OpenRecentPath(*bar, index);
        // The path is tested before the caption, so a map whose file is named like the clear
        // command still opens. Without a path, only the clear entry acts; "none" does nothing.
        if (!path.isEmpty()) {
            if (shared->openMap)
                shared->openMap(path);
        }
        else if (bar->Caption(QStringLiteral("MenuOpenRecent"), index) == kClearThisMenu && shared->settings) {
            ClearOpenRecentMenu(*bar, *shared->settings);
        }
        return false;
    });
    menus.AddApplicationHandler(QStringLiteral("MenuRecentSetMax"), [shared, bar](int index) {
        if (!shared->settings)
            return true;
        AppSettings& settings = *shared->settings;
        // The entry's index is itself the new maximum. With 5 stored and 3 chosen, the mark on 5
        // is removed here and 3 is stored; the enabling rules then check 3. They never uncheck the
        // former entry, so it has to happen here, before the old value is overwritten. A stored
        // value out of range is not used as an index.
        if (settings.gRecentOpenedActualMax >= 0 && settings.gRecentOpenedActualMax <= AppSettings::kMaxRecentOpened)
            bar->SetChecked(QStringLiteral("MenuRecentSetMax"), settings.gRecentOpenedActualMax, false);
        settings.gRecentOpenedActualMax = index;
        return true;
    });
    menus.AddApplicationHandler(QStringLiteral("MenuItemColorTheme"), [shared, bar](int index) {
        return shared->settings ? MenuItemColorThemeMenuAction(*bar, *shared->settings, index) : true;
    });
    menus.AddApplicationHandler(QStringLiteral("FileQuit"), [shared](int) {
        if (shared->quit)
            shared->quit();
        return true;
    });
    menus.AddApplicationHandler(QStringLiteral("MenuVisibilityRestoreScreen"), [shared](int) {
        if (shared->settings)
            RestoreLastSavedScreenLayout(*shared->settings);
        return false;
    });
    menus.AddApplicationHandler(QStringLiteral("MenuVisibilityOptimized"), [shared](int) {
        if (shared->settings)
            RestoreOptimizedScreenLayout(*shared->settings);
        return false;
    });
    menus.AddApplicationHandler(QStringLiteral("FilePreferences"), [](int) {
        WindowPreferences::ShowAt(-1);
        return false;
    });
    menus.AddApplicationHandler(QStringLiteral("AppleAboutQ7V"), [](int) {
        WindowPreferences::ShowAt(8); // the page "About"
        return false;
    });
    menus.AddApplicationHandler(QStringLiteral("EditTree"), [](int) {
        WindowTrees::Instance().ShowMeNow();
        return false;
    });
    menus.AddApplicationHandler(QStringLiteral("MenuVisibilityMapEditor"), [](int) {
        WindowEditor::Instance().ShowMeNow();
        return false;
    });
    // Shown through the same work as the editor's own commands, without the editor's bookkeeping.
    menus.AddApplicationHandler(QStringLiteral("MenuVisibilityTools"), [](int) {
        // Asks for the editor only when there is one, so without an editor the command does
        // nothing.
        if (WindowEditor::Exists())
            WindowEditor::Instance().services.showTools();
        return false;
    });
    menus.AddApplicationHandler(QStringLiteral("MenuVisibilityTerrain"), [](int) {
        if (WindowEditor::Exists())
            WindowEditor::Instance().services.showTerrainTable();
        return false;
    });
    // The Help items open the help window at their topic: "News 2013" where the window is, the others at its
    // saved place and text size.
    struct HelpTopic {
        const char* name;
        int row;
        bool applySavedEntry;
    };
    // The first entry names its type so that the type of the whole list can be deduced. Each
    // handler captures its topic by value, because the list is gone once the loop ends.
    for (const HelpTopic& topic :
        { HelpTopic { "HelpNews2012MenuItem", kHelpRowNews, false }, { "HelpMapSizes", kHelpRowMapSizes, true },
            { "HelpKnownLimits", kHelpRowLimits, true }, { "HelpDesignRules", kHelpRowDesignRules, true },
            { "HelpTerrainFileEditing", kHelpRowEditingTerrainElementFiles, true },
            { "HelpRecommPerfSettings", kHelpRowPerformanceMacOSX, true },
            { "HelpWindowTools", kHelpRowToolsFolder, true } })
        menus.AddApplicationHandler(QString::fromLatin1(topic.name), [topic](int) {
            OpenHelpAt(topic.row, topic.applySavedEntry);
            return true;
        });
    menus.AddApplicationHandler(QStringLiteral("MenuVisibilityShowProperties"), [](int) {
        WindowMapProperties::Instance().ShowMeNow();
        return false;
    });
    // Each File > New starts a fresh dialog: the one before ended when it closed.
    menus.AddApplicationHandler(QStringLiteral("MenuFileNew"), [](int) {
        WindowNewMapDialog& dialog = WindowNewMapDialog::Instance();
        dialog.setVisible(true);
        dialog.raise();
        dialog.activateWindow();
        return false;
    });

    InstallTerrainTableCommands(menus);

    // The rules read the settings and put their questions to the hooks each time they run, so a
    // change in either needs no separate message to the menus. The bar comes as an argument, not
    // from a capture.
    menus.SetApplicationEnableRules([shared](MenuBar1& bar) { ApplyApplicationEnablingRules(bar, *shared); });
}

void ApplyApplicationEnablingRules(MenuBar1& menus, const ApplicationMenuContext& context)
{
    // A hook that was not installed counts as "no"; calling an empty std::function would throw.
    auto ask = [](const std::function<bool()>& question) { return question && question(); };
    // Asked once and used for the expand commands and both category check marks below, so that
    // these cannot disagree within one run.
    const bool grouped = ask(context.terrainWindowGrouped);
    if (const AppSettings* settings = context.settings) {
        // With an empty list, entry 0 is the placeholder "none", which is greyed out here.
        menus.SetEnabled(QStringLiteral("MenuOpenRecent"), 0, settings->gRecentOpenedCount() > 0);
        const int sorted = settings->gTerrainShowAlwaysSorted;
        struct Sort {
            const char* name;
            int code;
        };
        // Each item is paired with its code in gTerrainShowAlwaysSorted, so the order of the list
        // does not matter. All nine items are set on each run, which removes the mark of the
        // former order: with 3 stored, only "SortByHeight" is checked. A value without a pair,
        // such as 6, leaves them all unchecked.
        for (auto [name, code] : { Sort { "VisibilityWindowTerrainSortByClass", 1 },
                 { "VisibilityWindowTerrainSortByName", 2 }, { "VisibilityWindowTerrainSortByCategory", 5 },
                 { "VisibilityWindowTerrainSortByHeight", 3 }, { "VisibilityWindowTerrainSortByLevel", 4 },
                 { "VisibilityWindowTerrainSortByUsed", 7 }, { "VisibilityWindowTerrainSortByUseClass", 8 },
                 { "VisibilityWindowTerrainSortByUseName", 9 }, { "VisibilityWindowTerrainSortByUseLevelName", 10 } })
            menus.SetChecked(QString::fromLatin1(name), sorted == code);
        // One flag drives both items with opposite values, so they behave like a pair of radio
        // buttons.
        menus.SetChecked(QStringLiteral("VisibilityWindowTerrainShowOnlyUsed"), settings->gTerrainShowOnlyUsed);
        menus.SetChecked(QStringLiteral("VisibilityWindowTerrainShowUnsedAndUsed"), !settings->gTerrainShowOnlyUsed);
        menus.SetChecked(QStringLiteral("VisibilityWindowTerrainCategoriesItalics"), settings->gTerrainCategoryItalic);
        menus.SetChecked(QStringLiteral("VisibilityWindowTerrainCategoriesBold"), settings->gTerrainCategoryBold);
        // Sets only the mark of the current maximum; the handler of "MenuRecentSetMax" has already
        // removed the old one.
        if (settings->gRecentOpenedActualMax >= 0 && settings->gRecentOpenedActualMax <= AppSettings::kMaxRecentOpened)
            menus.SetChecked(QStringLiteral("MenuRecentSetMax"), settings->gRecentOpenedActualMax, true);
        if (QAction* scale = menus.Item(QStringLiteral("ActionsScale")))
            scale->setVisible(settings->gAllowNewFeatures2012);
    }
    // From here on the rules need no settings and also run when the context has none.
    menus.SetEnabled(QStringLiteral("MenuVisibilityWindowTerrain"), ask(context.terrainWindowVisible));
    for (const char* name : { "VisibilityWindowTerrainAllExpand", "VisibilityWindowTerrainAllCollapse",
             "VisibilityWindowTerrainExpandInvert" })
        menus.SetEnabled(QString::fromLatin1(name), grouped);
    // Unlike the expand and collapse commands, these do not depend on the grouping by category.
    for (const char* name : { "VisibilityWindowTerrainProtectAllOn", "VisibilityWindowTerrainProtectAllOff",
             "VisibilityWindowTerrainProtectAllInvert" })
        menus.SetEnabled(QString::fromLatin1(name), true);
    menus.SetEnabled(QStringLiteral("MenuVisibilityMapEditor"), ask(context.editorHasMap));
    menus.SetChecked(QStringLiteral("VisibilityWindowTerrainShowCategory"), grouped);
    menus.SetChecked(QStringLiteral("VisibilityWindowTerrainShowAll"), !grouped);
}

QString OpenRecentPath(MenuBar1& menus, int index)
{
    const QAction* member = menus.Item(QStringLiteral("MenuOpenRecent"), index);
    // The visibility test matters: when the list shrinks, surplus entries are hidden but keep
    // their old path, and must not stand for a map any more. An entry whose path was never set
    // gives an empty string.
    return member && member->isVisible() ? member->property(kPathProperty).toString() : QString();
}

void PopulateOpenRecentMenu(MenuBar1& menus, AppSettings& settings)
{
    const QString name = QStringLiteral("MenuOpenRecent");
    // Fills the entry at an index, reusing the existing action and adding one only when there is
    // none. The calls below go through the indexes in ascending order, so entries are added one
    // after the other. If one cannot be added, just that entry is left out.
    auto member = [&menus, &name, &settings](int index, const QString& caption, const QString& path) {
        QAction* item = menus.Item(name, index);
        if (!item) {
            item = menus.AddArrayMember(name, caption);
            if (!item)
                return;
            settings.gRecentOpenedMenuItemsCount = int(menus.Array(name).size());
        }
        // The entry between the maps and "clear this menu" draws as a line: a separator with text would show
        // that text as a section heading, so it carries none.
        const bool separator = caption == QLatin1String("-");
        // Set on each rebuild, in both directions, because an entry changes its role with the
        // length of the list: with two maps index 2 is the line, with three maps it is the third
        // map.
        item->setSeparator(separator);
        item->setText(separator ? QString() : caption);
        // Also written when the path is empty. An entry that was a map before and is now "clear
        // this menu" would otherwise still open that map.
        item->setProperty(kPathProperty, path);
        item->setVisible(true);
    };

    const std::vector<RecentMapClass>& recent = settings.gRecentOpened;
    // The number of entries in use, counted from index 0. It stays 1 for the lone "none"; two maps
    // give 4: the maps at 0 and 1, the line at 2 and "clear this menu" at 3.
    int shown = 1;
    if (recent.empty()) {
        member(0, QStringLiteral("none"), QString());
    }
    else {
        for (int index = 0; index < int(recent.size()); ++index)
            member(index, MenuCaption(recent[index].Name), recent[index].FullPath);
        member(int(recent.size()), QStringLiteral("-"), QString());
        member(int(recent.size()) + 1, kClearThisMenu, QString());
        shown = int(recent.size()) + 2;
    }
    // Entries are hidden rather than removed, so a longer list can use them again. After a drop
    // from five maps to two, indexes 4 to 6 disappear here.
    for (QAction* item : menus.Array(name))
        if (menus.IndexOf(item) >= shown)
            item->setVisible(false);
    settings.gRecentOpenedMenuItemsCount = int(menus.Array(name).size());
}

void ClearOpenRecentMenu(MenuBar1& menus, AppSettings& settings)
{
    // The list is emptied before the rebuild, which reads it and so ends with the single entry
    // "none". Only the list in the settings changes; the map files are not touched.
    settings.gRecentOpened.clear();
    PopulateOpenRecentMenu(menus, settings);
}

void PopulateColorThemeMenu(MenuBar1& menus, AppSettings& settings)
{
    const QString name = QStringLiteral("MenuItemColorTheme");
    const std::vector<ColorThemeClass>& themes = settings.gColorThemes;
    if (themes.empty()) {
        // Entries of themes that were deleted must not stay behind, nor a check mark on a theme that is gone.
        for (QAction* item : menus.Array(name)) {
            MenuBar1::SetChecked(item, false);
            // Entry 0 stays visible to carry the text "not defined".
            item->setVisible(menus.IndexOf(item) == 0);
        }
        menus.Item(name, 0)->setText(QStringLiteral("not defined"));
        return;
    }
    // Entry 0 must already be in the menu: it is used here without a test, while the later ones
    // are added when needed.
    menus.Item(name, 0)->setText(MenuCaption(themes[0].Name));
    MenuBar1::SetChecked(menus.Item(name, 0), themes[0].IsSelected);
    // All entries after the first are hidden and unchecked before the loop below brings back those
    // that have a theme. This clears away what a longer theme list left behind.
    for (QAction* item : menus.Array(name)) {
        if (menus.IndexOf(item) >= 1) {
            MenuBar1::SetChecked(item, false);
            item->setVisible(false);
        }
    }
    // The menu is capped at gMaxMenuItemCount entries, entry 0 included: with a limit of 3 and
    // five themes, only themes 0 to 2 appear.
    for (int index = 1; index < int(themes.size()) && index < settings.gMaxMenuItemCount; ++index) {
        QAction* item = menus.Item(name, index);
        if (!item)
            item = menus.AddArrayMember(name, MenuCaption(themes[index].Name), true);
        // Ends the loop instead of skipping one theme, because the index of an entry must stay the
        // index of its theme: MenuItemColorThemeMenuAction relies on it.
        if (!item)
            break;
        // A reused entry still carries the caption of the theme it showed before, so the text is
        // set for old and new entries alike.
        item->setText(MenuCaption(themes[index].Name));
        item->setVisible(true);
        if (themes[index].IsSelected) {
            MenuBar1::SetChecked(item, true);
            settings.gColorThemes[index].TransferThemeToGlobalProperties(settings);
        }
    }
    settings.gColorThemeMenuCount = int(menus.Array(name).size());
}

bool MenuItemColorThemeMenuAction(MenuBar1& menus, AppSettings& settings, int index)
{
    // Every selection is dropped before the index is tested. An index without a theme, such as 0
    // from "not defined" when the list is empty, then ends the action before any colours are
    // transferred.
    for (ColorThemeClass& theme : settings.gColorThemes)
        theme.IsSelected = false;
    if (index < 0 || index >= settings.gColorThemeCount())
        return true;
    // Must come before the redrawing below, since the new patterns are made from these settings.
    settings.gColorThemes[index].TransferThemeToGlobalProperties(settings);
    // The marks change only when the theme has an entry, as the menu may hold fewer entries than
    // there are themes. All are removed first, so that the chosen one is left as the only mark.
    if (menus.Item(QStringLiteral("MenuItemColorTheme"), index)) {
        for (int other = 0; other < settings.gColorThemeCount(); ++other)
            menus.SetChecked(QStringLiteral("MenuItemColorTheme"), other, false);
        menus.SetChecked(QStringLiteral("MenuItemColorTheme"), index, true);
    }
    // An editor that is missing or hidden is left alone; its polygon picture and patterns are not
    // renewed here.
    if (WindowEditor::Exists() && WindowEditor::Instance().isVisible()) {
        WindowEditor& editor = WindowEditor::Instance();
        // The polygon picture is drawn again in the new cut-out colour.
        editor.state.thisCutOutPolygonPict = QImage();
        // Patterns the editor holds at its map's scale take the new colours; without them the view makes
        // its own from the settings.
        auto& patterns = editor.state.thisWindowPattern;
        // A single pattern that is not null is enough to show that the editor holds its own set;
        // the whole set is then replaced.
        if (std::any_of(patterns.begin(), patterns.end(), [](const QImage& pattern) { return !pattern.isNull(); })) {
            const MapClass* map = editor.state.thisWindowMap.get();
            // The size is twice the map's scale, with 5 standing in when no map is loaded: scale 4
            // gives 8, no map gives 10.
            patterns = AdjustPatternToScale(ApplicationPatterns(settings), 2 * (map ? map->GetScale() : 5));
        }
        // Comes last, after the picture was dropped and the patterns replaced, so that the editor
        // updates with the new colours.
        editor.AdjustControlsOnThisWindow(true, false, false);
    }
    // The overview window draws the mines in the theme's colour.
    if (settings.gLayerActiveExplosives && WindowOVM::Exists() && WindowOVM::Instance().isVisible())
        WindowOVM::Instance().AdjustControlsOnThisWindow(false);
    return true;
}

void RestoreLastSavedScreenLayout(AppSettings& settings)
{
    // All entries are reset before any window moves, including those of windows that do not exist
    // yet.
    for (WindowCoordinatesClass& entry : settings.gCoordsWindows)
        entry.RestoreFromLastSaved();
    // The windows that exist move now, the help window made first when there is none; the others take their
    // restored entries when they are next shown. Nothing is shown or hidden.
    if (WindowEditor::Exists()) {
        settings.gCoordsWindows[kWindowEditor].RestoreFromLastSaved();
        WindowEditor::Instance().InitMe();
    }
    if (WindowDataActions::Exists()) {
        // Restored again right before the window reads it, so that nothing the editor's InitMe did
        // in between can affect this entry.
        settings.gCoordsWindows[kWindowDataActions].RestoreFromLastSaved();
        WindowDataActions::Instance().InitMe();
    }
    // The entry is restored before Instance(), which may make the window at this point.
    settings.gCoordsWindows[kWindowHelp].RestoreFromLastSaved();
    WindowHelp::Instance().InitMe();
    // From here on the windows rely on the loop at the top for their entries, and each is touched
    // only if it exists. A further window with a stored entry needs its own line here; without it,
    // the window would not move until it is next shown.
    if (WindowNavigation::Exists())
        WindowNavigation::Instance().InitMe();
    if (WindowMapProperties::Exists())
        WindowMapProperties::Instance().InitMe();
    if (WindowLayers::Exists())
        WindowLayers::Instance().InitMe();
    if (WindowTools::Exists())
        WindowTools::Instance().InitMe();
    if (WindowTerrain::Exists())
        WindowTerrain::Instance().InitMe();
    if (WindowPreferences::Exists())
        WindowPreferences::Instance().InitMe();
    if (WindowLosActions::Exists())
        WindowLosActions::Instance().InitMe();
    if (WindowElementsFileEditor::Exists())
        WindowElementsFileEditor::Instance().InitMe();
    if (WindowTrees::Exists())
        WindowTrees::Instance().InitMe();
    if (WindowDataBulkActions::Exists())
        WindowDataBulkActions::Instance().InitMe();
    if (WindowBridgeInspector::Exists())
        WindowBridgeInspector::Instance().InitMe();
    if (WindowMapMetaInfos::Exists())
        WindowMapMetaInfos::Instance().InitMe();
}
