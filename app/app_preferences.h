#pragma once

class App;
struct PreferencesServices;

// The preferences window in the running program.

// Names the application's settings and its services for the window: the shared menu bar, the file choosers,
// the terrain element table and the editor. Once, when the application object is made.
void InstallPreferencesWindow(App& app);
// The services the window uses; parts of the program that arrive later install theirs here.
PreferencesServices& ApplicationPreferencesServices();

// Start-up: the window is built and shown or hidden as its saved start-up visibility says.
void SetUpPreferencesOnStartup(const App& app);

// Ends the window, if one exists (the application is going away).
void ClosePreferencesWindow();
