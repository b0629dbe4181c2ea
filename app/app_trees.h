#pragma once

class App;
struct AppSettings;

// The "Trees" window in the running program: the menu bar, the library file choosers, the patches'
// pictures and the terrain elements table reached through its services.
void InstallTreesWindow(App& app);
// Made (hidden) at start-up, the libraries marked to load on start-up read, then shown as its saved
// start-up visibility says.
void SetUpTreesOnStartup(const AppSettings& settings);
// Whether quitting may go on: asks about libraries with unsaved changes, whether the window is shown or
// not; "Cancel" shows the window and stops the quit.
bool TreesWindowAllowsQuit();
// Ends the window (the application is going away).
void CloseTreesWindow();
