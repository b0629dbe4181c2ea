#pragma once

class App;

// The roof inspector in the running program: its menu bar's Preferences and Quit go to the application's
// handlers; at start-up it is made and shown or hidden as the last-saved start-up visibility of entry 5 says.
void InstallRoofInspector(App& app);
void SetUpRoofInspectorOnStartup(const App& app);
// The inspector goes with the application whose settings it works on.
void CloseRoofInspector();
