#pragma once

class MenuBar1;
struct AppSettings;

// The overview and minimap: the File > Generate commands, which rebuild a picture in the editor, mark it
// for Save and bring the windows that show it up to date, and the "Show OVM" and "Show MMM" commands with
// the two viewer windows they show.

// Gives the two viewer windows the settings, the main menu bar and the editor's pictures.
void InstallOverviewViewers(AppSettings& settings);
// Built at start-up, the minimap window (4) and then the overview window (3) shown or hidden as their saved
// start-up visibility says.
void SetUpOverviewViewersOnStartup(const AppSettings& settings);
// Ends both viewer windows and takes their settings and services back.
void CloseOverviewViewers();
// Binds the nine Generate commands and the two show commands on `menus` by item name.
void BindOverviewCommands(MenuBar1& menus);
