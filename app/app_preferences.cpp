/*
 * Connects the preferences window to the rest of the program through one table of callbacks, which
 * carry its requests to the menu bar, the terrain table, the editor and the palettes. Installing
 * fills the table and hands the window pointers to it and to the application's settings; start-up
 * then builds the window, and closing deletes it before both pointers are cleared. Many callbacks
 * ask whether their target window exists, so that a changed preference does not create a window as
 * a side effect. Several hold a reference to the application object and must not be called after
 * it has ended.
 */
#include "app/app_preferences.h"

#include "app/app.h"
#include "app/app_terrain.h"
#include "app/filechooser.h"
#include "app/menuapplication.h"
#include "editor/menus/editcaptions.h"
#include "editor/menus/menubar1.h"
#include "editor/windoweditor.h"
#include "editor/windoweditorhost.h"
#include "formats/elementsfile.h"
#include "windows/navigation/windownavigation.h"
#include "windows/overview/windowovm.h"
#include "windows/preferences/windowpreferences.h"
#include "windows/preferences/windowuitexts.h"
#include "windows/terrain/windowterrain.h"
#include "windows/layers/windowlayers.h"
#include "windows/tools/windowtools.h"

#include <QAction>

// The local static is built on the first call and keeps one address until the program ends. That
// lets the window hold a plain pointer to it while other code still fills in members.
PreferencesServices& ApplicationPreferencesServices()
{
    static PreferencesServices services;
    return services;
}

void InstallPreferencesWindow(App& app)
{
    PreferencesServices& services = ApplicationPreferencesServices();
    // Assigning a fresh object empties every callback set before, so whatever another part
    // installs through ApplicationPreferencesServices has to come after this call.
    services = PreferencesServices();
    services.installMenuBar = [](QMainWindow* window) { MenuBar1::Instance().InstallOn(window); };
    services.bindMenuItem = [](QWidget* window, const QString& name, std::function<bool()> handler) {
        // The menu bar passes an int that the window's handlers do not take; the wrapper drops it
        // and passes the bool result through.
        MenuBar1::Instance().AddWindowHandler(window, name, [handler = std::move(handler)](int) { return handler(); });
    };
    services.setPlainEditCaptions = [] { SetMenubarItemEditCaptions(MenuBar1::Instance(), -1, false, false, false); };
    // No menu caption shows the default terrain element or elevation: a new default leaves every caption as it is.
    services.adjustMenuTextToDefaultValues = [] {};
    services.populateColorThemeMenu = [&app] { PopulateColorThemeMenu(MenuBar1::Instance(), app.settings); };
    services.useColorTheme
        = [&app](int position) { MenuItemColorThemeMenuAction(MenuBar1::Instance(), app.settings, position); };
    services.colorThemeInUse = [](int position) {
        // A position without an entry gives null and counts as not in use, and so does a hidden
        // entry that still carries a check mark.
        const QAction* entry = MenuBar1::Instance().Item(QStringLiteral("MenuItemColorTheme"), position);
        return entry && entry->isVisible() && entry->isChecked();
    };

    services.loadTerrainElements = [&app](const QString& path) {
        ElementsFileReadOptions options;
        // The layouts are looked up at each load, not at installation, so a structure replaced in
        // between is the one used; without a structure the reader gets null.
        options.layouts = app.settings.gTerrainElemStructure ? &*app.settings.gTerrainElemStructure : nullptr;
        options.settings = app.ElementSettings();
        return LoadTerrainElements(app.gTerrainElementTable, path, options);
    };
    // Hands out the address of the live table, so a load through the callback above shows up there
    // without asking again.
    services.terrainElementTable = [&app] { return &app.gTerrainElementTable; };
    services.showUITexts = [](int slot) { WindowUITexts::Instance().ShowMeNow(slot); };
    services.showTerrainElementsType = [] {
        if (WindowTools::Exists())
            WindowTools::Instance().ShowTerrainElementsType();
    };
    // The dialog opens in the folder the window names (the program's own).
    services.chooseOpenFile
        = [](const QString& title, const QString& prompt, const QString& filter, const QString& folder) {
              OpenFileRequest request;
              request.title = title;
              request.prompt = prompt;
              request.filter = filter;
              request.folder = folder;
              return Choosers().ChooseOpenFile(request);
          };

    // The terrain table: shown after another elements file was loaded, filled again when what it shows changed.
    services.showTerrainWindow = [] { WindowTerrain::Instance().show(); };
    services.terrainWindowVisible = [] { return TerrainTableVisible(); };
    services.reFillListBox = [] {
        if (WindowTerrain::Exists())
            WindowTerrain::Instance().ReFillListBox();
    };
    services.showSelectedTerrain = [](int terrain) {
        if (WindowTerrain::Exists())
            WindowTerrain::Instance().ShowSelectedTerrain(terrain);
    };
    services.adjustFontSizeToGlobalProperties = [] {
        if (WindowTerrain::Exists())
            WindowTerrain::Instance().AdjustFontSizeToGlobalProperties();
    };

    // Without an editor the selection reads as -1 and, below, the mode as 0; the editor is not
    // created just to answer.
    services.selectedTerrain
        = [] { return WindowEditor::Exists() ? WindowEditor::Instance().state.thisSelectedTerrain : -1; };
    services.editorHasMap = [] { return WindowEditor::Exists() && WindowEditor::Instance().state.HasMap(); };
    services.highlightUsedTerrainsInWindowTerrain = [] {
        if (WindowEditor::Exists())
            WindowEditor::Instance().HighlightUsedTerrainsInWindowTerrain();
    };
    services.canvas1Refresh = [] {
        if (WindowEditor::Exists())
            WindowEditor::Instance().Canvas1Refresh();
    };
    services.editMode = [] { return WindowEditor::Exists() ? WindowEditor::Instance().state.thisMode : 0; };
    services.setModeEditCursor = [] {
        if (WindowEditor::Exists())
            WindowEditor::Instance().SetModeEditCursor();
    };

    // The Keys page shows the palette's own pictures and help tags; the palette is made for them if need be.
    services.toolButton = [](int tool) -> std::optional<PreferencesServices::ToolButtonLook> {
        const BevelButtonTool* button = WindowTools::Instance().Tool(tool);
        // A tool number without a button gives an empty optional, so the caller has to test the
        // result before using picture or help tag.
        if (!button)
            return std::nullopt;
        return PreferencesServices::ToolButtonLook { button->Icon(), button->HelpTag() };
    };
    services.setToolsWindowStyle = [](int style) {
        WindowTools& tools = WindowTools::Instance();
        // Only 0 means vertical; any other number, for example 1 or -1, gives the horizontal
        // arrangement.
        if (style == 0)
            tools.SetControlsToVerticalWindowStyle();
        else
            tools.SetControlsToHorizontalWindowStyle();
    };

    // The carriers of the layers palette place it themselves, while it is shown.
    services.layersPaletteVisible = [] { return WindowLayers::Exists() && WindowLayers::Instance().isVisible(); };
    // A window that was not made yet, or a number not listed here, counts as not visible.
    services.windowVisible = [](int window) {
        switch (window) {
        case kWindowEditor:
            return WindowEditor::Exists() && WindowEditor::Instance().isVisible();
        case kWindowTools:
            return WindowTools::Exists() && WindowTools::Instance().isVisible();
        case kWindowNavigation:
            return WindowNavigation::Exists() && WindowNavigation::Instance().isVisible();
        case kWindowTerrain:
            return TerrainTableVisible();
        default:
            return false;
        }
    };
    services.letWindowLayersFollowMyTitleBar = [&app](int window) {
        switch (window) {
        case kWindowEditor:
            // A negative number means that the layers palette is bound to no window, so there is
            // nothing to move. The host object is a temporary made for this one call.
            if (app.settings.gLayerBoundToWindow >= 0)
                WindowEditorHost(app.settings).LayersFollowParentWindow(app.settings.gLayerBoundToWindow);
            break;
        case kWindowTools:
            if (WindowTools::Exists())
                WindowTools::Instance().LetWindowLayersFollowMyTitleBar();
            break;
        case kWindowNavigation:
            if (WindowNavigation::Exists())
                WindowNavigation::Instance().LetWindowLayersFollowMyTitleBar();
            break;
        case kWindowTerrain:
            if (WindowTerrain::Exists())
                WindowTerrain::Instance().LetWindowLayersFollowMyTitleBar();
            break;
        default:
            break;
        }
    };

    // The overview window draws the mines with the diameter of the moment: redrawn while it is shown.
    services.overviewVisible = [] { return WindowOVM::Exists() && WindowOVM::Instance().isVisible(); };
    services.adjustOverview = [](bool fitToPicture) {
        if (WindowOVM::Exists())
            WindowOVM::Instance().AdjustControlsOnThisWindow(fitToPicture);
    };

    services.showSplashAgain = [&app] { app.ShowSplashAgain(); };

    // Only addresses are handed over. The settings are a member of the application object, so that
    // object has to stay alive until ClosePreferencesWindow has run.
    WindowPreferences::SetApplicationSettings(&app.settings);
    WindowPreferences::SetApplicationServices(&services);
}

void SetUpPreferencesOnStartup(const App& app)
{
    // The window is built even when it stays hidden. The saved visibility must have been read from
    // the preferences file before this runs, or the default decides.
    WindowPreferences::Instance().setVisible(
        app.settings.gCoordsWindows[WindowPreferences::kWindowNumber].LastSavedVisibleAtStartup);
}

void ClosePreferencesWindow()
{
    // Deleted outright: a window that outlived the application's settings would store into them.
    WindowPreferences::DeleteInstance();
    // Cleared only after the deletion, so that whatever the window does while it is being
    // destroyed still finds settings and services. Left set, the settings pointer would dangle
    // once the application object is gone.
    WindowPreferences::SetApplicationSettings(nullptr);
    WindowPreferences::SetApplicationServices(nullptr);
}
