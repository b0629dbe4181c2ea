#pragma once

#include "windows/common/hooklist.h"

#include <QString>
#include <QStringList>

#include <functional>

class App;
class MenuBar1;
struct AppSettings;

// What the application-level menu commands and enabling rules reach outside the menu bar.
struct ApplicationMenuContext {
    AppSettings* settings = nullptr;
    std::function<void(const QString& path)> openMap; // an empty path asks for the data file
    std::function<bool()> quit; // false when the quit was cancelled
    std::function<bool()> terrainWindowVisible;
    std::function<bool()> terrainWindowGrouped; // the terrain table shows its entries by category
    std::function<bool()> editorHasMap;
};

// Every hook of ApplicationMenuContext, for the check that the application installs them all.
inline constexpr std::tuple kApplicationMenuContextHooks {
    Hook { "settings", &ApplicationMenuContext::settings },
    Hook { "openMap", &ApplicationMenuContext::openMap },
    Hook { "quit", &ApplicationMenuContext::quit },
    Hook { "terrainWindowVisible", &ApplicationMenuContext::terrainWindowVisible },
    Hook { "terrainWindowGrouped", &ApplicationMenuContext::terrainWindowGrouped },
    Hook { "editorHasMap", &ApplicationMenuContext::editorHasMap },
};
static_assert(ListsEveryMember<ApplicationMenuContext>(kApplicationMenuContextHooks),
    "a hook of ApplicationMenuContext is missing from its list");

// The wiring of the running program: the application object's open, quit and windows.
ApplicationMenuContext ApplicationMenuContextFor(App& app);

// Binds the application's own menu handlers (open, recent maps, colour themes, quit, screen layouts, floating
// windows, help topics, the terrain table's commands) and its enabling rules on `menus`, once at start-up. The
// other application commands of ApplicationBoundItemNames are bound where their work lives.
void BindApplicationMenuHandlers(MenuBar1& menus, ApplicationMenuContext context);
// The item names the application binds, in binding order.
const QStringList& ApplicationBoundItemNames();

// The application's enabling rules: the recent-maps entry, the terrain table submenu and its check marks, "Show
// map editor", the check of the current recent-list length and the visibility of "Set scale".
void ApplyApplicationEnablingRules(MenuBar1& menus, const ApplicationMenuContext& context);

// Rebuilds File > Open recent from the recent-map list: one entry per map (its file name), then "-" and "clear
// this menu"; "none" for an empty list. Each entry carries its map's path, so the entry chosen is the map opened.
void PopulateOpenRecentMenu(MenuBar1& menus, AppSettings& settings);
void ClearOpenRecentMenu(MenuBar1& menus, AppSettings& settings);
// The path of the map that entry `index` of Open recent stands for; empty for "none", "-", "clear this menu".
QString OpenRecentPath(MenuBar1& menus, int index);

// Rebuilds the Colors menu from the colour themes, the selected theme checked.
void PopulateColorThemeMenu(MenuBar1& menus, AppSettings& settings);
// Puts every window's layout entry back to what it was at start-up and moves the windows that exist there.
void RestoreLastSavedScreenLayout(AppSettings& settings);
// "Optimized screen layout": the editor, tool palette, coordinates window, map properties, layers palette and
// terrain table shown and arranged over the main screen's available area; the layers palette follows no window
// meanwhile, its binding kept. The windows store their new places by their own rules.
void RestoreOptimizedScreenLayout(AppSettings& settings);

// Makes theme `index` the current one: its colours, the menu's check mark, the editor redrawn. Always true.
bool MenuItemColorThemeMenuAction(MenuBar1& menus, AppSettings& settings, int index);
