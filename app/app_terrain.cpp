#include "app/app_terrain.h"

#include "editor/menus/menubar1.h"
#include "editor/paint/canvaspaint.h"
#include "editor/windoweditor.h"
#include "model/appsettings.h"
#include "windows/terrain/terrainlist.h"
#include "windows/terrain/windowterrain.h"

#include <QAction>

void InstallTerrainTableWindow(AppSettings& settings, EditorHost* host, TerrainElementListClass* table)
{
    WindowTerrain::SetApplicationSettings(&settings);
    WindowTerrain::SetHost(host);
    WindowTerrain::SetTable(table);
}

void InstallTerrainTableServices(WindowEditor& editor)
{
    editor.services.showTerrainTable = [] { WindowTerrain::Instance().ShowMeNow(); };
    editor.services.hideTerrainTable = [] {
        if (WindowTerrain::Exists() && WindowTerrain::Instance().isVisible())
            WindowTerrain::Instance().hide();
    };
    editor.services.terrainTableUsedMarks = [&editor](bool refill) {
        if (!WindowTerrain::Exists())
            return;
        WindowTerrain& window = WindowTerrain::Instance();
        if (refill)
            window.ReFillListBox();
        window.RescanForUsedElements();
        window.ShowSelectedTerrain(editor.state.thisSelectedTerrain);
    };
    // The selection and the used marks that the editor's painting, picking and context menu leave.
    editor.services.showSelectedTerrainInTable = [](int terrain) {
        if (!WindowTerrain::Exists())
            return;
        WindowTerrain::Instance().RescanForUsedElements();
        WindowTerrain::Instance().ShowSelectedTerrain(terrain);
    };
    editor.services.refillTerrainTable = [&editor] {
        if (!WindowTerrain::Exists())
            return;
        WindowTerrain::Instance().ReFillListBox();
        WindowTerrain::Instance().RescanForUsedElements();
        WindowTerrain::Instance().ShowSelectedTerrain(editor.state.thisSelectedTerrain);
    };
}

void InstallTerrainTableCommands(MenuBar1& menus)
{
    MenuBar1* bar = &menus;
    for (const char* name : TerrainCommandNames()) {
        const QString item = QString::fromLatin1(name);
        menus.AddApplicationHandler(item, [bar, item](int) {
            const QAction* action = bar->Item(item);
            WindowTerrain::Instance().ContextualMenuAction(action ? action->text() : QString());
            return true;
        });
    }
}

void SetUpTerrainTableOnStartup(const AppSettings& settings)
{
    WindowTerrain::Instance().setVisible(settings.gCoordsWindows[kWindowTerrain].LastSavedVisibleAtStartup);
}

bool TerrainTableVisible()
{
    return WindowTerrain::Exists() && WindowTerrain::Instance().isVisible();
}

void CloseTerrainTableWindow()
{
    if (WindowTerrain::Exists())
        delete &WindowTerrain::Instance();
    WindowTerrain::SetApplicationSettings(nullptr);
    WindowTerrain::SetHost(nullptr);
    WindowTerrain::SetTable(nullptr);
}
