#include "app/app_trees.h"

#include "app/app.h"
#include "app/filechooser_treelibrary.h"
#include "editor/menus/editcaptions.h"
#include "editor/menus/menubar1.h"
#include "editor/windoweditor.h"
#include "windows/terrain/windowterrain.h"
#include "windows/trees/windowtrees.h"

#include <QAction>

void InstallTreesWindow(App& app)
{
    TreesServices services;
    services.installMenuBar = [](QMainWindow* window) { MenuBar1::Instance().InstallOn(window); };
    services.bindMenuItem = [](QWidget* window, const QString& name, std::function<bool()> handler) {
        MenuBar1::Instance().AddWindowHandler(window, name, [handler = std::move(handler)](int) { return handler(); });
    };
    services.setEnableRules
        = [](QWidget* window, std::function<void(const std::function<void(const QString&, bool)>&)> rules) {
              MenuBar1::Instance().SetWindowEnableRules(window, [rules = std::move(rules)](MenuBar1& menus) {
                  rules([&menus](const QString& name, bool enabled) { menus.SetEnabled(name, enabled); });
              });
          };
    services.menuCaption = [](const QString& name) {
        const QAction* item = MenuBar1::Instance().Item(name);
        return item ? item->text() : QString();
    };
    services.plainEditCaptions
        = [] { SetMenubarItemEditCaptions(MenuBar1::Instance(), -1, false, false, false); };
    services.chooseLibrary = [](const QString& which) { return GetTreePatchDatabase(which); };
    services.chooseLibrarySave = [](const QString& path) { return SaveTreePatchDatabase(path); };
    services.showTerrainTable = [] {
        if (WindowEditor::Exists() && WindowEditor::Instance().services.showTerrainTable)
            WindowEditor::Instance().services.showTerrainTable();
        else
            WindowTerrain::Instance().ShowMeNow();
    };
    services.images = &app.treePatchImages;
    WindowTrees::SetApplicationSettings(&app.settings);
    WindowTrees::SetTable(&app.gTerrainElementTable);
    WindowTrees::SetServices(std::move(services));
}

void SetUpTreesOnStartup(const AppSettings& settings)
{
    WindowTrees& window = WindowTrees::Instance();
    window.hide();
    window.ExpandAll(settings.gTerrainPatchLoadAllLibraries, false, true);
    window.setVisible(settings.gCoordsWindows[WindowTrees::kWindowNumber].LastSavedVisibleAtStartup);
}

bool TreesWindowAllowsQuit()
{
    return !WindowTrees::Exists() || !WindowTrees::Instance().Event_CancelClose(true);
}

void CloseTreesWindow()
{
    if (WindowTrees::Exists())
        delete &WindowTrees::Instance();
    WindowTrees::SetApplicationSettings(nullptr);
    WindowTrees::SetServices({});
}
