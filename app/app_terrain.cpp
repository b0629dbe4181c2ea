/*
 * Connects the terrain table window with the program: static setters give it its settings, host
 * and element table, and the editor and the menu bar reach it through callbacks. The callbacks
 * look the window up at each call and keep no pointer to it, so they outlast its deletion.
 * Refreshing and hiding leave an absent window alone, while showing it and the menu commands go
 * straight to the instance.
 */
#include "app/app_terrain.h"

#include "editor/menus/menubar1.h"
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

namespace {

// The table's used marks and its selection brought up to date, after a refill of its rows where asked.
void RefreshTerrainTable(int selectedTerrain, bool refill)
{
    if (!WindowTerrain::Exists())
        return;
    WindowTerrain& window = WindowTerrain::Instance();
    if (refill)
        window.ReFillListBox();
    window.RescanForUsedElements();
    window.ShowSelectedTerrain(selectedTerrain);
}

} // namespace

void InstallTerrainTableServices(WindowEditor& editor)
{
    editor.services.showTerrainTable = [] { WindowTerrain::Instance().ShowMeNow(); };
    editor.services.hideTerrainTable = [] {
        if (WindowTerrain::Exists() && WindowTerrain::Instance().isVisible())
            WindowTerrain::Instance().hide();
    };
    // The selection is read from the editor's state when the service runs, not when it is
    // installed. The reference holds because the services are a member of that same editor.
    editor.services.terrainTableUsedMarks
        = [&editor](bool refill) { RefreshTerrainTable(editor.state.thisSelectedTerrain, refill); };
    // The selection and the used marks that the editor's painting, picking and context menu leave.
    editor.services.showSelectedTerrainInTable = [](int terrain) { RefreshTerrainTable(terrain, false); };
    editor.services.refillTerrainTable = [&editor] { RefreshTerrainTable(editor.state.thisSelectedTerrain, true); };
}

void InstallTerrainTableCommands(MenuBar1& menus)
{
    MenuBar1* bar = &menus;
    for (const char* name : TerrainCommandNames()) {
        const QString item = QString::fromLatin1(name);
        // The name is copied into the handler, which runs after this loop has ended. The caption
        // is read at the moment of the command, and a missing item hands over an empty one.
        menus.AddApplicationHandler(item, [bar, item](int) {
            const QAction* action = bar->Item(item);
            WindowTerrain::Instance().ContextualMenuAction(action ? action->text() : QString());
            return false;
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
    // The window goes first, so it does not live on with null settings, host or table.
    if (WindowTerrain::Exists())
        delete &WindowTerrain::Instance();
    WindowTerrain::SetApplicationSettings(nullptr);
    WindowTerrain::SetHost(nullptr);
    WindowTerrain::SetTable(nullptr);
}
