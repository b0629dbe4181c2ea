#pragma once

struct AppSettings;

class App;
class MenuBar1;
class WindowEditor;

// The data actions and graphic actions windows in the running program.

// Names the settings and the editor's operations to both windows (the data actions window gets the main menu
// bar, its File > Close hiding it): the application does so as soon as it exists.
void NameDataActionsWindows(AppSettings& settings);
// Binds Edit > Find and Find next.
void InstallDataActions(App& app, MenuBar1& menus);
// The editor's Actions > "Data actions..." and "Graphics scaling..." show the windows, and a terrain picked in
// the editor goes to the data actions window's target field.
void InstallDataActionsServices(WindowEditor& editor);
// Start-up: the window is made and shown or hidden as entry 13's saved start-up visibility says.
void SetUpDataActionsOnStartup(const App& app);
// The end of start-up hides it, whatever its saved visibility said.
void HideDataActionsAfterStartUp();
// The program quits: the window keeps its place and size in entry 13, also while hidden.
void CloseDataActionsOnQuit();
void CloseDataActions();
