/*
 * Gives the trees window its services and terrain table, prepares it at start-up and takes it down
 * at the end. The table and the pictures are members of the application object, which must outlive
 * the window.
 */
#include "app/app_trees.h"

#include "app/app.h"
#include "app/app_windowmenubar.h"
#include "app/filechooser_treelibrary.h"
#include "editor/windoweditor.h"
#include "windows/terrain/windowterrain.h"
#include "windows/trees/windowtrees.h"

void InstallTreesWindow(App& app)
{
    TreesServices services;
    UseApplicationMenuBarWithCaptions(services);
    services.chooseLibrary = [](const QString& which) { return GetTreePatchDatabase(which); };
    services.chooseLibrarySave = [](const QString& path) { return SaveTreePatchDatabase(path); };
    // The editor's own service is preferred while an editor exists; without one the table window
    // is asked directly.
    services.showTerrainTable = [] {
        if (WindowEditor::Exists())
            WindowEditor::Instance().services.showTerrainTable();
        else
            WindowTerrain::Instance().ShowMeNow();
    };
    services.images = &app.treePatchImages;
    WindowTrees::SetTable(&app.gTerrainElementTable);
    WindowTrees::SetServices(std::move(services));
}

void SetUpTreesOnStartup(const AppSettings& settings)
{
    WindowTrees& window = WindowTrees::Instance();
    // Hidden first, so the libraries are read before the window appears in its saved state.
    window.hide();
    window.ExpandAll(settings.gTerrainPatchLoadAllLibraries, false, true);
    window.setVisible(settings.gCoordsWindows[WindowTrees::kWindowNumber].LastSavedVisibleAtStartup);
}

bool TreesWindowAllowsQuit()
{
    // Event_CancelClose() answers true when the close is called off, hence the negation; no window
    // means nothing to ask.
    return !WindowTrees::Exists() || !WindowTrees::Instance().Event_CancelClose(true);
}

void CloseTreesWindow()
{
    if (WindowTrees::Exists())
        delete &WindowTrees::Instance();
    WindowTrees::SetApplicationSettings(nullptr);
    WindowTrees::SetServices({});
}
