#include "app/app.h"
#include "app/app_bulkreplacement.h"
#include "app/app_dataactions.h"
#include "app/app_elementsfile.h"
#include "app/app_bridgeinspector.h"
#include "app/app_roofinspector.h"
#include "app/app_help.h"
#include "app/app_metacomments.h"
#include "app/app_newmap.h"
#include "app/app_overview.h"
#include "app/app_palettes.h"
#include "app/app_preferences.h"
#include "app/app_terrain.h"
#include "app/app_trees.h"
#include "app/menuapplication.h"
#include "editor/menus/menubar1.h"
#include "editor/windoweditor.h"
#include "formats/elementsfile.h"
#include "formats/preferencesfile.h"
#include "platform/systeminfo.h"
#include "resources/pictures.h"
#include "windows/dialogs/windowsplash.h"
#include "windows/losactions/windowlosactions.h"
#include "windows/tools/windowtools.h"

void App::InitGlobalPropertiesOnStartup()
{
    // Defaults of every setting and of the lists kept while the program runs.
    const std::array<QImage, AppSettings::kPatternCount> patterns { Pictures::patternPurple(),
        Pictures::patternShiftPurple(), Pictures::patternLightGrey(), Pictures::patternDottedHoriz(),
        Pictures::patternDottedVert() };
    settings.SetDefaults(gmGetProgramHomeFolder(), gmGetAppVersionString(), patterns, &treePatchImages);
    settings.gTreeImageActualPict = Pictures::testtreeVE2();
    gTerrainElementTable = TerrainElementListClass();
    ClearOpenRecentMenu(MenuBar1::Instance(), settings);

    // The preferences file over the defaults; a missing file leaves them in force.
    // The stored tree patches over the built-in ones have their codes and paths; now their pictures.
    if (ReadPreferencesFile(settings, PreferencesFilePath()).ok)
        GiveRestoredTreePatchesTheirPictures(settings.gTerrainPatches.get(), treePatchImages);
    // ":2" and ":5" name the built-in sample trees, which the reader leaves to the application.
    if (settings.gTreeImageActualPath == u":2")
        settings.gTreeImageActualPict = Pictures::testtreeVE2();
    else if (settings.gTreeImageActualPath == u":5")
        settings.gTreeImageActualPict = Pictures::testtreeVH5();
    // the Colors and Open recent menus from the lists as read
    PopulateColorThemeMenu(MenuBar1::Instance(), settings);
    PopulateOpenRecentMenu(MenuBar1::Instance(), settings);
    MenuBar1::Instance().SetChecked(QStringLiteral("RoofIndexShow"), settings.RoofIndexShowChecked);
    MenuBar1::Instance().SetChecked(QStringLiteral("RoofIndexHide"), settings.RoofIndexHideChecked);
    settings.SetNewMapDefaultsFromPreferences();

    AskToRepairStructureDescriptions();
    LoadElementsFileOfLastSlot();
    // The sprite file of the last run, when asked.
    if (settings.gSpriteTerrainFileLoadOnStartup && !settings.gSpriteTerrainFilePath.isEmpty())
        ReadSpriteFile(settings.gSpriteTerrainFilePath);

    CloseSplash();

    FillRecentListLengthMenu();
    // The editor window made before the start-up work opens now: its check marks, layers, defaults and
    // place come from the settings and window coordinates just read.
    // The menu bar lives in the editor window here (a Mac shows it at the top of the screen whatever
    // window is open), so the editor is shown even when its saved start-up visibility is off: without it
    // nothing could be opened. It is shown before the other windows, so that the palettes become its tool
    // windows and the windows shown after it open in front of it.
    if (WindowEditor::Exists()) {
        WindowEditor::Instance().OpenAfterStartUp();
        WindowEditor::Instance().ShowMeNow();
    }
    // Each window as its saved start-up visibility says, the tools window's arrangement by gWindowToolsStyle,
    // then the saved layout.
    SetUpPalettesOnStartup(settings);
    SetUpMapPropertiesOnStartup(settings);
    SetUpOverviewViewersOnStartup(settings);
    SetUpTerrainTableOnStartup(settings);
    // The trees window (11) is made hidden, reads the libraries marked to load, and shows as saved.
    SetUpTreesOnStartup(settings);
    SetUpHelpOnStartup(settings);
    SetUpElementsFileEditorOnStartup(*this);
    SetUpRoofInspectorOnStartup(*this);
    SetUpBridgeInspectorOnStartup(settings);
    SetUpDataBulkActionsOnStartup(*this);
    SetUpDataActionsOnStartup(*this);
    SetUpMetaCommentsOnStartup(settings);
    SetUpPreferencesOnStartup(*this);
    // The LOS actions window (10) is made hidden here and shown below when it was.
    WindowLosActions::Instance();
    RestoreLastSavedScreenLayout(settings);
    WindowLosActions& losActions = WindowLosActions::Instance();
    if (settings.gCoordsWindows[kWindowLosActions].VisibleAtStartup)
        losActions.ShowMeNow();

    settings.gWeAreLoadingOnStart = false;
    startedUp_ = true;
}

void App::AskToRepairStructureDescriptions()
{
    if (!settings.gTerrainElemStructure)
        return;
    TerrainElemFileStructureClass* ve2 = &*settings.gTerrainElemStructure;
    if (!ve2->CheckForValidVE2Structure()
        && AskUser(QStringLiteral("The VE2 terrain element file structure description seems to be damaged or read-in "
                                  "wrong. Do you want to repair it?")))
        ve2->ReInitAsVE2ElementsFile();
    TerrainElemFileStructureClass* vh3 = ve2->successor.get();
    if (!vh3)
        return;
    if (!vh3->CheckForValidVH3Structure()
        && AskUser(QStringLiteral("The VH3 terrain element file structure description seems to be damaged or read-in "
                                  "wrong. Do you want to repair it?")))
        vh3->ReInitAsVH3ElementsFile();
    TerrainElemFileStructureClass* q7v = vh3->successor.get();
    if (q7v && !q7v->CheckForValidQ7VStructure()
        && AskUser(QStringLiteral("The Q7V terrain element file structure description seems to be damaged or read-in "
                                  "wrong. Do you want to repair it?")))
        q7v->ReInitAsQ7VElementsFile();
}

void App::LoadElementsFileOfLastSlot()
{
    const int slot = settings.gTerrainElemActual;
    if (slot < 0 || slot >= kTerrainElemFileSlotCount)
        return;
    ElementsFileReadOptions options;
    options.layouts = settings.gTerrainElemStructure ? &*settings.gTerrainElemStructure : nullptr;
    options.settings = ElementSettings();
    const FileResult loaded = LoadTerrainElements(
        gTerrainElementTable, settings.gTerrainElemFileSlot[std::size_t(slot)].AbsolutePath, options);
    if (!loaded.message.isEmpty())
        AskUserOkay(loaded.message);
    if (!loaded.ok) {
        settings.gTerrainElemActual = -1;
        return;
    }
    if (WindowTools::Exists())
        WindowTools::Instance().ShowTerrainElementsType();
}

void App::FillRecentListLengthMenu()
{
    MenuBar1& menus = MenuBar1::Instance();
    const QString name = QStringLiteral("MenuRecentSetMax");
    if (!menus.IsArray(name))
        return;
    // the bar holds "no entries" and "1 entry"; a member's index is the list length it stands for
    for (int length = menus.Array(name).size(); length <= AppSettings::kMaxRecentOpened; ++length)
        menus.AddArrayMember(name, QStringLiteral("%1 entries").arg(length), true);
}
