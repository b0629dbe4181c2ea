#include "app/app_preferences.h"

#include "app/app.h"
#include "app/filechooser.h"
#include "app/menuapplication.h"
#include "editor/menus/editcaptions.h"
#include "editor/menus/menubar1.h"
#include "editor/windoweditor.h"
#include "formats/elementsfile.h"
#include "windows/preferences/windowpreferences.h"
#include "windows/tools/windowtools.h"

PreferencesServices& ApplicationPreferencesServices()
{
    static PreferencesServices services;
    return services;
}

void InstallPreferencesWindow(App& app)
{
    PreferencesServices& services = ApplicationPreferencesServices();
    services = PreferencesServices();
    services.installMenuBar = [](QMainWindow* window) { MenuBar1::Instance().InstallOn(window); };
    services.bindMenuItem = [](QWidget* window, const QString& name, std::function<bool()> handler) {
        MenuBar1::Instance().AddWindowHandler(window, name, [handler = std::move(handler)](int) { return handler(); });
    };
    services.setPlainEditCaptions = [] { SetMenubarItemEditCaptions(MenuBar1::Instance(), -1, false, false, false); };
    services.populateColorThemeMenu = [&app] { PopulateColorThemeMenu(MenuBar1::Instance(), app.settings); };

    services.loadTerrainElements = [&app](const QString& path) {
        ElementsFileReadOptions options;
        options.layouts = app.settings.gTerrainElemStructure ? &*app.settings.gTerrainElemStructure : nullptr;
        options.settings = app.ElementSettings();
        return LoadTerrainElements(app.gTerrainElementTable, path, options);
    };
    services.terrainElementTable = [&app] { return &app.gTerrainElementTable; };
    services.showTerrainElementsType = [] {
        if (WindowTools::Exists())
            WindowTools::Instance().ShowTerrainElementsType();
    };
    // The open dialog chooses its folder itself (the one last used).
    services.chooseOpenFile = [](const QString& title, const QString& prompt, const QString& filter, const QString&) {
        OpenFileRequest request;
        request.title = title;
        request.prompt = prompt;
        request.filter = filter;
        return Choosers().ChooseOpenFile(request);
    };

    services.selectedTerrain
        = [] { return WindowEditor::Exists() ? WindowEditor::Instance().state.thisSelectedTerrain : -1; };
    services.editorHasMap = [] { return WindowEditor::Exists() && WindowEditor::Instance().state.HasMap(); };
    services.highlightUsedTerrainsInWindowTerrain = [] {
        if (WindowEditor::Exists())
            WindowEditor::Instance().HighlightUsedTerrainsInWindowTerrain();
    };
    services.roofCursorStyleChanged = [] {
        if (WindowEditor::Exists() && WindowEditor::Instance().state.thisMode >= kModeRoof)
            WindowEditor::Instance().SetModeEditCursor();
    };

    WindowPreferences::SetApplicationSettings(&app.settings);
    WindowPreferences::SetApplicationServices(&services);
}

void SetUpPreferencesOnStartup(const App& app)
{
    WindowPreferences::Instance().setVisible(
        app.settings.gCoordsWindows[WindowPreferences::kWindowNumber].LastSavedVisibleAtStartup);
}

void ClosePreferencesWindow()
{
    // Deleted outright: a window that outlived the application's settings would store into them.
    WindowPreferences::DeleteInstance();
    WindowPreferences::SetApplicationSettings(nullptr);
    WindowPreferences::SetApplicationServices(nullptr);
}
