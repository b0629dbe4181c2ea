#pragma once

class App;
class MenuBar1;
class WindowEditor;

// The bulk replacement window in the running program.

// Names the settings, the file choosers and the editor's replacement to the window, binds its menu bar's
// Preferences and Quit items to the application's handlers and the editor's Actions > "Data bulk
// replacement..." to showing it.
void InstallDataBulkActions(App& app, MenuBar1& menus);
// The editor window takes Actions > "Data bulk replacement..." itself while it is in front: it shows the window.
void InstallDataBulkActionsServices(WindowEditor& editor);
// Start-up: the window is made and shown or hidden as the last-saved start-up visibility of entry 17 says.
void SetUpDataBulkActionsOnStartup(const App& app);
// The program quits: the window closes for real and keeps its place and size in entry 17.
void CloseDataBulkActionsOnQuit();
void CloseDataBulkActions();
