#pragma once

class App;
class WindowEditor;
struct AppSettings;

// The "Create new map" dialog and the "Map properties" window in the running program.

// The dialog's choosers and its Create, which sets the editor up for the new map; what the properties
// window shows and what its buttons start. The menu commands that open them are bound with the
// application's other commands.
void InstallNewMapAndProperties(App& app);

// The editor's services for the properties window: shown by the command, refreshed after an open, save,
// import or new map while it is visible, and by the change marking (roof, bridge or whole lines) also
// while it is hidden.
void InstallMapPropertiesServices(WindowEditor& editor);

// The start-up part: the window is made (hidden) and then shown or hidden as the last-saved copy of its
// start-up visibility says.
void SetUpMapPropertiesOnStartup(const AppSettings& settings);

// Ends both windows, if they exist (the application is going away).
void CloseNewMapAndProperties();
